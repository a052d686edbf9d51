// sw51820-cli diff and unpack: the exit codes a script relies on, what a reviewer reads, and a
// recovered project that compiles to the image it came from.
#include "compiler/compiler_fixture.h"

#include "cli/cli_in_process.h"
#include "support/succeeded.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Compares configurations with diff and turns images back into projects with unpack, checking exit
// codes, messages and the files written. The tests fill one or both temporary projects with rows,
// take images from them through Image, damage some copies, and hand folders or image files to the
// command through Run. Projects, loose files and the program folder lie in separate temporary
// folders, so an unwanted file in one of them can be noticed. The unpack test closes the circle by
// compiling the recovered project and comparing the bytes with the first image.
struct Cli_Images : ::testing::Test {
    QTemporaryDir program_folder; // the data folder too
    Compiler_Project old_project;
    Compiler_Project new_project;
    QTemporaryDir files;

    Cli_Result Run(const QStringList& arguments) const { return Run_Cli_In(arguments, program_folder.path()); }

    // Returns the path it wrote, so a list of cases can create its input right where the argument
    // stands.
    QString File(const char* name, const QByteArray& bytes) const
    {
        const QString path = files.filePath(QString::fromLatin1(name));
        Write_Test_File(path, bytes);
        return path;
    }
};

// Shared by the tests, so they change copies: replace works in place.
const QByteArray Two_Rows = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0") + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0");

} // namespace

TEST_F(Cli_Images, diff_exits_as_diff_does_and_names_what_cannot_be_compared)
{
    old_project.Write_Rows(Two_Rows);
    // Both rows stand at position 0, and replace changes every match, so both move to 7.
    new_project.Write_Rows(QByteArray(Two_Rows).replace("Position=\"0\"", "Position=\"7\""));
    const QString old_folder = old_project.dir.path();
    const QString new_folder = new_project.dir.path();
    const QString old_image = File("old.bin", old_project.Image());
    QByteArray broken = new_project.Image();
    // One byte of the station name changes and the checksum does not, so the image keeps its size
    // and fails on the checksum alone.
    broken[Block(Station_Name_Offset)] = 'x';
    const QString broken_image = File("broken.bin", broken);
    const QString short_file = File("short.bin", "not an image");
    // 0 and 1 are answers, identical or different. 2 means that the arguments do not go together,
    // 3 that an input could not be used.
    struct Case {
        const char* name;
        QStringList arguments;
        int code;
        const char* says; // on standard output, or on standard error for a failure
    } const cases[] = {
        {"a project and itself", {u"diff"_s, old_folder, old_folder}, 0, "the two images are identical"},
        {"a project and its image", {u"diff"_s, old_image, old_folder}, 0, "the two images are identical"},
        {"an edited project", {u"diff"_s, old_folder, new_folder}, 1, "      Position: 0 -> 7\n"},
        {"a broken image", {u"diff"_s, old_image, broken_image}, 3, "broken.bin: The new image fails its checksum"},
        {"a file that is no image", {u"diff"_s, short_file, old_folder}, 3, "short.bin"},
        {"a missing file", {u"diff"_s, old_folder, files.filePath(u"missing.bin"_s)}, 3, "missing.bin"},
        {"--table with an image", {u"diff"_s, u"--table"_s, old_image, old_folder}, 2, "--table compares two project folders"},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run(c.arguments);
        EXPECT_EQ(r.exit_code, c.code) << c.name << "\n" << r.out.toStdString() << r.err.toStdString();
        // An answer is expected on standard output, a failure on standard error.
        const QString& shown = c.code == 0 || c.code == 1 ? r.out : r.err;
        EXPECT_TRUE(shown.contains(QLatin1String(c.says))) << c.name << ":\n" << shown.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(old_project.Bank_Bin())) << "a project is compiled in memory only";
}

