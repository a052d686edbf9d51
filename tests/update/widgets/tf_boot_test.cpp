/*
 * Drives the update dialog TFBoot through its widgets with a fake echo client, launcher and
 * prompt, so no network, process or message box is involved. A click on the update button checks
 * the address and the firmware file, pings the device, stores the choices, starts the program and
 * waits for its end. The tests stop this path at different steps and look at what was stored,
 * sent, kept and said. Btn_UpdateClick returns after the wait, so checks made meanwhile run from
 * timers or from the poll hook of the echo client.
 */
#include "support/fake_echo_client.h"
#include "support/fake_launcher.h"
#include "support/find_child.h"
#include "support/test_context.h"

#include "compiler/configuration_image.h"
#include "update/widgets/tf_boot.h"
#include "update/widgets/update_wait_window.h"
#include "workspace/text_ids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using E = Fake_Echo_Client;

struct TFBoot_Test : ::testing::Test {
    Test_Context t;
    Fake_Echo_Client echo;
    Fake_Launcher launcher;
    // Declared last and so destroyed first, while the context and the fakes that the dialog works
    // with still exist.
    std::unique_ptr<TFBoot> dlg;

    TFBoot_Test()
    {
        t.ctx->services.echo = &echo;
        t.ctx->services.launcher = &launcher;
        t.Open_New_Project();
        // The update program is handed both files: here they are there unless a test removes one.
        Write_Test_File(Firmware(), "firmware");
        Write_Test_File(t.ctx->files.bank_bin, QByteArray(Image_Size, 'a'));
        dlg = std::make_unique<TFBoot>(*t.ctx);
        // Short limits keep the tests with a silent device quick; a test whose device answers
        // slowly raises them.
        dlg->ping_limits = {20, 150, 1, 2};
    }

    QString Firmware() const { return t.ctx->workspace.master_folder + QStringLiteral("/sim51820.sim"); }

    // The dialog is made the active window by hand, because the focus tests rest on focusWidget(),
    // which gives null while no widget has the focus.
    void Show()
    {
        dlg->show();
        dlg->activateWindow();
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
    }

    void Set_Address(const std::array<QString, 4>& parts)
    {
        Child<QLineEdit>(*dlg, "E_IP1")->setText(parts[0]);
        Child<QLineEdit>(*dlg, "E_IP2")->setText(parts[1]);
        Child<QLineEdit>(*dlg, "E_IP3")->setText(parts[2]);
        Child<QLineEdit>(*dlg, "E_IP4")->setText(parts[3]);
    }

    std::array<QString, 4> Address() const
    {
        return {Child<QLineEdit>(*dlg, "E_IP1")->text(), Child<QLineEdit>(*dlg, "E_IP2")->text(),
                Child<QLineEdit>(*dlg, "E_IP3")->text(), Child<QLineEdit>(*dlg, "E_IP4")->text()};
    }

