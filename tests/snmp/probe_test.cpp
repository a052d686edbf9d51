/*
 * Checks the probe from a row of the request table to the result reported for it. The first tests
 * need no agent: they judge single values against a row's type and byte count, and turn tables,
 * project files and compiler settings into probe requests. The fixture's tests then send such
 * requests to a local agent that is started once for the suite. Results are matched to requests by
 * table row, so a test that sends several requests must give them distinct row numbers. Most of
 * these tests block in a helper until the results are there, two follow the prober's signals, and
 * one drives the engine directly with callbacks from another thread.
 */
#include "snmp/local_agent.h"
#include "support/succeeded.h"

#include "format/snmp_request_table.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/probe_request.h"
#include "snmp/snmp_prober.h"
#include "compiler/compiler_settings.h"
#include "workspace/ui_text_table.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace Setup = Local_Agent_Setup;

// Sign and magnitude are separate, so one value type covers both negative numbers and the whole
// unsigned 64-bit range: Number(true, 128) is -128, and Number(false, ~0) is the largest
// Counter64.
Probe_Value Number(bool negative, uint64_t magnitude)
{
    Probe_Value v;
    v.kind = Value_Kind::Number;
    v.negative = negative;
    v.magnitude = magnitude;
    return v;
}

// The byte count matters to the text cases, where it is the length compared with Num Bytes; the
// OID case leaves it at 0 because its kind alone decides the result.
Probe_Value Of_Kind(Value_Kind kind, qsizetype bytes = 0)
{
    Probe_Value v;
    v.kind = kind;
    v.bytes = bytes;
    return v;
}

// The int_type and number_bytes members describe what the table row expects, value is what an
// agent would have answered, and expected is the verdict on the pair.
struct Fit_Case {
    const char* name;
    bool int_type;
    int number_bytes;
    Probe_Value value;
    Fit_Problem expected;
};

// Feeds Check_Fit hand-made values, so the limits can be tested exactly without an agent that
// would have to return them.
TEST(Check_Fit, says_when_the_value_does_not_fit_type_and_num_bytes)
{
    // The number cases sit in pairs on both sides of a limit. One byte takes 255 and -128 but
    // refuses 256 and -129, so the accepted range joins the unsigned and the signed one. Eight
    // bytes must take the largest 64-bit value, for which a limit computed as 1 shifted by 64 bits
    // would not work. A text as long as Num Bytes still fits, so no room is asked for a
    // terminator. In a text row a number is not measured: 100000 passes with one byte.
    const Fit_Case cases[] = {
        {"text for Int", true, 4, Of_Kind(Value_Kind::Text, 3), Fit_Problem::Text_For_Int},
        {"OID for Int", true, 4, Of_Kind(Value_Kind::OID), Fit_Problem::OID_For_Int},
        {"255 in one byte", true, 1, Number(false, 255), Fit_Problem::None},
        {"256 in one byte", true, 1, Number(false, 256), Fit_Problem::Number_Too_Big},
        {"-128 in one byte", true, 1, Number(true, 128), Fit_Problem::None},
        {"-129 in one byte", true, 1, Number(true, 129), Fit_Problem::Number_Too_Big},
        {"2^32-1 in four bytes", true, 4, Number(false, 0xFFFFFFFFu), Fit_Problem::None},
        {"2^32 in four bytes", true, 4, Number(false, 0x100000000u), Fit_Problem::Number_Too_Big},
        {"Counter64 in eight bytes", true, 8, Number(false, ~uint64_t{0}), Fit_Problem::None},
        {"1 in no byte", true, 0, Number(false, 1), Fit_Problem::Number_Too_Big},
        {"text as long as Num Bytes", false, 5, Of_Kind(Value_Kind::Text, 5), Fit_Problem::None},
        {"text longer than Num Bytes", false, 5, Of_Kind(Value_Kind::Text, 6), Fit_Problem::Text_Too_Long},
        {"number in a text row", false, 1, Number(false, 100000), Fit_Problem::None},
    };
    for (const Fit_Case& c : cases) {
        // Only the two members under test are set; the others keep their defaults, so the verdict
        // has to come from the type and the byte count.
        Probe_Request r;
        r.int_type = c.int_type;
        r.number_bytes = c.number_bytes;
        EXPECT_EQ(Check_Fit(r, c.value), c.expected) << c.name;
    }
}

// Gives an enabled, two-byte Int row read with GET. Community, user, security and password cells
// stay untouched, so a test that needs them must set them itself.
SNMP_Request Row(const QString& ip, const QString& version, const QString& oid)
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = ip;
    row[SNMP_Field::Version] = version;
    row[SNMP_Field::OID] = oid;
    row[SNMP_Field::Type] = QStringLiteral("Int");
    row[SNMP_Field::Mode] = QStringLiteral("GET");
    row[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    return row;
}

