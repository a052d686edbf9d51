// The request editor as a spreadsheet user drives it: the cursor and the highlight, typing, the
// keys that leave the grid, leaving with unsaved changes, the column widths and titles.
#include "support/find_child.h"
#include "support/request_editor_parts.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "editors/grid_table_view.h"
#include "editors/snmp_table_model.h"
#include "editors/tf_par_gen.h"
#include "editors/tf_snmp_manager_access.h"
#include "kit/ctrl_enter_ok.h"
#include "support/fake_snmp_prober.h"
#include "workspace/application_settings.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QPushButton>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

SNMP_Request Valid_Row(int n)
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    // The remainder keeps the last octet between 1 and 250 for a positive n: 249 gives 250 and 250
    // starts again at 1.
    r[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.%1").arg(n % 250 + 1);
    r[SNMP_Field::Version] = QStringLiteral("1");
    r[SNMP_Field::Community_String] = QStringLiteral("public");
    r[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.%1").arg(n);
    r[SNMP_Field::Type] = QStringLiteral("Int");
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    r[SNMP_Field::On_Change] = r[SNMP_Field::On_Command] = r[SNMP_Field::On_Timer] = r[SNMP_Field::Cancel] = QStringLiteral("N");
    r[SNMP_Field::Position] = QString::number(n);
    r[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    r[SNMP_Field::Mnemonic] = QStringLiteral("request %1").arg(n);
    return r;
}

// Opens a new project and builds the dialog on its context, but loads no rows; a test calls Show()
// or Show_Active() for that. The context is declared before the dialog, so the dialog is destroyed
// first, while the context it was built on still exists.
struct Editor_Keys : ::testing::Test {
    Test_Context t;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    Editor_Keys()
    {
        t.Open_New_Project();
        dialog = std::make_unique<TFSNMPManagerAccess>(*t.ctx);
    }
    // A test may end with the dialog still on the screen, so it is hidden before the members are
    // destroyed.
    ~Editor_Keys() override { dialog->hide(); }

    // The rows reach the editor through the agent file: the table is saved there and FormShow()
    // opens it, so a test begins with nothing unsaved. The optional change gets the finished
    // Valid_Row and its number counted from 1. A failed ASSERT here ends only this helper, not the
    // test that called it.
    void Show(int rows, const std::function<void(SNMP_Request&, int)>& change = {})
    {
        SNMP_Request_Table table;
        // Row numbers count from 1 as on the screen, while the storage counts from 0, so row 1
        // goes to rows[0].
        for (int n = 1; n <= rows; ++n) {
            table.rows[static_cast<size_t>(n - 1)] = Valid_Row(n);
            if (change)
                change(table.rows[static_cast<size_t>(n - 1)], n);
        }
        ASSERT_TRUE(Succeeded(Save_SNMP_Table(table, t.ctx->files.snmp_agent)));
        ASSERT_TRUE(dialog->FormShow());
    }
    // Shown and active, the grid holding the focus, as the user finds it.
    void Show_Active(int rows)
    {
        Show(rows);
        dialog->show();
        // The focus counts only in an active window. Without this step QApplication::focusWidget()
        // would not report the grid, and the tests that type into the focused widget would have no
        // target.
        QApplication::setActiveWindow(dialog.get());
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")->setFocus();
        // Lets the pending show, activation and focus events arrive before the test sends its
        // first key.
        QApplication::processEvents();
    }
    // Looked up by name at each call rather than kept, so it still finds the right grid after a
    // derived fixture has replaced the dialog.
    Grid_Table_View& Grid() { return *Child<Grid_Table_View>(*dialog, "ACG_SNMP"); }
    // Takes the column first and the row second, the reverse of the model's own order, with the
    // field counted from 0 and the row from 1: Index(4, 3) is model index (2, 4).
    QModelIndex Index(int field, int row) { return Editor_Model(*dialog).index(row - 1, field); }
    // Reads the string stored in the engine's table, not what the model displays, so it can tell
    // an empty Enable from a stored "Y" when neither shows a box. The result refers into the
    // table; copy it to compare with the value after an edit.
    const QString& Cell(int field, int row) { return Editor_Engine(*dialog).Table().rows[static_cast<size_t>(row - 1)].field[static_cast<size_t>(field)]; }
    // Sends a press without a release. sendEvent() returns after the press has been handled, so a
    // test can check the outcome at once. Qt passes a key press that a widget does not accept on
    // to its parent, so keys sent to a child can be answered further up.
    void Key(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(to, &press);
    }
    // Selects a block and puts the cursor in its top left cell: Select(5, 10, 3, 3) covers fields
    // 5 to 7 in rows 10 to 12, with the cursor at "5,10".
    void Select(int field, int row, int fields, int rows)
    {
        QItemSelectionModel* selection = Grid().selectionModel();
        // NoUpdate moves the cursor without touching the selection; the next call then replaces
        // the selection and leaves the cursor alone.
        selection->setCurrentIndex(Index(field, row), QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(Index(field, row), Index(field + fields - 1, row + rows - 1)),
                          QItemSelectionModel::ClearAndSelect);
    }
    // The selection as "field,row" of its cells, sorted.
    QStringList Selected()
    {
        QStringList out;
        for (const QModelIndex& i : Grid().selectionModel()->selectedIndexes())
            out << QStringLiteral("%1,%2").arg(i.column()).arg(i.row() + 1);
        // This is text order, in which "0,10" comes before "0,2". That is enough for comparing two
        // selections but is not the order on the screen.
        out.sort();
        return out;
    }
    // The cursor in the same "field,row" form as Selected(), so the two can be compared directly.
    // Without a current cell it gives "-1,0", because the invalid index has row and column -1.
    QString Current()
    {
        const QModelIndex i = Grid().currentIndex();
        return QStringLiteral("%1,%2").arg(i.column()).arg(i.row() + 1);
    }
};

} // namespace

// Starts each case from a block of nine cells, so a highlight left behind by the key would show up
// as extra entries. The targets follow from Valid_Row: Ctrl+Right from field 5 stops at 9 because
// field 10 is empty, and Ctrl+Down stops at 20, the last filled row.
TEST_F(Editor_Keys, every_key_that_moves_the_cursor_takes_the_highlight_with_it)
{
    Show(20);
    struct Case { const char* name; int key; Qt::KeyboardModifiers modifiers; const char* to; };
    const Case cases[] = {
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, "0,1"},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, "21,20"},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, "5,20"},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, "9,10"},
        {"Down", Qt::Key_Down, Qt::NoModifier, "5,11"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "6,10"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "4,10"},
    };
    for (const Case& c : cases) {
        Select(5, 10, 3, 3);
        Key(&Grid(), c.key, c.modifiers);
        EXPECT_EQ(Current(), QString::fromLatin1(c.to)) << c.name;
        // A list of exactly one cell proves both that the target is highlighted and that the old
        // block is gone.
        EXPECT_EQ(Selected(), QStringList{QString::fromLatin1(c.to)}) << c.name;
    }
    // With Shift the highlight grows from where it was, Ctrl or not.
    Select(5, 10, 1, 1);
    Key(&Grid(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    // The starting cell must stay in the selection, while the cursor moves down from it. More than
    // one cell shows that the highlight has grown and not merely stayed.
    EXPECT_TRUE(Selected().contains(QStringLiteral("5,10")));
    EXPECT_GT(Selected().size(), 1);
}

// A block as large as the whole table fits only if the paste begins in the top left cell. The test
// first selects a block elsewhere, so a paste that still used the old highlight would put the
// values in the wrong place.
TEST_F(Editor_Keys, after_ctrl_home_a_full_block_pastes_at_row_1_column_1)
{
    Show(20);
    Select(14, 10, 3, 3);
    Key(&Grid(), Qt::Key_Home, Qt::ControlModifier);
    QStringList lines;
    // Each value names its own position, rows from 1 and fields from 0, so a shifted paste shows
    // how far it went. The last cell is r900c21.
    for (int r = 1; r <= SNMP_Table_Rows; ++r) {
        QStringList cells;
        for (int f = 0; f < SNMP_Field_Count; ++f) cells << QStringLiteral("r%1c%2").arg(r).arg(f);
        lines << cells.join(u'\t');
    }
    Editor_Block_Commands(*dialog).Paste_Text(lines.join(u'\n'));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::IP_Address), 1), QStringLiteral("r1c1"));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Mnemonic), 900), QStringLiteral("r900c21"));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::OID), 10), QStringLiteral("r10c4"));
}

