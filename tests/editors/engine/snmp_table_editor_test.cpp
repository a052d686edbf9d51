/*
 * Checks the table editor's operations without a dialog: typing, paste, clear, cut, fill down, row
 * insertion, deletion and pasting, import and load. The fixture imports a table whose filled cells
 * name their own place and then empties the undo stack, so a test starts from a known table with
 * no history. A test runs an operation, looks at the cells, the step's name and the areas reported
 * through Area_Changed, and then has the fixture prove that one undo and one redo switch between
 * the loaded and the edited table.
 */
#include "editors/engine/snmp_table_editor.h"

#include "support/qstring_printer.h"
#include "workspace/ui_text_table.h"

#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// A table whose cell (r, f) reads "r.f" on the first rows, so every move shows.
SNMP_Request Numbered_Row(int r)
{
    // Cell (2, 21) reads "2.21", for example, so an expected text tells at once which row and
    // field it came from.
    SNMP_Request row;
    for (int f = 0; f < SNMP_Field_Count; ++f)
        row.field[static_cast<size_t>(f)] = QStringLiteral("%1.%2").arg(r).arg(f);
    return row;
}

// Keeps the imported table in loaded, as the state that an undo has to give back. The member order
// matters: editor is built from texts, and the constructor's handler writes to shown.
struct Editor_Test : ::testing::Test {
    UI_Text_Table texts;
    SNMP_Table_Editor editor{texts};
    std::vector<SNMP_Area> shown;
    SNMP_Request_Table loaded;

    Editor_Test()
    {
        // The ampersand is there for the deletion test, which expects the step's name without it.
        texts.Set(604, QStringLiteral("&Delete Row"));
        for (int r = 0; r < 5; ++r) loaded.rows[static_cast<size_t>(r)] = Numbered_Row(r);
        // The last row is filled as well, so that a row pushed out of the table or moved up from
        // its end shows in a comparison.
        loaded.rows.back() = Numbered_Row(899);
        editor.Import(loaded);
        // The import has left a step behind; Expect_One_Step counts from an empty stack.
        editor.Stack().clear();
        QObject::connect(&editor, &SNMP_Table_Editor::Area_Changed, [this](const SNMP_Area& a) { shown.push_back(a); });
    }
    const QString& Cell(int row, int field) const { return editor.Document().Cell(row, field); }
    const QString& Cell(int row, SNMP_Field field) const { return Cell(row, static_cast<int>(field)); }
    // One step: undo gives back the loaded table and redo the edited one.
    void Expect_One_Step(const char* name)
    {
        // Has to be a copy, since the undo below changes the editor's table. The function ends
        // with the edit redone and its step still on the stack, so a test that goes on with
        // another case undoes and clears first. Its undo and redo also report areas, so shown has
        // to be checked before the call or counted with them.
        const SNMP_Request_Table edited = editor.Table();
        EXPECT_EQ(editor.Stack().count(), 1) << name;
        editor.Stack().undo();
        EXPECT_TRUE(editor.Table() == loaded) << name;
        editor.Stack().redo();
        EXPECT_TRUE(editor.Table() == edited) << name;
    }
};

// The width is taken from the first row, so there must be at least one row, and none may be longer
// than the first.
SNMP_Block Block_Of(std::initializer_list<std::initializer_list<const char*>> rows)
{
    SNMP_Block block(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int r = 0;
    for (const auto& row : rows) {
        int f = 0;
        for (const char* text : row) block.At(r, f++) = QString::fromUtf8(text);
        ++r;
    }
    return block;
}

} // namespace

TEST_F(Editor_Test, typing_is_one_step_named_by_the_column_and_the_same_text_is_none)
{
    // "2.21" is what the cell already holds, so nothing changes and no step is made.
    EXPECT_FALSE(editor.Set_Text(2, static_cast<int>(SNMP_Field::Mnemonic), QStringLiteral("2.21")));
    EXPECT_EQ(editor.Stack().count(), 0);
    EXPECT_TRUE(editor.Set_Text(2, static_cast<int>(SNMP_Field::Mnemonic), QStringLiteral("pump")));
    EXPECT_EQ(Cell(2, SNMP_Field::Mnemonic), QStringLiteral("pump"));
    EXPECT_EQ(editor.Stack().undoText(), texts[SNMP_Field_Title(static_cast<int>(SNMP_Field::Mnemonic))]);
    EXPECT_TRUE(shown.empty()) << "typing leaves the cursor where the view put it";
    Expect_One_Step("typing");
    // These two areas come from the undo and the redo inside Expect_One_Step; the typing itself
    // reported none.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (SNMP_Area{2, static_cast<int>(SNMP_Field::Mnemonic), 1, 1}));
}

