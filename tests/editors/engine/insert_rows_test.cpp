/*
 * Checks how the table editor inserts a batch of rows below the current one, and how the review
 * marks that come with those rows live and end. The first test runs a list of cases, each on a
 * fresh editor: it imports a table, empties the undo stack, inserts, and then compares the
 * returned counts, the reported area, the table and the undo step. The other tests share a fixture
 * that has already inserted two marked rows, and follow the marks through edits, row moves, undo,
 * redo and a new import.
 */
#include "editors/engine/snmp_table_editor.h"

#include "support/qstring_printer.h"
#include "workspace/ui_text_table.h"

#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

SNMP_Request Row_With(const QString& ip, const QString& oid)
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = ip;
    row[SNMP_Field::OID] = oid;
    row[SNMP_Field::Position] = QStringLiteral("7");
    row[SNMP_Field::Type] = QStringLiteral("Int");
    return row;
}

// The OID ends in the index, so the order of the inserted rows can be checked, and each row
// carries a mark on Position with the hint "look".
std::vector<SNMP_Added_Row> Picked(int count)
{
    std::vector<SNMP_Added_Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<size_t>(i)].row = Row_With(QStringLiteral("127.0.0.1"), QStringLiteral("1.3.6.1.9.%1").arg(i));
        rows[static_cast<size_t>(i)].review = {{SNMP_Field::Position, QStringLiteral("look")}};
    }
    return rows;
}

// Rows are counted from 0. The three results belong together: added + left_out equals count, and
// first is current + 1 or the end of the leading run, whichever is smaller.
struct Insert_Case {
    const char* name;
    int leading;   // rows 0.. hold requests
    int stray;     // a row in use this far below the leading run (dropped by a save); 0 none
    int current;
    int count;
    int first, added, left_out;
};

// The room is what lies below the last row in use. With 898 requests 900 - 898 = 2 rows fit and 3
// of 5 are left out. With 5 requests and a stray at row 5 + 100 = 105, there are 899 - 105 = 794
// free rows below it, so 106 of 900 are left out, although rows 5 to 104 are empty too.
const Insert_Case insert_cases[] = {
    {"after a row inside the table", 5, 0, 1, 3, 2, 3, 0},
    {"after the last request", 5, 0, 4, 2, 5, 2, 0},
    {"from a row past the end: at the end", 5, 0, 40, 2, 5, 2, 0},
    {"into an empty table", 0, 0, 0, 4, 0, 4, 0},
    {"a full table takes nothing", 900, 0, 10, 3, 11, 0, 3},
    {"as many as fit in a nearly full table", 898, 0, 0, 5, 1, 2, 3},
    {"exactly the room left", 890, 0, 889, 10, 890, 10, 0},
    {"a stray row in use stops the room", 5, 100, 0, 900, 1, 794, 106},
    {"nothing picked", 5, 0, 0, 0, 1, 0, 0},
};

TEST(Insert_Rows_After, puts_what_fits_after_the_current_row_as_one_step)
{
    for (const Insert_Case& c : insert_cases) {
        UI_Text_Table texts;
        texts.Set(691, QStringLiteral("Add from Agent"));
        SNMP_Table_Editor editor(texts);
        SNMP_Request_Table table;
        for (int r = 0; r < c.leading; ++r)
            table.rows[static_cast<size_t>(r)] = Row_With(QStringLiteral("10.0.0.%1").arg(r), QStringLiteral("1.3.6.1.%1").arg(r));
        if (c.stray > 0)
            table.rows[static_cast<size_t>(c.leading + c.stray)][SNMP_Field::Mnemonic] = QStringLiteral("stray");
        // An import is itself an undo step, so the stack is emptied to let the counts below start
        // from 0.
        editor.Import(table);
        editor.Stack().clear();
        std::vector<SNMP_Area> shown;
        // Connected after the import, so that shown holds the areas reported by the insertion and
        // nothing earlier.
        QObject::connect(&editor, &SNMP_Table_Editor::Area_Changed, [&](const SNMP_Area& a) { shown.push_back(a); });

        const SNMP_Rows_Added done = editor.Insert_Rows_After(c.current, Picked(c.count));
        EXPECT_EQ(done.first, c.first) << c.name;
        EXPECT_EQ(done.added, c.added) << c.name;
        EXPECT_EQ(done.left_out, c.left_out) << c.name;
        if (c.added == 0) {
            EXPECT_EQ(editor.Stack().count(), 0) << c.name;
            EXPECT_TRUE(editor.Table() == table) << c.name;
            continue;
        }
        const SNMP_Request_Table& after = editor.Table();
        EXPECT_EQ(editor.Stack().count(), 1) << c.name;
        EXPECT_EQ(editor.Stack().undoText(), QStringLiteral("Add from Agent")) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0], (SNMP_Area{c.first, 0, c.added, SNMP_Field_Count})) << c.name;
        EXPECT_EQ(after.Leading_Run(), c.leading + c.added) << c.name;
        for (int i = 0; i < c.added; ++i)
            EXPECT_EQ(after.rows[static_cast<size_t>(c.first + i)][SNMP_Field::OID], QStringLiteral("1.3.6.1.9.%1").arg(i)) << c.name;
        // The rows that were there moved down whole, none fell out.
        for (int r = c.first; r < c.leading; ++r)
            EXPECT_EQ(after.rows[static_cast<size_t>(r + c.added)], table.rows[static_cast<size_t>(r)]) << c.name << " row " << r;
        // The stray row moves down with the others: from 105 to 105 + 794 = 899, the last row of
        // the table.
        if (c.stray > 0) {
            EXPECT_EQ(after.rows[static_cast<size_t>(c.leading + c.stray + c.added)][SNMP_Field::Mnemonic], QStringLiteral("stray")) << c.name;
        }
        editor.Stack().undo();
        EXPECT_TRUE(editor.Table() == table) << c.name;
        editor.Stack().redo();
        EXPECT_TRUE(editor.Table() == after) << c.name;
    }
}