// Typing opens an editor that starts with the typed character, so "z" and "y" give "zy" and not
// "publiczy". F2 opens the editor on the existing text, so adding "z" gives "publicz".
TEST_F(Editor_Keys, typing_on_a_community_cell_replaces_it_and_f2_edits_it)
{
    Show_Active(3);
    ASSERT_EQ(Cell(static_cast<int>(SNMP_Field::Community_String), 2), QStringLiteral("public"));
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Community_String), 1));
    Key(&Grid(), Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    // The first key opened a cell editor that took the focus, so the second goes to the focused
    // widget; sent to the grid, it would not reach the text being typed.
    Key(QApplication::focusWidget(), Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    Grid().Commit_Edit();
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Community_String), 1), QStringLiteral("zy"));

    // Checks that the edit in row 1 left row 2 alone, since the F2 half below depends on its old
    // text.
    ASSERT_EQ(Cell(static_cast<int>(SNMP_Field::Community_String), 2), QStringLiteral("public"));
    Grid().setFocus();
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Community_String), 2));
    ASSERT_EQ(Index(static_cast<int>(SNMP_Field::Community_String), 2).data(Qt::EditRole).toString(), QStringLiteral("public"));
    Key(&Grid(), Qt::Key_F2);
    // For a cell being edited indexWidget() gives the open editor. The test needs the combo box
    // itself to look at its text and to reach its line edit.
    auto* combo = qobject_cast<QComboBox*>(Grid().indexWidget(Index(static_cast<int>(SNMP_Field::Community_String), 2)));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("public"));
    // insert() replaces selected text, so the caret goes to the end without a selection first;
    // otherwise "z" could take the place of "public".
    combo->lineEdit()->end(false);
    combo->lineEdit()->insert(QStringLiteral("z"));
    Grid().Commit_Edit();
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Community_String), 2), QStringLiteral("publicz"));
}

