// sw51820-cli run as a user runs it: a separate process in a program folder of its own.
#include "compiler/compiler_fixture.h"

#include "format/snmp_request_table.h"
#include "support/chosen_language.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"
#include "support/succeeded.h"
#include "update/sent_images.h"
#include "workspace/text_ids.h"

#include "workspace/application_settings.h"
#include "workspace/product_identity.h"
#include "workspace/ui_text_table.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the command-line program as a child process and judges it by its exit code, its two output
// streams and the files it leaves behind. GoogleTest builds a new fixture for each test: SetUp
// copies the executable into an empty temporary folder, project supplies the input, and Run starts
// one process and waits for its result. Nothing lives on in memory between two runs, so whatever a
// later run knows of an earlier one has come through files in the program or project folder. The
// expected codes are 0 for success, 1 for a failed check or write, 2 for wrong usage and 3 for
// input that cannot be read or parsed.
class Cli : public ::testing::Test {
protected:
    // A copy of the executable, so the settings it keeps beside itself stay in this test's folder.
    QTemporaryDir program_folder;
    // Full path of the copy. It is empty until SetUp has run, and it points into program_folder,
    // so it is of use only while that folder lives.
    QString exe;
    Compiler_Project project;

    void SetUp() override
    {
        // Looking for Compiler.xml beside this copy is how several tests tell whether settings
        // were saved, so the copy must not share a folder with the built program.
        exe = program_folder.filePath(QStringLiteral("sw51820-cli"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to start a
        // program that was not copied.
        ASSERT_TRUE(QFile::copy(QStringLiteral(SW_BIN_DIR "/sw51820-cli"), exe));
        // The owner's execute bit is added to whatever permissions the copy already has; without
        // it the process could not be started.
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    }

    // `in_child` runs between fork and exec (to lower a limit of the child alone).
    Program_Run Run(const QStringList& arguments, const std::function<void()>& in_child = {}) const
    {
        QProcess process;
        // The default argument is an empty std::function, which tests as false, so ordinary runs
        // install no modifier. It has to be set before the process starts, hence before
        // Run_Program.
        if (in_child)
            process.setChildProcessModifier(in_child);
        return Run_Program(process, exe, arguments);
    }
};

} // namespace

TEST_F(Cli, compiles_a_project_and_dumps_its_image)
{
    // These values are chosen to be found again: the station name north, the address, the version
    // and the community all reappear in the text dump further down.
    project.Write_Par_Gen("<SNMP_Name_of_Station>north</SNMP_Name_of_Station>");
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0", "2", "public"));

    const Program_Run compiled = Run({u"compile"_s, project.dir.path()});
    ASSERT_EQ(compiled.exit_code, 0) << compiled.err.toStdString();
    EXPECT_TRUE(compiled.out.contains(project.Bank_Bin())) << compiled.out.toStdString();
    // The file on disk is compared byte for byte with an image the fixture builds inside the test
    // process, so the command and the library code must agree on every byte, not only on the size.
    const QByteArray image = Read_Test_File(project.Bank_Bin());
    EXPECT_EQ(image, project.Image()) << "the same image as Update Device builds";

    const Program_Run text = Run({u"dump"_s, project.Bank_Bin()});
    EXPECT_EQ(text.exit_code, 0) << text.err.toStdString();
    // The row was written with version 2, which the dump shows as V2. The quotes inside the
    // strings are part of the expected output, so texts must be printed quoted and the address
    // need not be.
    for (const char* part : {"\"north\"", "10.0.0.1", "V2", "\"public\"", "\"1.3.6.1.2.1.1.5.0\"", "valid: yes"})
        EXPECT_TRUE(text.out.contains(QLatin1String(part))) << part;

    const Program_Run json = Run({u"dump"_s, u"--json"_s, project.Bank_Bin()});
    EXPECT_EQ(json.exit_code, 0);
    // The parse error is kept apart because a failed parse gives an empty object, and the checks
    // below would then fail without telling why.
    QJsonParseError error;
    const QJsonObject whole = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_TRUE(whole[QStringLiteral("ok")].toBool());
    const QJsonObject o = whole[QStringLiteral("result")].toObject();
    EXPECT_TRUE(o[QStringLiteral("valid")].toBool());
    EXPECT_EQ(o[QStringLiteral("request_count")].toInt(), 1);
    EXPECT_EQ(o[QStringLiteral("requests")].toArray()[0][QStringLiteral("community_or_user")][QStringLiteral("text")]
                  .toString(),
              u"public"_s);
}

TEST_F(Cli, compiles_into_the_chosen_file)
{
    // The test makes no folder named out, and still expects the file to be there after the run.
    const QString output = project.dir.filePath(QStringLiteral("out/other.bin"));
    const Program_Run run = Run({u"compile"_s, project.dir.path(), u"--output"_s, output});
    EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(Read_Test_File(output).size(), Image_Size);
    // With --output the chosen file replaces the default one as the destination; a second image in
    // the usual place would be a failure.
    EXPECT_FALSE(QFile::exists(project.Bank_Bin()));
}

TEST_F(Cli, reports_what_stops_a_compilation)
{
    // A first good compilation leaves an image in place, so that the failing one below has
    // something it could damage.
    ASSERT_EQ(Run({u"compile"_s, project.dir.path()}).exit_code, 0);
    const QByteArray earlier_image = Read_Test_File(project.Bank_Bin());
    // The text breaks off inside a tag on its second line, which is why the message must start
    // with the file's path followed by :2: for the line.
    Write_Test_File(project.Snmp_Agent(), "<SNMP_Agent_Access>\n<row");

    const Program_Run broken = Run({u"compile"_s, project.dir.path()});
    EXPECT_EQ(broken.exit_code, 3);
    EXPECT_TRUE(broken.err.startsWith(project.Snmp_Agent() + QStringLiteral(":2:"))) << broken.err.toStdString();
    EXPECT_TRUE(broken.out.isEmpty());
    EXPECT_EQ(Read_Test_File(project.Bank_Bin()), earlier_image);

    const Program_Run missing = Run({u"compile"_s, project.dir.filePath(QStringLiteral("nothing-here"))});
    EXPECT_EQ(missing.exit_code, 3);
    EXPECT_TRUE(missing.err.contains(project.dir.filePath(QStringLiteral("nothing-here")))) << missing.err.toStdString();
    // Asking for a folder that does not exist must not create it, not even as a side effect of
    // preparing the place for the image.
    EXPECT_FALSE(QFile::exists(project.dir.filePath(QStringLiteral("nothing-here"))));

    // The rows are made readable again first. With SNMP_Agent.xml still broken the run would end
    // with 3 before it came to the writing that is tested here.
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    // A plain file called file stands where the output path needs a folder, so file/x.bin cannot
    // be created. The input was fine, therefore the code is 1 and not 3.
    Write_Test_File(project.dir.filePath(QStringLiteral("file")), "x");
    const Program_Run unwritable = Run({u"compile"_s, project.dir.path(), u"--output"_s, project.dir.filePath(QStringLiteral("file/x.bin"))});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_TRUE(unwritable.err.contains(Default_UI_Text(Text_Image_Not_Written))) << unwritable.err.toStdString();
}

TEST_F(Cli, a_broken_compiler_xml_stops_compile_and_settings)
{
    ASSERT_EQ(Run({u"compile"_s, project.dir.path()}).exit_code, 0);
    const QByteArray earlier_image = Read_Test_File(project.Bank_Bin());
    const QString compiler_xml = program_folder.filePath(QStringLiteral("Compiler.xml"));
    const QByteArray broken = "<Compiler_Settings><community>plant-ro</community>";
    Write_Test_File(compiler_xml, broken);

    const Program_Run compiled = Run({u"compile"_s, project.dir.path()});
    EXPECT_EQ(compiled.exit_code, 3);
    EXPECT_TRUE(compiled.err.startsWith(compiler_xml + QStringLiteral(":1:"))) << compiled.err.toStdString();
    EXPECT_EQ(Read_Test_File(project.Bank_Bin()), earlier_image);

    // One call only shows the settings, the other changes one. The change must be refused too:
    // saving over a file that could not be read would lose what the user had in it, here the
    // community plant-ro. The byte comparison after the loop guards that.
    for (const QStringList& arguments : {QStringList{QStringLiteral("settings")}, QStringList{QStringLiteral("settings"), QStringLiteral("auth_pass"), QStringLiteral("x")}}) {
        const Program_Run run = Run(arguments);
        EXPECT_EQ(run.exit_code, 3) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(compiler_xml)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(Read_Test_File(compiler_xml), broken);
}

TEST_F(Cli, validate_answers_as_the_editors_ok_does)
{
    const QByteArray good_row = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0");
    const struct {
        const char* name;
        QByteArray par_gen;    // elements of ParGen.xml; "-" no file
        QByteArray rows;       // rows of SNMP_Agent.xml; "-" no file
        int exit_code;
        QString out;
        const char* err; // part of standard error; "" nothing at all
    } cases[] = {
        {"valid", "<SNMP_Agent_IP4>20</SNMP_Agent_IP4>", good_row, 0, u"OK\n"_s, ""},
        {"no files: what the editors show passes", "-", "-", 0, u"OK\n"_s, "no such file"},
        {"a parameter out of range", "<Modbus_TCP_Slave_Port>10000</Modbus_TCP_Slave_Port>", good_row, 1,
         Default_UI_Text(468) + u"\n"_s, "ParGen.xml"},
        {"a bad request", "-", good_row + Editor_Row("10.0.0.300", "1.3.6.1"), 1,
         Default_UI_Text(637) + u"2"_s + Default_UI_Text(638) + u"\n"_s, "SNMP_Agent.xml"},
        {"parameters are checked first", "<SNMP_Agent_IP1>x</SNMP_Agent_IP1>", Editor_Row("1..2", "1"), 1,
         Default_UI_Text(444) + u"\n"_s, "ParGen.xml"},
        {"a duplicate", "-", good_row + good_row, 1,
         Default_UI_Text(686) + u"1"_s + Default_UI_Text(687) + u"2"_s + Default_UI_Text(688) + u"\n"_s, "SNMP_Agent.xml"},
    };
    for (const auto& c : cases) {
        // Both files go before each case, so that "-" really means no file and nothing is left
        // over from the case before.
        QFile::remove(project.Par_Gen());
        QFile::remove(project.Snmp_Agent());
        if (c.par_gen != "-")
            project.Write_Par_Gen(c.par_gen);
        if (c.rows != "-")
            project.Write_Rows(c.rows);
        const Program_Run run = Run({u"validate"_s, project.dir.path()});
        EXPECT_EQ(run.exit_code, c.exit_code) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.name;
        // An empty expectation needs its own branch: every string contains the empty string, so
        // contains alone would accept any output where none is wanted.
        const bool err_as_expected = *c.err ? run.err.contains(QLatin1String(c.err)) : run.err.isEmpty();
        EXPECT_TRUE(err_as_expected) << c.name << ": " << run.err.toStdString();
    }
}

TEST_F(Cli, validate_warns_about_values_the_device_cannot_store_without_changing_the_exit_code)
{
    // The euro sign as its three UTF-8 bytes. It is one character, U+20AC, and the warnings must
    // show it as such and not as three.
    const QByteArray euro = "\xE2\x82\xAC";
    const UI_Text_Table texts;
    const struct {
        const char* name;
        QByteArray par_gen;
        QByteArray rows;
        int exit_code;
        QStringList warnings; // the lines of standard error that start with "warning:"
    } cases[] = {
        {"none", "", Editor_Row("10.0.0.1", "1.3.6.1"), 0, {}},
        {"community and station name", "<SNMP_Name_of_Station>plant" + euro + "</SNMP_Name_of_Station>",
         Editor_Row("10.0.0.1", "1.3.6.1", "2", "Vantor" + euro), 0,
         {u"warning: "_s + texts[1215] + u", "_s + texts[408] + u": "_s + texts[1213] + u": \u20AC"_s,
          u"warning: "_s + texts[1210] + u"1, "_s + texts[612] + u": "_s + texts[1213] + u": \u20AC"_s}},
        {"with a failing check", "", Editor_Row("10.0.0.1", "1.3.6.1", "2", "Vantor" + euro) + Editor_Row("10.0.0.300", "1.3", "2", "public", "2"),
         1, {u"warning: "_s + texts[1210] + u"1, "_s + texts[612] + u": "_s + texts[1213] + u": \u20AC"_s}},
        {"two Get rows at one Position", "", Editor_Row("10.0.0.1", "1.3.6.1", "2", "public", "7") + Editor_Row("10.0.0.2", "1.3.6.2", "2", "public", "7"),
         0, {u"warning: "_s + texts[1210] + u"1, "_s + texts[620] + u": "_s + texts[1703].arg(2).arg(7),
             u"warning: "_s + texts[1210] + u"2, "_s + texts[620] + u": "_s + texts[1703].arg(1).arg(7)}},
    };
    for (const auto& c : cases) {
        project.Write_Par_Gen(c.par_gen);
        project.Write_Rows(c.rows);
        const Program_Run run = Run({u"validate"_s, project.dir.path()});
        EXPECT_EQ(run.exit_code, c.exit_code) << c.name << ": " << run.err.toStdString();
        QStringList warnings;
        // Other lines on standard error, such as those about a failing check, are passed over. The
        // lists are then compared whole, so a missing warning, an extra one or a changed order
        // fails; the parameter's warning comes before the row's.
        for (const QString& line : run.err.split(u'\n'))
            if (line.startsWith(QLatin1String("warning:")))
                warnings << line;
        EXPECT_EQ(warnings, c.warnings) << c.name << ": " << run.err.toStdString();
    }
}

TEST_F(Cli, validate_reports_a_file_it_cannot_read_with_line_and_column)
{
    const QString missing_folder = project.dir.filePath(QStringLiteral("gone"));
    // Both texts go wrong on their second line: the first closes Par_Gen while SNMP_Agent_IP1 is
    // still open, the second ends inside a tag. The last case has no file at all, and its message
    // has to name the folder instead.
    const struct {
        const char* name;
        QString file;
        QByteArray content;
        QString folder;
        QString says;
    } cases[] = {
        {"ParGen.xml", project.Par_Gen(), "<Par_Gen>\n<SNMP_Agent_IP1>1</Par_Gen>", project.dir.path(),
         project.Par_Gen()},
        {"SNMP_Agent.xml", project.Snmp_Agent(), "<SNMP_Agent_Access>\n  <row", project.dir.path(),
         project.Snmp_Agent()},
        {"no project folder", {}, {}, missing_folder, missing_folder},
    };
    for (const auto& c : cases) {
        // Removing both files leaves the one under test as the only possible cause of the error.
        QFile::remove(project.Par_Gen());
        QFile::remove(project.Snmp_Agent());
        if (!c.file.isEmpty())
            Write_Test_File(c.file, c.content);
        const Program_Run run = Run({u"validate"_s, c.folder});
        EXPECT_EQ(run.exit_code, 3) << c.name;
        // Standard output carries the verdict on the project. With a file that cannot be read
        // there is none, so it must stay empty.
        EXPECT_TRUE(run.out.isEmpty()) << c.name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << c.name << ": " << run.err.toStdString();
        if (!c.file.isEmpty()) {
            // The form editors jump to: FILE:LINE:COLUMN: MESSAGE.
            EXPECT_TRUE(run.err.startsWith(c.file + QStringLiteral(":2:"))) << c.name << ": " << run.err.toStdString();
        }
    }
}

TEST_F(Cli, validate_speaks_the_language_chosen_in_the_configurator)
{
    // The choice is stored in the program's own folder, where the copied executable finds it when
    // it starts. The returned table is the source of the expected text.
    const Result<UI_Text_Table> chosen = Choose_Italian(program_folder.path());
    ASSERT_TRUE(Succeeded(chosen));
    const UI_Text_Table& italian = *chosen;
    project.Write_Par_Gen("<SNMP_Agent_IP1>256</SNMP_Agent_IP1>");
    // Should the Italian entry equal the default one, the comparison at the end would pass even if
    // the program ignored the choice, so the test stops here instead.
    ASSERT_NE(italian[444], Default_UI_Text(444));
    const Program_Run run = Run({u"validate"_s, project.dir.path()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, italian[444] + u"\n"_s);
}

TEST_F(Cli, dump_refuses_what_is_not_a_valid_image)
{
    ASSERT_EQ(Run({u"compile"_s, project.dir.path()}).exit_code, 0);
    QByteArray image = Read_Test_File(project.Bank_Bin());
    // Adding one to a byte of the stored checksum leaves the data it covers as it was, so the
    // length is right and only the checksum can be the reason for the refusal.
    ++image.data()[Block(Checksum_Offset)];
    const QString corrupted = project.dir.filePath(QStringLiteral("corrupted.bin"));
    Write_Test_File(corrupted, image);
    const QString short_file = project.dir.filePath(QStringLiteral("short.bin"));
    Write_Test_File(short_file, image.left(1000));

    // A file that was read but is no valid image gives 1, the default here; a file that is not
    // there gives 3.
    const struct {
        QStringList arguments;
        const char* says;
        int exit_code = 1;
    } cases[] = {
        {{u"dump"_s, corrupted}, "checksum is 3365"},
        {{u"dump"_s, u"--json"_s, corrupted}, "checksum is 3365"},
        {{u"dump"_s, short_file}, "length is 1000 bytes"},
        {{u"dump"_s, project.dir.filePath(QStringLiteral("none.bin"))}, "none.bin", 3},
    };
    for (const auto& c : cases) {
        const Program_Run run = Run(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.says;
        // With --json the error is in the one object on standard output.
        const QString& told = c.arguments.contains(QStringLiteral("--json")) ? run.out : run.err;
        EXPECT_TRUE(told.contains(QLatin1String(c.says))) << c.says << ": " << told.toStdString();
    }
}

TEST_F(Cli, settings_are_shown_changed_and_used)
{
    // No Compiler.xml has been written yet, so this shows the values the program starts out with,
    // one name=value line for each.
    const Program_Run shown = Run({u"settings"_s});
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.out, u"community=vantor\nauth_pass=Brindlemoxer\npriv_pass=Quelfarnstep\n"_s);

    const Program_Run changed = Run({u"settings"_s, u"community"_s, u"plant-ro"_s});
    EXPECT_EQ(changed.exit_code, 0) << changed.err.toStdString();
    EXPECT_EQ(changed.out, u"community=plant-ro\n"_s);
    EXPECT_TRUE(QFile::exists(program_folder.filePath(QStringLiteral("Compiler.xml"))));
    // A new process has to report the changed value, which shows that it was saved and not merely
    // echoed.
    EXPECT_EQ(Run({u"settings"_s, u"community"_s}).out, u"community=plant-ro\n"_s);
    // Without the -- before it, the value -dash would look like an option because of its leading
    // hyphen.
    EXPECT_EQ(Run({u"settings"_s, u"priv_pass"_s, u"--"_s, u"-dash"_s}).out, u"priv_pass=-dash\n"_s);

    // A row made by hand that the editor's checks refuse; only the credentials matter here.
    project.Write_Rows("<row IP_Address=\"10.0.0.1\" Version=\"1\"/>");
    // The option skips the editor's checks, which would otherwise stop this row before an image
    // was made. The row names no community, so finding plant-ro in the dump shows that compile
    // took it from the settings, and that saving priv_pass afterwards did not lose it.
    ASSERT_EQ(Run({u"compile"_s, u"--no-check"_s, project.dir.path()}).exit_code, 0);
    EXPECT_TRUE(Run({u"dump"_s, project.Bank_Bin()}).out.contains(QLatin1String("\"plant-ro\"")));
}

TEST_F(Cli, answers_help_and_usage_errors)
{
    // Help that was asked for succeeds and goes to standard output; a usage error gives 2 and puts
    // the usage on standard error. Among the errors are an option without its value, an unknown
    // setting name, and two projects sharing one --output file.
    const struct {
        QStringList arguments;
        int exit_code;
    } cases[] = {
        {{u"--help"_s}, 0},
        {{u"compile"_s, u"--help"_s}, 0},
        {{u"dump"_s, u"--help"_s}, 0},
        {{u"settings"_s, u"--help"_s}, 0},
        {{u"validate"_s, u"--help"_s}, 0},
        {{u"validate"_s}, 2},
        {{u"validate"_s, u"--all"_s, u"a"_s}, 2},
        {{u"validate"_s, u"--strict"_s, u"a"_s}, 2},
        {{}, 2},
        {{u"frobnicate"_s}, 2},
        {{u"compile"_s}, 2},
        {{u"compile"_s, u"a"_s, u"b"_s, u"--output"_s, u"x.bin"_s}, 2},
        {{u"compile"_s, u"a"_s, u"--output"_s}, 2},
        {{u"compile"_s, u"a"_s, u"--verbose"_s}, 2},
        {{u"dump"_s}, 2},
        {{u"dump"_s, u"--xml"_s, u"x.bin"_s}, 2},
        {{u"settings"_s, u"password"_s}, 2},
        {{u"settings"_s, u"community"_s, u"a"_s, u"b"_s}, 2},
    };
    for (const auto& c : cases) {
        const Program_Run run = Run(c.arguments);
        const std::string name = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exit_code, c.exit_code) << name;
        const QString& usage = c.exit_code == 0 ? run.out : run.err;
        EXPECT_TRUE(usage.contains(QLatin1String("usage: sw51820-cli"))) << name;
    }
    // The runs above include several of settings, with --help and with wrong arguments. None of
    // them may leave a settings file behind.
    EXPECT_FALSE(QFile::exists(program_folder.filePath(QStringLiteral("Compiler.xml"))));

    const Program_Run version = Run({u"--version"_s});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, QString::fromLatin1(Software_Version) + u"\n"_s);
}

TEST_F(Cli, a_full_disk_fails_the_save_and_keeps_the_old_file)
{
    // Both files must exist before the limit is applied, since the test is about what happens to
    // an older version when its replacement cannot be written.
    ASSERT_EQ(Run({u"settings"_s, u"community"_s, u"plant-ro"_s}).exit_code, 0);
    ASSERT_EQ(Run({u"compile"_s, project.dir.path()}).exit_code, 0);
    const struct {
        QStringList arguments;
        QString file;
        QString says;
    } cases[] = {
        {{u"settings"_s, u"community"_s, u"other"_s}, program_folder.filePath(QStringLiteral("Compiler.xml")),
         u": the settings could not be saved: File too large\n"_s},
        {{u"compile"_s, project.dir.path()}, project.Bank_Bin(), u": File too large\n"_s},
    };
    for (const auto& c : cases) {
        const QByteArray old_bytes = Read_Test_File(c.file);
        // The limit is set in the child alone, between fork and exec, so the test process can go
        // on writing its own files. A file size limit makes the write fail as a full disk would,
        // but with the system's message File too large.
        const Program_Run run = Run(c.arguments, [] { Limit_File_Size_In_Child(16); });
        EXPECT_EQ(run.exit_code, 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.file + c.says)) << run.err.toStdString();
        // Equal bytes mean that the old file was neither emptied nor partly overwritten before the
        // write failed.
        EXPECT_EQ(Read_Test_File(c.file), old_bytes) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(Cli, compile_writes_no_image_through_a_link_out_of_the_project)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim"));
    Write_Test_File(victim, "precious");
    // The link is to stand where the image normally goes, and a link can only be made in a folder
    // that exists.
    QDir().mkpath(project.dir.filePath(QStringLiteral("bin")));
    // QFile::link takes the target first and the name of the link second. The target lies in
    // another temporary folder, so following the link leads out of the project.
    ASSERT_TRUE(QFile::link(victim, project.Bank_Bin()));

    const Program_Run run = Run({u"compile"_s, project.dir.path()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.err.contains(project.Bank_Bin() + QStringLiteral(": leads to ") + victim)) << run.err.toStdString();
    EXPECT_EQ(Read_Test_File(victim), "precious");

    // A file the user names himself is his to choose.
    const Program_Run chosen = Run({u"compile"_s, project.dir.path(), u"--output"_s, project.Bank_Bin()});
    EXPECT_EQ(chosen.exit_code, 0) << chosen.err.toStdString();
    // The path is the same link as before, but now given with --output. The target itself has
    // grown from the 8 bytes of precious to a full image, so the link was followed and not
    // replaced by a new file.
    EXPECT_EQ(Read_Test_File(victim).size(), Image_Size);
}

TEST_F(Cli, every_form_of_help_gives_the_commands_own_declaration)
{
    for (const QStringList& arguments : {QStringList{u"-h"_s}, QStringList{u"--help"_s}, QStringList{u"help"_s}}) {
        const Program_Run run = Run(arguments);
        EXPECT_EQ(run.exit_code, 0) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String("\nCommands:\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String("3  a file could not be read or parsed"))) << run.out.toStdString();
    }
    for (const char* command : {"compile", "validate", "dump", "settings", "export", "import", "probe", "oid"}) {
        const Program_Run help = Run({u"help"_s, QString::fromLatin1(command)});
        EXPECT_EQ(help.exit_code, 0) << command;
        // The space after the command's name is part of the comparison, so a longer name that
        // merely begins the same way would not match.
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: sw51820-cli %1 ").arg(QLatin1String(command))))
            << command << ": " << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QLatin1String("--lang LANGUAGE"))) << command;
        EXPECT_TRUE(help.out.contains(QLatin1String("Exit status:"))) << command;
        // The three ways to ask for a command's help must give the same text to the last
        // character, so help.out serves as the reference for the other two.
        for (const char* form : {"-h", "--help"})
            EXPECT_EQ(Run({QString::fromLatin1(command), QString::fromLatin1(form)}).out, help.out) << command << ' ' << form;
    }
    EXPECT_TRUE(Run({u"help"_s, u"compile"_s}).out.contains(QLatin1String("--no-check")));
    EXPECT_EQ(Run({u"help"_s, u"frobnicate"_s}).exit_code, 2);
    // After "--" it is a value.
    EXPECT_EQ(Run({u"settings"_s, u"community"_s, u"--"_s, u"--help"_s}).out, u"community=--help\n"_s);
}

// Covers the order in which the causes are judged. The project's own folder holds a parameter that
// fails its check, yet a wrong option or a bad -j value on that same folder gives 2, not 1. Files
// that are damaged or absent give 3, whichever command needs them.
TEST_F(Cli, exit_codes_tell_usage_from_unreadable_files_from_failed_checks)
{
    const QString broken = project.dir.filePath(QStringLiteral("broken"));
    QDir().mkpath(broken);
    Write_Test_File(broken + u"/SNMP_Agent.xml"_s, "<SNMP_Agent_Access>\n  <row");
    const QString gone = project.dir.filePath(QStringLiteral("gone"));
    // The file is well formed and can be read, but 256 is refused as part of an address. That
    // makes the project fail its checks with 1, in contrast to the broken folder, which gives 3.
    project.Write_Par_Gen("<SNMP_Agent_IP1>256</SNMP_Agent_IP1>");
    const struct {
        QStringList arguments;
        int exit_code;
    } cases[] = {
        {{u"compile"_s, u"--frobnicate"_s, project.dir.path()}, 2},
        {{u"validate"_s, u"-j"_s, u"many"_s, project.dir.path(), project.dir.path()}, 2},
        {{u"help"_s, u"compile"_s, u"dump"_s}, 2},
        {{u"validate"_s, broken}, 3},
        {{u"compile"_s, broken}, 3},
        {{u"export"_s, broken}, 3},
        {{u"probe"_s, broken, u"--port"_s, u"9"_s}, 3},
        {{u"export"_s, gone}, 3},
        {{u"dump"_s, gone}, 3},
        {{u"import"_s, project.dir.path(), gone}, 3},
        {{u"validate"_s, project.dir.path()}, 1},
        {{u"compile"_s, project.dir.path()}, 1},
    };
    for (const auto& c : cases) {
        const Program_Run run = Run(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
    }
}

TEST_F(Cli, json_is_one_object_of_one_shape_errors_included)
{
    // Checks the shape that success and failure share, then hands back the object for closer
    // looks. It uses EXPECT throughout, because GoogleTest's ASSERT macros return without a value
    // and cannot stand in a function that returns one. After a parse failure the object is empty,
    // and the key checks fail as well.
    const auto parse = [](const Program_Run& run) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        const QJsonObject o = document.object();
        for (const char* key : {"ok", "result", "warnings", "errors"})
            EXPECT_TRUE(o.contains(QLatin1String(key))) << key << ": " << run.out.toStdString();
        EXPECT_TRUE(o[QStringLiteral("warnings")].isArray() && o[QStringLiteral("errors")].isArray());
        return o;
    };
    const QJsonObject valid = parse(Run({u"validate"_s, u"--json"_s, project.dir.path()}));
    EXPECT_TRUE(valid[QStringLiteral("ok")].toBool());
    EXPECT_TRUE(valid[QStringLiteral("result")][QStringLiteral("valid")].toBool());

    project.Write_Par_Gen("<SNMP_Agent_IP1>256</SNMP_Agent_IP1>");
    const Program_Run failing = Run({u"validate"_s, u"--json"_s, project.dir.path()});
    EXPECT_EQ(failing.exit_code, 1);
    const QJsonObject refused = parse(failing);
    EXPECT_FALSE(refused[QStringLiteral("ok")].toBool());
    EXPECT_EQ(refused[QStringLiteral("errors")][0][QStringLiteral("message")].toString(), Default_UI_Text(444));

    Write_Test_File(project.Snmp_Agent(), "<SNMP_Agent_Access>\n  <row");
    // Here --json comes after the folder, while the runs above have it before; both places must
    // work.
    const Program_Run unreadable = Run({u"validate"_s, project.dir.path(), u"--json"_s});
    EXPECT_EQ(unreadable.exit_code, 3);
    // With --json the error is told once, inside the object. A caller who reads only standard
    // output misses nothing, and standard error stays empty.
    EXPECT_TRUE(unreadable.err.isEmpty()) << unreadable.err.toStdString();
    const QJsonObject error = parse(unreadable)[QStringLiteral("errors")][0].toObject();
    // The place of the error comes as separate fields, so a reader of the JSON need not take apart
    // the FILE:LINE:COLUMN form used in plain text.
    EXPECT_EQ(error[QStringLiteral("file")].toString(), project.Snmp_Agent());
    EXPECT_EQ(error[QStringLiteral("line")].toInt(), 2);
    EXPECT_GT(error[QStringLiteral("column")].toInt(), 0);

    // The image argument is missing, so the command never gets to its work, and even then the
    // answer has to be an object of the same shape.
    const Program_Run usage = Run({u"dump"_s, u"--json"_s});
    EXPECT_EQ(usage.exit_code, 2);
    EXPECT_TRUE(usage.err.isEmpty()) << usage.err.toStdString();
    EXPECT_TRUE(parse(usage)[QStringLiteral("errors")][0][QStringLiteral("message")].toString().contains(
        QLatin1String("missing IMAGE")));
}

TEST_F(Cli, every_command_speaks_the_configurators_language_unless_told_otherwise)
{
    const Result<UI_Text_Table> chosen = Choose_Italian(program_folder.path());
    ASSERT_TRUE(Succeeded(chosen));
    const UI_Text_Table& italian = *chosen;
    ASSERT_NE(italian[444], Default_UI_Text(444));
    project.Write_Par_Gen("<SNMP_Agent_IP1>256</SNMP_Agent_IP1>");

    const Program_Run compiled = Run({u"compile"_s, project.dir.path()});
    EXPECT_EQ(compiled.exit_code, 1);
    EXPECT_TRUE(compiled.err.contains(italian[444])) << compiled.err.toStdString();
    // An explicit --lang outranks the stored choice for this one run. The validate call below
    // gives the same option in its other spelling, with an equals sign.
    const Program_Run english = Run({u"compile"_s, u"--lang"_s, u"English"_s, project.dir.path()});
    EXPECT_TRUE(english.err.contains(Default_UI_Text(444))) << english.err.toStdString();
    EXPECT_EQ(Run({u"validate"_s, u"--lang=English"_s, project.dir.path()}).out, Default_UI_Text(444) + u"\n"_s);
    // The file functions' own reasons too.
    ASSERT_NE(italian[Text_Not_A_Regular_File], Default_UI_Text(Text_Not_A_Regular_File));
    // A folder is given where an image file is expected. The whole of standard error is compared,
    // so the reason must be in Italian with no English words around it.
    EXPECT_EQ(Run({u"dump"_s, project.dir.path()}).err, project.dir.path() + u": "_s + italian[Text_Not_A_Regular_File] + u"\n"_s);

    // For a language it has no file for, the program falls back to its built-in texts and not to
    // the Italian chosen earlier. It warns, but still does the work and prints the verdict.
    const Program_Run unknown = Run({u"validate"_s, u"--lang"_s, u"Klingon"_s, project.dir.path()});
    EXPECT_EQ(unknown.out, Default_UI_Text(444) + u"\n"_s);
    EXPECT_TRUE(unknown.err.contains(QLatin1String("warning: no language file Klingon"))) << unknown.err.toStdString();

    // The reason of a failed save too, behind the command's own words: an import whose save meets a FIFO.
    const QString csv = project.dir.filePath(QStringLiteral("rows.csv"));
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    ASSERT_EQ(Run({u"export"_s, project.dir.path(), u"--output"_s, csv}).exit_code, 0);
    // mkfifo fails if the name is already taken, so the real file has to go first; its rows are
    // kept in the exported CSV.
    ASSERT_TRUE(QFile::remove(project.Snmp_Agent()));
    // A FIFO exists but is not a regular file. Opening one for reading normally blocks until a
    // writer turns up, so a program that simply opened this path would hang here instead of
    // reporting an error.
    ASSERT_EQ(::mkfifo(QFile::encodeName(project.Snmp_Agent()).constData(), 0600), 0);
    const Program_Run imported = Run({u"import"_s, project.dir.path(), csv});
    EXPECT_EQ(imported.exit_code, 1);
    // Two translated parts follow each other: first the command's statement that the requests were
    // not saved, then the reason given by the file functions.
    EXPECT_TRUE(imported.err.endsWith(project.Snmp_Agent() + u": "_s + italian[Text_Requests_Not_Saved]
                                      + italian[Text_Not_Regular_Nothing_Written] + u"\n"_s))
        << imported.err.toStdString();
}

TEST_F(Cli, bash_completes_commands_options_and_projects)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "no bash";
    QTemporaryDir home;
    // An empty folder below PROJECTS is enough to be offered as a project. SW51820_HOME, set for
    // bash below, leads the completion to it, and the user's real projects stay out of the result.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Plant-North"))));
    // COMP_WORDS as bash fills them; the program is found on PATH as once installed.
    const auto complete = [&](const QString& words) {
        QProcess bash;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test's folder comes first in PATH, so the copied program is found before any
        // installed one, while the rest of PATH stays available to the script.
        environment.insert(QStringLiteral("PATH"), program_folder.path() + u':' + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("SW51820_HOME"), home.path());
        bash.setProcessEnvironment(environment);
        bash.setWorkingDirectory(home.path());
        // The steps are joined with &&, so a failure in any of them shows in bash's exit code.
        // First complete -p prints how the command is registered, which becomes the first line of
        // the result; then come the suggestions, one per line. For the words sw51820-cli co the
        // index of the word being completed is 2 - 1 = 1, which is co. Only %1 is filled in by
        // arg; the %s is left for printf.
        const QString script = QStringLiteral("source '" SW_SOURCE_DIR "/packaging/sw51820-cli.bash-completion' && "
                                              "complete -p sw51820-cli && COMP_WORDS=(%1) && "
                                              "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _sw51820_cli && "
                                              "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                   .arg(words);
        bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
        EXPECT_TRUE(bash.waitForFinished(60000));
        EXPECT_EQ(bash.exitCode(), 0) << QString::fromUtf8(bash.readAllStandardError()).toStdString();
        // With no suggestions printf still prints one blank line, and dropping empty parts keeps
        // it from counting as a suggestion.
        return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    };
    // The quoted empty word stands for a cursor after a space: nothing typed yet for the next
    // argument, so the commands are offered.
    const QStringList registered = complete(QStringLiteral("sw51820-cli ''"));
    ASSERT_FALSE(registered.isEmpty());
    EXPECT_TRUE(registered[0].startsWith(QLatin1String("complete -o filenames -F _sw51820_cli"))) << registered[0].toStdString();
    EXPECT_TRUE(registered.contains(QStringLiteral("validate")));
    EXPECT_TRUE(registered.contains(QStringLiteral("probe")));
    // mid(1) drops the registration line, leaving the suggestions alone. Only compile begins with
    // co, so the list must hold exactly that.
    EXPECT_EQ(complete(QStringLiteral("sw51820-cli co")).mid(1), QStringList{QStringLiteral("compile")});
    const QStringList options = complete(QStringLiteral("sw51820-cli compile --"));
    for (const char* option : {"--output", "--no-check", "--lang", "--help", "--all"})
        EXPECT_TRUE(options.contains(QLatin1String(option))) << option << ": " << options.join(u' ').toStdString();
    // Options are offered per command: settings must not suggest --json, whereas probe must.
    EXPECT_FALSE(complete(QStringLiteral("sw51820-cli settings --")).contains(QStringLiteral("--json")));
    EXPECT_TRUE(complete(QStringLiteral("sw51820-cli probe --")).contains(QStringLiteral("--json")));
    EXPECT_TRUE(complete(QStringLiteral("sw51820-cli validate ''")).contains(home.filePath(QStringLiteral("PROJECTS/Plant-North"))));
    EXPECT_EQ(complete(QStringLiteral("sw51820-cli help im")).mid(1), QStringList{QStringLiteral("import")});
}

TEST_F(Cli, history_lists_the_images_sent_newest_first)
{
    // A project without kept images is no error: the code is 0 and standard output stays empty for
    // scripts, while the remark for people goes to standard error.
    const Program_Run none = Run({u"history"_s, project.dir.path()});
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(u"no image was kept"_s)) << none.err.toStdString();

    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0", "2", "public"));
    // A fixed time in UTC makes the listed times and the file names predictable, whatever the
    // clock and time zone of the machine.
    const QDateTime first(QDate(2027, 1, 4), QTime(10, 12, 7), Qt::UTC);
    Result<Kept_Image> kept = Keep_Sent_Image(project.dir.path(), project.Image(), u"10.0.0.10"_s, 0, true, first);
    ASSERT_TRUE(kept);
    // How the update ended is recorded in a second step, after the image was kept. The entry below
    // skips this step, and so must be listed with an unknown end.
    kept->entry.end = Sent_Image::End::Exited;
    kept->entry.exit_code = 3;
    ASSERT_TRUE(Succeeded(Record_Update_End(project.dir.path(), kept->entry)));
    // Kept 60 seconds later, at 10:13:07, so it comes first as number 1 and pushes the earlier one
    // to number 2. Its content is 12 bytes long and no image, which shows that history lists such
    // a file as invalid instead of failing on it.
    ASSERT_TRUE(Keep_Sent_Image(project.dir.path(), "not an image", u"10.0.0.11"_s, 2, false, first.addSecs(60)));

