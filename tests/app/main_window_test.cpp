/*
 * Drives the program's main window from start-up to closing and checks what a user would notice:
 * captions, focus, timer state, message boxes, opened links and the files left in the test folder.
 * Each test gets a fresh context and prepares settings, folders or fakes in it. It then builds the
 * window, acts through the window's own handlers or through synthetic events, and looks child
 * widgets up by object name. The order matters, because start-up acts on the stored settings and
 * folders it finds. Message boxes and file choosers are recorded by a fake prompt, and some tests
 * also replace the HTTP client or the browser.
 */
#include "support/fake_http_client.h"
#include "support/find_child.h"
#include "support/succeeded.h"
#include "support/test_context.h"

#include "app/termination_signal.h"
#include "app/tf_corbalte_firmware.h"
#include "app/tf_open_conf.h"
#include "workspace/maker_links.h"
#include "workspace/product_identity.h"

#include <QDesktopServices>
#include <QDir>
#include <QMouseEvent>
#include <QUrl>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// Takes the web addresses the program opens instead of the system's browser.
class Url_Catcher : public QObject {
    Q_OBJECT
public:
    // The handlers are registered for the whole process, not for one window. Qt calls "Open" by
    // name through the meta-object, so the method has to remain a slot with exactly this name, and
    // the class needs Q_OBJECT and the moc include at the end of the file.
    Url_Catcher()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Without this, QDesktopServices would go on sending links to a destroyed object in the tests
    // that follow.
    ~Url_Catcher() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Delivers one mouse event synchronously, so its effects can be checked on the next line. The
// point is in the widget's own coordinates. "button" is the one that caused the event and
// "buttons" are those held afterwards: a left press passes LeftButton for both, its release passes
// LeftButton and NoButton, and a plain move passes NoButton twice.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The context is declared before the window on purpose: members are destroyed in reverse order,
// and the window was built on a reference to the context. The window stays null until a test
// creates it, which leaves time to prepare the folder first.
struct Main_Window_Test : ::testing::Test {
    Test_Context t;
    std::unique_ptr<TFCorbalteFirmWare> window;

    void Start()
    {
        window = std::make_unique<TFCorbalteFirmWare>(*t.ctx);
        window->Create_Dialogs();
    }
    // Has to run before Start, which is when the stored project name is taken up. A failed ASSERT
    // in here marks the test as failed but returns only from this helper, so the calling test runs
    // on.
    void Write_Settings(const QString& project)
    {
        Application_Settings s;
        s.projectname = project;
        ASSERT_TRUE(Succeeded(Save_Setting(s, t.dir.filePath(QStringLiteral("Corbalt.xml")))));
    }
};

} // namespace

TEST_F(Main_Window_Test, first_start_on_an_empty_folder)
{
    // Removes whatever the context had put in the folder, so the three folders checked below can
    // only come from the start itself.
    QDir(t.dir.path()).removeRecursively();
    QDir().mkpath(t.dir.path());
    Start();
    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QDir(t.dir.filePath(QString::fromLatin1(name))).exists()) << name;
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(Window_Title));
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf_L2")->text(),
              QStringLiteral("Use Step1 to open or create new configuration"));
    EXPECT_EQ(window->size(), QSize(694, 396));
    EXPECT_FALSE(Child<QTimer>(*window, "Timer_Update")->isActive());

    for (QPushButton* step :
         {Child<QPushButton>(*window, "Btn_Prm_Gen"), Child<QPushButton>(*window, "Btn_SNMP_Manager_Access"),
          Child<QPushButton>(*window, "Btn_CreateBin"), Child<QPushButton>(*window, "Btn_Report")}) {
        // Cleared for each button, so that the count below means exactly one error per refused
        // step and not a running total.
        t.prompt.Clear();
        window->Btn_Click(step);
        ASSERT_EQ(t.prompt.messages.size(), 1u);
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
        EXPECT_EQ(t.prompt.Last(), QStringLiteral("Error! Project not Valid"));
    }

    window->close();
    // Closing is what writes the settings, so a first session leaves a settings file behind even
    // though no project was opened.
    EXPECT_TRUE(QFile::exists(t.dir.filePath(QStringLiteral("Corbalt.xml"))));
}

