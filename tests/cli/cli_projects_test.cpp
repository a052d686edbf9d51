// sw51820-cli list and report, run as a user runs them over a data folder of their own.
#include "compiler/compiler_fixture.h"
#include "support/program_run.h"

#include "update/sent_images.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the built program's list, report, validate, compile, export and diff commands on projects
// in a temporary data folder. Write_Project puts a project's XML under PROJECTS, and Run starts
// the program with SW51820_HOME pointing at that folder, so that list and --all find just the
// test's projects. Every run is a process of its own, so what one command leaves for the next
// passes through files: compile writes bin/bank.bin, and the image kept by Keep_Sent_Image is what
// list shows and diff compares with.
class Projects_Cli : public ::testing::Test {
protected:
    QTemporaryDir home;

    // Builds the path without creating anything, so it also serves for a project that must not
    // exist.
    QString Project(const QString& name) const { return home.filePath(u"PROJECTS/"_s + name); }

    // The rows go into the file unchecked, so a test can write a broken project: "<row" leaves a
    // tag open and makes the XML unreadable. Writing a project a second time replaces the XML but
    // leaves the other files of its folder, which the diff test needs.
    void Write_Project(const QString& name, const QByteArray& rows) const
    {
        ASSERT_TRUE(QDir().mkpath(Project(name) + u"/bin"_s));
        Write_Test_File(Project(name) + u"/SNMP_Agent.xml"_s,
                        "<SNMP_Agent_Access>" + rows + "</SNMP_Agent_Access><!--SW_VERSION = 1.103-->");
    }

    Program_Run Run(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is passed on as it is. Without this entry the commands would
        // not be directed to the test's folder.
        environment.insert(u"SW51820_HOME"_s, home.path());
        environment.remove(u"QT_QPA_PLATFORM"_s); // the report needs no display of the user's
        process.setProcessEnvironment(environment);
        return Run_Program(process, QStringLiteral(SW_BIN_DIR "/sw51820-cli"), arguments);
    }
};

} // namespace

