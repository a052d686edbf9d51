// walk from the command line, against snmpd on 127.0.0.1.
#include "snmp/local_agent.h"
#include "support/chosen_language.h"
#include "support/fake_snmp_agent.h"
#include "support/succeeded.h"

#include "cli/cli_commands.h"
#include "compiler/compiler_settings.h"
#include "snmp/walk_texts.h"
#include "support/succeeded.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <signal.h>

using namespace Qt::StringLiterals;

namespace {

namespace Setup = Local_Agent_Setup;

// Checks the walk command by its exit code, text lines, JSON and end messages. Most tests call
// Run_Cli in this process with streams that write into a Cli_Result, and talk to one local snmpd
// that the suite starts once and shares; the snmpwalk tool gives the reference output for text.
// Where the answers must be exact or endless, a Fake_SNMP agent scripted in the test takes snmpd's
// place. The signal test starts the real program instead, because it needs a process of its own to
// interrupt and a pipe to read while the walk goes on.
struct Cli_Result {
    int exit_code = -1;
    QString out;
    QString err;
};

std::string Show(const Cli_Result& r)
{
    return (u"exit "_s + QString::number(r.exit_code) + u"\nout:\n"_s + r.out + u"err:\n"_s + r.err).toStdString();
}

// sysUpTime goes on between two walks.
QString Without_Ticks(QString lines)
{
    // Matches from the type name to the end of the line, so both the count and its readable form
    // go: "= Timeticks: (4711) 0:00:47.11" becomes "= Timeticks". The OID before it stays and is
    // still compared.
    static const QRegularExpression ticks(QStringLiteral(R"(Timeticks: \(\d+\) [^\n]*)"));
    return lines.replace(ticks, QStringLiteral("Timeticks"));
}

class Cli_Walk : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The agent is started here because starting it
    // for each test would be slow, so tests must not change what it serves.
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process. One that exists already is used as it is,
        // and app stays null, so that TearDownTestSuite deletes only what was created here.
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps references to argc and argv, so both have to live as long as
            // it does; locals of this function would be gone too early.
            static int argc = 1;
            static char name[] = "test_cli";
            static char* argv[] = {name, nullptr};
            app = new QCoreApplication(argc, argv);
        }
        Suite_Agent::Start();
    }
    static void TearDownTestSuite()
    {
        // The agent is stopped while the application object still exists. Setting app to null
        // afterwards lets the suite be set up again in the same process.
        Suite_Agent::Stop();
        delete app;
        app = nullptr;
    }
    void SetUp() override
    {
        // A failed start of the agent is reported here, in each test and with its reason, and
        // keeps the body from running against a port where nothing answers.
        ASSERT_TRUE(Suite_Agent::Error().empty()) << Suite_Agent::Error();
        ASSERT_TRUE(program_folder.isValid());
    }

    Cli_Result Run(const QStringList& arguments) const
    {
        Cli_Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        // The fixed front part names the suite's agent, so callers pass only options and the start
        // OID. Tests that need another address, port or no target at all call Run_Cli themselves.
        r.exit_code = Run_Cli(QStringList{QStringLiteral("walk"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                          QString::number(Suite_Agent::Port())}
                                  + arguments,
                              program_folder.path(), out, err);
        // Whatever the streams may still hold has to be in the strings before r is handed back.
        out.flush();
        err.flush();
        return r;
    }

    static QString Snmpwalk(const QString& start)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // MIBS tells the snmpwalk tool which modules to load. Setting it here keeps the value of
        // the caller's shell from changing the names in the reference output.
        env.insert(QStringLiteral("MIBS"), QString());
        process.setProcessEnvironment(env);
        // -On asks for OIDs in numbers. The community and port are those the tests give to walk,
        // so both tools ask the same agent for the same view.
        process.start(QStringLiteral("snmpwalk"),
                      {QStringLiteral("-On"), QStringLiteral("-v2c"), QStringLiteral("-c"),
                       QString::fromLatin1(Setup::Read_Community),
                       QStringLiteral("127.0.0.1:%1").arg(Suite_Agent::Port()), start});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir program_folder;
    static QCoreApplication* app;
};

