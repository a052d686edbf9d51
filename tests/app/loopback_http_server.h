// A tiny HTTP server on 127.0.0.1 for the client tests: it answers every request with one set
// response and closes, or keeps silent and leaves the connection open.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class Loopback_Http_Server {
public:
    explicit Loopback_Http_Server(QByteArray response, bool answers = true)
        : response_(std::move(response)), answers_(answers)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Serve(socket); });
            }
        });
    }

    bool Listening() const { return server_.isListening(); }
    quint16 Port() const { return server_.serverPort(); }
    QString Url(const QString& path_and_query) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path_and_query);
    }

    QByteArray request;
    int connections = 0;

private:
    void Serve(QTcpSocket* socket)
    {
        request += socket->readAll();
        if (!answers_ || !request.contains("\r\n\r\n"))
            return;
        socket->write(response_);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray response_;
    bool answers_;
};

// A port on 127.0.0.1 where nobody listens.
inline quint16 Closed_Port()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