// Uses rows at indexes 0 to 3 and 5. Index 1 is disabled and is skipped, while index 4 is left as
// constructed and ends the table, so the row at index 5 is not reached. That leaves three
// requests, from rows 0, 2 and 3.
TEST(Build_Probe_Requests, takes_the_compiled_requests_with_their_table_rows)
{
    SNMP_Request_Table table;
    table.rows[0] = Row(QStringLiteral("10.0.0.1"), QStringLiteral("2"), QStringLiteral("1.3.6.1.2.1.1.1.0"));
    table.rows[0][SNMP_Field::Community_String] = QStringLiteral("plant");
    table.rows[1] = Row(QStringLiteral("10.0.0.2"), QStringLiteral("1"), QStringLiteral("1.3.6.1.2.1.1.2.0"));
    table.rows[1][SNMP_Field::Enable] = QStringLiteral("N");
    table.rows[2] = Row(QStringLiteral("10.0.0.3"), QStringLiteral("3"), QStringLiteral("1.3.6.1.2.1.1.3.0"));
    // The Enable cell is matched without regard to case or surrounding blanks: this row must be
    // built just like one with a plain Y.
    table.rows[2][SNMP_Field::Enable] = QStringLiteral(" y ");
    table.rows[2][SNMP_Field::User] = QStringLiteral("op");
    table.rows[2][SNMP_Field::Security_Level] = QStringLiteral("AUTH PRIV");
    table.rows[2][SNMP_Field::Auth_Mode] = QStringLiteral("MD5");
    table.rows[2][SNMP_Field::Priv_Mode] = QStringLiteral("DES");
    table.rows[2][SNMP_Field::Mode] = QStringLiteral("SET");
    table.rows[3] = Row(QStringLiteral("10.0.0.4"), QStringLiteral("2"), QStringLiteral("1.3.6.1.2.1.1.4.0"));
    table.rows[3][SNMP_Field::Type] = QStringLiteral("String");
    table.rows[3][SNMP_Field::Number_Bytes] = QStringLiteral("16");
    table.rows[3][SNMP_Field::Mode] = QStringLiteral("TRAP");
    // Row 5 ends the table: row 6 is not compiled.
    table.rows[5] = Row(QStringLiteral("10.0.0.6"), QStringLiteral("2"), QStringLiteral("1.3.6.1.2.1.1.6.0"));
    // The defaults are texts that appear in no row, so a default that slipped into a request would
    // show in the comparisons below.
    Compiler_Settings settings;
    settings.community = QStringLiteral("default-community");
    settings.auth_pass = QStringLiteral("default-auth");
    settings.priv_pass = QStringLiteral("default-priv");

    const Result<std::vector<Probe_Request>> built = Build_Probe_Requests(table, settings, UI_Text_Table());
    ASSERT_TRUE(built) << Error_Line(built.error()).toStdString();
    // Checked as fatal, because the indexes 0 to 2 used below would otherwise run past the end of
    // the vector.
    ASSERT_EQ(built->size(), 3u);
    const Probe_Request& v2 = (*built)[0];
    EXPECT_EQ(v2.table_row, 0);
    EXPECT_EQ(v2.agent, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(v2.version, 2);
    EXPECT_EQ(v2.community_or_user, "plant");
    EXPECT_EQ(v2.oid, "1.3.6.1.2.1.1.1.0");
    EXPECT_TRUE(v2.int_type);
    EXPECT_EQ(v2.number_bytes, 2);
    const Probe_Request& v3 = (*built)[1];
    // The row number is the index in the table, not the position in the list: the second request
    // comes from row 2, since row 1 was skipped. The results are later matched by this number.
    EXPECT_EQ(v3.table_row, 2);
    EXPECT_EQ(v3.version, 3);
    EXPECT_EQ(v3.community_or_user, "op");
    // The editor writes every attribute, so an empty cell is sent empty: the compiler's defaults
    // stand only for an attribute missing from the file (see the next test).
    EXPECT_EQ(v3.auth_pass, "");
    EXPECT_EQ(v3.priv_pass, "");
    EXPECT_EQ(v3.security, Probe_Security::Auth_Priv);
    EXPECT_EQ(v3.auth, Probe_Auth::MD5);
    EXPECT_EQ(v3.priv, Probe_Priv::DES);
    EXPECT_EQ(v3.mode, Probe_Mode::Set);
    const Probe_Request& text = (*built)[2];
    EXPECT_EQ(text.table_row, 3);
    // This row never had its community cell set, and it must arrive empty, not as
    // "default-community".
    EXPECT_EQ(text.community_or_user, "");
    EXPECT_FALSE(text.int_type);
    EXPECT_EQ(text.mode, Probe_Mode::Trap);
}

// The counterpart of the test above: here the rows come from a file and lack the credential
// attributes altogether, which is the case where defaults apply.
TEST(Build_Probe_Requests, a_project_file_without_credentials_takes_the_compilers_defaults)
{
    QTemporaryDir dir;
    // The folder has to exist before the file is opened, since QFile creates a file but not its
    // directories.
    QDir(dir.path()).mkpath(QStringLiteral("Plant"));
    const QString project = dir.filePath(QStringLiteral("Plant"));
    QFile agent(project + QStringLiteral("/SNMP_Agent.xml"));
    ASSERT_TRUE(agent.open(QIODevice::WriteOnly));
    // None of the three rows has a community, a user, a password or an authentication mode. The
    // middle one is disabled, to check that file rows keep their own index when one is skipped.
    agent.write("<SNMP_Agent_Access>"
                "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" OID=\"1.3.6.1.2.1.1.1.0\"/>"
                "<row Enable=\"N\" IP_Address=\"10.0.0.2\" Version=\"2\" OID=\"1.3.6.1.2.1.1.1.0\"/>"
                "<row Enable=\"Y\" IP_Address=\"10.0.0.3\" Version=\"3\" OID=\"1.3.6.1.2.1.1.1.0\" "
                "Security_Level=\"AUTH NOPRIV\"/>"
                "</SNMP_Agent_Access>");
    // Closing flushes QFile's buffer; the builder opens the file by its path and could otherwise
    // read it incomplete.
    agent.close();
    const QString settings_file = dir.filePath(QStringLiteral("Compiler.xml"));
    Compiler_Settings settings{QStringLiteral("default-community"), QStringLiteral("default-auth"),
                               QStringLiteral("default-priv")};
    ASSERT_TRUE(Succeeded(Save_Compiler_Settings(settings, settings_file)));

    const Result<std::vector<Probe_Request>> built =
        Build_Probe_Requests_For_Project(project, settings_file, UI_Text_Table());
    ASSERT_TRUE(built) << Error_Line(built.error()).toStdString();
    ASSERT_EQ(built->size(), 2u);
    EXPECT_EQ((*built)[0].table_row, 0);
    EXPECT_EQ((*built)[0].community_or_user, "default-community");
    EXPECT_EQ((*built)[1].table_row, 2);
    // For version 3 the missing user does not become the default community: it becomes "admin", a
    // value that is not among the settings saved above. The authentication mode likewise falls
    // back to SHA, while the password does come from the settings.
    EXPECT_EQ((*built)[1].community_or_user, "admin");
    EXPECT_EQ((*built)[1].auth_pass, "default-auth");
    EXPECT_EQ((*built)[1].security, Probe_Security::Auth_No_Priv);
    EXPECT_EQ((*built)[1].auth, Probe_Auth::SHA);

    // A project folder that does not exist must give an error and not an empty list, which a
    // caller could take for a project without enabled rows.
    const Result<std::vector<Probe_Request>> missing =
        Build_Probe_Requests_For_Project(dir.filePath(QStringLiteral("Gone")), settings_file, UI_Text_Table());
    EXPECT_FALSE(missing);
}

// Breaks one file at a time and expects the error to name that file and the line where reading it
// stopped.
TEST(Build_Probe_Requests, names_the_file_that_cannot_be_read_with_its_line)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Plant"));
    const QString settings_file = dir.filePath(QStringLiteral("Compiler.xml"));
    const QString par_gen = project + QStringLiteral("/ParGen.xml");
    const QString snmp_agent = project + QStringLiteral("/SNMP_Agent.xml");
    const QString gone = dir.filePath(QStringLiteral("Gone"));
    const struct {
        const char* name;
        QString broken; // the file written with `content`
        QByteArray content;
        QString folder;
        QString file;   // the file the error names
        int line;
    } cases[] = {
        {"Compiler.xml", settings_file, "<Compiler_Settings>\n<community>", project, settings_file, 2},
        {"SNMP_Agent.xml", snmp_agent, "<SNMP_Agent_Access>\n<row", project, snmp_agent, 2},
        {"ParGen.xml, read by the compiler alone", par_gen, "<Par_Gen>\n\n<SNMP_Agent_IP1>1</Other>", project, par_gen, 3},
        {"no project folder", {}, {}, gone, QDir::toNativeSeparators(gone), 0},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty project folder and no settings file. Without this the
        // broken file of the case before would still be there and could be the one reported.
        QDir(project).removeRecursively();
        QFile::remove(settings_file);
        QDir().mkpath(project);
        // The last case has no file to break; its fault is that its folder was never created.
        if (!c.broken.isEmpty()) {
            QFile file(c.broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
            file.write(c.content);
        }
        const Result<std::vector<Probe_Request>> built =
            Build_Probe_Requests_For_Project(c.folder, settings_file, UI_Text_Table());
        ASSERT_FALSE(built) << c.name;
        EXPECT_EQ(built.error().file, c.file) << c.name << ": " << Error_Line(built.error()).toStdString();
        EXPECT_EQ(built.error().line, c.line) << c.name << ": " << Error_Line(built.error()).toStdString();
    }
}

// Shares one agent among its tests and builds the requests and options they start from. The tests
// must therefore leave the agent usable for the next one.
class Probe_Against_Agent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Suite_Agent::Start(); }
    static void TearDownTestSuite() { Suite_Agent::Stop(); }
    // The start itself cannot fail a test, so its error is kept and checked here. A fatal failure
    // in SetUp makes googletest skip the test body, and no test then runs against an agent that is
    // not there.
    void SetUp() override { ASSERT_TRUE(Suite_Agent::Error().empty()) << Suite_Agent::Error(); }

    // The time-out is the price of each request that gets no answer, so it is kept short by
    // default. Tests with many silent rows pass less, and tests whose answers may be slow pass
    // more.
    Probe_Options Options(int timeout_ms = 300) const
    {
        Probe_Options o;
        o.port = Suite_Agent::Port();
        o.timeout_ms = timeout_ms;
        return o;
    }

    // Starts from the agent's ordinary request, so address and OID are already right. Both
    // passwords are filled in even where the security level does not use them; a test that wants a
    // wrong one overwrites it afterwards. The row number is not set here, so callers that send
    // several requests must do it.
    static Probe_Request V3(const char* user, Probe_Security security, Probe_Auth auth, Probe_Priv priv)
    {
        Probe_Request r = Local_Agent::Request();
        r.version = 3;
        r.community_or_user = user;
        r.security = security;
        r.auth = auth;
        r.priv = priv;
        r.auth_pass = Setup::Auth_Pass;
        r.priv_pass = Setup::Priv_Pass;
        return r;
    }

    // Results by table row.
    std::map<int, Probe_Result> Probe(const std::vector<Probe_Request>& requests, const Probe_Options& options)
    {
        // A second result for the same row would overwrite the first. The size of the map
        // therefore reveals a missing row but not a repeated one; the batch test at the end counts
        // repeats.
        std::map<int, Probe_Result> by_row;
        for (const Probe_Result& r : Probe_And_Wait(requests, options))
            by_row[r.table_row] = r;
        return by_row;
    }
};

