// The real HTTP query: one plain HTTP/1.0 GET over a TCP socket, read until the server closes.
#pragma once

#include "workspace/http_client.h"

class Qt_Http_Client : public Http_Client {
public:
    static constexpr int Default_Timeout_Ms = 10 * 1000;
    // The version reply is a dozen bytes; anything much larger is not the server we mean.
    static constexpr qint64 Default_Max_Body = 4 * 1024;

    explicit Qt_Http_Client(int timeout_ms = Default_Timeout_Ms, qint64 max_body = Default_Max_Body);

    // Driven by the caller's event loop; several queries may run side by side.
    std::unique_ptr<Http_Query> Get(const QString& url, Answer done) override;

private:
    int timeout_ms_;
    qint64 max_body_;
};

// The request bytes sent for `url`; empty when the URL is not a plain http:// one.
QByteArray Http_1_0_Request(const QString& url);

// The body of a complete HTTP response when its status is 200 and it fits in `max_body`
// (and matches its Content-Length when it gives one); otherwise empty.
QByteArray Http_Response_Body(const QByteArray& response, qint64 max_body);
