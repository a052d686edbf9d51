/*
 * Fetches a short document over plain HTTP/1.0 without blocking. Get turns the URL into request
 * bytes; a Socket_Query writes them once connected, gathers the reply in response_ and, when the
 * server closes, has Http_Response_Body check it. A socket error, a timeout or an unacceptable
 * reply gives an empty body. The caller holds a Socket_Query_Handle, and destroying it cancels the
 * query, so it must be kept until the answer has come.
 */
#include "app/qt_http_client.h"

#include "workspace/product_identity.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace {

// Real servers send a few hundred bytes of headers; this leaves room for chatty ones.
constexpr qint64 Max_Header_Bytes = 8 * 1024;

// QUrl gives an IPv6 host without brackets, while the header needs them to tell address from port:
// ::1 on port 8080 becomes [::1]:8080. Port 80 is the default and is left out.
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
    // The request line must have a path: a URL with only a host and the query x=1 asks for /?x=1.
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
    // Looks for the blank line after CRLF headers, else for one made of bare line feeds. With the
    // lines HTTP/1.0 200 OK and Content-Length: 3 before the body 1.2, the header ends at 34 and
    // the body starts at 38, 3 bytes long as announced.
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
    // Starts at 1 because the first line is the status. Each Content-Length line must match the
    // body received; with none, the body is taken as it came.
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

namespace {

// One query: the socket, its deadline and the answer still owed.
class Socket_Query : public QObject {
public:
    Socket_Query(const QUrl& url, const QByteArray& request, int timeout_ms, qint64 max_body, Http_Client::Answer done)
        : max_body_(max_body), done_(std::move(done))
    {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            // Finish comes before abort, since abort can emit disconnected, whose handler would
            // otherwise finish the query as a success on a partial reply.
            Finish(true);
            socket_.abort();
        });
        connect(&socket_, &QTcpSocket::connected, this, [this, request] { socket_.write(request); });
        connect(&socket_, &QTcpSocket::readyRead, this, &Socket_Query::Read);
        connect(&socket_, &QTcpSocket::disconnected, this, [this] {
            Read();
            Finish(false);
        });
        connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // The server closing the connection is how an HTTP/1.0 reply ends.
            if (error == QAbstractSocket::RemoteHostClosedError)
                Read();
            // On a remote close disconnected follows as well; finished_ makes the second Finish do
            // nothing.
            Finish(error != QAbstractSocket::RemoteHostClosedError);
        });
        deadline_.start(timeout_ms);
        socket_.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    }

    ~Socket_Query() override
    {
        // The socket outlives the members its handlers use: silence it first.
        socket_.disconnect(this);
        socket_.abort();
    }

    // The caller no longer waits.
    void Drop()
    {
        done_ = nullptr;
        finished_ = true;
        deadline_.stop();
        socket_.abort();
    }

private:
    void Read()
    {
        if (finished_)
            return;
        response_ += socket_.readAll();
        // Bounds the memory one reply can take: with the default limits, more than 8192 + 4096 =
        // 12288 bytes fails the query.
        if (response_.size() > Max_Header_Bytes + max_body_) {
            Finish(true);
            socket_.abort();
        }
    }

    void Finish(bool failed)
    {
        if (finished_)
            return;
        finished_ = true;
        deadline_.stop();
        body_ = failed ? QByteArray() : Http_Response_Body(response_, max_body_);
        // Answered from a fresh turn of the event loop, never from inside a socket signal, so
        // the caller may drop the query from its answer.
        QTimer::singleShot(0, [self = QPointer<Socket_Query>(this)] {
            if (!self || !self->done_)
                return;
            // Moved to a local, so the function being run survives if the caller deletes the query
            // from its answer.
            const Http_Client::Answer done = std::exchange(self->done_, nullptr);
            done(self->body_);
        });
    }

    QTcpSocket socket_;
    QTimer deadline_;
    QByteArray response_;
    QByteArray body_;
    qint64 max_body_;
    Http_Client::Answer done_;
    bool finished_ = false;
};

class Socket_Query_Handle : public Http_Query {
public:
    explicit Socket_Query_Handle(Socket_Query* query) : query_(query) {}
    ~Socket_Query_Handle() override
    {
        if (query_)
            query_->Drop();
        delete query_.data();
    }

private:
    QPointer<Socket_Query> query_;
};

} // namespace

Qt_Http_Client::Qt_Http_Client(int timeout_ms, qint64 max_body) : timeout_ms_(timeout_ms), max_body_(max_body) {}

std::unique_ptr<Http_Query> Qt_Http_Client::Get(const QString& url_text, Answer done)
{
    const QByteArray request = Http_1_0_Request(url_text);
    if (request.isEmpty())
        return Answered_Http_Query(std::move(done));
    return std::make_unique<Socket_Query_Handle>(
        new Socket_Query(QUrl(url_text), request, timeout_ms_, max_body_, std::move(done)));
}