// Reads the same text object in ten ways, so a difference between the cases can only come from the
// version, the community or the security settings.
TEST_F(Probe_Against_Agent, every_version_and_security_combination_answers)
{
    struct Case {
        const char* name;
        Probe_Request request;
    };
    Probe_Request v1 = Local_Agent::Request();
    v1.version = 1;
    Probe_Request v2_write = Local_Agent::Request();
    v2_write.community_or_user = Setup::Write_Community;
    using S = Probe_Security;
    using A = Probe_Auth;
    using P = Probe_Priv;
    const Case cases[] = {
        {"v1 read community", v1},
        {"v2c read community", Local_Agent::Request()},
        {"v2c write community", v2_write},
        {"v3 noAuthNoPriv", V3("user_none", S::No_Auth_No_Priv, A::None, P::None)},
        {"v3 authNoPriv MD5", V3("user_md5", S::Auth_No_Priv, A::MD5, P::None)},
        {"v3 authNoPriv SHA", V3("user_sha", S::Auth_No_Priv, A::SHA, P::None)},
        {"v3 authPriv MD5 DES", V3("user_md5_des", S::Auth_Priv, A::MD5, P::DES)},
        {"v3 authPriv MD5 AES", V3("user_md5_aes", S::Auth_Priv, A::MD5, P::AES)},
        {"v3 authPriv SHA DES", V3("user_sha_des", S::Auth_Priv, A::SHA, P::DES)},
        {"v3 authPriv SHA AES", V3("user_sha_aes", S::Auth_Priv, A::SHA, P::AES)},
    };
    std::vector<Probe_Request> requests;
    for (size_t k = 0; k < std::size(cases); ++k) {
        requests.push_back(cases[k].request);
        // The row number is the index of the case, which lets the loop below find the result of
        // case k with at(k), in whatever order the answers arrive.
        requests.back().table_row = static_cast<int>(k);
    }
    const auto results = Probe(requests, Options());
    // Fatal, because at() throws for a row that is missing from the map.
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Probe_Result& r = results.at(static_cast<int>(k));
        EXPECT_EQ(r.outcome, Probe_Outcome::Answered) << cases[k].name << ": " << r.detail.Text().toStdString();
        EXPECT_EQ(r.value.type, QStringLiteral("OCTET STRING")) << cases[k].name;
        EXPECT_EQ(r.value.text, QString::fromLatin1(Setup::System_Description)) << cases[k].name;
        EXPECT_TRUE(r.Fits()) << cases[k].name;
    }
}

