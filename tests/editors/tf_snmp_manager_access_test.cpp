/*
 * Drives the SNMP request editor through its real widgets and compares what the grid, the undo
 * stack, the prompts and the file on disk hold afterwards. The fixture opens a new project, fixes
 * the texts that messages are built from and creates the dialog; a test then writes a table of
 * known rows and loads it with FormShow before it acts. Edits go through the grid model, through
 * buttons or through events sent straight to a widget, and a fake prompt supplies the answers and
 * records the messages. The project context is shared by the dialog and the test, so a setting
 * changed in it takes effect in a dialog that already exists. Tests count columns and rows from 1,
 * while the model and the saved table count from 0.
 */
#include "support/fake_snmp_prober.h"
#include "support/find_child.h"
#include "support/request_editor_parts.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "editors/grid_table_view.h"
#include "editors/oid_hints.h"
#include "editors/snmp_delegates.h"
#include "editors/snmp_table_model.h"
#include "editors/tf_snmp_manager_access.h"

#include "kit/dialog_header.h"
#include "kit/warning_mark.h"
#include "snmp/widgets/probe_results_pane.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QUndoStack>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <random>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

SNMP_Request Valid_Row(int n)
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    // Adding 1 after the modulo keeps the last number within 1 to 250, also for 900 rows. Row 249
    // gets 250, row 250 gets 1 and row 251 gets 2 again.
    r[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.%1").arg(n % 250 + 1);
    r[SNMP_Field::Version] = QStringLiteral("1");
    r[SNMP_Field::Community_String] = QStringLiteral("Vantor");
    r[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.%1").arg(n);
    r[SNMP_Field::Type] = QStringLiteral("Int");
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    r[SNMP_Field::On_Change] = r[SNMP_Field::On_Command] = r[SNMP_Field::On_Timer] = r[SNMP_Field::Cancel] = QStringLiteral("N");
    r[SNMP_Field::Position] = QString::number(n);
    r[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    r[SNMP_Field::Auth_Pass] = QStringLiteral("secret%1").arg(n);
    r[SNMP_Field::Mnemonic] = QStringLiteral("request %1").arg(n);
    return r;
}

// Members are destroyed in reverse order of declaration, so the dialog goes before the context it
// was built with. Keep t declared above dialog.
struct SNMP_Editor_Test : ::testing::Test {
    Test_Context t;
    std::unique_ptr<TFSNMPManagerAccess> dialog;
    QString file;

    // The order matters: the project supplies the path of the request file, and the texts are
    // replaced before the dialog is built, because some tests read its headers and tool tips
    // without calling Set_Lang first.
    SNMP_Editor_Test()
    {
        t.Open_New_Project();
        file = t.ctx->files.snmp_agent;
        // The texts these tests read back, whatever the built-in table holds.
        const std::pair<int, const char*> texts[] = {
            {604, "Delete Row"}, {608, "N"}, {609, "Enable"}, {612, "Community Name"}, {622, "Mnemonic"},
            {626, "Community Name"}, {637, "Error row "}, {638, "!! IP Address must be a valid TCP IP Address"},
            {647, "Are you sure to delete the Row number "}, {648, "Confirm and Save"},
            {1100, "Row Already used. Do you want to overwrite the values?"},
            {1102, "Error!!! Copy a valid row before Paste it"},
        };
        for (const auto& [index, text] : texts) t.ctx->texts.Set(index, QString::fromUtf8(text));
        dialog = std::make_unique<TFSNMPManagerAccess>(*t.ctx);
    }
    // The destructor body runs before the members are destroyed, so the window is hidden while the
    // dialog and its context both still exist. This also covers a test that stopped early at a
    // failed assertion.
    ~SNMP_Editor_Test() override { dialog->hide(); }

    // Saves a table whose first count rows are valid and whose other rows are as a new table
    // leaves them. The count must not exceed the table's 900 rows. The helper returns void because
    // a failing ASSERT returns without a value, and it leaves just this helper, not the test that
    // called it.
    void Write_Rows(int count)
    {
        SNMP_Request_Table table;
        // Row n goes to index n - 1, so the number in a row's texts matches the row number shown
        // in the grid.
        for (int n = 1; n <= count; ++n) table.rows[static_cast<size_t>(n - 1)] = Valid_Row(n);
        ASSERT_TRUE(Succeeded(Save_SNMP_Table(table, file)));
    }
    // Replaces the file and loads it, so a test may call it again in a loop to start over from the
    // same table. It does not put the window on the screen; tests that click, or that check
    // visibility, call show() themselves.
    void Show(int rows)
    {
        Write_Rows(rows);
        ASSERT_TRUE(dialog->FormShow());
    }
    // Table coordinates: column k is field k - 1, row r is request r.
    QModelIndex Index(int col, int row) { return Editor_Model(*dialog).index(row - 1, col - 1); }
    // Unlike Index, this also accepts 0: column 0 is the numbering column and row 0 the header
    // row, so Cell(0, 0) is the corner and Cell(1, 0) the title of the first column.
    QString Cell(int col, int row) { return Editor_Grid(*dialog).Cell(col, row); }
    // Writes with the model's default edit role, as a finished cell edit would, and therefore adds
    // an undo step for a changed cell. The model may store another text than the one given, as it
    // does for an OID typed by name.
    void Set(int col, int row, const QString& text) { Editor_Model(*dialog).setData(Index(col, row), text); }
    void Current(int col, int row) { Editor_Grid(*dialog).Set_Current(col, row); }
    // A cell's hint once the OID hints, translated off the GUI thread, have given theirs.
    QString Known_Hint(int col, int row)
    {
        Wait_For_Hint(*Child<OID_Hints>(*dialog, "OID_Hints"), Cell(col, row));
        return Index(col, row).data(Qt::ToolTipRole).toString();
    }
    // Joins the 22 fields with 21 bars so that a whole row can be compared as one string. An empty
    // field still leaves its bar, so a value in the wrong column makes a difference.
    QString Row_Text(int row)
    {
        QStringList out;
        for (int c = 1; c <= SNMP_Field_Count; ++c) out << Cell(c, row);
        return out.join(u'|');
    }
    // A row past the loaded ones: Enable is "Y" and the other 21 fields are empty. This is what a
    // row absent from the file looks like after loading, and it differs from Empty_Row by that one
    // letter.
    QString Fresh_Row() { return QStringLiteral("Y") + QString(SNMP_Field_Count - 1, u'|'); }
    // A row with Enable empty too. Insert creates such a row, and a delete leaves one at row 900,
    // so the tests can tell a shifted table from a freshly loaded one.
    QString Empty_Row() { return QString(SNMP_Field_Count - 1, u'|'); }
    // sendEvent delivers the key at once and bypasses keyboard focus, so it also reaches a widget
    // whose window is not shown. The event can live on the stack because it is handled before the
    // call returns. No key release follows.
    void Key(QWidget* to, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
    }
    // The point is in the coordinates of the receiving widget, so callers pass a viewport and not
    // the view around it.
    void Mouse(QWidget* to, QEvent::Type type, QPoint at)
    {
        // The fourth argument is the button that caused the event and the fifth the buttons held
        // down afterwards. On release the left button is the cause but is no longer held, hence
        // NoButton.
        QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    void Click(QWidget* to, QPoint at)
    {
        Mouse(to, QEvent::MouseButtonPress, at);
        Mouse(to, QEvent::MouseButtonRelease, at);
    }
    // Selects table columns col..col + cols - 1 of rows row..row + rows - 1; the current cell is the top left.
    void Select(int col, int row, int cols, int rows)
    {
        QItemSelectionModel* selection = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->selectionModel();
        // NoUpdate moves the current cell without touching the selection; the next call then
        // replaces the old selection as a whole. Both are needed because the block commands use
        // the selected range as well as the current cell.
        selection->setCurrentIndex(Index(col, row), QItemSelectionModel::NoUpdate);
        // The far corner is inclusive, hence the - 1: Select(7, 1, 2, 3) covers columns 7 and 8 of
        // rows 1 to 3.
        selection->select(QItemSelection(Index(col, row), Index(col + cols - 1, row + rows - 1)),
                          QItemSelectionModel::ClearAndSelect);
    }
};

} // namespace

TEST_F(SNMP_Editor_Test, is_laid_out_as_the_request_table)
{
    EXPECT_EQ(dialog->size(), QSize(1230, 337));
    EXPECT_EQ(Child<QLabel>(*dialog, "L_SW_Code")->text(), QStringLiteral("SW51820"));
    EXPECT_EQ(Editor_Model(*dialog).rowCount(), 900);
    EXPECT_EQ(Editor_Model(*dialog).columnCount(), 22);
    const int widths[] = {50, 90, 60, 106, 100, 65, 65, 75, 50, 65, 65, 75, 75, 95, 50, 70, 70, 70, 100, 75, 75, 80};
    for (int c = 0; c < 22; ++c)
        EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->columnWidth(c), widths[c]) << "column " << c + 1;
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->verticalHeader()->width(), 40);
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->rowHeight(0), 22);
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->rowHeight(899), 22);
    EXPECT_GE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->horizontalHeader()->height(), 22)
        << "taller where a title wraps";
    // Row 0 and column 0 of the grid coordinates are the headers, so these lines check the titles
    // and the row numbers, not cells of the table.
    EXPECT_EQ(Cell(0, 0), QStringLiteral("N"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Enable"));
    EXPECT_EQ(Cell(22, 0), QStringLiteral("Mnemonic"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 900), QStringLiteral("900"));
    for (QPushButton* b : {Child<QPushButton>(*dialog, "Btn_OK"), Child<QPushButton>(*dialog, "Btn_Cancel"),
                           Child<QPushButton>(*dialog, "Btn_DelRow"), Child<QPushButton>(*dialog, "Btn_InsRow"),
                           Child<QPushButton>(*dialog, "Btn_CopyRow"), Child<QPushButton>(*dialog, "Btn_PasteRow")})
        EXPECT_EQ(b->width(), 110) << b->objectName().toStdString();
    EXPECT_EQ(Child<QPushButton>(*dialog, "Btn_OK")->toolTip(), QStringLiteral("Confirm and Save"));

    // Row 7 needs an address here. Rows from the first blank address on are drawn greyed in every
    // column, which would hide the colours of the single columns.
    Show(7);
    const auto background = [&](int col) { return Editor_Model(*dialog).data(Index(col, 7), Qt::BackgroundRole); };
    // Column 1 has a colour of its own, columns 2 and 3 share another, and column 4 has none,
    // which the model reports as an invalid value.
    EXPECT_TRUE(background(1).isValid());
    EXPECT_TRUE(background(2).isValid());
    EXPECT_EQ(background(2), background(3));
    EXPECT_NE(background(1), background(2));
    EXPECT_FALSE(background(4).isValid());
}

TEST_F(SNMP_Editor_Test, shows_the_file_and_cancel_drops_every_change)
{
    Show(3);
    // Row 3 gets 3 % 250 + 1 = 4 as the last number of its address, so the value shows that the
    // file's third row landed in the grid's third row.
    EXPECT_EQ(Cell(2, 3), QStringLiteral("10.0.0.4"));
    EXPECT_EQ(Cell(22, 2), QStringLiteral("request 2"));
    EXPECT_EQ(Row_Text(4), Fresh_Row());
    const QByteArray before = Read_Test_File(file);

    dialog->show();
    Set(2, 1, QStringLiteral("10.9.9.9"));
    Set(2, 4, QStringLiteral("10.1.1.1"));
    Current(22, 3);
    // An editor is left open with text in it, because Cancel has to drop text not yet written to
    // the model as well as changes already made there.
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(Index(22, 3));
    auto* editor = qobject_cast<QLineEdit*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(22, 3)));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("typed, then cancelled"));
    // The answer is queued before the click, since the prompt is asked while Btn_CancelClick runs
    // and no user is there to reply.
    t.prompt.answers.push_back(true);
    dialog->Btn_CancelClick();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Read_Test_File(file), before);

    ASSERT_TRUE(dialog->FormShow());
    EXPECT_EQ(Cell(2, 1), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(Row_Text(4), Fresh_Row());
    // Loading and saving without a change must give the same bytes. The comparison also catches a
    // rejected change that survived the reload.
    dialog->Btn_OKClick();
    EXPECT_EQ(Read_Test_File(file), before);
}

