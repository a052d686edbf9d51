/*
 * Tests the table helpers for the Enter key, column sizing and row copy and paste without a real
 * window. Memory_Grid stands in for the table and keeps texts, widths and the current cell in
 * plain vectors and integers, and Fake_Prompt records messages and supplies answers. Each test
 * sets up the grid, calls one helper and then reads back the grid, the prompt or the clipboard.
 */
#include "support/fake_prompt.h"

#include "workspace/application_settings.h"
#include "format/grid_ops.h"
#include "workspace/ui_text_table.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// An in-memory table: header row, numbering column "1".."n", and per-column editors.
class Memory_Grid : public Text_Grid {
public:
    // Adds one fixed column and one fixed row to the data size: 4 by 5 data cells make a 5 by 6
    // grid of 30 cells. Widths start at 50, so an untouched column can be recognised.
    Memory_Grid(int data_cols, int data_rows, std::vector<Grid_Editor> editors = {})
        : cols_(data_cols + 1), rows_(data_rows + 1), cells_(static_cast<size_t>(cols_ * rows_)),
          widths_(static_cast<size_t>(cols_), 50), editors_(std::move(editors))
    {
        for (int r = 1; r < rows_; ++r) At(0, r) = QString::number(r);
        for (int c = 1; c < cols_; ++c) At(c, 0) = QStringLiteral("H%1").arg(c);
    }

    int ColCount() const override { return cols_; }
    int RowCount() const override { return rows_; }
    QString Cell(int col, int row) const override { return cells_[Index(col, row)]; }
    // The helpers write through here, so a write to the header row or numbering column fails the
    // test. The tests themselves use At, which has no such check.
    void Set_Cell(int col, int row, const QString& text) override
    {
        EXPECT_TRUE(col >= 1 && row >= 1) << "wrote a fixed cell " << col << "," << row;
        At(col, row) = text;
    }
    int Current_Col() const override { return col_; }
    int Current_Row() const override { return row_; }
    void Set_Current(int col, int row) override { col_ = col; row_ = row; }
    // Data column 1 uses the first editor. Columns without an entry count as Text, including
    // column 0, whose index -1 becomes a huge unsigned number and fails the bounds check.
    Grid_Editor Editor(int col) const override
    {
        const auto c = static_cast<size_t>(col - 1);
        return c < editors_.size() ? editors_[c] : Grid_Editor::Text;
    }
    // Ten pixels a character.
    int Text_Width(int col, int row) const override { return 10 * static_cast<int>(Cell(col, row).size()); }
    void Set_Col_Width(int col, int width) override { widths_[static_cast<size_t>(col)] = width; }

    QString& At(int col, int row) { return cells_[Index(col, row)]; }
    int Width(int col) const { return widths_[static_cast<size_t>(col)]; }
    // The data texts of a row, joined for readable failures.
    QString Row_Text(int row) const
    {
        QStringList out;
        for (int c = 1; c < cols_; ++c) out << Cell(c, row);
        return out.join(u'|');
    }
    void Fill_Row(int row, const QString& tag)
    {
        for (int c = 1; c < cols_; ++c) At(c, row) = QStringLiteral("%1.%2").arg(tag).arg(c);
    }

private:
    // Cells are stored row by row: with 5 columns, column 2 of row 3 is at 3 * 5 + 2 = 17.
    size_t Index(int col, int row) const { return static_cast<size_t>(row * cols_ + col); }
    // Must stay declared before cells_ and widths_, whose sizes are calculated from these two
    // during construction.
    int cols_, rows_;
    std::vector<QString> cells_;
    std::vector<int> widths_;
    std::vector<Grid_Editor> editors_;
    int col_ = 1, row_ = 1;
};

Application_Settings Settings(bool jump, bool auto_size)
{
    Application_Settings s;
    s.enable_jump_field_tables = jump;
    s.Double_Click_Auto_Size = auto_size;
    return s;
}

const QChar enter(u'\r');

} // namespace