    static void Type(const QString& keys)
    {
        for (const QChar c : keys) {
            // Looked up anew for each key, because a dot moves the focus: the 0 after "127." has
            // to go to the second field.
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            // Qt numbers the digit keys by their character codes, so '1' is 0x31 as a key too.
            const int key = c == QLatin1Char('.') ? int(Qt::Key_Period) : int(c.unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
};

} // namespace

TEST_F(TFBoot_Test, shows_the_ethernet_form)
{
    Show();
    EXPECT_EQ(dlg->width(), 449);
    // The heights of the panels add up to that of the dialog exactly, so a gap or an extra panel
    // between them shows here.
    EXPECT_EQ(dlg->height(),
              Child<Dialog_Header>(*dlg, "P_Title")->height() + Child<QWidget>(*dlg, "P_IP_Address")->height()
                  + Child<QWidget>(*dlg, "P_Options")->height() + Child<QWidget>(*dlg, "P_Change")->height()
                  + Child<QWidget>(*dlg, "P_Button")->height());
    EXPECT_EQ(dlg->windowTitle(), t.ctx->Text(1002));
    EXPECT_EQ(Child<QLabel>(*dlg, "L_SW_Code")->text(), QStringLiteral("SW51820"));
    EXPECT_EQ(Child<QComboBox>(*dlg, "CB_Update_Options")->count(), 3);
    EXPECT_EQ(Child<QComboBox>(*dlg, "CB_Update_Options")->currentIndex(), 0);
    EXPECT_FALSE(Child<QCheckBox>(*dlg, "CB_Update_Option_Read_Back")->isChecked());
    EXPECT_EQ(Child<QPushButton>(*dlg, "Btn_Update")->text(), t.ctx->Text(1020));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(*dlg, "E_IP1"));
}

TEST_F(TFBoot_Test, texts_are_taken_at_every_showing)
{
    Show();
    dlg->hide();
    // The texts change while the dialog is hidden, and the same dialog object must pick them up
    // when it is shown again.
    t.ctx->texts.Set(1016, QStringLiteral("Solo firmware"));
    t.ctx->texts.Set(1020, QStringLiteral("Aggiorna"));
    Show();
    EXPECT_EQ(Child<QComboBox>(*dlg, "CB_Update_Options")->itemText(1), QStringLiteral("Solo firmware"));
    EXPECT_EQ(Child<QPushButton>(*dlg, "Btn_Update")->text(), QStringLiteral("Aggiorna"));
}

TEST_F(TFBoot_Test, a_dot_moves_to_the_next_field_and_is_never_inserted)
{
    // An empty setting puts nothing into the fields, so what they hold afterwards comes from the
    // keys alone.
    t.ctx->settings.ipaddress.clear();
    Show();
    Type(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Address(), (std::array<QString, 4>{u"127"_s, u"0"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(*dlg, "E_IP4"));
    // There is no field after the fourth, so the dot is dropped without selecting the text again:
    // the 2 lands behind the 1 and gives 12.
    Type(QStringLiteral(".2"));
    EXPECT_EQ(Child<QLineEdit>(*dlg, "E_IP4")->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(*dlg, "E_IP4"));
}

TEST_F(TFBoot_Test, a_field_taking_the_focus_selects_its_text)
{
    Show();
    // QLineEdit selects its text by itself when the focus comes by Tab, but not by mouse or by
    // code, so the last two reasons test what the form adds.
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::OtherFocusReason}) {
        // The focus has to leave the third field first, or setFocus would change nothing there in
        // the later rounds.
        Child<QLineEdit>(*dlg, "E_IP1")->setFocus(Qt::OtherFocusReason);
        Child<QLineEdit>(*dlg, "E_IP3")->setText(QStringLiteral("205"));
        Child<QLineEdit>(*dlg, "E_IP3")->setCursorPosition(1);
        Child<QLineEdit>(*dlg, "E_IP3")->setFocus(reason);
        QApplication::processEvents();
        EXPECT_EQ(Child<QLineEdit>(*dlg, "E_IP3")->selectedText(), QStringLiteral("205")) << "reason " << reason;
    }
}

TEST_F(TFBoot_Test, the_fields_follow_a_valid_remembered_address_only)
{
    t.ctx->settings.ipaddress = QStringLiteral("192.168.2.205");
    Show();
    EXPECT_EQ(Address(), (std::array<QString, 4>{QStringLiteral("192"), u"168"_s, u"2"_s, u"205"_s}));
    dlg->hide();

    // Nothing, three parts, a part above 255 and a part that is no number: each is ignored, and
    // what the fields held while hidden stays.
    for (const char* invalid : {"", "10.0.0", "10.0.0.256", "10.0.0.x"}) {
        t.ctx->settings.ipaddress = QString::fromLatin1(invalid);
        Set_Address({QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        Show();
        EXPECT_EQ(Address(), (std::array<QString, 4>{QStringLiteral("10"), u"1"_s, u"2"_s, u"3"_s})) << '[' << invalid << ']';
        dlg->hide();
    }
}

TEST_F(TFBoot_Test, an_answered_ping_remembers_the_choices_and_starts_the_update_program)
{
    // A folder copied in from elsewhere may hold a double quote: the image path must reach the program whole.
    t.Open_New_Project(QStringLiteral("The \"best\" plant"));
    Show();
    // The blanks travel unchanged: the parts join to " 127.0.0 .1", which is what gets pinged,
    // remembered and handed to the program.
    Set_Address({u" 127"_s, u"0"_s, u"0 "_s, u"1"_s});
    // Entry 1 sends firmware alone, so reading back shows as FW FR while the two words of the
    // configuration stay NO.
    Child<QComboBox>(*dlg, "CB_Update_Options")->setCurrentIndex(1);
    Child<QCheckBox>(*dlg, "CB_Update_Option_Read_Back")->setChecked(true);
    echo.script = {E::Answer()};

    dlg->Btn_UpdateClick();

    ASSERT_EQ(t.prompt.messages.size(), 1u) << t.prompt.Last().toStdString();
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Information);
    EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(Text_Update_Ended).arg(0))) << t.prompt.Last().toStdString();
    EXPECT_EQ(echo.targets.value(0), QStringLiteral(" 127.0.0 .1"));
    EXPECT_EQ(t.ctx->settings.ipaddress, QStringLiteral(" 127.0.0 .1"));
    EXPECT_EQ(t.ctx->run_time.Update_Option_Index, 1);
    EXPECT_TRUE(t.ctx->run_time.Update_Read_Back);
    ASSERT_EQ(launcher.calls.size(), 1u);
    const Fake_Launcher::Call& call = launcher.calls[0];
    EXPECT_EQ(call.program, t.dir.filePath(QStringLiteral("TCP_51820_Update.exe")));
    EXPECT_EQ(call.arguments,
              QStringList({u" 127.0.0 .1"_s, u"2007"_s, u"FW"_s, u"FR"_s, u"NO"_s, u"NO"_s, t.ctx->workspace.master_folder + QStringLiteral("/sim51820.sim"),
                           t.dir.filePath(QStringLiteral("PROJECTS/The \"best\" plant/bin/bank.bin"))}));
    EXPECT_FALSE(call.hidden);
    EXPECT_EQ(call.path_arguments, Updater_Path_Arguments);
    EXPECT_TRUE(dlg->isVisible());

