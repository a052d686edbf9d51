/*
 * Drives TFParGen the way a user would, with key events, button clicks and child widgets found by
 * object name, and checks the fields, the parameter file and the recorded prompts afterwards. The
 * fixture gives each test its own project and dialog, and the file at `path` is the state shared
 * between the dialog, the save and load functions and the raw-byte helpers. Showing the dialog
 * loads that file, so a test prepares the file first, then shows, edits and finally presses OK or
 * Cancel. Prompts are answered from a list in `t.prompt`, which has to be filled before the click
 * that raises the question.
 */
#include "support/find_child.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "editors/tf_par_gen.h"
#include "kit/enter_presses_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// sendEvent delivers synchronously, so the handlers have finished when Key returns and the caller
// can check the result at once. The event goes straight to w, whether or not w has the focus. A
// QLineEdit inserts the event's text and not its key code, so printable characters need `text`,
// while keys such as Tab or Backspace work without it.
void Key(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    // The release goes to the same widget even when the press has moved the focus or hidden the
    // dialog, so w has to outlive its own key press.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

// For key combinations such as Ctrl+Up. The explicit empty QString selects the four-argument
// overload; without it this call would resolve to itself and recurse without end.
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers) { Key(w, key, QString(), modifiers); }

// Types printable ASCII into a field as the keyboard would.
void Type(QLineEdit* e, const QString& text)
{
    // Qt's key codes for letters are those of the capitals, while the text keeps the case that was
    // asked for: "x" is sent as Key_X with the text "x". Digits and blanks pass through toUpper
    // unchanged.
    for (QChar c : text)
        Key(e, c.toUpper().unicode(), QString(c));
}

// Replaces the field's text by typing, as a user selecting all and typing over it.
void Retype(QLineEdit* e, const QString& text)
{
    // The first typed character replaces the selection and the following ones are added behind it.
    // Typing an empty text would send no key and leave the old contents, so that case needs a
    // Backspace to delete the selection.
    e->selectAll();
    if (text.isEmpty())
        Key(e, Qt::Key_Backspace);
    else
        Type(e, text);
}

// Lets the tests pass plain literals; these are converted as Latin-1 and handed to the QString
// overload.
void Type(QLineEdit* e, const char* text) { Type(e, QString::fromLatin1(text)); }
void Retype(QLineEdit* e, const char* text) { Retype(e, QString::fromLatin1(text)); }

// GoogleTest creates a new instance for each test, so nothing here carries over from one test to
// the next. The member order matters: `dialog` is declared after `t` and is therefore destroyed
// before the context it was built on.
struct Par_Gen_Dialog : ::testing::Test {
    Test_Context t;
    QString folder;
    // The parameter file of the open project. Several tests rely on it being absent after SetUp,
    // since they check at the end that it still does not exist.
    QString path;
    std::unique_ptr<TFParGen> dialog;

    void SetUp() override
    {
        folder = t.Open_New_Project();
        path = t.ctx->files.par_gen;
        // Distinct texts, so a message shows which index it came from whatever the defaults are.
        for (int i = 400; i <= 481; ++i)
            t.ctx->texts.Set(i, QStringLiteral("T%1").arg(i));
        // Built after the texts are set, because the caption test reads this dialog without
        // showing it or calling Set_Lang first. Messages 1106 and 1230, used further down, lie
        // outside the range filled above and are compared with whatever the context returns for
        // them.
        dialog = std::make_unique<TFParGen>(*t.ctx);
    }

    // May be called again on the same dialog after it was rejected, closed or accepted. Handling
    // the pending events here lets the showing settle before a test looks at focus or geometry.
    void Show()
    {
        dialog->show();
        QCoreApplication::processEvents();
    }

    // Expected texts come from the same table the dialog uses, so the tests check which index was
    // chosen and not a particular wording.
    QString Text(int index) const { return t.ctx->Text(index); }

    // Address, mask and gateway bytes of one section, in the order the "." key walks them.
    std::vector<QLineEdit*> Byte_Chain(bool snmp) const
    {
        // Row 0 is SNMP, row 1 Modbus. In both rows positions 0 to 3 are the address, 4 to 7 the
        // mask and 8 to 11 the gateway, and other checks in these tests depend on this order.
        const char* const names[2][12] = {
            {"E_IP1_SNMP_Manager", "E_IP2_SNMP_Manager", "E_IP3_SNMP_Manager", "E_IP4_SNMP_Manager",
             "E_SM1_SNMP_Manager", "E_SM2_SNMP_Manager", "E_SM3_SNMP_Manager", "E_SM4_SNMP_Manager",
             "E_GAT1_SNMP_Manager", "E_GAT2_SNMP_Manager", "E_GAT3_SNMP_Manager", "E_GAT4_SNMP_Manager"},
            {"E_IP1_Modbus_TCP_Slave", "E_IP2_Modbus_TCP_Slave", "E_IP3_Modbus_TCP_Slave", "E_IP4_Modbus_TCP_Slave",
             "E_SM1_Modbus_TCP_Slave", "E_SM2_Modbus_TCP_Slave", "E_SM3_Modbus_TCP_Slave", "E_SM4_Modbus_TCP_Slave",
             "E_GAT1_Modbus_TCP_Slave", "E_GAT2_Modbus_TCP_Slave", "E_GAT3_Modbus_TCP_Slave",
             "E_GAT4_Modbus_TCP_Slave"},
        };
        std::vector<QLineEdit*> chain;
        for (const char* name : names[snmp ? 0 : 1])
            chain.push_back(Edit(name));
        return chain;
    }

    // Searches the current dialog on each call, so it stays right after a test has replaced
    // `dialog`. A pointer fetched before such a replacement dangles.
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(*dialog, name); }

    // A snapshot of 26 texts for before-and-after comparisons: 0 to 11 SNMP bytes, 12 to 23 Modbus
    // bytes, 24 the station name, 25 the port. The two gateway check boxes are not part of it and
    // need their own check.
    QStringList Field_Texts() const
    {
        QStringList out;
        for (bool snmp : {true, false})
            for (QLineEdit* e : Byte_Chain(snmp)) out << e->text();
        out << Edit("E_SNMP_Manager_Name_Station")->text() << Edit("E_Port_Modbus_TCP_Slave")->text();
        return out;
    }
};

