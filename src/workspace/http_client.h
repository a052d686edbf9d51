// The one HTTP query the program makes (the version check), behind a seam so tests never go online.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// A query on its way. Destroying it drops the query: its answer never arrives.
class Http_Query {
public:
    virtual ~Http_Query() = default;
};

class Http_Client {
public:
    using Answer = std::function<void(const QByteArray& body)>;

    virtual ~Http_Client() = default;
    // Starts a GET and returns at once, so the window stays responsive while it waits. `done` runs
    // later, from the event loop, at most once and never after the query was destroyed, with the
    // body of a reply with status 200; empty on any failure (no connection, another status, a
    // time-out, a reply too large or broken).
    virtual std::unique_ptr<Http_Query> Get(const QString& url, Answer done) = 0;
};

// A query that is already decided: `done` gets `body` from the next turn of the event loop,
// unless the query is destroyed first. For a query that cannot even be sent.
std::unique_ptr<Http_Query> Answered_Http_Query(Http_Client::Answer done, QByteArray body = {});