TEST_F(SNMP_Editor_Test, the_current_cell_stays_where_it_was_across_showings)
{
    Show(2);
    // Row 7 lies past the two loaded rows, so the position has to survive a reload even where the
    // file holds nothing.
    Current(5, 7);
    ASSERT_TRUE(dialog->FormShow());
    EXPECT_EQ(Editor_Grid(*dialog).Current_Col(), 5);
    EXPECT_EQ(Editor_Grid(*dialog).Current_Row(), 7);
}

TEST_F(SNMP_Editor_Test, an_unreadable_file_is_reported_and_the_editor_does_not_open)
{
    // The row element is never closed before the root's end tag, so the XML is not well formed and
    // loading fails as a whole.
    Write_Test_File(file, "<SNMP_Agent_Access><row Enable=\"Y\"></SNMP_Agent_Access>");
    EXPECT_FALSE(dialog->FormShow());
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().contains(QStringLiteral("SNMP_Agent.xml"))) << t.prompt.Last().toStdString();

    // Should exec() open anyway, the timer closes it so the test fails instead of hanging.
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, dialog.get(), [&] {
        opened = dialog->isVisible();
        dialog->reject();
    });
    guard.start(0);
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_FALSE(opened);
    // The second message comes from exec(), which tries to load the file by itself. It is not
    // enough to have been told by the earlier FormShow.
    EXPECT_EQ(t.prompt.messages.size(), 2u);
}

TEST_F(SNMP_Editor_Test, a_comment_before_the_root_element_opens_empty_and_says_why)
{
    // The file is well formed and its row is valid; just the comment ahead of the root makes it
    // differ from what the loader accepts. That is why this is a warning with an open editor, not
    // the error of the unreadable file.
    Write_Test_File(file, "<!-- by hand --><SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\"/></SNMP_Agent_Access>");
    EXPECT_TRUE(dialog->FormShow());
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Warning);
    EXPECT_TRUE(t.prompt.Last().startsWith(Default_UI_Text(Text_First_Node_Not_Root))) << t.prompt.Last().toStdString();
    EXPECT_TRUE(t.prompt.Last().endsWith(QStringLiteral("SNMP_Agent.xml"))) << t.prompt.Last().toStdString();
}

TEST_F(SNMP_Editor_Test, check_boxes_show_y_as_set_and_write_y_or_n)
{
    Show(1);
    dialog->show();
    // A text that is neither "Y" nor "N" can come from a file. The box must show it as unchecked
    // and keep it until the user toggles it.
    Set(8, 1, QStringLiteral("x"));
    // Before is the stored text and after the text one click on the box writes. Row 2 was not
    // loaded, so its column 8 is still empty.
    struct Case { const char* name; int col, row; const char* before; const char* after; };
    const Case cases[] = {
        {"Enable set", 1, 1, "Y", "N"},
        {"OnChange cleared", 8, 2, "", "Y"},
        {"OnChange with another text", 8, 1, "x", "Y"},
        {"Cancel cleared", 15, 1, "N", "Y"},
    };
    QWidget* viewport = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->viewport();
    for (const Case& c : cases) {
        const QModelIndex index = Index(c.col, c.row);
        // The box is checked for "Y" alone; empty, "N" and "x" count as unchecked.
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(),
                  QString::fromLatin1(c.before) == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked) << c.name;
        // No text is offered for display, otherwise the letter would be drawn beside the box.
        EXPECT_FALSE(index.data(Qt::DisplayRole).isValid()) << c.name;
        // Scroll first: visualRect is relative to the viewport and depends on the scroll position,
        // so a rectangle taken earlier could miss the cell.
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")->scrollTo(index);
        const QRect cell = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->visualRect(index);
        // A click beside the box selects the cell but leaves the box.
        Click(viewport, cell.topLeft() + QPoint(2, 2));
        EXPECT_EQ(Cell(c.col, c.row), QString::fromLatin1(c.before)) << c.name;
        Click(viewport, cell.center());
        EXPECT_EQ(Cell(c.col, c.row), QString::fromLatin1(c.after)) << c.name;
        // The click made this the current cell, so Space sent to the table toggles the same box
        // back. For "x" the sequence is x, Y, N: once toggled, the odd text does not return.
        Key(Child<Grid_Table_View>(*dialog, "ACG_SNMP"), Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(Cell(c.col, c.row), QLatin1String(c.after) == QLatin1String("Y") ? u"N"_s : u"Y"_s) << c.name;
    }
}

TEST_F(SNMP_Editor_Test, passwords_are_masked_in_the_cell_and_the_editor_and_kept_as_typed)
{
    Show(2);
    dialog->show();
    const QModelIndex auth = Index(17, 1);
    // "secret1" has seven characters, so seven mask characters are shown. The mask gives away the
    // length but none of the text.
    EXPECT_EQ(auth.data(Qt::DisplayRole).toString(), QString(7, Password_Mask_Char));
    // The edit role holds the real text. The editor is filled from it, and reading the mask there
    // instead would save the mask as the password.
    EXPECT_EQ(auth.data(Qt::EditRole).toString(), QStringLiteral("secret1"));
    // An empty password shows as empty, which lets a user see that none is set.
    EXPECT_EQ(Index(16, 1).data(Qt::DisplayRole).toString(), QString());

    Current(17, 1);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(auth);
    auto* editor = qobject_cast<QLineEdit*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(auth));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->text(), QStringLiteral("secret1"));
    // The blanks at both ends are part of the password; a trim on commit or on save would break it
    // unnoticed.
    editor->setText(QStringLiteral(" new pass "));

    // OK takes the text of the editor still open.
    dialog->Btn_OKClick();
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_TRUE(Read_Test_File(file).contains("Auth_Pass=\" new pass \""));
}

