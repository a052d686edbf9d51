/*
 * Drives the table editor without a dialog and checks two things: where a block of added rows
 * lands, and what becomes of the review marks those rows bring. The first half goes through a list
 * of table sizes and current rows and compares the result, the one undo step and the one change
 * signal with what is expected. The second half starts each time from the same small table with
 * three marks, runs edits, undo and redo on it, and reads the marks back through Review_Hint.
 * Import is followed by a cleared undo stack in both halves, because the tests count steps or undo
 * everything there is.
 */
#include "editors/engine/snmp_table_editor.h"

#include "support/qstring_printer.h"
#include "workspace/ui_text_table.h"

#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Position and Type are the same in every row; the address and the OID tell rows apart.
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

// The rows to add, numbered in their OIDs so that their order can be checked: the first ends in
// 9.0, the next in 9.1. Each asks for a look at its Position.
std::vector<SNMP_Added_Row> Picked(int count)
{
    std::vector<SNMP_Added_Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<size_t>(i)].row = Row_With(QStringLiteral("127.0.0.1"), QStringLiteral("1.3.6.1.9.%1").arg(i));
        rows[static_cast<size_t>(i)].review = {{SNMP_Field::Position, QStringLiteral("look")}};
    }
    return rows;
}

// The table and the call, then the result expected. In every case added and left_out together make
// count.
struct Insert_Case {
    const char* name;
    int leading;   // rows 0.. hold requests
    int stray;     // a row in use this far below the leading run (dropped by a save); 0 none
    // May lie past the last request; the rows then go right behind the leading run.
    int current;
    int count;
    // first is filled even when nothing is added: 11 for the full table with row 10 current.
    int first, added, left_out;
};

// The room is what lies below the last row in use. With 5 requests and a stray row 100 further
// down, row 105 is the last one used, so 900 - 106 = 794 rows fit and 106 of the 900 are left out.
// In the empty table the rows start at 0, not after the current row 0.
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

// A new editor for each case, so that no step or signal of one case is counted in the next.
TEST(Insert_Rows_After, puts_what_fits_after_the_current_row_as_one_step)
{
    for (const Insert_Case& c : insert_cases) {
        UI_Text_Table texts;
        // The undo step takes its name from this text.
        texts.Set(691, QStringLiteral("Add from Agent"));
        SNMP_Table_Editor editor(texts);
        SNMP_Request_Table table;
        for (int r = 0; r < c.leading; ++r)
            table.rows[static_cast<size_t>(r)] = Row_With(QStringLiteral("10.0.0.%1").arg(r), QStringLiteral("1.3.6.1.%1").arg(r));
        // The Mnemonic alone is enough for the row to count as in use, though the empty rows above
        // keep it out of the leading run.
        if (c.stray > 0)
            table.rows[static_cast<size_t>(c.leading + c.stray)][SNMP_Field::Mnemonic] = QStringLiteral("stray");
        editor.Import(table);
        // Cleared so that the count below is that of the insert alone.
        editor.Stack().clear();
        std::vector<SNMP_Area> shown;
        // Connected only after the import, so that shown holds the areas of the insert and nothing
        // else.
        QObject::connect(&editor, &SNMP_Table_Editor::Area_Changed, [&](const SNMP_Area& a) { shown.push_back(a); });

        const SNMP_Rows_Added done = editor.Insert_Rows_After(c.current, Picked(c.count));
        EXPECT_EQ(done.first, c.first) << c.name;
        EXPECT_EQ(done.added, c.added) << c.name;
        EXPECT_EQ(done.left_out, c.left_out) << c.name;
        // When nothing fits or nothing was picked there must be no empty step for the user to
        // undo.
        if (c.added == 0) {
            EXPECT_EQ(editor.Stack().count(), 0) << c.name;
            EXPECT_TRUE(editor.Table() == table) << c.name;
            continue;
        }
        const SNMP_Request_Table& after = editor.Table();
        EXPECT_EQ(editor.Stack().count(), 1) << c.name;
        EXPECT_EQ(editor.Stack().undoText(), QStringLiteral("Add from Agent")) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        // One area for the whole block, over all columns, not one for each row.
        EXPECT_EQ(shown[0], (SNMP_Area{c.first, 0, c.added, SNMP_Field_Count})) << c.name;
        // The empty rows above a stray row move down with it, so it doesn't join the run. With 794
        // rows added the run is 799 long and the stray row goes from 105 to 899, the last row.
        EXPECT_EQ(after.Leading_Run(), c.leading + c.added) << c.name;
        for (int i = 0; i < c.added; ++i)
            EXPECT_EQ(after.rows[static_cast<size_t>(c.first + i)][SNMP_Field::OID], QStringLiteral("1.3.6.1.9.%1").arg(i)) << c.name;
        // The rows that were there moved down whole, none fell out.
        for (int r = c.first; r < c.leading; ++r)
            EXPECT_EQ(after.rows[static_cast<size_t>(r + c.added)], table.rows[static_cast<size_t>(r)]) << c.name << " row " << r;
        if (c.stray > 0) {
            EXPECT_EQ(after.rows[static_cast<size_t>(c.leading + c.stray + c.added)][SNMP_Field::Mnemonic], QStringLiteral("stray")) << c.name;
        }
        // One undo must bring back the whole table as it was imported, the stray row included.
        editor.Stack().undo();
        EXPECT_TRUE(editor.Table() == table) << c.name;
        editor.Stack().redo();
        EXPECT_TRUE(editor.Table() == after) << c.name;
    }
}