// Runs once on a single cell and once on a block two fields wide and three rows high. The first
// round copies "request 2" into row 3 from the row above, and after the second round row 5 holds
// it too.
TEST_F(Editor_Keys, fill_down_leaves_the_cursor_and_the_highlight_where_they_were)
{
    Show(5);
    for (const auto& [fields, rows] : {std::pair{1, 1}, std::pair{2, 3}}) {
        // The block always ends at the Mnemonic column: one field gives column 21 alone, two give
        // columns 20 and 21. The rows start at 3.
        Select(static_cast<int>(SNMP_Field::Mnemonic) - fields + 1, 3, fields, rows);
        // Moves the cursor to the bottom right cell, row 3 in the first round and row 5 in the
        // second, so a command that put it back at the top left of the block would be noticed.
        Grid().selectionModel()->setCurrentIndex(Index(static_cast<int>(SNMP_Field::Mnemonic), 2 + rows), QItemSelectionModel::NoUpdate);
        const QStringList before = Selected();
        Child<QAction>(*dialog, "Act_Fill_Down")->trigger();
        EXPECT_EQ(Current(), QStringLiteral("21,%1").arg(2 + rows)) << rows;
        EXPECT_EQ(Selected(), before) << rows;
    }
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Mnemonic), 3), QStringLiteral("request 2"));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Mnemonic), 5), QStringLiteral("request 2"));
}

// The three forms of the space key are sent in a row to the same Enable cell, so each step starts
// from the selection the one before left behind. The space text goes along with the key, as it
// does when typed, so a grid that took it as input would change the cell.
TEST_F(Editor_Keys, shift_space_selects_the_row_ctrl_space_the_column_and_space_toggles_a_box)
{
    Show(5);
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Enable), 3));
    Key(&Grid(), Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" "));
    EXPECT_EQ(Selected().size(), SNMP_Field_Count);
    EXPECT_TRUE(Selected().contains(QStringLiteral("21,3")));
    // Selecting the row must leave the cursor where it was, because the Ctrl+Space that follows
    // takes its column from the current cell.
    EXPECT_EQ(Current(), QStringLiteral("0,3"));
    Key(&Grid(), Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    EXPECT_EQ(Selected().size(), SNMP_Table_Rows);
    EXPECT_TRUE(Selected().contains(QStringLiteral("0,900")));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Enable), 3), QStringLiteral("Y")) << "neither selection toggles Enable";
    // An empty undo stack shows that selecting made no history step, not even one that changes
    // nothing.
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 0);

    // The column is still highlighted from the step before, and the box looked at here is the one
    // at the cursor, in row 3.
    Key(&Grid(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Enable), 3), QStringLiteral("N"));
    Key(&Grid(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Enable), 3), QStringLiteral("Y"));
}

