#include "snmp/agent_walker.h"

#include "snmp/net_snmp_engine.h"

#include <QElapsedTimer>
#include <QTimer>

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

// What the engine's thread leaves for the walker's thread: one wake-up per batch.
struct Inbox {
    std::mutex mutex;
    uint64_t walk_number = 0; // the walk whose objects are taken; 0 takes none
    std::vector<SNMP_Object> objects;
    bool finished = false;
    Walk_End end = Walk_End::Done;
    Error detail;
    bool woken = false; // a wake-up is on its way and will take everything in here
};

class Net_SNMP_Walker final : public Agent_Walker {
public:
    explicit Net_SNMP_Walker(QObject* parent) : Agent_Walker(parent)
    {
        flush_.setSingleShot(true);
        connect(&flush_, &QTimer::timeout, this, &Net_SNMP_Walker::Flush);
        since_flush_.start();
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
        const uint64_t number = next_walk_++;
        {
            const std::lock_guard lock(inbox_.mutex);
            inbox_.walk_number = number;
            inbox_.objects.clear();
            inbox_.finished = false;
            inbox_.woken = false;
        }
        const auto wake = [this] { QMetaObject::invokeMethod(this, &Net_SNMP_Walker::Woken, Qt::QueuedConnection); };
        // The callbacks run on the engine's thread; those of a stopped walk carry an old number.
        walk_ = Net_SNMP_Engine::Instance().Start_Walk(
            request,
            [this, number, wake](std::vector<SNMP_Object>&& objects) {
                const std::lock_guard lock(inbox_.mutex);
                if (inbox_.walk_number != number)
                    return;
                if (inbox_.objects.empty())
                    inbox_.objects = std::move(objects);
                else
                    inbox_.objects.insert(inbox_.objects.end(), std::make_move_iterator(objects.begin()),
                                          std::make_move_iterator(objects.end()));
                if (!std::exchange(inbox_.woken, true))
                    wake();
            },
            [this, number, wake](Walk_End end, const Error& detail) {
                const std::lock_guard lock(inbox_.mutex);
                if (inbox_.walk_number != number)
                    return;
                inbox_.finished = true;
                inbox_.end = end;
                inbox_.detail = detail;
                if (!std::exchange(inbox_.woken, true))
                    wake();
            });
        emit Progress(0);
    }

    void Stop() override
    {
        if (!walk_)
            return;
        Net_SNMP_Engine::Instance().Cancel(walk_);
        walk_ = 0;
        {
            const std::lock_guard lock(inbox_.mutex);
            inbox_.walk_number = 0;
            inbox_.objects = {};
            inbox_.finished = false;
            inbox_.woken = false;
        }
        flush_.stop();
        emit Finished(Walk_End::Stopped, Error());
    }

    bool Running() const override { return walk_ != 0; }

private:
    void Woken()
    {
        bool finished = false;
        {
            const std::lock_guard lock(inbox_.mutex);
            finished = inbox_.finished;
        }
        // The end is said at once; objects wait for the next batch.
        if (finished) {
            Flush();
            return;
        }
        if (flush_.isActive())
            return;
        const qint64 wait = Batch_Interval_Ms - since_flush_.elapsed();
        if (wait <= 0)
            Flush();
        else
            flush_.start(static_cast<int>(wait));
    }

    void Flush()
    {
        const uint64_t walk = walk_;
        std::vector<SNMP_Object> batch;
        bool finished = false;
        Walk_End end = Walk_End::Done;
        Error detail;
        {
            const std::lock_guard lock(inbox_.mutex);
            if (!walk_ || inbox_.walk_number == 0)
                return;
            batch.swap(inbox_.objects);
            finished = inbox_.finished;
            end = inbox_.end;
            detail = inbox_.detail;
            inbox_.woken = false;
        }
        flush_.stop();
        since_flush_.restart();
        if (!batch.empty()) {
            found_ += static_cast<int>(batch.size());
            emit Objects_Found(batch);
            emit Progress(found_);
        }
        // A slot above may have stopped this walk or started the next one.
        if (finished && walk_ == walk) {
            {
                const std::lock_guard lock(inbox_.mutex);
                inbox_.walk_number = 0;
            }
            walk_ = 0;
            emit Finished(end, detail);
        }
    }

    Inbox inbox_;
    QTimer flush_;
    QElapsedTimer since_flush_;
    uint64_t walk_ = 0; // the engine's id of the walk running, 0 for none
    uint64_t next_walk_ = 1;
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