TEST_F(SNMP_Editor_Test, lists_offer_their_entries_and_keep_texts_they_do_not_hold)
{
    Show(1);
    dialog->show();
    // The Version list has three entries and "4" is not among them, which stands for a value that
    // came from an older or hand-edited file.
    Set(3, 1, QStringLiteral("4"));
    // Entries is the expected length of the list, and editable tells whether the user may type a
    // text that is not in it. The community column is the one here that allows it.
    struct Case { const char* name; int col; int entries; bool editable; };
    const Case cases[] = {
        {"Version", 3, 3, false}, {"Community Name", 4, 2, true}, {"Position", 12, 2000, false},
        {"Conversion", 14, 4, false}, {"Security Level", 19, 3, false},
    };
    for (const Case& c : cases) {
        const QModelIndex index = Index(c.col, 1);
        Current(c.col, 1);
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(index);
        auto* combo = qobject_cast<QComboBox*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(index));
        ASSERT_NE(combo, nullptr) << c.name;
        EXPECT_EQ(combo->count(), c.entries) << c.name;
        EXPECT_EQ(combo->isEditable(), c.editable) << c.name;
        EXPECT_EQ(combo->maxVisibleItems(), 8) << c.name;
        combo->showPopup();
        // The popup may be as tall as nine rows although eight are visible, which leaves room for
        // its frame. The Position list, with 2000 entries, is the case that would overflow without
        // the limit.
        EXPECT_LE(combo->view()->height(), 9 * combo->view()->sizeHintForRow(0)) << c.name;
        combo->hidePopup();
        // Abandons the editor instead of committing it, so the loop leaves the "4" in the Version
        // cell for the steps below.
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")->Drop_Edit();
    }

    // "4" is no entry of the Version list: opening and leaving the list keeps it.
    Current(3, 1);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(Index(3, 1));
    auto* version = qobject_cast<QComboBox*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(3, 1)));
    ASSERT_NE(version, nullptr);
    // With no entry selected the combo box has nothing valid to write. A fallback to entry 0 would
    // change the cell on merely opening and leaving it.
    EXPECT_EQ(version->currentIndex(), -1);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->Commit_Edit();
    EXPECT_EQ(Cell(3, 1), QStringLiteral("4"));
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(Index(3, 1));
    version = qobject_cast<QComboBox*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(3, 1)));
    ASSERT_NE(version, nullptr);
    // Index 2 is the third entry, so the committed text is "3". The contrast with the step before
    // shows that a real choice does replace the unknown text.
    version->setCurrentIndex(2);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->Commit_Edit();
    EXPECT_EQ(Cell(3, 1), QStringLiteral("3"));

    // The community name is written as typed, not as the suggestion it resembles.
    Current(4, 1);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(Index(4, 1));
    auto* community = qobject_cast<QComboBox*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(4, 1)));
    ASSERT_NE(community, nullptr);
    EXPECT_EQ(community->currentText(), QStringLiteral("Vantor"));
    // It differs from the suggestion by its first letter's case and by a trailing blank. Qt's
    // completion in an editable combo box ignores case by default, so the typed text could easily
    // be swapped for the entry.
    community->setEditText(QStringLiteral("vantor "));
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->Commit_Edit();
    EXPECT_EQ(Cell(4, 1), QStringLiteral("vantor "));
}

TEST_F(SNMP_Editor_Test, the_position_list_holds_0_to_1999_however_often_shown)
{
    Write_Rows(1);
    // Three showings expose a list that is filled again without being cleared: appending would
    // give 6000 entries instead of 2000.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dialog->FormShow());
    const QStringList entries = Editor_List_Entries(*dialog, SNMP_Field::Position);
    ASSERT_EQ(entries.size(), 2000);
    EXPECT_EQ(entries.front(), QStringLiteral("0"));
    EXPECT_EQ(entries[1000], QStringLiteral("1000"));
    EXPECT_EQ(entries.back(), QStringLiteral("1999"));
}

TEST_F(SNMP_Editor_Test, community_suggestions_come_from_the_program_folder_at_each_showing)
{
    Show(1);
    // Without a names file in the program folder the list falls back to two built-in names.
    EXPECT_EQ(Editor_List_Entries(*dialog, SNMP_Field::Community_String), QStringList({QStringLiteral("Vantor"), QStringLiteral("Morvane")}));
    Write_Test_File(t.dir.filePath(QStringLiteral("Community_Names.xml")),
                    "<Community_Names><Name>public</Name><Name>private</Name></Community_Names>");
    // The file is read on showing, so the new names appear after the next FormShow without a new
    // dialog. They replace the built-in names and are not added to them.
    ASSERT_TRUE(dialog->FormShow());
    EXPECT_EQ(Editor_List_Entries(*dialog, SNMP_Field::Community_String), QStringList({QStringLiteral("public"), QStringLiteral("private")}));
}

TEST_F(SNMP_Editor_Test, enter_jumps_to_the_next_cell_only_with_the_setting_on)
{
    Show(1);
    // The first pair is the starting cell and the second the cell expected after Enter. From
    // column 22 the jump goes to column 1 of the next row, and from row 900 back to row 1.
    struct Case { const char* name; bool jump; int col, row, to_col, to_row; };
    const Case cases[] = {
        {"off", false, 5, 3, 5, 3},
        {"on, middle", true, 5, 3, 6, 3},
        {"on, last column", true, 22, 3, 1, 4},
        {"on, last cell of row 900", true, 22, 900, 1, 1},
    };
    for (const Case& c : cases) {
        // The setting is changed on a dialog that is already loaded, so the key handler has to
        // read it at each key press and not keep a copy from the last showing.
        t.ctx->settings.enable_jump_field_tables = c.jump;
        Current(c.col, c.row);
        Key(Child<Grid_Table_View>(*dialog, "ACG_SNMP"), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(Editor_Grid(*dialog).Current_Col(), c.to_col) << c.name;
        EXPECT_EQ(Editor_Grid(*dialog).Current_Row(), c.to_row) << c.name;
        // The jump moves the current cell but must not open an editor there.
        EXPECT_FALSE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(c.to_col, c.to_row))) << c.name;
    }
}

TEST_F(SNMP_Editor_Test, enter_in_an_open_editor_keeps_the_text_and_jumps)
{
    Show(1);
    dialog->show();
    t.ctx->settings.enable_jump_field_tables = true;
    Current(2, 2);
    Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(Index(2, 2));
    auto* editor = qobject_cast<QLineEdit*>(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(2, 2)));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("10.0.0.77"));
    // The key goes to the editor, not to the table, so it has to commit the text and then cause
    // the jump. The setting alone is tested above with no editor open.
    Key(editor, Qt::Key_Return, QStringLiteral("\r"));
    // Qt's stock item delegate queues the commit and the close that follow Enter, so the event
    // loop needs a turn before the cell and the position are read.
    QApplication::processEvents();
    EXPECT_EQ(Cell(2, 2), QStringLiteral("10.0.0.77"));
    EXPECT_EQ(Editor_Grid(*dialog).Current_Col(), 3);
    EXPECT_EQ(Editor_Grid(*dialog).Current_Row(), 2);
}

TEST_F(SNMP_Editor_Test, a_header_double_click_fits_the_column_only_with_the_setting_on)
{
    Show(1);
    dialog->show();
    // Row 600 is far below the visible rows, so a fitting that measures just what is on screen
    // would come out too narrow.
    Set(5, 600, QStringLiteral("1.3.6.1.4.1.99999.1.2.3.4.5.6.7.8.9.10.11.12.13.14.15"));
    QHeaderView* header = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->horizontalHeader();
    // Sends the full series Qt delivers for a double click: press, release, double click, release.
    // The point is the middle of the section, away from its edges, where the header would take the
    // click as a resize.
    const auto double_click_header = [&](int col) {
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        const QPoint at(x, header->height() / 2);
        Mouse(header->viewport(), QEvent::MouseButtonPress, at);
        Mouse(header->viewport(), QEvent::MouseButtonRelease, at);
        Mouse(header->viewport(), QEvent::MouseButtonDblClick, at);
        Mouse(header->viewport(), QEvent::MouseButtonRelease, at);
    };

    t.ctx->settings.Double_Click_Auto_Size = false;
    double_click_header(5);
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->columnWidth(4), 100);
    // The view's own fitting on a double click at the section's edge is cut off as well.
    emit header->sectionHandleDoubleClicked(4);
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->columnWidth(4), 100) << "the edge of the section";

    // This handler takes the row first and then the column, the reverse of the helpers above. It
    // is called with the setting off and then on, and a data cell must leave the width at 100 both
    // times.
    dialog->ACG_SNMPDblClickCell(600, 5);
    t.ctx->settings.Double_Click_Auto_Size = true;
    dialog->ACG_SNMPDblClickCell(600, 5);
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->columnWidth(4), 100) << "a data cell never sizes";

    double_click_header(5);
    const int fitted = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->columnWidth(4);
    // The fitted width must exceed the bare text width, since a cell also needs its margins. The
    // next check is exact and uses the cell's own size hint.
    EXPECT_GT(fitted, dialog->fontMetrics().horizontalAdvance(Cell(5, 600)));
    // The widest cell gets all the room its text needs, the grid line apart: nothing is elided.
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->visualRect(Index(5, 600)).width(),
              Child<Grid_Table_View>(*dialog, "ACG_SNMP")->Cell_Size_Hint(Index(5, 600)).width());
}

TEST_F(SNMP_Editor_Test, delete_row_asks_with_the_row_number)
{
    Show(5);
    struct Case { const char* name; bool answer; int row; };
    // The order matters: "No" changes nothing, so the "Yes" case starts from the same table
    // without a reload.
    const Case cases[] = {{"No", false, 3}, {"Yes", true, 3}};
    for (const Case& c : cases) {
        t.prompt.Clear();
        t.prompt.answers = {c.answer};
        // Taken before the click, because a delete moves this row up into the deleted one.
        const QString below = Row_Text(c.row + 1);
        Current(2, c.row);
        dialog->Btn_DelRowClick();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Question) << c.name;
        EXPECT_EQ(t.prompt.Last(), QStringLiteral("Are you sure to delete the Row number 3")) << c.name;
        // Row 3 equals the old row 4 exactly when the answer was yes; after "No" the two still
        // differ.
        EXPECT_EQ(Row_Text(c.row) == below, c.answer) << c.name;
    }
    // The old row 5, with 5 + 1 = 6 in its address, has moved up to row 4.
    EXPECT_EQ(Cell(2, 4), QStringLiteral("10.0.0.6"));
    // Row 5 is now the old row 6, which was never loaded and still has Enable set. At the bottom
    // no row is left to move up, so row 900 becomes empty, Enable included.
    EXPECT_EQ(Row_Text(5), Fresh_Row());
    EXPECT_EQ(Row_Text(900), Empty_Row());
}

