// An echo client that answers from a script, for pings that never leave the test.
#pragma once

#include "update/echo_client.h"

#include <QByteArrayList>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

class Fake_Echo_Client : public Echo_Client {
public:
    struct Echo {
        Echo_Send_Result send;       // what Send returns
        std::optional<int> reply;    // bytes of the answer; nullopt: never answered
        int polls_before_reply = 0;  // polls that see nothing yet
    };

    static Echo Answer(int bytes = 40) { return {{}, bytes, 0}; }
    static Echo Silence() { return {{}, std::nullopt, 0}; }
    static Echo Send_Error(Echo_Send_Result::Status status, const QString& detail = {})
    {
        return {{status, detail}, std::nullopt, 0};
    }

    Echo_Send_Result Send(const QString& target, const QByteArray& data) override
    {
        targets << target;
        data_sent << data;
        current_ = script.empty() ? Silence() : script[std::min(sends, script.size() - 1)];
        ++sends;
        polls_ = 0;
        return current_.send;
    }

    std::optional<int> Poll() override
    {
        if (on_poll)
            on_poll();
        if (!current_.reply || polls_++ < current_.polls_before_reply)
            return std::nullopt;
        return current_.reply;
    }

    // One entry per echo in order; the last one repeats.
    std::vector<Echo> script;
    std::function<void()> on_poll;
    size_t sends = 0;
    QStringList targets;
    QByteArrayList data_sent;

private:
    Echo current_;
    int polls_ = 0;
};