// Covers the case where the folder exists; the vanished folder has its own test below.
TEST_F(Main_Window_Test, reopens_a_remembered_project_only_while_its_folder_exists)
{
    Write_Settings(QStringLiteral("Plant"));
    QDir().mkpath(t.dir.filePath(QStringLiteral("PROJECTS/Plant")));
    Start();
    EXPECT_TRUE(t.ctx->Project_Is_Open());
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(),
              QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf_L2")->text(), QStringLiteral("Plant"));
    // The file paths in the context must follow the reopened project as well, not just the labels.
    EXPECT_EQ(t.ctx->files.par_gen, t.dir.filePath(QStringLiteral("PROJECTS/Plant/ParGen.xml")));
}

TEST_F(Main_Window_Test, report_saves_the_open_projects_pdf_where_the_user_chose_or_says_why_not)
{
    Write_Settings(QStringLiteral("Plant"));
    const QString project = t.dir.filePath(QStringLiteral("PROJECTS/Plant"));
    QDir().mkpath(project + QStringLiteral("/bin"));
    Write_Test_File(project + QStringLiteral("/SNMP_Agent.xml"),
                    "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" Community_String=\"public\""
                    " OID=\"1.3.6.1.2.1.1.5.0\" Type=\"String\" Mode=\"Get\" Time=\"1000\" Position=\"0\" Number_Bytes=\"16\""
                    " ConvertFrom=\"None\"/></SNMP_Agent_Access>");
    Start();
    ASSERT_TRUE(t.ctx->Project_Is_Open());
    const QString pdf = t.dir.filePath(QStringLiteral("Plant.pdf"));
    const QString nowhere = t.dir.filePath(QStringLiteral("no/such/folder/Plant.pdf"));
    // Two answers for three clicks: the first click gets the writable path, the second gets a path
    // whose folders don't exist, and the third finds the list used up, which counts as a cancelled
    // chooser.
    t.prompt.files = {pdf, nowhere};

    window->Btn_Click(Child<QPushButton>(*window, "Btn_Report"));
    EXPECT_TRUE(Read_Test_File(pdf).startsWith("%PDF-"));
    EXPECT_EQ(t.prompt.messages.back().kind, Fake_Prompt::Message::Information);
    EXPECT_TRUE(t.prompt.Last().endsWith(pdf)) << t.prompt.Last().toStdString();

    window->Btn_Click(Child<QPushButton>(*window, "Btn_Report"));
    EXPECT_EQ(t.prompt.messages.back().kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().startsWith(QStringLiteral("The report was not saved: "))) << t.prompt.Last().toStdString();

    // After clearing, the single entry must be the file question itself. That proves a cancelled
    // chooser is followed by neither a success message nor an error.
    t.prompt.Clear();
    window->Btn_Click(Child<QPushButton>(*window, "Btn_Report")); // the chooser cancelled
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::File);
}

TEST_F(Main_Window_Test, a_vanished_project_stays_remembered_but_closed)
{
    Write_Settings(QStringLiteral("Gone"));
    Start();
    EXPECT_FALSE(t.ctx->Project_Is_Open());
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
    window->close();
    // Read back from the file after closing: the save on exit must not replace the remembered name
    // with an empty one just because no project is open.
    EXPECT_EQ(Load_Setting(t.dir.filePath(QStringLiteral("Corbalt.xml"))).value().projectname, QStringLiteral("Gone"));
}

TEST_F(Main_Window_Test, timer_runs_only_while_both_flags_are_on)
{
    Start();
    struct Case { bool internet, update, active; };
    // The case with both flags on has to remain last, because the checks after the loop rely on
    // the flags it leaves in the settings.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        t.ctx->settings.enable_internet = c.internet;
        t.ctx->settings.enable_update = c.update;
        window->Update_Timer_State();
        EXPECT_EQ(Child<QTimer>(*window, "Timer_Update")->isActive(), c.active) << c.internet << c.update;
        // The interval is in milliseconds, so the first check is due after one minute, and this
        // holds whether the timer is running or not.
        EXPECT_EQ(Child<QTimer>(*window, "Timer_Update")->interval(), 60000);
    }
    // Calls the timeout handler directly instead of waiting a minute. From then on the interval is
    // 7200000 ms, which is two hours, and the timer keeps running.
    window->Timer_UpdateTimer();
    EXPECT_EQ(Child<QTimer>(*window, "Timer_Update")->interval(), 7200000);
    EXPECT_TRUE(Child<QTimer>(*window, "Timer_Update")->isActive());
    EXPECT_FALSE(Child<QLabel>(*window, "LL_Update")->isVisible());
}