    // The same run of the program offers the same choices again.
    dlg->hide();
    Show();
    EXPECT_EQ(Child<QComboBox>(*dlg, "CB_Update_Options")->currentIndex(), 1);
    EXPECT_TRUE(Child<QCheckBox>(*dlg, "CB_Update_Option_Read_Back")->isChecked());
}

TEST_F(TFBoot_Test, a_failed_ping_stores_nothing_and_says_why)
{
    struct Case {
        const char* name;
        std::vector<E::Echo> echoes;
        Fake_Prompt::Message::Kind kind;
        QString text;
    };
    // The first failure decides the message: a send error after a silence still reads as no
    // answer, while after an answer it is reported as a send error. The last case also shows that
    // one answer is not enough for the ping to pass.
    const Case cases[] = {
        {"no answer", {E::Silence()}, Fake_Prompt::Message::Warning, t.ctx->Text(1036)},
        {"not an address", {E::Send_Error(Echo_Send_Result::Bad_Address)}, Fake_Prompt::Message::Error, t.ctx->Text(1037)},
        {"send failed", {E::Send_Error(Echo_Send_Result::Failed, QStringLiteral("Network is unreachable"))},
         Fake_Prompt::Message::Error, t.ctx->Text(1037) + QStringLiteral("\nNetwork is unreachable")},
        {"no privilege", {E::Send_Error(Echo_Send_Result::Not_Permitted)}, Fake_Prompt::Message::Error,
         t.ctx->Text(1140)},
        // The device was already silent once: that is what the user learns.
        {"no answer, then send failed", {E::Silence(), E::Send_Error(Echo_Send_Result::Failed)},
         Fake_Prompt::Message::Warning, t.ctx->Text(1036)},
        {"answered, then send failed", {E::Answer(), E::Send_Error(Echo_Send_Result::Failed)},
         Fake_Prompt::Message::Error, t.ctx->Text(1037)},
    };
    EXPECT_TRUE(t.ctx->Text(1140).contains(QStringLiteral("net.ipv4.ping_group_range")));
    Show();
    for (const Case& c : cases) {
        t.prompt.Clear();
        t.ctx->settings.ipaddress = QStringLiteral("10.9.8.7");
        Set_Address({u"127"_s, u"0"_s, u"0"_s, u"1"_s});
        Child<QComboBox>(*dlg, "CB_Update_Options")->setCurrentIndex(2);
        echo.script = c.echoes;
        echo.sends = 0;
        dlg->Btn_UpdateClick();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, c.kind) << c.name;
        EXPECT_EQ(t.prompt.Last(), c.text) << c.name;
        EXPECT_EQ(t.ctx->settings.ipaddress, QStringLiteral("10.9.8.7")) << c.name;
        EXPECT_EQ(t.ctx->run_time.Update_Option_Index, 0) << c.name;
        EXPECT_TRUE(launcher.calls.empty()) << c.name;
    }
}

