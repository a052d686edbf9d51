// One wait of net-snmp's owner thread: on the sockets of the open sessions, until the first of their
// time-outs is due, or until another thread rings because it left the thread a job.
#pragma once

#include <sys/select.h>

#include <functional>

// An eventfd: any thread rings it, the wait below hears it.
class Wake_Up {
public:
    Wake_Up();
    ~Wake_Up();
    Wake_Up(const Wake_Up&) = delete;
    Wake_Up& operator=(const Wake_Up&) = delete;

    void Ring();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Waits for a readable socket, a due time-out or `wake`; gives `before_read` the readable sockets
// first (to take those the kernel reports an error on), then has net-snmp read its answers and run
// its time-outs. Owner thread only.
void Wait_For_Net_SNMP(Wake_Up& wake, const std::function<void(fd_set& readable)>& before_read);
