/*
 * Runs the real HTTP client against small servers on the loopback address, and the version check
 * on top of it. Both answer through a callback from the event loop, so the helpers Body and Newer
 * spin a loop until the callback has stored its result. The query object returned by a request
 * must be kept while waiting, since dropping it cancels the answer. A failure of whatever kind
 * reaches the caller as an empty body, which the version check reports as "not newer".
 */
#include "app/loopback_http_server.h"

#include "app/qt_http_client.h"
#include "app/version_check.h"
#include "support/fake_http_client.h"
#include "support/qstring_printer.h"
#include "workspace/maker_links.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString Query = QStringLiteral("/home/download/GetversionSW.asp?nomesw=SW51820");
// Tests that wait for a timeout use this value as it is; those that expect a reply use ten times
// as much, 4000 ms, so a slow machine does not cut them off.
constexpr int Short_Timeout_Ms = 400;

struct Reply_Case {
    const char* name;
    QByteArray response;
    QByteArray body; // what Get hands back
    bool newer;
};

QByteArray Big_Body()
{
    // The body is 5010 bytes long and starts with a high version, so handing back just its
    // beginning would wrongly count as newer.
    return "VER. 9.999" + QByteArray(5000, ' ');
}

// Runs the event loop until the query answers, as the program's own loop would.
QByteArray Body(Http_Client& client, const QString& url)
{
    QEventLoop loop;
    std::optional<QByteArray> body;
    // The query has to stay in a named variable: a discarded one would be destroyed at once and
    // the loop below would never end.
    const auto query = client.Get(url, [&](const QByteArray& b) {
        body = b;
        loop.quit();
    });
    // Had the answer come already, quit would have run before exec, and exec would then wait
    // forever.
    if (!body)
        loop.exec();
    return *body;
}

bool Newer(Http_Client* client, const QString& url)
{
    QEventLoop loop;
    std::optional<bool> newer;
    const auto query = Check_Version(client, url, [&](bool n) {
        newer = n;
        loop.quit();
    });
    if (!newer)
        loop.exec();
    return *newer;
}

// 1.103 is the version that counts as the running one: 1.104 is newer, 1.103 is not. Refused
// replies mostly carry 9.999, so a leaked body would show up as newer too. In "with length" the 12
// bytes are the ten of the version text plus CR and LF; "cut short" promises 40 bytes and sends
// ten.
const Reply_Case reply_cases[] = {
    {"newer", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 1.104", "VER. 1.104", true},
    {"same", "HTTP/1.1 200 OK\r\n\r\nVER. 1.103", "VER. 1.103", false},
    {"lower case", "HTTP/1.0 200 OK\r\n\r\nver. 2.000", "ver. 2.000", true},
    {"no version known", "HTTP/1.0 200 OK\r\n\r\nVER. 0.000", "VER. 0.000", false},
    {"short version", "HTTP/1.0 200 OK\r\n\r\nVER. 1.1", "VER. 1.1", false},
    {"with length", "HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\nVER. 1.104\r\n", "VER. 1.104\r\n", true},
    {"empty body", "HTTP/1.0 200 OK\r\n\r\n", "", false},
    {"error status", "HTTP/1.0 404 Not Found\r\n\r\nVER. 9.999", "", false},
    {"redirect", "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1/\r\n\r\nVER. 9.999", "", false},
    {"cut short", "HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\nVER. 9.999", "", false},
    {"too large", "HTTP/1.0 200 OK\r\n\r\n" + Big_Body(), "", false},
    {"far too large", "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(100000, 'x'), "", false},
    {"no header end", "HTTP/1.0 200 OK\r\nVER. 9.999", "", false},
    {"not http", "VER. 9.999\r\n\r\nVER. 9.999", "", false},
    {"silence then close", "", "", false},
};

} // namespace

TEST(Qt_Http_Client, sends_one_plain_http_1_0_get_without_cookies)
{
    Loopback_Http_Server server("HTTP/1.0 200 OK\r\n\r\nVER. 1.104");
    ASSERT_TRUE(server.Listening());
    Qt_Http_Client client(Short_Timeout_Ms * 10);
    EXPECT_EQ(Body(client, server.Url(Query)), QByteArray("VER. 1.104"));

    const QByteArray expected_start = "GET " + Query.toLatin1() + " HTTP/1.0\r\n";
    EXPECT_TRUE(server.request.startsWith(expected_start)) << server.request.toStdString();
    // The port belongs in the Host header because it is not the default one for http.
    EXPECT_TRUE(server.request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.Port()) + "\r\n"));
    EXPECT_TRUE(server.request.contains(
        "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
    // Header names ignore letter case, so the request is lowered before the search.
    EXPECT_FALSE(server.request.toLower().contains("cookie"));
    EXPECT_TRUE(server.request.endsWith("\r\n\r\n"));
    EXPECT_EQ(server.connections, 1);
}

TEST(Qt_Http_Client, hands_back_the_body_of_a_200_reply_and_nothing_else)
{
    for (const Reply_Case& c : reply_cases) {
        Loopback_Http_Server server(c.response);
        ASSERT_TRUE(server.Listening()) << c.name;
        Qt_Http_Client client(Short_Timeout_Ms * 10);
        EXPECT_EQ(Body(client, server.Url(Query)), c.body) << c.name;
        EXPECT_EQ(Newer(&client, server.Url(Query)), c.newer) << c.name;
    }
}

TEST(Qt_Http_Client, gives_up_on_a_refused_connection_and_on_a_server_that_never_answers)
{
    Qt_Http_Client client(Short_Timeout_Ms);
    // Nothing listens on this port, so the connection is refused at once and the timeout plays no
    // part.
    const QString refused = QStringLiteral("http://127.0.0.1:%1%2").arg(Closed_Port()).arg(Query);
    EXPECT_TRUE(Body(client, refused).isEmpty());
    EXPECT_FALSE(Newer(&client, refused));

    // With false as second argument the server takes the connection but neither replies nor closes
    // it, which leaves the client's own timeout to end the query.
    Loopback_Http_Server silent("", false);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Body(client, silent.Url(Query)).isEmpty());
    // The 50 ms of slack allow for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), Short_Timeout_Ms - 50);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(silent.connections, 1);
}