// Values chosen to expose mistakes on the way through file and fields. " 3" and "004" would come
// back changed if loading or saving turned bytes into numbers, the last address bytes differ
// between the sections, and one gateway is enabled while the other is not, so swapped sections
// would show.
Communication_Parameters Sample()
{
    Communication_Parameters p;
    p.SNMP_Agent_IP = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral(" 3")};
    p.SNMP_Agent_SM = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("254"), QStringLiteral("0")};
    p.SNMP_Agent_GAT = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("254")};
    p.SNMP_Agent_EN_GAT = true;
    p.SNMP_Name_of_Station = QStringLiteral("Plant-A");
    p.Modbus_TCP_Slave_IP = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("004")};
    p.Modbus_TCP_Slave_SM = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("128")};
    p.Modbus_TCP_Slave_GAT = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("253")};
    p.Modbus_TCP_Slave_EN_GAT = false;
    p.Modbus_TCP_Slave_Port = QStringLiteral("1502");
    return p;
}

} // namespace

TEST_F(Par_Gen_Dialog, every_showing_reads_the_file_again)
{
    Show();
    EXPECT_EQ(dialog->Field_Values(), Communication_Parameters{}) << "no file: the defaults";
    EXPECT_EQ(dialog->focusWidget(), Edit("E_IP1_SNMP_Manager"));

    // This 77 is in the field only when the dialog is rejected. If the next showing did not
    // reload, the first byte would still be 77 and the comparison with Sample(), which has 10
    // there, would fail.
    Retype(Edit("E_IP1_SNMP_Manager"), QStringLiteral("77"));
    dialog->reject();
    ASSERT_TRUE(Succeeded(Save_Par_Gen(Sample(), path)));
    Show();
    EXPECT_EQ(dialog->Field_Values(), Sample()) << "cancelled values are gone, the file is shown";
    EXPECT_TRUE(t.prompt.messages.empty());
}

TEST_F(Par_Gen_Dialog, ok_writes_the_fields_as_typed)
{
    Show();
    // The typed forms have to reach the file untouched: a leading blank, three zeros and a leading
    // zero in the port all pass the checks without being tidied up.
    Retype(Edit("E_IP1_SNMP_Manager"), QStringLiteral(" 12"));
    Retype(Edit("E_SM4_SNMP_Manager"), QStringLiteral("000"));
    Retype(Edit("E_GAT3_Modbus_TCP_Slave"), QStringLiteral("abc")); // its gateway is off
    Retype(Edit("E_Port_Modbus_TCP_Slave"), QStringLiteral("0502"));
    Child<QPushButton>(*dialog, "Btn_OK")->click();

    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // There was no file, so the fields started from the defaults, and a default structure with the
    // four typed values describes the complete expected file. Comparing bytes instead of loaded
    // values also pins down how the file is written.
    Communication_Parameters expected;
    expected.SNMP_Agent_IP[0] = u" 12"_s;
    expected.SNMP_Agent_SM[3] = u"000"_s;
    expected.Modbus_TCP_Slave_GAT[2] = u"abc"_s;
    expected.Modbus_TCP_Slave_Port = u"0502"_s;
    EXPECT_EQ(Read_Test_File(path), Par_Gen_Bytes(expected));
}