TEST_F(Main_Window_Test, a_settings_file_that_cannot_be_written_never_blocks_closing)
{
    // The blocking folder is made only after the start, so the one message counted below comes
    // from the save on closing.
    Start();
    // A folder where the file should be makes the save fail.
    QDir().mkpath(t.dir.filePath(QStringLiteral("Corbalt.xml")));
    window->show();
    EXPECT_TRUE(window->close());
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_TRUE(t.prompt.Last().startsWith(QStringLiteral("The settings could not be saved: ")));
}

TEST_F(Main_Window_Test, closing_on_a_signal_shows_no_box_that_nobody_answers)
{
    Start();
    QDir().mkpath(t.dir.filePath(QStringLiteral("Corbalt.xml")));
    window->show();
    // The property must be set before close, which consults it. The save fails here just as in the
    // test above, but the message has to be left out, since a box without a user to answer it
    // would hold up the exit.
    window->setProperty(Closing_On_Signal_Property, true);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
}

TEST_F(Main_Window_Test, a_language_switch_reaches_every_caption_and_the_configuration_labels_both_ways)
{
    QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/Italian.lng"), t.dir.filePath(QStringLiteral("LANGUAGE/Italian.lng")));
    Start();
    // A switch takes three steps in this order: choose the language in the settings, load its
    // texts into the context, then have the window put them on its widgets. Without the last step
    // the old captions would stay on screen.
    const auto switch_to = [&](const char* language) {
        t.ctx->settings.language = QString::fromLatin1(language);
        EXPECT_TRUE(Succeeded(Load_Language(t.ctx->texts, t.ctx->settings, t.ctx->workspace.Language_Folders()))) << language;
        window->Change_Language();
    };
    switch_to("Italian");
    EXPECT_EQ(Child<QPushButton>(*window, "Btn_New")->text(), t.ctx->Text(15));
    // The comparison with Text(15) alone would also pass if the table still held the English text,
    // so this line proves that a translation really arrived.
    EXPECT_NE(Child<QPushButton>(*window, "Btn_New")->text(), QStringLiteral("New Configuration"));
    EXPECT_EQ(Child<QPushButton>(*window, "Btn_Prm_Gen")->toolTip(), t.ctx->Text(29) + QStringLiteral(" (Ctrl+2)"));
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(), t.ctx->Text(9));
    EXPECT_NE(Child<QLabel>(*window, "L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf_L2")->text(), t.ctx->Text(10));

    t.Open_New_Project(QStringLiteral("Plant"));
    // The window is in Italian at this point, so the three passes go to English, to Italian and
    // back with a project open. The first label must be translated each time while the second
    // keeps the project name.
    for (const char* language : {"English", "Italian", "English"}) {
        switch_to(language);
        EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(), t.ctx->Text(11)) << language;
        EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf_L2")->text(), QStringLiteral("Plant")) << language;
    }
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(),
              QStringLiteral("Opened Configuration of the Converter : "));
}

TEST_F(Main_Window_Test, a_refused_language_file_starts_with_the_built_in_texts_and_says_why)
{
    Application_Settings s;
    s.language = QStringLiteral("Italian");
    ASSERT_TRUE(Succeeded(Save_Setting(s, t.ctx->workspace.settings_file)));
    const QString italian = t.ctx->workspace.language_folder + QStringLiteral("/Italian.lng");
    ASSERT_TRUE(QDir().mkpath(italian)); // a folder where the file should be
    t.prompt.Clear();
    Start();
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().startsWith(italian + QStringLiteral(": "))) << t.prompt.Last().toStdString();
    // The path must occur once only: the message starts with it, and the reason that follows must
    // not repeat it.
    EXPECT_EQ(t.prompt.Last().count(italian), 1) << t.prompt.Last().toStdString();
    EXPECT_EQ(t.ctx->settings.language, QStringLiteral("English"));
    // Compared with the built-in table and not with the context's texts, which would match the
    // label even if the wrong texts had been loaded.
    EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf")->text(), Default_UI_Text(9));
}