TEST_F(Editor_Test, an_oid_typed_by_name_takes_its_number_other_columns_keep_the_text)
{
    // Turns one known name into its number and gives back other text as it came.
    editor.Name_To_OID = [](const QString& name) { return name == u"sysName" ? QStringLiteral("1.3.6.1.2.1.1.5") : name; };
    editor.Set_Text(0, static_cast<int>(SNMP_Field::OID), QStringLiteral("sysName"));
    editor.Set_Text(0, static_cast<int>(SNMP_Field::Mnemonic), QStringLiteral("sysName"));
    EXPECT_EQ(Cell(0, SNMP_Field::OID), QStringLiteral("1.3.6.1.2.1.1.5"));
    EXPECT_EQ(Cell(0, SNMP_Field::Mnemonic), QStringLiteral("sysName"));
}

TEST_F(Editor_Test, a_paste_writes_from_the_top_left_in_the_columns_spelling_and_cuts_at_the_table_end)
{
    // The block has three rows and starts at row 898, so two fit (898 and 899) and cut.rows is 1.
    // Both columns fit, so cut.fields is 0.
    const SNMP_Paste_Cut cut = editor.Paste(Block_Of({{"get", "int"}, {"x", "y"}, {"a", "b"}}), {{898, static_cast<int>(SNMP_Field::Mode), 1, 1}, {}});
    EXPECT_EQ(cut.rows, 1);
    EXPECT_EQ(cut.fields, 0);
    EXPECT_EQ(Cell(898, SNMP_Field::Mode), QStringLiteral("Get"));
    EXPECT_EQ(Cell(898, SNMP_Field::On_Change), QStringLiteral("int")) << "a check box keeps a text it cannot read";
    EXPECT_EQ(Cell(899, SNMP_Field::Mode), QStringLiteral("x"));
    EXPECT_EQ(Cell(899, SNMP_Field::On_Change), QStringLiteral("Y"));
    EXPECT_EQ(editor.Stack().undoText(), texts[1167]);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (SNMP_Area{898, static_cast<int>(SNMP_Field::Mode), 2, 2}));
    Expect_One_Step("paste");

    // Three values from the column before Mnemonic, the last one: "1" and "2" fit, "3" is cut.
    const SNMP_Paste_Cut wide = editor.Paste(Block_Of({{"1", "2", "3"}}), {{0, static_cast<int>(SNMP_Field::Mnemonic) - 1, 1, 1}, {}});
    EXPECT_EQ(wide.fields, 1);
    EXPECT_EQ(Cell(0, SNMP_Field::Mnemonic), QStringLiteral("2"));
}

TEST_F(Editor_Test, a_single_value_fills_only_the_picked_cells)
{
    // Within the 2 by 2 area this picks (1, Type) and (2, Mode). The other two corners have to
    // keep their texts.
    const auto diagonal = [](int row, int field) { return row - 1 == field - static_cast<int>(SNMP_Field::Type); };
    editor.Paste(Block_Of({{"trap"}}), {{1, static_cast<int>(SNMP_Field::Type), 2, 2}, diagonal});
    EXPECT_EQ(Cell(1, SNMP_Field::Type), QStringLiteral("trap")) << "Type has no such entry";
    EXPECT_EQ(Cell(2, SNMP_Field::Mode), QStringLiteral("Trap"));
    EXPECT_EQ(Cell(1, SNMP_Field::Mode), QStringLiteral("1.6"));
    EXPECT_EQ(Cell(2, SNMP_Field::Type), QStringLiteral("2.5"));
    Expect_One_Step("fill by paste");
}

TEST_F(Editor_Test, clear_and_cut_empty_the_picked_cells_check_boxes_read_n)
{
    struct Case {
        const char* name;
        bool (SNMP_Table_Editor::*op)(const SNMP_Cells&);
        int text;
    };
    const Case cases[] = {{"clear", &SNMP_Table_Editor::Clear, 1168}, {"cut", &SNMP_Table_Editor::Cut, 1165}};
    for (const Case& c : cases) {
        // The undo and redo of the previous case have reported areas too; without this the count
        // of 1 below would fail on the second case.
        shown.clear();
        // The area spans rows 0 and 1, but the condition picks row 0 alone, so row 1 proves that
        // unpicked cells are left as they are.
        EXPECT_TRUE((editor.*c.op)({{0, static_cast<int>(SNMP_Field::Mode), 2, 2}, [](int row, int) { return row == 0; }})) << c.name;
        EXPECT_EQ(Cell(0, SNMP_Field::Mode), QString()) << c.name;
        EXPECT_EQ(Cell(0, SNMP_Field::On_Change), QStringLiteral("N")) << c.name;
        EXPECT_EQ(Cell(1, SNMP_Field::Mode), QStringLiteral("1.6")) << c.name;
        EXPECT_EQ(editor.Stack().undoText(), texts[c.text]) << c.name;
        EXPECT_EQ(shown.size(), 1u) << c.name;
        Expect_One_Step(c.name);
        // Back to the loaded table with an empty history, so that Cut starts where Clear did.
        editor.Stack().undo();
        editor.Stack().clear();
    }
    // The first call empties whatever the cell holds by default; the second then finds nothing to
    // change and returns false.
    editor.Clear({{5, static_cast<int>(SNMP_Field::Mode), 1, 1}, {}});
    EXPECT_FALSE(editor.Clear({{5, static_cast<int>(SNMP_Field::Mode), 1, 1}, {}})) << "nothing left to clear";
}

