#include "snmp/local_agent.h"

#include "config/snmp_request_table.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/probe_request.h"
#include "snmp/snmp_prober.h"
#include "compiler/compiler_settings.h"
#include "workspace/ui_text_table.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

namespace Setup = Local_Agent_Setup;

Probe_Value Number(bool negative, uint64_t magnitude)
{
    Probe_Value v;
    v.kind = Value_Kind::Number;
    v.negative = negative;
    v.magnitude = magnitude;
    return v;
}

Probe_Value Of_Kind(Value_Kind kind, qsizetype bytes = 0)
{
    Probe_Value v;
    v.kind = kind;
    v.bytes = bytes;
    return v;
}

struct Fit_Case {
    const char* name;
    bool int_type;
    int number_bytes;
    Probe_Value value;
    Fit_Problem expected;
};

TEST(Check_Fit, says_when_the_value_does_not_fit_type_and_num_bytes)
{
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
        Probe_Request r;
        r.int_type = c.int_type;
        r.number_bytes = c.number_bytes;
        EXPECT_EQ(Check_Fit(r, c.value), c.expected) << c.name;
    }
}

SNMP_Request Row(const QString& ip, const QString& version, const QString& oid)
{
    SNMP_Request row;
    row[Enable] = QStringLiteral("Y");
    row[IP_Address] = ip;
    row[Version] = version;
    row[OID] = oid;
    row[Type] = QStringLiteral("Int");
    row[Mode] = QStringLiteral("GET");
    row[Number_Bytes] = QStringLiteral("2");
    return row;
}

TEST(Build_Probe_Requests, takes_the_compiled_requests_with_their_table_rows)
{
    SNMP_Request_Table table;
    table.rows[0] = Row(QStringLiteral("10.0.0.1"), QStringLiteral("2"), QStringLiteral("1.3.6.1.2.1.1.1.0"));
    table.rows[0][Community_String] = QStringLiteral("plant");
    table.rows[1] = Row(QStringLiteral("10.0.0.2"), QStringLiteral("1"), QStringLiteral("1.3.6.1.2.1.1.2.0"));
    table.rows[1][Enable] = QStringLiteral("N");
    table.rows[2] = Row(QStringLiteral("10.0.0.3"), QStringLiteral("3"), QStringLiteral("1.3.6.1.2.1.1.3.0"));
    table.rows[2][Enable] = QStringLiteral(" y ");
    table.rows[2][User] = QStringLiteral("op");
    table.rows[2][Security_Level] = QStringLiteral("AUTH PRIV");
    table.rows[2][Auth_Mode] = QStringLiteral("MD5");
    table.rows[2][Priv_Mode] = QStringLiteral("DES");
    table.rows[2][Mode] = QStringLiteral("SET");
    table.rows[3] = Row(QStringLiteral("10.0.0.4"), QStringLiteral("2"), QStringLiteral("1.3.6.1.2.1.1.4.0"));
    table.rows[3][Type] = QStringLiteral("String");
    table.rows[3][Number_Bytes] = QStringLiteral("16");
    table.rows[3][Mode] = QStringLiteral("TRAP");
    // Row 5 ends the table: row 6 is not compiled.
    table.rows[5] = Row(QStringLiteral("10.0.0.6"), QStringLiteral("2"), QStringLiteral("1.3.6.1.2.1.1.6.0"));
    Compiler_Settings settings;
    settings.community = QStringLiteral("default-community");
    settings.auth_pass = QStringLiteral("default-auth");
    settings.priv_pass = QStringLiteral("default-priv");

    const Probe_Requests_Result built = Build_Probe_Requests(table, settings, UI_Text_Table());
    ASSERT_TRUE(built.ok()) << built.error.toStdString();
    ASSERT_EQ(built.requests.size(), 3u);
    const Probe_Request& v2 = built.requests[0];
    EXPECT_EQ(v2.table_row, 0);
    EXPECT_EQ(v2.agent, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(v2.version, 2);
    EXPECT_EQ(v2.community_or_user, "plant");
    EXPECT_EQ(v2.oid, "1.3.6.1.2.1.1.1.0");
    EXPECT_TRUE(v2.int_type);
    EXPECT_EQ(v2.number_bytes, 2);
    const Probe_Request& v3 = built.requests[1];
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
    const Probe_Request& text = built.requests[2];
    EXPECT_EQ(text.table_row, 3);
    EXPECT_EQ(text.community_or_user, "");
    EXPECT_FALSE(text.int_type);
    EXPECT_EQ(text.mode, Probe_Mode::Trap);
}

TEST(Build_Probe_Requests, a_project_file_without_credentials_takes_the_compilers_defaults)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Plant"));
    const QString project = dir.filePath(QStringLiteral("Plant"));
    QFile agent(project + QStringLiteral("/SNMP_Agent.xml"));
    ASSERT_TRUE(agent.open(QIODevice::WriteOnly));
    agent.write("<SNMP_Agent_Access>"
                "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" OID=\"1.3.6.1.2.1.1.1.0\"/>"
                "<row Enable=\"N\" IP_Address=\"10.0.0.2\" Version=\"2\" OID=\"1.3.6.1.2.1.1.1.0\"/>"
                "<row Enable=\"Y\" IP_Address=\"10.0.0.3\" Version=\"3\" OID=\"1.3.6.1.2.1.1.1.0\" "
                "Security_Level=\"AUTH NOPRIV\"/>"
                "</SNMP_Agent_Access>");
    agent.close();
    const QString settings_file = dir.filePath(QStringLiteral("Compiler.xml"));
    Compiler_Settings settings{QStringLiteral("default-community"), QStringLiteral("default-auth"),
                               QStringLiteral("default-priv")};
    QString error;
    ASSERT_TRUE(Save_Compiler_Settings(settings, settings_file, &error)) << error.toStdString();

    const Probe_Requests_Result built = Build_Probe_Requests_For_Project(project, settings_file, UI_Text_Table());
    ASSERT_TRUE(built.ok()) << built.error.toStdString();
    ASSERT_EQ(built.requests.size(), 2u);
    EXPECT_EQ(built.requests[0].table_row, 0);
    EXPECT_EQ(built.requests[0].community_or_user, "default-community");
    EXPECT_EQ(built.requests[1].table_row, 2);
    EXPECT_EQ(built.requests[1].community_or_user, "admin");
    EXPECT_EQ(built.requests[1].auth_pass, "default-auth");
    EXPECT_EQ(built.requests[1].security, Probe_Security::Auth_No_Priv);
    EXPECT_EQ(built.requests[1].auth, Probe_Auth::SHA);

    const Probe_Requests_Result missing =
        Build_Probe_Requests_For_Project(dir.filePath(QStringLiteral("Gone")), settings_file, UI_Text_Table());
    EXPECT_FALSE(missing.ok());
}

