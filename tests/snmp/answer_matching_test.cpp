// An answer is the answer to the request: agents of our own that answer for another object or with
// another request's ID, one that never answers, and rows the converter would never send.
#include "support/fake_snmp_agent.h"

#include "compiler/compiler_settings.h"
#include "format/snmp_request_table.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/probe_request.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

Fake_SNMP::OID Numbers_Of(const QByteArray& text)
{
    Fake_SNMP::OID numbers;
    for (const QByteArray& part : text.split('.'))
        numbers.push_back(part.toUInt());
    return numbers;
}

QByteArray Text_Of(const Fake_SNMP::OID& numbers)
{
    QByteArray text;
    for (const uint32_t n : numbers)
        text += (text.isEmpty() ? "" : ".") + QByteArray::number(n);
    return text;
}

// Each object's value names it, so a value shown for the wrong row gives itself away.
Fake_SNMP::Varbind Value_Naming(const Fake_SNMP::OID& name)
{
    return Fake_SNMP::Text(name, "value of " + Text_Of(name).toStdString());
}

Probe_Request Row_Request(int row, int system_object, int version = 2)
{
    Probe_Request r;
    r.table_row = row;
    r.agent = QStringLiteral("127.0.0.1");
    r.version = version;
    r.community_or_user = version == 3 ? "nobody" : "public";
    r.oid = "1.3.6.1.2.1.1." + QByteArray::number(system_object) + ".0";
    return r;
}

std::map<int, Probe_Result> Probe(const std::vector<Probe_Request>& requests, int port)
{
    Probe_Options options;
    options.port = port;
    options.timeout_ms = 150;
    options.retries = 1;
    std::map<int, Probe_Result> by_row;
    for (const Probe_Result& r : Probe_And_Wait(requests, options))
        by_row[r.table_row] = r;
    return by_row;
}

TEST(Probe_Answers, an_answer_for_another_object_or_request_never_becomes_a_rows_value)
{
    // Every GET answered with sysDescr.0, whatever it asked for.
    Fake_SNMP::Agent one_answer([](const Fake_SNMP::Request& r) {
        return std::vector<Fake_SNMP::Answer>{Fake_SNMP::Echo(r, {Value_Naming(Numbers_Of("1.3.6.1.2.1.1.1.0"))})};
    });
    // Each request answered late, under the ID of the request that came after it.
    std::mutex mutex;
    std::optional<Fake_SNMP::Request> before;
    Fake_SNMP::Agent shifted([&](const Fake_SNMP::Request& r) {
        const std::lock_guard lock(mutex);
        std::vector<Fake_SNMP::Answer> answers;
        if (before) {
            Fake_SNMP::Answer a{r.request_id, 0, 0, {}};
            for (const Fake_SNMP::OID& name : before->names)
                a.varbinds.push_back(Value_Naming(name));
            answers.push_back(a);
        }
        before = r;
        return answers;
    });
    ASSERT_NE(one_answer.Port(), 0);
    ASSERT_NE(shifted.Port(), 0);

    std::vector<Probe_Request> rows;
    for (int k = 0; k < 5; ++k)
        rows.push_back(Row_Request(k, k + 1));

    const std::map<int, Probe_Result> fixed = Probe(rows, one_answer.Port());
    ASSERT_EQ(fixed.size(), rows.size());
    // The row that asked for sysDescr.0 has its answer; every other row says what came instead.
    EXPECT_EQ(fixed.at(0).outcome, Probe_Outcome::Answered);
    EXPECT_EQ(fixed.at(0).value.text, QStringLiteral("value of 1.3.6.1.2.1.1.1.0"));
    for (int k = 1; k < 5; ++k) {
        const Probe_Result& r = fixed.at(k);
        EXPECT_EQ(r.outcome, Probe_Outcome::Agent_Error) << k;
        EXPECT_EQ(r.detail.Text(), QStringLiteral("the agent answered for 1.3.6.1.2.1.1.1.0")) << k;
        EXPECT_EQ(r.detail.Text_Index(), Text_Answered_For_Other_OID) << k;
        EXPECT_TRUE(r.value.type.isEmpty()) << k;
    }

    const std::map<int, Probe_Result> late = Probe(rows, shifted.Port());
    ASSERT_EQ(late.size(), rows.size());
    int refused = 0;
    for (const auto& [row, r] : late) {
        // An answer that carries both this row's request ID and its OID is its answer; no other is.
        if (r.outcome == Probe_Outcome::Answered)
            EXPECT_EQ(r.value.text, QStringLiteral("value of ") + QString::fromLatin1(rows[static_cast<size_t>(row)].oid));
        else if (r.detail.Text_Index() == Text_Answered_For_Other_OID)
            ++refused;
    }
    EXPECT_GE(refused, 1);
}

