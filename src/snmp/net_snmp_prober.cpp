#include "snmp/net_snmp_engine.h"
#include "snmp/snmp_prober.h"

namespace {

class Net_SNMP_Prober final : public SNMP_Prober {
public:
    using SNMP_Prober::SNMP_Prober;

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
        // The callbacks run on the engine's thread; each result is handed to this object's thread.
        // A result queued before a Cancel carries the old run number and is dropped there.
        const uint64_t run = Net_SNMP_Engine::Instance().Start(
            requests, options,
            [this, run_number = next_run_](const Probe_Result& r) {
                QMetaObject::invokeMethod(this, [this, r, run_number] { Deliver(run_number, r); },
                                          Qt::QueuedConnection);
            },
            [this, run_number = next_run_] {
                QMetaObject::invokeMethod(this, [this, run_number] { End(run_number); }, Qt::QueuedConnection);
            });
        run_ = run;
        run_number_ = next_run_++;
        emit Progress(0, total_);
    }

    void Cancel() override
    {
        if (!run_)
            return;
        Net_SNMP_Engine::Instance().Cancel(run_);
        run_ = 0;
        run_number_ = 0;
        emit Finished(true);
    }

    bool Running() const override { return run_ != 0; }

private:
    void Deliver(uint64_t run_number, const Probe_Result& r)
    {
        if (run_number != run_number_)
            return;
        ++done_;
        emit Row_Done(r);
        emit Progress(done_, total_);
    }

    void End(uint64_t run_number)
    {
        if (run_number != run_number_)
            return;
        run_ = 0;
        run_number_ = 0;
        emit Finished(false);
    }

    uint64_t run_ = 0;        // the engine's id of the probe running, 0 for none
    uint64_t run_number_ = 0; // ours, known before the engine answers
    uint64_t next_run_ = 1;
    int total_ = 0;
    int done_ = 0;
};

} // namespace

std::unique_ptr<SNMP_Prober> Make_Net_SNMP_Prober(QObject* parent)
{
    return std::make_unique<Net_SNMP_Prober>(parent);
}
