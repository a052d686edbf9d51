// probe and oid from the command line, against snmpd on 127.0.0.1 and the test MIB modules.
#include "snmp/local_agent.h"
#include "support/succeeded.h"

#include "cli/cli_commands.h"
#include "format/snmp_request_table.h"
#include "snmp/probe_texts.h"
#include "snmp/walk_texts.h"
#include "workspace/application_settings.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Tests the command-line program's probe, oid and walk commands. Run calls Run_Cli inside the test
// process and catches both of its output streams, while Run_Process starts the built executable
// where the exact output or a possible hang matters. The suite shares one agent and each test gets
// fresh program and project folders. A test first writes what the command will read, a project
// made from kind letters or a language file, then runs the command and checks exit code, output
// and errors. The exit codes seen here are 0 for success, 1 for a failed row or name, 2 for wrong
// usage and 3 for a project that cannot be read.
const QString Test_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
// Kept apart from Test_MIBs, so that just the tests that name this folder meet the module that
// cannot be loaded.
const QString Broken_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs_broken");

// The exit code starts at -1, which no test expects, so a run that did not finish also fails the
// check of its exit code.
struct Cli_Result {
    int exit_code = -1;
    QString out;
    QString err;
};

// The kinds of row a test project holds, one letter each.
SNMP_Request Row_Of_Kind(char kind)
{
    // The row starts as kind 'S', a text the agent serves. The other kinds change just the fields
    // that make them different, so an unexpected result points at those fields.
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    row[SNMP_Field::Version] = QStringLiteral("2");
    row[SNMP_Field::Community_String] = QString::fromLatin1(Local_Agent_Setup::Read_Community);
    row[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.1.0"); // sysDescr
    row[SNMP_Field::Type] = QStringLiteral("String");
    row[SNMP_Field::Mode] = QStringLiteral("Get");
    row[SNMP_Field::On_Change] = QStringLiteral("N");
    row[SNMP_Field::On_Command] = QStringLiteral("N");
    row[SNMP_Field::On_Timer] = QStringLiteral("Y");
    row[SNMP_Field::Time] = QStringLiteral("1000");
    row[SNMP_Field::Position] = QStringLiteral("0");
    row[SNMP_Field::Number_Bytes] = QStringLiteral("64");
    row[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    row[SNMP_Field::Cancel] = QStringLiteral("N");
    switch (kind) {
    case 'S': break; // a text that fits
    case 'I': // sysUpTime: a number that fits four bytes
        row[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.1.3.0");
        row[SNMP_Field::Type] = QStringLiteral("Int");
        row[SNMP_Field::Number_Bytes] = QStringLiteral("4");
        break;
    case 'W': row[SNMP_Field::Community_String] = QStringLiteral("wrong"); break; // the agent stays silent
    case 'L': row[SNMP_Field::Number_Bytes] = QStringLiteral("4"); break;         // answered, but too long
    case 'N': row[SNMP_Field::OID] = QStringLiteral("1.3.6.1.4.1.59991.1.1.0"); break; // named by the test MIB, not served
    // snmpd serves hrDeviceDescr.196608, but the converter takes no sub-identifier past 65535.
    case 'H': row[SNMP_Field::OID] = QStringLiteral("1.3.6.1.2.1.25.3.2.1.3.196608"); break;
    // The agent's fixed values: bytes that are no text, text with LF and CR, the text "00 FF", the bytes 00 FF.
    case 'X': row[SNMP_Field::OID] = QString::fromLatin1(Local_Agent_Setup::Fixed_Root) + QStringLiteral(".1"); break;
    // The value holds a real LF and CR. Printed as they are, they would break the line of the row
    // in two.
    case 'M': row[SNMP_Field::OID] = QString::fromLatin1(Local_Agent_Setup::Fixed_Root) + QStringLiteral(".4"); break;
    // This text and the bytes of the next kind look the same when written out. The pair shows
    // whether the output keeps them apart.
    case 'T': row[SNMP_Field::OID] = QString::fromLatin1(Local_Agent_Setup::Fixed_Root) + QStringLiteral(".5"); break;
    case 'B': row[SNMP_Field::OID] = QString::fromLatin1(Local_Agent_Setup::Fixed_Root) + QStringLiteral(".6"); break;
    // ADD_FAILURE does not return, so an unknown letter still yields the unchanged 'S' row while
    // the test is marked as failed.
    default: ADD_FAILURE() << "no row kind " << kind;
    }
    return row;
}

// One agent for the suite. The agent's start-up check needs an event loop, hence the application
// when the test program has none.
class Cli_Probe : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A failed start is not reported here but kept
    // in Suite_Agent::Error(), which SetUp checks for each test.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps a reference to argc and the pointer argv for as long as it
            // lives, so these must outlast this function.
            static int argc = 1;
            static char name[] = "test_cli";
            static char* argv[] = {name, nullptr};
            // app is set just when the suite makes the application itself. It stays null when the
            // test program already has one, and the tear-down then leaves that one alone.
            app = new QCoreApplication(argc, argv);
        }
        Suite_Agent::Start();
    }
    static void TearDownTestSuite()
    {
        // The agent is stopped while the application still exists, the reverse of the start order.
        // Deleting a null app does nothing, and resetting it to null leaves a repeated run of the
        // suite a clean start.
        Suite_Agent::Stop();
        delete app;
        app = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the agent
        // and both folders without checking them again.
        ASSERT_TRUE(Suite_Agent::Error().empty()) << Suite_Agent::Error();
        ASSERT_TRUE(program_folder.isValid() && project_folder.isValid());
    }

    // SNMP_Agent.xml with a row per letter of `kinds`; no ParGen.xml.
    void Write_Project(const char* kinds) const
    {
        // Letter k goes to index k and is printed as row k + 1: "SW" puts the good row at index 0,
        // shown as row 1, and the silent one at index 1, shown as row 2. The table starts anew on
        // each call, so no row of an earlier project is left over.
        SNMP_Request_Table table;
        for (int k = 0; kinds[k]; ++k)
            table.rows[static_cast<size_t>(k)] = Row_Of_Kind(kinds[k]);
        // A fatal failure here leaves this helper but not the test that called it. That test then
        // goes on and may fail again for want of a project.
        ASSERT_TRUE(Succeeded(Save_SNMP_Table(table, project_folder.filePath(QStringLiteral("SNMP_Agent.xml")))));
    }

    // The rows give the agent's address but no port, so the probe is told the port on its command
    // line. The two strings are meant to be appended to the other arguments.
    QStringList Port() const { return {QStringLiteral("--port"), QString::number(Suite_Agent::Port())}; }

    // Runs the command without a new process, with program_folder as the folder of the program. A
    // LANGUAGE folder placed there by a test is therefore the one the command reads.
    Cli_Result Run(const QStringList& arguments) const
    {
        Cli_Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.exit_code = Run_Cli(arguments, program_folder.path(), out, err);
        // The streams write into the strings of r, so they are flushed before r is handed back.
        out.flush();
        err.flush();
        return r;
    }

    // The program itself in a folder of its own, so that the settings beside it are this test's.
    Cli_Result Run_Process(const QStringList& arguments) const
    {
        const QString exe = program_folder.filePath(QStringLiteral("sw51820-cli"));
        // QFile::copy does not overwrite, so a second call in the same test uses the copy the
        // first one made. The folder belongs to one test, so the next test copies the program
        // again.
        if (!QFile::exists(exe) && !QFile::copy(QStringLiteral(SW_BIN_DIR "/sw51820-cli"), exe)) {
            ADD_FAILURE() << "no sw51820-cli in " SW_BIN_DIR;
            return {};
        }
        QProcess process;
        process.start(exe, arguments);
        Cli_Result r;
        // The wait ends after 60 seconds, which turns a hanging program into a failed test. It
        // also returns false when the program could not start. The exit status is checked too,
        // because the exit code of a crashed process means nothing.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "sw51820-cli did not finish: " << arguments.join(u' ').toStdString();
            return r;
        }
        r.exit_code = process.exitCode();
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    // gtest builds a new fixture object for each test, so both folders start empty and are removed
    // with their contents when the test ends.
    QTemporaryDir program_folder;
    QTemporaryDir project_folder;

    // Static because the suite's set-up and tear-down are static and run outside the life of a
    // single fixture object.
    static QCoreApplication* app;
};