TEST_F(SNMP_Editor_Test, delete_row_900_empties_it_enable_included)
{
    Show(1);
    // Nothing lies below row 900 to move up, so the delete has to clear the row itself. The
    // address makes sure there is something to clear.
    Set(2, 900, QStringLiteral("10.0.0.1"));
    Current(1, 900);
    t.prompt.answers = {true};
    dialog->Btn_DelRowClick();
    EXPECT_EQ(t.prompt.Last(), QStringLiteral("Are you sure to delete the Row number 900"));
    EXPECT_EQ(Row_Text(900), Empty_Row());
    EXPECT_EQ(Index(1, 900).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(SNMP_Editor_Test, insert_row_on_a_full_table_drops_row_900_without_asking)
{
    Show(900);
    // The last but one row is remembered because the insert pushes it down to 900. The old row 900
    // has no place left and is lost without a question.
    const QString row_899 = Row_Text(899);
    Current(4, 1);
    dialog->Btn_InsRowClick();
    EXPECT_TRUE(t.prompt.messages.empty());
    EXPECT_EQ(Row_Text(1), Empty_Row());
    // The old row 1 has moved to row 2, which shows that the new row went in above the current
    // one.
    EXPECT_EQ(Cell(2, 2), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(Row_Text(900), row_899);
}

TEST_F(SNMP_Editor_Test, copy_then_paste_and_no_paste_after_showing_again)
{
    Show(4);
    Current(3, 4);
    dialog->Btn_CopyRowClick();
    EXPECT_TRUE(dialog->Do_Copy_SNMP);
    Current(3, 9);
    // Row 9 has Enable set but is otherwise empty. That does not count as used, so no question is
    // asked.
    dialog->Btn_PasteRowClick();
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_EQ(Row_Text(9), Row_Text(4));

    // Onto a row in use it asks first.
    t.prompt.answers = {false};
    Current(3, 2);
    // The queued "No" must leave row 2 as it was, so it still differs from the copied row 4.
    dialog->Btn_PasteRowClick();
    EXPECT_EQ(t.prompt.Last(), QStringLiteral("Row Already used. Do you want to overwrite the values?"));
    EXPECT_NE(Row_Text(2), Row_Text(4));

    dialog->Btn_CancelClick();
    ASSERT_TRUE(dialog->FormShow());
    // The flag is reset on showing although the copied texts are still in the shared clipboard, as
    // the next line shows. Paste goes by the flag, so looking at the clipboard's size would not
    // tell whether it is allowed.
    EXPECT_FALSE(dialog->Do_Copy_SNMP);
    EXPECT_EQ(t.ctx->Row_Clipboard.size(), 22);
    t.prompt.Clear();
    Current(3, 9);
    dialog->Btn_PasteRowClick();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_EQ(t.prompt.Last(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
    // The refused paste left row 9 alone. It is fresh again because FormShow reloaded the file,
    // which never received the first paste.
    EXPECT_EQ(Row_Text(9), Fresh_Row());
}

TEST_F(SNMP_Editor_Test, ok_with_an_error_keeps_the_dialog_and_writes_nothing_then_saves_when_corrected)
{
    Show(6);
    dialog->show();
    const QByteArray before = Read_Test_File(file);
    // 300 is more than a byte of an address can hold, so row 5 fails the check. The edit in row 6
    // is valid and shows that a refusal keeps the other changes too.
    Set(2, 5, QStringLiteral("10.0.0.300"));
    Set(22, 6, QStringLiteral("edited"));
    Current(7, 2);
    dialog->Btn_OKClick();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    // The message is put together from text 637, the row number and text 638, which is why the row
    // is followed directly by the exclamation marks.
    EXPECT_TRUE(t.prompt.Last().startsWith(QStringLiteral("Error row 5!!"))) << t.prompt.Last().toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Read_Test_File(file), before);
    EXPECT_EQ(Cell(2, 5), QStringLiteral("10.0.0.300"));
    EXPECT_EQ(Cell(22, 6), QStringLiteral("edited"));

    Set(2, 5, QStringLiteral("10.0.0.30"));
    dialog->Btn_OKClick();
    // The count is still 1, the message from the first attempt, so the second OK passed without a
    // word.
    EXPECT_EQ(t.prompt.messages.size(), 1u) << t.prompt.Last().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    SNMP_Request_Table saved;
    QString error;
    ASSERT_TRUE(Load_SNMP_Table(saved, file));
    // The file is read back and compared with the table in memory as a whole, not just in the two
    // edited cells. Index 5 on the next line is row 6 of the grid.
    EXPECT_EQ(saved.rows, Editor_Engine(*dialog).Table().rows);
    EXPECT_EQ(saved.rows[5][SNMP_Field::Mnemonic], QStringLiteral("edited"));
}

TEST_F(SNMP_Editor_Test, a_file_that_cannot_be_written_is_reported_and_the_dialog_stays)
{
    Show(2);
    dialog->show();
    // The row stays valid, so OK gets past its checks and fails at the writing itself.
    Set(22, 1, QStringLiteral("kept"));
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    dialog->Btn_OKClick();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    // The message names the full path before the reason, so the user knows which file is meant.
    EXPECT_TRUE(t.prompt.Last().startsWith(QStringLiteral("The SNMP requests could not be saved: ") + file))
        << t.prompt.Last().toStdString();
    // The dialog must stay open with the edit in it, because at this point the change exists
    // nowhere else.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Cell(22, 1), QStringLiteral("kept"));
}

TEST_F(SNMP_Editor_Test, hints_rest_only_on_the_headers_of_columns_1_to_22)
{
    Show(1);
    // The row comes before the column here, matching the argument order of ACG_SNMPGridHint.
    struct Case { const char* name; int row, col; const char* hint; };
    const Case cases[] = {
        {"header of column 4", 0, 4, "Community Name"},
        {"header of the numbering column", 0, 0, ""},
        {"data cell", 3, 4, ""},
        {"numbering cell", 3, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dialog->ACG_SNMPGridHint(c.row, c.col), QString::fromLatin1(c.hint)) << c.name;
    ASSERT_EQ(dialog->Hint_SNMP.size(), 22);
    // The hint function and the model's header tool tips are two ways to the same text. Comparing
    // them for the 22 columns catches a shift by one between their countings.
    for (int col = 1; col <= 22; ++col)
        EXPECT_EQ(Editor_Model(*dialog).headerData(col - 1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                  dialog->ACG_SNMPGridHint(0, col)) << "column " << col;
    // A cell without a hint returns an invalid value and not an empty string, and so does the row
    // number.
    EXPECT_FALSE(Index(4, 3).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(Editor_Model(*dialog).headerData(2, Qt::Vertical, Qt::ToolTipRole).isValid());
}

TEST_F(SNMP_Editor_Test, a_language_change_renames_headers_hints_and_buttons_but_not_the_table)
{
    Show(2);
    const std::pair<int, const char*> italian[] = {
        {600, "Imposta accesso SNMP Manager"}, {604, "Cancella Riga"}, {608, "Nr"}, {609, "Abilita"},
        {622, "Descrizione"}, {626, "Nome della comunita"}, {650, "Cancella la riga selezionata"},
    };
    for (const auto& [index, text] : italian) t.ctx->texts.Set(index, QString::fromUtf8(text));
    // Texts are replaced first and Set_Lang called once afterwards; it puts the new texts into the
    // window, the headers, the hints and the buttons.
    dialog->Set_Lang();
    // The [*] is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as
    // set, so it has to be part of the expected text.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Imposta accesso SNMP Manager[*]"));
    EXPECT_EQ(Child<QPushButton>(*dialog, "Btn_DelRow")->text(), t.ctx->Text(1279));
    EXPECT_EQ(Child<QPushButton>(*dialog, "Btn_DelRow")->toolTip(), QStringLiteral("Cancella la riga selezionata"));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Nr"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Abilita"));
    EXPECT_EQ(Cell(22, 0), QStringLiteral("Descrizione"));
    // Texts 612 and 626 have the same wording in the fixture. Here 626 alone is changed and the
    // hint follows it, which tells the two apart.
    EXPECT_EQ(dialog->ACG_SNMPGridHint(0, 4), QStringLiteral("Nome della comunita"));
    // Cell contents belong to the user's table and must not be touched by a change of language.
    EXPECT_EQ(Cell(22, 2), QStringLiteral("request 2"));
}

TEST_F(SNMP_Editor_Test, escape_abandons_a_cell_edit_and_never_closes_the_dialog)
{
    Show(3);
    dialog->show();
    const QByteArray before = Read_Test_File(file);
    // Moves to the cell before editing and returns the editor, or null when none opened. Each
    // caller fetches it anew, since an editor does not outlive its edit.
    const auto open_editor = [&](int col, int row) {
        Current(col, row);
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")->edit(Index(col, row));
        return Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(col, row));
    };

    // Typed, confirmed with Enter, then Escape on the table.
    auto* editor = qobject_cast<QLineEdit*>(open_editor(22, 2));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("kept"));
    Key(editor, Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_EQ(Cell(22, 2), QStringLiteral("kept"));
    // QDialog rejects itself on Escape by default. After Enter has closed the editor the key
    // reaches the table, and from there it must not travel on to the dialog.
    Key(Child<Grid_Table_View>(*dialog, "ACG_SNMP"), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "Escape after Enter";

    // Escape in an open editor drops only what was typed there.
    editor = qobject_cast<QLineEdit*>(open_editor(22, 2));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("dropped"));
    Key(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(22, 2)));
    // The cell goes back to the text confirmed before, not to "request 2" from the file: Escape
    // undoes the edit in progress and no earlier one.
    EXPECT_EQ(Cell(22, 2), QStringLiteral("kept"));
    EXPECT_TRUE(dialog->isVisible()) << "Escape in a text editor";

    // A list: Escape closes the drop-down, then the editor, then does nothing.
    auto* combo = qobject_cast<QComboBox*>(open_editor(14, 1));
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    // The key is sent to the drop-down's own view because that is the widget open on top. The
    // cell's editor has to survive this first Escape, as the second one is aimed at it.
    Key(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(combo->view()->isVisible());
    Key(combo, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->indexWidget(Index(14, 1)));
    Key(Child<Grid_Table_View>(*dialog, "ACG_SNMP"), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "Escape after a list closed";
    EXPECT_EQ(Cell(14, 1), QStringLiteral("None"));
    EXPECT_EQ(Read_Test_File(file), before);
}

TEST_F(SNMP_Editor_Test, rows_from_the_first_blank_address_on_are_drawn_greyed)
{
    Show(3);
    // Finds the first row whose column 5 has a text colour of its own, which the model gives to
    // greyed rows. Returns 0 when there is none, a number no row has.
    const auto first_greyed = [&] {
        for (int row = 1; row <= 900; ++row)
            if (Index(5, row).data(Qt::ForegroundRole).isValid())
                return row;
        return 0;
    };
    // The steps build on each other: each one starts from the table the step before left, so they
    // cannot be reordered.
    struct Step { const char* name; std::function<void()> act; int first_greyed; };
    const Step steps[] = {
        {"as loaded", [] {}, 4},
        {"an address typed in row 4", [&] { Set(2, 4, QStringLiteral("10.0.0.9")); }, 5},
        {"row 2 emptied", [&] { Set(2, 2, QStringLiteral(" ")); }, 2},
        {"row 2 filled again", [&] { Set(2, 2, QStringLiteral("10.0.0.3")); }, 5},
        {"a row inserted at row 1", [&] { Current(1, 1); dialog->Btn_InsRowClick(); }, 1},
        {"row 1 deleted again", [&] { t.prompt.answers = {true}; dialog->Btn_DelRowClick(); }, 5},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(first_greyed(), s.first_greyed) << s.name;
    }
    // Greyed rows differ in every column, the coloured ones included.
    for (int col : {1, 2, 4, 22})
        EXPECT_NE(Index(col, 5).data(Qt::BackgroundRole), Index(col, 4).data(Qt::BackgroundRole)) << col;
    // Greyed rows use one background in all columns, so the first column of row 5 matches the last
    // column of row 900.
    EXPECT_EQ(Index(1, 5).data(Qt::BackgroundRole), Index(22, 900).data(Qt::BackgroundRole));
}

TEST_F(SNMP_Editor_Test, ok_asks_before_dropping_the_rows_after_the_end_of_the_table)
{
    struct Case { const char* name; bool answer; };
    const Case cases[] = {{"No keeps everything", false}, {"Yes saves the rows before the gap", true}};
    for (const Case& c : cases) {
        // The case that answers "Yes" changes the file, so both turns write and load the full
        // table again.
        Show(900);
        dialog->show();
        t.prompt.Clear();
        t.prompt.answers = {c.answer};
        const QByteArray before = Read_Test_File(file);
        Current(5, 300);
        // The old rows 300 to 899 become 301 to 900 and the old row 900 drops off. That leaves 299
        // rows before the gap and 600 after it, the numbers the message and the saved table are
        // checked for.
        dialog->Btn_InsRowClick();
        // The current cell is moved away from row 300 first, otherwise the jump to the gap after
        // "No" could not be seen.
        Current(7, 1);
        dialog->Btn_OKClick();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Question) << c.name;
        EXPECT_EQ(t.prompt.Last(), QStringLiteral("The table ends at row 300, whose IP Address is empty: no row after it "
                                                  "is saved. Rows that hold data and would be lost: 600. Save anyway?"))
            << c.name;
        SNMP_Request_Table saved;
        QString error;
        ASSERT_TRUE(Load_SNMP_Table(saved, file)) << c.name;
        if (c.answer) {
            EXPECT_FALSE(dialog->isVisible()) << c.name;
            // Leading_Run counts the rows before the first one without an address, so 299 means
            // the save stopped just ahead of the gap.
            EXPECT_EQ(saved.Leading_Run(), 299) << c.name;
        } else {
            EXPECT_TRUE(dialog->isVisible()) << c.name;
            EXPECT_EQ(Read_Test_File(file), before) << c.name;
            // After "No" the address cell of row 300 becomes current, so the user lands where the
            // gap can be filled.
            EXPECT_EQ(Editor_Grid(*dialog).Current_Col(), 2) << c.name;
            EXPECT_EQ(Editor_Grid(*dialog).Current_Row(), 300) << c.name;
            dialog->Btn_CancelClick();
        }
    }
}

TEST_F(SNMP_Editor_Test, after_a_validation_message_the_failing_cell_is_selected_and_in_view)
{
    using Edits = std::vector<std::pair<int, QString>>; // column, text, all in row 850
    // to_col 0: the current cell stays where it was.
    struct Case { const char* name; Edits edits; int to_col; int to_row; };
    const Case cases[] = {
        {"address", {{2, QStringLiteral("10.0.0.300")}}, 2, 850},
        {"number of bytes", {{13, QStringLiteral("2000")}}, 13, 850},
        {"security level", {{3, QStringLiteral("3")}}, 19, 850},
        {"duplicate of row 3: the second row", {{2, QStringLiteral("10.0.0.4")}, {5, QStringLiteral("1.3.6.1.2.1.1.3")}},
         2, 850},
        {"character total: no move", {{4, QString(50000, u'c')}}, 0, 0},
    };
    for (const Case& c : cases) {
        Show(900);
        dialog->show();
        t.prompt.Clear();
        // The start is far from row 850, so the failing cell can be in view just because OK
        // scrolled to it.
        Current(7, 2);
        for (const auto& [col, text] : c.edits) Set(col, 850, text);
        dialog->Btn_OKClick();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error) << c.name;
        const int col = c.to_col ? c.to_col : 7;
        const int row = c.to_row ? c.to_row : 2;
        EXPECT_EQ(Editor_Grid(*dialog).Current_Col(), col) << c.name;
        EXPECT_EQ(Editor_Grid(*dialog).Current_Row(), row) << c.name;
        EXPECT_TRUE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->selectionModel()->isSelected(Index(col, row)))
            << c.name;
        if (c.to_col) {
            // The cell's whole rectangle has to lie inside the viewport; a cell cut off at the
            // edge is not enough.
            EXPECT_TRUE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")
                            ->viewport()
                            ->rect()
                            .contains(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->visualRect(Index(col, row))))
                << c.name;
        }
        dialog->Btn_CancelClick();
    }
}

TEST_F(SNMP_Editor_Test, cells_the_device_cannot_store_are_marked_and_ok_warns_once_but_saves)
{
    Show(3);
    dialog->show();
    Set(4, 2, QStringLiteral("Vantor\u20AC"));
    Set(13, 3, QStringLiteral("300"));
    Set(4, 1, QStringLiteral("caf\u00E9"));
    const auto marked = [&](int col, int row) {
        return Index(col, row).data(Qt::BackgroundRole) == QVariant(QBrush(Warning_Mark_Colour));
    };
    EXPECT_TRUE(marked(4, 2));
    EXPECT_TRUE(Index(4, 2).data(Qt::ToolTipRole).toString().endsWith(QStringLiteral(": \u20AC")));
    EXPECT_TRUE(marked(13, 3));
    // 300 does not fit in one byte: 300 - 256 = 44 is what would remain of it, and the hint ends
    // with that number.
    EXPECT_TRUE(Index(13, 3).data(Qt::ToolTipRole).toString().endsWith(QStringLiteral("44")));
    EXPECT_FALSE(marked(4, 1)) << "Latin-1 is stored";
    EXPECT_FALSE(Index(4, 1).data(Qt::ToolTipRole).isValid());

    // Version 3 stores no community: the mark follows the row's other cells.
    Set(3, 2, QStringLiteral("3"));
    EXPECT_FALSE(marked(4, 2));
    // Version and Enable are put back so that both cells are marked again when OK is pressed. Left
    // as they were, the warning would list fewer rows.
    Set(3, 2, QStringLiteral("1"));
    Set(1, 3, QStringLiteral("N"));
    EXPECT_FALSE(marked(13, 3)) << "a disabled row is not compiled";
    Set(1, 3, QStringLiteral("Y"));

    dialog->Btn_OKClick();
    ASSERT_EQ(t.prompt.messages.size(), 1u) << t.prompt.Texts().join(u'\n').toStdString();
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Warning);
    const QStringList lines = t.prompt.Last().split(u'\n');
    // One message covers all marked cells: an introductory line and one line for each of rows 2
    // and 3. Row 1 is absent because its text can be stored.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Warning row 2, Community Name: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Warning row 3, Num Bytes: "))) << lines[2].toStdString();
    EXPECT_FALSE(dialog->isVisible());
    // The file keeps the character, written as its three UTF-8 bytes. The limit applies to what
    // the device stores, not to the file.
    EXPECT_TRUE(Read_Test_File(file).contains("Community_String=\"Vantor\xE2\x82\xAC\""));
}

