#include "support/fake_echo_client.h"
#include "support/fake_launcher.h"
#include "support/fake_update_program.h"
#include "support/find_child.h"
#include "support/test_context.h"

#include "update/echo_client.h"
#include "update/process_launcher.h"
#include "update/widgets/tf_boot.h"
#include "update/widgets/update_device.h"
#include "workspace/text_ids.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 117248 bytes in all. The size is expected to be the same with project files and without any, so
// it does not depend on the content.
constexpr int Image_Length = 115200 + 2048;

const QByteArray par_gen = "<Par_Gen><SNMP_Name_of_Station>plant-7</SNMP_Name_of_Station></Par_Gen>"
                           "<!--SW_VERSION = 1.103-->";
const QByteArray snmp_agent =
    "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.20\" Version=\"2\" Community_String=\"public-7\" "
    "OID=\"1.3.6.1.2.1.1.5.0\" Type=\"String\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" "
    "Time=\"1000\" Position=\"0\" Number_Bytes=\"16\" ConvertFrom=\"None\" Cancel=\"N\" User=\"\" Auth_Pass=\"\" "
    "Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"name\"/></SNMP_Agent_Access>"
    "<!--SW_VERSION = 1.103-->";

// boot is built from *t.ctx, so t has to be declared before it; members are destroyed in reverse
// order, which also takes boot down while the context still exists.
struct Update_Device_Test : ::testing::Test {
    Test_Context t;
    std::unique_ptr<TFBoot> boot = std::make_unique<TFBoot>(*t.ctx);
    int shown = 0;
    // -1 is a value Run never puts into Form_Type, so it still being here means the callback did
    // not run.
    int form_type_shown = -1;
    std::function<void(TFBoot&)> in_dialog;

    Update_Device_Test() { t.Open_New_Project(QStringLiteral("My Plant")); }

    bool Run()
    {
        // Reset before the call, so a 1 seen in the callback can only have been set by
        // Update_Device itself.
        boot->Form_Type = 0;
        return Update_Device(*t.ctx, *boot, [this](TFBoot& b) {
            // Adds up over all calls of Run within one test; nothing sets it back.
            ++shown;
            form_type_shown = b.Form_Type;
            // Calling an empty std::function throws, and most tests set none.
            if (in_dialog)
                in_dialog(b);
        });
    }
};

} // namespace

TEST_F(Update_Device_Test, writes_the_image_then_opens_the_dialog)
{
    Write_Test_File(t.ctx->files.par_gen, par_gen);
    Write_Test_File(t.ctx->files.snmp_agent, snmp_agent);
    EXPECT_TRUE(Run());
    EXPECT_TRUE(t.prompt.messages.empty()) << t.prompt.Last().toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form_type_shown, 1);
    const QByteArray image = Read_Test_File(t.ctx->files.bank_bin);
    EXPECT_EQ(image.size(), Image_Length);
    // Each string occurs in only one of the two input files, so together they show that both files
    // reached the image.
    EXPECT_TRUE(image.contains("plant-7"));
    EXPECT_TRUE(image.contains("public-7"));
}

TEST_F(Update_Device_Test, a_project_without_files_still_gets_its_image)
{
    // rmdir removes a folder only when it is empty. With the bin folder gone, the image can be
    // written only if Update_Device makes the folder again.
    QDir().rmdir(QFileInfo(t.ctx->files.bank_bin).absolutePath());
    EXPECT_TRUE(Run());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Read_Test_File(t.ctx->files.bank_bin).size(), Image_Length);
}