QCoreApplication* Cli_Walk::app = nullptr;

TEST_F(Cli_Walk, prints_the_lines_snmpwalk_prints)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    // The system group's text, OID and time types, and the fixed values' hex bytes, which
    // snmpwalk wraps when long: these are short.
    for (const QString& start : {QStringLiteral("1.3.6.1.2.1.1"), QStringLiteral("1.3.6.1.2.1.2.2.1.6")}) {
        // The exit code is an ASSERT because comparing the lines of a walk that failed would only
        // bury the cause.
        const Cli_Result r = Run({QStringLiteral("--community"), community, start});
        ASSERT_EQ(r.exit_code, 0) << Show(r);
        EXPECT_TRUE(r.err.isEmpty()) << Show(r);
        EXPECT_EQ(Without_Ticks(r.out), Without_Ticks(Snmpwalk(start))) << start.toStdString();
    }
}

TEST_F(Cli_Walk, numeric_prints_numbers_only_as_snmpwalk_On_does_whatever_modules_are_there)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    const QString start = QStringLiteral("1.3.6.1.2.1.1");
    // Both runs get the same module folder, so --numeric is the only difference between them.
    const QStringList modules = {QStringLiteral("--mib-dir"), QStringLiteral(SW_SOURCE_DIR "/mibs")};
    const Cli_Result named = Run(QStringList{QStringLiteral("--community"), community, start} + modules);
    ASSERT_EQ(named.exit_code, 0) << Show(named);
    // Shows that the modules were really found. Without this, the numeric run could print numbers
    // merely because no names were known.
    EXPECT_TRUE(named.out.contains(QStringLiteral("SNMPv2-MIB::sysDescr.0 = "))) << Show(named);
    const Cli_Result numeric = Run(QStringList{QStringLiteral("--community"), community, QStringLiteral("--numeric"), start} + modules);
    ASSERT_EQ(numeric.exit_code, 0) << Show(numeric);
    EXPECT_EQ(Without_Ticks(numeric.out), Without_Ticks(Snmpwalk(start)));
}

TEST_F(Cli_Walk, exits_1_with_the_end_line_and_keeps_what_was_found)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    struct Case {
        const char* name;
        QStringList arguments;
        QString err_part;
    };
    // The three cases fail at different points. An agent drops a request with an unknown
    // community, so the walk ends by timeout, kept short by --timeout and --retries. An unknown
    // name stops the walk before it starts. A wrong SNMPv3 password is answered with a report, so
    // that walk ends with an error and not with silence.
    const Case cases[] = {
        {"wrong community", {QStringLiteral("--community"), QStringLiteral("wrong"), QStringLiteral("--timeout"),
                             QStringLiteral("100"), QStringLiteral("--retries"), QStringLiteral("0")},
         QStringLiteral("did not answer in time")},
        {"a name no module knows", {QStringLiteral("--community"), community, QStringLiteral("noSuchThing")},
         QStringLiteral("The walk did not start")},
        {"wrong password",
         {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("user_sha"),
          QStringLiteral("--level"), QStringLiteral("authNoPriv"), QStringLiteral("--auth-proto"),
          QStringLiteral("SHA"), QStringLiteral("--auth-pass"), QStringLiteral("not-the-password")},
         QStringLiteral("answered with an error")},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run(c.arguments);
        EXPECT_EQ(r.exit_code, 1) << c.name << '\n' << Show(r);
        // End messages belong on standard error; a script that reads standard output must not take
        // one for an object.
        EXPECT_TRUE(r.out.isEmpty()) << c.name << '\n' << Show(r);
        EXPECT_TRUE(r.err.contains(c.err_part)) << c.name << '\n' << Show(r);
    }
}