TEST_F(Projects_Cli, list_names_every_project_folder_and_marks_what_is_wrong)
{
    // Three rows, the last one switched off by the replaced attribute, so the list has to show 2
    // enabled of 3.
    const QByteArray good = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0") + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0")
                            + Editor_Row("10.0.0.3", "1.3.6.1.2.1.1.7.0").replace("Enable=\"Y\"", "Enable=\"N\"");
    Write_Project(u"plant-a"_s, good);
    // 300 is too large for a part of an IPv4 address. The file can still be read and its row
    // counted, so the fault shows up just when the project is checked.
    Write_Project(u"Plant-B"_s, Editor_Row("10.0.0.300", "1.3.6.1.2.1.1.5.0"));
    Write_Project(u"broken"_s, "<row");
    Write_Project(u".hidden"_s, good);
    // The name aux is reserved on Windows, so it is refused as a project name although the folder
    // can exist here.
    Write_Project(u"aux"_s, good);
    // A fixed time in UTC gives a known answer: the table shows it in local time, the JSON as
    // 2027-01-03T08:15:00Z.
    const QDateTime sent(QDate(2027, 1, 3), QTime(8, 15, 0), Qt::UTC);
    ASSERT_TRUE(Keep_Sent_Image(Project(u"plant-a"_s), QByteArray(64, '\0'), u"10.0.0.10"_s, 0, false, sent));

    const Program_Run plain = Run({u"list"_s});
    // Without --check the list succeeds even though one project cannot be read. The reason goes to
    // the error output.
    EXPECT_EQ(plain.exit_code, 0) << plain.err.toStdString();
    const QStringList lines = plain.out.split(u'\n', Qt::SkipEmptyParts);
    // One heading and five projects. Fatal, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 6) << plain.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"NAME"_s));
    // Sorted ignoring letter case, hidden and refused names shown and marked.
    const QStringList expected[] = {
        {u".hidden (not a valid project name)"_s, u"2"_s, u"3"_s},
        {u"aux (not a valid project name)"_s, u"2"_s, u"3"_s},
        {u"broken"_s, u"unreadable"_s},
        {u"plant-a"_s, u"2"_s, u"3"_s},
        {u"Plant-B"_s, u"1"_s, u"1"_s},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lines[i + 1].simplified().startsWith(expected[i].join(u' '))) << lines[i + 1].toStdString();
    EXPECT_TRUE(plain.err.contains(Project(u"broken"_s) + u"/SNMP_Agent.xml:"_s)) << plain.err.toStdString();
    EXPECT_TRUE(lines[4].endsWith(sent.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s) + u" to 10.0.0.10"_s)) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].endsWith(u"  -"_s)) << "nothing sent: " << lines[5].toStdString();

    const Program_Run checked = Run({u"list"_s, u"--check"_s});
    // With --check the result of the projects decides the exit code, while the plain list of the
    // same projects gave 0.
    EXPECT_EQ(checked.exit_code, 1) << "a failing or unreadable project fails the list's check";
    EXPECT_TRUE(checked.out.contains(u"plant-a"_s));
    const QStringList checked_lines = checked.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& l : checked_lines) {
        if (l.startsWith(u"broken"_s)) {
            EXPECT_TRUE(l.endsWith(u"unreadable"_s)) << "never OK over a file nobody could read: " << l.toStdString();
        } else if (l.startsWith(u"plant-a"_s)) {
            EXPECT_TRUE(l.endsWith(u"OK"_s)) << l.toStdString();
        } else if (l.startsWith(u"Plant-B"_s)) {
            EXPECT_FALSE(l.endsWith(u"OK"_s)) << l.toStdString();
        }
    }

    const Program_Run json = Run({u"list"_s, u"--json"_s, u"--check"_s});
    const QJsonArray projects = QJsonDocument::fromJson(json.out.toUtf8()).object()[u"result"_s].toArray();
    ASSERT_EQ(projects.size(), 5) << json.out.toStdString();
    // The objects come in the same order as the lines of the table, without the heading: index 3
    // is plant-a and index 1 is aux.
    const QJsonObject plant_a = projects[3].toObject();
    EXPECT_EQ(plant_a[u"name"_s].toString(), u"plant-a"_s);
    EXPECT_EQ(plant_a[u"enabled"_s].toInt(), 2);
    EXPECT_EQ(plant_a[u"rows"_s].toInt(), 3);
    EXPECT_EQ(plant_a[u"check"_s].toString(), u"OK"_s);
    // isNull() is false for a missing key, so the field has to be there with the value null.
    EXPECT_TRUE(plant_a[u"par_gen_changed"_s].isNull()) << "no ParGen.xml";
    EXPECT_FALSE(plant_a[u"snmp_agent_changed"_s].isNull());
    EXPECT_FALSE(projects[1].toObject()[u"valid_name"_s].toBool());
    EXPECT_EQ(plant_a[u"last_sent"_s].toObject()[u"address"_s].toString(), u"10.0.0.10"_s);
    EXPECT_EQ(plant_a[u"last_sent"_s].toObject()[u"date"_s].toString(), u"2027-01-03T08:15:00Z"_s);
}

TEST_F(Projects_Cli, report_writes_a_pdf_or_says_why_not)
{
    Write_Project(u"plant"_s, Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    Write_Project(u"broken"_s, "<row");
    const QString pdf = home.filePath(u"plant.pdf"_s);

    const Program_Run written = Run({u"report"_s, Project(u"plant"_s), u"--output"_s, pdf, u"--page"_s, u"letter"_s});
    ASSERT_EQ(written.exit_code, 0) << written.err.toStdString();
    // A PDF file begins with these characters. The layout of the report is not checked here.
    EXPECT_TRUE(Read_Test_File(pdf).startsWith("%PDF-"));

    struct Refusal {
        QStringList arguments;
        int exit_code;
        QString said;
    };
    // A wrong command line gives 2, and a project that cannot be read gives 3. For the broken
    // project the message leads to the place, with the file and the line number 1.
    const Refusal refusals[] = {
        {{u"report"_s, Project(u"plant"_s)}, 2, u"--output"_s},
        {{u"report"_s, Project(u"plant"_s), u"-o"_s, pdf, u"--page"_s, u"a5"_s}, 2, u"a5"_s},
        {{u"report"_s, Project(u"broken"_s), u"-o"_s, home.filePath(u"broken.pdf"_s)}, 3,
         Project(u"broken"_s) + u"/SNMP_Agent.xml:1:"_s},
        {{u"report"_s, Project(u"none"_s), u"-o"_s, home.filePath(u"none.pdf"_s)}, 3, Project(u"none"_s)},
    };
    for (const Refusal& r : refusals) {
        const Program_Run run = Run(r.arguments);
        EXPECT_EQ(run.exit_code, r.exit_code) << r.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.said)) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(home.filePath(u"broken.pdf"_s))) << "nothing is written for a project nobody could read";
}

