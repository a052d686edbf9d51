// A walker for tests of the windows: the test decides what each walk finds and how it ends.
#pragma once

#include "snmp/agent_walker.h"

#include <vector>

class Fake_Agent_Walker final : public Agent_Walker {
public:
    using Agent_Walker::Agent_Walker;

    void Start(const Walk_Request& request) override
    {
        if (running_)
            Stop();
        started.push_back(request);
        found_ = 0;
        running_ = true;
    }
    void Stop() override
    {
        if (!running_)
            return;
        running_ = false;
        ++stops;
        emit Finished(Walk_End::Stopped, Error());
    }
    bool Running() const override { return running_; }

    // A batch of the running walk, with its progress.
    void Find(const std::vector<SNMP_Object>& objects)
    {
        if (!running_)
            return;
        found_ += static_cast<int>(objects.size());
        emit Objects_Found(objects);
        emit Progress(found_);
    }
    void End(Walk_End end, const Error& detail = Error())
    {
        if (!running_)
            return;
        running_ = false;
        emit Finished(end, detail);
    }
    // A detail in the library's words, as net-snmp or the agent gives it.
    void End(Walk_End end, const QString& words) { End(end, Error({}, 0, 0, words)); }

    std::vector<Walk_Request> started;
    int stops = 0;

private:
    bool running_ = false;
    int found_ = 0;
};