TEST_F(Cli_Walk, json_holds_the_objects_and_the_end)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    // The start is the sysDescr object, whose only instance is .0, so the result has exactly one
    // entry.
    const Cli_Result done = Run({QStringLiteral("--json"), QStringLiteral("--community"), community,
                                 QStringLiteral("1.3.6.1.2.1.1.1")});
    ASSERT_EQ(done.exit_code, 0) << Show(done);
    const QJsonObject top = QJsonDocument::fromJson(done.out.toUtf8()).object();
    EXPECT_TRUE(top[QStringLiteral("ok")].toBool());
    EXPECT_TRUE(top[QStringLiteral("errors")].toArray().isEmpty());
    EXPECT_TRUE(top[QStringLiteral("warnings")].isArray());
    const QJsonArray result = top[QStringLiteral("result")].toArray();
    // An ASSERT, because result[0] below needs an entry to read.
    ASSERT_EQ(result.size(), 1);
    const QJsonObject o = result[0].toObject();
    EXPECT_EQ(o[QStringLiteral("oid")].toString(), QStringLiteral("1.3.6.1.2.1.1.1.0"));
    EXPECT_TRUE(o.contains(QStringLiteral("name")));
    EXPECT_EQ(o[QStringLiteral("type")].toString(), QStringLiteral("OCTET STRING"));
    EXPECT_EQ(o[QStringLiteral("value")].toString(), QString::fromLatin1(Setup::System_Description));

    // With --json a failed walk still prints a whole document on standard output, with ok false
    // and one error, besides exiting with 1.
    const Cli_Result failed = Run({QStringLiteral("--json"), QStringLiteral("--community"), QStringLiteral("wrong"),
                                   QStringLiteral("--timeout"), QStringLiteral("100"), QStringLiteral("--retries"),
                                   QStringLiteral("0")});
    EXPECT_EQ(failed.exit_code, 1) << Show(failed);
    const QJsonObject failed_top = QJsonDocument::fromJson(failed.out.toUtf8()).object();
    EXPECT_FALSE(failed_top[QStringLiteral("ok")].toBool());
    EXPECT_EQ(failed_top[QStringLiteral("errors")].toArray().size(), 1) << Show(failed);
}

TEST_F(Cli_Walk, credentials_not_given_are_the_defaults_of_compiler_xml)
{
    Compiler_Settings settings = Factory_Compiler_Settings();
    settings.community = QString::fromLatin1(Setup::Read_Community);
    settings.auth_pass = QString::fromLatin1(Setup::Auth_Pass);
    settings.priv_pass = QString::fromLatin1(Setup::Priv_Pass);
    // Saved where Locate_Workspace puts the settings for program_folder, the folder Run gives to
    // Run_Cli. The file has to be there before the first Run.
    ASSERT_TRUE(Succeeded(Save_Compiler_Settings(settings, Locate_Workspace(program_folder.path())->compiler_settings_file)));
    const Cli_Result v2 = Run({QStringLiteral("1.3.6.1.2.1.1.1")});
    EXPECT_EQ(v2.exit_code, 0) << Show(v2);
    // Only the two passwords are left out. User, level and protocols are still given, so the saved
    // auth_pass and priv_pass alone decide whether authPriv works.
    const Cli_Result v3 = Run({QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"),
                               QStringLiteral("user_sha_aes"), QStringLiteral("--level"), QStringLiteral("authPriv"),
                               QStringLiteral("--auth-proto"), QStringLiteral("SHA"), QStringLiteral("--priv-proto"),
                               QStringLiteral("AES"), QStringLiteral("1.3.6.1.2.1.1.1")});
    EXPECT_EQ(v3.exit_code, 0) << Show(v3);
    EXPECT_TRUE(v3.out.contains(QLatin1String(Setup::System_Description))) << Show(v3);
}

TEST_F(Cli_Walk, tells_the_end_in_the_configurators_language_unless_lang_says_otherwise)
{
    const Result<UI_Text_Table> texts = Choose_Italian(program_folder.path());
    ASSERT_TRUE(Succeeded(texts));
    // Refers into texts, which therefore has to stay alive to the end of the test.
    const UI_Text_Table& italian = *texts;
    const UI_Text_Table english;
    // The end messages stand in the table in the order of Walk_End, so the text for an end is the
    // first index plus the value of the enumerator.
    const int bad_start = Text_Walk_End_First + static_cast<int>(Walk_End::Bad_Start);
    // If both languages had the same words here, the checks below would pass whichever language
    // was used.
    ASSERT_NE(italian[bad_start], english[bad_start]);

    const QString community = QString::fromLatin1(Setup::Read_Community);
    const Cli_Result chosen = Run({QStringLiteral("--community"), community, QStringLiteral("noSuchThing")});
    EXPECT_EQ(chosen.exit_code, 1) << Show(chosen);
    EXPECT_TRUE(chosen.err.contains(italian[bad_start])) << Show(chosen);
    // Italian is still the saved choice; --lang changes the language of this one call.
    const Cli_Result overridden =
        Run({QStringLiteral("--lang"), QStringLiteral("English"), QStringLiteral("--community"), community,
             QStringLiteral("noSuchThing")});
    EXPECT_TRUE(overridden.err.contains(english[bad_start])) << Show(overridden);
}