TEST_F(TFBoot_Test, an_address_no_device_can_have_is_refused_without_an_echo)
{
    const std::array<QString, 4> addresses[] = {
        {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255")}, {QStringLiteral("224"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("239"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
    };
    Show();
    // An answer stands ready, so a ping that went out would succeed; a count of 0 sends shows that
    // the refusal came before it.
    echo.script = {E::Answer()};
    for (const auto& address : addresses) {
        t.prompt.Clear();
        Set_Address(address);
        dlg->Btn_UpdateClick();
        const std::string name = dlg->IP_Address_Text().toStdString();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << name;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error) << name;
        EXPECT_EQ(t.prompt.Last(), t.ctx->Text(1037)) << name;
    }
    EXPECT_EQ(echo.sends, 0u);
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_EQ(t.ctx->settings.ipaddress, Application_Settings().ipaddress);
}

TEST_F(TFBoot_Test, an_update_program_that_cannot_start_is_reported_with_its_path)
{
    // Start itself fails here, after a good ping, and the message joins text 1141, the path of the
    // program and the reason.
    launcher.start_error = Error{{}, 0, 0, QStringLiteral("No such file or directory")};
    echo.script = {E::Answer()};
    Show();
    Set_Address({QStringLiteral("127"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
    dlg->Btn_UpdateClick();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_EQ(t.prompt.Last(), t.ctx->Text(1141) + t.dir.filePath(QStringLiteral("TCP_51820_Update.exe"))
                                   + QStringLiteral("\nNo such file or directory"));
    EXPECT_TRUE(Sent_Images(t.ctx->open_project_folder).empty()) << "an image never handed over was kept";
}

TEST_F(TFBoot_Test, while_the_ping_runs_events_are_handled_but_no_second_ping_or_close)
{
    Show();
    Set_Address({QStringLiteral("127"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
    echo.script = {{{}, 40, 3}};
    // Each echo is answered at its fourth poll: on a loaded machine that may take longer than the
    // fixture's 20 ms, and a third echo would go out.
    dlg->ping_limits.reply_timeout_ms = 2000;
    dlg->ping_limits.total_ms = 10000;
    bool timer_fired = false;
    // Queued before the click, so it can fire only from events handled inside Btn_UpdateClick,
    // which does not return until the ping is over.
    QTimer::singleShot(0, dlg.get(), [&] { timer_fired = true; });
    int checked_polls = 0;
    echo.on_poll = [&] {
        // The checks are made at the first poll alone; the counter goes on and shows at the end
        // that the hook was reached.
        if (checked_polls++ > 0)
            return;
        EXPECT_TRUE(timer_fired) << "events are handled between the steps";
        EXPECT_GT(echo.sends, 0u) << "the ping is under way";
        EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Update")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Cancel")->isEnabled());
        const size_t sends = echo.sends;
        dlg->Btn_UpdateClick();
        EXPECT_EQ(echo.sends, sends) << "a second click started a second ping";
        dlg->reject();
        EXPECT_TRUE(dlg->isVisible()) << "closed in the middle of the ping";
    };
    dlg->Btn_UpdateClick();
    EXPECT_GT(checked_polls, 0);
    // Two answered echoes make a good ping here, and the nested click has added none.
    EXPECT_EQ(echo.sends, 2u);
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_Update")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_Cancel")->isEnabled());
}

TEST_F(TFBoot_Test, coming_back_into_view_keeps_what_the_user_entered)
{
    t.ctx->settings.ipaddress = QStringLiteral("192.168.2.205");
    Show();
    Set_Address({u"10"_s, u"1"_s, u"2"_s, u"3"_s});
    Child<QComboBox>(*dlg, "CB_Update_Options")->setCurrentIndex(2);
    // Moved away from where it stood, so a dialog that placed itself afresh would be noticed.
    const QPoint moved = dlg->pos() + QPoint(7, 5);
    dlg->move(moved);
    // The window system shows the dialog again, for example after a switch of desktop.
    QShowEvent again;
    QSpontaneKeyEvent::setSpontaneous(&again);
    // event() is public in QObject but protected in QWidget, hence the cast.
    static_cast<QObject*>(dlg.get())->event(&again); // sendEvent would clear the flag
    EXPECT_EQ(Address(), (std::array<QString, 4>{u"10"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(Child<QComboBox>(*dlg, "CB_Update_Options")->currentIndex(), 2);
    EXPECT_EQ(dlg->pos(), moved);
}

TEST_F(TFBoot_Test, cancel_closes_without_anything_else)
{
    Show();
    Child<QPushButton>(*dlg, "Btn_Cancel")->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(echo.sends, 0u);
    EXPECT_TRUE(t.prompt.messages.empty());
}

namespace {

struct TFBoot_Update_Test : TFBoot_Test {
    TFBoot_Update_Test()
    {
        echo.script = {E::Answer()};
        Show();
        Set_Address({u"127"_s, u"0"_s, u"0"_s, u"1"_s});
        Child<QComboBox>(*dlg, "CB_Update_Options")->setCurrentIndex(2);
    }

    // Gives the fake a fresh answer before the click, so a test can update several times in a row.
    void Update()
    {
        echo.script = {E::Answer()};
        dlg->Btn_UpdateClick();
    }

    // Read from disk at each call, oldest first, so back() is the image kept last.
    std::vector<Sent_Image> Sent() const { return Sent_Images(t.ctx->open_project_folder); }
    QString Change_Line() const { return Child<QLabel>(*dlg, "L_Change")->text(); }
};

} // namespace

TEST_F(TFBoot_Update_Test, the_update_program_runs_under_a_window_that_keeps_answering_and_takes_no_input)
{
    // A negative time leaves the fake program running until Finish is called, which the second
    // timer below does.
    launcher.end_after_ms = -1;
    bool checked = false;
    bool other_timer_fired = false;
    QTimer::singleShot(0, dlg.get(), [&] { other_timer_fired = true; });
    // Btn_UpdateClick blocks in the wait, so the look at the window has to come from a timer that
    // runs inside it. `checked` is set first, so it tells that the timer ran even when the ASSERT
    // leaves the lambda.
    QTimer::singleShot(50, dlg.get(), [&] {
        checked = true;
        auto* wait = qobject_cast<Update_Wait_Window*>(QApplication::activeModalWidget());
        ASSERT_NE(wait, nullptr) << "no modal window over the update dialog";
        EXPECT_EQ(wait->parentWidget(), dlg.get());
        EXPECT_TRUE(other_timer_fired) << "events are not handled while the program runs";
        EXPECT_EQ(Child<QLabel>(*wait, "L_Update_Running")->text(), t.ctx->Text(Text_Update_Running).arg(0));
        EXPECT_FALSE(wait->accessibleName().isEmpty());
        // Neither Escape nor the window's close ends the wait: only the program's end does.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(wait, &escape);
        wait->close();
        EXPECT_TRUE(wait->isVisible());
        // This ends the wait and lets Update return; code 3 reappears in the message.
        launcher.last->Finish({Program_End::Exited, 3, {}});
    });
    Update();
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(Text_Update_Ended).arg(3))) << t.prompt.Last().toStdString();
}

TEST_F(TFBoot_Update_Test, says_how_the_update_program_ended_and_records_it_with_the_kept_image)
{
    struct Case {
        const char* name;
        Program_End end;
        int end_after_ms;
        Fake_Prompt::Message::Kind kind;
        QString message;
        Sent_Image::End recorded;
    };
    const QString program = t.dir.filePath(u"TCP_51820_Update.exe"_s);
    const Case cases[] = {
        {"ended", {Program_End::Exited, 0, {}}, 0, Fake_Prompt::Message::Information, t.ctx->Text(Text_Update_Ended).arg(0),
         Sent_Image::End::Exited},
        {"its own code", {Program_End::Exited, 3, {}}, 0, Fake_Prompt::Message::Information,
         t.ctx->Text(Text_Update_Ended).arg(3), Sent_Image::End::Exited},
        {"crashed", {Program_End::Crashed, 0, Error{program, 0, 0, u"Process crashed"_s}}, 0, Fake_Prompt::Message::Warning,
         t.ctx->Text(Text_Update_Crashed) + u"Process crashed"_s, Sent_Image::End::Crashed},
        // The limit is shortened here; the program is not ended.
        {"still running", {}, -1, Fake_Prompt::Message::Information, t.ctx->Text(Text_Update_Still_Running).arg(0),
         Sent_Image::End::Still_Running},
    };
    // Matters to the fourth case alone; the programs of the others end after 0 ms.
    dlg->update_wait_limit_ms = 100;
    for (const Case& c : cases) {
        t.prompt.Clear();
        launcher.end = c.end;
        launcher.end_after_ms = c.end_after_ms;
        Update();
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, c.kind) << c.name;
        EXPECT_TRUE(t.prompt.Last().startsWith(c.message)) << c.name << ": " << t.prompt.Last().toStdString();
        EXPECT_TRUE(t.prompt.Last().contains(u"bin/sent/"_s)) << c.name << ": where the image is kept";
        ASSERT_FALSE(Sent().empty()) << c.name;
        // The updates follow each other quickly and may share a second, yet the newest is still
        // last, as images of one second keep their order.
        EXPECT_EQ(Sent().back().end, c.recorded) << c.name;
        EXPECT_EQ(Sent().back().exit_code, c.end.exit_code) << c.name;
        // Fails just when a program meant to go on has ended: giving up the wait must leave it
        // running.
        EXPECT_FALSE(launcher.last->Has_Ended() && c.end_after_ms < 0) << c.name << ": the program was ended";
    }
}

TEST_F(TFBoot_Update_Test, a_program_that_does_not_start_after_all_is_reported_and_keeps_no_image)
{
    // The launcher accepts the start and the failure comes as the program's end, so the dialog
    // learns of it in the wait. The outcome matches that of a start refused at once: text 1141 and
    // no image kept.
    launcher.end = {Program_End::Not_Started, 0, Text_Error(u"x"_s, Text_Winepath_Failed, {u"/a"_s, u"no prefix"_s})};
    Update();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(1141))) << t.prompt.Last().toStdString();
    EXPECT_TRUE(t.prompt.Last().endsWith(u"no prefix"_s)) << t.prompt.Last().toStdString();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TFBoot_Update_Test, a_missing_firmware_file_is_asked_about_before_anything_starts)
{
    ASSERT_TRUE(QFile::remove(Firmware()));
    struct Case { int option; bool asked; bool answer; bool started; };
    // Entry 2 sends no firmware, so nothing is asked although the file is gone. With 0 and 1 a No
    // ends the update before the ping, and with 1 a Yes is seen to go on without the file.
    const Case cases[] = {
        {0, true, false, false}, {1, true, false, false}, {1, true, true, true}, {2, false, false, true},
    };
    for (const Case& c : cases) {
        t.prompt.Clear();
        launcher.calls.clear();
        echo.sends = 0;
        t.prompt.answers = {c.answer};
        Child<QComboBox>(*dlg, "CB_Update_Options")->setCurrentIndex(c.option);
        Update();
        const std::string name = "option " + std::to_string(c.option) + (c.answer ? " yes" : " no");
        ASSERT_FALSE(t.prompt.messages.empty()) << name;
        EXPECT_EQ(t.prompt.messages[0].kind == Fake_Prompt::Message::Question, c.asked) << name;
        if (c.asked) {
            EXPECT_EQ(t.prompt.messages[0].text,
                      t.ctx->Text(Text_Firmware_Missing).arg(QDir::toNativeSeparators(Firmware())))
                << name;
        }
        EXPECT_EQ(launcher.calls.size(), c.started ? 1u : 0u) << name;
        EXPECT_EQ(echo.sends > 0, c.started) << name << ": a No pings nothing";
    }
}