// The message numbers follow the byte chain: 444 plus the position for SNMP and 456 plus the
// position for Modbus, with the port after them. The fourth SNMP mask byte is position 7 and gives
// 451, the third Modbus gateway byte is position 10 and gives 466, and the port is 468.
TEST_F(Par_Gen_Dialog, ok_shows_the_first_failing_check_goes_to_its_field_and_writes_nothing)
{
    struct Case {
        const char* name;
        // Receives the dialog as an argument because the loop below builds a new one for each
        // case, after this table has been filled.
        std::function<void(TFParGen&)> edit;
        int message;
        const char* field;
    };
    // A blank behind the number is refused although the OK test shows that one in front is
    // accepted. The port is already refused at 10000, well before it leaves the 16-bit range.
    const Case cases[] = {
        {"empty IP 1", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_IP1_SNMP_Manager"), ""); }, 444,
         "E_IP1_SNMP_Manager"},
        {"IP 1 256", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_IP1_SNMP_Manager"), "256"); }, 444,
         "E_IP1_SNMP_Manager"},
        {"IP 1 -1", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_IP1_SNMP_Manager"), "-1"); }, 444,
         "E_IP1_SNMP_Manager"},
        {"IP 1 1a", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_IP1_SNMP_Manager"), "1a"); }, 444,
         "E_IP1_SNMP_Manager"},
        {"trailing blank", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_IP3_SNMP_Manager"), "12 "); }, 446,
         "E_IP3_SNMP_Manager"},
        {"SNMP gateway on",
         [](TFParGen& d) {
             // The bad byte alone would pass, because gateway bytes are checked only while their
             // box is ticked. The box starts unticked here, so a single click turns the check on.
             Retype(Child<QLineEdit>(d, "E_GAT2_SNMP_Manager"), "x");
             Child<QCheckBox>(d, "CB_SNMP_Manager_En_GAT")->click();
         },
         453, "E_GAT2_SNMP_Manager"},
        {"Modbus gateway on",
         [](TFParGen& d) {
             Retype(Child<QLineEdit>(d, "E_GAT3_Modbus_TCP_Slave"), "abc");
             Child<QCheckBox>(d, "CB_En_GAT_Modbus_TCP_Slave")->click();
         },
         466, "E_GAT3_Modbus_TCP_Slave"},
        {"port 10000", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_Port_Modbus_TCP_Slave"), "10000"); }, 468,
         "E_Port_Modbus_TCP_Slave"},
        {"port 65536", [](TFParGen& d) { Retype(Child<QLineEdit>(d, "E_Port_Modbus_TCP_Slave"), "65536"); }, 468,
         "E_Port_Modbus_TCP_Slave"},
        {"several wrong: the first in order",
         [](TFParGen& d) {
             // The fields are spoiled in the reverse of the checking order. A dialog that reported
             // the latest or the earliest edit by some other rule than field order would still
             // have to name the SNMP mask byte, which was edited last but comes first on screen;
             // the port comes last.
             Retype(Child<QLineEdit>(d, "E_Port_Modbus_TCP_Slave"), "x");
             Retype(Child<QLineEdit>(d, "E_SM1_Modbus_TCP_Slave"), "x");
             Retype(Child<QLineEdit>(d, "E_SM4_SNMP_Manager"), "x");
         },
         451, "E_SM4_SNMP_Manager"},
        {"in a collapsed section, which opens",
         [](TFParGen& d) {
             // The faulty field is hidden and the focus put in the other section, so OK has to
             // open the Modbus section as well as move the focus. The visibility check at the end
             // of the loop depends on that opening.
             Retype(Child<QLineEdit>(d, "E_SM2_Modbus_TCP_Slave"), "300");
             Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Collapse")->click();
             Child<QLineEdit>(d, "E_IP1_SNMP_Manager")->setFocus();
         },
         461, "E_SM2_Modbus_TCP_Slave"},
    };
    for (const Case& c : cases) {
        // A new dialog and an empty message list keep one case's wrong values and errors out of
        // the next. The file needs no cleaning up, since each case is expected to leave it absent.
        dialog = std::make_unique<TFParGen>(*t.ctx);
        t.prompt.Clear();
        Show();
        // In an inactive window setFocus only notes which widget is to get the focus later.
        // Activating the dialog makes the focus changes in the cases and after OK take effect.
        QApplication::setActiveWindow(dialog.get());
        c.edit(*dialog);
        // Taken after the edit, so the later comparison shows that a refused OK leaves even the
        // wrong values exactly as they were typed.
        const QStringList texts = Field_Texts();
        Child<QPushButton>(*dialog, "Btn_OK")->click();
        // An assertion that ends the test, because the next lines read element 0 and the last
        // message, which must exist.
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error) << c.name;
        EXPECT_EQ(t.prompt.Last(), Text(c.message)) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        EXPECT_EQ(Field_Texts(), texts) << c.name;
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field) << c.name;
        EXPECT_EQ(dialog->focusWidget(), field) << c.name;
        EXPECT_TRUE(field->isVisible()) << c.name;
        EXPECT_EQ(field->selectedText(), field->text()) << c.name << ": selected, ready to be typed over";
    }
}

TEST_F(Par_Gen_Dialog, the_dot_key_moves_along_the_bytes_of_one_section)
{
    Show();
    for (bool snmp : {true, false}) {
        const std::vector<QLineEdit*> chain = Byte_Chain(snmp);
        for (size_t i = 0; i < chain.size(); ++i) {
            chain[i]->setFocus();
            const QStringList before = Field_Texts();
            Key(chain[i], Qt::Key_Period, QStringLiteral("."));
            // The last byte, i = 11 of 12, has no successor, so the focus stays where it is and
            // does not jump to the other section. The unchanged texts show that the dot itself was
            // swallowed.
            QWidget* expected = i + 1 < chain.size() ? chain[i + 1] : chain[i];
            EXPECT_EQ(dialog->focusWidget(), expected) << chain[i]->objectName().toStdString();
            EXPECT_EQ(Field_Texts(), before) << chain[i]->objectName().toStdString();
        }
    }
    // Has to be checked here, before the loop below types real dots into the name and the port and
    // so changes values.
    EXPECT_FALSE(dialog->Is_Change);

    // The name and the port take a "." like any other character.
    for (QLineEdit* e : {Edit("E_SNMP_Manager_Name_Station"), Edit("E_Port_Modbus_TCP_Slave")}) {
        e->setFocus();
        // Clears a selection and puts the cursor at the end, so that the dot is appended. With the
        // text still selected it would replace everything and the expected text would not match.
        e->end(false);
        const QString before = e->text();
        Key(e, Qt::Key_Period, QStringLiteral("."));
        EXPECT_EQ(e->text(), before + QStringLiteral(".")) << e->objectName().toStdString();
    }
}

TEST_F(Par_Gen_Dialog, tab_runs_through_each_section_in_order_and_skips_the_small_buttons)
{
    Show();
    const TFParGen& d = *dialog;
    // 31 entries for 30 presses of Tab: the first field stands at the end again, so the step from
    // Cancel back to the start is tested too. The collapse and expand buttons are missing from the
    // list because they take no focus.
    const std::vector<QWidget*> order = {
        Child<QLineEdit>(d, "E_IP1_SNMP_Manager"),
        Child<QLineEdit>(d, "E_IP2_SNMP_Manager"),
        Child<QLineEdit>(d, "E_IP3_SNMP_Manager"),
        Child<QLineEdit>(d, "E_IP4_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SM1_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SM2_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SM3_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SM4_SNMP_Manager"),
        Child<QCheckBox>(d, "CB_SNMP_Manager_En_GAT"),
        Child<QLineEdit>(d, "E_GAT1_SNMP_Manager"),
        Child<QLineEdit>(d, "E_GAT2_SNMP_Manager"),
        Child<QLineEdit>(d, "E_GAT3_SNMP_Manager"),
        Child<QLineEdit>(d, "E_GAT4_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SNMP_Manager_Name_Station"),
        Child<QLineEdit>(d, "E_IP1_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_IP2_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_IP3_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_IP4_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_SM1_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_SM2_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_SM3_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_SM4_Modbus_TCP_Slave"),
        Child<QCheckBox>(d, "CB_En_GAT_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_GAT1_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_GAT2_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_GAT3_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_GAT4_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_Port_Modbus_TCP_Slave"),
        Child<QPushButton>(d, "Btn_OK"),
        Child<QPushButton>(d, "Btn_Cancel"),
        Child<QLineEdit>(d, "E_IP1_SNMP_Manager"),
    };
    // The loop counts from this starting point; with another widget focused, each later comparison
    // would be shifted and the failures would say nothing.
    ASSERT_EQ(dialog->focusWidget(), order[0]);
    for (size_t i = 1; i < order.size(); ++i) {
        Key(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), order[i]) << "after " << order[i - 1]->objectName().toStdString();
    }
}