TEST_F(SNMP_Editor_Test, a_copied_block_pastes_from_the_current_cell_in_the_columns_spelling_as_one_step)
{
    Show(2);
    const SNMP_Request_Table loaded = Editor_Engine(*dialog).Table();
    // As a spreadsheet puts two rows of columns Version to On_Timer on the clipboard.
    Current(3, 4);
    // Eight values go into columns 3 to 10. The list columns take their own spelling, so "string"
    // becomes String and "GET" becomes Get; the check box columns turn yes, TRUE and X into Y, and
    // no and 0 into N. The two line ends differ on purpose, and the last one must not start a
    // third row.
    Editor_Block_Commands(*dialog).Paste_Text(QStringLiteral("2\tpublic\t1.3.6.1.2.1.1.5.0\tstring\tGET\tyes\t0\tX\n"
                                      "3\t\t1.3.6.1.2.1.1.6.0\tINT\tpoll\tno\tTRUE\tmaybe\r\n"));
    EXPECT_EQ(Row_Text(4), QStringLiteral("Y||2|public|1.3.6.1.2.1.1.5.0|String|Get|Y|N|Y||||||||||||"));
    EXPECT_EQ(Row_Text(5), QStringLiteral("Y||3||1.3.6.1.2.1.1.6.0|Int|poll|N|Y|maybe||||||||||||"));
    // What no list holds is kept as pasted.
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 1);
    // The pasted range becomes the selection. Column 10 is its last one, so column 11 of the same
    // row must stay outside.
    EXPECT_TRUE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->selectionModel()->isSelected(Index(10, 5)));
    EXPECT_FALSE(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->selectionModel()->isSelected(Index(11, 5)));

    Editor_Block_Commands(*dialog).Undo();
    EXPECT_EQ(Editor_Engine(*dialog).Table(), loaded);
    Editor_Block_Commands(*dialog).Redo();
    EXPECT_EQ(Cell(6, 5), QStringLiteral("Int"));
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
}