// The result tells whether the key was consumed, which is separate from whether the current cell
// moved: in a fixed cell the key is consumed without a move.
TEST(Grid_Enter_Jump, moves_to_the_next_data_cell_row_by_row_and_wraps)
{
    struct Case { const char* name; int col, row, to_col, to_row; };
    // The grid has 4 data columns and 5 data rows, so column 4 is followed by column 1 of the next
    // row, and (4, 5) wraps to (1, 1).
    const Case cases[] = {
        {"middle of a row", 2, 3, 3, 3},
        {"last column of a middle row", 4, 3, 1, 4},
        {"last column of the first row", 4, 1, 1, 2},
        {"last column of the last row", 4, 5, 1, 1},
        {"first column of the last row", 1, 5, 2, 5},
        {"numbering column: consumed, no move", 0, 3, 0, 3},
        {"header row: consumed, no move", 2, 0, 2, 0},
    };
    const Application_Settings on = Settings(true, false);
    for (const Case& c : cases) {
        Memory_Grid g(4, 5);
        g.Set_Current(c.col, c.row);
        EXPECT_TRUE(Grid_Enter_Jump(g, on, enter)) << c.name;
        EXPECT_EQ(g.Current_Col(), c.to_col) << c.name;
        EXPECT_EQ(g.Current_Row(), c.to_row) << c.name;
    }
}

// A false result leaves the key to the table, and the current cell must not have moved. Only a
// carriage return counts as Enter; a line feed does not.
TEST(Grid_Enter_Jump, leaves_the_key_to_the_table_when_off_or_not_enter)
{
    struct Case { const char* name; bool jump; QChar key; };
    const Case cases[] = {
        {"setting off", false, enter},
        {"another key", true, QChar(u'a')},
        {"line feed", true, QChar(u'\n')},
    };
    for (const Case& c : cases) {
        Memory_Grid g(4, 5);
        g.Set_Current(2, 3);
        EXPECT_FALSE(Grid_Enter_Jump(g, Settings(c.jump, false), c.key)) << c.name;
        EXPECT_EQ(g.Current_Col(), 2) << c.name;
        EXPECT_EQ(g.Current_Row(), 3) << c.name;
    }
}

// The widest text in column 2 has 12 characters at 10 pixels each, hence exactly 120 with no
// margin added. Column 1 must keep its 50.
TEST(Grid_Auto_Size, fits_a_column_to_its_widest_text_only_from_the_header_row)
{
    struct Case { const char* name; bool setting; int row; int expected_width; };
    const Case cases[] = {
        {"header double click", true, 0, 120},
        {"header double click, setting off", false, 0, 50},
        {"data cell double click", true, 2, 50},
        {"data cell double click, setting off", false, 2, 50},
    };
    for (const Case& c : cases) {
        Memory_Grid g(3, 4);
        g.At(2, 3) = QStringLiteral("twelve chars");
        g.At(2, 1) = QStringLiteral("short");
        Grid_Auto_Size(g, Settings(false, c.setting), c.row, 2);
        EXPECT_EQ(g.Width(2), c.expected_width) << c.name;
        EXPECT_EQ(g.Width(1), 50) << c.name;
    }
}

TEST(Grid_Auto_Size, counts_the_header_text_too)
{
    Memory_Grid g(2, 3);
    // The data cells are empty, so the 13 characters of the header alone give the 130.
    g.At(1, 0) = QStringLiteral("A long header");
    Grid_Auto_Size(g, Settings(false, true), 0, 1);
    EXPECT_EQ(g.Width(1), 130);
}

// Each test starts with row 1 already copied. The three columns have different editors because a
// check box is treated differently when a row is tested for being in use, and the three distinct
// texts show which message was chosen.
struct Paste_Test : ::testing::Test {
    Memory_Grid g{3, 5, {Grid_Editor::Check_Box, Grid_Editor::Text, Grid_Editor::Editable_List}};
    Fake_Prompt prompt;
    UI_Text_Table texts;
    QStringList clipboard;

