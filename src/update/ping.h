// Asks whether the device answers: a few ICMP echoes, the user interface kept running between them.
#pragma once

#include "update/echo_client.h"

#include <QString>

struct Ping_Limits {
    int reply_timeout_ms = 400; // one echo counts as unanswered after this
    int total_ms = 5000;        // no new echo is sent after this
    int step_ms = 10;           // pending user-interface events are handled after each step
    int answers_wanted = 2;
};

struct Ping_Result {
    bool answered = false; // the last echo was answered
    // Sent when every echo went out; otherwise why one could not be sent (the ping stopped there).
    Echo_Send_Result send;
};

// ping_res: 0 no outcome yet, 1 an answer with data, 2 no answer.
void PingReply(int& ping_res, int bytes_received);

// False for an address no device can have: 0.0.0.0 (which reaches this machine on Linux), the
// broadcast 255.255.255.255 and multicast 224.0.0.0 to 239.255.255.255, where an echo can be
// answered by something other than the device. A text that is no address at all is left to the echo.
bool Is_Device_Address(const QString& target);

// An address that is no device's is refused like a text that is no address, before any echo.
// Sends echoes to `target` (its text is also the echo's data) until two were answered or the time is
// up. Each outcome replaces ping_res; a send error stops at once and leaves ping_res as it was.
Ping_Result Send_Ping(Echo_Client& echo, const QString& target, int& ping_res, const Ping_Limits& limits = {});