// Two kinds of empty row look different in storage: the inserted one has an empty Enable, while
// the untouched rows below hold "Y". The test makes sure that this difference stays hidden until
// the row gets another value.
TEST_F(Editor_Keys, an_inserted_row_and_the_empty_rows_below_show_enable_alike)
{
    Show(5);
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Enable), 2));
    dialog->Btn_InsRowClick();
    // States the difference the rest of the test builds on; if both rows stored the same text, the
    // comparison below would prove nothing.
    ASSERT_TRUE(Cell(static_cast<int>(SNMP_Field::Enable), 2).isEmpty());
    ASSERT_EQ(Cell(static_cast<int>(SNMP_Field::Enable), 50), QStringLiteral("Y"));
    for (const int row : {2, 50, 900}) {
        // An invalid check state means that the view draws no box at all, which is not the same as
        // an unchecked one.
        EXPECT_FALSE(Index(static_cast<int>(SNMP_Field::Enable), row).data(Qt::CheckStateRole).isValid()) << row;
        EXPECT_EQ(Index(static_cast<int>(SNMP_Field::Enable), row).flags(), Index(static_cast<int>(SNMP_Field::Enable), 50).flags()) << row;
    }
    // The inserted row pushed the old row 2 down to row 3, and its box came along still checked.
    EXPECT_EQ(Index(static_cast<int>(SNMP_Field::Enable), 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // An empty row's Enable takes no key; once the row holds something its box shows what it holds.
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Enable), 2));
    Key(&Grid(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(Cell(static_cast<int>(SNMP_Field::Enable), 2).isEmpty());
    // An address is enough to make the row count as filled. Row 2 stored an empty Enable and so
    // shows an unchecked box, while row 50, given an address below, shows the "Y" it held all
    // along.
    Editor_Model(*dialog).setData(Index(static_cast<int>(SNMP_Field::IP_Address), 2), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(Index(static_cast<int>(SNMP_Field::Enable), 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    Editor_Model(*dialog).setData(Index(static_cast<int>(SNMP_Field::IP_Address), 50), QStringLiteral("10.1.1.2"));
    EXPECT_EQ(Index(static_cast<int>(SNMP_Field::Enable), 50).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// Runs three cases through both ways of leaving. The edit goes through the model, so the dialog
// notices it as it would a typed one, and the fake prompt supplies the Yes or No.
TEST_F(Editor_Keys, cancel_and_the_close_box_ask_before_dropping_changes)
{
    // The field asked says whether exactly one question is expected, and closed whether the dialog
    // is gone afterwards. The answers are queued for the prompt in advance.
    struct Case { const char* name; bool change; std::deque<bool> answers; bool asked; bool closed; };
    const Case cases[] = {
        {"nothing changed", false, {}, false, true},
        {"changed, No", true, {false}, true, false},
        {"changed, Yes", true, {true}, true, true},
    };
    // The lambda shows the editor first and reads the file afterwards, so the expected bytes are
    // the ones Show() has just written.
    const QByteArray before = [&] { Show(3); return Read_Test_File(t.ctx->files.snmp_agent); }();
    for (const bool close_box : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (close_box ? ", close box" : ", Cancel");
            // Opens the file afresh for each case. After "changed, No" the dialog still holds its
            // edit, which would otherwise carry over into the next case.
            ASSERT_TRUE(dialog->FormShow());
            dialog->show();
            EXPECT_FALSE(dialog->isWindowModified()) << name;
            if (c.change)
                Editor_Model(*dialog).setData(Index(static_cast<int>(SNMP_Field::Mnemonic), 2), QStringLiteral("changed"));
            EXPECT_EQ(dialog->isWindowModified(), c.change) << name;
            t.prompt.Clear();
            t.prompt.answers = c.answers;
            if (close_box)
                dialog->close();
            else
                dialog->Btn_CancelClick();
            // An ASSERT, because the check of the last message below makes sense only if a message
            // is there.
            ASSERT_EQ(t.prompt.messages.size(), c.asked ? 1u : 0u) << name;
            if (c.asked) {
                EXPECT_EQ(t.prompt.Last(), t.ctx->Text(469)) << name;
            }
            EXPECT_EQ(dialog->isVisible(), !c.closed) << name;
            // Neither answer may write anything: Yes drops the edit, No keeps it in the dialog
            // only.
            EXPECT_EQ(Read_Test_File(t.ctx->files.snmp_agent), before) << name;
            dialog->hide();
        }
    }
}

// Follows one edit through undo and redo, so the mark has to depend on the distance from the
// loaded state and not on whether an edit was ever made.
TEST_F(Editor_Keys, the_title_marks_unsaved_changes_until_undone_or_saved)
{
    Show(3);
    dialog->show();
    // Qt replaces "[*]" in a window title with its modified mark while isWindowModified() is true.
    // Without the placeholder in the title the flag would have no place to show.
    EXPECT_TRUE(dialog->windowTitle().endsWith(QStringLiteral("[*]")));
    EXPECT_FALSE(dialog->isWindowModified());
    Editor_Model(*dialog).setData(Index(static_cast<int>(SNMP_Field::Mnemonic), 2), QStringLiteral("changed"));
    EXPECT_TRUE(dialog->isWindowModified());
    Editor_Block_Commands(*dialog).Undo();
    EXPECT_FALSE(dialog->isWindowModified());
    Editor_Block_Commands(*dialog).Redo();
    EXPECT_TRUE(dialog->isWindowModified());
    // Opening again reads the file, which never received the redone edit, so the editor counts as
    // unchanged.
    ASSERT_TRUE(dialog->FormShow());
    EXPECT_FALSE(dialog->isWindowModified());
}

// Checks the focus and the cursor together. Inside the table Tab steps on, at a row's end to the
// next row's first cell, but on the last cell it leaves the grid instead of going back to the top;
// Shift+Tab does the same on the first cell.
TEST_F(Editor_Keys, tab_moves_between_cells_without_wrapping_and_ctrl_tab_leaves_the_grid)
{
    Show_Active(3);
    // Without this the cases that expect the focus to leave could pass with a grid that never had
    // it.
    ASSERT_EQ(QApplication::focusWidget(), &Grid());
    // The field leaves says whether the focus ends up outside the grid. The cell in at is where
    // the cursor must be then; for a key that leaves, it is the cell it started from.
    struct Case { const char* name; int field, row; int key; Qt::KeyboardModifiers modifiers; bool leaves; const char* at; };
    const Case cases[] = {
        {"Tab in a row", 3, 5, Qt::Key_Tab, Qt::NoModifier, false, "4,5"},
        {"Tab at a row's end", 21, 5, Qt::Key_Tab, Qt::NoModifier, false, "0,6"},
        {"Tab on the last cell", 21, 900, Qt::Key_Tab, Qt::NoModifier, true, "21,900"},
        {"Shift+Tab on the first cell", 0, 1, Qt::Key_Backtab, Qt::ShiftModifier, true, "0,1"},
        {"Ctrl+Tab", 3, 5, Qt::Key_Tab, Qt::ControlModifier, true, "3,5"},
        {"Ctrl+Shift+Tab", 3, 5, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true, "3,5"},
    };
    for (const Case& c : cases) {
        // An earlier case may have moved the focus away, so each one takes it back first.
        Grid().setFocus();
        Grid().setCurrentIndex(Index(c.field, c.row));
        Key(&Grid(), c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget() != &Grid(), c.leaves) << c.name;
        EXPECT_EQ(Current(), QString::fromLatin1(c.at)) << c.name;
        EXPECT_FALSE(Grid().indexWidget(Grid().currentIndex())) << c.name << ": no editor opened";
    }
    // Forwards and back land on different sides of the grid.
    Grid().setFocus();
    Key(&Grid(), Qt::Key_Tab, Qt::ControlModifier);
    // Remembers where Ctrl+Tab went; Ctrl+Shift+Tab must end somewhere else. Had both gone the
    // same way round, the two widgets would be equal.
    QWidget* next = QApplication::focusWidget();
    Grid().setFocus();
    Key(&Grid(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), next);
}

// Reads the letter after the ampersand from the texts of six buttons. Two buttons sharing a letter
// would make it ambiguous which of them Alt and that letter means.
TEST_F(Editor_Keys, the_buttons_have_mnemonics_of_their_own_in_both_languages)
{
    for (const char* language : {"English", "Italian"}) {
        QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/%1.lng").arg(QString::fromLatin1(language)),
                    t.dir.filePath(QStringLiteral("LANGUAGE/%1.lng").arg(QString::fromLatin1(language))));
        // The language has to be set before Load_Language(), which takes the settings along with
        // the folders; Set_Lang() then puts the loaded texts on the dialog that already exists.
        t.ctx->settings.language = QString::fromLatin1(language);
        ASSERT_TRUE(Succeeded(Load_Language(t.ctx->texts, t.ctx->settings, t.ctx->workspace.Language_Folders()))) << language;
        dialog->Set_Lang();
        QSet<QChar> letters;
        for (const QPushButton* b :
             {Child<QPushButton>(*dialog, "Btn_OK"), Child<QPushButton>(*dialog, "Btn_Cancel"),
              Child<QPushButton>(*dialog, "Btn_DelRow"), Child<QPushButton>(*dialog, "Btn_InsRow"),
              Child<QPushButton>(*dialog, "Btn_CopyRow"), Child<QPushButton>(*dialog, "Btn_PasteRow")}) {
            const qsizetype amp = b->text().indexOf(u'&');
            ASSERT_GE(amp, 0) << language << ": " << b->objectName().toStdString();
            // Lower case makes "C" and "c" the same letter, and a set drops repeats. Six buttons
            // with six different letters therefore leave a size of 6, and one clash leaves 5.
            letters.insert(b->text().at(amp + 1).toLower());
        }
        EXPECT_EQ(letters.size(), 6) << language;
        // The menu and the undo history keep the plain names.
        EXPECT_FALSE(Child<QAction>(*dialog, "Act_Delete_Row")->text().contains(u'&')) << language;
    }
}

// Sends Ctrl+Enter from the grid and then from a text field in another dialog, since the handling
// is set up on the application and not on one window. The saved files prove that OK did its work
// and the window did not merely close.
TEST_F(Editor_Keys, ctrl_enter_presses_ok_in_the_request_editor_and_in_step_2)
{
    // The application object outlives this test, so the static makes the call happen once per
    // process even if the test is repeated.
    static const bool installed = [] { Press_OK_On_Ctrl_Enter(*QCoreApplication::instance()); return true; }();
    ASSERT_TRUE(installed);
    Show_Active(3);
    Editor_Model(*dialog).setData(Index(static_cast<int>(SNMP_Field::Mnemonic), 2), QStringLiteral("saved by key"));
    Key(&Grid(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(dialog->isVisible()) << "plain Enter is the grid's";
    Key(&Grid(), Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    // A question or an error would have been recorded by the prompt; the valid rows from
    // Show_Active() must save without one.
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Read_Test_File(t.ctx->files.snmp_agent).contains("saved by key"));

    TFParGen step_2(*t.ctx);
    step_2.show();
    QApplication::setActiveWindow(&step_2);
    Child<QLineEdit>(step_2, "E_IP1_SNMP_Manager")->setFocus();
    // Qt has two codes for Enter: Key_Return for the main key, used above, and Key_Enter with the
    // keypad modifier for the numeric pad. Both have to press OK.
    Key(Child<QLineEdit>(step_2, "E_IP1_SNMP_Manager"), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier,
        QStringLiteral("\r"));
    EXPECT_FALSE(step_2.isVisible());
    EXPECT_TRUE(QFile::exists(t.ctx->files.par_gen));
}

// Goes through the life of a column width: fitted to the text on opening, set by hand, kept when
// the editor opens again, and carried over by the settings file. The Mnemonic column is never set
// by hand and must therefore still be fitted at the end.
TEST_F(Editor_Keys, oid_and_mnemonic_fit_their_texts_and_a_width_the_user_set_is_kept)
{
    const QString long_oid = QStringLiteral("1.3.6.1.4.1.2021.11.9.0.1.3.6.1.4.1.2021.11");
    // Row 3 needs an OID column wider than the other rows do, and the 200 wide letters in row 4
    // push the Mnemonic fit to its limit.
    Show(4, [&](SNMP_Request& r, int n) {
        if (n == 3) r[SNMP_Field::OID] = long_oid;
        if (n == 4) r[SNMP_Field::Mnemonic] = QString(200, u'W');
    });
    const int oid = Grid().columnWidth(static_cast<int>(SNMP_Field::OID));
    // Measured with the grid's own font, so the check holds whatever font the test machine uses.
    EXPECT_GE(oid, Grid().fontMetrics().horizontalAdvance(long_oid));
    EXPECT_LE(Grid().columnWidth(static_cast<int>(SNMP_Field::Mnemonic)), 360) << "a fit stops at its cap";
    EXPECT_GT(Grid().columnWidth(static_cast<int>(SNMP_Field::Mnemonic)), 200);
    EXPECT_EQ(Grid().columnWidth(static_cast<int>(SNMP_Field::IP_Address)), 90) << "other columns keep their width";

    // Resizing a section through the header stands for the user dragging its edge. The OID is made
    // narrower than its text on purpose, so a new fit would visibly undo it.
    Grid().horizontalHeader()->resizeSection(static_cast<int>(SNMP_Field::OID), 150);
    Grid().horizontalHeader()->resizeSection(static_cast<int>(SNMP_Field::Auth_Pass), 140);
    ASSERT_TRUE(dialog->FormShow());
    EXPECT_EQ(Grid().columnWidth(static_cast<int>(SNMP_Field::OID)), 150);
    EXPECT_EQ(Grid().columnWidth(static_cast<int>(SNMP_Field::Auth_Pass)), 140);
    // The widths are stored with one entry for each field, not only for those the user changed.
    ASSERT_EQ(t.ctx->settings.snmp_column_widths.size(), SNMP_Field_Count);

    // The settings file carries the widths to the next run of the program.
    ASSERT_TRUE(Succeeded(Save_Setting(t.ctx->settings, t.ctx->workspace.settings_file)));
    // Replaces the settings in memory with what the file holds, so the dialog built next can know
    // the widths only from the file.
    t.ctx->settings = Load_Setting(t.ctx->workspace.settings_file).value();
    TFSNMPManagerAccess next(*t.ctx);
    ASSERT_TRUE(next.FormShow());
    EXPECT_EQ(Child<Grid_Table_View>(next, "ACG_SNMP")->columnWidth(static_cast<int>(SNMP_Field::OID)), 150);
    EXPECT_EQ(Child<Grid_Table_View>(next, "ACG_SNMP")->columnWidth(static_cast<int>(SNMP_Field::Auth_Pass)), 140);
    EXPECT_GT(Child<Grid_Table_View>(next, "ACG_SNMP")->columnWidth(static_cast<int>(SNMP_Field::Mnemonic)), 200) << "still fitted";
}

// Measures instead of looking: it works out how much space a title needs when wrapped at words and
// compares that with the space its header section has. A longer translation can fail here although
// the code is unchanged.
TEST_F(Editor_Keys, every_column_title_reads_whole_in_both_languages)
{
    for (const char* language : {"English", "Italian"}) {
        QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/%1.lng").arg(QString::fromLatin1(language)),
                    t.dir.filePath(QStringLiteral("LANGUAGE/%1.lng").arg(QString::fromLatin1(language))));
        t.ctx->settings.language = QString::fromLatin1(language);
        ASSERT_TRUE(Succeeded(Load_Language(t.ctx->texts, t.ctx->settings, t.ctx->workspace.Language_Folders()))) << language;
        dialog->Set_Lang();
        const QHeaderView* header = Grid().horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < SNMP_Field_Count; ++c) {
            const QString title = Editor_Model(*dialog).headerData(c, Qt::Horizontal).toString();
            // The style keeps a margin on both sides, so it is taken off twice: with a margin of
            // 4, a section of 90 pixels leaves 82 for the text.
            const QRect room(0, 0, header->sectionSize(c) - 2 * margin, header->height() - 2 * margin);
            // boundingRect() may return a rectangle larger than the room it is given. A word too
            // wide or a line too many then sticks out, and contains() turns false.
            const QRect needs = header->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title);
            EXPECT_TRUE(room.contains(needs)) << language << ": " << title.toStdString();
        }
    }
}

// The reason for a mark must read the same in the tooltip and for a screen reader. The test asks
// the model first and then the accessibility interface, since the second depends on the view
// passing the model's text on.
TEST_F(Editor_Keys, a_marks_reason_is_the_cells_accessible_description)
{
    Show(3, [](SNMP_Request& r, int n) {
        // The euro sign is what gets this cell marked; row 1 keeps the plain "public" and serves
        // as the unmarked counterpart.
        if (n == 2) r[SNMP_Field::Community_String] = QStringLiteral("Vantor\u20AC");
    });
    dialog->show();
    const QString why = Index(static_cast<int>(SNMP_Field::Community_String), 2).data(Qt::ToolTipRole).toString();
    ASSERT_FALSE(why.isEmpty());
    EXPECT_EQ(Index(static_cast<int>(SNMP_Field::Community_String), 2).data(Qt::AccessibleDescriptionRole).toString(), why);
    // An unmarked cell returns no value at all rather than an empty description.
    EXPECT_FALSE(Index(static_cast<int>(SNMP_Field::Community_String), 1).data(Qt::AccessibleDescriptionRole).isValid());

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&Grid());
    ASSERT_TRUE(grid && grid->tableInterface());
    // cellAt() counts rows from 0, so 1 is the table's row 2, the marked one.
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(1, static_cast<int>(SNMP_Field::Community_String));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Description), why);
}

