/*
 * Drives the software options dialog through its handlers and child widgets, and checks both what
 * it shows and what it writes back to the settings. Tests first put language files, pictures and
 * settings in place, then call FormShow or show, which reads them into the widgets, then act and
 * close with OK or reject. A language switch changes the loaded texts at once, while the settings
 * wait for OK. Update queries stay waiting in the fake HTTP client until Answer_All, so a test can
 * look at the dialog, or close it, in the middle of a check.
 */
#include "support/fake_http_client.h"
#include "support/find_child.h"
#include "support/indexed_texts.h"
#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "kit/clickable_label.h"
#include "app/tf_soft_options.h"
#include "workspace/maker_links.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The dialog is declared after the context and the HTTP client it uses, so it is destroyed before
// them.
struct Soft_Options_Test : ::testing::Test {
    Test_Context t;
    Fake_Http_Client http;
    std::unique_ptr<TFSoftOptions> dlg;
    // Counts the calls of Change_Language; the string below keeps the language setting as it stood
    // during the last call, which shows whether the switch had already touched the settings.
    int language_changes = 0;
    QString language_during_change;

    void SetUp() override
    {
        // The fake client is in place before the dialog is built, so no check reaches the network.
        t.ctx->services.http = &http;
        // Each text becomes a marker with its number, such as <316>, so an expectation can tell
        // exactly which text was used and in what order.
        Name_Every_Text(t.ctx->texts);
        dlg = std::make_unique<TFSoftOptions>(*t.ctx);
        // Plays the part of the dialog's owner. The dialog reports a switch through this callback,
        // and its captions follow the newly loaded texts through the Set_Lang call made here.
        dlg->Change_Language = [this] {
            ++language_changes;
            language_during_change = t.ctx->settings.language;
            dlg->Set_Lang();
        };
    }
    // Takes the name with its extension. Write_Language adds ".lng" itself, whereas Write_Picture
    // expects the full file name.
    QString Language_File(const QString& name) const
    {
        return t.ctx->workspace.language_folder + QLatin1Char('/') + name;
    }
    void Write_Language(const QString& name, const QByteArray& content = "//VERSION 1.0\r\n")
    {
        Write_Test_File(Language_File(name + QStringLiteral(".lng")), content);
    }
    void Write_Picture(const QString& file, QColor colour)
    {
        // A single flat colour, so one sampled pixel is enough to tell which picture file a flag
        // came from.
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(Language_File(file), "BMP")) << file.toStdString();
    }
    // Text 305, page, text 306, pages, in the texts loaded now.
    QString Page_Text(int page, int pages) const
    {
        return t.ctx->Text(305) + QString::number(page) + t.ctx->Text(306) + QString::number(pages);
    }
    // Counts the six name labels that are not hidden. It asks isHidden because many tests call
    // FormShow without showing the dialog, and isVisible would then be false for every label.
    int Slots_Shown() const
    {
        int n = 0;
        for (const Clickable_Label* label :
             dlg->findChildren<Clickable_Label*>(QRegularExpression(QStringLiteral("^L_L[1-6]$"))))
            n += label->isHidden() ? 0 : 1;
        return n;
    }
};

} // namespace