// Three rows, then two added after the first: rows 1 and 2 marked at Position, row 2 at Type too.
void Add_Marked_Rows(SNMP_Table_Editor& editor)
{
    SNMP_Request_Table table;
    for (int r = 0; r < 3; ++r)
        table.rows[static_cast<size_t>(r)] = Row_With(QStringLiteral("10.0.0.%1").arg(r), QStringLiteral("1.3.6.1.%1").arg(r));
    editor.Import(table);
    // After this the insert is the oldest step, so undoing everything stops at the three imported
    // rows.
    editor.Stack().clear();
    std::vector<SNMP_Added_Row> rows = Picked(2);
    // Added to the Position mark this row already has, so one row carries two marks.
    rows[1].review.emplace_back(SNMP_Field::Type, QStringLiteral("kept"));
    editor.Insert_Rows_After(0, rows);
}

// The editor is built on texts, so texts has to be declared first.
struct Marks_Test : ::testing::Test {
    UI_Text_Table texts;
    SNMP_Table_Editor editor{texts};
    Marks_Test() { Add_Marked_Rows(editor); }
};

// Follows single marks through edits and row moves, one step after the other on the same editor;
// each check relies on the steps before it.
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

    // The marked row 2 goes to 3 and, with the delete that follows, back to 2.
    editor.Insert_Row(0);
    EXPECT_EQ(editor.Review_Hint(3, SNMP_Field::Type), QStringLiteral("kept"));
    editor.Delete_Row(0);
    EXPECT_EQ(editor.Review_Hint(2, SNMP_Field::Type), QStringLiteral("kept"));
    // The marks leave with their row; the row that moves up to index 2 must not take them over.
    editor.Delete_Row(2);
    EXPECT_TRUE(editor.Review_Hint(2, SNMP_Field::Type).isEmpty());
}

// Undo only hides the marks, since the rows they belong to are gone for the moment; clearing them
// or importing a table ends them.
TEST_F(Marks_Test, undo_hides_the_marks_redo_shows_them_and_a_save_or_import_ends_them)
{
    while (editor.Stack().canUndo()) editor.Stack().undo();
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Position).isEmpty());
    // A single redo is enough, because the insert is the only step on the stack.
    editor.Stack().redo();
    EXPECT_EQ(editor.Review_Hint(1, SNMP_Field::Position), QStringLiteral("look"));
    editor.Clear_Review_Marks();
    EXPECT_TRUE(editor.Review_Hint(1, SNMP_Field::Position).isEmpty());
    // New marks, so that the import has some to end.
    editor.Insert_Rows_After(0, Picked(1));
    editor.Import(SNMP_Request_Table{});
    // Undoing after the import must not bring the marks back.
    editor.Stack().undo();
    EXPECT_FALSE(editor.Has_Review_Marks());
}

// The hint is a std::string so that it can be printed when a comparison fails.
struct Mark {
    int row;
    SNMP_Field field;
    std::string hint;
    bool operator==(const Mark&) const = default;
};

// Googletest finds this by its name and the type of its argument, so it has to stay in the
// namespace of Mark.
void PrintTo(const Mark& m, std::ostream* out)
{
    *out << "row " << m.row << " field " << static_cast<int>(m.field) << " \"" << m.hint << '"';
}

// Every cell that shows a mark, row by row in column order.
std::vector<Mark> Marks_Of(const SNMP_Table_Editor& editor)
{
    std::vector<Mark> marks;
    // Goes through the whole table and not just the rows expected, so a mark left behind on a
    // wrong row shows up as well.
    for (int r = 0; r < SNMP_Table_Rows; ++r)
        for (int f = 0; f < SNMP_Field_Count; ++f)
            if (const QString hint = editor.Review_Hint(r, f); !hint.isEmpty())
                marks.push_back({r, static_cast<SNMP_Field>(f), hint.toStdString()});
    return marks;
}

