// An HTTP client that notes what was asked and answers, with a set reply, only when the test says.
#pragma once

#include "workspace/http_client.h"

#include <QStringList>
#include <vector>

class Fake_Http_Client : public Http_Client {
public:
    std::unique_ptr<Http_Query> Get(const QString& url, Answer done) override
    {
        urls << url;
        auto query = std::make_unique<Query>();
        waiting.push_back({query->alive, std::move(done)});
        return query;
    }

    // Answers every query still waiting with `reply`; a dropped one gets nothing.
    void Answer_All()
    {
        std::vector<Waiting> now;
        now.swap(waiting);
        for (const Waiting& w : now)
            if (*w.alive)
                w.done(reply);
    }

    // How many queries wait and have not been dropped.
    int Waiting_Count() const
    {
        int n = 0;
        for (const Waiting& w : waiting)
            n += *w.alive ? 1 : 0;
        return n;
    }

    QByteArray reply;
    QStringList urls;

private:
    struct Query : Http_Query {
        ~Query() override { *alive = false; }
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    struct Waiting {
        std::shared_ptr<bool> alive;
        Answer done;
    };
    std::vector<Waiting> waiting;
};