QCoreApplication* Cli_Probe::app = nullptr;

std::string Show(const Cli_Result& r)
{
    return (u"exit "_s + QString::number(r.exit_code) + u"\nout:\n"_s + r.out + u"err:\n"_s + r.err).toStdString();
}

// Exit code 0 needs at least one tested row, and an answer that fits from each row tested.
// Silence, a missing object, a value that is too long or a row that cannot be sent gives 1, even
// next to a good row.
TEST_F(Cli_Probe, prints_a_line_per_tested_row_and_exits_0_only_when_every_value_fits)
{
    const QString sys_descr = QStringLiteral(" 1.3.6.1.2.1.1.1.0: ");
    // The full text is expected for kind 'L' as well: the probe prints the whole answer and adds
    // the complaint about its length after the time.
    const QString text = QStringLiteral("answered, OCTET STRING \"%1\"").arg(QLatin1String(Local_Agent_Setup::System_Description));
    const QString too_long = Default_UI_Text(Text_Text_Too_Long);
    struct Case {
        const char* name;
        const char* rows;
        QStringList options;
        int exit_code;
        std::map<int, QStringList> lines; // table row: the parts its line holds after the row number
        // Left empty, it is contained in whatever was written, so such a case does not check the
        // error output.
        QString err_part;
    };
    // With --rows=1,3 the missing row 3 is named on the error output, yet the exit code is 0
    // because row 1 was tested and fits. With --rows=3 nothing is left to test, which counts as a
    // failure and prints no row. For the row that is not sent, mid(3) drops the first three
    // characters of the text, and the output line must hold the rest.
    const Case cases[] = {
        {"every row fits", "SI", {}, 0,
         {{1, {sys_descr + text}}, {2, {QStringLiteral(" 1.3.6.1.2.1.1.3.0: answered, TimeTicks ")}}}, {}},
        {"a wrong community", "SW", {}, 1, {{1, {sys_descr + text}}, {2, {sys_descr + QStringLiteral("time-out, ")}}}, {}},
        {"--rows keeps to the good row", "WS", {QStringLiteral("--rows"), QStringLiteral("2")}, 0,
         {{2, {sys_descr + text}}}, {}},
        {"--rows names a row past the table", "SW", {QStringLiteral("--rows=1,3")}, 0, {{1, {sys_descr + text}}},
         QStringLiteral("row 3 is not tested")},
        {"nothing left to test", "S", {QStringLiteral("--rows=3")}, 1, {}, QStringLiteral("no request to test")},
        {"an answer longer than Num Bytes", "L", {}, 1, {{1, {sys_descr + text, QStringLiteral(" ms; ") + too_long}}},
         {}},
        {"a name from --mib-dir", "N", {QStringLiteral("--mib-dir"), Test_MIBs}, 1,
         {{1, {QStringLiteral(" 1.3.6.1.4.1.59991.1.1.0 (SW-TEST-MIB::swTestTemperature.0): no-such-object, ")}}}, {}},
        {"a row the converter would not send", "HS", {}, 1,
         {{1, {QStringLiteral(" 1.3.6.1.2.1.25.3.2.1.3.196608: not-sent; ") + Default_UI_Text(644).mid(3)}},
          {2, {sys_descr + text}}},
         {}},
    };
    for (const Case& c : cases) {
        Write_Project(c.rows);
        // The 200 ms limit keeps the cases with a silent row short. The options of the case come
        // last, behind the port, and use both spellings, "--rows 2" and "--rows=1,3".
        const Cli_Result r = Run(QStringList{QStringLiteral("probe"), project_folder.path(), QStringLiteral("--timeout"),
                                             QStringLiteral("200")}
                                 + Port() + c.options);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << '\n' << Show(r);
        // The output ends in a line feed, which would leave an empty last part. Skipping empty
        // parts makes the size equal the number of printed lines.
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Must be fatal, because the loop below takes one line for each expected row without a
        // check of its own.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.lines.size())) << c.name << '\n' << Show(r);
        qsizetype k = 0;
        for (const auto& [row, parts] : c.lines) {
            const QString& line = lines[k++];
            const QString head = QStringLiteral("row %1 127.0.0.1").arg(row);
            EXPECT_TRUE(line.startsWith(head + QLatin1Char(' '))) << c.name << ": " << line.toStdString();
            for (const QString& part : parts)
                EXPECT_TRUE(line.contains(part)) << c.name << ": " << line.toStdString() << "\nlacks: " << part.toStdString();
        }
        EXPECT_TRUE(r.err.contains(c.err_part)) << c.name << '\n' << Show(r);
    }
}

