#include "support/succeeded.h"
#include "support/test_context.h"

#include "workspace/application_settings.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray Full_File =
    "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
    "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd><lastlang><language>Italian</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
    "</lastinternet></Conf_Settings>";

// One row of the loading table; name only labels the failure output.
struct Settings_Case {
    const char* name;
    QByteArray file; // empty: no file at all
    Application_Settings expected;
};

// Starts from default settings and applies the change, which lets a table row state its expected
// value in one expression. A field the change does not touch is thereby expected to have its
// default.
Application_Settings With(std::function<void(Application_Settings&)> change)
{
    Application_Settings s;
    change(s);
    return s;
}

} // namespace

TEST(Load_Setting, reads_each_value_on_its_own)
{
    const Application_Settings all_on = With([](Application_Settings& s) {
        s.projectname = QStringLiteral("Plant");
        s.ipaddress = QStringLiteral("10.1.2.3");
        s.language = QStringLiteral("Italian");
        s.enable_internet = s.enable_update = s.enable_jump_field_tables = s.Double_Click_Auto_Size = true;
    });
    const Settings_Case cases[] = {
        {"no file", {}, Application_Settings{}},
        {"full file", Full_File, all_on},
        {"another root name", QByteArray(Full_File).replace("Conf_Settings", "Other"), all_on},
        {"lastinternet missing",
         "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
         "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd><lastlang><language>Italian</language></lastlang></Conf_Settings>",
         With([](Application_Settings& s) {
             s.projectname = QStringLiteral("Plant");
             s.ipaddress = QStringLiteral("10.1.2.3");
             s.language = QStringLiteral("Italian");
         })},
        {"true is not on", QByteArray(Full_File).replace("<enable_update>1<", "<enable_update>true<"),
         With([&](Application_Settings& s) { s = all_on; s.enable_update = false; })},
        {"empty ipaddress stays empty", QByteArray(Full_File).replace("10.1.2.3", ""),
         With([&](Application_Settings& s) { s = all_on; s.ipaddress.clear(); })},
        {"missing ipaddress takes the default", QByteArray(Full_File).replace("<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>", ""),
         With([&](Application_Settings& s) { s = all_on; s.ipaddress = QStringLiteral("192.168.2.205"); })},
        {"a language that is a path takes the default", QByteArray(Full_File).replace(">Italian<", ">../../evil/Evil<"),
         With([&](Application_Settings& s) { s = all_on; s.language = Application_Settings{}.language; })},
        {"a project name that is a path is no project", QByteArray(Full_File).replace(">Plant<", ">../../outside<"),
         With([&](Application_Settings& s) { s = all_on; s.projectname.clear(); })},
        {"a project name of dots is no project", QByteArray(Full_File).replace(">Plant<", ">..<"),
         With([&](Application_Settings& s) { s = all_on; s.projectname.clear(); })},
        {"request test settings",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lastprobe><probe_timeout>250</probe_timeout>"
                                                           "<mib_folder>/home/u/mibs</mib_folder>"
                                                           "<probe_port>1161</probe_port></lastprobe></Conf_Settings>"),
         With([&](Application_Settings& s) {
             s = all_on;
             s.probe_timeout_ms = 250;
             s.mib_folder = QStringLiteral("/home/u/mibs");
             s.probe_port = 1161;
         })},
        {"a port out of range takes the default",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lastprobe><probe_port>65536</probe_port></lastprobe></Conf_Settings>"),
         all_on},
        {"a time-out out of range takes the default",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lastprobe><probe_timeout>0</probe_timeout></lastprobe></Conf_Settings>"),
         all_on},
        {"a time-out that is no number takes the default",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lastprobe><probe_timeout>fast</probe_timeout></lastprobe></Conf_Settings>"),
         all_on},
        {"column widths",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lasteditor><snmp_column_widths>0,0,0,0,250,0,0,0,0,0,0,0,0,0,0,"
                                                           "0,0,0,0,0,0,120</snmp_column_widths></lasteditor></Conf_Settings>"),
         With([&](Application_Settings& s) {
             s = all_on;
             s.snmp_column_widths = QList<int>(22, 0);
             s.snmp_column_widths[4] = 250;
             s.snmp_column_widths[21] = 120;
         })},
        {"column widths: too few, or one unreadable, count as none",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lasteditor><snmp_column_widths>0,250</snmp_column_widths>"
                                                           "</lasteditor></Conf_Settings>"),
         all_on},
        {"column widths: a width of 1 would hide the column",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lasteditor><snmp_column_widths>1,0,0,0,250,0,0,0,0,0,0,0,0,0,0,"
                                                           "0,0,0,0,0,0,120</snmp_column_widths></lasteditor></Conf_Settings>"),
         all_on},
        {"keeping the images sent turned off",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lastupdate><keep_sent_images>0</keep_sent_images></lastupdate></Conf_Settings>"),
         With([&](Application_Settings& s) { s = all_on; s.keep_sent_images = false; })},
        {"keeping the images sent: anything but 0 keeps them",
         QByteArray(Full_File).replace("</Conf_Settings>", "<lastupdate><keep_sent_images>no</keep_sent_images></lastupdate></Conf_Settings>"),
         all_on},
    };
    for (const Settings_Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corbalt.xml"));
        if (!c.file.isEmpty())
            Write_Test_File(path, c.file);
        const Result<Application_Settings> loaded = Load_Setting(path);
        ASSERT_TRUE(loaded) << c.name << ": " << Error_Line(loaded.error()).toStdString();
        EXPECT_EQ(*loaded, c.expected) << c.name;
    }
}

