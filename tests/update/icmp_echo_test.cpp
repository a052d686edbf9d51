// The system's echo, only ever towards this machine.
#include "update/echo_client.h"
#include "update/ping.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString loopback = QStringLiteral("127.0.0.1");

} // namespace

TEST(System_Echo, refuses_anything_but_a_literal_dotted_address)
{
    // Covers no text at all, parts over 255, a letter, an empty part, too few and too many parts,
    // blanks at either end and inside, a host name, a sign and a hexadecimal part.
    const char* targets[] = {"",          "300.0.0.1",   "127.0.0.256", "a.0.0.1",   "127..0.1",  "127.0.0",
                             "127.0.0.1.5", " 127.0.0.1", "127.0.0.1 ", "127.0 .0.1", "localhost", "-1.0.0.1",
                             "127.0.0.x",  "0x7f.0.0.1"};
    const auto echo = Make_System_Echo_Client();
    for (const char* target : targets) {
        const Echo_Send_Result r = echo->Send(QString::fromLatin1(target), QByteArray(target));
        EXPECT_EQ(r.status, Echo_Send_Result::Bad_Address) << '[' << target << ']';
    }
    // U+00B9 is a superscript one, a numeral to Unicode but not an ASCII digit.
    EXPECT_EQ(echo->Send(QStringLiteral("127.0.0.\u00b9"), "x").status, Echo_Send_Result::Bad_Address);
}

TEST(System_Echo, loopback_answers)
{
    const auto echo = Make_System_Echo_Client();
    const Echo_Send_Result sent = echo->Send(loopback, loopback.toLatin1());
    // Whether an ordinary user may open an ICMP socket depends on the system, so a refusal skips
    // the test.
    if (sent.status == Echo_Send_Result::Not_Permitted)
        GTEST_SKIP() << "this user may open no ICMP socket: " << sent.detail.toStdString();
    ASSERT_EQ(sent.status, Echo_Send_Result::Sent) << sent.detail.toStdString();
    QElapsedTimer t;
    t.start();
    std::optional<int> reply;
    // Poll returns at once without a value while no reply is there, hence the loop with its
    // 2-second limit.
    while (!(reply = echo->Poll()) && t.elapsed() < 2000)
        QThread::msleep(1);
    ASSERT_TRUE(reply.has_value());
    // ICMP header and the data sent back.
    EXPECT_EQ(*reply, 8 + loopback.size());

    // The same client serves a whole ping after the single echo.
    int ping_res = 0;
    const Ping_Result r = Send_Ping(*echo, loopback, ping_res);
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(ping_res, 1);
}