// Ctrl and an arrow go to the last filled cell of a run, or from a run's end over the gap to the
// next filled cell, or to the table's edge if nothing more follows. With row 8 empty the OID
// column gives 1 to 7, then 7 to 9, and from 20 straight to 900.
TEST_F(Editor_Keys, ctrl_arrows_go_to_the_edge_of_the_data_as_in_a_spreadsheet)
{
    // Rows 1 to 20 in use, but row 8 has no OID; Time (10) and the SNMPv3 columns 15 to 20 are empty.
    Show(20, [](SNMP_Request& r, int n) {
        if (n == 8) r[SNMP_Field::OID].clear();
    });
    const int oid = static_cast<int>(SNMP_Field::OID);
    const int enable = static_cast<int>(SNMP_Field::Enable);
    struct Case { const char* name; int field, row; int key; const char* to; };
    const Case cases[] = {
        {"down to the end of a run", oid, 1, Qt::Key_Down, "4,7"},
        {"down over a gap to the next value", oid, 7, Qt::Key_Down, "4,9"},
        {"down from the last value to the table's edge", oid, 20, Qt::Key_Down, "4,900"},
        {"up from the edge to the last value", oid, 900, Qt::Key_Up, "4,20"},
        {"up to the first row", oid, 7, Qt::Key_Up, "4,1"},
        {"right to the end of a run", oid, 10, Qt::Key_Right, "9,10"},
        {"right over the empty Time", 9, 10, Qt::Key_Right, "11,10"},
        {"right over the empty SNMPv3 columns", 14, 10, Qt::Key_Right, "21,10"},
        {"left back over them", 21, 10, Qt::Key_Left, "14,10"},
        {"right from the last value to the table's edge", 21, 10, Qt::Key_Right, "21,10"},
        {"an Enable alone in an empty row is no value", enable, 1, Qt::Key_Down, "0,20"},
    };
    // Each case sets its own starting cell, so the cases can be reordered or removed freely. In
    // the Enable case the rows below 20 do store "Y", and the cursor must still stop at 20.
    for (const Case& c : cases) {
        Grid().setCurrentIndex(Index(c.field, c.row));
        Key(&Grid(), c.key, Qt::ControlModifier);
        EXPECT_EQ(Current(), QString::fromLatin1(c.to)) << c.name;
    }
    Key(&Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Current(), QStringLiteral("21,20")) << "Ctrl+End: the last row and the last column in use";
}

