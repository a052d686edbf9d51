#include "update/ping.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void PingReply(int& ping_res, int bytes_received)
{
    ping_res = bytes_received > 0 ? 1 : 2;
}

Ping_Result Send_Ping(Echo_Client& echo, const QString& target, int& ping_res, const Ping_Limits& limits)
{
    ping_res = 0;
    QElapsedTimer since_start;
    since_start.start();
    int answers = 0;
    for (;;) {
        const Echo_Send_Result sent = echo.Send(target, target.toLatin1());
        if (sent.status != Echo_Send_Result::Sent)
            return {false, sent};
        QElapsedTimer since_send;
        since_send.start();
        // Each echo waits for its own outcome: an answer to an earlier echo never counts for it.
        std::optional<int> reply;
        do {
            QThread::msleep(static_cast<unsigned long>(limits.step_ms));
            QCoreApplication::processEvents();
            reply = echo.Poll();
        } while (!reply && since_send.elapsed() <= limits.reply_timeout_ms);
        PingReply(ping_res, reply.value_or(0));
        if (ping_res == 1)
            ++answers;
        if (answers >= limits.answers_wanted || since_start.elapsed() > limits.total_ms)
            break;
    }
    return {ping_res == 1, {}};
}
