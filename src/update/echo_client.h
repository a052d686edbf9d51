// One ICMP echo at a time, without blocking: Send starts it, Poll tells whether its answer came.
// The caller owns the time-out, so the user interface keeps running between two polls.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct Echo_Send_Result {
    enum Status {
        Sent,
        Bad_Address,   // not a literal dotted IPv4 address
        Not_Permitted, // the system allows this user no ICMP socket
        Failed,        // the system refused to send (no route, no network...)
    };
    Status status = Sent;
    QString detail; // the system's description when it gave one
};

class Echo_Client {
public:
    virtual ~Echo_Client() = default;

    // Sends one echo request to `target` carrying `data`. An earlier echo still waiting is abandoned:
    // its late answer is never reported.
    virtual Echo_Send_Result Send(const QString& target, const QByteArray& data) = 0;

    // Never waits. The size in bytes of the answer to the last echo sent once it has come;
    // nullopt while none has.
    virtual std::optional<int> Poll() = 0;
};

// The system's echo (ICMP sockets on Linux; IcmpSendEcho would take this place on Windows).
std::unique_ptr<Echo_Client> Make_System_Echo_Client();