TEST_F(Cli_Probe, json_output_is_one_object_with_the_rows_and_their_promised_fields)
{
    Write_Project("SWN");
    // The real program: a script reads its standard output whole, so nothing else may be mixed in.
    const Cli_Result r = Run_Process(QStringList{QStringLiteral("probe"), project_folder.path(), QStringLiteral("--json"),
                                                 QStringLiteral("--timeout=200"), QStringLiteral("--mib-dir"), Test_MIBs}
                                     + Port());
    // One good row does not make up for the other two: the wrong community and the missing object
    // bring the exit code to 1, and "ok" to false.
    EXPECT_EQ(r.exit_code, 1) << Show(r);
    QJsonParseError error;
    // fromJson refuses text before or after the object, so this one parse also proves that no
    // warning or progress line got into the standard output.
    const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << '\n' << Show(r);
    ASSERT_TRUE(document.isObject()) << Show(r);
    EXPECT_FALSE(document.object()[QStringLiteral("ok")].toBool()) << Show(r);
    const QJsonArray rows = document.object()[QStringLiteral("result")].toArray();
    // Fatal, since the checks below read entries 0 to 2.
    ASSERT_EQ(rows.size(), 3) << Show(r);

    const QJsonObject answered = rows[0].toObject();
    EXPECT_EQ(answered[QStringLiteral("row")].toInt(), 1);
    EXPECT_EQ(answered[QStringLiteral("agent")].toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(answered[QStringLiteral("oid")].toString(), QStringLiteral("1.3.6.1.2.1.1.1.0"));
    EXPECT_EQ(answered[QStringLiteral("outcome")].toString(), QStringLiteral("answered"));
    EXPECT_EQ(answered[QStringLiteral("type")].toString(), QStringLiteral("OCTET STRING"));
    EXPECT_EQ(answered[QStringLiteral("value")].toString(), QString::fromLatin1(Local_Agent_Setup::System_Description));
    // The time differs from run to run, so just its type is checked: a JSON number, not a string
    // with a unit.
    EXPECT_TRUE(answered[QStringLiteral("round_trip_ms")].isDouble());
    // The default is true, so a missing field fails here just as a wrong one does. The check of
    // "fits" on the silent row works the same way.
    EXPECT_FALSE(answered[QStringLiteral("read_with_get")].toBool(true));
    EXPECT_TRUE(answered[QStringLiteral("fits")].toBool());
    // The reason for a misfit is left out when the value fits, so a script can test for the key
    // itself.
    EXPECT_FALSE(answered.contains(QStringLiteral("misfit")));

    const QJsonObject silent = rows[1].toObject();
    EXPECT_EQ(silent[QStringLiteral("row")].toInt(), 2);
    EXPECT_EQ(silent[QStringLiteral("outcome")].toString(), QStringLiteral("time-out"));
    EXPECT_FALSE(silent.contains(QStringLiteral("value")));
    EXPECT_FALSE(silent[QStringLiteral("fits")].toBool(true));

    const QJsonObject named = rows[2].toObject();
    // The name comes from the MIB folder and not from the agent, so it is given although the agent
    // does not have the object.
    EXPECT_EQ(named[QStringLiteral("name")].toString(), QStringLiteral("SW-TEST-MIB::swTestTemperature.0"));
    EXPECT_EQ(named[QStringLiteral("outcome")].toString(), QStringLiteral("no-such-object"));
}

// Four strings that are easy to confuse or to damage go through both outputs. The plain one must
// stay readable with one line per row, and the JSON one must let a script recover the exact bytes.
TEST_F(Cli_Probe, strings_keep_one_line_per_row_and_their_exact_bytes)
{
    Write_Project("XMTB");
    // The agent serves these four values, so the long limit costs no time unless the agent is
    // slow.
    const QStringList options = QStringList{QStringLiteral("--timeout=5000")} + Port();
    const Cli_Result plain = Run(QStringList{QStringLiteral("probe"), project_folder.path()} + options);
    const QStringList lines = plain.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Were the LF in the second value printed as it is, the split would give five lines instead of
    // four.
    ASSERT_EQ(lines.size(), 4) << Show(plain);
    struct Case { const char* value_line; const char* form; const char* value; const char* hex; };
    // The order follows the letters "XMTB", since the loops below pair case k with output row k.
    // Quotes tell the text "00 FF" from the two bytes in the plain output. In JSON the form and
    // hex fields do so: the text is 30 30 20 46 46, with 30 for '0', 20 for the blank and 46 for
    // 'F'. The ", " at the end of each plain value makes sure that nothing follows it.
    const Case cases[] = {
        {"OCTET STRING 80 81 FE FF, ", "hex", "80 81 FE FF", "80 81 FE FF"},
        {"OCTET STRING \"A\\nB\\rC\", ", "text", "A\nB\rC", "41 0A 42 0D 43"},
        {"OCTET STRING \"00 FF\", ", "text", "00 FF", "30 30 20 46 46"},
        {"OCTET STRING 00 FF, ", "hex", "00 FF", "00 FF"},
    };
    for (qsizetype k = 0; k < lines.size(); ++k)
        EXPECT_TRUE(lines[k].contains(QLatin1String(cases[k].value_line))) << lines[k].toStdString();

    const Cli_Result json = Run(QStringList{QStringLiteral("probe"), project_folder.path(), QStringLiteral("--json")} + options);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("result")].toArray();
    ASSERT_EQ(rows.size(), 4) << Show(json);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QJsonObject o = rows[k].toObject();
        EXPECT_EQ(o[QStringLiteral("form")].toString(), QLatin1String(cases[k].form)) << k;
        EXPECT_EQ(o[QStringLiteral("value")].toString(), QLatin1String(cases[k].value)) << k;
        EXPECT_EQ(o[QStringLiteral("hex")].toString(), QLatin1String(cases[k].hex)) << k;
    }
}

