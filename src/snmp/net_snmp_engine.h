// The probes and walks of the program: the sessions they open and the messages they send, on the
// one thread that owns net-snmp's state (Net_SNMP_Thread), since the library's globals are not
// thread-safe.
#pragma once

#include "snmp/probe_options.h"
#include "snmp/probe_request.h"
#include "snmp/probe_result.h"
#include "snmp/snmp_object.h"
#include "snmp/walk_request.h"
#include "workspace/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Net_SNMP_Engine {
public:
    static Net_SNMP_Engine& Instance();
    ~Net_SNMP_Engine();

    // Runs `job` on the owner thread and returns when it has run.
    void Call(const std::function<void()>& job);

    // Starts a probe and returns its id at once. The callbacks run on the owner thread: one per row
    // in the order the answers come, then `finished` once.
    using Row_Callback = std::function<void(const Probe_Result&)>;
    using Finished_Callback = std::function<void()>;
    uint64_t Start(std::vector<Probe_Request> requests, const Probe_Options& options, Row_Callback row_done,
                   Finished_Callback finished);

    // Starts a walk and returns its id at once; the start is read and the MIB modules are loaded on
    // the owner thread. The callbacks run there: `found` with the objects of each answer, in OID
    // order, then `finished` once, also after a walk that could not start.
    using Found_Callback = std::function<void(std::vector<SNMP_Object>&&)>;
    using Walk_Finished_Callback = std::function<void(Walk_End, const Error&)>;
    uint64_t Start_Walk(const Walk_Request& request, Found_Callback found, Walk_Finished_Callback finished);

    // Drops the probe's or walk's requests in flight and those not sent yet. When this returns, none
    // of its callbacks runs or will run.
    void Cancel(uint64_t probe);

    struct State;

private:
    Net_SNMP_Engine();
    std::unique_ptr<State> state_;
};

// Runs a probe to its end on the owner thread and waits for it: for the command line and benchmarks.
std::vector<Probe_Result> Probe_And_Wait(const std::vector<Probe_Request>& requests, const Probe_Options& options);
