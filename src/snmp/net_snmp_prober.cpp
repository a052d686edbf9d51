#include "snmp/net_snmp_engine.h"
#include "snmp/snmp_prober.h"

#include <QElapsedTimer>
#include <QTimer>
#include <mutex>
#include <malloc.h>
#include <utility>

namespace {

// How often the results gathered so far are handed on: as often as a screen can show them.
constexpr int Batch_Interval_Ms = 50;

// A test of a whole table frees its buffers on two threads at its end; glibc keeps such pages for
// later unless asked, and the program would stay at its largest size after every test.
void Give_Memory_Back()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// What the engine's thread leaves for this object's thread: one wake-up per batch, not one event
// per row, so a test of 900 rows does not queue 900 events in front of the user's keys.
struct Inbox {
    std::mutex mutex;
    uint64_t run_number = 0; // the run whose results are taken; 0 takes none
    std::vector<Probe_Result> results;
    bool finished = false;
    bool woken = false; // a wake-up is on its way and will take everything in here
};

class Net_SNMP_Prober final : public SNMP_Prober {
public:
    explicit Net_SNMP_Prober(QObject* parent) : SNMP_Prober(parent)
    {
        flush_.setSingleShot(true);
        connect(&flush_, &QTimer::timeout, this, &Net_SNMP_Prober::Flush);
        since_flush_.start();
    }

    ~Net_SNMP_Prober() override
    {
        // After this no callback of the engine can reach the object.
        if (run_)
            Net_SNMP_Engine::Instance().Cancel(run_);
    }

    void Start(const std::vector<Probe_Request>& requests, const Probe_Options& options) override
    {
        if (run_)
            Cancel();
        total_ = static_cast<int>(requests.size());
        done_ = 0;
        const uint64_t run_number = next_run_++;
        {
            const std::lock_guard lock(inbox_.mutex);
            inbox_.run_number = run_number;
            inbox_.results.clear();
            inbox_.finished = false;
            inbox_.woken = false;
        }
        const auto wake = [this] {
            QMetaObject::invokeMethod(this, &Net_SNMP_Prober::Woken, Qt::QueuedConnection);
        };
        // The callbacks run on the engine's thread. A result of a cancelled run carries an old number
        // and is dropped there.
        run_ = Net_SNMP_Engine::Instance().Start(
            requests, options,
            [this, run_number, wake](const Probe_Result& r) {
                const std::lock_guard lock(inbox_.mutex);
                if (inbox_.run_number != run_number)
                    return;
                inbox_.results.push_back(r);
                if (!std::exchange(inbox_.woken, true))
                    wake();
            },
            [this, run_number, wake] {
                const std::lock_guard lock(inbox_.mutex);
                if (inbox_.run_number != run_number)
                    return;
                inbox_.finished = true;
                if (!std::exchange(inbox_.woken, true))
                    wake();
            });
        emit Progress(0, total_);
    }

    void Cancel() override
    {
        if (!run_)
            return;
        Net_SNMP_Engine::Instance().Cancel(run_);
        run_ = 0;
        {
            const std::lock_guard lock(inbox_.mutex);
            inbox_.run_number = 0;
            inbox_.results = {};
            inbox_.finished = false;
            inbox_.woken = false;
        }
        flush_.stop();
        emit Finished(true);
        Give_Memory_Back();
    }

    bool Running() const override { return run_ != 0; }

private:
    void Woken()
    {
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
        const uint64_t run = run_;
        std::vector<Probe_Result> batch;
        bool finished = false;
        {
            const std::lock_guard lock(inbox_.mutex);
            if (!run_ || inbox_.run_number == 0)
                return;
            batch.swap(inbox_.results);
            finished = inbox_.finished;
            inbox_.woken = false;
        }
        since_flush_.restart();
        if (!batch.empty()) {
            done_ += static_cast<int>(batch.size());
            emit Rows_Done(batch);
            emit Progress(done_, total_);
        }
        // A slot above may have cancelled this run or started the next one.
        if (finished && run_ == run) {
            {
                const std::lock_guard lock(inbox_.mutex);
                inbox_.run_number = 0;
            }
            run_ = 0;
            emit Finished(false);
            Give_Memory_Back();
        }
    }

    Inbox inbox_;
    QTimer flush_;
    QElapsedTimer since_flush_;
    uint64_t run_ = 0; // the engine's id of the probe running, 0 for none
    uint64_t next_run_ = 1;
    int total_ = 0;
    int done_ = 0;
};

} // namespace

std::unique_ptr<SNMP_Prober> Make_Net_SNMP_Prober(QObject* parent)
{
    return std::make_unique<Net_SNMP_Prober>(parent);
}