TEST_F(SNMP_Editor_Test, a_single_value_fills_the_selected_cells_and_a_block_past_the_end_is_cut_with_a_message)
{
    Show(3);
    // Columns Mode to On_Change of rows 1 to 3: the list and the check box each take their spelling.
    Select(7, 1, 2, 3);
    Editor_Block_Commands(*dialog).Paste_Text(QStringLiteral("set\n"));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(Cell(7, row), QStringLiteral("Set"));
        // The list in column 7 knows "Set", but no check box word matches, so column 8 keeps the
        // text as it came.
        EXPECT_EQ(Cell(8, row), QStringLiteral("set")) << "not a check box word";
    }
    Select(8, 1, 1, 3);
    Editor_Block_Commands(*dialog).Paste_Text(QStringLiteral("1"));
    // For a check box "1" means Y. Column 9 lies outside the selection and still holds its loaded
    // N.
    EXPECT_EQ(Cell(8, 2), QStringLiteral("Y"));
    EXPECT_EQ(Cell(9, 2), QStringLiteral("N"));
    EXPECT_TRUE(t.prompt.messages.empty());

    t.ctx->texts.Set(1177, QStringLiteral("Left out: "));
    t.ctx->texts.Set(1178, QStringLiteral(" rows and "));
    t.ctx->texts.Set(1179, QStringLiteral(" columns."));
    Current(21, 899);
    // The block is three by three and starts at column 21 of row 899. Columns 21 and 22 and rows
    // 899 and 900 exist, so one column and one row are left out, as the message says.
    Editor_Block_Commands(*dialog).Paste_Text(QStringLiteral("AES\tm1\tx\nDES\tm2\tx\nAES\tm3\tx\n"));
    EXPECT_EQ(Cell(21, 899), QStringLiteral("AES"));
    EXPECT_EQ(Cell(22, 900), QStringLiteral("m2"));
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Warning);
    EXPECT_EQ(t.prompt.Last(), QStringLiteral("Left out: 1 rows and 1 columns."));
}

TEST_F(SNMP_Editor_Test, copy_gives_the_selection_as_tab_separated_text_with_the_real_passwords)
{
    Show(2);
    Select(16, 1, 3, 2);
    Editor_Block_Commands(*dialog).Copy();
    // Columns 16 to 18 hold nothing, the password and nothing, which gives a tab on each side.
    // Each row ends with a line feed, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\tsecret1\t\n\tsecret2\t\n"));
    EXPECT_NE(Index(17, 1).data().toString(), QStringLiteral("secret1")) << "still masked on screen";

    // Back in at another place it gives the same texts.
    Current(16, 10);
    Editor_Block_Commands(*dialog).Paste();
    EXPECT_EQ(Cell(17, 11), QStringLiteral("secret2"));
}

TEST_F(SNMP_Editor_Test, clear_and_cut_empty_the_selected_cells_and_check_boxes_read_n)
{
    Show(3);
    Select(1, 2, 3, 1);
    Editor_Block_Commands(*dialog).Clear_Cells();
    // A check box column has no empty state for the user, so clearing writes N there, while the
    // other cells of the selection become empty.
    EXPECT_EQ(Cell(1, 2), QStringLiteral("N"));
    EXPECT_EQ(Cell(2, 2), QString());
    EXPECT_EQ(Cell(4, 2), QStringLiteral("Vantor")) << "outside the selection";

    Select(22, 3, 1, 1);
    Editor_Block_Commands(*dialog).Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("request 3\n"));
    EXPECT_EQ(Cell(22, 3), QString());
    // The clearing and the cut are one step each, so the undo below brings back the cut text
    // alone.
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 2);
    Editor_Block_Commands(*dialog).Undo();
    EXPECT_EQ(Cell(22, 3), QStringLiteral("request 3"));
}

TEST_F(SNMP_Editor_Test, fill_down_copies_the_top_row_of_the_selection_or_the_row_above_a_single_row)
{
    Show(4);
    Select(5, 1, 2, 3);
    Editor_Block_Commands(*dialog).Fill_Down();
    for (int row = 2; row <= 3; ++row) {
        EXPECT_EQ(Cell(5, row), QStringLiteral("1.3.6.1.2.1.1.1")) << "a plain copy, no counting up";
        EXPECT_EQ(Cell(6, row), QStringLiteral("Int"));
    }
    // Row 4 was below the selection and keeps its own OID.
    EXPECT_EQ(Cell(5, 4), QStringLiteral("1.3.6.1.2.1.1.4"));

    Select(22, 4, 1, 1);
    // With a single row selected the source is the row above it, so row 4 takes the mnemonic of
    // row 3.
    Editor_Block_Commands(*dialog).Fill_Down();
    EXPECT_EQ(Cell(22, 4), QStringLiteral("request 3"));
    Select(22, 1, 1, 1);
    // Row 1 has no row above it. The command then changes nothing and adds no undo step, which is
    // why the count below stays at 2.
    Editor_Block_Commands(*dialog).Fill_Down();
    EXPECT_EQ(Cell(22, 1), QStringLiteral("request 1"));
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 2);
}

TEST_F(SNMP_Editor_Test, find_goes_cell_by_cell_both_ways_wraps_and_skips_passwords)
{
    // Twelve rows give the search "request 1" four matches, in rows 1, 10, 11 and 12, because a
    // part of the text is enough.
    Show(12);
    Editor_Find_Bar(*dialog).Open();
    // isVisibleTo asks whether the bar would be visible if the dialog were. The dialog itself is
    // not shown here, so isVisible() would be false.
    EXPECT_TRUE(Child<QWidget>(*dialog, "Find_Bar")->isVisibleTo(dialog.get()));
    Current(1, 1);
    const auto current = [&] {
        const QModelIndex i = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->currentIndex();
        return std::pair(i.column() + 1, i.row() + 1);
    };
    // Case is ignored, and the search starts from the current cell. The same search repeated then
    // goes on to row 10 and does not stay at row 1.
    ASSERT_TRUE(Editor_Find_Bar(*dialog).Find_Text(QStringLiteral("REQUEST 1"), true));
    EXPECT_EQ(current(), std::pair(22, 1));
    ASSERT_TRUE(Editor_Find_Bar(*dialog).Find_Text(QStringLiteral("request 1"), true));
    EXPECT_EQ(current(), std::pair(22, 10));
    ASSERT_TRUE(Editor_Find_Bar(*dialog).Find_Text(QStringLiteral("request 1"), false));
    EXPECT_EQ(current(), std::pair(22, 1));
    // Backwards from row 1 it wraps round to the last rows.
    ASSERT_TRUE(Editor_Find_Bar(*dialog).Find_Text(QStringLiteral("request 1"), false));
    EXPECT_EQ(current(), std::pair(22, 12));

    t.ctx->texts.Set(1176, QStringLiteral("Not found"));
    // The password of row 1 does contain this text. Finding it would tell a user what the mask
    // hides, so the search passes over those columns and the current cell stays put.
    EXPECT_FALSE(Editor_Find_Bar(*dialog).Find_Text(QStringLiteral("secret1"), true)) << "passwords are not searched";
    EXPECT_EQ(Child<QLabel>(*dialog, "L_Find_Result")->text(), QStringLiteral("Not found"));
    EXPECT_EQ(current(), std::pair(22, 12));
}

TEST_F(SNMP_Editor_Test, the_history_starts_empty_at_each_showing_and_undo_shows_what_it_changed)
{
    Show(3);
    Set(2, 2, QStringLiteral("10.1.1.1"));
    // Written with the check state role, as a click on the box does, and not as text; it must
    // still end up in the same history as typed text.
    Editor_Model(*dialog).setData(Index(8, 3), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 2) << "typing and a check box are a step each";
    EXPECT_TRUE(Child<QAction>(*dialog, "Act_Undo")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*dialog, "Act_Redo")->isEnabled());

    // Moves away from the edited cells, so the check below shows that the undo itself brought the
    // changed cell back.
    Current(1, 1);
    Editor_Block_Commands(*dialog).Undo();
    Editor_Block_Commands(*dialog).Undo();
    EXPECT_EQ(Cell(2, 2), QStringLiteral("10.0.0.3"));
    // The steps come off in reverse order: first the check box in row 3, then the address in row
    // 2, whose cell is therefore the current one.
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->currentIndex(), Index(2, 2));
    EXPECT_TRUE(Child<QAction>(*dialog, "Act_Redo")->isEnabled());

    // After a reload the old steps would apply to a table that is no longer there, so the history
    // must be emptied.
    ASSERT_TRUE(dialog->FormShow());
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 0);
    EXPECT_FALSE(Child<QAction>(*dialog, "Act_Undo")->isEnabled());
}