TEST_F(Cli_Probe, oid_is_quiet_unless_a_problem_stands_in_the_way_and_verbose_shows_all)
{
    // Both folders are given, so the broken module is present in each run below. The name asked
    // for does not depend on it.
    const QStringList folders{QStringLiteral("--mib-dir"), Test_MIBs, QStringLiteral("--mib-dir"), Broken_MIBs};
    const QString name = QStringLiteral("SW-TEST-MIB::swTestTemperature.0");
    const Cli_Result quiet = Run(QStringList{QStringLiteral("oid")} + folders + QStringList{name});
    EXPECT_EQ(quiet.exit_code, 0) << Show(quiet);
    EXPECT_TRUE(quiet.err.isEmpty()) << Show(quiet);

    const Cli_Result verbose = Run(QStringList{QStringLiteral("oid"), QStringLiteral("--verbose")} + folders + QStringList{name});
    EXPECT_EQ(verbose.exit_code, 0) << Show(verbose);
    // The extra messages belong on the error output. The answer itself must stay the same, so that
    // a script can add --verbose without harm.
    EXPECT_EQ(verbose.out, quiet.out);
    EXPECT_TRUE(verbose.err.contains(QLatin1String("warning: MIB module SW-BROKEN-MIB"))) << Show(verbose);

    // The probe names a problem once, however many rows it concerns.
    Write_Project("NNN");
    const Cli_Result probe = Run(QStringList{QStringLiteral("probe"), project_folder.path(), QStringLiteral("--timeout=200"),
                                             QStringLiteral("--verbose")}
                                 + folders + Port());
    // Three rows ask for the same name, so a warning given per row would be counted three times.
    // The exit code is not checked here, as it has no bearing on the warning.
    EXPECT_EQ(probe.err.count(QLatin1String("warning: MIB module SW-BROKEN-MIB")), 1) << Show(probe);
}

