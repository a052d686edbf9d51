// Every reader of a user's file refuses folders, FIFOs, devices and huge files with a message naming
// the file, and none of them blocks or runs out of memory.
#include "compiler/compiler_fixture.h"
#include "support/hostile_files.h"

#include "cli/cli_commands.h"
#include "format/communication_parameters.h"
#include "format/snmp_request_table.h"
#include "workspace/application_settings.h"
#include "workspace/input_file.h"

#include <gtest/gtest.h>

// Crosses five readers with the files that Hostile_Files() supplies: each reader is wrapped in a
// function from a path to its error text, and each pairing gets a freshly made file at the path
// that reader looks up. A reader that accepts the file gives an empty text, which fails the search
// for the path. The second test feeds deeply nested XML to the compiler and to Load_Par_Gen and
// checks the position they report.
TEST(Reading_User_Files, refuses_anything_but_a_plain_file_of_a_sane_size)
{
    Compiler_Project project;
    const struct {
        const char* kind;
        const char* file_name;
        // Passed to h.make with the path, so the same makers serve readers whose limits differ.
        qint64 limit;
        // The message the reader gives for the file at `path`.
        std::function<QString(const QString& path)> read;
    } readers[] = {
        {"ParGen.xml", "ParGen.xml", Project_File_Limit,
         [](const QString& path) {
             const Result<Communication_Parameters> r = Load_Par_Gen(path);
             return r ? QString() : Error_Line(r.error());
         }},
        {"SNMP_Agent.xml", "SNMP_Agent.xml", Project_File_Limit,
         [](const QString& path) {
             auto table = std::make_unique<SNMP_Request_Table>();
             const Result<SNMP_Table_File> r = Load_SNMP_Table(*table, path);
             return r ? QString() : Error_Line(r.error());
         }},
        {"compiler reading SNMP_Agent.xml", "SNMP_Agent.xml", Project_File_Limit,
         [&](const QString&) {
             // The path goes unused because Compile takes its files from the project; the file
             // name of this entry must therefore be the project's own.
             const Result<QByteArray> r = project.Compile();
             return r ? QString() : Error_Line(r.error());
         }},
        {"language file", "Italian.lng", Language_File_Limit,
         [&](const QString&) {
             UI_Text_Table texts;
             Application_Settings settings;
             // The language name picks the file: "Italian" has to lead to the Italian.lng of this
             // entry in the folder passed below.
             settings.language = QStringLiteral("Italian");
             const Result<void> r = Load_Language(texts, settings, project.dir.path());
             return r ? QString() : Error_Line(r.error());
         }},
        {"image to dump", "bank.bin", Image_Size,
         [](const QString& path) {
             QString out;
             QString err;
             QTextStream out_stream(&out);
             QTextStream err_stream(&err);
             // Any other exit code replaces the error text with, say, "exit code 0", which holds
             // no path, so the check below fails and prints the code.
             const int code = Run_Cli({QStringLiteral("dump"), path}, QString(), out_stream, err_stream);
             err_stream.flush();
             // 3 for what cannot be read, 1 for a plain file of another length (read, but no image).
             return code == 1 || code == 3 ? err : QStringLiteral("exit code %1").arg(code);
         }},
    };
    for (const auto& r : readers) {
        for (const Hostile_File& h : Hostile_Files()) {
            const QString path = project.dir.filePath(QString::fromLatin1(r.file_name));
            ASSERT_TRUE(h.make(path, r.limit)) << r.kind << ", " << h.name;
            QString message;
            // The message starts empty and is filled through the reference, so a read that leaves
            // no text fails as well.
            Run_Unblockable(path, [&] { message = r.read(path); });
            EXPECT_TRUE(message.contains(path + QStringLiteral(": "))) << r.kind << ", " << h.name << ": "
                                                                     << message.toStdString();
            // A folder needs the recursive removal and the other kinds the plain one; the path
            // must be free before the next file is made there.
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }
}

TEST(Reading_User_Files, refuses_elements_nested_past_256_levels_at_their_place)
{
    // Once accepted: a 63 MB SNMP_Agent.xml of 9 million levels passed validate and compile at 1.1 GB.
    Compiler_Project project;
    project.Write_Par_Gen({});
    project.Write_Rows("<row IP_Address=\"127.0.0.1\" OID=\"1.3\"/>\n" + QByteArray("<x>").repeated(300000));
    const Result<QByteArray> compiled = project.Compile();
    ASSERT_FALSE(compiled);
    EXPECT_EQ(compiled.error().file, project.Snmp_Agent());
    EXPECT_EQ(compiled.error().line, 2);
    EXPECT_TRUE(compiled.error().Text().contains(QStringLiteral("more than 256 levels"))) << Error_Line(compiled.error()).toStdString();

    project.Write_Par_Gen(QByteArray("<x>").repeated(300000));
    const Result<Communication_Parameters> parameters = Load_Par_Gen(project.Par_Gen());
    ASSERT_FALSE(parameters);
    EXPECT_EQ(parameters.error().file, project.Par_Gen());
    EXPECT_EQ(parameters.error().line, 1);
    EXPECT_GT(parameters.error().column, 1);
}