    Paste_Test()
    {
        texts.Set(1100, QStringLiteral("overwrite?"));
        texts.Set(1101, QStringLiteral("wrong width"));
        texts.Set(1102, QStringLiteral("copy first"));
        g.Fill_Row(1, QStringLiteral("src"));
        Grid_Copy_Row(g, 1, clipboard);
    }
};

TEST_F(Paste_Test, copy_takes_the_data_texts_in_column_order)
{
    EXPECT_EQ(clipboard, QStringList({QStringLiteral("src.1"), QStringLiteral("src.2"), QStringLiteral("src.3")}));
    // A second copy must replace the clipboard, not append to it.
    g.Fill_Row(2, QStringLiteral("other"));
    Grid_Copy_Row(g, 2, clipboard);
    EXPECT_EQ(clipboard, QStringList({QStringLiteral("other.1"), QStringLiteral("other.2"), QStringLiteral("other.3")}));
}

// The false argument says that no copy was made in this showing. The clipboard holds a row of the
// right width, so the refusal can come only from that argument.
TEST_F(Paste_Test, refuses_without_a_copy_in_this_showing_even_with_a_clipboard)
{
    EXPECT_FALSE(Grid_Paste_Row_Allowed(g, 3, false, clipboard, prompt, texts));
    // Stops before messages[0] is read if nothing was recorded.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_EQ(prompt.Last(), QStringLiteral("copy first"));
}

TEST_F(Paste_Test, refuses_a_row_of_another_width)
{
    // The grid has 3 data columns; rows of 2, 4 and 0 texts are all refused with the same error.
    for (const QStringList& other : {QStringList({QStringLiteral("a"), QStringLiteral("b")}), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}), QStringList()}) {
        prompt.Clear();
        EXPECT_FALSE(Grid_Paste_Row_Allowed(g, 3, true, other, prompt, texts)) << other.size();
        ASSERT_EQ(prompt.messages.size(), 1u) << other.size();
        EXPECT_EQ(prompt.messages[0].kind, Fake_Prompt::Message::Error);
        EXPECT_EQ(prompt.Last(), QStringLiteral("wrong width"));
    }
}

// Blanks and tabs count as empty and a check box is ignored even when set, so pasting is allowed
// and no message appears.
TEST_F(Paste_Test, allows_without_asking_a_row_free_but_for_blanks_and_check_boxes)
{
    struct Case { const char* name; QString check, text, list; };
    const Case cases[] = {
        {"empty row", QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
        {"blanks only", QStringLiteral(""), QStringLiteral("   "), QStringLiteral(" \t ")},
        {"only a set check box", QStringLiteral("Y"), QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        g.At(1, 3) = c.check;
        g.At(2, 3) = c.text;
        g.At(3, 3) = c.list;
        EXPECT_TRUE(Grid_Paste_Row_Allowed(g, 3, true, clipboard, prompt, texts)) << c.name;
        EXPECT_TRUE(prompt.messages.empty()) << c.name;
    }
}

// The "x" in the text column is what makes the row count as used. The user is asked once, and the
// answer becomes the result.
TEST_F(Paste_Test, asks_before_overwriting_a_row_in_use)
{
    struct Case { const char* name; bool answer; };
    const Case cases[] = {{"No keeps the row", false}, {"Yes overwrites it", true}};
    for (const Case& c : cases) {
        prompt.Clear();
        prompt.answers = {c.answer};
        g.At(1, 4) = QStringLiteral("N");
        g.At(2, 4) = QStringLiteral("x");
        g.At(3, 4) = QString();
        EXPECT_EQ(Grid_Paste_Row_Allowed(g, 4, true, clipboard, prompt, texts), c.answer) << c.name;
        ASSERT_EQ(prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(prompt.messages[0].kind, Fake_Prompt::Message::Question) << c.name;
        EXPECT_EQ(prompt.Last(), QStringLiteral("overwrite?")) << c.name;
    }
}
