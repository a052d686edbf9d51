// Objects picked in "Add from Agent..." as the request editor takes them.
#include "support/find_child.h"
#include "support/request_editor_parts.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "editors/grid_table_view.h"
#include "editors/snmp_table_model.h"
#include "editors/tf_snmp_manager_access.h"
#include "kit/warning_mark.h"

#include <QAction>
#include <QBrush>
#include <QPushButton>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// A complete request whose OID and Position follow n, so a row can be recognised after it has
// moved.
SNMP_Request Row(int n)
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    r[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.%1").arg(n % 250 + 1);
    r[SNMP_Field::Version] = QStringLiteral("1");
    r[SNMP_Field::Community_String] = QStringLiteral("public");
    r[SNMP_Field::OID] = QStringLiteral("1.3.6.1.4.1.9.%1").arg(n);
    r[SNMP_Field::Type] = QStringLiteral("Int");
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    r[SNMP_Field::On_Change] = r[SNMP_Field::On_Command] = r[SNMP_Field::On_Timer] = r[SNMP_Field::Cancel] = QStringLiteral("N");
    // No two rows share a position, so a table of these starts without the mark for a shared one.
    r[SNMP_Field::Position] = QString::number(n);
    r[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    return r;
}

Picked_Row Pick(int n, const char* kept = "")
{
    Picked_Row p{Row(500 + n), QString::fromLatin1(kept)};
    p.row[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    return p;
}

struct Add_From_Agent_Test : ::testing::Test {
    // Declared before the dialog, so it is destroyed after it: the dialog is built on this
    // context.
    Test_Context t;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    // Opens the dialog on a saved table of that many requests. The project comes first because it
    // gives the file its place, and the table is saved before FormShow so that the dialog finds
    // it. A failed ASSERT leaves only this function, not the test that called it.
    void Show(int rows)
    {
        t.Open_New_Project();
        dialog = std::make_unique<TFSNMPManagerAccess>(*t.ctx);
        SNMP_Request_Table table;
        for (int n = 0; n < rows; ++n) table.rows[static_cast<size_t>(n)] = Row(n);
        ASSERT_TRUE(Succeeded(Save_SNMP_Table(table, t.ctx->files.snmp_agent)));
        ASSERT_TRUE(dialog->FormShow());
    }
    // A cell without a background yields a default brush, whose colour is then compared like any
    // other.
    bool Marked(int row, SNMP_Field field) const
    {
        return Editor_Model(*dialog).index(row, static_cast<int>(field)).data(Qt::BackgroundRole).value<QBrush>().color() == Warning_Mark_Colour;
    }
    QString Hint(int row, SNMP_Field field) const { return Editor_Model(*dialog).index(row, static_cast<int>(field)).data(Qt::ToolTipRole).toString(); }
};

// Rows 0, 1 and 2 hold positions 0, 1 and 2. With row 0 current the picked ones become rows 1 and
// 2, the old row 1 becomes row 3, and the first free positions are 3 and 4.
TEST_F(Add_From_Agent_Test, picked_rows_go_after_the_current_row_in_one_step_marked_until_saved)
{
    Show(3);
    EXPECT_NE(dialog->findChild<QPushButton*>(QStringLiteral("Btn_AddFromAgent")), nullptr);
    EXPECT_NE(dialog->findChild<QAction*>(QStringLiteral("Act_Add_From_Agent")), nullptr);
    // The current cell decides where the picked rows go, so it is set before they are added.
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->setCurrentIndex(Editor_Model(*dialog).index(0, static_cast<int>(SNMP_Field::OID)));
    Editor_Rows_From_Agent(*dialog).Add_Picked_Rows({Pick(1), Pick(2, "OBJECT IDENTIFIER")});
    // Both rows are one step, so a single undo takes them back.
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 1);
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[1][SNMP_Field::OID], QStringLiteral("1.3.6.1.4.1.9.501"));
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[2][SNMP_Field::OID], QStringLiteral("1.3.6.1.4.1.9.502"));
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[3], Row(1));
    // Each takes a Position of its own, the first ones after the current row's that no row uses.
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[1][SNMP_Field::Position], QStringLiteral("3"));
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[2][SNMP_Field::Position], QStringLiteral("4"));
    EXPECT_TRUE(Marked(1, SNMP_Field::Position));
    EXPECT_EQ(Hint(1, SNMP_Field::Position), t.ctx->Text(1702));
    // Pick(1) came without a kept text, so its Type needs no look.
    EXPECT_FALSE(Marked(1, SNMP_Field::Type));
    EXPECT_TRUE(Marked(2, SNMP_Field::Type));
    EXPECT_EQ(Hint(2, SNMP_Field::Type), t.ctx->Text(727) + QStringLiteral("OBJECT IDENTIFIER"));
    // A row that only moved down is not marked.
    EXPECT_FALSE(Marked(3, SNMP_Field::Position));
    EXPECT_TRUE(t.prompt.messages.empty());

    dialog->Btn_OKClick();
    // A message here would mean that the save was held up, and the marks are only expected to go
    // with a save.
    ASSERT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_FALSE(Marked(1, SNMP_Field::Position));
    EXPECT_FALSE(Marked(2, SNMP_Field::Type));
}

