// An HTTP client that answers every GET with a set reply and notes what was asked.
#pragma once

#include "workspace/http_client.h"

#include <QStringList>

class Fake_Http_Client : public Http_Client {
public:
    QByteArray Get(const QString& url) override
    {
        urls << url;
        return reply;
    }

    QByteArray reply;
    QStringList urls;
};