// If F2 left the text selected, the typed 9 would replace it. The three fields are tried in turn,
// so the rule holds for the community's combo box as well as for the OID and the password.
TEST_F(Editor_Keys, f2_puts_the_cursor_after_the_text_so_typing_adds_to_it)
{
    Show_Active(3);
    const int oid = static_cast<int>(SNMP_Field::OID);
    const int community = static_cast<int>(SNMP_Field::Community_String);
    const int auth = static_cast<int>(SNMP_Field::Auth_Pass);
    // Valid_Row leaves this field empty, and with no text in it adding and replacing would look
    // the same.
    Editor_Model(*dialog).setData(Index(auth, 2), QStringLiteral("secret"));
    for (const int field : {oid, community, auth}) {
        Grid().setFocus();
        // A copy, because Cell() returns a reference into the table and would show the new text
        // after the commit.
        const QString before = Cell(field, 2);
        Grid().setCurrentIndex(Index(field, 2));
        Key(&Grid(), Qt::Key_F2);
        ASSERT_TRUE(Grid().indexWidget(Index(field, 2))) << field;
        Key(QApplication::focusWidget(), Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
        Grid().Commit_Edit();
        EXPECT_EQ(Cell(field, 2), before + u'9') << field;
    }
}

// Expects the menu to run its own event loop, so that Key() returns only after it has closed. The
// entries are checked straight after that call.
TEST_F(Editor_Keys, shift_f10_and_the_menu_key_open_the_context_menu_at_the_current_cell)
{
    Show_Active(3);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        QStringList entries;
        // Has to be set up before the key is sent: it fires inside the menu's loop, notes the
        // entries and closes the menu. Nothing else would close it, and the test would hang.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* a : menu->actions())
                    entries << a->objectName();
                menu->close();
            }
        });
        Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::OID), 2));
        Key(&Grid(), key, modifiers);
        EXPECT_TRUE(entries.contains(QStringLiteral("Act_Paste"))) << key;
    }
}