// Separates two kinds of trouble: an outcome other than Answered when no value came back, and a
// fit problem when a value came back but does not suit the row.
TEST_F(Probe_Against_Agent, each_fault_gives_its_outcome_or_remark)
{
    struct Case {
        const char* name;
        Probe_Request request;
        Probe_Outcome outcome;
        Fit_Problem fit;
    };
    // Copies a request that is known to answer and applies a single change, so the change is the
    // only possible cause of the fault.
    const auto with = [](auto change) {
        Probe_Request r = Local_Agent::Request();
        change(r);
        return r;
    };
    Probe_Request wrong_auth = V3("user_sha", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None);
    wrong_auth.auth_pass = "not-the-password";
    // Same user as a request that answers: the right keys must not be reused for the wrong password.
    Probe_Request right_auth = V3("user_sha", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None);
    Probe_Request wrong_priv = V3("user_sha_aes", Probe_Security::Auth_Priv, Probe_Auth::SHA, Probe_Priv::AES);
    wrong_priv.priv_pass = "not-the-password";
    // A wrong community gives a time-out because an SNMP agent drops such a message without a
    // reply, whereas for version 3 it reports an unknown user or a wrong digest. Version 1 has no
    // separate codes for a missing object and a missing instance, only noSuchName, which must come
    // out as No_Such_Object. The last three cases are Answered although the value does not fit.
    // The right password stands directly after the wrong one of the same user on purpose.
    const Case cases[] = {
        {"wrong community", with([](Probe_Request& r) { r.community_or_user = "wrong"; }), Probe_Outcome::Time_Out,
         Fit_Problem::None},
        {"wrong authentication password", wrong_auth, Probe_Outcome::Authentication_Failure, Fit_Problem::None},
        {"right password of the same user", right_auth, Probe_Outcome::Answered, Fit_Problem::None},
        {"unknown user", V3("nobody", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None),
         Probe_Outcome::Unknown_User, Fit_Problem::None},
        {"no such object", with([](Probe_Request& r) { r.oid = "1.3.6.1.2.1.1.99.0"; }), Probe_Outcome::No_Such_Object,
         Fit_Problem::None},
        {"no such instance", with([](Probe_Request& r) { r.oid = "1.3.6.1.2.1.1.1.7"; }),
         Probe_Outcome::No_Such_Instance, Fit_Problem::None},
        {"v1 no such name", with([](Probe_Request& r) { r.version = 1; r.oid = "1.3.6.1.2.1.1.99.0"; }),
         Probe_Outcome::No_Such_Object, Fit_Problem::None},
        {"text for an Int row", with([](Probe_Request& r) { r.int_type = true; }), Probe_Outcome::Answered,
         Fit_Problem::Text_For_Int},
        {"OID for an Int row", with([](Probe_Request& r) { r.int_type = true; r.oid = "1.3.6.1.2.1.1.2.0"; }),
         Probe_Outcome::Answered, Fit_Problem::OID_For_Int},
        {"text longer than Num Bytes", with([](Probe_Request& r) { r.number_bytes = 4; }), Probe_Outcome::Answered,
         Fit_Problem::Text_Too_Long},
    };
    std::vector<Probe_Request> requests;
    for (size_t k = 0; k < std::size(cases); ++k) {
        requests.push_back(cases[k].request);
        requests.back().table_row = static_cast<int>(k);
    }
    // All cases go out in one probe, so rows with wrong and right keys are handled side by side
    // and the wrong community costs only one time-out.
    const auto results = Probe(requests, Options(200));
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Probe_Result& r = results.at(static_cast<int>(k));
        EXPECT_EQ(r.outcome, cases[k].outcome) << cases[k].name << ": " << r.detail.Text().toStdString();
        EXPECT_EQ(r.fit, cases[k].fit) << cases[k].name;
    }
    // The wrong privacy password cannot be told from a wrong key by the agent: it is a failure either way.
    const auto priv = Probe({wrong_priv}, Options(200));
    EXPECT_NE(priv.at(0).outcome, Probe_Outcome::Answered);
}

// snmpget's value of each OID, after "= ": "Hex-STRING: 80 81 ", "STRING: \"A\nB\""...
std::map<QString, QString> Snmpget_Values(int port, const QStringList& oids)
{
    // Asks net-snmp's command-line tool for the same OIDs, as an independent reading of the
    // agent's values.
    QProcess snmpget;
    // Setting an environment replaces the child's whole one, so the system's is copied first and
    // one variable is changed in the copy.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIBS"), QString());
    snmpget.setProcessEnvironment(env);
    snmpget.start(QStringLiteral("snmpget"), QStringList{QStringLiteral("-v2c"), QStringLiteral("-c"),
                                                         QString::fromLatin1(Setup::Read_Community), QStringLiteral("-On"),
                                                         QStringLiteral("127.0.0.1:%1").arg(port)}
                                                 + oids);
    // The wait has a limit, so a tool that hangs cannot hang the test. If the tool cannot be
    // started there is no output and the map stays empty; the caller must be ready for a missing
    // OID.
    snmpget.waitForFinished(10000);
    // Latin-1 gives one character for each byte, so a raw byte in a printed value cannot be lost
    // or merged in decoding.
    const QString out = QString::fromLatin1(snmpget.readAllStandardOutput());
    std::map<QString, QString> values;
    // Points at the value being collected. A std::map does not move its elements when others are
    // inserted, so the pointer stays valid while the map grows.
    QString* last = nullptr;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1String(" = "));
        // A line that starts with a dot and holds " = " opens a new value; other lines continue
        // the last one, since a text with a line feed is printed over two lines. From ".1.3.6 =
        // STRING: x" the sign is found at 6, the key is the five characters after the dot,
        // "1.3.6", and the value starts at 9. The empty piece after the final line feed also lands
        // on the last value, which is why the caller trims.
        if (line.startsWith(QLatin1Char('.')) && equals > 0)
            last = &(values[line.mid(1, equals - 1)] = line.mid(equals + 3));
        else if (last)
            *last += QLatin1Char('\n') + line;
    }
    return values;
}

