// What sw51820-cli compiles is what its checks saw; a language names a file of the LANGUAGE folder;
// a device in a project's place is never taken for its file.
#include "compiler/compiler_fixture.h"

#include "cli/cli_in_process.h"
#include "workspace/text_ids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs validate, compile, export and import in this process on a temporary project and judges them
// by exit code, by the text on both streams and by what is left on disk. A test writes the
// project's rows, starts commands through the fixture's Run, then looks at the paths the command
// was to use. The program folder is a second temporary folder, so a test can give the program a
// LANGUAGE folder of its own.
struct Cli_Checked : ::testing::Test {
    QTemporaryDir program_folder;
    Compiler_Project project;
    QString folder = project.dir.path();

    Cli_Result Run(const QStringList& arguments) const { return Run_Cli_In(arguments, program_folder.path()); }
};

// lstat looks at the entry itself, so a symbolic link that leads to a device does not count as
// one; a path that does not exist gives false.
bool Is_Character_Device(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

TEST_F(Cli_Checked, validate_and_compile_cover_every_row_the_compiler_reads)
{
    // A valid row, a row without IP (the table's end), a bad row behind it and an element of no name
    // the editor knows: the editor's checks see row 1 only, the compiler would send four requests.
    const QByteArray valid = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0");
    project.Write_Rows(valid + QByteArray(valid).replace("10.0.0.1", "")
                       + QByteArray(Editor_Row("10.0.0.3", "not-an-oid")).replace("Position=\"0\"", "Position=\"5000\"")
                       + "<unknown/>");
    const char* message = "row 2 has no IP Address: the editor ends the table there and would drop it, but the converter "
                          "would receive it as a request to 0.0.0.0";

    // The same sentence is a result for validate, on standard output, but an error for compile, on
    // standard error.
    const Cli_Result validated = Run({u"validate"_s, folder});
    EXPECT_EQ(validated.exit_code, 1);
    EXPECT_EQ(validated.out.trimmed().toStdString(), message);
    const Cli_Result compiled = Run({u"compile"_s, folder});
    EXPECT_EQ(compiled.exit_code, 1);
    EXPECT_TRUE(compiled.err.contains(QLatin1String(message))) << compiled.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(project.Bank_Bin()));

    // The count of 4 takes in the row without an address, the bad row and the unknown element
    // besides row 1.
    const Cli_Result unchecked = Run({u"compile"_s, u"--no-check"_s, folder});
    EXPECT_EQ(unchecked.exit_code, 0) << unchecked.err.toStdString();
    EXPECT_TRUE(unchecked.out.contains(u"4 requests"_s)) << unchecked.out.toStdString();
    EXPECT_EQ(Read_Test_File(project.Bank_Bin()), project.Image()) << "the image of before, unchecked";
}

TEST_F(Cli_Checked, a_language_is_a_name_not_a_path)
{
    // A language file beside the project, reached by a path from the LANGUAGE folder.
    Write_Test_File(project.dir.filePath(u"evil.lng"_s), "STR637 = EVIL\n");
    // The bad address makes validate print text 637, the one evil.lng replaces, so EVIL would show
    // up if that file were read.
    project.Write_Rows(Editor_Row("999.0.0.1", "1.3.6.1.2.1.1.5.0"));
    const QString languages = program_folder.filePath(u"LANGUAGE"_s);
    // LANGUAGE has to exist, or the relative path that climbs out of it would lead nowhere on
    // disk.
    ASSERT_TRUE(QDir().mkpath(languages));
    const QString outside = QDir(languages).relativeFilePath(project.dir.filePath(u"evil"_s));
    for (const QString& lang : {outside, project.dir.filePath(u"evil"_s)}) {
        const Cli_Result r = Run({u"validate"_s, u"--lang"_s, lang, folder});
        EXPECT_EQ(r.exit_code, 1) << lang.toStdString();
        EXPECT_FALSE((r.out + r.err).contains(u"EVIL"_s)) << lang.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"A language is the name of a file in the LANGUAGE folder, not a path: "_s + lang))
            << r.err.toStdString();
    }
}

TEST_F(Cli_Checked, a_device_in_place_of_a_project_file_is_refused_and_kept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "device nodes need root";
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    const QString csv = project.dir.filePath(u"table.csv"_s);
    // Exported while the project file is still a regular one; the import case below reads this
    // table.
    ASSERT_EQ(Run({u"export"_s, folder, u"--output"_s, csv}).exit_code, 0);
    // mknod makes no parent folders, and no compile has created bin yet.
    ASSERT_TRUE(QDir().mkpath(project.dir.filePath(u"bin"_s)));
    struct Case {
        const char* name;
        QString device;
        QStringList arguments;
        // 1 where the device was to be written, 3 where the project was to be read from it.
        int code;
        const char* says;
    } const cases[] = {
        {"an image written into a device", project.Bank_Bin(), {u"compile"_s, folder}, 1, "not a regular file; nothing was written"},
        {"a table imported into a device", project.Snmp_Agent(), {u"import"_s, folder, csv}, 1,
         "not a regular file; nothing was written"},
        {"a table read from a device", project.Snmp_Agent(), {u"compile"_s, folder}, 3, "not a regular file"},
    };
    for (const Case& c : cases) {
        // mknod fails if the path is taken, so the regular project file has to go first; for the
        // image there is nothing to remove yet.
        QFile::remove(c.device);
        // The zero device: it reads endless zeros and swallows every write.
        ASSERT_EQ(::mknod(QFile::encodeName(c.device).constData(), S_IFCHR | 0666, makedev(1, 5)), 0) << c.name;
        const Cli_Result r = Run(c.arguments);
        EXPECT_EQ(r.exit_code, c.code) << c.name << ": " << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << c.name << ": " << r.err.toStdString();
        // A new file renamed over the path would turn the node into a regular file, so its type is
        // checked after the command.
        EXPECT_TRUE(Is_Character_Device(c.device)) << c.name << ": the node was replaced";
        QFile::remove(c.device);
        if (c.device == project.Snmp_Agent())
            project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    }
}