TEST_F(Main_Window_Test, open_takes_the_chosen_folder_and_refuses_a_vanished_one)
{
    Start();
    struct Case { const char* chosen; bool create; bool open; };
    // The order of the cases matters. "Plant" is open when "Gone" is chosen, so the second pass
    // also shows that a refused folder leaves no project open and brings back the label for that
    // state.
    for (const Case c : {Case{"Plant", true, true}, Case{"Gone", false, false}}) {
        const QString name = QString::fromLatin1(c.chosen);
        if (c.create)
            QDir().mkpath(t.ctx->Project_Folder_Of(name));
        // The dialog lists PROJECTS when shown; answer OK at once with the name preset.
        QTimer::singleShot(0, window.get(), [&] {
            Child<TFOpenConf>(*window, "FOpenConf")->Name_Conf = name;
            Child<TFOpenConf>(*window, "FOpenConf")->accept();
        });
        // The answer has to be queued before this call, because the click doesn't return until the
        // dialog is done; the timer fires inside the dialog's event loop. The lambda may refer to
        // the local name since it runs before this pass ends.
        window->Btn_Click(Child<QPushButton>(*window, "Btn_Open"));
        EXPECT_EQ(t.ctx->Project_Is_Open(), c.open) << c.chosen;
        EXPECT_EQ(Child<QLabel>(*window, "L_Name_Conf_L2")->text(), c.open ? name : t.ctx->Text(10)) << c.chosen;
    }
}

TEST_F(Main_Window_Test, the_focus_starts_on_step_2_and_stays_where_the_user_put_it)
{
    Start();
    window->show();
    // Qt reports a focus widget only for the active window, so the window is activated and the
    // pending events are processed before the focus is checked.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(*window, "Btn_Prm_Gen"));
    Child<QPushButton>(*window, "Btn_CreateBin")->setFocus();
    // The window system shows the window again, for example after a switch of desktop.
    QShowEvent again;
    // Marks the event as coming from the window system, which is how a repeated show differs from
    // one the program asked for. Such a show must not move the focus back to step 2.
    QSpontaneKeyEvent::setSpontaneous(&again);
    static_cast<QObject*>(window.get())->event(&again); // sendEvent would clear the flag
    EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(*window, "Btn_CreateBin"));
}

TEST_F(Main_Window_Test, the_timer_check_shows_the_link_when_its_answer_comes)
{
    Fake_Http_Client http;
    t.ctx->services.http = &http;
    Start();
    t.ctx->settings.enable_internet = t.ctx->settings.enable_update = true;
    window->Update_Timer_State();
    window->show();

    struct Step { const char* reply; bool link; };
    // The first reply must bring up the link, and the second must take it away again, so a check
    // doesn't just leave the previous result standing.
    for (const Step step : {Step{"VER. 1.104", true}, Step{"VER. 1.103", false}}) {
        http.reply = step.reply;
        window->Timer_UpdateTimer();
        EXPECT_TRUE(Child<QTimer>(*window, "Timer_Update")->isActive())
            << "the next check is planned while this one waits";
        EXPECT_EQ(Child<QTimer>(*window, "Timer_Update")->interval(), 7200000);
        // The handler only sends the request. The reply is delivered here, which lets the lines
        // above look at the timer while the check is still open.
        http.Answer_All();
        EXPECT_EQ(Child<QLabel>(*window, "LL_Update")->isVisible(), step.link) << step.reply;
    }

    // Internet forbidden while a check waits: its answer is dropped.
    http.reply = "VER. 1.104";
    window->Timer_UpdateTimer();
    t.ctx->settings.enable_internet = false;
    // Turning the flag off isn't enough by itself; this call acts on it and withdraws the waiting
    // request. The count is therefore zero, and Answer_All has nothing left to deliver, although
    // this reply would have shown the link.
    window->Update_Timer_State();
    EXPECT_EQ(http.Waiting_Count(), 0);
    http.Answer_All();
    EXPECT_FALSE(Child<QLabel>(*window, "LL_Update")->isVisible());
}

