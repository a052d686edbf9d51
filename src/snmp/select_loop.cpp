/*
 * Wakes net-snmp's owner thread through an eventfd and runs one round of its select loop, handing
 * the ready sockets first to the caller's function and then to the library.
 */
#include "snmp/select_loop.h"

#include "snmp/net_snmp_owner.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

Wake_Up::Wake_Up() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Wake_Up::~Wake_Up()
{
    if (fd_ >= 0)
        close(fd_);
}

void Wake_Up::Ring()
{
    // An eventfd adds up what is written, so several rings before a wait wake it once.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
}

void Wait_For_Net_SNMP(Wake_Up& wake, const std::function<void(fd_set& readable)>& before_read)
{
    Check_Net_SNMP_Owner("Wait_For_Net_SNMP");
    fd_set readable;
    FD_ZERO(&readable);
    int count = 0;
    int block = 0;
    // An hour is the upper bound, which snmp_select_info shortens when a session's time-out is due
    // sooner.
    timeval timeout{3600, 0};
    snmp_select_info(&count, &readable, &timeout, &block);
    FD_SET(wake.fd(), &readable);
    count = std::max(count, wake.fd() + 1);
    const int ready = select(count, &readable, nullptr, nullptr, &timeout);
    if (ready > 0) {
        if (FD_ISSET(wake.fd(), &readable)) {
            uint64_t value = 0;
            [[maybe_unused]] const ssize_t n = read(wake.fd(), &value, sizeof value);
            // The eventfd belongs to no session, so the set passed on must not hold it.
            FD_CLR(wake.fd(), &readable);
        }
        before_read(readable);
        snmp_read(&readable);
    }
    snmp_timeout();
}