// The steps run on the editor as Add_Marked_Rows leaves it; marks is the complete list expected
// afterwards.
struct Marks_Case {
    const char* name;
    std::function<void(SNMP_Table_Editor&)> steps;
    std::vector<Mark> marks;
};

// Each case compares all marks of the table, so a lost, doubled or misplaced one fails it.
TEST(Marks_Through_Undo, every_mark_stays_on_its_row_whatever_moves_it_and_whatever_is_undone)
{
    using E = SNMP_Table_Editor;
    const auto P = SNMP_Field::Position;
    const auto T = SNMP_Field::Type;
    // The order is that of Marks_Of, in which the Type column comes before Position.
    const std::vector<Mark> as_added = {{1, P, "look"}, {2, T, "kept"}, {2, P, "look"}};
    const std::vector<Mark> one_down = {{2, P, "look"}, {3, T, "kept"}, {3, P, "look"}};
    // Takes back the added rows too, so no marked row is left in the table.
    const auto undo_all = [](E& e) { while (e.Stack().canUndo()) e.Stack().undo(); };
    // A mark has to go where its row goes, also when undo or redo moves it. A row deleted or
    // pushed out must get its marks back when it returns. In the last case the final redo brings
    // back only the added rows, not the insert and delete after them, so the marks stand as first
    // added.
    const Marks_Case cases[] = {
        {"an insert above", [](E& e) { e.Insert_Row(0); }, one_down},
        {"an insert above, undone", [](E& e) { e.Insert_Row(0); e.Stack().undo(); }, as_added},
        {"an insert above, undone and redone", [](E& e) { e.Insert_Row(0); e.Stack().undo(); e.Stack().redo(); }, one_down},
        {"a delete above, undone", [](E& e) { e.Delete_Row(0); e.Stack().undo(); }, as_added},
        {"a delete above, undone and redone", [](E& e) { e.Delete_Row(0); e.Stack().undo(); e.Stack().redo(); },
         {{0, P, "look"}, {1, T, "kept"}, {1, P, "look"}}},
        {"an insert below, undone", [](E& e) { e.Insert_Row(3); e.Stack().undo(); }, as_added},
        {"the marked row deleted", [](E& e) { e.Delete_Row(2); }, {{1, P, "look"}}},
        {"the marked row deleted, undone", [](E& e) { e.Delete_Row(2); e.Stack().undo(); }, as_added},
        {"rows added above, undone", [](E& e) { e.Insert_Rows_After(-1, Picked(1)); e.Stack().undo(); }, as_added},
        {"rows added above, undone and redone",
         [](E& e) { e.Insert_Rows_After(-1, Picked(1)); e.Stack().undo(); e.Stack().redo(); },
         {{0, P, "look"}, {2, P, "look"}, {3, T, "kept"}, {3, P, "look"}}},
        {"a macro of two inserts and a delete, undone",
         [](E& e) {
             // The macro makes the three moves one step, so one undo has to take the marks back
             // through all of them.
             e.Stack().beginMacro(QStringLiteral("moves"));
             e.Insert_Row(0);
             e.Insert_Row(0);
             // Five rows and two inserted above make seven, so index 6 is the last request, which
             // has no mark.
             e.Delete_Row(6);
             e.Stack().endMacro();
             e.Stack().undo();
         },
         as_added},
        {"the marked row pushed out at the bottom", [](E& e) { for (int i = 0; i < SNMP_Table_Rows - 2; ++i) e.Insert_Row(0); },
         {{SNMP_Table_Rows - 1, P, "look"}}},
        {"the marked row pushed out at the bottom, all undone",
         [](E& e) {
             // 898 inserts move row 1 to 899, the last row, and row 2 out of the table. Each
             // insert is a step of its own, so as many undos follow.
             for (int i = 0; i < SNMP_Table_Rows - 2; ++i) e.Insert_Row(0);
             for (int i = 0; i < SNMP_Table_Rows - 2; ++i) e.Stack().undo();
         },
         as_added},
        {"everything undone hides them, redone shows them",
         [undo_all](E& e) { e.Insert_Row(0); e.Delete_Row(1); undo_all(e); while (e.Stack().canRedo()) e.Stack().redo(); undo_all(e); e.Stack().redo(); },
         as_added},
    };
    for (const Marks_Case& c : cases) {
        UI_Text_Table texts;
        SNMP_Table_Editor editor(texts);
        Add_Marked_Rows(editor);
        c.steps(editor);
        EXPECT_EQ(Marks_Of(editor), c.marks) << c.name;
    }
}

} // namespace