class Probe_Against_Agent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Suite_Agent::Start(); }
    static void TearDownTestSuite() { Suite_Agent::Stop(); }
    void SetUp() override { ASSERT_TRUE(Suite_Agent::Error().empty()) << Suite_Agent::Error(); }

    Probe_Options Options(int timeout_ms = 300) const
    {
        Probe_Options o;
        o.port = Suite_Agent::Port();
        o.timeout_ms = timeout_ms;
        return o;
    }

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
        std::map<int, Probe_Result> by_row;
        for (const Probe_Result& r : Probe_And_Wait(requests, options))
            by_row[r.table_row] = r;
        return by_row;
    }
};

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
        requests.back().table_row = static_cast<int>(k);
    }
    const auto results = Probe(requests, Options());
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Probe_Result& r = results.at(static_cast<int>(k));
        EXPECT_EQ(r.outcome, Probe_Outcome::Answered) << cases[k].name << ": " << r.detail.toStdString();
        EXPECT_EQ(r.value.type, QStringLiteral("OCTET STRING")) << cases[k].name;
        EXPECT_EQ(r.value.text, QString::fromLatin1(Setup::System_Description)) << cases[k].name;
        EXPECT_TRUE(r.Fits()) << cases[k].name;
    }
}

TEST_F(Probe_Against_Agent, each_fault_gives_its_outcome_or_remark)
{
    struct Case {
        const char* name;
        Probe_Request request;
        Probe_Outcome outcome;
        Fit_Problem fit;
    };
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
    const auto results = Probe(requests, Options(200));
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Probe_Result& r = results.at(static_cast<int>(k));
        EXPECT_EQ(r.outcome, cases[k].outcome) << cases[k].name << ": " << r.detail.toStdString();
        EXPECT_EQ(r.fit, cases[k].fit) << cases[k].name;
    }
    // The wrong privacy password cannot be told from a wrong key by the agent: it is a failure either way.
    const auto priv = Probe({wrong_priv}, Options(200));
    EXPECT_NE(priv.at(0).outcome, Probe_Outcome::Answered);
}