TEST_F(Main_Window_Test, the_makers_link_shows_the_hand_exactly_where_a_click_opens_it)
{
    Url_Catcher urls;
    Start();
    window->show();
    QLabel* link = Child<QLabel>(*window, "L_Velmora");
    int opening_points = 0;
    // Samples the label on a grid of 4 by 3 pixels. At each point the cursor shape and the effect
    // of a click must agree, so the parts of the label outside the link must show no hand and open
    // nothing.
    for (int x = 0; x < link->width(); x += 4) {
        for (int y = 0; y < link->height(); y += 3) {
            const QPoint at(x, y);
            // The move comes first because the cursor shape is updated by it; without it, the
            // shape would still be that of the previous point.
            Mouse(link, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            const bool hand = link->cursor().shape() == Qt::PointingHandCursor;
            const qsizetype before = urls.opened.size();
            Mouse(link, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            Mouse(link, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            const bool opens = urls.opened.size() > before;
            EXPECT_EQ(hand, opens) << "at " << x << "," << y;
            opening_points += opens ? 1 : 0;
        }
    }
    // Guards against an empty success: if no point showed the hand and none opened a link, all the
    // comparisons above would still hold.
    EXPECT_GT(opening_points, 0);
    ASSERT_FALSE(urls.opened.isEmpty());
    EXPECT_EQ(urls.opened.first(), QUrl(Maker_Home_Url()));
    // QRect::right() is left + width - 1, so 679 is the last pixel column the label covers, not
    // the one after it.
    EXPECT_EQ(link->geometry().right(), 679) << "against the right edge of the Step 4 row";
}

TEST_F(Main_Window_Test, each_step_and_icon_has_a_key_named_in_its_hint_wherever_the_focus_is)
{
    // Without the dialogs a press shows nothing, so each key can be counted on its button.
    window = std::make_unique<TFCorbalteFirmWare>(*t.ctx);
    window->show();
    QApplication::setActiveWindow(window.get());
    struct Case { const char* button; int key; Qt::KeyboardModifiers modifiers; const char* named; };
    const Case cases[] = {
        {"Btn_New", Qt::Key_N, Qt::ControlModifier, "Ctrl+N"},
        {"Btn_Open", Qt::Key_O, Qt::ControlModifier, "Ctrl+O"},
        {"Btn_Prm_Gen", Qt::Key_2, Qt::ControlModifier, "Ctrl+2"},
        {"Btn_SNMP_Manager_Access", Qt::Key_3, Qt::ControlModifier, "Ctrl+3"},
        {"Btn_CreateBin", Qt::Key_4, Qt::ControlModifier, "Ctrl+4"},
        {"Btn_Info", Qt::Key_F1, Qt::NoModifier, "F1"},
        {"Btn_Opz", Qt::Key_Comma, Qt::ControlModifier, "Ctrl+,"},
    };
    const QString caption = Child<QPushButton>(*window, "Btn_New")->text();
    for (const Case& c : cases) {
        QPushButton* button = Child<QPushButton>(*window, c.button);
        int presses = 0;
        const QMetaObject::Connection counting = QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
        // From another button, as after Tab.
        Child<QPushButton>(*window, std::string(c.button) == "Btn_Open" ? "Btn_New" : "Btn_Open")->setFocus();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        // The lambda refers to this pass's counter, so it must be disconnected before the counter
        // goes out of scope.
        QObject::disconnect(counting);
        EXPECT_EQ(presses, 1) << c.button;
        EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral(" (%1)").arg(QString::fromLatin1(c.named)))) << c.button;
    }
    EXPECT_EQ(Child<QPushButton>(*window, "Btn_New")->text(), caption) << "the caption stays as it was";
    EXPECT_FALSE(Child<QPushButton>(*window, "Btn_Info")->accessibleName().contains(u'(')) << "the spoken name is the hint alone";
    // Comes last because it closes the window that the checks above still need.
    QKeyEvent quit(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &quit);
    EXPECT_FALSE(window->isVisible()) << "Ctrl+Q closes";
}

TEST_F(Main_Window_Test, tab_reaches_the_makers_link_and_enter_opens_it)
{
    Url_Catcher urls;
    Start();
    window->show();
    QApplication::setActiveWindow(window.get());
    QLabel* link = Child<QLabel>(*window, "L_Velmora");
    bool reached = false;
    // The limit makes the test fail, instead of looping forever, if the link drops out of the tab
    // order.
    for (int i = 0; i < 20 && !reached; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // Falls back to the window itself when nothing has the focus yet, since sendEvent needs a
        // receiver.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), &tab);
        reached = QApplication::focusWidget() == link;
    }
    ASSERT_TRUE(reached);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(link, &enter);
    // Exactly one address: Enter must open the link once, and the assertion also protects the call
    // to first() on an empty list.
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened.first(), QUrl(Maker_Home_Url()));
}

#include "main_window_test.moc"