    const Program_Run text = Run({u"history"_s, project.dir.path()});
    ASSERT_EQ(text.exit_code, 0) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << text.out.toStdString();
    // The stored value is read as four bytes, lowest first, and written with eight hexadecimal
    // digits, padded with zeros and in lower case: 255 would become 0x000000ff.
    const QString checksum = QStringLiteral("0x%1").arg(
        qFromLittleEndian<uint32_t>(project.Image().constData() + Request_Area_Size + Checksum_Offset), 8, 16, QLatin1Char('0'));
    for (const QString& part : {u" 1  2027-01-04 10:13:07  10.0.0.11"_s, u"NO NO PW NO"_s, u"-"_s, u"12 bytes"_s,
                                u"invalid"_s, u"unknown"_s, u"bin/sent/2027-01-04T101307Z_10.0.0.11.bin"_s})
        EXPECT_TRUE(lines[0].contains(part)) << part.toStdString() << " in " << lines[0].toStdString();
    for (const QString& part : {u" 2  2027-01-04 10:12:07  10.0.0.10"_s, u"FW FR PW PR"_s, u"   1 request "_s,
                                QStringLiteral("%1 bytes").arg(Image_Size), checksum, u"exit code 3"_s})
        EXPECT_TRUE(lines[1].contains(part)) << part.toStdString() << " in " << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains(u"invalid"_s));

    const Program_Run json = Run({u"history"_s, u"--json"_s, project.dir.path()});
    ASSERT_EQ(json.exit_code, 0);
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).object()[u"result"_s].toArray();
    ASSERT_EQ(list.size(), 2);
    const QJsonObject o = list[1].toObject();
    EXPECT_EQ(o[u"sent"_s].toString(), u"2027-01-04T10:12:07Z"_s);
    EXPECT_EQ(o[u"requests"_s].toInt(), 1);
    EXPECT_EQ(o[u"checksum"_s].toString(), checksum);
    EXPECT_TRUE(o[u"valid"_s].toBool());
    EXPECT_EQ(o[u"end"_s].toString(), u"exit code 3"_s);
    // The number of requests cannot be told from something that is no image. JSON says so with
    // null, which a reader can tell from a true count of 0.
    EXPECT_TRUE(list[0].toObject()[u"requests"_s].isNull());

    // The kept file is an image like any other.
    const Program_Run dump = Run({u"dump"_s, project.dir.filePath(o[u"file"_s].toString())});
    EXPECT_EQ(dump.exit_code, 0) << dump.err.toStdString();

    // A project folder that does not exist gives 3, unlike the existing folder without kept images
    // at the top, which gives 0.
    EXPECT_EQ(Run({u"history"_s, project.dir.filePath(u"nothing-here"_s)}).exit_code, 3);

    // diff takes an entry by its number: number 2 is what the project compiles to today.
    const Program_Run same = Run({u"diff"_s, project.dir.path() + u"@2"_s, project.dir.path()});
    EXPECT_EQ(same.exit_code, 0) << same.out.toStdString() << same.err.toStdString();
    // Only two images are kept, so number 3 is one past the end. It is reported like a file that
    // cannot be read, and the message tells how many there are.
    const Program_Run beyond = Run({u"diff"_s, project.dir.path() + u"@3"_s, project.dir.path()});
    EXPECT_EQ(beyond.exit_code, 3);
    EXPECT_TRUE(beyond.err.contains(u"no kept image number 3 (history lists 2)"_s)) << beyond.err.toStdString();
}