TEST_F(TFBoot_Update_Test, the_newest_images_stay_saying_so_and_the_option_turns_keeping_off)
{
    // Fills the folder to its limit, a minute apart from 9:00, so one update more pushes out just
    // the first and 9:01 becomes the oldest.
    for (int minute = 0; minute < Kept_Images_Limit; ++minute)
        ASSERT_TRUE(Keep_Sent_Image(t.ctx->open_project_folder, "old", u"127.0.0.1"_s, 2, false,
                                    QDateTime(QDate(2026, 1, 1), QTime(9, minute), Qt::UTC)));
    Update();
    EXPECT_EQ(Sent().size(), size_t(Kept_Images_Limit));
    EXPECT_EQ(Sent().front().sent, QDateTime(QDate(2026, 1, 1), QTime(9, 1), Qt::UTC));
    EXPECT_TRUE(t.prompt.Last().contains(t.ctx->Text(Text_Kept_Images_Removed).arg(1).arg(Kept_Images_Limit)))
        << t.prompt.Last().toStdString();

    // With keeping off, the newest entry stays the one from before, and the message is the bare
    // end text without the place of an image.
    t.ctx->settings.keep_sent_images = false;
    const QDateTime newest = Sent().back().sent;
    t.prompt.Clear();
    Update();
    EXPECT_EQ(Sent().back().sent, newest);
    EXPECT_EQ(t.prompt.Last(), t.ctx->Text(Text_Update_Ended).arg(0));
}

