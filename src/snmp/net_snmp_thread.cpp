/*
 * Other threads put jobs into a mutex-guarded deque and ring a wake-up, which brings the loop in
 * Main out of its wait. Each turn of the loop takes the whole deque at once, runs that batch
 * without the lock, gives the round its turn and waits on the wake-up and net-snmp together. The
 * destructor sets a stop flag that the loop reads along with the jobs, so jobs posted before it
 * still run before the join.
 */
#include "snmp/net_snmp_thread.h"

#include "snmp/mib_modules.h"
#include "snmp/net_snmp_log.h"
#include "snmp/net_snmp_owner.h"
#include "snmp/select_loop.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <condition_variable>

struct Net_SNMP_Thread::Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
    bool stop = false;
    Wake_Up wake;
};

Net_SNMP_Thread& Net_SNMP_Thread::Instance()
{
    static Net_SNMP_Thread thread;
    return thread;
}

Net_SNMP_Thread::Net_SNMP_Thread() : queue_(std::make_unique<Queue>())
{
    // Started in the body, when queue_ and round_ are already set, because Main uses both from the
    // new thread.
    thread_ = std::thread([this] { Main(); });
}

Net_SNMP_Thread::~Net_SNMP_Thread()
{
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->stop = true;
    }
    queue_->wake.Ring();
    thread_.join();
}

void Net_SNMP_Thread::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
    }
    queue_->wake.Ring();
}

void Net_SNMP_Thread::Call(const std::function<void()>& job)
{
    // Queuing here would block for ever: the thread would wait for a job that only it can run.
    if (std::this_thread::get_id() == thread_.get_id()) {
        job();
        return;
    }
    std::mutex done_mutex;
    std::condition_variable done_changed;
    bool done = false;
    // Capturing the locals by reference works because Call does not return before the job has set
    // `done`.
    Post([&] {
        job();
        // Notifying under the lock keeps the caller from returning, and so destroying the
        // condition variable on its stack, while notify_all still uses it.
        const std::lock_guard lock(done_mutex);
        done = true;
        done_changed.notify_all();
    });
    std::unique_lock lock(done_mutex);
    done_changed.wait(lock, [&] { return done; });
}

void Net_SNMP_Thread::Set_Round(Round* round)
{
    Check_Net_SNMP_Owner("Net_SNMP_Thread::Set_Round");
    round_ = round;
}

void Net_SNMP_Thread::Main()
{
    Become_Net_SNMP_Owner();
    Capture_Net_SNMP_Log();
    // These settings come before init_snmp, which acts on them.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 1);
    Keep_Default_MIB_Folders();
    init_snmp("sw51820");
    Take_Net_SNMP_Log(); // the built-in module list is not what the user asked for

    const auto readable = [this](fd_set& fds) {
        if (round_)
            round_->Readable(fds);
    };
    for (;;) {
        std::deque<std::function<void()>> todo;
        bool stopping = false;
        {
            // Jobs and stop flag are read under one lock, so a stop seen here comes with every job
            // posted before it. The jobs run after the unlock and may call Post themselves; such a
            // job waits for the next batch.
            const std::lock_guard lock(queue_->mutex);
            todo.swap(queue_->jobs);
            stopping = queue_->stop;
        }
        for (auto& job : todo)
            job();
        if (stopping)
            break;
        if (round_)
            round_->Before_Wait();
        Wait_For_Net_SNMP(queue_->wake, readable);
    }
    // No snmp_shutdown: the thread ends with the process, which gives all memory back at once, and
    // net-snmp's shutdown unloads the MIB tree module by module, which took longer than reading it.
}