// Compares three views of each value: the display text, the line form with quotes and escapes, and
// the raw octets. The agent's own tool then serves as a second opinion.
TEST_F(Probe_Against_Agent, values_are_shown_as_snmpget_shows_them_and_keep_every_byte)
{
    struct Case {
        const char* type;
        bool hex;
        QString text;
        QString line;
        QByteArray octets;
    };
    // The order must be that of Setup::Fixed_Values, as case k is read from sub-identifier k + 1.
    // One pair shares the text 00 FF: five printable characters in one case, two raw bytes in the
    // other. Only the hex flag, the quotes in the line and the octets tell them apart. A single
    // byte that cannot be printed turns the whole string to hex, as in 41 42 00. The arrays with a
    // zero byte pass their length, because a plain literal would end at that byte.
    const Case cases[] = {
        {"OCTET STRING", true, QStringLiteral("80 81 FE FF"), QStringLiteral("80 81 FE FF"), "\x80\x81\xFE\xFF"},
        {"OCTET STRING", false, QStringLiteral("A\vB\fC"), QStringLiteral("\"A\\vB\\fC\""), "A\vB\fC"},
        {"OCTET STRING", true, QStringLiteral("C3 A9 74 C3 A9"), QStringLiteral("C3 A9 74 C3 A9"), "\xC3\xA9t\xC3\xA9"},
        {"OCTET STRING", false, QStringLiteral("A\nB\rC"), QStringLiteral("\"A\\nB\\rC\""), "A\nB\rC"},
        {"OCTET STRING", false, QStringLiteral("00 FF"), QStringLiteral("\"00 FF\""), "00 FF"},
        {"OCTET STRING", true, QStringLiteral("00 FF"), QStringLiteral("00 FF"), QByteArray("\x00\xFF", 2)},
        {"OCTET STRING", true, QStringLiteral("41 42 00"), QStringLiteral("41 42 00"), QByteArray("AB\x00", 3)},
        {"OCTET STRING", false, QStringLiteral("\"\\"), QStringLiteral("\"\\\"\\\\\""), "\"\\"},
        {"Opaque", false, QStringLiteral("01 02 03"), QStringLiteral("01 02 03"), "\x01\x02\x03"},
        {"Opaque Float", false, QStringLiteral("3.141593"), QStringLiteral("3.141593"), "\x40\x49\x0F\xDB"},
        {"Opaque Double", false, QStringLiteral("-3.141593"), QStringLiteral("-3.141593"),
         "\xC0\x09\x21\xFB\x54\x44\x2D\x18"},
    };
    // A value added on one side only stops the build, before the cases could drift out of step
    // with the values they describe.
    static_assert(std::size(cases) == std::size(Setup::Fixed_Values));
    std::vector<Probe_Request> requests;
    QStringList oids;
    for (size_t k = 0; k < std::size(cases); ++k) {
        requests.push_back(Local_Agent::Request(static_cast<int>(k)));
        // Sub-identifiers count from 1, so case 0 reads Fixed_Root.1.
        requests.back().oid = QByteArray(Setup::Fixed_Root) + '.' + QByteArray::number(k + 1);
        oids << QString::fromLatin1(requests.back().oid);
    }
    // The agent starts the script once per request: a busy machine needs the time.
    const auto results = Probe(requests, Options(5000));
    const auto snmpget = Snmpget_Values(Suite_Agent::Port(), oids);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const Probe_Value& v = results.at(static_cast<int>(k)).value;
        const std::string name = oids[static_cast<qsizetype>(k)].toStdString();
        ASSERT_EQ(results.at(static_cast<int>(k)).outcome, Probe_Outcome::Answered) << name;
        EXPECT_EQ(v.type, QString::fromLatin1(c.type)) << name;
        EXPECT_EQ(v.hex, c.hex) << name;
        EXPECT_EQ(v.text, c.text) << name;
        EXPECT_EQ(Value_Line(v), c.line) << name;
        EXPECT_EQ(v.octets, c.octets) << name;
        // The same choice and number as net-snmp's own tool.
        const QString theirs = snmpget.count(oids[static_cast<qsizetype>(k)]) ? snmpget.at(oids[static_cast<qsizetype>(k)]) : QString();
        // For text only the choice between hex and plain is compared, since the tool adds its own
        // prefix, quotes and trailing blanks. For other kinds its line must end with the probe's
        // number or bytes, which skips the type name in front.
        if (v.kind == Value_Kind::Text)
            EXPECT_EQ(theirs.startsWith(QLatin1String("Hex-STRING:")), v.hex) << name << ": " << theirs.toStdString();
        else
            EXPECT_TRUE(theirs.trimmed().endsWith(v.text.trimmed())) << name << ": " << theirs.toStdString();
    }
}

TEST_F(Probe_Against_Agent, a_rows_detail_never_comes_from_the_row_before)
{
    // net-snmp keeps the short password's complaint and would append it to the next message.
    Probe_Request short_password = V3("user_sha", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None);
    // Five characters are below SNMPv3's minimum of eight, so making the key fails; the nine
    // characters of the next row pass that check and its only fault is the unknown user.
    short_password.auth_pass = "short";
    Probe_Request unknown = V3("nobody", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None);
    unknown.auth_pass = "nine-char";
    unknown.table_row = 1;
    Probe_Options options = Options();
    // With one request in flight the second row is handled after the first, the order in which a
    // leftover complaint could reach it.
    options.max_in_flight = 1;
    const auto results = Probe({short_password, unknown}, options);
    EXPECT_NE(results.at(0).outcome, Probe_Outcome::Answered);
    EXPECT_EQ(results.at(1).outcome, Probe_Outcome::Unknown_User) << results.at(1).detail.Text().toStdString();
    EXPECT_FALSE(results.at(1).detail.Text().contains(QLatin1String("too short"), Qt::CaseInsensitive))
        << results.at(1).detail.Text().toStdString();
}