TEST_F(Projects_Cli, validate_compile_and_export_take_several_projects_and_report_each)
{
    Write_Project(u"alpha"_s, Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    Write_Project(u"bravo"_s, Editor_Row("10.0.0.300", "1.3.6.1.2.1.1.5.0"));
    Write_Project(u"charlie"_s, "<row");
    // This row passes the check but with one warning, so it shows that a warning is reported and
    // still counts as OK.
    Write_Project(u"delta"_s, Editor_Row("10.0.0.4", "1.3.6.1.2.1.1.5.0", "2", ""));
    // The order is deliberately not alphabetical, so lines that were sorted, or printed as the
    // workers finish, would be noticed.
    const QStringList named = {Project(u"delta"_s), Project(u"bravo"_s), Project(u"charlie"_s), Project(u"alpha"_s)};

    // The lines come in the order named whatever the workers' order, each project on its own.
    for (const QString& jobs : {u"1"_s, u"4"_s}) {
        const Program_Run run = Run(QStringList{u"validate"_s, u"-j"_s, jobs} + named);
        // The four projects alone would give 0, 0, 1 and 3, and the highest of these is the exit
        // code of the run.
        EXPECT_EQ(run.exit_code, 3) << "the worst of all: a file that cannot be read";
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // One line for each project and the summary at the end.
        ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
        EXPECT_TRUE(lines[0].startsWith(Project(u"delta"_s) + u": OK (1 warning)"_s)) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(Project(u"bravo"_s) + u": failed - Error row 1!!"_s)) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].startsWith(Project(u"charlie"_s) + u": unreadable - "_s)) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].contains(u"SNMP_Agent.xml:1:"_s)) << lines[2].toStdString();
        // Compared as a whole, unlike the lines above: a project without faults gets no count of
        // warnings.
        EXPECT_EQ(lines[3], Project(u"alpha"_s) + u": OK"_s);
        EXPECT_EQ(lines[4], u"4 projects: 2 OK, 1 failed, 1 unreadable"_s);
        EXPECT_TRUE(run.err.contains(Project(u"delta"_s) + u": warning: "_s)) << run.err.toStdString();
    }

    const Program_Run json = Run({u"validate"_s, u"--all"_s, u"--json"_s});
    // With --json each line is an object of its own, and the summary is the last one. --all sorts
    // the projects, so bravo is at index 1, and it gives the plain name where the runs above print
    // the path as typed.
    const QStringList objects = json.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), 5) << json.out.toStdString();
    const QJsonObject bravo = QJsonDocument::fromJson(objects[1].toUtf8()).object();
    EXPECT_EQ(bravo[u"project"_s].toString(), u"bravo"_s);
    EXPECT_EQ(bravo[u"exit"_s].toInt(), 1);
    EXPECT_FALSE(bravo[u"result"_s].toObject()[u"valid"_s].toBool());
    EXPECT_EQ(QJsonDocument::fromJson(objects[4].toUtf8()).object()[u"summary"_s].toObject()[u"unreadable"_s].toInt(), 1);

    // bravo and charlie fail, yet delta after them must still get its image: one bad project does
    // not stop the others.
    const Program_Run compiled = Run({u"compile"_s, u"--all"_s});
    EXPECT_EQ(compiled.exit_code, 3);
    EXPECT_TRUE(QFile::exists(Project(u"alpha"_s) + u"/bin/bank.bin"_s));
    EXPECT_TRUE(QFile::exists(Project(u"delta"_s) + u"/bin/bank.bin"_s));
    EXPECT_FALSE(QFile::exists(Project(u"bravo"_s) + u"/bin/bank.bin"_s)) << "a failing check builds no image";

    const QString folder = home.filePath(u"exported"_s);
    // For several projects --output names a folder, and each project gets a file with its own name
    // in it. An xlsx file is a ZIP archive, which begins with "PK".
    const Program_Run exported = Run({u"export"_s, u"--format"_s, u"xlsx"_s, u"-o"_s, folder, Project(u"alpha"_s), Project(u"delta"_s)});
    EXPECT_EQ(exported.exit_code, 0) << exported.err.toStdString();
    EXPECT_TRUE(Read_Test_File(folder + u"/alpha.xlsx"_s).startsWith("PK"));
    EXPECT_TRUE(Read_Test_File(folder + u"/delta.xlsx"_s).startsWith("PK"));

    struct Refusal {
        QStringList arguments;
        QString said;
    };
    // One output file cannot hold two images, and --all cannot be mixed with named projects. Each
    // of these is a usage error with exit code 2 and a message that says what is wrong.
    const Refusal refusals[] = {
        {{u"compile"_s, u"-o"_s, home.filePath(u"x.bin"_s), Project(u"alpha"_s), Project(u"delta"_s)}, u"--output takes one PROJECT_FOLDER"_s},
        {{u"export"_s, Project(u"alpha"_s), Project(u"delta"_s)}, u"several projects need --output FOLDER"_s},
        {{u"validate"_s, u"--all"_s, Project(u"alpha"_s)}, u"--all takes no PROJECT_FOLDER"_s},
        {{u"validate"_s, u"-j"_s, u"0"_s, u"--all"_s}, u"-j takes a number"_s},
        {{u"validate"_s}, u"missing PROJECT_FOLDER"_s},
    };
    for (const Refusal& r : refusals) {
        const Program_Run run = Run(r.arguments);
        EXPECT_EQ(run.exit_code, 2) << r.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.said)) << run.err.toStdString();
    }
}