TEST(Probe_Answers, a_v3_row_to_a_silent_agent_shows_the_time_the_engine_discovery_waited)
{
    Fake_SNMP::Agent silent([](const Fake_SNMP::Request&) { return std::vector<Fake_SNMP::Answer>{}; });
    ASSERT_NE(silent.Port(), 0);
    const std::map<int, Probe_Result> results = Probe({Row_Request(0, 1, 3), Row_Request(1, 2, 3)}, silent.Port());
    ASSERT_EQ(results.size(), 2u);
    for (const auto& [row, r] : results) {
        EXPECT_EQ(r.outcome, Probe_Outcome::Time_Out) << row;
        // The discovery's time-out and its retry, not the 0 of a row that was never sent.
        EXPECT_GE(r.round_trip_ms, 150.0) << row;
    }
}

SNMP_Request Table_Row(const QString& oid)
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    row[SNMP_Field::Version] = QStringLiteral("2");
    row[SNMP_Field::Community_String] = QStringLiteral("public");
    row[SNMP_Field::OID] = oid;
    row[SNMP_Field::Type] = QStringLiteral("String");
    row[SNMP_Field::Mode] = QStringLiteral("GET");
    row[SNMP_Field::Number_Bytes] = QStringLiteral("32");
    return row;
}

TEST(Probe_Answers, a_row_the_editors_checks_refuse_is_not_sent_and_says_the_check)
{
    Fake_SNMP::Agent agent([](const Fake_SNMP::Request& r) {
        std::vector<Fake_SNMP::Varbind> values;
        for (const Fake_SNMP::OID& name : r.names)
            values.push_back(Value_Naming(name));
        return std::vector<Fake_SNMP::Answer>{Fake_SNMP::Echo(r, values)};
    });
    ASSERT_NE(agent.Port(), 0);
    SNMP_Request_Table table;
    table.rows[0] = Table_Row(QStringLiteral("1.3.6.1.2.1.1.1.0"));
    // hrDeviceDescr of a device an agent numbers past 65535: net-snmp takes it, the converter does not.
    table.rows[1] = Table_Row(QStringLiteral("1.3.6.1.2.1.25.3.2.1.3.196608"));
    table.rows[2] = Table_Row(QStringLiteral("1.3.6.1.2.1.25.3.2.1.3.65535"));
    const UI_Text_Table texts;
    const Result<std::vector<Probe_Request>> built = Build_Probe_Requests(table, Compiler_Settings(), texts);
    ASSERT_TRUE(built) << Error_Line(built.error()).toStdString();
    const std::map<int, Probe_Result> results = Probe(*built, agent.Port());
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results.at(0).outcome, Probe_Outcome::Answered);
    EXPECT_EQ(results.at(2).outcome, Probe_Outcome::Answered);
    const Probe_Result& refused = results.at(1);
    EXPECT_EQ(refused.outcome, Probe_Outcome::Not_Sent);
    EXPECT_FALSE(refused.Sent());
    EXPECT_EQ(refused.detail.Text(), QStringLiteral("OID string cannot contains number major of 65535 between two \".\""));
}

} // namespace