// No content of a credential cell may crash the probe or reach another row: every cell empty,
// blank, one character, 255 characters and non-Latin-1, for each version and security level, as
// the compiler puts them into the image. Each SNMPv3 case is followed by a row of the same user
// with the right credentials, which must still answer.
TEST_F(Probe_Against_Agent, no_credential_content_crashes_or_reaches_another_row)
{
    // One content for a credential cell, put in turn into the community, the user and both
    // password cells.
    struct Content {
        const char* name;
        QString text;
        bool short_password; // refused before sending: SNMPv3 wants 8 characters at least
    };
    // The lengths decide the outcomes. The 255 characters are long enough for a password but too
    // long for a user name. The non-Latin-1 text has 10 characters, more than the password minimum
    // of 8 and fewer than the user limit of 32, so it is sent in both places and refused by the
    // agent.
    const Content contents[] = {
        {"empty", QString(), true},
        {"blank", QStringLiteral("   "), true},
        {"one character", QStringLiteral("x"), true},
        {"255 characters", QString(255, u'k'), false},
        {"non-Latin-1", QStringLiteral("\u041A\u043B\u044E\u0447-\u5BC6\u7801-\u00FC\u20AC"), false},
    };
    // The members hold the texts of the table's cells, not the probe's enumerators, because these
    // rows go through Build_Probe_Requests.
    struct Level {
        const char* name;
        const char* level;
        const char* user;
        const char* auth;
        const char* priv;
    };
    const Level levels[] = {
        {"noAuthNoPriv", "NoAuth NoPriv", "user_none", "", ""},
        {"authNoPriv MD5", "AUTH NOPRIV", "user_md5", "MD5", ""},
        {"authNoPriv SHA", "AUTH NOPRIV", "user_sha", "SHA", ""},
        {"authPriv MD5 DES", "AUTH PRIV", "user_md5_des", "MD5", "DES"},
        {"authPriv SHA AES", "AUTH PRIV", "user_sha_aes", "SHA", "AES"},
    };
    struct Case {
        std::string name;
        std::optional<Probe_Outcome> outcome; // none: any failure
    };
    std::vector<Case> cases;
    SNMP_Request_Table table;
    const QString agent = QStringLiteral("127.0.0.1");
    const QString sys_descr = QStringLiteral("1.3.6.1.2.1.1.1.0");
    // The row is stored at cases.size() before the case is appended, so case k always describes
    // table row k. Doing it the other way round would leave row 0 empty and end the table at once.
    const auto add = [&](const SNMP_Request& row, std::string name, std::optional<Probe_Outcome> outcome) {
        table.rows[cases.size()] = row;
        cases.push_back({std::move(name), outcome});
    };
    // None of these contents is a community the agent knows, so versions 1 and 2 can only time
    // out.
    for (const char* version : {"1", "2"})
        for (const Content& c : contents) {
            SNMP_Request row = Row(agent, QString::fromLatin1(version), sys_descr);
            row[SNMP_Field::Community_String] = c.text;
            add(row, std::string("v") + version + " community " + c.name, Probe_Outcome::Time_Out);
        }
    for (const Level& l : levels) {
        // An auth or priv text whose first character is the terminator means the level does not
        // use it; the expected outcomes below depend on this.
        const bool auth = *l.auth != 0;
        const bool priv = *l.priv != 0;
        SNMP_Request right = Row(agent, QStringLiteral("3"), sys_descr);
        right[SNMP_Field::User] = QString::fromLatin1(l.user);
        right[SNMP_Field::Security_Level] = QString::fromLatin1(l.level);
        right[SNMP_Field::Auth_Mode] = QString::fromLatin1(l.auth);
        right[SNMP_Field::Priv_Mode] = QString::fromLatin1(l.priv);
        right[SNMP_Field::Auth_Pass] = QString::fromLatin1(Setup::Auth_Pass);
        right[SNMP_Field::Priv_Pass] = QString::fromLatin1(Setup::Priv_Pass);
        for (const Content& c : contents) {
            const std::string name = std::string(l.name) + ' ';
            // Starts from the right row and spoils a single cell. The copy is renewed before each
            // of the three cells, so an earlier wrong cell cannot explain a later failure.
            SNMP_Request row = right;
            row[SNMP_Field::User] = c.text;
            // USM allows 32 characters: the agent drops a message with a longer user name.
            add(row, name + "user " + c.name, c.text.size() > 32 ? Probe_Outcome::Time_Out : Probe_Outcome::Unknown_User);
            add(right, name + "right credentials after user " + c.name, Probe_Outcome::Answered);
            row = right;
            row[SNMP_Field::Auth_Pass] = c.text;
            // At noAuthNoPriv the password is not used and even a bad one must not matter. At the
            // other levels the outcome is the same whether the password is too short to make a key
            // or makes a wrong one.
            add(row, name + "authentication password " + c.name,
                !auth ? Probe_Outcome::Answered : Probe_Outcome::Authentication_Failure);
            add(right, name + "right credentials after authentication password " + c.name, Probe_Outcome::Answered);
            row = right;
            // Three expectations are possible. At a level without privacy the cell has no effect
            // and the row answers. With privacy, a single "x" is too short and gives an
            // authentication failure. With privacy and 255 characters a key can be made but is
            // wrong, and then only "not answered" is demanded.
            row[SNMP_Field::Priv_Pass] = c.text;
            // A wrong privacy key cannot be told from a wrong message by the agent.
            add(row, name + "privacy password " + c.name,
                !priv                ? std::optional(Probe_Outcome::Answered)
                : c.short_password ? std::optional(Probe_Outcome::Authentication_Failure)
                                     : std::nullopt);
            add(right, name + "right credentials after privacy password " + c.name, Probe_Outcome::Answered);
        }
    }
    const Result<std::vector<Probe_Request>> built = Build_Probe_Requests(table, Compiler_Settings(), UI_Text_Table());
    ASSERT_TRUE(built) << Error_Line(built.error()).toStdString();
    // The table holds 10 community rows and 5 levels times 5 contents times 6 rows, 160 in all. If
    // one were skipped or ended the table early, a fault in the builder would look like one in the
    // probe, so the count is checked first.
    ASSERT_EQ(built->size(), cases.size());
    const auto results = Probe(*built, Options(200));
    ASSERT_EQ(results.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
        const Probe_Result& r = results.at(static_cast<int>(k));
        const std::string why = cases[k].name + ": " + Outcome_Name(r.outcome) + ", " + r.detail.Text().toStdString();
        if (cases[k].outcome)
            EXPECT_EQ(r.outcome, *cases[k].outcome) << why;
        else
            EXPECT_NE(r.outcome, Probe_Outcome::Answered) << why;
    }
}

