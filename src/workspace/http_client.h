// The one HTTP query the program makes (the version check), behind a seam so tests never go online.
#pragma once

#include <QByteArray>
#include <QString>

class Http_Client {
public:
    virtual ~Http_Client() = default;
    // The body of a GET answered with status 200; empty on any failure (no connection, another
    // status, a time-out, a reply too large or broken).
    virtual QByteArray Get(const QString& url) = 0;
};