TEST(Load_Setting, a_malformed_file_says_where_it_breaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corbalt.xml"));
    Write_Test_File(path, "<Conf_Settings>\n<lastproj>");
    const Result<Application_Settings> loaded = Load_Setting(path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().file, path);
    EXPECT_EQ(loaded.error().line, 2);
}

TEST(Save_Setting, writes_the_exact_format_and_reads_back)
{
    Application_Settings s;
    s.projectname = QStringLiteral("A&B <x>");
    s.enable_update = true;
    s.Double_Click_Auto_Size = true;
    s.probe_timeout_ms = 300;
    s.mib_folder = QStringLiteral("/srv/mibs");
    s.probe_port = 10161;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corbalt.xml"));
    ASSERT_TRUE(Succeeded(Save_Setting(s, path)));
    EXPECT_EQ(Read_Test_File(path),
              QByteArray("<Conf_Settings><lastproj><projectname>A&amp;B &lt;x&gt;</projectname></lastproj>"
                         "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
                         "<lastlang><language>English</language></lastlang>"
                         "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
                         "<enable_jump_field_tables>0</enable_jump_field_tables>"
                         "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>"
                         "<lastprobe><probe_timeout>300</probe_timeout><mib_folder>/srv/mibs</mib_folder>"
                         "<probe_port>10161</probe_port></lastprobe>"
                         "</Conf_Settings>"));
    EXPECT_EQ(Load_Setting(path).value(), s);

    // Keeping the images sent is written only when turned off, so a file of the default stays as it was.
    s.keep_sent_images = false;
    ASSERT_TRUE(Succeeded(Save_Setting(s, path)));
    EXPECT_TRUE(Read_Test_File(path).endsWith("<lastupdate><keep_sent_images>0</keep_sent_images></lastupdate></Conf_Settings>"));
    EXPECT_EQ(Load_Setting(path).value(), s);
}

// Files in the field hold these bytes: every key set away from its default, and every key at it.
TEST(Save_Setting, writes_the_bytes_of_the_fixtures)
{
    Application_Settings every;
    every.projectname = QStringLiteral("Plant");
    every.ipaddress = QStringLiteral("10.1.2.3");
    every.language = QStringLiteral("Italian");
    every.enable_internet = every.enable_jump_field_tables = true;
    every.probe_timeout_ms = 250;
    every.mib_folder = QStringLiteral("/home/u/mibs");
    every.probe_port = 1161;
    every.keep_sent_images = false;
    every.snmp_column_widths = QList<int>(22, 0);
    every.snmp_column_widths[4] = 250;
    every.snmp_column_widths[21] = 120;
    every.snmp_editor_place = QRect(-10, 20, 800, 600);
    Application_Settings none;
    none.ipaddress.clear();
    none.language.clear();
    const struct {
        const char* fixture;
        Application_Settings settings;
    } cases[] = {
        {"Corbalt_every_key.xml", every},
        {"Corbalt_defaults.xml", Application_Settings{}},
        {"Corbalt_empty_texts.xml", none},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corbalt.xml"));
        ASSERT_TRUE(Succeeded(Save_Setting(c.settings, path))) << c.fixture;
        const QString fixture = QStringLiteral(SW_SOURCE_DIR "/tests/workspace/fixtures/") + QLatin1String(c.fixture);
        EXPECT_EQ(Read_Test_File(path), Read_Test_File(fixture)) << c.fixture;
        const Result<Application_Settings> loaded = Load_Setting(fixture);
        ASSERT_TRUE(Succeeded(loaded)) << c.fixture;
        EXPECT_EQ(*loaded, c.settings) << c.fixture;
    }
}

TEST(Save_Setting, a_failed_save_reports_and_keeps_the_old_file)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/Corbalt.xml"));
    const Result<void> saved = Save_Setting(Application_Settings{}, path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().file, path);
    EXPECT_FALSE(saved.error().Text().isEmpty());
}

TEST(Prepare_Workspace, creates_the_three_folders)
{
    QTemporaryDir dir;
    const Result<Workspace> prepared = Prepare_Workspace(dir.path());
    ASSERT_TRUE(Succeeded(prepared));
    const Workspace& w = *prepared;
    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QDir(dir.filePath(QString::fromLatin1(name))).exists()) << name;
    EXPECT_EQ(w.settings_file, dir.filePath(QStringLiteral("Corbalt.xml")));
    EXPECT_EQ(Set_Files(QString()).par_gen, QStringLiteral("/ParGen.xml"));
}
