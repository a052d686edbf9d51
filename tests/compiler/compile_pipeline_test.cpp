// What reaches the disk: unparsable files stop the compilation, and the image is written whole or not at all.
#include "compiler_fixture.h"
#include "support/succeeded.h"

#include "workspace/text_ids.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Drives a temporary project through its three stages: the files are written, Compile turns them
// into image bytes or an error, and Write_Image puts the bytes at the bank.bin path. Errors carry
// file, line and text, from which Compile_Error_Sentence builds the dialog's wording with the
// project's text table. The tests compare the files on disk before and after a failure, and the
// last one runs a single Configuration_Compiler several times to show that its results do not
// depend on earlier runs.
TEST(Compile_Configuration, stops_at_a_file_that_cannot_be_parsed)
{
    const struct {
        const char* name;
        bool par_gen; // else SNMP_Agent.xml
        QByteArray content;
        // Follows from the newlines in the content: the unclosed row ends after one newline, so 2;
        // </Other> stands after two, so 3; an empty file fails at its very start, so 1.
        int line;
        const char* where; // as the dialog says it
    } cases[] = {
        {"unclosed SNMP_Agent.xml", false, "<SNMP_Agent_Access>\n<row Enable=\"Y\"", 2, "line 2"},
        {"mismatched ParGen.xml", true, "<Par_Gen>\n\n<SNMP_Agent_IP1>1</Other></Par_Gen>", 3, "line 3"},
        {"empty SNMP_Agent.xml", false, "", 1, "line 1, column 1"},
        {"empty ParGen.xml", true, "", 1, "line 1, column 1"},
    };
    for (const auto& c : cases) {
        Compiler_Project p;
        p.Write_Par_Gen("<SNMP_Agent_IP4>20</SNMP_Agent_IP4>");
        p.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1"));
        // A good image has to exist first, or the check that a failed compile leaves it alone
        // would prove nothing.
        ASSERT_TRUE(Succeeded(Write_Image(p.Image(), p.Bank_Bin(), p.dir.path())));
        const QByteArray earlier_image = Read_Test_File(p.Bank_Bin());
        const QString broken = c.par_gen ? p.Par_Gen() : p.Snmp_Agent();
        Write_Test_File(broken, c.content);
        // Read before the compile and compared after it, so a compile that touched the intact
        // project file would show too.
        const QByteArray other = Read_Test_File(c.par_gen ? p.Snmp_Agent() : p.Par_Gen());

        const Result<QByteArray> r = p.Compile();
        ASSERT_FALSE(r) << c.name;
        // The reader's position stays in the error for the command line; the dialog says it in words.
        EXPECT_EQ(r.error().file, broken) << c.name;
        EXPECT_EQ(r.error().line, c.line) << c.name << ": " << Error_Line(r.error()).toStdString();
        const QString sentence = Compile_Error_Sentence(r.error(), p.texts);
        EXPECT_TRUE(sentence.startsWith(Default_UI_Text(Text_Unreadable_File) + broken + QStringLiteral(": "))) << c.name << ": "
                                                                                                   << sentence.toStdString();
        EXPECT_TRUE(sentence.contains(QLatin1String(c.where))) << c.name << ": " << sentence.toStdString();
        // The compile failed, so value_or yields an empty array: Write_Image has to refuse zero
        // bytes rather than truncate the earlier image to nothing.
        EXPECT_FALSE(Write_Image(r.value_or(QByteArray()), p.Bank_Bin(), p.dir.path())) << c.name;
        EXPECT_EQ(Read_Test_File(p.Bank_Bin()), earlier_image) << c.name;
        EXPECT_EQ(Read_Test_File(broken), c.content) << c.name;
        EXPECT_EQ(Read_Test_File(c.par_gen ? p.Snmp_Agent() : p.Par_Gen()), other) << c.name;
    }
}

TEST(Compile_Configuration, takes_its_messages_from_the_text_table)
{
    Compiler_Project p;
    Write_Test_File(p.Snmp_Agent(), "<SNMP_Agent_Access>");
    // A text unlike the default, so a sentence built from the default wording would fail the
    // check.
    p.texts.Set(Text_Unreadable_File, QStringLiteral("Errore: file non leggibile: "));
    const Result<QByteArray> r = p.Compile();
    ASSERT_FALSE(r);
    EXPECT_TRUE(Compile_Error_Sentence(r.error(), p.texts).startsWith(QStringLiteral("Errore: file non leggibile: ") + p.Snmp_Agent()));
}