// Compares the actions of the dialog with the column titles, ignoring ampersands and case, so
// "&Copy" counts as "copy". A new action or a changed translation is covered without touching the
// test.
TEST_F(Editor_Keys, a_menu_entry_never_reads_as_a_column_title_in_either_language)
{
    for (const char* language : {"English", "Italian"}) {
        QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/%1.lng").arg(QString::fromLatin1(language)),
                    t.dir.filePath(QStringLiteral("LANGUAGE/%1.lng").arg(QString::fromLatin1(language))));
        t.ctx->settings.language = QString::fromLatin1(language);
        ASSERT_TRUE(Succeeded(Load_Language(t.ctx->texts, t.ctx->settings, t.ctx->workspace.Language_Folders()))) << language;
        dialog->Set_Lang();
        QSet<QString> titles;
        for (int c = 0; c < SNMP_Field_Count; ++c)
            titles << Editor_Model(*dialog).headerData(c, Qt::Horizontal).toString().toLower();
        // text() returns a copy, so removing the ampersand here leaves the action itself as it
        // was.
        for (const QAction* a : dialog->findChildren<QAction*>())
            EXPECT_FALSE(titles.contains(a->text().remove(u'&').toLower())) << language << ": " << a->text().toStdString();
    }
}

// The keys that do not change cells work wherever the focus is in the editor, a button included;
// an open cell editor and the find field keep the keys they need.
struct Editor_Window_Keys : Editor_Keys {
    Fake_SNMP_Prober prober;
    // The base class has already built a dialog by now, without the fake prober. The prober is put
    // into the services first and the dialog is then built again, so that the new one starts out
    // with it.
    Editor_Window_Keys()
    {
        t.ctx->services.prober = &prober;
        dialog = std::make_unique<TFSNMPManagerAccess>(*t.ctx);
    }
};