TEST_F(Cli_Images, diff_table_shows_what_the_image_does_not_hold)
{
    // The third row is switched off and exists in the old project alone, so it can show up in the
    // table comparison but adds no request to the image.
    old_project.Write_Rows(Two_Rows + QByteArray(Editor_Row("10.0.0.3", "1.3")).replace("Enable=\"Y\"", "Enable=\"N\""));
    // Both rows get a mnemonic, which the image does not hold, and a new community, which it does
    // but which must not be printed.
    new_project.Write_Rows(QByteArray(Two_Rows).replace("Mnemonic=\"\"", "Mnemonic=\"pump\"")
                           .replace("Community_String=\"public\"", "Community_String=\"hidden\""));
    const QString a = old_project.dir.path();
    const QString b = new_project.dir.path();

    const Cli_Result table = Run({u"diff"_s, u"--table"_s, a, b});
    EXPECT_EQ(table.exit_code, 1);
    for (const char* part : {"row 1: Community Name: changed (not shown); Mnemonic: \"\" -> \"pump\"", "row 3 is only in the old table"})
        EXPECT_TRUE(table.out.contains(QLatin1String(part))) << part << "\n" << table.out.toStdString();
    // The new community must not appear in any part of the output, neither here nor in the JSON
    // below.
    EXPECT_FALSE(table.out.contains(u"hidden"_s)) << table.out.toStdString();

    const Cli_Result json = Run({u"diff"_s, u"--json"_s, u"--table"_s, a, b});
    EXPECT_EQ(json.exit_code, 1);
    EXPECT_FALSE(json.out.contains(u"hidden"_s)) << json.out.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(json.out.toUtf8()).object()[u"result"_s].toObject();
    // Counts differences between the images: one community in each of two requests. Mnemonics are
    // not in an image, otherwise this would be 4.
    EXPECT_EQ(result[u"changed"_s].toInt(), 2) << "the communities of both requests";
    EXPECT_EQ(result[u"table"_s][u"old_rows"_s].toInt(), 3);
    // Two rows differ; the third is missing on one side and does not count as changed.
    EXPECT_EQ(result[u"table"_s][u"changed"_s].toArray().size(), 2);
}

TEST_F(Cli_Images, unpack_writes_a_project_that_compiles_to_the_image_or_nothing)
{
    // A station name and an enabled agent give unpack general parameters to recover, not just
    // rows.
    old_project.Write_Par_Gen("<SNMP_Name_of_Station>north</SNMP_Name_of_Station><SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>");
    old_project.Write_Rows(Two_Rows);
    const QByteArray bytes = old_project.Image();
    const QString image = File("bank.bin", bytes);
    const QString recovered = files.filePath(u"recovered"_s);

    const Cli_Result r = Run({u"unpack"_s, image, recovered});
    ASSERT_EQ(r.exit_code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"2 requests"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(u"Mnemonics"_s)) << "what an image cannot give back is said: " << r.err.toStdString();
    const Project_Files files_of = Set_Files(recovered);
    // Compiled directly, without the command, to get the bytes in memory and compare them with the
    // image that was unpacked.
    const Result<QByteArray> again =
        Compile_Configuration(files_of.par_gen, files_of.snmp_agent, Factory_Compiler_Settings(), UI_Text_Table());
    ASSERT_TRUE(Succeeded(again));
    EXPECT_EQ(*again, bytes);
    // Comparing the folder with itself shows that its table can be read as a project's.
    EXPECT_EQ(Run({u"diff"_s, u"--table"_s, recovered, recovered}).exit_code, 0);

    // Refusals write nothing: over an existing project, from a broken image, from no image.
    const QByteArray par_gen_before = Read_Test_File(files_of.par_gen);
    const Cli_Result over = Run({u"unpack"_s, image, recovered});
    EXPECT_EQ(over.exit_code, 1);
    EXPECT_TRUE(over.err.contains(u"already exists"_s)) << over.err.toStdString();
    // A refused unpack must not have touched the project that was there.
    EXPECT_EQ(Read_Test_File(files_of.par_gen), par_gen_before);
    QByteArray broken = bytes;
    // Breaks the image only while this checksum byte is not 0 already, which depends on the rows
    // and the station name above.
    broken[Block(Checksum_Offset)] = 0;
    const QString fresh = files.filePath(u"fresh"_s);
    // A damaged image gives 1 here, though diff answers 3 to one; a file that is not there gives 3
    // in both.
    struct Case {
        QString image;
        int code;
        const char* says;
    } const cases[] = {
        {File("broken.bin", broken), 1, "fails its checksum, so nothing was written"},
        {File("short.bin", "x"), 1, "short.bin"},
        {files.filePath(u"missing.bin"_s), 3, "missing.bin"},
    };
    for (const Case& c : cases) {
        const Cli_Result refused = Run({u"unpack"_s, c.image, fresh});
        EXPECT_EQ(refused.exit_code, c.code) << c.image.toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String(c.says))) << refused.err.toStdString();
        // The cases share one target, so a folder left by one of them would change what the next
        // one meets.
        EXPECT_FALSE(QFileInfo::exists(fresh)) << c.image.toStdString();
    }
}
