// Compiling a project folder into its image file: the sequence "Update Device" and the CLI share.
#include "compiler_fixture.h"

#include "compiler/compile_project.h"
#include "workspace/text_ids.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Runs Compile_Project from folder to bank.bin and inspects what it returns (image, request count,
// warning) as well as what it leaves on disk. The fixture keeps Compiler.xml in a second temporary
// folder, apart from the project, so the tests can vary the settings and the project files
// independently. Check_Project is tested by itself for the order of its checks and the error it
// gives. Open_Counter watches a project folder through inotify to count how often each file is
// opened; it has to be created after the files are written and before the call being measured.
struct Compile_Project_Test : ::testing::Test {
    QTemporaryDir program_folder;
    Compiler_Project project;

    QString Compiler_Xml() const { return program_folder.filePath(QStringLiteral("Compiler.xml")); }

    // The image path is derived from the folder given, not from the fixture's project, so a run on
    // a deleted folder aims at a bank.bin inside that deleted folder.
    Result<Project_Image> Run(const QString& folder)
    {
        return Compile_Project(folder, Compiler_Xml(), Set_Files(folder).bank_bin, project.texts);
    }
};

} // namespace

TEST_F(Compile_Project_Test, writes_the_image_with_the_credentials_of_the_program_folder)
{
    // A version 1 row without community takes the default community; the rest passes the checks.
    project.Write_Rows("<row IP_Address=\"10.0.0.1\" Version=\"1\" OID=\"1.3.6\" Number_Bytes=\"2\"/>");
    const struct {
        const char* name;
        QByteArray compiler_xml; // empty: no file
        const char* community;
    } cases[] = {
        {"no Compiler.xml: the factory values", {}, "vantor"},
        {"Compiler.xml", "<Compiler_Settings><community>plant-ro</community></Compiler_Settings>", "plant-ro"},
    };
    for (const auto& c : cases) {
        // Clears what the case before left, so the entry without a file runs without one wherever
        // it stands in the list.
        QFile::remove(Compiler_Xml());
        if (!c.compiler_xml.isEmpty())
            Write_Test_File(Compiler_Xml(), c.compiler_xml);
        const Result<Project_Image> r = Run(project.dir.path());
        ASSERT_TRUE(r) << c.name << ": " << Error_Line(r.error()).toStdString();
        EXPECT_EQ(Read_Test_File(project.Bank_Bin()), r->image) << c.name;
        // The record holds an offset, not the text: the 32-bit value 12 bytes into record 0 says
        // where in the image the community string starts.
        EXPECT_EQ(String_At(r->image, U32_At(r->image, Record(0) + 12)), c.community) << c.name;
        EXPECT_TRUE(r->warning.isEmpty()) << c.name << ": " << r->warning.toStdString();
    }
}

TEST_F(Compile_Project_Test, writes_nothing_when_it_cannot_compile)
{
    const QString gone = project.dir.filePath(QStringLiteral("Deleted Project"));
    const struct {
        const char* name;
        // Run after the reset in the loop, so each case starts from the same state and adds its
        // own fault.
        std::function<void()> arrange;
        QString folder;
        QString says; // the start of the dialog's sentence
        QString file; // the file the error names, with the reader's line; none for a sentence
        int line;
    } cases[] = {
        {"Compiler.xml not well-formed",
         [&] { Write_Test_File(Compiler_Xml(), "<Compiler_Settings>\n<community>x</community>"); }, project.dir.path(),
         Default_UI_Text(Text_Unreadable_Compiler_Settings) + Compiler_Xml(), Compiler_Xml(), 2},
        {"Compiler.xml not readable as a file", [&] { QDir().mkpath(Compiler_Xml()); }, project.dir.path(),
         Default_UI_Text(Text_Unreadable_Compiler_Settings) + Compiler_Xml(), Compiler_Xml(), 0},
        {"project folder gone", [] {}, gone, Default_UI_Text(Text_Project_Folder_Missing) + gone, {}, 0},
        {"project file not well-formed", [&] { Write_Test_File(project.Par_Gen(), "<Par_Gen>\n"); }, project.dir.path(),
         Default_UI_Text(Text_Unreadable_File) + project.Par_Gen(), project.Par_Gen(), 2},
    };
    for (const auto& c : cases) {
        // One case leaves a folder at this path and another a file, so both kinds of removal are
        // needed.
        QDir(Compiler_Xml()).removeRecursively();
        QFile::remove(Compiler_Xml());
        QFile::remove(project.Par_Gen());
        // Known content at the image path; if it is unchanged after the run, nothing was written
        // there.
        Write_Test_File(project.Bank_Bin(), "earlier image");
        c.arrange();

        const Result<Project_Image> r = Run(c.folder);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().file, c.file) << c.name << ": " << Error_Line(r.error()).toStdString();
        EXPECT_EQ(r.error().line, c.line) << c.name << ": " << Error_Line(r.error()).toStdString();
        // Takes the path of Compiler.xml beside the error because a fault in that file opens with
        // a different sentence from one in a project file.
        const QString sentence = Compile_Project_Sentence(r.error(), Compiler_Xml(), project.texts);
        EXPECT_TRUE(sentence.startsWith(c.says)) << c.name << ": " << sentence.toStdString();
        EXPECT_EQ(Read_Test_File(project.Bank_Bin()), "earlier image") << c.name;
        // Write_Image creates a missing bin folder, so a compile that went on to the writing step
        // could bring the deleted project folder back.
        EXPECT_FALSE(QFileInfo::exists(gone)) << c.name << ": the deleted folder was made again";
    }
}

