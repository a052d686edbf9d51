#include "snmp/batch_inbox.h"
#include "snmp/net_snmp_engine.h"
#include "snmp/snmp_prober.h"

#include <malloc.h>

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

// A probe's end says nothing more than that it came.
struct Probe_Ending {};

class Net_SNMP_Prober final : public SNMP_Prober {
public:
    explicit Net_SNMP_Prober(QObject* parent)
        : SNMP_Prober(parent), inbox_(this, Batch_Interval_Ms, false, [this] { Flush(); })
    {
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
        const uint64_t number = inbox_.Open();
        // The callbacks run on the engine's thread. A result of a cancelled run carries an old number
        // and is dropped there.
        run_ = Net_SNMP_Engine::Instance().Start(
            requests, options, [this, number](const Probe_Result& r) { inbox_.Add(number, r); },
            [this, number] { inbox_.Finish(number, {}); });
        emit Progress(0, total_);
    }

    void Cancel() override
    {
        if (!run_)
            return;
        Net_SNMP_Engine::Instance().Cancel(run_);
        run_ = 0;
        inbox_.Close();
        emit Finished(true);
        Give_Memory_Back();
    }

    bool Running() const override { return run_ != 0; }

private:
    void Flush()
    {
        inbox_.Hand_On(
            run_,
            [this](const std::vector<Probe_Result>& results) {
                done_ += static_cast<int>(results.size());
                emit Rows_Done(results);
                emit Progress(done_, total_);
            },
            [this](Probe_Ending) {
                emit Finished(false);
                Give_Memory_Back();
            });
    }

    Batch_Inbox<Probe_Result, Probe_Ending> inbox_;
    uint64_t run_ = 0; // the engine's id of the probe running, 0 for none
    int total_ = 0;
    int done_ = 0;
};

} // namespace

std::unique_ptr<SNMP_Prober> Make_Net_SNMP_Prober(QObject* parent)
{
    return std::make_unique<Net_SNMP_Prober>(parent);
}