TEST_F(Cli_Walk, a_usage_error_exits_2_and_help_exits_0)
{
    // Each entry breaks the rules for arguments, not the walk: an unknown version, version 3
    // without a user or with a community, a user without version 3, values outside the accepted
    // ones, an unknown option, and two start OIDs. The timeout of 10 is refused while other tests
    // use 100, so the lowest accepted value lies between them.
    const QStringList usage_errors[] = {
        {QStringLiteral("--version"), QStringLiteral("4")},
        {QStringLiteral("--version"), QStringLiteral("3")},
        {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("u"),
         QStringLiteral("--community"), QStringLiteral("c")},
        {QStringLiteral("--user"), QStringLiteral("u")},
        {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("u"),
         QStringLiteral("--level"), QStringLiteral("high")},
        {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("u"),
         QStringLiteral("--auth-proto"), QStringLiteral("SHA512")},
        {QStringLiteral("--timeout"), QStringLiteral("10")},
        {QStringLiteral("--retries"), QStringLiteral("x")},
        {QStringLiteral("--no-such-option")},
        {QStringLiteral("1.3.6"), QStringLiteral("1.3.7")},
    };
    for (const QStringList& arguments : usage_errors) {
        const Cli_Result r = Run(arguments);
        EXPECT_EQ(r.exit_code, 2) << arguments.join(QLatin1Char(' ')).toStdString() << '\n' << Show(r);
        // The usage text has to name the command, which tells a usage error from a walk that ran
        // and failed with 1.
        EXPECT_TRUE(r.err.contains(QLatin1String("sw51820-cli walk"))) << Show(r);
    }
    Cli_Result help;
    QTextStream out(&help.out);
    QTextStream err(&help.err);
    // Called directly because Run would put an address and a port before --help, and help must
    // work without them.
    EXPECT_EQ(Run_Cli({QStringLiteral("walk"), QStringLiteral("--help")}, program_folder.path(), out, err), 0);
    out.flush();
    EXPECT_TRUE(help.out.contains(QLatin1String("--auth-pass"))) << help.out.toStdString();
    // The target is required and has to be an IPv4 address in numbers: none, a host name, and an
    // address whose last part is 256, above the limit of 255, all end as usage errors.
    EXPECT_EQ(Run_Cli({QStringLiteral("walk")}, program_folder.path(), out, err), 2);
    EXPECT_EQ(Run_Cli({QStringLiteral("walk"), QStringLiteral("localhost")}, program_folder.path(), out, err), 2);
    EXPECT_EQ(Run_Cli({QStringLiteral("walk"), QStringLiteral("127.0.0.256")}, program_folder.path(), out, err), 2);
}