// Opening a FIFO for reading normally blocks until someone opens it for writing, and here nobody
// does. The real program is used because Run_Process gives up after its time limit, whereas a hang
// inside Run would stop the whole test program.
TEST_F(Cli_Probe, a_fifo_in_a_mib_folder_hangs_neither_oid_nor_probe)
{
    QTemporaryDir mibs;
    ASSERT_EQ(mkfifo(mibs.filePath(QStringLiteral("FIFO-MIB.txt")).toLocal8Bit().constData(), 0644), 0);
    const Cli_Result oid = Run_Process({QStringLiteral("oid"), QStringLiteral("--mib-dir"), mibs.path(),
                                        QStringLiteral("1.3.6.1.4.1.1.1")});
    EXPECT_EQ(oid.exit_code, 1) << Show(oid);
    // The file is skipped with a message that names it, so the user learns why its definitions are
    // missing.
    EXPECT_TRUE(oid.err.contains(QLatin1String("FIFO-MIB.txt is not a regular file; skipped"))) << Show(oid);

    Write_Project("S");
    const Cli_Result probe = Run_Process(QStringList{QStringLiteral("probe"), project_folder.path(),
                                                     QStringLiteral("--mib-dir"), mibs.path()}
                                         + Port());
    // The odd file must not spoil the probe: the one good row is still tested and decides the exit
    // code.
    EXPECT_EQ(probe.exit_code, 0) << Show(probe);
}