TEST(Check_Project, fails_with_the_file_and_message_of_the_first_failing_check)
{
    const QByteArray good_row = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0");
    const QByteArray bad_port = "<Modbus_TCP_Slave_Port>10000</Modbus_TCP_Slave_Port>";
    const QString bad_port_says = Default_UI_Text(468);
    // The row number stands between two table texts. The bad request follows one good row and rows
    // count from 1, hence "2"; its address is bad because 300 exceeds the 255 an IPv4 octet can
    // hold.
    const QString bad_row_says = Default_UI_Text(637) + QStringLiteral("2") + Default_UI_Text(638);
    const struct {
        const char* name;
        QByteArray par_gen; // its elements; "broken" for a file that cannot be parsed
        QByteArray rows;
        bool par_gen_fails; // else SNMP_Agent.xml, when `says` is not empty
        QString says;       // empty: the checks pass
    } cases[] = {
        {"both pass", "", good_row, false, {}},
        {"a parameter out of range", bad_port, good_row, true, bad_port_says},
        {"a bad request", "", good_row + Editor_Row("10.0.0.300", "1.3.6.1"), false, bad_row_says},
        {"parameters are checked first", bad_port, good_row + Editor_Row("10.0.0.300", "1.3.6.1"), true, bad_port_says},
        {"a file that cannot be read is left to its reader", "broken", good_row + Editor_Row("10.0.0.300", "1.3.6.1"), false,
         bad_row_says},
    };
    for (const auto& c : cases) {
        Compiler_Project project;
        // A marker, not content: it selects a file with an unclosed root, which Write_Par_Gen is
        // not used for. Check_Project then has to pass over the unparsable parameters and still
        // report the bad row.
        if (c.par_gen == "broken")
            Write_Test_File(project.Par_Gen(), "<Par_Gen>");
        else
            project.Write_Par_Gen(c.par_gen);
        project.Write_Rows(c.rows);

        const Result<void> checked = Check_Project(project.dir.path(), project.texts);
        if (c.says.isEmpty()) {
            EXPECT_TRUE(checked) << c.name << ": " << Error_Line(checked.error()).toStdString();
            continue;
        }
        ASSERT_FALSE(checked) << c.name;
        // Compares the whole error, so line and column must be 0: a failed check names a file but
        // no position, unlike a parse error.
        EXPECT_EQ(checked.error(), (Error{c.par_gen_fails ? project.Par_Gen() : project.Snmp_Agent(), 0, 0, c.says}))
            << c.name << ": " << Error_Line(checked.error()).toStdString();
    }
}

namespace {

// Counts the opens of the files directly inside a folder, as the kernel sees them.
class Open_Counter {
public:
    // Non-blocking, so that Take can empty the queue and get an error back at its end instead of
    // waiting for another event.
    explicit Open_Counter(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            // The closes keep two opens in a row apart: the kernel merges equal events that follow each other.
            watch_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
    }
    ~Open_Counter()
    {
        // Closing the inotify descriptor also releases its watch, so there is no separate removal.
        if (fd_ >= 0)
            close(fd_);
    }
    // The object owns the descriptor; a copy would close the same number a second time.
    Open_Counter(const Open_Counter&) = delete;
    Open_Counter& operator=(const Open_Counter&) = delete;