TEST_F(Soft_Options_Test, thirteen_languages_make_three_pages)
{
    // The numbers are padded to two digits so that sorting by name keeps them in order. At six
    // slots a page, 13 languages make 6 + 6 + 1.
    for (int i = 0; i < 13; ++i)
        Write_Language(QStringLiteral("Lang%1").arg(i, 2, 10, QLatin1Char('0')));
    dlg->FormShow();

    // The rows are one continuous walk, not separate cases: each starts on the page the row before
    // left. A null press is the state straight after FormShow, and the repeated rows press a
    // button at either end, where the page must not move.
    struct Page_Case { QObject* press; int page; int shown; bool prev; bool next; const char* first; };
    const Page_Case pages[] = {
        {nullptr, 1, 6, false, true, "Lang00"},
        {Child<QPushButton>(*dlg, "Btn_Next"), 2, 6, true, true, "Lang06"},
        {Child<QPushButton>(*dlg, "Btn_Next"), 3, 1, true, false, "Lang12"},
        {Child<QPushButton>(*dlg, "Btn_Next"), 3, 1, true, false, "Lang12"}, // no page 4
        {Child<QPushButton>(*dlg, "Btn_Prev"), 2, 6, true, true, "Lang06"},
        {Child<QPushButton>(*dlg, "Btn_Prev"), 1, 6, false, true, "Lang00"},
        {Child<QPushButton>(*dlg, "Btn_Prev"), 1, 6, false, true, "Lang00"},
    };
    for (const Page_Case& c : pages) {
        // One handler serves both buttons and tells the direction from the sender it is given.
        if (c.press)
            dlg->Btn_NextClick(c.press);
        const std::string where = "page " + std::to_string(c.page);
        EXPECT_EQ(dlg->Show_Page, c.page) << where;
        EXPECT_EQ(Slots_Shown(), c.shown) << where;
        EXPECT_EQ(Child<QPushButton>(*dlg, "Btn_Prev")->isHidden(), !c.prev) << where;
        EXPECT_EQ(Child<QPushButton>(*dlg, "Btn_Next")->isHidden(), !c.next) << where;
        EXPECT_EQ(Child<Clickable_Label>(*dlg, "L_L1")->text(), QString::fromLatin1(c.first)) << where;
        EXPECT_EQ(Child<QLabel>(*dlg, "L_Page_Lang")->text(), Page_Text(c.page, 3)) << where;
    }
    // Slots fill the left column first.
    dlg->Btn_NextClick(Child<QPushButton>(*dlg, "Btn_Next"));
    // The walk ended on page 1, so this press leads to page 2, which starts at Lang06; its fourth
    // slot is therefore Lang09.
    EXPECT_EQ(Child<Clickable_Label>(*dlg, "L_L4")->text(), QStringLiteral("Lang09"));
}