TEST_F(Cli_Walk, a_subtree_with_nothing_in_it_says_so_on_stderr_as_snmpwalk_does)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    struct Case {
        const char* version;
        const char* start;
        const char* said;
        const char* empty;
    };
    const char* const past_end = "No more variables left in this MIB View (It is past the end of the MIB tree)";
    // The starts are chosen for the three reasons SNMPv2 can give. Nothing exists under
    // 1.3.6.1.2.1.99, so the object is missing; 1.3.6.1.2.1.1.1.0.5 lies below an existing
    // instance, so only the instance is missing; 1.3.6.1.6.3.99.99 lies behind everything in the
    // view.
    const Case cases[] = {
        {"2", "1.3.6.1.2.1.99", "No Such Object available on this agent at this OID", "no-such-object"},
        {"2", "1.3.6.1.2.1.1.1.0.5", "No Such Instance currently exists at this OID", "no-such-instance"},
        {"2", "1.3.6.1.6.3.99.99", past_end, "end-of-mib-view"},
        // SNMPv1 says noSuchName for all of them; past the end it says so to the first GETNEXT.
        {"1", "1.3.6.1.2.1.99", "No Such Object available on this agent at this OID", "no-such-object"},
        {"1", "1.3.6.1.6.3.99.99", past_end, "end-of-mib-view"},
    };
    for (const Case& c : cases) {
        const QString start = QString::fromLatin1(c.start);
        const Cli_Result text =
            Run({QStringLiteral("--version"), QString::fromLatin1(c.version), QStringLiteral("--community"), community, start});
        // An empty subtree is an answer and not a failure, so the exit code is 0 and only the text
        // on standard error tells it from a walk with results.
        EXPECT_EQ(text.exit_code, 0) << Show(text);
        EXPECT_TRUE(text.out.isEmpty()) << Show(text);
        // Compared as a whole, so a second line or another prefix would fail as well.
        EXPECT_EQ(text.err, u"sw51820-cli: "_s + start + u": "_s + QString::fromLatin1(c.said) + u"\n"_s) << Show(text);

        const Cli_Result json = Run({QStringLiteral("--json"), QStringLiteral("--version"), QString::fromLatin1(c.version),
                                     QStringLiteral("--community"), community, start});
        EXPECT_EQ(json.exit_code, 0) << Show(json);
        const QJsonObject end = QJsonDocument::fromJson(json.out.toUtf8()).object()[u"end"_s].toObject();
        EXPECT_EQ(end[u"name"_s].toString(), u"done"_s) << Show(json);
        EXPECT_EQ(end[u"empty"_s].toString(), QString::fromLatin1(c.empty)) << Show(json);
        // A missing key gives the default -1, which keeps it from passing as a count of 0. The
        // toBool(true) calls in other tests do the same for ok.
        EXPECT_EQ(end[u"objects"_s].toInt(-1), 0) << Show(json);
    }
}

TEST_F(Cli_Walk, an_answer_before_the_oid_asked_for_ends_with_oid_not_increasing)
{
    // snmpd answers a GETNEXT of 2 with sysDescr.0, as it is the first object of its view.
    const QString community = QString::fromLatin1(Setup::Read_Community);
    const Cli_Result text = Run({QStringLiteral("--community"), community, QStringLiteral("2")});
    EXPECT_EQ(text.exit_code, 1) << Show(text);
    EXPECT_TRUE(text.out.isEmpty()) << Show(text);
    // OIDs are compared number by number from the left: the first number 2 is greater than 1, so
    // the answer lies before the request. Going on from it would lead the walk back through
    // objects outside the subtree.
    EXPECT_EQ(text.err, u"sw51820-cli: OID not increasing: 2 >= 1.3.6.1.2.1.1.1.0\n"_s) << Show(text);

    const Cli_Result json = Run({QStringLiteral("--json"), QStringLiteral("--community"), community, QStringLiteral("2")});
    EXPECT_EQ(json.exit_code, 1) << Show(json);
    const QJsonObject top = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_FALSE(top[u"ok"_s].toBool(true)) << Show(json);
    EXPECT_EQ(top[u"end"_s].toObject()[u"name"_s].toString(), u"loop"_s) << Show(json);
}

