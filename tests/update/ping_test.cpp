/*
 * Checks how Send_Ping turns a series of echoes into one outcome, with a scripted echo client in
 * place of the network. Each script says what the echoes meet, and the tests compare the result,
 * the number of echoes sent and ping_res, where 1 stands for an answer with data, 2 for none and 0
 * for no echo completed.
 */
#include "support/fake_echo_client.h"
#include "update/ping.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Short enough to run quickly, long enough that each echo gets several polls.
const Ping_Limits quick{/*reply_timeout_ms*/ 20, /*total_ms*/ 150, /*step_ms*/ 1, /*answers_wanted*/ 2};

using E = Fake_Echo_Client;

} // namespace

TEST(PingReply, an_answer_with_data_is_one_anything_else_two)
{
    // A count of 0 is the border: 1 byte is already an answer, while 0 and -1 both give 2.
    struct Case { int bytes; int ping_res; };
    for (const Case c : {Case{64, 1}, Case{1, 1}, Case{0, 2}, Case{-1, 2}}) {
        int ping_res = 0;
        PingReply(ping_res, c.bytes);
        EXPECT_EQ(ping_res, c.ping_res) << c.bytes << " bytes";
    }
}

TEST(Send_Ping, outcome_follows_the_last_echo)
{
    struct Case {
        const char* name;
        std::vector<E::Echo> script;
        bool answered;
        int ping_res;
        size_t min_sends, max_sends;
    };
    // With 20 ms for each reply and 150 ms in all, silence has room for echoes at 0, 20 and so on
    // to 140 ms, which makes 8; the limit of 9 leaves one spare. On a slow machine fewer fit, so
    // at least 2 are asked for. An answer of 0 bytes need not use up its 20 ms, hence the much
    // higher limit of 200.
    const Case cases[] = {
        {"two answers end it at once", {E::Answer()}, true, 1, 2, 2},
        {"a slow answer still counts", {{{}, 40, 5}}, true, 1, 2, 2},
        {"answer, silence, answer", {E::Answer(), E::Silence(), E::Answer()}, true, 1, 3, 3},
        {"an answer of 0 bytes is none", {E::Answer(0)}, false, 2, 2, 200},
        {"never answered until the time is up", {E::Silence()}, false, 2, 2, 9},
        // One answer, then silence until the time is up: the last outcome decides.
        {"answer then silence", {E::Answer(), E::Silence()}, false, 2, 2, 9},
    };
    for (const Case& c : cases) {
        E echo;
        echo.script = c.script;
        // No outcome gives 7, so a ping that leaves the variable alone is noticed.
        int ping_res = 7;
        const Ping_Result r = Send_Ping(echo, QStringLiteral("127.0.0.1"), ping_res, quick);
        EXPECT_EQ(r.answered, c.answered) << c.name;
        EXPECT_EQ(r.send.status, Echo_Send_Result::Sent) << c.name;
        EXPECT_EQ(ping_res, c.ping_res) << c.name;
        EXPECT_GE(echo.sends, c.min_sends) << c.name;
        EXPECT_LE(echo.sends, c.max_sends) << c.name;
    }
}

TEST(Send_Ping, silence_lasts_a_little_more_than_the_total_time)
{
    E echo;
    int ping_res = 0;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(Send_Ping(echo, QStringLiteral("127.0.0.1"), ping_res, quick).answered);
    // The time is checked between echoes, so the last wait may run past the 150 ms. The second
    // bound leaves a full second for a busy machine.
    EXPECT_GT(t.elapsed(), quick.total_ms);
    EXPECT_LT(t.elapsed(), quick.total_ms + 1000) << "the ping ignored its time limit";
}

TEST(Send_Ping, carries_the_target_text_as_data)
{
    E echo;
    echo.script = {E::Answer()};
    int ping_res = 0;
    Send_Ping(echo, QStringLiteral("127.0.0.1"), ping_res, quick);
    // Two echoes, because `quick` wants two answers. It is an ASSERT since data_sent[1] is read
    // below.
    ASSERT_EQ(echo.sends, 2u);
    EXPECT_EQ(echo.targets, QStringList({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")}));
    EXPECT_EQ(echo.data_sent[1], QByteArray("127.0.0.1"));
}

TEST(Send_Ping, a_send_error_stops_at_once_and_keeps_the_last_outcome)
{
    struct Case { const char* name; std::vector<E::Echo> script; int ping_res; size_t sends; };
    // ping_res tells what came before the error: 0 when the first echo already failed, so the 7
    // set below must be overwritten, 1 after an answer and 2 after silence.
    const Case cases[] = {
        {"first echo", {E::Send_Error(Echo_Send_Result::Bad_Address)}, 0, 1},
        {"after an answer", {E::Answer(), E::Send_Error(Echo_Send_Result::Failed, QStringLiteral("Network is unreachable"))}, 1, 2},
        {"after silence", {E::Silence(), E::Send_Error(Echo_Send_Result::Not_Permitted)}, 2, 2},
    };
    for (const Case& c : cases) {
        E echo;
        echo.script = c.script;
        int ping_res = 7;
        const Ping_Result r = Send_Ping(echo, QStringLiteral("127.0.0.1"), ping_res, quick);
        EXPECT_FALSE(r.answered) << c.name;
        // The error is the last entry of each script, so that entry also holds the expected status
        // and detail.
        EXPECT_EQ(r.send.status, c.script.back().send.status) << c.name;
        EXPECT_EQ(r.send.detail, c.script.back().send.detail) << c.name;
        EXPECT_EQ(ping_res, c.ping_res) << c.name;
        EXPECT_EQ(echo.sends, c.sends) << c.name;
    }
}

TEST(Send_Ping, an_address_no_device_can_have_sends_no_echo)
{
    struct Case { const char* target; bool device; };
    const Case cases[] = {
        {"0.0.0.0", false}, {"255.255.255.255", false}, {"224.0.0.0", false}, {"224.0.0.1", false},
        {"239.255.255.255", false}, {"230.1.2.3", false},
        {"223.255.255.255", true}, {"240.0.0.1", true}, {"0.0.0.1", true}, {"255.255.255.254", true},
        {"192.168.0.10", true}, {"127.0.0.1", true},
        // Not an address at all: the echo client refuses it in its own words.
        {"300.1.2.3", true}, {"", true},
    };
    for (const Case& c : cases) {
        E echo;
        echo.script = {E::Answer()};
        int ping_res = 7;
        const Ping_Result r = Send_Ping(echo, QString::fromLatin1(c.target), ping_res, quick);
        EXPECT_EQ(Is_Device_Address(QString::fromLatin1(c.target)), c.device) << c.target;
        if (c.device)
            continue;
        EXPECT_FALSE(r.answered) << c.target;
        EXPECT_EQ(r.send.status, Echo_Send_Result::Bad_Address) << c.target;
        EXPECT_EQ(echo.sends, 0u) << c.target;
        EXPECT_EQ(ping_res, 0) << c.target;
    }
}