TEST_F(Par_Gen_Dialog, cancel_asks_only_after_a_change)
{
    struct Case {
        const char* name;
        std::function<void(TFParGen&)> action;
        // Whether Cancel is expected to raise the question after the action.
        bool asks;
    };
    const Case cases[] = {
        {"nothing touched", [](TFParGen&) {}, false},
        {"collapse and expand",
         [](TFParGen& d) {
             // Folding changes the layout but no value, so it must not count as a change,
             // whichever section it concerns.
             Child<QPushButton>(d, "Btn_SNMP_Manager_Collapse")->click();
             Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Collapse")->click();
             Child<QPushButton>(d, "Btn_SNMP_Manager_Expande")->click();
         },
         false},
        {"a dot in a byte field",
         [](TFParGen& d) { Key(Child<QLineEdit>(d, "E_IP2_SNMP_Manager"), Qt::Key_Period, u"."_s); }, false},
        {"Enter and Escape",
         [](TFParGen& d) {
             Key(Child<QLineEdit>(d, "E_IP2_SNMP_Manager"), Qt::Key_Return);
             Key(&d, Qt::Key_Escape);
         },
         false},
        {"byte changed and changed back",
         [](TFParGen& d) {
             // The cursor goes to the end so that the Backspace removes just the 7 typed before
             // it. Cancel still asks, because a change is recorded when it happens and not found
             // by comparing the fields with what was loaded. Ticking the gateway box twice below
             // tests the same rule.
             Child<QLineEdit>(d, "E_IP4_SNMP_Manager")->end(false);
             Type(Child<QLineEdit>(d, "E_IP4_SNMP_Manager"), "7");
             Key(Child<QLineEdit>(d, "E_IP4_SNMP_Manager"), Qt::Key_Backspace);
         },
         true},
        {"station name typed", [](TFParGen& d) { Type(Child<QLineEdit>(d, "E_SNMP_Manager_Name_Station"), "x"); },
         true},
        {"gateway box clicked twice",
         [](TFParGen& d) {
             Child<QCheckBox>(d, "CB_En_GAT_Modbus_TCP_Slave")->click();
             Child<QCheckBox>(d, "CB_En_GAT_Modbus_TCP_Slave")->click();
         },
         true},
    };
    for (const Case& c : cases) {
        dialog = std::make_unique<TFParGen>(*t.ctx);
        Show();
        c.action(*dialog);
        t.prompt.Clear();
        // The first question is answered No and the second Yes. A case that asks therefore needs
        // two clicks, the first leaving the dialog open and the second closing it; the other cases
        // leave the answers unused.
        t.prompt.answers = {false, true};
        Child<QPushButton>(*dialog, "Btn_Cancel")->click();
        if (c.asks) {
            ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
            EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Question) << c.name;
            EXPECT_EQ(t.prompt.Last(), Text(469)) << c.name;
            EXPECT_TRUE(dialog->isVisible()) << c.name << ": No keeps the dialog open";
            Child<QPushButton>(*dialog, "Btn_Cancel")->click();
        } else {
            EXPECT_TRUE(t.prompt.messages.empty()) << c.name;
        }
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.name;
        EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
}