TEST_F(Cli_Walk, json_tells_a_text_from_bytes_that_read_alike)
{
    // The text "00 FF" and the bytes 00 FF, a text that JSON must escape, then the end of the view.
    const Fake_SNMP::OID root{1, 3, 6, 1, 4, 1, 59991, 7};
    // The agent's function holds root by reference, so root is declared first and outlives the
    // agent.
    Fake_SNMP::Agent agent([&root](const Fake_SNMP::Request& r) {
        Fake_SNMP::Answer a{r.request_id, 0, 0, {}};
        // A request for the root gets four varbinds in a single answer; a later request for
        // another name gets the end of the view, so the walk ends either way.
        if (!r.names.empty() && r.names[0] == root) {
            Fake_SNMP::OID name = root;
            name.push_back(1);
            a.varbinds.push_back(Fake_SNMP::Text(name, "00 FF"));
            name.back() = 2;
            // The length is given because the text begins with a zero byte; without it,
            // std::string would stop there and be empty.
            a.varbinds.push_back(Fake_SNMP::Text(name, std::string("\x00\xFF", 2)));
            name.back() = 3;
            // Holds a quote, a backslash, a newline and a tab, which JSON cannot carry unescaped
            // inside a string.
            a.varbinds.push_back(Fake_SNMP::Text(name, "a\"b\\c\nd\te"));
            name.back() = 4;
            a.varbinds.push_back(Fake_SNMP::Exception(name, Fake_SNMP::End_Of_Mib_View));
        } else {
            a.varbinds.push_back(Fake_SNMP::Exception(r.names.at(0), Fake_SNMP::End_Of_Mib_View));
        }
        return std::vector<Fake_SNMP::Answer>{a};
    });
    ASSERT_NE(agent.Port(), 0);
    Cli_Result r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    // Run always points to the suite's snmpd, so the fake agent's port needs a call of its own.
    r.exit_code = Run_Cli({u"walk"_s, u"127.0.0.1"_s, u"--port"_s, QString::number(agent.Port()), u"--community"_s,
                           u"public"_s, u"--json"_s, u"1.3.6.1.4.1.59991.7"_s},
                          program_folder.path(), out, err);
    out.flush();
    err.flush();
    ASSERT_EQ(r.exit_code, 0) << Show(r);
    const QJsonArray result = QJsonDocument::fromJson(r.out.toUtf8()).object()[u"result"_s].toArray();
    // Four varbinds were sent, but the last is an exception and no object, so three remain.
    ASSERT_EQ(result.size(), 3) << Show(r);
    const QJsonObject text = result[0].toObject();
    const QJsonObject bytes = result[1].toObject();
    EXPECT_EQ(text[u"value"_s].toString(), u"00 FF"_s);
    EXPECT_EQ(text[u"form"_s].toString(), u"text"_s);
    // The text has five characters: '0' '0' ' ' 'F' 'F' are 30 30 20 46 46. The next entry has
    // only the two bytes 00 FF, so value is equal in both and just form and hex tell them apart.
    EXPECT_EQ(text[u"hex"_s].toString(), u"30 30 20 46 46"_s);
    EXPECT_EQ(bytes[u"value"_s].toString(), u"00 FF"_s);
    EXPECT_EQ(bytes[u"form"_s].toString(), u"hex"_s);
    EXPECT_EQ(bytes[u"hex"_s].toString(), u"00 FF"_s);
    EXPECT_EQ(result[2].toObject()[u"value"_s].toString(), u"a\"b\\c\nd\te"_s);
}

// An agent whose subtree never ends: each GETBULK gets the next objects after the one asked for.
std::vector<Fake_SNMP::Answer> Endless(const Fake_SNMP::Request& r, const Fake_SNMP::OID& root)
{
    Fake_SNMP::OID next = root;
    uint32_t n = 1;
    // The number after the root is where the last answer ended. A request for the root itself has
    // none and starts at 1; root.100 continues at 101. The size check keeps the index inside the
    // name.
    if (!r.names.empty() && r.names[0].size() > root.size())
        n = r.names[0][root.size()] + 1;
    Fake_SNMP::Answer a{r.request_id, 0, 0, {}};
    // A request without repetitions still gets one object, so a GETNEXT is answered too.
    for (int k = 0; k < std::max(1, r.max_repetitions); ++k) {
        // Cuts off the number added in the round before; otherwise the name would grow longer with
        // each object.
        next.resize(root.size());
        next.push_back(n++);
        a.varbinds.push_back(Fake_SNMP::Text(next, "x"));
    }
    return {a};
}

