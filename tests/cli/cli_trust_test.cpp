// sw51820-cli never reports success for output it did not write, never builds what the checks
// refuse, never takes a data folder that is not one and never reads an empty table in silence.
#include "compiler/compiler_fixture.h"

#include "format/snmp_request_table.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs a copy of sw51820-cli as a child process and judges it by its exit code, its two output
// streams and the files it leaves. SetUp puts the copy in a temporary folder and writes a project
// with one row. A test then changes the project, the environment or the target of standard output
// and calls Run, which returns exit code and texts in a Run_Result. Is_Kind tells afterwards
// whether a special file is still one. Tests that expect a refusal pair it with a run that must
// succeed, so a program that refuses everything would not pass.
struct Run_Result {
    int exit_code = -1;
    QString out;
    QString err;
};

class Cli_Trust : public ::testing::Test {
protected:
    QTemporaryDir program_folder;
    QString exe;
    Compiler_Project project;

    void SetUp() override
    {
        exe = program_folder.filePath(QStringLiteral("sw51820-cli"));
        // QFile::copy does not overwrite and returns false on failure. A fatal failure in SetUp
        // makes GoogleTest leave out the test body, so no test runs without the program.
        ASSERT_TRUE(QFile::copy(QStringLiteral(SW_BIN_DIR "/sw51820-cli"), exe));
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
        project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    }

    // `stdout_file` receives standard output when given; `environment` changes NAME=VALUE, or
    // removes NAME when given as "NAME" alone.
    Run_Result Run(const QStringList& arguments, const QString& stdout_file = QString(),
                   const QStringList& environment = {}) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A data folder set in the shell that starts the tests would otherwise reach the child. It
        // is removed before the loop, so a test can still pass a value of its own.
        env.remove(QString::fromLatin1(Data_Folder_Variable));
        for (const QString& e : environment) {
            // Only the first '=' splits, so a value may hold more of them: "A=b=c" gives equals 1,
            // the name "A" and the value "b=c". Without one, indexOf gives -1 and the name is
            // removed.
            const qsizetype equals = e.indexOf(QLatin1Char('='));
            equals < 0 ? env.remove(e) : env.insert(e.left(equals), e.mid(equals + 1));
        }
        process.setProcessEnvironment(env);
        // QProcess then sends the child's output straight to the file, so there is nothing to read
        // back and run.out stays empty.
        if (!stdout_file.isEmpty())
            process.setStandardOutputFile(stdout_file);
        process.start(exe, arguments);
        Run_Result run;
        // A program that does not start, runs past 60 seconds or crashes is reported here. The
        // caller gets exit_code -1, which matches neither the 0 nor the 1 that the tests expect.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "sw51820-cli did not finish: " << arguments.join(u' ').toStdString();
            return run;
        }
        run.exit_code = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
};

bool Is_Kind(const QString& path, mode_t kind)
{
    struct stat st {};
    // lstat looks at the path itself, so a symbolic link put in its place does not pass as the
    // node it points to. A missing path gives false.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

} // namespace

TEST_F(Cli_Trust, output_that_could_not_be_written_fails_with_the_systems_words)
{
    // Device nodes of the test's own, so that nothing writes into the machine's.
    const QString full = project.dir.filePath(QStringLiteral("full"));
    const QString null = project.dir.filePath(QStringLiteral("null"));
    // On Linux, character device 1,7 is the one behind /dev/full, where each write fails with
    // ENOSPC, and 1,3 is the one behind /dev/null, which takes everything.
    ASSERT_EQ(::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)), 0) << "mknod needs CAP_MKNOD";
    ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    // dump reads the bank file, so a compile has to make it before the loop.
    ASSERT_EQ(Run({u"compile"_s, project.dir.path()}).exit_code, 0);
    const QString full_disk = qt_error_string(ENOSPC);
    const QStringList commands[] = {
        {u"export"_s, project.dir.path()},  {u"dump"_s, project.Bank_Bin()},         {u"dump"_s, u"--json"_s, project.Bank_Bin()},
        {u"settings"_s},                    {u"--version"_s},                        {u"compile"_s, project.dir.path()},
        {u"validate"_s, project.dir.path()}, {u"compile"_s, u"--help"_s},
    };
    // A short output may stay in a buffer until the program ends, so --version and --help also
    // show whether an error of the last flush is noticed.
    for (const QStringList& arguments : commands) {
        const Run_Result run = Run(arguments, full);
        EXPECT_EQ(run.exit_code, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("standard output: ") + full_disk))
            << arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
    }
    // The counterpart: a device that accepts the bytes gives 0, so the failures above come from
    // the write and not from the kind of file.
    EXPECT_EQ(Run({u"--version"_s}, null).exit_code, 0);
}