TEST_F(Probe_Against_Agent, a_set_or_trap_row_is_only_read_and_says_so)
{
    Probe_Request set = Local_Agent::Request(0);
    set.community_or_user = Setup::Write_Community;
    set.mode = Probe_Mode::Set;
    Probe_Request trap = Local_Agent::Request(1);
    trap.mode = Probe_Mode::Trap;
    const auto results = Probe({set, trap}, Options());
    EXPECT_EQ(results.at(0).outcome, Probe_Outcome::Answered);
    EXPECT_EQ(results.at(0).mode, Probe_Mode::Set);
    EXPECT_EQ(results.at(1).mode, Probe_Mode::Trap);
    EXPECT_EQ(results.at(0).value.text, QString::fromLatin1(Setup::System_Description)); // nothing was written
}

TEST_F(Probe_Against_Agent, a_port_where_nothing_listens_is_not_reachable)
{
    Probe_Options options = Options();
    options.port = Setup::Free_UDP_Port();
    Probe_Request v3 = V3("user_sha", Probe_Security::Auth_No_Priv, Probe_Auth::SHA, Probe_Priv::None);
    v3.table_row = 1;
    const auto results = Probe({Local_Agent::Request(0), v3}, options);
    EXPECT_EQ(results.at(0).outcome, Probe_Outcome::Not_Reachable) << results.at(0).detail.toStdString();
    EXPECT_NE(results.at(1).outcome, Probe_Outcome::Answered);
}

TEST_F(Probe_Against_Agent, nine_hundred_rows_each_answer_once)
{
    std::vector<Probe_Request> requests;
    for (int row = 0; row < SNMP_Table_Rows; ++row)
        requests.push_back(Local_Agent::Request(row));
    const auto results = Probe(requests, Options());
    ASSERT_EQ(results.size(), static_cast<size_t>(SNMP_Table_Rows));
    for (const auto& [row, r] : results)
        EXPECT_EQ(r.outcome, Probe_Outcome::Answered) << row;
}

TEST_F(Probe_Against_Agent, cancel_stops_at_once_and_nothing_of_that_probe_comes_after)
{
    const std::unique_ptr<SNMP_Prober> prober = Make_Net_SNMP_Prober();
    std::vector<Probe_Result> rows;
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
    prober->Start(requests, Options(5000));
    EXPECT_TRUE(prober->Running());
    QElapsedTimer clock;
    clock.start();
    prober->Cancel();
    // Far below one request's 5 s time-out: Cancel does not wait for the requests in flight.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(prober->Running());
    ASSERT_EQ(finished, std::vector<bool>{true});
    QCoreApplication::processEvents();
    EXPECT_TRUE(rows.empty());

    // The engine goes on serving the next probe.
    QEventLoop loop;
    QObject::connect(prober.get(), &SNMP_Prober::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    prober->Start({Local_Agent::Request(7)}, Options());
    loop.exec();
    ASSERT_EQ(finished, (std::vector<bool>{true, false}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].outcome, Probe_Outcome::Answered);
    EXPECT_EQ(rows[0].table_row, 7);
}

} // namespace

namespace {

TEST_F(Probe_Against_Agent, a_name_that_was_not_translated_is_not_sent)
{
    Probe_Request name = Local_Agent::Request();
    name.oid = "sysDescr.0";
    const auto results = Probe({name}, Options());
    EXPECT_EQ(results.at(0).outcome, Probe_Outcome::Not_Sent);
    EXPECT_FALSE(results.at(0).Sent());
    EXPECT_STREQ(Outcome_Name(Probe_Outcome::Not_Sent), "not-sent");
}

TEST_F(Probe_Against_Agent, the_round_trip_ends_when_the_answer_arrives_not_when_it_is_read)
{
    // The first row is done before the second is sent; its result keeps the engine's thread busy
    // while the second row's answer waits at the socket.
    Probe_Request not_sent = Local_Agent::Request(0);
    not_sent.oid = "sysDescr.0";
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    Probe_Result result;
    Net_SNMP_Engine::Instance().Start(
        {not_sent, Local_Agent::Request(1)}, Options(3000),
        [&](const Probe_Result& r) {
            if (r.table_row == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                return;
            }
            const std::lock_guard lock(mutex);
            result = r;
        },
        [&] {
            const std::lock_guard lock(mutex);
            finished = true;
            changed.notify_all();
        });
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return finished; });
    EXPECT_EQ(result.outcome, Probe_Outcome::Answered);
    EXPECT_LT(result.round_trip_ms, 500.0);
}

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
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), requests.size());
    for (int row = 0; row < SNMP_Table_Rows; ++row)
        ASSERT_EQ(rows[static_cast<size_t>(row)], row);
    EXPECT_LT(batches, SNMP_Table_Rows / 2);
}

} // namespace