TEST_F(Projects_Cli, diff_compares_each_project_with_the_last_image_it_sent)
{
    const QByteArray row = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0");
    for (const QString& name : {u"same"_s, u"changed"_s, u"never"_s})
        Write_Project(name, row);
    // "never" is left out, so that one project has no sent image to compare with.
    for (const QString& name : {u"same"_s, u"changed"_s}) {
        ASSERT_EQ(Run({u"compile"_s, Project(name)}).exit_code, 0);
        const QByteArray image = Read_Test_File(Project(name) + u"/bin/bank.bin"_s);
        // The image kept as sent is the one compile has just built, so an unchanged project must
        // compare as the same.
        ASSERT_TRUE(Keep_Sent_Image(Project(name), image, u"10.0.0.10"_s, 0, false, QDateTime::currentDateTimeUtc()));
    }
    // Has to come after the image was kept: the project now has a row which that image lacks. Its
    // position is moved to 4, so that the two rows do not both start at 0.
    Write_Project(u"changed"_s, row + Editor_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0").replace("Position=\"0\"", "Position=\"4\""));

    const Program_Run all = Run({u"diff"_s, u"--all"_s});
    // One differing project is enough for exit code 1. A project for which nothing was sent counts
    // as different and not as unreadable, hence the 2 in the summary.
    EXPECT_EQ(all.exit_code, 1) << all.err.toStdString();
    const QStringList lines = all.out.split(u'\n', Qt::SkipEmptyParts);
    // Three projects in alphabetical order and the summary.
    ASSERT_EQ(lines.size(), 4) << all.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"changed: different - "_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(u"1"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"never: different - "_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(u"no image with the configuration was sent"_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"same: same"_s)) << lines[2].toStdString();
    EXPECT_EQ(lines[3], u"3 projects: 1 same, 2 different, 0 unreadable"_s);

    // The same comparison for a single named project, which needs --sent.
    EXPECT_EQ(Run({u"diff"_s, u"--sent"_s, Project(u"same"_s)}).exit_code, 0);
    const Program_Run one = Run({u"diff"_s, u"--sent"_s, u"--json"_s, Project(u"changed"_s)});
    EXPECT_EQ(one.exit_code, 1);
    // The object under "result" must say something about the difference, but what it holds is left
    // open here.
    EXPECT_FALSE(QJsonDocument::fromJson(one.out.toUtf8()).object()[u"result"_s].toObject().isEmpty()) << one.out.toStdString();
    EXPECT_EQ(Run({u"diff"_s, Project(u"same"_s)}).exit_code, 2) << "without --sent, diff compares two configurations";
}
