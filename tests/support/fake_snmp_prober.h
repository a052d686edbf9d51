// A prober for tests of the windows: the test decides each row's result and when it comes.
#pragma once

#include "snmp/snmp_prober.h"

#include <vector>

class Fake_SNMP_Prober final : public SNMP_Prober {
public:
    using SNMP_Prober::SNMP_Prober;

    void Start(const std::vector<Probe_Request>& requests, const Probe_Options& options) override
    {
        if (running_)
            Cancel();
        started = requests;
        last_options = options;
        done_ = 0;
        running_ = true;
        emit Progress(0, static_cast<int>(started.size()));
    }
    void Cancel() override
    {
        if (!running_)
            return;
        running_ = false;
        ++cancels;
        emit Finished(true);
    }
    bool Running() const override { return running_; }

    // Delivers results as one batch as the real prober would, then Finished after the last row.
    void Answer(const std::vector<Probe_Result>& results)
    {
        if (!running_)
            return;
        done_ += static_cast<int>(results.size());
        emit Rows_Done(results);
        emit Progress(done_, static_cast<int>(started.size()));
        if (done_ >= static_cast<int>(started.size())) {
            running_ = false;
            emit Finished(false);
        }
    }
    void Answer(const Probe_Result& result) { Answer(std::vector<Probe_Result>{result}); }

    std::vector<Probe_Request> started;
    Probe_Options last_options;
    int cancels = 0;

private:
    bool running_ = false;
    int done_ = 0;
};