TEST_F(Soft_Options_Test, lists_writable_lng_files_sorted_ignoring_case)
{
    Write_Language(QStringLiteral("italian"));
    Write_Language(QStringLiteral("English"));
    Write_Language(QStringLiteral("Locked"));
    // With no write permission left, the file must drop out of the list although its name is
    // right.
    ASSERT_TRUE(QFile::setPermissions(Language_File(QStringLiteral("Locked.lng")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // From here on come entries that must all be passed over: an extension in the wrong case,
    // another extension, a name that is nothing but the extension, and a folder named like a
    // language file.
    Write_Test_File(Language_File(QStringLiteral("German.LNG")), "wrong case: Load_Language would not find it");
    Write_Test_File(Language_File(QStringLiteral("notes.txt")), "x");
    Write_Test_File(Language_File(QStringLiteral(".lng")), "no name");
    ASSERT_TRUE(QDir().mkpath(Language_File(QStringLiteral("Folder.lng"))));
    dlg->FormShow();
    EXPECT_EQ(dlg->SL_Languages, (QStringList{QStringLiteral("English.lng"), QStringLiteral("italian.lng")}));
}

TEST_F(Soft_Options_Test, lists_the_shipped_and_the_users_languages_once_each_with_the_shipped_flags)
{
    QTemporaryDir shipped;
    // Set after the dialog was built, which works because the folders are read at FormShow.
    t.ctx->workspace.shipped_language_folder = shipped.path();
    Write_Test_File(shipped.filePath(QStringLiteral("English.lng")), "//VERSION 1.0\r\n");
    Write_Test_File(shipped.filePath(QStringLiteral("Italian.lng")), "//VERSION 1.0\r\n");
    QImage green(32, 24, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(shipped.filePath(QStringLiteral("Italian.bmp")), "BMP"));
    Write_Language(QStringLiteral("Italian"));
    Write_Language(QStringLiteral("Klingon"));
    dlg->FormShow();
    // Two files in each folder give three entries, as Italian is in both and must be listed once.
    EXPECT_EQ(dlg->SL_Languages, (QStringList{u"English.lng"_s, u"Italian.lng"_s, u"Klingon.lng"_s}));
    EXPECT_TRUE(Child<Clickable_Label>(*dlg, "I_L1")->isHidden()) << "English has no picture anywhere";
    // The user's folder holds an Italian language file but no picture, so the flag is looked up
    // separately and not just beside the file that won.
    EXPECT_FALSE(Child<Clickable_Label>(*dlg, "I_L2")->isHidden()) << "the user's Italian takes the shipped flag";
}

TEST_F(Soft_Options_Test, flags_come_from_the_language_picture_then_the_default_picture)
{
    Write_Language(QStringLiteral("English"));
    Write_Language(QStringLiteral("Italian"));
    Write_Picture(QStringLiteral("Italian.bmp"), Qt::green);
    dlg->FormShow();
    EXPECT_TRUE(Child<Clickable_Label>(*dlg, "I_L1")->isHidden()) << "no picture at all: the name alone";
    EXPECT_FALSE(Child<Clickable_Label>(*dlg, "L_L1")->isHidden());
    EXPECT_EQ(Child<Clickable_Label>(*dlg, "L_L1")->text(), QStringLiteral("English"));
    ASSERT_FALSE(Child<Clickable_Label>(*dlg, "I_L2")->isHidden());
    // The pixel lies inside the scaled flag, and its colour names the source: green for the
    // language's own picture, blue for the default.
    EXPECT_EQ(Child<Clickable_Label>(*dlg, "I_L2")->pixmap().toImage().pixelColor(20, 20), QColor(Qt::green));
    EXPECT_LE(Child<Clickable_Label>(*dlg, "I_L2")->pixmap().width(), 48);

    Write_Picture(QStringLiteral("DefaultFlag.bmp"), Qt::blue);
    // Overwrites the green picture with text. The file still exists but cannot be loaded, so its
    // mere presence must not stop the fallback.
    Write_Test_File(Language_File(QStringLiteral("Italian.bmp")), "not a picture");
    // A second FormShow reads the pictures again; the flags of the first showing must not survive.
    dlg->FormShow();
    ASSERT_FALSE(Child<Clickable_Label>(*dlg, "I_L1")->isHidden());
    EXPECT_EQ(Child<Clickable_Label>(*dlg, "I_L1")->pixmap().toImage().pixelColor(20, 20), QColor(Qt::blue));
    ASSERT_FALSE(Child<Clickable_Label>(*dlg, "I_L2")->isHidden()) << "an unreadable picture gives way to the default";
    EXPECT_EQ(Child<Clickable_Label>(*dlg, "I_L2")->pixmap().toImage().pixelColor(20, 20), QColor(Qt::blue));
}

TEST_F(Soft_Options_Test, no_language_files_show_no_slot)
{
    dlg->FormShow();
    EXPECT_EQ(Slots_Shown(), 0);
    // With no files the page count is 0 while the page number stays 1.
    EXPECT_EQ(Child<QLabel>(*dlg, "L_Page_Lang")->text(), Page_Text(1, 0));
    EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_Prev")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Next")->isHidden());
    // Next is still shown here, so pressing it must leave the page at 1.
    dlg->Btn_NextClick(Child<QPushButton>(*dlg, "Btn_Next"));
    EXPECT_EQ(dlg->Show_Page, 1);
    // A click on an empty slot must end before the confirmation question, as there is no language
    // to name in it.
    dlg->LangClick(1);
    EXPECT_TRUE(t.prompt.messages.empty());
}

TEST_F(Soft_Options_Test, a_language_switch_takes_effect_at_once_but_reaches_the_settings_only_with_ok)
{
    Write_Language(QStringLiteral("English"));
    Write_Language(QStringLiteral("Italian"), "//VERSION 2.1\r\nSTR300 = Opzioni Software\r\nSTR304 = Lingua Selezionata : \r\n");
    dlg->FormShow();
    ASSERT_EQ(Child<Clickable_Label>(*dlg, "L_L2")->text(), QStringLiteral("Italian"));

    // First round: the user says no, so neither the callback nor the language in use may change.
    t.prompt.answers = {false};
    dlg->LangClick(2);
    // The question is put together from texts 316, 317 and 318 around the current language and the
    // chosen one.
    EXPECT_EQ(t.prompt.Last(), QStringLiteral("<316>English<317>Italian<318>"));
    EXPECT_EQ(language_changes, 0);
    EXPECT_EQ(dlg->Language_In_Use, QStringLiteral("English"));

    t.prompt.answers = {true};
    dlg->LangClick(2);
    EXPECT_EQ(language_changes, 1);
    // The callback ran while the setting still said English, so the code it calls cannot learn the
    // new language from the settings.
    EXPECT_EQ(language_during_change, QStringLiteral("English"));
    EXPECT_EQ(dlg->Language_In_Use, QStringLiteral("Italian"));
    EXPECT_EQ(t.ctx->settings.language, QStringLiteral("English"));
    // Now in the texts just loaded.
    EXPECT_EQ(Child<QLabel>(*dlg, "L_Sel_Lang")->text(), t.ctx->Text(304) + QStringLiteral("Italian"));
    // The page line is built from loaded texts too, so it has to be composed again after the
    // switch; two languages fit on one page.
    EXPECT_EQ(Child<QLabel>(*dlg, "L_Page_Lang")->text(), Page_Text(1, 1));

    dlg->reject();
    EXPECT_EQ(t.ctx->settings.language, QStringLiteral("English"));
    // The next showing starts from the setting again.
    dlg->FormShow();
    EXPECT_EQ(dlg->Language_In_Use, QStringLiteral("English"));

    // The content of the Italian file arrived: STR300 became text 300, which is also the window
    // title, and the VERSION line became Language_Version.
    EXPECT_EQ(t.ctx->texts[300], QStringLiteral("Opzioni Software"));
    EXPECT_EQ(t.ctx->texts.Language_Version, QStringLiteral("2.1"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Opzioni Software"));
}

TEST_F(Soft_Options_Test, ok_after_a_switch_stores_the_new_language)
{
    Write_Language(QStringLiteral("English"));
    Write_Language(QStringLiteral("Italian"));
    dlg->FormShow();
    t.prompt.answers = {true};
    dlg->LangClick(2);
    // OK is the step that copies the language in use into the settings; the test above leaves by
    // reject instead and finds English still stored.
    dlg->Btn_OKClick();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(t.ctx->settings.language, QStringLiteral("Italian"));
}

TEST_F(Soft_Options_Test, the_check_button_needs_both_boxes_checked_and_the_update_box_needs_internet)
{
    // The update box is enabled exactly when internet is on, and the check button only when both
    // are on. In the second row the update box stays checked although it is disabled.
    struct Case { bool internet, update, update_enabled, check_enabled; };
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        t.ctx->settings.enable_internet = c.internet;
        t.ctx->settings.enable_update = c.update;
        // The same dialog serves all rows, so FormShow must set every state afresh from the
        // settings and not build on the row before.
        dlg->FormShow();
        const std::string name = std::string("internet ") + (c.internet ? "on" : "off") + ", update " + (c.update ? "on" : "off");
        EXPECT_EQ(Child<QCheckBox>(*dlg, "CB_En_Con")->isChecked(), c.internet) << name;
        EXPECT_EQ(Child<QCheckBox>(*dlg, "CB_Update")->isChecked(), c.update) << name;
        EXPECT_EQ(Child<QCheckBox>(*dlg, "CB_Update")->isEnabled(), c.update_enabled) << name;
        EXPECT_EQ(Child<QPushButton>(*dlg, "Btn_Check_Update")->isEnabled(), c.check_enabled) << name;
    }
}

TEST_F(Soft_Options_Test, unchecking_internet_disables_but_keeps_the_update_box_and_ok_stores_both)
{
    t.ctx->settings.enable_internet = true;
    t.ctx->settings.enable_update = true;
    dlg->FormShow();
    // Goes through the box itself and not the settings, so the dependent controls have to react at
    // once, without another FormShow.
    Child<QCheckBox>(*dlg, "CB_En_Con")->setChecked(false);
    EXPECT_FALSE(Child<QCheckBox>(*dlg, "CB_Update")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(*dlg, "CB_Update")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Check_Update")->isEnabled());
    Child<QCheckBox>(*dlg, "CB_Soft_Set_Jump_Table")->setChecked(true);
    Child<QCheckBox>(*dlg, "CB_DoubleClick_Auto_Size")->setChecked(true);
    EXPECT_TRUE(Child<QCheckBox>(*dlg, "CB_Keep_Sent_Images")->isChecked()) << "keeping the images sent is on by default";
    Child<QCheckBox>(*dlg, "CB_Keep_Sent_Images")->setChecked(false);
    dlg->Btn_OKClick();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(t.ctx->settings.enable_internet);
    // The update choice is stored from the check mark and not from the enabled state, so it is
    // still there when internet is switched on again.
    EXPECT_TRUE(t.ctx->settings.enable_update);
    EXPECT_TRUE(t.ctx->settings.enable_jump_field_tables);
    EXPECT_TRUE(t.ctx->settings.Double_Click_Auto_Size);
    EXPECT_FALSE(t.ctx->settings.keep_sent_images);
}

TEST_F(Soft_Options_Test, cancel_keeps_the_settings)
{
    // A copy of the whole structure, so the comparison at the end also catches a change to a
    // setting that has no control in this test.
    const Application_Settings before = t.ctx->settings;
    dlg->FormShow();
    // Each box is inverted and not set to a fixed value, so it is sure to differ from its setting
    // whatever the defaults are.
    for (QCheckBox* box :
         {Child<QCheckBox>(*dlg, "CB_En_Con"), Child<QCheckBox>(*dlg, "CB_Update"),
          Child<QCheckBox>(*dlg, "CB_Soft_Set_Jump_Table"), Child<QCheckBox>(*dlg, "CB_DoubleClick_Auto_Size"),
          Child<QCheckBox>(*dlg, "CB_Keep_Sent_Images")})
        box->setChecked(!box->isChecked());
    Child<QSpinBox>(*dlg, "SE_Probe_Timeout")->setValue(3000);
    Child<QLineEdit>(*dlg, "E_MIB_Folder")->setText(QStringLiteral("/elsewhere"));
    dlg->reject();
    EXPECT_EQ(t.ctx->settings, before);
}

TEST_F(Soft_Options_Test, check_now_shows_a_download_link_or_no_update)
{
    t.ctx->settings.enable_internet = t.ctx->settings.enable_update = true;
    dlg->FormShow();
    EXPECT_TRUE(Child<QLabel>(*dlg, "LL_Check_Update")->isHidden());

    // The two replies lie on either side of the limit: 1.104 counts as newer than the running
    // program and 1.103 does not.
    http.reply = "VER. 1.104";
    dlg->Btn_Check_UpdateClick();
    // The press only queues the query; the label gets its result when the fake client answers
    // here.
    http.Answer_All();
    EXPECT_FALSE(Child<QLabel>(*dlg, "LL_Check_Update")->isHidden());
    EXPECT_EQ(Child<QLabel>(*dlg, "LL_Check_Update")->textFormat(), Qt::RichText);
    EXPECT_TRUE(Child<QLabel>(*dlg, "LL_Check_Update")
                    ->text()
                    .contains(QStringLiteral("href=\"") + Maker_Download_Url() + QLatin1Char('"')));
    // The link is rich text, where a raw <314> would be taken for a tag and vanish, so the caption
    // must be escaped before it goes into the anchor.
    EXPECT_TRUE(Child<QLabel>(*dlg, "LL_Check_Update")->text().contains(QStringLiteral(">&lt;314&gt;</a>")));

    http.reply = "VER. 1.103";
    dlg->Btn_Check_UpdateClick();
    http.Answer_All();
    // The format has to go back to plain after the link, or the marker of text 315 would be read
    // as markup.
    EXPECT_EQ(Child<QLabel>(*dlg, "LL_Check_Update")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QLabel>(*dlg, "LL_Check_Update")->text(), Indexed_Text(315));
    // One query for each press and none from FormShow.
    EXPECT_EQ(http.urls, (QStringList{Version_Query_Url(), Version_Query_Url()}));
    EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_Check_Update")->isEnabled());

    // A result belongs to one showing of the dialog; opening it again hides the old answer.
    dlg->FormShow();
    EXPECT_TRUE(Child<QLabel>(*dlg, "LL_Check_Update")->isHidden());
}

TEST_F(Soft_Options_Test, a_running_check_says_so_and_leaves_the_dialog_usable)
{
    t.ctx->settings.enable_internet = t.ctx->settings.enable_update = true;
    dlg->show();
    Child<QTabWidget>(*dlg, "PC_Options")->setCurrentWidget(Child<QWidget>(*dlg, "TS_Con_Options"));
    // A real click, which does nothing on a disabled button, so this also relies on both settings
    // having enabled it.
    Child<QPushButton>(*dlg, "Btn_Check_Update")->click();
    // Nothing has called Answer_All, so the query is still waiting and all that follows describes
    // the dialog during the check.
    EXPECT_TRUE(dlg->Check_Running());
    EXPECT_FALSE(Child<QLabel>(*dlg, "LL_Check_Update")->isHidden());
    EXPECT_EQ(Child<QLabel>(*dlg, "LL_Check_Update")->text(), Indexed_Text(1231));
    EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Check_Update")->isEnabled()) << "one check at a time";
    // Toggling a box meanwhile does not enable a second check.
    Child<QCheckBox>(*dlg, "CB_Soft_Set_Jump_Table")->toggle();
    // Both conditions for the button are met here, so working out its state from the boxes alone
    // would enable it again; the running check has to count as well.
    EXPECT_FALSE(Child<QPushButton>(*dlg, "Btn_Check_Update")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_Cancel")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_OK")->isEnabled());
}

TEST_F(Soft_Options_Test, closing_during_a_check_is_immediate_and_drops_the_late_answer)
{
    // Each way of closing comes with the result it must leave. The close box counts as a
    // rejection, just like Cancel.
    struct Case { const char* name; std::function<void(TFSoftOptions&)> close; int result; };
    const Case cases[] = {
        {"Cancel", [](TFSoftOptions& d) { Child<QPushButton>(d, "Btn_Cancel")->click(); }, QDialog::Rejected},
        {"close box", [](TFSoftOptions& d) { d.close(); }, QDialog::Rejected},
        {"OK", [](TFSoftOptions& d) { Child<QPushButton>(d, "Btn_OK")->click(); }, QDialog::Accepted},
    };
    t.ctx->settings.enable_internet = t.ctx->settings.enable_update = true;
    // A version high enough to produce a download link if the answer were used, so a label that is
    // not rich text proves it was dropped.
    http.reply = "VER. 9.999";
    for (const Case& c : cases) {
        dlg->show();
        Child<QPushButton>(*dlg, "Btn_Check_Update")->click();
        // Makes sure a query is really under way; otherwise a count of 0 after closing would prove
        // nothing.
        ASSERT_EQ(http.Waiting_Count(), 1) << c.name;
        c.close(*dlg);
        EXPECT_FALSE(dlg->isVisible()) << c.name;
        EXPECT_EQ(dlg->result(), c.result) << c.name;
        // Closing must withdraw the query at once and not wait for the server, so Answer_All below
        // finds none to answer.
        EXPECT_EQ(http.Waiting_Count(), 0) << c.name << ": the query is dropped";
        http.Answer_All(); // the server's late reply
        EXPECT_NE(Child<QLabel>(*dlg, "LL_Check_Update")->textFormat(), Qt::RichText) << c.name;
        // The next showing starts clean, with the check button back.
        dlg->show();
        EXPECT_TRUE(Child<QLabel>(*dlg, "LL_Check_Update")->isHidden()) << c.name;
        EXPECT_TRUE(Child<QPushButton>(*dlg, "Btn_Check_Update")->isEnabled()) << c.name;
        // Closes the dialog again, as the next case reuses it and needs a new showing.
        dlg->reject();
    }
}

TEST_F(Soft_Options_Test, is_fixed_in_size_with_four_pages_and_opens_on_the_language_page)
{
    // Leaves the dialog on another page first, so that finding the language page after show proves
    // the page is chosen at each opening.
    Child<QTabWidget>(*dlg, "PC_Options")->setCurrentWidget(Child<QWidget>(*dlg, "TS_Soft_Settings"));
    dlg->show();
    EXPECT_EQ(dlg->size(), QSize(509, 373));
    EXPECT_EQ(Child<QTabWidget>(*dlg, "PC_Options")->count(), 4);
    EXPECT_EQ(Child<QTabWidget>(*dlg, "PC_Options")->currentWidget(), Child<QWidget>(*dlg, "TS_Language"));
    // The captions fix the order of the pages as well as their texts.
    EXPECT_EQ(Child<QTabWidget>(*dlg, "PC_Options")->tabText(0), Indexed_Text(302));
    EXPECT_EQ(Child<QTabWidget>(*dlg, "PC_Options")->tabText(1), Indexed_Text(303));
    EXPECT_EQ(Child<QTabWidget>(*dlg, "PC_Options")->tabText(2), Indexed_Text(319));
    EXPECT_EQ(Child<QTabWidget>(*dlg, "PC_Options")->tabText(3), Indexed_Text(1265));
}

TEST_F(Soft_Options_Test, the_request_test_page_shows_the_settings_and_ok_stores_them)
{
    // The values are set in the context first, so the widgets must take them from there when the
    // dialog opens.
    t.ctx->settings.probe_timeout_ms = 700;
    t.ctx->settings.mib_folder = QStringLiteral("/srv/mibs");
    t.ctx->settings.probe_port = 1161;
    dlg->FormShow();
    EXPECT_EQ(Child<QSpinBox>(*dlg, "SE_Probe_Timeout")->value(), 700);
    EXPECT_EQ(Child<QSpinBox>(*dlg, "SE_Probe_Port")->value(), 1161);
    EXPECT_EQ(Child<QLabel>(*dlg, "L_Probe_Port")->text(), Indexed_Text(1277));
    EXPECT_EQ(Child<QLineEdit>(*dlg, "E_MIB_Folder")->text(), QStringLiteral("/srv/mibs"));
    EXPECT_EQ(Child<QLabel>(*dlg, "L_Probe_Timeout")->text(), Indexed_Text(1266));
    EXPECT_EQ(Child<QLabel>(*dlg, "L_MIB_Folder")->text(), Indexed_Text(1267));
    EXPECT_EQ(Child<QPushButton>(*dlg, "Btn_MIB_Folder")->text(), Indexed_Text(1268));
    // The spin box keeps the value inside what the settings file accepts.
    Child<QSpinBox>(*dlg, "SE_Probe_Timeout")->setValue(10);
    // The spin box raises 10 to its minimum, which is the same constant the settings use, so the
    // dialog cannot hold a shorter timeout than they allow.
    EXPECT_EQ(Child<QSpinBox>(*dlg, "SE_Probe_Timeout")->value(), Application_Settings::Min_Probe_Timeout_Ms);
    Child<QSpinBox>(*dlg, "SE_Probe_Timeout")->setValue(2500);
    // The spaces around the path are there to be trimmed: OK must store it without them.
    Child<QLineEdit>(*dlg, "E_MIB_Folder")->setText(QStringLiteral("  /home/u/mibs "));
    Child<QSpinBox>(*dlg, "SE_Probe_Port")->setValue(16100);
    dlg->Btn_OKClick();
    EXPECT_EQ(t.ctx->settings.probe_timeout_ms, 2500);
    EXPECT_EQ(t.ctx->settings.mib_folder, QStringLiteral("/home/u/mibs"));
    EXPECT_EQ(t.ctx->settings.probe_port, 16100);
}

TEST_F(Soft_Options_Test, long_tab_captions_widen_the_dialog_instead_of_hiding_a_tab)
{
    // These are the four tab captions, made long enough that together they no longer fit the
    // normal width of 509.
    for (const int tab : {302, 303, 319, 1265})
        t.ctx->texts.Set(tab, QStringLiteral("A rather long caption %1").arg(tab));
    // The captions are read from the texts again here, since the dialog was built with the short
    // markers.
    dlg->Set_Lang();
    dlg->show();
    const QTabBar* bar = Child<QTabWidget>(*dlg, "PC_Options")->tabBar();
    // Each tab must lie wholly inside the bar; one pushed out at the side would be reachable only
    // by scrolling.
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
    // Only the width may grow, the height stays at its fixed 373.
    EXPECT_GT(dlg->width(), 509);
    EXPECT_EQ(dlg->height(), 373);
    // The right edge of Cancel must stay at least 8 pixels inside the widened dialog.
    EXPECT_LE(Child<QPushButton>(*dlg, "Btn_Cancel")->geometry().right(), dlg->width() - 8) << "the buttons follow the edge";
}

TEST_F(Soft_Options_Test, the_keyboard_chooses_a_language_the_names_take_the_focus_and_the_flags_do_not)
{
    Write_Language(QStringLiteral("English"));
    Write_Language(QStringLiteral("Italian"));
    dlg->show();
    dlg->FormShow();
    // Qt gives the keyboard focus only to a widget of the active window, so without this line
    // hasFocus below would be false.
    QApplication::setActiveWindow(dlg.get());
    auto* first = Child<Clickable_Label>(*dlg, "L_L1");
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasFocus());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The event is sent straight to the label, so the move to the next name comes from its own
    // handling and not from the window system.
    QApplication::sendEvent(first, &tab);
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(*dlg, "L_L2")) << "Tab goes from name to name";
    EXPECT_EQ(Child<Clickable_Label>(*dlg, "I_L2")->focusPolicy(), Qt::NoFocus);
    // The arrows move as in a list; there is no third language to go down to.
    for (const auto& [key, to] : {std::pair{Qt::Key_Up, "L_L1"}, std::pair{Qt::Key_Down, "L_L2"}, std::pair{Qt::Key_Down, "L_L2"},
                                  std::pair{Qt::Key_Right, "L_L2"}}) {
        // The steps follow on from one another, starting at the second name: Up goes to the first,
        // Down back to the second, and another Down stays there. Right stays too, as two languages
        // leave no name in the slot beside it.
        QKeyEvent arrow(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &arrow);
        EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(*dlg, to)) << key;
    }
    for (const int key : {Qt::Key_Return, Qt::Key_Space}) {
        // Answering no keeps English in use and the focus where it is, so the second key meets the
        // same state and must raise the same question.
        t.prompt.answers = {false};
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        EXPECT_EQ(t.prompt.Last(), QStringLiteral("<316>English<317>Italian<318>")) << key;
    }
}