struct Marks_Test : ::testing::Test {
    UI_Text_Table texts;
    // Built from texts, so texts has to stay declared before it.
    SNMP_Table_Editor editor{texts};
    Marks_Test()
    {
        SNMP_Request_Table table;
        for (int r = 0; r < 3; ++r)
            table.rows[static_cast<size_t>(r)] = Row_With(QStringLiteral("10.0.0.%1").arg(r), QStringLiteral("1.3.6.1.%1").arg(r));
        editor.Import(table);
        editor.Stack().clear();
        std::vector<SNMP_Added_Row> rows = Picked(2);
        // Picked row 1 becomes table row 2, which thus has two marks, on Position and on Type,
        // while row 1 has the one on Position.
        rows[1].review.emplace_back(SNMP_Field::Type, QStringLiteral("kept"));
        editor.Insert_Rows_After(0, rows); // rows 1 and 2
    }
};

TEST_F(Marks_Test, a_mark_holds_until_its_cell_is_edited_and_follows_its_row)
{
    EXPECT_EQ(editor.Review_Hint(1, SNMP_Field::Position), QStringLiteral("look"));
    EXPECT_EQ(editor.Review_Hint(2, SNMP_Field::Type), QStringLiteral("kept"));
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Type).isEmpty());
    EXPECT_TRUE(editor.Review_Hint(0, SNMP_Field::Position).isEmpty());

    // Editing another cell of the row leaves the mark; editing the cell drops it.
    editor.Set_Text(1, SNMP_Field::Mnemonic, QStringLiteral("m"));
    EXPECT_EQ(editor.Review_Hint(1, SNMP_Field::Position), QStringLiteral("look"));
    editor.Set_Text(1, SNMP_Field::Position, QStringLiteral("8"));
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Position).isEmpty());
    // Even when the edit is undone: the user has looked at it.
    editor.Stack().undo();
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Position).isEmpty());

    // The new row on top moves the marked rows 1 and 2 to 2 and 3; deleting it brings them back.
    editor.Insert_Row(0);
    EXPECT_EQ(editor.Review_Hint(3, SNMP_Field::Type), QStringLiteral("kept"));
    editor.Delete_Row(0);
    EXPECT_EQ(editor.Review_Hint(2, SNMP_Field::Type), QStringLiteral("kept"));
    // The mark goes with its row: the request that moves up into row 2 must not inherit it.
    editor.Delete_Row(2);
    EXPECT_TRUE(editor.Review_Hint(2, SNMP_Field::Type).isEmpty());
}

TEST_F(Marks_Test, undo_hides_the_marks_redo_shows_them_and_a_save_or_import_ends_them)
{
    while (editor.Stack().canUndo()) editor.Stack().undo();
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Position).isEmpty());
    editor.Stack().redo();
    EXPECT_EQ(editor.Review_Hint(1, SNMP_Field::Position), QStringLiteral("look"));
    editor.Clear_Review_Marks();
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Position).isEmpty());
    // Sets a fresh mark, then replaces the table. Undoing the import brings the inserted row back,
    // but its mark stays gone.
    editor.Insert_Rows_After(0, Picked(1));
    editor.Import(SNMP_Request_Table{});
    editor.Stack().undo();
    EXPECT_FALSE(editor.Has_Review_Marks());
}

} // namespace