TEST_F(Update_Device_Test, an_unparsable_project_file_is_reported_and_the_dialog_stays_shut)
{
    struct Case { const char* name; QString path; };
    const Case cases[] = {{"ParGen.xml", t.ctx->files.par_gen}, {"SNMP_Agent.xml", t.ctx->files.snmp_agent}};
    for (const Case& c : cases) {
        Write_Test_File(t.ctx->files.par_gen, par_gen);
        Write_Test_File(t.ctx->files.snmp_agent, snmp_agent);
        Write_Test_File(c.path, "<Par_Gen><unclosed>");
        Write_Test_File(t.ctx->files.bank_bin, "earlier image");
        t.prompt.Clear();
        EXPECT_FALSE(Run()) << c.name;
        EXPECT_EQ(shown, 0) << c.name;
        ASSERT_EQ(t.prompt.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error) << c.name;
        // The reader's line and column reach the dialog in the user's words, after the compiler's.
        EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(1120) + c.path + QStringLiteral(": "))) << c.name << ": "
                                                                                                 << t.prompt.Last().toStdString();
        EXPECT_TRUE(t.prompt.Last().contains(QLatin1String("(line 1, column "))) << c.name << ": " << t.prompt.Last().toStdString();
        EXPECT_EQ(Read_Test_File(t.ctx->files.bank_bin), QByteArray("earlier image")) << c.name;
    }
}

TEST_F(Update_Device_Test, a_deleted_project_folder_is_reported_and_not_made_again)
{
    // The project folder itself is treated differently from the bin folder below it: a missing bin
    // folder is made again, a missing project folder is an error and must stay missing.
    const QString folder = t.ctx->open_project_folder;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(Run());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_EQ(t.prompt.Last(), t.ctx->Text(1200) + QDir::toNativeSeparators(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(Update_Device_Test, unreadable_compiler_settings_are_reported_and_the_dialog_stays_shut)
{
    const QString compiler_xml = t.dir.filePath(QStringLiteral("Compiler.xml"));
    // The root element is never closed, so the file cannot be parsed, while the project's own file
    // written next is valid.
    Write_Test_File(compiler_xml, "<Compiler_Settings><community>site</community>");
    Write_Test_File(t.ctx->files.snmp_agent, snmp_agent);
    EXPECT_FALSE(Run());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    // Only the start is compared, which leaves room for details of the parse error after the path.
    EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(1201) + compiler_xml)) << t.prompt.Last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.ctx->files.bank_bin));
}

TEST_F(Update_Device_Test, an_image_that_cannot_be_written_is_reported_and_the_dialog_stays_shut)
{
    // A file where the bin folder belongs: no image can be written below it, whoever runs the test.
    const QString bin = QFileInfo(t.ctx->files.bank_bin).absolutePath();
    // The folder has to go first, because a plain file cannot take the name while a folder holds
    // it.
    QDir().rmdir(bin);
    Write_Test_File(bin, "not a folder");
    EXPECT_FALSE(Run());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_EQ(t.prompt.messages[0].kind, Fake_Prompt::Message::Error);
    EXPECT_TRUE(t.prompt.Last().contains(bin)) << t.prompt.Last().toStdString();
}