TEST_F(Cli_Probe, a_project_folder_that_does_not_exist_fails)
{
    const QString gone = project_folder.filePath(QStringLiteral("gone"));
    const Cli_Result r = Run(QStringList{QStringLiteral("probe"), gone} + Port());
    // A project that cannot be read has its own code, so a script can tell it from a row that
    // failed (1) and from a wrong command line (2).
    EXPECT_EQ(r.exit_code, 3) << Show(r);
    EXPECT_TRUE(r.err.contains(gone)) << Show(r);
    EXPECT_TRUE(r.out.isEmpty()) << Show(r);
}

TEST_F(Cli_Probe, usage_errors_exit_2_with_the_usage_and_test_no_row)
{
    // The project holds a row that would be answered. Were a bad command line accepted after all,
    // that row would show up in the output, which must be empty.
    Write_Project("S");
    const QString folder = project_folder.path();
    // The row lists cover zero, a range that runs backwards, a number past the table, an empty
    // part and a word. The time limits 49 and 60001 must be refused as well as a word. A second
    // folder, a second name and a missing argument count as usage errors too.
    const QStringList cases[] = {
        {u"probe"_s, folder, u"--rows"_s, u"0"_s},
        {u"probe"_s, folder, u"--rows"_s, u"3-1"_s},
        {u"probe"_s, folder, u"--rows"_s, u"901"_s},
        {u"probe"_s, folder, u"--rows"_s, u"1,,2"_s},
        {u"probe"_s, folder, u"--rows"_s, u"x"_s},
        {u"probe"_s, folder, u"--rows="_s},
        {u"probe"_s, folder, u"--rows"_s},
        {u"probe"_s, folder, u"--timeout"_s, u"fast"_s},
        {u"probe"_s, folder, u"--timeout"_s, u"49"_s},
        {u"probe"_s, folder, u"--timeout"_s, u"60001"_s},
        {u"probe"_s, folder, u"--timeout"_s},
        {u"probe"_s, folder, u"--port"_s, u"0"_s},
        {u"probe"_s, folder, u"--loud"_s},
        {u"probe"_s, folder, folder},
        {u"probe"_s},
        {u"oid"_s},
        {u"oid"_s, u"--mib-dir"_s},
        {u"oid"_s, u"--all"_s, u"sysDescr.0"_s},
        {u"oid"_s, u"sysDescr.0"_s, u"sysName.0"_s},
    };
    for (const QStringList& arguments : cases) {
        // The port is appended behind the arguments of the case. A closing --rows or --timeout is
        // thus followed by "--port", which must not pass as its value, and the bad "--port 0" must
        // be refused although a good port comes after it.
        const Cli_Result r = Run(arguments + (arguments[0] == QLatin1String("probe") ? Port() : QStringList()));
        const std::string name = arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.exit_code, 2) << name << '\n' << Show(r);
        // The usage shown must be that of the command called, hence the command name in the
        // expected text.
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: sw51820-cli ") + arguments[0])) << name << '\n' << Show(r);
        EXPECT_TRUE(r.out.isEmpty()) << name << '\n' << Show(r);
    }
}