TEST_F(SNMP_Editor_Test, undo_and_redo_name_the_step_in_the_current_language_and_the_keys_still_work)
{
    t.ctx->texts.Set(1163, QStringLiteral("Undo"));
    t.ctx->texts.Set(1164, QStringLiteral("Redo"));
    t.ctx->texts.Set(1167, QStringLiteral("Paste"));
    // Applies the three texts before the table is shown. The name of a step and the word before it
    // are separate texts, joined to "Undo Paste".
    dialog->Set_Lang();
    Show(3);
    Current(22, 1);
    Editor_Block_Commands(*dialog).Paste_Text(QStringLiteral("pump"));
    EXPECT_EQ(Child<QAction>(*dialog, "Act_Undo")->text(), QStringLiteral("Undo Paste"));
    // Nothing has been undone yet, so there is no step to name.
    EXPECT_EQ(Child<QAction>(*dialog, "Act_Redo")->text(), QStringLiteral("Redo"));

    t.ctx->texts.Set(1163, QStringLiteral("Annulla"));
    t.ctx->texts.Set(1164, QStringLiteral("Ripeti"));
    dialog->Set_Lang();
    // Set_Lang has to rename the existing action. A second action of the same name with the same
    // keys would make the shortcut ambiguous, and Qt then triggers neither.
    QAction* undo = dialog->findChild<QAction*>(QStringLiteral("Act_Undo"));
    ASSERT_EQ(undo, Child<QAction>(*dialog, "Act_Undo"));
    EXPECT_EQ(dialog->findChildren<QAction*>(QStringLiteral("Act_Undo")).size(), 1);
    // The text for the paste itself was not translated, so just the word in front of it changes.
    EXPECT_EQ(undo->text(), QStringLiteral("Annulla Paste"));
    undo->trigger();
    EXPECT_EQ(Cell(22, 1), QStringLiteral("request 1"));
    EXPECT_EQ(Child<QAction>(*dialog, "Act_Redo")->text(), QStringLiteral("Ripeti Paste"));
    EXPECT_TRUE(dialog->actions().contains(Child<QAction>(*dialog, "Act_Redo"))) << "its keys work in the whole window";
}

TEST_F(SNMP_Editor_Test, a_header_click_selects_the_column_only_with_auto_size_off)
{
    for (const bool auto_size : {false, true}) {
        t.ctx->settings.Double_Click_Auto_Size = auto_size;
        Show(2);
        dialog->show();
        // The first turn may leave column 5 selected, and that would spoil the second turn, which
        // expects it not to be.
        Child<Grid_Table_View>(*dialog, "ACG_SNMP")->clearSelection();
        QHeaderView* header = Child<Grid_Table_View>(*dialog, "ACG_SNMP")->horizontalHeader();
        // Section 4 is column 5. Ten pixels in from its left edge the click misses the zone where
        // the header would start a resize.
        const QPoint at(header->sectionViewportPosition(4) + 10, header->height() / 2);
        Click(header->viewport(), at);
        // With auto size on, a click on the header belongs to the double click that fits the
        // column, so it must not select.
        EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->selectionModel()->isColumnSelected(4), !auto_size)
            << auto_size;
    }
}

// Any mix of user actions undone to the end gives back the table as loaded, and redone to the end
// the table as it was before the undoing.
TEST_F(SNMP_Editor_Test, undoing_every_step_gives_back_the_loaded_table_and_redoing_gives_the_edited_one)
{
    Show(30);
    const SNMP_Request_Table loaded = Editor_Engine(*dialog).Table();
    // A fixed seed makes the same build run the same mix each time, so a failure can be repeated.
    std::mt19937 random(1163);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto word = [&] {
        static const char* const words[] = {"", "Y", "n", "get", "Trap", "10.0.0.9", "1.3.6.1.4", "aes", "x y", "3"};
        // The bounds are inclusive, so 0 to 9 are the indices of the ten words. A longer list
        // needs a higher bound here.
        return QString::fromLatin1(words[pick(0, 9)]);
    };
    // Deleting a row and pasting over a used one ask first. The stock of yes answers is far larger
    // than the 300 steps, so a command is not refused for lack of one.
    t.prompt.answers.assign(1000, true);
    for (int step = 0; step < 300; ++step) {
        const int col = pick(1, 22);
        const int row = pick(1, 40);
        // Nine values for eight numbered cases: 8 falls through to default, which toggles a check
        // box.
        switch (pick(0, 8)) {
        case 0:
            Set(col, row, word());
            break;
        case 1:
            Current(col, row);
            dialog->Btn_InsRowClick();
            break;
        case 2:
            Current(col, row);
            dialog->Btn_DelRowClick();
            break;
        case 3: {
            QString text;
            const int rows = pick(1, 4), cols = pick(1, 4);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) text += (c ? QStringLiteral("\t") : QString()) + word();
                text += u'\n';
            }
            // Half of these pastes start at row 898. With four lines they reach row 901, so the
            // cut at the end of the table is part of what has to be undone.
            Current(col, pick(0, 1) ? row : 898);
            Editor_Block_Commands(*dialog).Paste_Text(text);
            break;
        }
        case 4:
            // 23 - col is the number of columns from col to the last one: 22 for column 1 and 1
            // for column 22. The selection can thus not leave the table.
            Select(col, row, pick(1, 23 - col), pick(1, 5));
            Editor_Block_Commands(*dialog).Clear_Cells();
            break;
        case 5:
            Select(col, row, pick(1, 23 - col), pick(1, 5));
            Editor_Block_Commands(*dialog).Fill_Down();
            break;
        case 6:
            Current(col, row);
            dialog->Btn_CopyRowClick();
            Current(col, pick(1, 40));
            dialog->Btn_PasteRowClick();
            break;
        case 7: {
            const QString csv = t.dir.filePath(QStringLiteral("import.csv"));
            // The second data line has fewer fields than the header, so short lines are imported
            // too. None of the words contains a percent sign, which keeps the second arg from
            // replacing something inside the first one's text.
            Write_Test_File(csv, QStringLiteral("Mnemonic;IP_Address;OID\r\n%1;10.0.0.%2\r\nsecond;10.0.1.1\r\n")
                                     .arg(word())
                                     .arg(row)
                                     .toUtf8());
            ASSERT_TRUE(Editor_Spreadsheets(*dialog).Import_From(csv)) << t.prompt.Last().toStdString();
            break;
        }
        default:
            // Columns 1 and 10 are both check boxes. Writing the state a box already has is
            // possible here, and it must not upset the history.
            Editor_Model(*dialog).setData(Index(pick(0, 1) ? 1 : 10, row), pick(0, 1) ? Qt::Checked : Qt::Unchecked,
                                    Qt::CheckStateRole);
            break;
        }
    }
    const SNMP_Request_Table edited = Editor_Engine(*dialog).Table();
    // These two checks keep the test from passing for nothing: without real changes and a long
    // history, undoing to the end would prove little.
    ASSERT_NE(edited, loaded);
    ASSERT_GT(Editor_Engine(*dialog).Stack().count(), 100);
    while (Editor_Engine(*dialog).Stack().canUndo()) Editor_Block_Commands(*dialog).Undo();
    EXPECT_EQ(Editor_Engine(*dialog).Table(), loaded);
    while (Editor_Engine(*dialog).Stack().canRedo()) Editor_Block_Commands(*dialog).Redo();
    EXPECT_EQ(Editor_Engine(*dialog).Table(), edited);
}

TEST_F(SNMP_Editor_Test, f5_tests_the_selected_rows_or_all_enabled_ones_and_colours_their_numbers_until_edited)
{
    Fake_SNMP_Prober prober;
    // The fixture built its dialog before this prober was in the services, so the dialog is
    // replaced below, after the prober and the settings are in place.
    t.ctx->services.prober = &prober;
    t.ctx->settings.probe_timeout_ms = 700;
    t.ctx->settings.probe_port = 10161;
    dialog = std::make_unique<TFSNMPManagerAccess>(*t.ctx);
    Show(4);
    Set(1, 3, QStringLiteral("N"));
    dialog->show();
    EXPECT_FALSE(Child<Probe_Results_Pane>(*dialog, "P_Results")->isVisible());

    // One cell selected: every enabled row, with what the image holds for it.
    Current(5, 1);
    Editor_Test_Runner(*dialog).Run();
    // Rows 1, 2 and 4 are enabled and row 3 is not, which leaves three requests. table_row counts
    // from 0, so the last one carries 3 for row 4.
    ASSERT_EQ(prober.started.size(), 3u);
    EXPECT_EQ(prober.started[2].table_row, 3);
    EXPECT_EQ(prober.started[0].community_or_user, QByteArray("Vantor"));
    EXPECT_EQ(prober.started[0].oid, QByteArray("1.3.6.1.2.1.1.1"));
    EXPECT_EQ(prober.last_options.timeout_ms, 700);
    EXPECT_EQ(prober.last_options.port, 10161);
    EXPECT_TRUE(Child<Probe_Results_Pane>(*dialog, "P_Results")->isVisible());
    // The pane shows that port; a change there is the options' setting, used by the next test.
    auto* port = Child<QSpinBox>(*Child<Probe_Results_Pane>(*dialog, "P_Results"), "SE_Port");
    EXPECT_EQ(port->value(), 10161);
    port->setValue(17171);
    EXPECT_EQ(t.ctx->settings.probe_port, 17171);

    // A block of cells: only its enabled rows.
    Select(2, 2, 3, 2);
    Editor_Test_Runner(*dialog).Run();
    ASSERT_EQ(prober.started.size(), 1u);
    EXPECT_EQ(prober.started[0].table_row, 1);
    EXPECT_EQ(prober.last_options.port, 17171);
    // The first test was never answered, so starting another one has to cancel it first.
    EXPECT_EQ(prober.cancels, 1) << "the earlier test still ran";

    // Two cells of row 3 make this a block and not a single cell, so it does not fall back to
    // testing every enabled row. The number of started requests stays that of the test before.
    Select(2, 3, 2, 1);
    t.prompt.Clear();
    Editor_Test_Runner(*dialog).Run();
    EXPECT_EQ(prober.started.size(), 1u) << "a disabled row alone starts nothing";
    ASSERT_EQ(t.prompt.messages.size(), 1u);

    Current(5, 1);
    Editor_Test_Runner(*dialog).Run();
    // Rows 1 and 2 get an answer and a time-out, which need different colours. Row 4 is left open
    // on purpose, both for the check on its colour and to keep the test running until Escape.
    for (const int row : {0, 1}) {
        Probe_Result result;
        result.table_row = row;
        result.outcome = row == 0 ? Probe_Outcome::Answered : Probe_Outcome::Time_Out;
        prober.Answer(result);
    }
    const auto number_colour = [&](int row) {
        return Editor_Model(*dialog).headerData(row - 1, Qt::Vertical, Qt::BackgroundRole);
    };
    EXPECT_TRUE(number_colour(1).isValid());
    EXPECT_NE(number_colour(1), number_colour(2));
    EXPECT_FALSE(number_colour(4).isValid()) << "no result yet";
    EXPECT_EQ(Child<Probe_Results_Pane>(*dialog, "P_Results")->Model()->rowCount(), 2);

    Set(22, 2, QStringLiteral("edited"));
    // A result belongs to the row as it was tested, so an edit, even of the mnemonic, takes the
    // colour away. Row 1 was not edited and keeps its own.
    EXPECT_FALSE(number_colour(2).isValid());
    EXPECT_TRUE(number_colour(1).isValid());
    EXPECT_EQ(Child<Probe_Results_Pane>(*dialog, "P_Results")->Model()->rowCount(), 2)
        << "the result itself stays in the pane";

    // The signal's argument counts from 0, so 1 stands for row 2 of the grid.
    emit Child<Probe_Results_Pane>(*dialog, "P_Results")->Row_Activated(1);
    EXPECT_EQ(Child<Grid_Table_View>(*dialog, "ACG_SNMP")->currentIndex(), Index(5, 2));

    // Escape stops the test and leaves the editor open; the editor's Cancel is not the way to stop it.
    EXPECT_TRUE(prober.Running());
    // Earlier runs were cancelled too, so the count is compared with its value just before the key
    // press.
    const int cancels = prober.cancels;
    Key(Child<Grid_Table_View>(*dialog, "ACG_SNMP"), Qt::Key_Escape);
    EXPECT_FALSE(prober.Running());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(prober.cancels, cancels + 1);

    // Closing the editor stops the test.
    Editor_Test_Runner(*dialog).Run();
    EXPECT_TRUE(prober.Running());
    // The table has unsaved edits by now, so the answer for the prompt is queued before Cancel is
    // clicked.
    t.prompt.answers.push_back(true);
    dialog->Btn_CancelClick();
    EXPECT_FALSE(prober.Running());
}