TEST_F(Par_Gen_Dialog, the_close_box_closes_without_asking)
{
    Show();
    Type(Edit("E_IP1_SNMP_Manager"), "9");
    // Without a recorded change the silence checked below would prove nothing. Unlike Cancel,
    // closing the window discards the edit with no question.
    ASSERT_TRUE(dialog->Is_Change);
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(t.prompt.messages.empty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Par_Gen_Dialog, collapsing_moves_the_sections_and_the_buttons)
{
    struct Case {
        bool snmp_open, modbus_open;
        // Rectangles are x, y, width and height. The Modbus box starts 6 below the SNMP box: 70 +
        // 244 + 6 = 320 when open, 70 + 26 + 6 = 102 when collapsed. The buttons follow 13 below
        // the Modbus box, 320 + 224 + 13 = 557, and the client height is 41 more, 598.
        QRect snmp, modbus;
        int buttons_top, client_height;
    };
    const Case cases[] = {
        {true, true, {8, 70, 296, 244}, {8, 320, 296, 224}, 557, 598},
        {false, true, {8, 70, 296, 26}, {8, 102, 296, 224}, 339, 380},
        {true, false, {8, 70, 296, 244}, {8, 320, 296, 26}, 359, 400},
        {false, false, {8, 70, 296, 26}, {8, 102, 296, 26}, 141, 182},
    };
    Show();
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.snmp_open) + "/" + std::to_string(c.modbus_open);
        // One dialog runs through all four cases, so some clicks ask for a state that already
        // holds, as both do in the first case, and must then change nothing. click() also works on
        // a button that is hidden at that moment.
        TFParGen& d = *dialog;
        (c.snmp_open ? Child<QPushButton>(d, "Btn_SNMP_Manager_Expande")
                     : Child<QPushButton>(d, "Btn_SNMP_Manager_Collapse"))
            ->click();
        (c.modbus_open ? Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Expande")
                       : Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Collapse"))
            ->click();
        // The state and the positions carry over to the next showing.
        for (int showing = 0; showing < 2; ++showing) {
            EXPECT_EQ(Child<QGroupBox>(d, "GB_SNMP_Manager")->geometry(), c.snmp) << name;
            EXPECT_EQ(Child<QGroupBox>(d, "GB_Modbus_TCP_Slave")->geometry(), c.modbus) << name;
            EXPECT_EQ(Child<QPushButton>(d, "Btn_OK")->y(), c.buttons_top) << name;
            EXPECT_EQ(Child<QPushButton>(d, "Btn_Cancel")->y(), c.buttons_top) << name;
            // This is the size without the window frame, which is why fixed numbers can be
            // expected here.
            EXPECT_EQ(d.size(), QSize(312, c.client_height)) << name;
            EXPECT_EQ(d.GB_SNMP_Manager_Visible, c.snmp_open) << name;
            EXPECT_EQ(Child<QLabel>(d, "L_SNMP_Manager_IP_Add")->isVisible(), c.snmp_open) << name;
            EXPECT_EQ(Child<QPushButton>(d, "Btn_SNMP_Manager_Collapse")->isVisible(), c.snmp_open) << name;
            EXPECT_EQ(Child<QPushButton>(d, "Btn_SNMP_Manager_Expande")->isVisible(), !c.snmp_open) << name;
            // The two buttons of a section share one place and take turns being visible.
            EXPECT_EQ(Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Expande")->geometry(),
                      Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Collapse")->geometry())
                << name;
            EXPECT_EQ(Child<QLabel>(d, "L_Modbus_TCP_Slave_IP_Add")->isVisible(), c.modbus_open) << name;
            // Also done after the second pass, so the dialog is on screen again for the next case.
            // The visibility checks need that, since a child of a hidden window does not count as
            // visible.
            d.reject();
            Show();
        }
        EXPECT_FALSE(d.Is_Change) << name;
    }
}

TEST_F(Par_Gen_Dialog, an_unparsable_file_is_reported_and_the_fields_stay)
{
    // First showing: the design contents stay.
    Write_Test_File(path, "<Par_Gen><SNMP_Agent_IP1>");
    Show();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().contains(path)) << t.prompt.Last().toStdString();
    EXPECT_TRUE(t.prompt.Last().contains(QLatin1String("line 1"))) << t.prompt.Last().toStdString();
    // In the order of Field_Texts. These are the contents the dialog was built with, including "0"
    // for both name and port, and they remain because the failed load writes nothing into the
    // fields.
    const QStringList design = {u"192"_s, u"168"_s, u"0"_s, u"5"_s, u"255"_s, u"255"_s, u"255"_s, u"0"_s, u"192"_s, u"168"_s, u"0"_s, u"1"_s,
                                u"192"_s, u"168"_s, u"0"_s, u"5"_s, u"255"_s, u"255"_s, u"255"_s, u"0"_s, u"192"_s, u"168"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s};
    EXPECT_EQ(Field_Texts(), design);
    EXPECT_FALSE(Child<QCheckBox>(*dialog, "CB_SNMP_Manager_En_GAT")->isChecked());
    EXPECT_TRUE(dialog->isVisible());
    // Reporting the broken file must not alter it.
    EXPECT_EQ(Read_Test_File(path), QByteArray("<Par_Gen><SNMP_Agent_IP1>"));
    dialog->reject();

    // A later showing: what the previous one ended with stays, and so does Is_Change.
    QFile::remove(path);
    // A missing file is no error, so this showing succeeds. The edit after it gives the fields a
    // value that neither the design contents nor a fresh load would produce.
    Show();
    Retype(Edit("E_SM2_SNMP_Manager"), "7");
    const QStringList edited = Field_Texts();
    dialog->close();
    // An empty file counts as unreadable, unlike a missing one, and gets its own wording in the
    // message.
    Write_Test_File(path, "");
    t.prompt.Clear();
    Show();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_TRUE(t.prompt.Last().contains(QLatin1String("empty"))) << t.prompt.Last().toStdString();
    EXPECT_EQ(Field_Texts(), edited);
    EXPECT_TRUE(dialog->Is_Change);
}

TEST_F(Par_Gen_Dialog, a_failed_write_keeps_the_dialog_open_with_its_values)
{
    Show();
    // Created after Show, so the dialog has already loaded without trouble and the only message
    // comes from the failed write. A folder cannot be opened as a file for writing.
    QDir().mkpath(path); // a folder where the file should be
    Retype(Edit("E_IP4_Modbus_TCP_Slave"), "99");
    Child<QPushButton>(*dialog, "Btn_OK")->click();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(1106))) << t.prompt.Last().toStdString();
    EXPECT_GT(t.prompt.Last().size(), t.ctx->Text(1106).size()) << "the system's description follows";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Edit("E_IP4_Modbus_TCP_Slave")->text(), QStringLiteral("99"));

    // OK can be pressed again once the cause is gone.
    QDir(path).removeRecursively();
    // Removes the earlier error from the record; otherwise the check for an empty list after the
    // second OK would fail.
    t.prompt.Clear();
    Child<QPushButton>(*dialog, "Btn_OK")->click();
    EXPECT_TRUE(t.prompt.messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    // Makes sure the load succeeded before value() is used on the next line.
    ASSERT_TRUE(Load_Par_Gen(path).has_value());
    EXPECT_EQ(Load_Par_Gen(path).value().Modbus_TCP_Slave_IP[3], QStringLiteral("99"));
}

