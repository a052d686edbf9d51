#include "app/qt_http_client.h"

#include "workspace/product_identity.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Real servers send a few hundred bytes of headers; this leaves room for chatty ones.
constexpr qint64 Max_Header_Bytes = 8 * 1024;

QByteArray Host_Header(const QUrl& url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1 && url.port() != 80)
        host += ':' + QByteArray::number(url.port());
    return host;
}

} // namespace

QByteArray Http_1_0_Request(const QString& url_text)
{
    const QUrl url(url_text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("http") || url.host().isEmpty())
        return {};
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // HTTP/1.0 so the server closes after the body: no chunks, no keep-alive. No cookies.
    return "GET " + target + " HTTP/1.0\r\n"
        + "Host: " + Host_Header(url) + "\r\n"
        + "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
        + "User-Agent: " + QByteArray(Software_Code) + '/' + QByteArray(Software_Version) + "\r\n"
        + "\r\n";
}

QByteArray Http_Response_Body(const QByteArray& response, qint64 max_body)
{
    qsizetype header_end = response.indexOf("\r\n\r\n");
    qsizetype body_start = header_end + 4;
    if (header_end < 0) {
        header_end = response.indexOf("\n\n");
        body_start = header_end + 2;
    }
    if (header_end < 0)
        return {};
    const QList<QByteArray> lines = response.left(header_end).split('\n');
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/") || status[1] != "200")
        return {};
    const QByteArray body = response.mid(body_start);
    if (body.size() > max_body)
        return {};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        // A body cut short by a dropped connection is not a reply.
        if (!ok || length != body.size())
            return {};
    }
    return body;
}

Qt_Http_Client::Qt_Http_Client(int timeout_ms, qint64 max_body) : timeout_ms_(timeout_ms), max_body_(max_body) {}

QByteArray Qt_Http_Client::Get(const QString& url_text)
{
    if (busy_)
        return {};
    const QByteArray request = Http_1_0_Request(url_text);
    if (request.isEmpty())
        return {};
    busy_ = true;
    const QUrl url(url_text);

    QEventLoop loop;
    QTimer deadline;
    QTcpSocket socket;
    QByteArray response;
    bool done = false;
    bool failed = false;
    const auto finish = [&](bool failure) {
        if (done)
            return;
        done = true;
        failed = failure;
        loop.quit();
    };
    const auto read = [&] {
        if (done)
            return;
        response += socket.readAll();
        if (response.size() > Max_Header_Bytes + max_body_) {
            finish(true);
            socket.abort();
        }
    };

    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] { finish(true); });
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, read);
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { read(); finish(false); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError error) {
        // The server closing the connection is how an HTTP/1.0 reply ends.
        if (error == QAbstractSocket::RemoteHostClosedError) {
            read();
            finish(false);
        } else {
            finish(true);
        }
    });

    deadline.start(timeout_ms_);
    socket.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    socket.abort();
    busy_ = false;
    return failed ? QByteArray() : Http_Response_Body(response, max_body_);
}