TEST_F(TFBoot_Update_Test, the_change_line_follows_the_typed_address)
{
    // Nothing has been sent to this address yet, so there is no earlier image to compare with and
    // no button for details.
    EXPECT_EQ(Change_Line(), t.ctx->Text(Text_First_Update).arg(u"127.0.0.1"_s));
    EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Details")->isVisibleTo(dlg.get()));
    EXPECT_EQ(Child<QLabel>(*dlg, "L_Change")->accessibleName(),
              t.ctx->Text(Text_Change_Name) + u": "_s + Change_Line()) << "a screen reader hears the line";
    EXPECT_FALSE(Child<QLabel>(*dlg, "L_Change")->accessibleDescription().isEmpty());

    Update();
    // The time is kept in UTC and shown in local time, to the minute.
    const QString when = Sent().back().sent.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
    EXPECT_EQ(Change_Line(), t.ctx->Text(Text_Same_As_Sent).arg(when)) << "right after the update";
    // The line follows the field without a click or a ping: .2 has no update behind it, and going
    // back to .1 brings the comparison back.
    Child<QLineEdit>(*dlg, "E_IP4")->setText(u"2"_s);
    EXPECT_EQ(Change_Line(), t.ctx->Text(Text_First_Update).arg(u"127.0.0.2"_s));
    Child<QLineEdit>(*dlg, "E_IP4")->setText(u"1"_s);
    EXPECT_EQ(Change_Line(), t.ctx->Text(Text_Same_As_Sent).arg(when));

    // A firmware-only update did not send the configuration: the line keeps to the last that did.
    Child<QComboBox>(*dlg, "CB_Update_Options")->setCurrentIndex(1);
    Update();
    EXPECT_EQ(Change_Line(), t.ctx->Text(Text_Same_As_Sent).arg(when));
}

TEST_F(TFBoot_Update_Test, a_change_line_longer_than_its_panel_ends_in_dots_and_is_whole_in_the_hint)
{
    // arg() replaces every %1, so the line becomes sixty copies of the address, some 600
    // characters, more than the panel holds.
    t.ctx->texts.Set(Text_First_Update, QStringLiteral("%1 ").repeated(60));
    dlg->Show_Change();
    const QLabel* line = Child<QLabel>(*dlg, "L_Change");
    EXPECT_TRUE(line->text().endsWith(u"..."_s)) << line->text().toStdString();
    // Measures the wrapped text at the width of the label, as dots at the end alone would not show
    // that the lines fit the panel.
    EXPECT_LE(line->heightForWidth(line->width()), Child<QWidget>(*dlg, "P_Change")->height());
    EXPECT_EQ(line->toolTip(), t.ctx->Text(Text_First_Update).arg(u"127.0.0.1"_s));
}