// One long session in which later steps use the state left by earlier ones: the redone "typed" in
// row 2 is what the search must skip. It ends with the two places where Ctrl+Z must not reach the
// table's history.
TEST_F(Editor_Window_Keys, the_editors_keys_work_with_a_button_focused_and_f3_in_the_find_bar)
{
    Show_Active(3);
    auto* button = Child<QPushButton>(*dialog, "Btn_AddFromAgent");
    Editor_Model(*dialog).setData(Index(static_cast<int>(SNMP_Field::Mnemonic), 2), QStringLiteral("typed"));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    Key(button, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Mnemonic), 2), QStringLiteral("request 2")) << "Ctrl+Z";
    Key(button, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(static_cast<int>(SNMP_Field::Mnemonic), 2), QStringLiteral("typed")) << "Ctrl+Y";
    Key(button, Qt::Key_F5);
    // One probe for each of the three filled rows; the empty rows start none.
    EXPECT_EQ(prober.started.size(), 3u) << "F5";

    Key(button, Qt::Key_F, Qt::ControlModifier);
    auto* find = Child<QLineEdit>(*dialog, "E_Find");
    ASSERT_TRUE(find->hasFocus()) << "Ctrl+F";
    find->setText(QStringLiteral("request"));
    // Set after the search text, so the search starts from row 1 even if filling in the field
    // moved the cursor.
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Mnemonic), 1));
    Key(find, Qt::Key_F3);
    EXPECT_EQ(Current(), QStringLiteral("21,3")) << "F3 goes past row 2's \"typed\"";
    Key(find, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Current(), QStringLiteral("21,1")) << "Shift+F3";
    EXPECT_TRUE(find->hasFocus());
    // The find field keeps its own Ctrl+Z: the table's history is untouched.
    const int steps = Editor_Engine(*dialog).Stack().index();
    Key(find, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor_Engine(*dialog).Stack().index(), steps);

    // So does a cell editor.
    Grid().setFocus();
    Grid().setCurrentIndex(Index(static_cast<int>(SNMP_Field::Mnemonic), 3));
    Key(&Grid(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The typed x opened an editor that now has the focus, so this Ctrl+Z goes there. Sent to the
    // grid, it would test something else.
    Key(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor_Engine(*dialog).Stack().index(), steps) << "Ctrl+Z in a cell editor undoes its typing only";
}

// A table view on its own uses Tab to move between its cells. This one has to pass the focus on
// instead, or a keyboard user would need to step through the results to get past them.
TEST_F(Editor_Window_Keys, tab_leaves_the_test_results_as_it_leaves_the_grid)
{
    Show_Active(3);
    Editor_Test_Runner(*dialog).Run();
    auto* results = Child<QTableView>(*dialog, "TV_Results");
    std::vector<Probe_Result> answers(3);
    // The answers carry the table row they belong to, counted from 0, so these three match rows 1
    // to 3 on the screen.
    for (int r = 0; r < 3; ++r) answers[static_cast<size_t>(r)].table_row = r;
    prober.Answer(answers);
    QApplication::processEvents();
    struct Case { const char* name; int key; Qt::KeyboardModifiers modifiers; };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        results->setFocus();
        // A cell in the middle row leaves room to move both ways, so a view that still stepped
        // from cell to cell would keep the focus and fail.
        results->setCurrentIndex(results->model()->index(1, 1));
        ASSERT_TRUE(results->hasFocus()) << c.name;
        Key(results, c.key, c.modifiers);
        EXPECT_FALSE(results->hasFocus()) << c.name;
    }
    // Ctrl+C there copies the result, not the table's cells.
    results->setFocus();
    results->setCurrentIndex(results->model()->index(1, 0));
    // Emptied first, so text left by an earlier copy cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    Key(results, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), results->model()->index(1, 0).data().toString());
}

// Opens the dialog modally several times, each time with a timer that acts inside its event loop
// and then closes it. Along the way the stored place passes through memory, the settings file and
// a newly built dialog.
TEST_F(Editor_Keys, the_editor_opens_where_the_user_left_it_in_this_run_and_the_next)
{
    // An empty rectangle means that no place has been stored yet, so the editor opens at its first
    // size.
    t.ctx->settings.snmp_editor_place = QRect();
    Show(3);
    // Queued before exec(), which returns only when the dialog closes; without the timer the call
    // would wait forever.
    QTimer::singleShot(0, [&] { dialog->reject(); });
    dialog->exec();
    EXPECT_EQ(dialog->size(), QSize(1230, 337)) << "the first opening";

    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // The width is at least the dialog's minimum, since a smaller one could be widened by its
    // layout and the sizes would no longer match.
    const QRect chosen(room.left() + 20, room.top() + 30, std::max(dialog->minimumSizeHint().width(), room.width() / 2),
                       room.height() / 2);
    QSize at_close;
    QTimer::singleShot(0, [&] {
        dialog->resize(chosen.size());
        dialog->move(chosen.topLeft());
        // Takes the size the dialog really has after resizing, just before it closes, as the value
        // the settings must hold.
        at_close = dialog->size();
        dialog->reject();
    });
    dialog->exec();
    const QRect kept = t.ctx->settings.snmp_editor_place;
    EXPECT_EQ(kept.size(), at_close);
    ASSERT_TRUE(Succeeded(Save_Setting(t.ctx->settings, t.ctx->workspace.settings_file)));
    t.ctx->settings = Load_Setting(t.ctx->workspace.settings_file).value();
    EXPECT_EQ(t.ctx->settings.snmp_editor_place, kept) << "in the settings file";

    for (const bool next_run : {false, true}) {
        TFSNMPManagerAccess fresh(*t.ctx);
        // The first round opens the same dialog again, the second a newly built one, which can
        // know the place only from the settings.
        TFSNMPManagerAccess& shown = next_run ? fresh : *dialog;
        QRect seen;
        QTimer::singleShot(0, [&] {
            // pos() and size() match what move() and resize() take, so the stored rectangle can be
            // compared without allowing for the window frame.
            seen = QRect(shown.pos(), shown.size());
            shown.reject();
        });
        shown.exec();
        EXPECT_EQ(seen, kept) << (next_run ? "the next run" : "this run");
    }

    // A place no screen shows any more: the size stays, the window comes back on the screen.
    t.ctx->settings.snmp_editor_place = QRect(room.right() + 5000, room.top(), chosen.width(), chosen.height());
    QRect seen;
    QTimer::singleShot(0, [&] {
        seen = QRect(dialog->pos(), dialog->size());
        dialog->reject();
    });
    dialog->exec();
    EXPECT_EQ(seen.size(), chosen.size());
    // Only some overlap with the screen is asked for, not an exact position, so the way the window
    // is brought back stays open.
    EXPECT_TRUE(room.intersects(seen));
}