TEST_F(Cli_Probe, oid_translates_both_ways_and_says_why_it_cannot)
{
    // The arguments leave out the command name "oid", which the loop puts in front. Unlike the
    // error parts, out is compared as a whole, so a failing case with an empty out also demands
    // that nothing is printed there.
    struct Case {
        QStringList arguments;
        int exit_code;
        QString out;
        QStringList err_parts;
    };
    // A name becomes numbers and numbers become a name, with or without the module in front or a
    // leading dot. Where the modules define just the beginning of an OID, the rest stays in
    // numbers, as in enterprises.64999.2.4294967295. That last number is 2^32 - 1, the most that
    // 32 bits hold.
    const Case cases[] = {
        {{u"--mib-dir"_s, Test_MIBs, u"SW-TEST-MIB::swTestTemperature.0"_s}, 0, QStringLiteral("1.3.6.1.4.1.59991.1.1.0\n"), {}},
        {{u"--mib-dir="_s + Test_MIBs, u"swTestTemperature.3"_s}, 0, QStringLiteral("1.3.6.1.4.1.59991.1.1.3\n"), {}},
        {{u"--mib-dir"_s, Test_MIBs, u"1.3.6.1.4.1.59991.1.1.0"_s}, 0, QStringLiteral("SW-TEST-MIB::swTestTemperature.0\n"), {}},
        {{u"--mib-dir"_s, Test_MIBs, u".1.3.6.1.4.1.59991.1"_s}, 0, QStringLiteral("SW-TEST-MIB::swTestObjects\n"), {}},
        {{u"--mib-dir"_s, Test_MIBs, u"swTestNothing.0"_s}, 1, {}, {u"sw51820-cli: "_s, u"swTestNothing"_s}},
        {{u"--mib-dir"_s, Test_MIBs, u"SW-TEST-MIB::swTestNothing.0"_s}, 1, {}, {u"swTestNothing"_s, u"SW-TEST-MIB"_s}},
        {{u"--mib-dir"_s, Broken_MIBs, u"SW-BROKEN-MIB::swBroken"_s}, 1, {}, {u"MIB module SW-BROKEN-MIB"_s, u"SW-MISSING-SMI"_s}},
        // The largest sub-identifier is read as given; one more is named as the error.
        {{u"--mib-dir"_s, Test_MIBs, u"1.3.6.1.4.1.64999.2.4294967295"_s}, 0, QStringLiteral("SW-TEST-SMI::enterprises.64999.2.4294967295\n"), {}},
        {{u"--mib-dir"_s, Test_MIBs, u"1.3.6.1.4.1.64999.2.4294967296"_s}, 1, {}, {u"sub-identifier 4294967296 does not fit 32 bits"_s}},
        {{u"1.3.99999999999999999999"_s}, 1, {}, {u"sub-identifier 99999999999999999999 does not fit 32 bits"_s}},
        {{u"iso.3.4294967296"_s}, 1, {}, {u"sub-identifier 4294967296 does not fit 32 bits"_s}},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run(QStringList{QStringLiteral("oid")} + c.arguments);
        const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.exit_code, c.exit_code) << name << '\n' << Show(r);
        EXPECT_EQ(r.out, c.out) << name;
        for (const QString& part : c.err_parts)
            EXPECT_TRUE(r.err.contains(part)) << name << "\nlacks: " << part.toStdString() << '\n' << Show(r);
    }
}