    // Check this before counting: with no descriptor or no watch Take would return an empty map,
    // which looks like no opens at all.
    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }

    // The opens since the last call, by file name.
    std::map<std::string, int> Take()
    {
        std::map<std::string, int> opens;
        // Aligned because the bytes are read in place as inotify_event. The size leaves room for
        // many events, each with a file name of up to 255 characters.
        alignas(inotify_event) char buffer[4096];
        // One read may return several events, and the queue may hold more than one buffer, so
        // reading goes on until nothing is left.
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events on the watched folder itself carry no name and are passed over. Close
                // events are received too, but not counted.
                if (event->len > 0 && (event->mask & IN_OPEN))
                    ++opens[event->name];
                // Events vary in length: len covers the name with its padding, so the next header
                // starts right behind it.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

private:
    int fd_;
    int watch_ = -1;
};

} // namespace

// The checks and the image are made from one reading of each file, so they can never see two
// different files, and a large project is not parsed again and again.
TEST(Compile_Project, opens_each_project_file_once)
{
    const QByteArray rows = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0") + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0");
    const struct {
        const char* name;
        QByteArray snmp_agent;
        Project_Checks checks;
        // A comment ahead of the root yields 0 although the file holds two rows: the compile still
        // succeeds, and the warning is what tells the user.
        int requests;
        bool warned; // the comment ahead of the root is named
    } cases[] = {
        {"with the checks", "<SNMP_Agent_Access>" + rows + "</SNMP_Agent_Access>", Project_Checks::Run, 2, false},
        {"without the checks", "<SNMP_Agent_Access>" + rows + "</SNMP_Agent_Access>", Project_Checks::Skip, 2, false},
        {"a comment ahead of the root", "<!--x--><SNMP_Agent_Access>" + rows + "</SNMP_Agent_Access>", Project_Checks::Run,
         0, true},
    };
    for (const auto& c : cases) {
        Compiler_Project project;
        project.Write_Par_Gen("<Modbus_TCP_Slave_Port>502</Modbus_TCP_Slave_Port>");
        Write_Test_File(project.Snmp_Agent(), c.snmp_agent);
        // Created after the project files are written, so that the test's own opens stay out of
        // the count.
        Open_Counter opens(project.dir.path());
        ASSERT_TRUE(opens.Watching()) << c.name;

        const Result<Project_Image> r = Compile_Project(project.dir.path(), project.dir.filePath(QStringLiteral("Compiler.xml")),
                                                        project.Bank_Bin(), project.texts, Image_Target::Project_Image, c.checks);
        ASSERT_TRUE(r) << c.name << ": " << Error_Line(r.error()).toStdString();
        EXPECT_EQ(r->request_count, c.requests) << c.name;
        // The count is checked in the image as well as in the result, since the two could differ.
        EXPECT_EQ(U32_At(r->image, Block(Request_Count_Offset)), static_cast<uint32_t>(c.requests)) << c.name;
        EXPECT_EQ(!r->warning.isEmpty(), c.warned) << c.name << ": " << r->warning.toStdString();
        const std::map<std::string, int> counted = opens.Take();
        const std::map<std::string, int> once{{"ParGen.xml", 1}, {"SNMP_Agent.xml", 1}};
        // Looks up these two names instead of comparing whole maps, because the compile also
        // creates its bin folder here and opens of that may be counted.
        for (const auto& [file, times] : once)
            EXPECT_EQ(counted.count(file) ? counted.at(file) : 0, times) << c.name << ": " << file;
    }
    Compiler_Project project;
    project.Write_Par_Gen({});
    project.Write_Rows(rows);
    Open_Counter opens(project.dir.path());
    EXPECT_TRUE(Check_Project(project.dir.path(), project.texts));
    // Here the whole map is compared: the checks alone may open nothing else in the folder.
    EXPECT_EQ(opens.Take(), (std::map<std::string, int>{{"ParGen.xml", 1}, {"SNMP_Agent.xml", 1}}));
}