TEST_F(Par_Gen_Dialog, the_station_name_takes_fifteen_typed_characters_but_keeps_a_longer_one)
{
    Show();
    QLineEdit* name = Edit("E_SNMP_Manager_Name_Station");
    // Sixteen characters are typed and the last one, P, is dropped.
    Retype(name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(name->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    // The limit concerns the length of the whole name and not the cursor position, so a full field
    // also refuses a character after the third one.
    name->setCursorPosition(3);
    Type(name, "x");
    EXPECT_EQ(name->text(), QStringLiteral("ABCDEFGHIJKLMNO")) << "not in the middle either";
    dialog->reject();

    Communication_Parameters p;
    p.SNMP_Name_of_Station = QStringLiteral("A-name-of-twenty-ch");
    p.SNMP_Name_of_Station += u"s"_s;
    ASSERT_EQ(p.SNMP_Name_of_Station.size(), 20);
    ASSERT_TRUE(Succeeded(Save_Par_Gen(p, path)));
    Show();
    // The limit applies to entering text and not to loading it, so a 20-character name from the
    // file is shown uncut.
    EXPECT_EQ(name->text(), p.SNMP_Name_of_Station);
    name->end(false);
    Type(name, "x");
    EXPECT_EQ(name->text(), p.SNMP_Name_of_Station) << "no 21st character";
    Child<QPushButton>(*dialog, "Btn_OK")->click();
    EXPECT_EQ(Load_Par_Gen(path).value().SNMP_Name_of_Station, p.SNMP_Name_of_Station) << "written back whole";

    // Shortened, it may not grow back beyond fifteen.
    Show();
    name->end(false);
    // 20 characters become 19, still above fifteen, so the "s" that would restore the old name is
    // refused and 19 remain.
    Key(name, Qt::Key_Backspace);
    Type(name, "s");
    EXPECT_EQ(name->text(), p.SNMP_Name_of_Station.left(19));
    // Cleared, it takes fifteen again.
    Show();
    Retype(name, "");
    Type(name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(name->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
}

TEST_F(Par_Gen_Dialog, texts_and_hints_come_from_their_indexes)
{
    const TFParGen& d = *dialog;
    EXPECT_EQ(d.windowTitle(), Text(400));
    // The only caption here with fixed wording; the others are compared with the text table.
    EXPECT_EQ(Child<QLabel>(d, "L_SW_Code")->text(), QStringLiteral("SW51820"));
    EXPECT_EQ(Child<QLabel>(d, "L_SW_Desc")->text(), Text(401));
    EXPECT_EQ(Child<QPushButton>(d, "Btn_OK")->text(), Text(402));
    EXPECT_EQ(Child<QPushButton>(d, "Btn_OK")->toolTip(), Text(480));
    EXPECT_EQ(Child<QPushButton>(d, "Btn_Cancel")->text(), Text(403));
    EXPECT_EQ(Child<QPushButton>(d, "Btn_Cancel")->toolTip(), Text(481));
    EXPECT_EQ(Child<QGroupBox>(d, "GB_SNMP_Manager")->title(), Text(404));
    EXPECT_EQ(Child<QCheckBox>(d, "CB_SNMP_Manager_En_GAT")->text(), Text(407));
    EXPECT_EQ(Child<QLabel>(d, "L_SNMP_Manager_Name_Station")->text(), Text(408));
    EXPECT_EQ(Child<QGroupBox>(d, "GB_Modbus_TCP_Slave")->title(), Text(409));
    EXPECT_EQ(Child<QLabel>(d, "L_ModbusTCPSlave_Port")->text(), Text(413));
    // The key combination is appended to the table's text by the dialog. These buttons show an
    // icon and no text, so the hint is what explains them, and they stay out of the Tab order.
    for (QPushButton* b :
         {Child<QPushButton>(d, "Btn_SNMP_Manager_Collapse"), Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Collapse")}) {
        EXPECT_EQ(b->toolTip(), Text(414) + QStringLiteral(" (Ctrl+Up)")) << "the hint names the key";
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    for (QPushButton* b :
         {Child<QPushButton>(d, "Btn_SNMP_Manager_Expande"), Child<QPushButton>(d, "Btn_Modbus_TCP_Slave_Expande")}) {
        EXPECT_EQ(b->toolTip(), Text(415) + QStringLiteral(" (Ctrl+Down)"));
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    // The position in this list gives the text index, 416 + i, so the order must not be changed.
    // The SNMP gateway box at i = 8 has 424, the station name at i = 13 has 429 and the port at i
    // = 27 has 443.
    const std::vector<QWidget*> hinted = {
        Child<QLineEdit>(d, "E_IP1_SNMP_Manager"),         Child<QLineEdit>(d, "E_IP2_SNMP_Manager"),
        Child<QLineEdit>(d, "E_IP3_SNMP_Manager"),         Child<QLineEdit>(d, "E_IP4_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SM1_SNMP_Manager"),         Child<QLineEdit>(d, "E_SM2_SNMP_Manager"),
        Child<QLineEdit>(d, "E_SM3_SNMP_Manager"),         Child<QLineEdit>(d, "E_SM4_SNMP_Manager"),
        Child<QCheckBox>(d, "CB_SNMP_Manager_En_GAT"),     Child<QLineEdit>(d, "E_GAT1_SNMP_Manager"),
        Child<QLineEdit>(d, "E_GAT2_SNMP_Manager"),        Child<QLineEdit>(d, "E_GAT3_SNMP_Manager"),
        Child<QLineEdit>(d, "E_GAT4_SNMP_Manager"),        Child<QLineEdit>(d, "E_SNMP_Manager_Name_Station"),
        Child<QLineEdit>(d, "E_IP1_Modbus_TCP_Slave"),     Child<QLineEdit>(d, "E_IP2_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_IP3_Modbus_TCP_Slave"),     Child<QLineEdit>(d, "E_IP4_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_SM1_Modbus_TCP_Slave"),     Child<QLineEdit>(d, "E_SM2_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_SM3_Modbus_TCP_Slave"),     Child<QLineEdit>(d, "E_SM4_Modbus_TCP_Slave"),
        Child<QCheckBox>(d, "CB_En_GAT_Modbus_TCP_Slave"), Child<QLineEdit>(d, "E_GAT1_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_GAT2_Modbus_TCP_Slave"),    Child<QLineEdit>(d, "E_GAT3_Modbus_TCP_Slave"),
        Child<QLineEdit>(d, "E_GAT4_Modbus_TCP_Slave"),    Child<QLineEdit>(d, "E_Port_Modbus_TCP_Slave"),
    };
    for (size_t i = 0; i < hinted.size(); ++i) {
        EXPECT_EQ(hinted[i]->toolTip(), Text(416 + static_cast<int>(i))) << hinted[i]->objectName().toStdString();
        EXPECT_FALSE(hinted[i]->objectName().isEmpty());
    }

    // A language switch reaches the dialog through Set_Lang.
    t.ctx->texts.Set(404, QStringLiteral("Gestore SNMP"));
    dialog->Set_Lang();
    EXPECT_EQ(Child<QGroupBox>(d, "GB_SNMP_Manager")->title(), QStringLiteral("Gestore SNMP"));
}

TEST_F(Par_Gen_Dialog, the_top_edge_stays_on_the_screen)
{
    Show();
    const int top = dialog->screen()->availableGeometry().top();
    // Puts the title bar 100 pixels above the usable area, where a user could no longer grab it.
    dialog->move(dialog->x(), top - 100);
    // The dialog corrects its position when it is activated. Sending the event directly keeps the
    // test independent of whether the window system activates the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(dialog.get(), &activate);
    EXPECT_GE(dialog->frameGeometry().top(), top);
}

TEST_F(Par_Gen_Dialog, ok_asks_before_replacing_a_file_it_could_not_read)
{
    // Another project's values are on screen from the previous showing.
    ASSERT_TRUE(Succeeded(Save_Par_Gen(Sample(), path)));
    Show();
    // The values of Sample() stay in the fields, since the failed load that follows does not touch
    // them. An OK would then put them over a file whose contents the user has not seen, and hence
    // the question.
    dialog->reject();
    const QByteArray broken = "<Par_Gen><SNMP_Agent_IP1>";
    Write_Test_File(path, broken);
    Show();
    ASSERT_EQ(t.prompt.messages.size(), 1u);

    struct Step { bool answer; bool written; };
    // No has to come first, because Yes saves and closes the dialog. After No the broken bytes are
    // still in the file and the dialog is open for the second attempt.
    for (const Step step : {Step{false, false}, Step{true, true}}) {
        t.prompt.Clear();
        t.prompt.answers = {step.answer};
        Child<QPushButton>(*dialog, "Btn_OK")->click();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << step.answer;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Question);
        EXPECT_EQ(t.prompt.Last(), Text(1230));
        EXPECT_EQ(dialog->isVisible(), !step.written) << step.answer;
        EXPECT_EQ(Read_Test_File(path), step.written ? Par_Gen_Bytes(Sample()) : broken) << step.answer;
    }

    // A file that reads again is replaced without a question; so is a missing one.
    for (const bool exists : {true, false}) {
        if (!exists)
            QFile::remove(path);
        // Cleared before Show, so the check below covers messages from loading as well as from
        // saving.
        t.prompt.Clear();
        Show();
        Child<QPushButton>(*dialog, "Btn_OK")->click();
        EXPECT_TRUE(t.prompt.messages.empty()) << exists << " " << t.prompt.Last().toStdString();
        EXPECT_FALSE(dialog->isVisible()) << exists;
    }
}

TEST_F(Par_Gen_Dialog, a_paste_into_the_station_name_is_cut_to_the_room_left)
{
    Show();
    QLineEdit* name = Edit("E_SNMP_Manager_Name_Station");
    // The room is 15 minus the current length. With "abc" that leaves 12, so A to L are inserted
    // at the cursor: at position 1 this gives "a", the twelve letters and "bc". A full name has no
    // room and takes nothing.
    struct Case { const char* before; int cursor; const char* paste; const char* after; };
    const Case cases[] = {
        {"", 0, "ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNO"},
        {"abc", 3, "ABCDEFGHIJKLMNOPQRSTUVW", "abcABCDEFGHIJKL"},
        {"abc", 1, "ABCDEFGHIJKLMNOPQRSTUVW", "aABCDEFGHIJKLbc"},
        {"ABCDEFGHIJKLMNO", 15, "xyz", "ABCDEFGHIJKLMNO"},
        {"short", 5, "123", "short123"},
    };
    for (const Case& c : cases) {
        Retype(name, QString::fromLatin1(c.before));
        name->setCursorPosition(c.cursor);
        name->insert(QString::fromLatin1(c.paste)); // what a paste does with the clipboard's text
        EXPECT_EQ(name->text(), QString::fromLatin1(c.after)) << c.before << " + " << c.paste;
    }
    // Pasted over a selection, the selected text makes room.
    Retype(name, QStringLiteral("ABCDEFGHIJKLMNO"));
    // Five selected characters will be replaced, so 15 - 10 = 5 characters fit and "12345" is
    // taken from the ten that were pasted.
    name->setSelection(0, 5);
    name->insert(QStringLiteral("1234567890"));
    EXPECT_EQ(name->text(), QStringLiteral("12345FGHIJKLMNO"));
}

TEST_F(Par_Gen_Dialog, expanding_near_the_bottom_of_the_screen_keeps_the_whole_dialog_on_it)
{
    Show();
    Child<QPushButton>(*dialog, "Btn_SNMP_Manager_Collapse")->click();
    Child<QPushButton>(*dialog, "Btn_Modbus_TCP_Slave_Collapse")->click();
    const QRect area = dialog->screen()->availableGeometry();
    // Leaves about 10 pixels below the collapsed dialog. Opening both sections adds 416 pixels,
    // from 182 to 598, so the dialog has to move up to stay on the screen.
    dialog->move(dialog->x(), area.bottom() - dialog->frameGeometry().height() - 10);
    const int left = dialog->x();
    Child<QPushButton>(*dialog, "Btn_SNMP_Manager_Expande")->click();
    Child<QPushButton>(*dialog, "Btn_Modbus_TCP_Slave_Expande")->click();
    EXPECT_LE(dialog->frameGeometry().bottom(), area.bottom());
    EXPECT_GE(dialog->frameGeometry().top(), area.top());
    // The correction is vertical only.
    EXPECT_EQ(dialog->x(), left);

    // Growing where there is room below moves nothing.
    Child<QPushButton>(*dialog, "Btn_Modbus_TCP_Slave_Collapse")->click();
    // The SNMP section is still open here, and the Modbus section grows by 198 pixels, from 26 to
    // 224. From near the top of the screen there is room for that, so the top edge must not move.
    dialog->move(left, area.top() + 10);
    Child<QPushButton>(*dialog, "Btn_Modbus_TCP_Slave_Expande")->click();
    EXPECT_EQ(dialog->frameGeometry().top(), area.top() + 10);
}

TEST_F(Par_Gen_Dialog, a_station_name_the_device_cannot_store_is_marked_and_warned_about_on_ok)
{
    Communication_Parameters p;
    p.SNMP_Name_of_Station = QStringLiteral("\u65E5\u672C");
    ASSERT_TRUE(Succeeded(Save_Par_Gen(p, path)));
    Show();
    QLineEdit* name = Edit("E_SNMP_Manager_Name_Station");
    // The port field serves as the reference for an unmarked background, so the test does not
    // depend on the colours of the current style.
    const QColor plain = Edit("E_Port_Modbus_TCP_Slave")->palette().color(QPalette::Base);
    EXPECT_NE(name->palette().color(QPalette::Base), plain);
    // The usual hint stays in the first line and the characters concerned are added below it.
    EXPECT_TRUE(name->toolTip().startsWith(Text(429) + QLatin1Char('\n'))) << name->toolTip().toStdString();
    EXPECT_TRUE(name->toolTip().endsWith(QStringLiteral("\u65E5\u672C"))) << name->toolTip().toStdString();

    // The mark follows the text as it is edited: a name that can be stored brings back both the
    // plain colour and the plain hint, and OK then gives no warning.
    Retype(name, QStringLiteral("plant"));
    EXPECT_EQ(name->palette().color(QPalette::Base), plain);
    EXPECT_EQ(name->toolTip(), Text(429));
    Child<QPushButton>(*dialog, "Btn_OK")->click();
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();

    // The warning does not stop the save.
    Show();
    // Set directly because Type handles ASCII only. The message has to end with the euro sign
    // alone after the colon, which shows that the accented letter is not among the characters
    // warned about.
    name->setText(QStringLiteral("caf\u00E9 \u20AC"));
    Child<QPushButton>(*dialog, "Btn_OK")->click();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Warning);
    EXPECT_TRUE(t.prompt.Last().endsWith(QStringLiteral(": \u20AC"))) << t.prompt.Last().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const Result<Communication_Parameters> saved = Load_Par_Gen(path);
    // Checked before the result is dereferenced. The name is stored whole, including the character
    // that was warned about.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SNMP_Name_of_Station, QStringLiteral("caf\u00E9 \u20AC"));
}

TEST_F(Par_Gen_Dialog, ctrl_up_and_ctrl_down_fold_the_section_with_the_focus_and_tab_reaches_its_title)
{
    Show();
    QApplication::setActiveWindow(dialog.get());
    struct Case { const char* section; const char* field; const char* group; const char* first; };
    const Case cases[] = {
        {"SNMP Manager", "E_SM3_SNMP_Manager", "GB_SNMP_Manager", "E_IP1_SNMP_Manager"},
        {"Modbus TCP Slave", "CB_En_GAT_Modbus_TCP_Slave", "GB_Modbus_TCP_Slave", "E_IP1_Modbus_TCP_Slave"},
    };
    for (const Case& c : cases) {
        Child<QWidget>(*dialog, c.field)->setFocus();
        // Measured while the section is open, to be compared after it has been folded and opened
        // again.
        const int full = Child<QGroupBox>(*dialog, c.group)->height();
        Key(dialog->focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(Child<QGroupBox>(*dialog, c.group)->height(), 26) << c.section;
        // The focused field disappears with the folding. The focus moves to the group box, which
        // is what lets the Ctrl+Down below still find its section.
        EXPECT_EQ(dialog->focusWidget(), Child<QWidget>(*dialog, c.group)) << c.section << ": the title line keeps the focus";
        // Tab goes round the dialog and stops on the collapsed title line again.
        QWidget* start = dialog->focusWidget();
        bool seen_again = false;
        // A full round of the open dialog has 30 stops, so 40 presses are enough to come back. The
        // bound turns a title line that Tab cannot reach into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 40 && !seen_again; ++i) {
            Key(dialog->focusWidget(), Qt::Key_Tab);
            seen_again = dialog->focusWidget() == start;
        }
        EXPECT_TRUE(seen_again) << c.section;
        Key(dialog->focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(Child<QGroupBox>(*dialog, c.group)->height(), full) << c.section;
        // Opening puts the focus on the section's first field and not on the one it was folded
        // from: starting in the third SNMP mask byte, it ends in the first address byte.
        EXPECT_EQ(dialog->focusWidget(), Child<QWidget>(*dialog, c.first)) << c.section;
    }
    // OK has the focus: neither section changes; folding is no change of the values.
    Child<QWidget>(*dialog, "Btn_OK")->setFocus();
    Key(dialog->focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(dialog->GB_SNMP_Manager_Visible && dialog->GB_Modbus_TCP_Slave_Visible);
    EXPECT_FALSE(dialog->Is_Change);
}

TEST_F(Par_Gen_Dialog, enter_presses_a_focused_button_but_nothing_in_a_field_and_escape_nothing)
{
    // The application object outlives the single test, so the static makes sure the handler is
    // installed once per process, even when the test is run repeatedly.
    static const bool installed = [] { Press_Focused_Button_On_Enter(*QCoreApplication::instance()); return true; }();
    ASSERT_TRUE(installed);
    Show();
    QApplication::setActiveWindow(dialog.get());
    for (const char* field : {"E_IP1_SNMP_Manager", "E_Port_Modbus_TCP_Slave"}) {
        Edit(field)->setFocus();
        // Return and Escape go to a field. A plain QDialog would close on Escape, and Return could
        // trigger a default button; here both must leave the dialog open.
        Key(Edit(field), Qt::Key_Return, QStringLiteral("\r"));
        Key(Edit(field), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << field;
    }
    // Must come before OK is pressed below, since that creates the file.
    EXPECT_FALSE(QFile::exists(path));
    Child<QPushButton>(*dialog, "Btn_OK")->setFocus();
    Key(Child<QPushButton>(*dialog, "Btn_OK"), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(QFile::exists(path)) << "OK saved";
}