TEST_F(SNMP_Editor_Test, an_oid_typed_by_name_becomes_its_number_and_a_name_not_known_is_kept_and_marked)
{
    // The folder is set before Show, so the names are available when the first cell is written.
    // The path is built from the source folder, which keeps it independent of where the test runs.
    t.ctx->settings.mib_folder = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
    t.ctx->texts.Set(1273, QStringLiteral("MIB name: "));
    t.ctx->texts.Set(1274, QStringLiteral("Not translated: "));
    t.ctx->texts.Set(Text_No_Module_Defines, QStringLiteral("nessun modulo MIB definisce %1"));
    Show(2);
    Set(5, 1, QStringLiteral("SW-TEST-MIB::swTestTemperature.0"));
    // The name is replaced when the cell is written, so the table holds the number. The last .0 is
    // taken over as typed.
    EXPECT_EQ(Cell(5, 1), QStringLiteral("1.3.6.1.4.1.59991.1.1.0"));
    // The translation back to a name arrives later from another thread, hence the helper that
    // waits.
    EXPECT_EQ(Known_Hint(5, 1), QStringLiteral("MIB name: SW-TEST-MIB::swTestTemperature.0"));
    EXPECT_NE(Index(5, 1).data(Qt::BackgroundRole), QVariant(QBrush(Warning_Mark_Colour)));

    // No module defines this name, so there is no number to put in its place. The text is kept and
    // marked instead of being lost.
    Set(5, 2, QStringLiteral("swTestNothing.0"));
    EXPECT_EQ(Cell(5, 2), QStringLiteral("swTestNothing.0"));
    EXPECT_EQ(Index(5, 2).data(Qt::BackgroundRole), QVariant(QBrush(Warning_Mark_Colour)));
    // The MIB checks may add a line of their own before it.
    const QString not_known = Wait_For_Hint(*Child<OID_Hints>(*dialog, "OID_Hints"), Cell(5, 2)).value_or(QString());
    EXPECT_TRUE(not_known.startsWith(QStringLiteral("Not translated: nessun modulo MIB definisce swTestNothing.0")))
        << not_known.toStdString();
    EXPECT_TRUE(Index(5, 2).data(Qt::ToolTipRole).toString().endsWith(not_known));
    Editor_Block_Commands(*dialog).Undo();
    // One undo leads back to the loaded OID, so the text and its check did not become separate
    // steps.
    EXPECT_EQ(Cell(5, 2), QStringLiteral("1.3.6.1.2.1.1.2"));
}

TEST_F(SNMP_Editor_Test, csv_export_and_import_go_through_the_chosen_files_and_an_import_is_one_step)
{
    Show(3);
    const SNMP_Request_Table loaded = Editor_Engine(*dialog).Table();
    const QString csv = t.dir.filePath(QStringLiteral("requests.csv"));
    t.prompt.files = {csv};
    Editor_Spreadsheets(*dialog).Export();
    const QByteArray exported = Read_Test_File(csv);
    // The file starts with the UTF-8 byte order mark. The literal is split because a hex escape
    // takes as many hex digits as follow: without the gap the E of "Enable" would be read as part
    // of \xBF.
    EXPECT_TRUE(exported.startsWith("\xEF\xBB\xBF" "Enable,IP_Address,"));
    // One header line and three rows give four line ends; the rows after the loaded ones are not
    // exported.
    EXPECT_EQ(exported.count("\r\n"), 4);

    // As a spreadsheet in an Italian setting saves it after an edit.
    Write_Test_File(csv, "IP_Address;OID;Mnemonic\r\n10.0.0.2;;caf\xE9\r\n10.0.0.3;;due\r\n");
    t.prompt.Clear();
    t.prompt.files = {csv};
    Editor_Spreadsheets(*dialog).Import();
    ASSERT_EQ(t.prompt.messages.back().kind, Fake_Prompt::Message::Information) << t.prompt.Last().toStdString();
    // The OK would refuse it: said with the file's line and column, which differ from the table's row.
    EXPECT_TRUE(t.prompt.Last().endsWith(Default_UI_Text(1357) + csv + QStringLiteral(":2:2: ") + Default_UI_Text(637)
                                         + QStringLiteral("1") + Default_UI_Text(1110)))
        << t.prompt.Last().toStdString();
    EXPECT_EQ(Cell(22, 1), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(Cell(4, 1), QString()) << "a column the file lacks takes the file's fallback";
    // The file has two rows, and the old third row is gone: an import replaces the table and does
    // not merge into it.
    EXPECT_EQ(Row_Text(3), Fresh_Row());
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 1);

    // A file that cannot be read changes nothing.
    const SNMP_Request_Table imported = Editor_Engine(*dialog).Table();
    // The quote opened in the third field is never closed. The position in the message counts
    // fields and not characters, so it reads column 3.
    Write_Test_File(csv, "IP_Address,OID,Mnemonic\r\n10.0.0.2,,\"open\r\n");
    t.prompt.Clear();
    t.prompt.files = {csv};
    Editor_Spreadsheets(*dialog).Import();
    ASSERT_EQ(t.prompt.messages.back().kind, Fake_Prompt::Message::Error);
    EXPECT_EQ(t.prompt.Last(), Default_UI_Text(1190) + csv + QStringLiteral(": ") + Default_UI_Text(1195)
                                   + QStringLiteral(" (line 2, column 3)"));
    EXPECT_EQ(Editor_Engine(*dialog).Table(), imported);

    Editor_Block_Commands(*dialog).Undo();
    EXPECT_EQ(Editor_Engine(*dialog).Table(), loaded);
    // A cancelled chooser does nothing.
    t.prompt.Clear();
    Editor_Spreadsheets(*dialog).Import();
    // The undone import is still on the stack for a redo, so the count is 1. A cancelled import
    // must neither add a step nor drop that one.
    EXPECT_EQ(Editor_Engine(*dialog).Stack().count(), 1);

    // The chooser's check box protects formulas in CSV; a name ending in .xlsx gets a workbook,
    // which Import tells by its content.
    ASSERT_TRUE(Editor_Model(*dialog).setData(Index(22, 1), QStringLiteral("=1+1")));
    t.prompt.files = {csv};
    t.prompt.option_answer = true;
    Editor_Spreadsheets(*dialog).Export();
    EXPECT_EQ(t.prompt.option_texts.last(), Default_UI_Text(1187));
    // The quote in front makes a spreadsheet take the value as text. It goes into the exported
    // file alone.
    EXPECT_TRUE(Read_Test_File(csv).contains(",'=1+1\r\n")) << Read_Test_File(csv).toStdString();
    const QString workbook = t.dir.filePath(QStringLiteral("requests.xlsx"));
    t.prompt.files = {workbook};
    Editor_Spreadsheets(*dialog).Export();
    // A workbook is a ZIP archive, and those begin with the letters PK. This shows that the ending
    // of the chosen name picked the format.
    EXPECT_TRUE(Read_Test_File(workbook).startsWith("PK"));
    const SNMP_Request_Table before = Editor_Engine(*dialog).Table();
    // The table is changed in between, so the comparison after the import can succeed just if the
    // workbook really brought the old content back, the text with the equals sign included.
    ASSERT_TRUE(Editor_Model(*dialog).setData(Index(22, 1), QStringLiteral("changed")));
    t.prompt.files = {workbook};
    Editor_Spreadsheets(*dialog).Import();
    EXPECT_EQ(Editor_Engine(*dialog).Table(), before);
}
