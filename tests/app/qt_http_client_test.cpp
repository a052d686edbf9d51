#include "app/loopback_http_server.h"

#include "app/qt_http_client.h"
#include "app/version_check.h"
#include "support/fake_http_client.h"
#include "support/qstring_printer.h"
#include "workspace/maker_links.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Query = QStringLiteral("/home/download/GetversionSW.asp?nomesw=SW51820");
constexpr int Short_Timeout_Ms = 400;

struct Reply_Case {
    const char* name;
    QByteArray response;
    QByteArray body; // what Get hands back
    bool newer;
};

QByteArray Big_Body()
{
    return "VER. 9.999" + QByteArray(5000, ' ');
}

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
    EXPECT_EQ(client.Get(server.Url(Query)), QByteArray("VER. 1.104"));

    const QByteArray expected_start = "GET " + Query.toLatin1() + " HTTP/1.0\r\n";
    EXPECT_TRUE(server.request.startsWith(expected_start)) << server.request.toStdString();
    EXPECT_TRUE(server.request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.Port()) + "\r\n"));
    EXPECT_TRUE(server.request.contains(
        "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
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
        EXPECT_EQ(client.Get(server.Url(Query)), c.body) << c.name;
        EXPECT_EQ(Check_Version(&client, server.Url(Query)), c.newer) << c.name;
    }
}

TEST(Qt_Http_Client, gives_up_on_a_refused_connection_and_on_a_server_that_never_answers)
{
    Qt_Http_Client client(Short_Timeout_Ms);
    const QString refused = QStringLiteral("http://127.0.0.1:%1%2").arg(Closed_Port()).arg(Query);
    EXPECT_TRUE(client.Get(refused).isEmpty());
    EXPECT_FALSE(Check_Version(&client, refused));

    Loopback_Http_Server silent("", false);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(client.Get(silent.Url(Query)).isEmpty());
    EXPECT_GE(clock.elapsed(), Short_Timeout_Ms - 50);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(silent.connections, 1);
}

TEST(Qt_Http_Client, refuses_anything_but_a_plain_http_address)
{
    Qt_Http_Client client(Short_Timeout_Ms);
    for (const char* url : {"https://127.0.0.1/x", "ftp://127.0.0.1/x", "no address", "http:///x", ""})
        EXPECT_TRUE(client.Get(QString::fromLatin1(url)).isEmpty()) << url;
}

TEST(Qt_Http_Client, a_check_started_while_one_is_waiting_fails_at_once)
{
    Loopback_Http_Server silent("", false);
    Loopback_Http_Server answering("HTTP/1.0 200 OK\r\n\r\nVER. 1.104");
    Qt_Http_Client client(Short_Timeout_Ms);
    bool nested_ran = false;
    QByteArray nested_reply = "unset";
    QTimer::singleShot(50, [&] {
        nested_ran = true;
        nested_reply = client.Get(answering.Url(Query));
    });
    EXPECT_TRUE(client.Get(silent.Url(Query)).isEmpty());
    EXPECT_TRUE(nested_ran);
    EXPECT_TRUE(nested_reply.isEmpty());
    EXPECT_EQ(answering.connections, 0);
    // Once the first has ended the client works again.
    EXPECT_EQ(client.Get(answering.Url(Query)), QByteArray("VER. 1.104"));
}

TEST(Check_Version, asks_the_version_query_address_and_needs_a_client)
{
    EXPECT_FALSE(Check_Version(nullptr));
    Fake_Http_Client http;
    http.reply = "VER. 1.104";
    EXPECT_TRUE(Check_Version(&http));
    ASSERT_EQ(http.urls.size(), 1);
    EXPECT_EQ(http.urls[0], Version_Query_Url());
    EXPECT_TRUE(http.urls[0].endsWith(Query)) << http.urls[0].toStdString();
}