TEST_F(Probe_Against_Agent, a_set_or_trap_row_is_only_read_and_says_so)
{
    Probe_Request set = Local_Agent::Request(0);
    // The write community lets the agent accept a SET. With the read community an unchanged value
    // would prove nothing, since the agent would refuse the write anyway.
    set.community_or_user = Setup::Write_Community;
    set.mode = Probe_Mode::Set;
    Probe_Request trap = Local_Agent::Request(1);
    trap.mode = Probe_Mode::Trap;
    const auto results = Probe({set, trap}, Options());
    EXPECT_EQ(results.at(0).outcome, Probe_Outcome::Answered);
    // The row's mode travels on with the result, so whoever shows it can tell that a SET or TRAP
    // row was merely read.
    EXPECT_EQ(results.at(0).mode, Probe_Mode::Set);
    EXPECT_EQ(results.at(1).mode, Probe_Mode::Trap);
    EXPECT_EQ(results.at(0).value.text, QString::fromLatin1(Setup::System_Description)); // nothing was written
}

// A closed port on the local host is refused by the kernel, which is a quicker and more exact
// answer than a time-out, and the probe has to report it as such.
TEST_F(Probe_Against_Agent, a_port_where_nothing_listens_is_not_reachable)
{
    Probe_Options options = Options();
    options.port = Setup::Free_UDP_Port();
    Probe_Request v3 = V3("user_sha", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None);
    v3.table_row = 1;
    // Mixes community requests with one of version 3, since both must report the same cause in the
    // same words.
    std::vector<Probe_Request> requests{Local_Agent::Request(0), v3};
    // Many rows towards one closed port: the kernel's refusal reaches some at their sendto.
    for (int row = 2; row < 8; ++row)
        requests.push_back(Local_Agent::Request(row));
    const auto results = Probe(requests, options);
    ASSERT_EQ(results.size(), requests.size());
    // The remark names the place and reads the same for the same cause.
    const QString place = QStringLiteral("127.0.0.1 port %1: ").arg(options.port);
    for (const auto& [row, r] : results) {
        EXPECT_EQ(r.outcome, Probe_Outcome::Not_Reachable) << r.table_row << ": " << r.detail.Text().toStdString();
        EXPECT_TRUE(r.detail.Text().startsWith(place)) << r.table_row << ": " << r.detail.Text().toStdString();
        // The refusal can show up while sending or while receiving. Comparing each text with that
        // of row 0 checks that the remark does not depend on which of the two it was.
        EXPECT_EQ(r.detail.Text(), results.at(0).detail.Text()) << r.table_row;
    }
}

TEST_F(Probe_Against_Agent, nine_hundred_rows_each_answer_once)
{
    // The SNMPv3 rows of a user share one session and go out many at a time.
    const auto v3 = [](int row) {
        // The order of the names is tied to the conditions below: positions 0 and 1 authenticate
        // only, 2 to 4 also encrypt. Row 7 gives 7 % 5 = 2, thus user_md5_des with MD5 and DES.
        // Moving a name without changing the conditions would give a user the wrong protocols.
        const char* users[] = {"user_md5", "user_sha", "user_md5_des", "user_sha_des", "user_sha_aes"};
        const char* user = users[row % 5];
        Probe_Request r = V3(user, row % 5 < 2 ? Probe_Security::Auth_No_Priv : Probe_Security::Auth_Priv,
                             row % 5 == 0 || row % 5 == 2 ? Probe_Auth::MD5 : Probe_Auth::SHA,
                             row % 5 < 2 ? Probe_Priv::None : row % 5 == 4 ? Probe_Priv::AES : Probe_Priv::DES);
        r.table_row = row;
        return r;
    };
    // Runs the same full table once with communities and once with SNMPv3 users; the name is only
    // used in failure messages.
    const std::pair<const char*, std::function<Probe_Request(int)>> kinds[] = {
        {"v2c", [](int row) { return Local_Agent::Request(row); }},
        {"v3", v3},
    };
    for (const auto& [kind, request] : kinds) {
        std::vector<Probe_Request> requests;
        for (int row = 0; row < SNMP_Table_Rows; ++row)
            requests.push_back(request(row));
        const auto results = Probe(requests, Options());
        ASSERT_EQ(results.size(), static_cast<size_t>(SNMP_Table_Rows)) << kind;
        for (const auto& [row, r] : results)
            EXPECT_EQ(r.outcome, Probe_Outcome::Answered) << kind << " row " << row << ": " << r.detail.Text().toStdString();
    }
}