TEST_F(Editor_Test, fill_down_copies_the_top_row_or_for_one_row_the_row_above)
{
    // Rows 1 to 3, IP_Address and Version, without the cell (2, Version). Row 1 is the source, so
    // "1.1" and "1.2" go down, past the unpicked cell.
    editor.Fill_Down({{1, static_cast<int>(SNMP_Field::IP_Address), 3, 2}, [](int row, int field) { return row != 2 || field != static_cast<int>(SNMP_Field::Version); }});
    EXPECT_EQ(Cell(2, SNMP_Field::IP_Address), QStringLiteral("1.1"));
    EXPECT_EQ(Cell(2, SNMP_Field::Version), QStringLiteral("2.2")) << "not picked";
    EXPECT_EQ(Cell(3, SNMP_Field::Version), QStringLiteral("1.2"));
    EXPECT_EQ(editor.Stack().undoText(), texts[1169]);
    Expect_One_Step("fill down");
    editor.Stack().undo();
    editor.Stack().clear();

    // With a single row in the area the source is the row above: row 4 takes "3.4" from row 3. Row
    // 0 has no such source, so the last call returns false.
    editor.Fill_Down({{4, static_cast<int>(SNMP_Field::OID), 1, 1}, {}});
    EXPECT_EQ(Cell(4, SNMP_Field::OID), QStringLiteral("3.4"));
    EXPECT_EQ(Cell(3, SNMP_Field::OID), QStringLiteral("3.4"));
    EXPECT_FALSE(editor.Fill_Down({{0, static_cast<int>(SNMP_Field::OID), 1, 1}, {}})) << "row 1 has none above";
}

TEST_F(Editor_Test, delete_row_moves_the_rows_below_up_and_an_empty_row_comes_in_last)
{
    editor.Delete_Row(1);
    EXPECT_EQ(Cell(1, SNMP_Field::IP_Address), QStringLiteral("2.1"));
    EXPECT_EQ(editor.Table().rows[898], Numbered_Row(899));
    // The row that comes in is a blank SNMP_Request, with no default text in Enable.
    EXPECT_EQ(editor.Table().rows[899], SNMP_Request{}) << "Enable included";
    EXPECT_EQ(editor.Stack().undoText(), QStringLiteral("Delete Row")) << "without the button's mnemonic";
    EXPECT_TRUE(shown.empty());
    Expect_One_Step("delete");

    editor.Stack().undo();
    editor.Stack().clear();
    // Nothing lies below the last row, so it is just emptied and row 898 stays in place.
    editor.Delete_Row(899);
    EXPECT_EQ(editor.Table().rows[899], SNMP_Request{});
    EXPECT_EQ(editor.Table().rows[898], loaded.rows[898]);
    Expect_One_Step("delete the last row");
}

TEST_F(Editor_Test, insert_row_pushes_the_rows_down_and_undo_gives_back_the_row_that_fell_out)
{
    editor.Insert_Row(0);
    EXPECT_EQ(editor.Table().rows[0], SNMP_Request{});
    EXPECT_EQ(editor.Table().rows[1], Numbered_Row(0));
    // Numbered_Row(899) no longer exists in the table here; the step has to hold it for the undo
    // that follows.
    EXPECT_EQ(editor.Table().rows[899], loaded.rows[898]) << "row 900 fell out";
    EXPECT_EQ(editor.Stack().undoText(), texts[605]);
    Expect_One_Step("insert");
}

TEST_F(Editor_Test, paste_row_writes_a_copied_row_and_refuses_another_width)
{
    QStringList copied;
    for (const QString& text : Numbered_Row(0).field) copied.append(text);
    // One cell short of the full width: the row is refused whole and no step is made.
    EXPECT_FALSE(editor.Paste_Row(3, copied.mid(1)));
    EXPECT_EQ(editor.Stack().count(), 0);
    EXPECT_TRUE(editor.Paste_Row(3, copied));
    EXPECT_EQ(editor.Table().rows[3], Numbered_Row(0));
    EXPECT_EQ(editor.Stack().undoText(), texts[607]);
    Expect_One_Step("paste row");
}

TEST_F(Editor_Test, an_import_replaces_the_table_as_one_step_and_a_load_starts_a_new_history)
{
    SNMP_Request_Table other;
    other.rows[7] = Numbered_Row(7);
    editor.Import(other);
    EXPECT_TRUE(editor.Table() == other);
    EXPECT_EQ(editor.Stack().undoText(), texts[1172]);
    Expect_One_Step("import");

    QString error;
    // A path that does not exist still loads successfully, as an empty table. Unlike an import, a
    // load cannot be undone, since it empties the stack.
    EXPECT_TRUE(editor.Load(QStringLiteral("/nonexistent/SNMP_Agent.xml")));
    EXPECT_TRUE(editor.Table() == SNMP_Request_Table());
    EXPECT_EQ(editor.Stack().count(), 0);
}