TEST_F(Cli_Probe, oid_and_walk_say_why_in_the_language_asked_for)
{
    // Run names program_folder as the program's folder, so the language file has to lie in
    // LANGUAGE below it before the first command runs.
    const QString language = program_folder.filePath(QStringLiteral("LANGUAGE"));
    ASSERT_TRUE(QDir().mkpath(language));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/Italian.lng"), language + u"/Italian.lng"_s));
    Application_Settings settings;
    settings.language = QStringLiteral("Italian");
    UI_Text_Table italian;
    // The expected texts come from the same file the command reads, so a changed translation does
    // not break the test.
    ASSERT_TRUE(Succeeded(Load_Language(italian, settings, language)));
    const UI_Text_Table english;

    struct Case {
        QStringList arguments;
        QString lead; // what the reason follows on its line: the error's or the warning's lead
        int reason;
        QStringList filled;
    };
    // The texts for the ends of a walk follow one another in the order of Walk_End, so the value
    // of the end is added to the number of the first text.
    const int bad_start = Text_Walk_End_First + static_cast<int>(Walk_End::Bad_Start);
    // The starting point is missing here, and the walk cases append a bad one. Their error line
    // then has three parts: the program name, the text for a bad start and the reason.
    const QStringList walk{u"walk"_s, u"--lang"_s, u"Italian"_s, u"127.0.0.1"_s, u"--port"_s,
                           QString::number(Suite_Agent::Port()), u"--mib-dir"_s, Test_MIBs, u"--community"_s,
                           QString::fromLatin1(Local_Agent_Setup::Read_Community)};
    const QString error = u"sw51820-cli: "_s;
    // The filled values are what the reason quotes. For iso.3.4294967296 that is the name as typed
    // with its numeric form in brackets, while an OID typed in numbers is quoted once.
    const Case cases[] = {
        {{u"oid"_s, u"--lang"_s, u"Italian"_s, u"1..3"_s}, error, Text_Empty_Sub_Identifier, {u"1..3"_s}},
        {{u"oid"_s, u"--lang=Italian"_s, u"--mib-dir"_s, Test_MIBs, u"SW-TEST-MIB::swTestNothing.0"_s}, error,
         Text_Not_Defined_By_Module, {u"swTestNothing.0"_s, u"SW-TEST-MIB"_s}},
        {{u"oid"_s, u"--lang"_s, u"Italian"_s, u"iso.3.4294967296"_s}, error, Text_Sub_Identifier_Too_Large,
         {u"iso.3.4294967296 (1.3.4294967296)"_s, u"4294967296"_s}},
        // The module problem in the way of the name, a warning before the error.
        {{u"oid"_s, u"--lang"_s, u"Italian"_s, u"--mib-dir"_s, Test_MIBs, u"SW-ABSENT-MIB::x.0"_s}, u"warning: "_s,
         Text_MIB_Module_Missing, {u"SW-ABSENT-MIB"_s}},
        {walk + QStringList{u"noSuchThing"_s}, error + italian[bad_start] + u": "_s, Text_No_Module_Defines, {u"noSuchThing"_s}},
        {walk + QStringList{u"1.3.6.1.4294967296"_s}, error + italian[bad_start] + u": "_s, Text_Sub_Identifier_Too_Large,
         {u"1.3.6.1.4294967296"_s, u"4294967296"_s}},
    };
    for (const Case& c : cases) {
        const std::string name = c.arguments.join(u' ').toStdString();
        // Were a text the same in both languages, a command that ignored --lang would pass too, so
        // the two must differ before the output is worth checking.
        ASSERT_NE(italian[c.reason], english[c.reason]) << name;
        const QString reason = Error_Text(Text_Error({}, c.reason, c.filled), italian);
        const Cli_Result r = Run(c.arguments);
        EXPECT_EQ(r.exit_code, 1) << name << '\n' << Show(r);
        // The line feed in the expected text makes sure that the reason ends its line, with
        // nothing added after it.
        EXPECT_TRUE(r.err.contains(c.lead + reason + u'\n'))
            << name << "\nlacks: " << reason.toStdString() << '\n' << Show(r);
    }
}

} // namespace