TEST_F(Probe_Against_Agent, cancel_stops_at_once_and_nothing_of_that_probe_comes_after)
{
    const std::unique_ptr<SNMP_Prober> prober = Make_Net_SNMP_Prober();
    std::vector<Probe_Result> rows;
    // Collects the cancelled flag of each Finished signal, so both the number of signals and their
    // order can be checked: true for the cancelled probe, later false for the complete one.
    std::vector<bool> finished;
    QObject::connect(prober.get(), &SNMP_Prober::Rows_Done,
                     [&](const std::vector<Probe_Result>& batch) { rows.insert(rows.end(), batch.begin(), batch.end()); });
    QObject::connect(prober.get(), &SNMP_Prober::Finished, [&](bool cancelled) { finished.push_back(cancelled); });
    // Wrong communities: every request waits for its time-out, so the probe would take minutes.
    std::vector<Probe_Request> requests;
    for (int row = 0; row < SNMP_Table_Rows; ++row) {
        requests.push_back(Local_Agent::Request(row));
        requests.back().community_or_user = "wrong";
    }
    // The long time-out makes sure that the requests are still waiting when Cancel is called, so
    // nothing can finish on its own first.
    prober->Start(requests, Options(5000));
    EXPECT_TRUE(prober->Running());
    QElapsedTimer clock;
    clock.start();
    prober->Cancel();
    // Far below one request's 5 s time-out: Cancel does not wait for the requests in flight.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(prober->Running());
    // No event loop has run in this thread since Cancel, so the signal has to be out by the time
    // Cancel returns, and exactly once.
    ASSERT_EQ(finished, std::vector<bool>{true});
    // Delivers whatever may still be queued for this thread. A late batch of the cancelled probe
    // would then show up in rows; without this call it would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rows.empty());

    // The engine goes on serving the next probe.
    QEventLoop loop;
    // Connected after the lambda that records the flag. Qt calls slots in the order of connection,
    // so the flag is stored before the loop is told to quit.
    QObject::connect(prober.get(), &SNMP_Prober::Finished, &loop, &QEventLoop::quit);
    // A limit for the wait: if Finished never came, the loop would still end and the assertions
    // below would fail in place of a test that hangs.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    prober->Start({Local_Agent::Request(7)}, Options());
    loop.exec();
    ASSERT_EQ(finished, (std::vector<bool>{true, false}));
    // A single row, number 7, also shows that no result of the cancelled probe was mixed into the
    // new one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].outcome, Probe_Outcome::Answered);
    EXPECT_EQ(rows[0].table_row, 7);
}

} // namespace

namespace {

// A symbolic name has to be turned into numbers before it reaches the probe. One that was not is a
// fault of the request, so it gets an outcome of its own and does not look like an agent that
// failed to answer.
TEST_F(Probe_Against_Agent, a_name_that_was_not_translated_is_not_sent)
{
    Probe_Request name = Local_Agent::Request();
    name.oid = "sysDescr.0";
    const auto results = Probe({name}, Options());
    EXPECT_EQ(results.at(0).outcome, Probe_Outcome::Not_Sent);
    EXPECT_FALSE(results.at(0).Sent());
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(Outcome_Name(Probe_Outcome::Not_Sent), "not-sent");
}

TEST_F(Probe_Against_Agent, the_round_trip_ends_when_the_answer_arrives_not_when_it_is_read)
{
    // The first row is done before the second is sent; its result keeps the engine's thread busy
    // while the second row's answer waits at the socket.
    Probe_Request not_sent = Local_Agent::Request(0);
    // The symbolic name ends this row without any network traffic, so its result callback comes
    // first and can be used to hold up the engine.
    not_sent.oid = "sysDescr.0";
    // Guards finished and result, which the engine's callbacks write and this test reads.
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    Probe_Result result;
    // The callbacks refer to local variables of this test, so it must not return before the
    // finishing callback has run. The time-out of 3000 ms is well above the pause of 1000 ms, so
    // the delayed second row does not expire.
    Net_SNMP_Engine::Instance().Start(
        {not_sent, Local_Agent::Request(1)}, Options(3000),
        [&](const Probe_Result& r) {
            if (r.table_row == 0) {
                // Sleeps without holding the mutex and returns before storing anything, so result
                // only ever receives row 1.
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                return;
            }
            const std::lock_guard lock(mutex);
            result = r;
        },
        [&] {
            // Notifies while still holding the lock. The waiting test cannot go on until the lock
            // is released, so it cannot leave and destroy the condition variable while notify_all
            // is using it.
            const std::lock_guard lock(mutex);
            finished = true;
            changed.notify_all();
        });
    std::unique_lock lock(mutex);
    // The predicate covers spurious wake-ups as well as a probe that finished before the wait
    // began.
    changed.wait(lock, [&] { return finished; });
    EXPECT_EQ(result.outcome, Probe_Outcome::Answered);
    // Half of the pause is the dividing line: a time taken when the answer is read would include
    // most of the 1000 ms, one taken at its arrival is a matter of the local round trip.
    EXPECT_LT(result.round_trip_ms, 500.0);
}

// Checks two promises of the signal path together: no row is lost or repeated, and the signals are
// far fewer than the rows.
TEST_F(Probe_Against_Agent, the_prober_hands_the_results_on_in_batches_each_row_once)
{
    const std::unique_ptr<SNMP_Prober> prober = Make_Net_SNMP_Prober();
    std::vector<int> rows;
    int batches = 0;
    QObject::connect(prober.get(), &SNMP_Prober::Rows_Done, [&](const std::vector<Probe_Result>& batch) {
        ++batches;
        for (const Probe_Result& r : batch)
            rows.push_back(r.table_row);
    });
    std::vector<Probe_Request> requests;
    for (int row = 0; row < SNMP_Table_Rows; ++row)
        requests.push_back(Local_Agent::Request(row));
    QEventLoop loop;
    QObject::connect(prober.get(), &SNMP_Prober::Finished, &loop, &QEventLoop::quit);
    prober->Start(requests, Options());
    loop.exec();
    // The rows may arrive in any order. Once sorted, and with the count right, position i must
    // hold row i; a repeated row would push out a missing one and break the sequence.
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), requests.size());
    for (int row = 0; row < SNMP_Table_Rows; ++row)
        ASSERT_EQ(rows[static_cast<size_t>(row)], row);
    // One signal for each row would give as many batches as rows; staying below half of that shows
    // that results are really grouped, without tying the test to an exact batch size.
    EXPECT_LT(batches, SNMP_Table_Rows / 2);
}

} // namespace