TEST_F(Cli_Walk, prints_as_it_goes_and_on_a_signal_finishes_the_output_with_what_was_found)
{
    const Fake_SNMP::OID root{1, 3, 6, 1, 4, 1, 59991, 9};
    Fake_SNMP::Agent endless([&root](const Fake_SNMP::Request& r) { return Endless(r, root); });
    ASSERT_NE(endless.Port(), 0);
    // Named through the base modules that come with the program, as snmpwalk names it with them.
    static const QRegularExpression line(
        QStringLiteral(R"(^(?:\.1\.3\.6\.1\.4\.1|SNMPv2-SMI::enterprises)\.59991\.9\.(\d+) = STRING: "x"$)"));
    for (const bool json : {false, true}) {
        for (const int signal : {SIGINT, SIGTERM}) {
            const std::string name = std::string(json ? "json, " : "text, ") + (signal == SIGINT ? "SIGINT" : "SIGTERM");
            QProcess walk;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Points the program's data folder to the temporary one, so settings of the machine do
            // not change the output.
            env.insert(u"SW51820_HOME"_s, program_folder.path());
            walk.setProcessEnvironment(env);
            QStringList arguments{u"walk"_s, u"127.0.0.1"_s, u"--port"_s, QString::number(endless.Port()),
                                  u"--community"_s, u"public"_s, u"1.3.6.1.4.1.59991.9"_s};
            if (json)
                arguments << u"--json"_s;
            walk.start(QStringLiteral(SW_BIN_DIR "/sw51820-cli"), arguments);
            ASSERT_TRUE(walk.waitForStarted()) << name;
            // The walk never ends by itself: lines that come at all came before the end.
            QByteArray out;
            // Collects until 200 lines have come or 20 seconds pass without new data. As the walk
            // cannot end by itself, a program that held its output back to the end would fail the
            // next check.
            while (out.count('\n') < 200 && walk.waitForReadyRead(20000))
                out += walk.readAllStandardOutput();
            ASSERT_GE(out.count('\n'), 200) << name << ": " << walk.readAllStandardError().toStdString();
            kill(static_cast<pid_t>(walk.processId()), signal);
            ASSERT_TRUE(walk.waitForFinished(30000)) << name;
            // The program goes on writing between the last read and its exit. Without this rest,
            // the document or the last line would look cut.
            out += walk.readAllStandardOutput();
            const QString err = QString::fromUtf8(walk.readAllStandardError());
            // A signal that is not handled kills the process, which QProcess reports as CrashExit.
            // NormalExit shows that the program ended by its own path.
            EXPECT_EQ(walk.exitStatus(), QProcess::NormalExit) << name;
            EXPECT_EQ(walk.exitCode(), 1) << name << ": " << err.toStdString();
            if (json) {
                QJsonParseError error{};
                const QJsonObject top = QJsonDocument::fromJson(out, &error).object();
                // A complete parse shows that the brackets were closed after the signal.
                ASSERT_EQ(error.error, QJsonParseError::NoError) << name << ": " << error.errorString().toStdString();
                const QJsonObject end = top[u"end"_s].toObject();
                EXPECT_EQ(end[u"name"_s].toString(), u"stopped"_s) << name;
                EXPECT_EQ(end[u"objects"_s].toInt(), top[u"result"_s].toArray().size()) << name;
                // At least 200 lines were read before the signal. The bound of 190 leaves room for
                // lines that hold no object.
                EXPECT_GE(top[u"result"_s].toArray().size(), 190) << name;
                EXPECT_FALSE(top[u"ok"_s].toBool(true)) << name;
            } else {
                const QStringList lines = QString::fromUtf8(out).split(u'\n');
                // Splitting text that ends in a newline gives an empty last part: "a\nb\n" becomes
                // "a", "b" and "". Anything else there is the start of a line that was not
                // finished.
                ASSERT_EQ(lines.back(), QString()) << name << ": the last line is cut";
                int expected = 1;
                // Leaves out that empty last part and takes each whole line.
                for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
                    const QRegularExpressionMatch m = line.match(lines[k]);
                    ASSERT_TRUE(m.hasMatch()) << name << ": " << lines[k].toStdString();
                    // Counts 1, 2, 3 and on without a gap, so no object was lost or printed twice
                    // where one answer ends and the next begins, or when the signal came.
                    EXPECT_EQ(m.captured(1).toInt(), expected++) << name;
                }
                EXPECT_TRUE(err.endsWith(u"The walk was stopped\n"_s)) << name << ": " << err.toStdString();
            }
        }
    }
}

} // namespace