TEST_F(Cli_Trust, an_output_that_is_not_a_regular_file_is_never_replaced)
{
    // Plain opening of a FIFO for writing waits for a reader, and there is none here. A command
    // that opened it that way would hang until Run's time limit.
    const QString fifo = project.dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const char* command : {"compile", "export"}) {
        const Run_Result run = Run({QString::fromLatin1(command), project.dir.path(), u"--output"_s, fifo});
        EXPECT_EQ(run.exit_code, 1) << command;
        EXPECT_TRUE(run.err.contains(QLatin1String("not a regular file"))) << command << ": " << run.err.toStdString();
        EXPECT_TRUE(Is_Kind(fifo, S_IFIFO)) << command;
    }
    // GTEST_SKIP returns from the body, so the FIFO half stands first and runs for any user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "device nodes need root";
    const QString null_device = project.dir.filePath(QStringLiteral("null"));
    if (::mknod(QFile::encodeName(null_device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this file system takes no device nodes";
    // Unlike the FIFO, the null device is an accepted output. It has to be written in place, as
    // renaming a finished file over the path would leave a regular file there.
    for (const char* command : {"compile", "export"}) {
        const Run_Result run = Run({QString::fromLatin1(command), project.dir.path(), u"--output"_s, null_device});
        EXPECT_EQ(run.exit_code, 0) << command << ": " << run.err.toStdString();
        EXPECT_TRUE(Is_Kind(null_device, S_IFCHR)) << command << ": the device node was replaced";
    }
}

TEST_F(Cli_Trust, compile_runs_the_checks_of_validate_unless_told_not_to)
{
    project.Write_Rows(Editor_Row("999.1.1.1", "1.3.6.1.2.1.1.5.0"));
    const Run_Result validated = Run({u"validate"_s, project.dir.path()});
    ASSERT_EQ(validated.exit_code, 1);
    // validate reports on standard output. Without its final newline the message can be looked for
    // inside the longer line that compile writes to standard error.
    const QString message = validated.out.trimmed();

    const Run_Result checked = Run({u"compile"_s, project.dir.path()});
    EXPECT_EQ(checked.exit_code, 1);
    EXPECT_TRUE(checked.err.contains(Default_UI_Text(Text_Check_Failed) + project.Snmp_Agent() + QStringLiteral(": ")
                                     + message))
        << checked.err.toStdString();
    // Has to come before the --no-check run, which creates this very file.
    EXPECT_FALSE(QFileInfo::exists(project.Bank_Bin()));

    const Run_Result unchecked = Run({u"compile"_s, u"--no-check"_s, project.dir.path()});
    EXPECT_EQ(unchecked.exit_code, 0) << unchecked.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(project.Bank_Bin()));
    EXPECT_TRUE(Run({u"compile"_s, u"--help"_s}).out.contains(QLatin1String("--no-check")));

}

TEST_F(Cli_Trust, a_data_folder_variable_that_names_no_folder_stops_the_commands)
{
    const QString file = project.dir.filePath(QStringLiteral("a file"));
    Write_Test_File(file, "x");
    const QString fifo = project.dir.filePath(QStringLiteral("a fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString home = QString::fromLatin1(Data_Folder_Variable) + QLatin1Char('=');
    for (const QString& value : {file, fifo, project.dir.filePath(QStringLiteral("missing"))}) {
        for (const QStringList& arguments : {QStringList{QStringLiteral("compile"), project.dir.path()}, QStringList{QStringLiteral("settings")},
                                             QStringList{QStringLiteral("validate"), project.dir.path()}}) {
            const Run_Result run = Run(arguments, QString(), {home + value});
            EXPECT_EQ(run.exit_code, 1) << value.toStdString() << ' ' << arguments.join(u' ').toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String("the data folder cannot be used"))) << run.err.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(project.Bank_Bin()));
    EXPECT_FALSE(QFileInfo::exists(project.dir.filePath(QStringLiteral("missing"))));
    // The same variable with an existing folder lets the same project compile, so the value alone
    // caused the refusals above.
    EXPECT_EQ(Run({u"compile"_s, project.dir.path()}, QString(), {home + program_folder.path()}).exit_code, 0);
}

TEST_F(Cli_Trust, a_comment_before_the_root_element_is_read_as_before_but_said)
{
    Write_Test_File(project.Snmp_Agent(), "<!-- made by hand --><SNMP_Agent_Access>" + Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0")
                                              + "</SNMP_Agent_Access>");
    const QString said = QStringLiteral("warning: ") + Default_UI_Text(Text_First_Node_Not_Root) + project.Snmp_Agent();
    const Run_Result validated = Run({u"validate"_s, project.dir.path()});
    EXPECT_EQ(validated.exit_code, 0);
    EXPECT_TRUE(validated.err.contains(said)) << validated.err.toStdString();
    const Run_Result compiled = Run({u"compile"_s, project.dir.path()});
    EXPECT_EQ(compiled.exit_code, 0);
    // The row in the file is valid but is not read, which is why the warning matters. The leading
    // space keeps a count such as "10 requests" from matching.
    EXPECT_TRUE(compiled.out.contains(QLatin1String(" 0 requests"))) << compiled.out.toStdString();
    EXPECT_TRUE(compiled.err.contains(said)) << compiled.err.toStdString();
    const Run_Result exported = Run({u"export"_s, project.dir.path()});
    EXPECT_EQ(exported.exit_code, 0);
    EXPECT_TRUE(exported.err.contains(said)) << exported.err.toStdString();

    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    for (const char* command : {"validate", "compile", "export"})
        EXPECT_FALSE(Run({QString::fromLatin1(command), project.dir.path()}).err.contains(QLatin1String("warning:"))) << command;
}

TEST_F(Cli_Trust, validate_names_the_values_that_come_from_the_doctype)
{
    // The internal DTD gives row a default Community_String, which an XML parser adds to the first
    // row because that row has no such attribute.
    Write_Test_File(project.Snmp_Agent(),
                    "<!DOCTYPE SNMP_Agent_Access [<!ATTLIST row Community_String CDATA \"injected\">]>"
                    "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" OID=\"1.3.6.1.2.1.1.5.0\""
                    " Type=\"Int\" Mode=\"Get\" Time=\"1000\" Number_Bytes=\"2\"/>"
                        + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.5.0") + "</SNMP_Agent_Access>");
    const Run_Result run = Run({u"validate"_s, project.dir.path()});
    EXPECT_EQ(run.exit_code, 0) << run.out.toStdString();
    // The newline right after "row 1" closes the list, so a report that went on to name row 2
    // would not match.
    EXPECT_TRUE(run.err.contains(QLatin1String("DOCTYPE's default: Community_String: row 1\n"))) << run.err.toStdString();
}
