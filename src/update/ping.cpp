/*
 * Sends echoes one at a time until enough were answered or the total time is up. An address that
 * cannot be a device's is refused first; after that each round sends, polls in short steps and
 * puts its outcome in ping_res. User-interface events run inside the wait, so a caller must guard
 * itself against being entered again.
 */
#include "update/ping.h"

#include "workspace/text_helpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <array>

void PingReply(int& ping_res, int bytes_received)
{
    ping_res = bytes_received > 0 ? 1 : 2;
}

bool Is_Device_Address(const QString& target)
{
    std::array<uint8_t, 4> bytes{};
    if (Parse_IP_Bytes(target, bytes))
        return true;
    const bool unspecified = bytes == std::array<uint8_t, 4>{0, 0, 0, 0};
    const bool broadcast = bytes == std::array<uint8_t, 4>{255, 255, 255, 255};
    const bool multicast = bytes[0] >= 224 && bytes[0] <= 239;
    return !unspecified && !broadcast && !multicast;
}

Ping_Result Send_Ping(Echo_Client& echo, const QString& target, int& ping_res, const Ping_Limits& limits)
{
    ping_res = 0;
    if (!Is_Device_Address(target))
        return {false, {Echo_Send_Result::Bad_Address, {}}};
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
        // A timeout counts as 0 bytes and so becomes 2, the same as an empty answer.
        PingReply(ping_res, reply.value_or(0));
        if (ping_res == 1)
            ++answers;
        // A lost echo does not reset the count. Time is checked between echoes, so one sent just
        // before 5000 ms still gets its 400 ms.
        if (answers >= limits.answers_wanted || since_start.elapsed() > limits.total_ms)
            break;
    }
    return {ping_res == 1, {}};
}