// Rows 0 and 2 come to share position 0, and each of them is marked, not just the one edited last.
TEST_F(Add_From_Agent_Test, two_get_rows_at_one_position_are_both_marked_until_one_moves)
{
    Show(3);
    // Goes through the model, as an edit in the grid does, so the marks are worked out again.
    const auto set = [this](int row, SNMP_Field field, const char* text) {
        Editor_Model(*dialog).setData(Editor_Model(*dialog).index(row, static_cast<int>(field)), QString::fromLatin1(text));
    };
    set(2, SNMP_Field::Position, "0");
    EXPECT_TRUE(Marked(0, SNMP_Field::Position));
    EXPECT_TRUE(Marked(2, SNMP_Field::Position));
    EXPECT_FALSE(Marked(1, SNMP_Field::Position));
    // The hint names the other row as the user counts it, 3 for index 2, and then the position
    // they share.
    EXPECT_EQ(Hint(0, SNMP_Field::Position), t.ctx->Text(1703).arg(3).arg(0));
    // A Set row reads that place: nothing is written twice.
    set(2, SNMP_Field::Mode, "Set");
    EXPECT_FALSE(Marked(0, SNMP_Field::Position));
    EXPECT_FALSE(Marked(2, SNMP_Field::Position));
}

// All rows but one are taken, so of three picked rows the first goes in at index 11 and two are
// left out.
TEST_F(Add_From_Agent_Test, what_finds_no_room_is_left_out_and_told)
{
    Show(SNMP_Table_Rows - 1);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->setCurrentIndex(Editor_Model(*dialog).index(10, static_cast<int>(SNMP_Field::OID)));
    Editor_Rows_From_Agent(*dialog).Add_Picked_Rows({Pick(1), Pick(2), Pick(3)});
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[11][SNMP_Field::OID], QStringLiteral("1.3.6.1.4.1.9.501"));
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows[12], Row(11));
    // The last request moved into the last row of the table; one more added row would have pushed
    // it out.
    EXPECT_EQ(Editor_Engine(*dialog).Table().rows.back(), Row(SNMP_Table_Rows - 2));
    // One message gives the number left out, not one message for each row.
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.Last(), t.ctx->Text(729) + QStringLiteral("2"));
}

} // namespace

// The picked rows land at indexes 1 to 4. The twin at index 2 repeats the old row now at index 6,
// and the second Pick(1) at index 4 repeats the first at index 1. The other version repeats
// nothing.
TEST_F(Add_From_Agent_Test, rows_that_repeat_a_request_of_the_table_are_named_and_marked)
{
    Show(3);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->setCurrentIndex(Editor_Model(*dialog).index(0, static_cast<int>(SNMP_Field::OID)));
    // A copy of row 3 (rows index 2), blanks around its address, and the same new object picked twice.
    Picked_Row twin_of_3{Row(2), QString()};
    // The blank must not hide the repeat, and neither must the Mnemonic set next.
    twin_of_3.row[SNMP_Field::IP_Address] = u' ' + twin_of_3.row[SNMP_Field::IP_Address];
    twin_of_3.row[SNMP_Field::Mnemonic] = QStringLiteral("from the agent");
    Picked_Row other_version = twin_of_3;
    // The version is part of what makes a request the same, so this row is not a repeat.
    other_version.row[SNMP_Field::Version] = QStringLiteral("2");
    Editor_Rows_From_Agent(*dialog).Add_Picked_Rows({Pick(1), twin_of_3, other_version, Pick(1)});
    // Rows 2 to 5 are the picked ones; the old rows 2 and 3 are now rows 6 and 7.
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    // Each pair gives the picked row first and then the row it repeats, counted from 1: 3 repeats
    // 7, 5 repeats 2.
    EXPECT_EQ(t.prompt.Last(), t.ctx->Text(1600) + t.ctx->Text(1601) + QStringLiteral("3") + t.ctx->Text(1602) + QStringLiteral("7, ")
                                   + t.ctx->Text(1601) + QStringLiteral("5") + t.ctx->Text(1602) + QStringLiteral("2"));
    struct Case { int row; bool marked; };
    // These rows are counted from 0. Only the repeating row is marked; the ones repeated, 1 and 6,
    // are not.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}, Case{6, false}})
        EXPECT_EQ(Marked(c.row, SNMP_Field::OID), c.marked) << "row " << c.row + 1;
    // The hint may hold more lines, so only its first one is compared.
    EXPECT_EQ(Hint(2, SNMP_Field::OID).split(u'\n').first(), t.ctx->Text(1603));
    // Repeats are told but still added, in the same single step.
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 1);
}