TEST(Write_Image, creates_a_missing_bin_folder)
{
    Compiler_Project p;
    const QByteArray image = p.Image();
    // A folder already there would make the test pass without Write_Image creating one.
    ASSERT_FALSE(QDir(p.dir.filePath(QStringLiteral("bin"))).exists());
    ASSERT_TRUE(Succeeded(Write_Image(image, p.Bank_Bin(), p.dir.path())));
    EXPECT_EQ(Read_Test_File(p.Bank_Bin()), image);
    // The listing must hold bank.bin alone, so a differently named working file left beside it
    // would show, unless it were hidden.
    EXPECT_EQ(QDir(p.dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files), QStringList{QStringLiteral("bank.bin")});
}

TEST(Write_Image, reports_an_image_that_cannot_be_written)
{
    Compiler_Project p;
    const QByteArray image = p.Image();
    const struct {
        const char* name;
        // Called inside the loop, just before the write, so each obstacle is put in place in its
        // turn.
        std::function<QString()> prepare; // gives the path to write
        const char* description;
    } cases[] = {
        {"bin is a file",
         [&] {
             Write_Test_File(p.dir.filePath(QStringLiteral("bin")), "x");
             return p.Bank_Bin();
         },
         "not a directory"},
        {"bank.bin is a folder",
         [&] {
             // Uses a folder of its own because the cases share one project and the first has
             // already made "bin" a plain file.
             QDir().mkpath(p.dir.filePath(QStringLiteral("other/bank.bin")));
             return p.dir.filePath(QStringLiteral("other/bank.bin"));
         },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        const QString path = c.prepare();
        const Result<void> written = Write_Image(image, path, p.dir.path());
        ASSERT_FALSE(written) << c.name;
        // The file is named once, ahead of the reason, as the user reads it.
        EXPECT_EQ(written.error().file, path) << c.name;
        const QString& text = written.error().Text();
        EXPECT_TRUE(text.contains(QLatin1String(c.description), Qt::CaseInsensitive)) << c.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("bank.bin"))) << c.name << ": " << text.toStdString();
    }
    // The failed write must not have replaced the file that stood where the folder was needed.
    EXPECT_EQ(Read_Test_File(p.dir.filePath(QStringLiteral("bin"))), "x");
}

TEST(Write_Image, replaces_an_earlier_image_whole)
{
    Compiler_Project p;
    // Filled with one repeated byte, so the comparison below catches old content left inside the
    // new image or behind its end.
    Write_Test_File(p.Bank_Bin(), QByteArray(200000, 'z'));
    const QByteArray image = p.Image();
    ASSERT_TRUE(Succeeded(Write_Image(image, p.Bank_Bin(), p.dir.path())));
    EXPECT_EQ(Read_Test_File(p.Bank_Bin()), image);
}

TEST(Configuration_Compiler, a_second_compile_owes_nothing_to_the_first)
{
    Compiler_Project p;
    p.Write_Par_Gen("<SNMP_Name_of_Station>first-station</SNMP_Name_of_Station>");
    p.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0", "3") + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0"));
    Configuration_Compiler compiler;
    const Result<QByteArray> first = compiler.Compile(p.Par_Gen(), p.Snmp_Agent(), p.settings, p.texts);
    ASSERT_TRUE(first);
    // Built from pointer and size to force a copy of the bytes. A plain QByteArray copy would
    // share its data with the first result, so if the compiler wrote into that buffer again, both
    // would change and the comparison below would still pass.
    const QByteArray first_bytes(first->constData(), first->size());

    // Fewer rows, shorter strings: anything left over from the first compile would show.
    p.Write_Par_Gen("<SNMP_Name_of_Station>s</SNMP_Name_of_Station>");
    p.Write_Rows(Editor_Row("10.0.0.9", "1.3", "2", "x"));
    const Result<QByteArray> second = compiler.Compile(p.Par_Gen(), p.Snmp_Agent(), p.settings, p.texts);
    ASSERT_TRUE(second);
    // The expected bytes come from p.Image() after the files were rewritten, so they belong to the
    // short station name and the single row.
    EXPECT_EQ(*second, p.Image());
    EXPECT_EQ(*first, first_bytes) << "the first result was written over";

    // Nor does a failed compile leave anything behind.
    Write_Test_File(p.Snmp_Agent(), "<SNMP_Agent_Access>");
    // The unclosed root makes this compile fail part-way on the same compiler object that has
    // already succeeded twice.
    EXPECT_FALSE(compiler.Compile(p.Par_Gen(), p.Snmp_Agent(), p.settings, p.texts));
    p.Write_Rows(Editor_Row("10.0.0.9", "1.3", "2", "x"));
    // Same rows and parameters as the second compile, so the same bytes are due; a failure would
    // give an empty array and so a mismatch.
    EXPECT_EQ(compiler.Compile(p.Par_Gen(), p.Snmp_Agent(), p.settings, p.texts).value_or(QByteArray()), *second);
}
