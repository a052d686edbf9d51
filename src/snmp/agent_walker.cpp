#include "snmp/agent_walker.h"

#include "snmp/batch_inbox.h"
#include "snmp/net_snmp_engine.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <utility>

namespace {

// How often the objects gathered so far are handed on: a tree of thousands of objects is rebuilt
// a few times a second, not once per answer.
constexpr int Batch_Interval_Ms = 200;

// How a walk ended, as the engine said it.
struct Walk_Ending {
    Walk_End end = Walk_End::Done;
    Error detail;
};

class Net_SNMP_Walker final : public Agent_Walker {
public:
    // The end is said at once; objects wait for the next batch.
    explicit Net_SNMP_Walker(QObject* parent)
        : Agent_Walker(parent), inbox_(this, Batch_Interval_Ms, true, [this] { Flush(); })
    {
    }

    ~Net_SNMP_Walker() override
    {
        // After this no callback of the engine can reach the object.
        if (walk_)
            Net_SNMP_Engine::Instance().Cancel(walk_);
    }

    void Start(const Walk_Request& request) override
    {
        if (walk_)
            Stop();
        found_ = 0;
        const uint64_t number = inbox_.Open();
        // The callbacks run on the engine's thread; those of a stopped walk carry an old number.
        walk_ = Net_SNMP_Engine::Instance().Start_Walk(
            request, [this, number](std::vector<SNMP_Object>&& objects) { inbox_.Add(number, std::move(objects)); },
            [this, number](Walk_End end, const Error& detail) { inbox_.Finish(number, {end, detail}); });
        emit Progress(0);
    }

    void Stop() override
    {
        if (!walk_)
            return;
        Net_SNMP_Engine::Instance().Cancel(walk_);
        walk_ = 0;
        inbox_.Close();
        emit Finished(Walk_End::Stopped, Error());
    }

    bool Running() const override { return walk_ != 0; }

private:
    void Flush()
    {
        inbox_.Hand_On(
            walk_,
            [this](const std::vector<SNMP_Object>& objects) {
                found_ += static_cast<int>(objects.size());
                emit Objects_Found(objects);
                emit Progress(found_);
            },
            [this](const Walk_Ending& ending) { emit Finished(ending.end, ending.detail); });
    }

    Batch_Inbox<SNMP_Object, Walk_Ending> inbox_;
    uint64_t walk_ = 0; // the engine's id of the walk running, 0 for none
    int found_ = 0;
};

} // namespace

std::unique_ptr<Agent_Walker> Make_Net_SNMP_Walker(QObject* parent)
{
    return std::make_unique<Net_SNMP_Walker>(parent);
}

Walk_Result Walk_And_Wait(const Walk_Request& request)
{
    std::vector<SNMP_Object> objects;
    Walk_Result result = Walk_Streaming(request, [&objects](std::vector<SNMP_Object>&& batch) {
        if (objects.empty())
            objects = std::move(batch);
        else
            objects.insert(objects.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    });
    result.objects = std::move(objects);
    return result;
}

Walk_Result Walk_Streaming(const Walk_Request& request, const Walk_Batch& batch, int stop_fd)
{
    // The objects are handed on right on the engine's thread: nothing piles up between two threads,
    // and a reader slower than the agent slows the walk down instead of filling memory.
    struct Shared {
        std::mutex mutex;
        bool finished = false;
        Walk_End end = Walk_End::Done;
        Error detail;
    } shared;
    const int wake = eventfd(0, EFD_CLOEXEC);
    Net_SNMP_Engine& engine = Net_SNMP_Engine::Instance();
    const uint64_t walk = engine.Start_Walk(
        request, [&batch](std::vector<SNMP_Object>&& objects) { batch(std::move(objects)); },
        [&](Walk_End end, const Error& detail) {
            const std::lock_guard lock(shared.mutex);
            shared.end = end;
            shared.detail = detail;
            shared.finished = true;
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = write(wake, &one, sizeof one);
        });
    Walk_Result result;
    for (;;) {
        pollfd fds[2] = {{wake, POLLIN, 0}, {stop_fd, POLLIN, 0}};
        const bool failed = poll(fds, stop_fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR;
        const bool stop = failed || (stop_fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP)));
        if (stop)
            engine.Cancel(walk); // no callback runs after this: what arrived before was handed on
        const std::lock_guard lock(shared.mutex);
        if (shared.finished || stop) {
            result.end = shared.finished ? shared.end : Walk_End::Stopped;
            result.detail = shared.finished ? shared.detail : Error();
            break;
        }
    }
    close(wake);
    return result;
}