TEST(Qt_Http_Client, refuses_anything_but_a_plain_http_address)
{
    Qt_Http_Client client(Short_Timeout_Ms);
    // An address that is turned down must still be answered, with an empty body; otherwise Body
    // would never return.
    for (const char* url : {"https://127.0.0.1/x", "ftp://127.0.0.1/x", "no address", "http:///x", ""})
        EXPECT_TRUE(Body(client, QString::fromLatin1(url)).isEmpty()) << url;
}

TEST(Qt_Http_Client, returns_at_once_and_answers_from_the_event_loop)
{
    Loopback_Http_Server server("HTTP/1.0 200 OK\r\n\r\nVER. 1.104");
    Qt_Http_Client client(Short_Timeout_Ms * 10);
    QEventLoop loop;
    // A failed query yields an empty body, so this start value tells "no answer yet" apart from
    // "failed".
    QByteArray body = "unset";
    const auto query = client.Get(server.Url(Query), [&](const QByteArray& b) {
        body = b;
        loop.quit();
    });
    EXPECT_EQ(body, QByteArray("unset")) << "no answer before the caller's loop runs";
    EXPECT_EQ(server.connections, 0) << "nothing waited for the server";
    // Ends the loop if no answer comes, so the test fails at the check below instead of hanging.
    QTimer::singleShot(Short_Timeout_Ms * 10, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(body, QByteArray("VER. 1.104"));
}

TEST(Qt_Http_Client, runs_queries_side_by_side_and_a_dropped_one_never_answers)
{
    Loopback_Http_Server silent("", false);
    Loopback_Http_Server answering("HTTP/1.0 200 OK\r\n\r\nVER. 1.104");
    Loopback_Http_Server late("HTTP/1.0 200 OK\r\n\r\nVER. 2.000");
    Qt_Http_Client client(Short_Timeout_Ms * 10);
    int silent_answers = 0;
    int late_answers = 0;
    auto waiting = client.Get(silent.Url(Query), [&](const QByteArray&) { ++silent_answers; });
    auto dropped = client.Get(late.Url(Query), [&](const QByteArray&) { ++late_answers; });
    // Dropped before an event loop has run, so its callback must stay silent even though a server
    // stands ready to reply.
    dropped.reset();
    // The second query is not held up by the first, still waiting.
    EXPECT_EQ(Body(client, answering.Url(Query)), QByteArray("VER. 1.104"));
    // Shows that the first query had really reached its server while the other one was being
    // answered.
    EXPECT_EQ(silent.connections, 1);
    waiting.reset();
    // Gives a callback still queued for a dropped query the chance to run, and so to be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(silent_answers, 0);
    EXPECT_EQ(late_answers, 0);
}

TEST(Qt_Http_Client, the_answer_may_drop_its_own_query)
{
    Loopback_Http_Server server("HTTP/1.0 200 OK\r\n\r\nVER. 1.104");
    Qt_Http_Client client(Short_Timeout_Ms * 10);
    QEventLoop loop;
    std::unique_ptr<Http_Query> query;
    // The callback destroys the query that is calling it and then goes on to use its captures, so
    // the client must keep the callback alive until it returns. An answer from inside Get would
    // come before the assignment, and the pointer would be set again afterwards.
    query = client.Get(server.Url(Query), [&](const QByteArray&) {
        query.reset();
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(query, nullptr);
}

TEST(Check_Version, asks_the_version_query_address_and_needs_a_client)
{
    bool answered = false;
    // Starts as true, so the false expected below can only come from the callback.
    bool newer = true;
    const auto none = Check_Version(nullptr, [&](bool n) { answered = true; newer = n; });
    EXPECT_FALSE(answered) << "not even a missing client answers at once";
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(newer);

    Fake_Http_Client http;
    http.reply = "VER. 1.104";
    newer = false;
    const auto query = Check_Version(&http, [&](bool n) { newer = n; });
    // The fake holds its reply back until this call, which takes the place of the event loop.
    http.Answer_All();
    EXPECT_TRUE(newer);
    ASSERT_EQ(http.urls.size(), 1);
    EXPECT_EQ(http.urls[0], Version_Query_Url());
    EXPECT_TRUE(http.urls[0].endsWith(Query)) << http.urls[0].toStdString();
}
