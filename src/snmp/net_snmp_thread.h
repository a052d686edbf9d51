// The thread that owns net-snmp's state and runs every net-snmp call of the program: the MIB
// look-ups, and the probes and walks of the engine that sits on it. Other threads hand it jobs.
#pragma once

#include <sys/select.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class Net_SNMP_Thread {
public:
    static Net_SNMP_Thread& Instance();
    ~Net_SNMP_Thread();
    Net_SNMP_Thread(const Net_SNMP_Thread&) = delete;
    Net_SNMP_Thread& operator=(const Net_SNMP_Thread&) = delete;

    // Runs `job` on the thread and returns when it has run; on the thread itself, right away.
    void Call(const std::function<void()>& job);
    // Leaves `job` for the thread and returns at once. Jobs run in the order they were left.
    void Post(std::function<void()> job);

    // The work the thread does between its jobs, for the owner of the sessions (the engine).
    class Round {
    public:
        virtual ~Round() = default;
        // After each batch of jobs, before the wait: send what waits, hand on what is done.
        virtual void Before_Wait() = 0;
        // After the wait, before net-snmp reads: the sockets that can be read.
        virtual void Readable(fd_set& readable) = 0;
    };
    // On the thread only; nullptr takes the round away.
    void Set_Round(Round* round);

private:
    Net_SNMP_Thread();
    void Main();

    struct Queue;
    std::unique_ptr<Queue> queue_;
    Round* round_ = nullptr; // the thread's own
    std::thread thread_;
};