TEST_F(Update_Device_Test, a_bin_folder_linked_out_of_the_project_gets_no_image)
{
    QTemporaryDir outside;
    const QString bin = QFileInfo(t.ctx->files.bank_bin).absolutePath();
    QDir().rmdir(bin);
    // The link takes the name of the bin folder and points to a second temporary folder, so a
    // write that simply followed the path would land outside the project.
    ASSERT_TRUE(QFile::link(outside.path(), bin));
    EXPECT_FALSE(Run());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_TRUE(t.prompt.Last().contains(QStringLiteral("outside"))) << t.prompt.Last().toStdString();
    // Not even a temporary file may have been created behind the link.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(Update_Device_Test, the_update_program_receives_the_device_the_options_and_both_files)
{
    const auto echo = Make_System_Echo_Client();
    if (echo->Send(QStringLiteral("127.0.0.1"), "probe").status == Echo_Send_Result::Not_Permitted)
        GTEST_SKIP() << "this user may open no ICMP socket";
    const auto launcher = Make_System_Launcher();
    t.ctx->services.echo = echo.get();
    t.ctx->services.launcher = launcher.get();
    Write_Fake_Update_Program(t.dir.path());
    Write_Test_File(t.ctx->files.par_gen, par_gen);

    in_dialog = [](TFBoot& b) {
        b.show();
        for (auto [field, text] : {std::pair{Child<QLineEdit>(b, "E_IP1"), "127"},
                                   {Child<QLineEdit>(b, "E_IP2"), "0"},
                                   {Child<QLineEdit>(b, "E_IP3"), "0"},
                                   {Child<QLineEdit>(b, "E_IP4"), "1"}})
            field->setText(QString::fromLatin1(text));
        Child<QComboBox>(b, "CB_Update_Options")->setCurrentIndex(2);
        Child<QCheckBox>(b, "CB_Update_Option_Read_Back")->setChecked(true);
        b.update_wait_limit_ms = 10000;
        b.Btn_UpdateClick();
        b.hide();
    };
    EXPECT_TRUE(Run());
    ASSERT_EQ(t.prompt.messages.size(), 1u);
    EXPECT_TRUE(t.prompt.Last().startsWith(t.ctx->Text(Text_Update_Ended).arg(0))) << t.prompt.Last().toStdString();
    EXPECT_EQ(Recorded_Arguments(t.dir.path()),
              QStringList({u"127.0.0.1"_s, u"2007"_s, u"NO"_s, u"NO"_s, u"PW"_s, u"PR"_s, t.ctx->workspace.master_folder + QStringLiteral("/sim51820.sim"),
                           t.ctx->files.bank_bin}));
    EXPECT_TRUE(t.ctx->files.bank_bin.contains(QStringLiteral("My Plant")));
    EXPECT_EQ(t.ctx->settings.ipaddress, QStringLiteral("127.0.0.1"));
}

TEST_F(Update_Device_Test, the_dialog_shows_what_changed_since_the_last_update_of_that_address)
{
    Fake_Echo_Client echo;
    Fake_Launcher launcher;
    t.ctx->services.echo = &echo;
    t.ctx->services.launcher = &launcher;
    Write_Test_File(t.ctx->workspace.master_folder + u"/sim51820.sim"_s, "firmware");
    Write_Test_File(t.ctx->files.par_gen, par_gen);
    Write_Test_File(t.ctx->files.snmp_agent, snmp_agent);
    QString line;
    bool details_shown = false;
    in_dialog = [&](TFBoot& b) {
        b.show();
        for (auto [field, text] : {std::pair{Child<QLineEdit>(b, "E_IP1"), "127"},
                                   {Child<QLineEdit>(b, "E_IP2"), "0"},
                                   {Child<QLineEdit>(b, "E_IP3"), "0"},
                                   {Child<QLineEdit>(b, "E_IP4"), "1"}})
            field->setText(QString::fromLatin1(text));
        line = Child<QLabel>(b, "L_Change")->text();
        details_shown = Child<QPushButton>(b, "Btn_Details")->isVisibleTo(&b);
        echo.script = {Fake_Echo_Client::Answer()};
        b.Btn_UpdateClick();
        b.hide();
    };
    ASSERT_TRUE(Run());
    EXPECT_EQ(line, t.ctx->Text(Text_First_Update).arg(u"127.0.0.1"_s));
    EXPECT_FALSE(details_shown);

    Write_Test_File(t.ctx->files.par_gen, QByteArray(par_gen).replace("plant-7", "plant-8"));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(line.startsWith(t.ctx->Text(Text_Differs_From_Sent).left(10))) << line.toStdString();
    EXPECT_TRUE(line.contains(u"plant-7"_s) && line.contains(u"plant-8"_s)) << line.toStdString();
    EXPECT_TRUE(details_shown);

    // The Details control shows the whole comparison; the update goes on without it.
    QString report;
    in_dialog = [&](TFBoot& b) {
        b.show();
        QTimer::singleShot(0, &b, [&] {
            auto* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            report = Child<QPlainTextEdit>(*box, "E_Change_Details")->toPlainText();
            box->close();
        });
        Child<QPushButton>(b, "Btn_Details")->click();
        b.hide();
    };
    Write_Test_File(t.ctx->files.par_gen, QByteArray(par_gen).replace("plant-7", "plant-9"));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.contains(u"plant-8"_s) && report.contains(u"plant-9"_s)) << report.toStdString();
}
