// 900 requests against a local snmpd: the whole table is tested within 2 s, and SNMPv3 authPriv
// within twice the time of net-snmp's own single-session loop of the same GETs, measured here.
#include "../tests/snmp/local_agent.h"

#include "format/snmp_request_table.h"
#include "snmp/net_snmp_engine.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <memory>

namespace {

namespace Setup = Local_Agent_Setup;

// One agent for every benchmark of the program.
struct Bench_Agent {
    Bench_Agent()
    {
        // QCoreApplication keeps references to argc and argv for as long as it lives, so these
        // must not be locals of the constructor.
        static char name[] = "probe_bench";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        app = std::make_unique<QCoreApplication>(argc, argv);
        QString why;
        // A constructor cannot skip a benchmark, so the reason is kept and each benchmark looks at
        // it before it runs.
        if (!agent.Start(&why))
            error = why.toStdString();
    }
    // Declared before the agent and thus destroyed after it, so the application object is still
    // there while the agent is torn down.
    std::unique_ptr<QCoreApplication> app;
    Local_Agent agent;
    std::string error;
};

Bench_Agent& Agent()
{
    // Constructed on the first call, from within the first benchmark that runs, not when the
    // program is loaded. Later calls get the same agent, or the same error.
    static Bench_Agent bench;
    return bench;
}

// The rows of the table: sysDescr.0 with the agent's SHA/AES user, or its read community.
std::vector<Probe_Request> Rows(bool v3)
{
    std::vector<Probe_Request> requests;
    for (int row = 0; row < SNMP_Table_Rows; ++row) {
        Probe_Request r = Local_Agent::Request(row);
        if (v3) {
            r.version = 3;
            r.community_or_user = "user_sha_aes";
            r.security = Probe_Security::Auth_Priv;
            r.auth = Probe_Auth::SHA;
            r.priv = Probe_Priv::AES;
            r.auth_pass = Setup::Auth_Pass;
            r.priv_pass = Setup::Priv_Pass;
        }
        requests.push_back(r);
    }
    return requests;
}

void Probe_Rows(benchmark::State& state, bool v3)
{
    if (!Agent().error.empty()) {
        state.SkipWithError(Agent().error.c_str());
        return;
    }
    // Built outside the loop, so only the probing is timed.
    const std::vector<Probe_Request> requests = Rows(v3);
    Probe_Options options;
    options.port = Agent().agent.Port();
    for (auto _ : state) {
        const std::vector<Probe_Result> results = Probe_And_Wait(requests, options);
        benchmark::DoNotOptimize(results.data());
        // The sizes are compared first because all_of is true for an empty list. Timings count
        // only if each row was answered: failed rows could take more or less time than real
        // answers.
        const bool all = results.size() == requests.size()
                         && std::all_of(results.begin(), results.end(),
                                        [](const Probe_Result& r) { return r.outcome == Probe_Outcome::Answered; });
        if (!all)
            state.SkipWithError("a row was not answered");
    }
}

// What an engineer's own tool does: one session (engine ID probe and keys once), then one
// synchronous GET after the other. It runs on the engine's thread, the one owner of net-snmp.
bool Net_SNMP_Loop(int port, bool v3)
{
    bool ok = true;
    // The lambda uses this function's locals by reference and `ok` is read right after, so this
    // relies on Call returning only when the lambda is done.
    Net_SNMP_Engine::Instance().Call([&] {
        netsnmp_session s;
        // Fills in the defaults and so has to come before the fields are set.
        snmp_sess_init(&s);
        const QByteArray peer = "udp:127.0.0.1:" + QByteArray::number(port);
        s.peername = const_cast<char*>(peer.constData());
        // In microseconds: one second, and with one retry a lost GET costs about two.
        s.timeout = 1000000;
        s.retries = 1;
        // The session only points at `peer`, `user` and `community`. They are declared outside the
        // branches so that they still exist when snmp_open reads them.
        QByteArray user = "user_sha_aes";
        QByteArray community = Setup::Read_Community;
        if (v3) {
            s.version = SNMP_VERSION_3;
            s.securityName = user.data();
            s.securityNameLen = static_cast<size_t>(user.size());
            s.securityLevel = SNMP_SEC_LEVEL_AUTHPRIV;
            s.securityAuthProto = usmHMACSHA1AuthProtocol;
            s.securityAuthProtoLen = USM_AUTH_PROTO_SHA_LEN;
            s.securityPrivProto = usmAESPrivProtocol;
            s.securityPrivProtoLen = USM_PRIV_PROTO_AES_LEN;
            const auto key = [&](const char* pass, u_char* out, size_t* length) {
                *length = USM_AUTH_KU_LEN;
                // `length` goes in as the size of the buffer and comes back as the length of the
                // key, so it must be set before each call. The privacy key is made with the
                // authentication hash as well, as SNMPv3's user-based security defines it.
                generate_Ku(s.securityAuthProto, static_cast<u_int>(s.securityAuthProtoLen),
                            reinterpret_cast<const u_char*>(pass), strlen(pass), out, length);
            };
            key(Setup::Auth_Pass, s.securityAuthKey, &s.securityAuthKeyLen);
            key(Setup::Priv_Pass, s.securityPrivKey, &s.securityPrivKeyLen);
        } else {
            s.version = SNMP_VERSION_2c;
            s.community = reinterpret_cast<u_char*>(community.data());
            s.community_len = static_cast<size_t>(community.size());
        }
        netsnmp_session* session = snmp_open(&s);
        if (!session) {
            ok = false;
            // Leaves only the lambda; the failure reaches the caller through `ok`.
            return;
        }
        const oid sys_descr[] = {1, 3, 6, 1, 2, 1, 1, 1, 0};
        for (int row = 0; row < SNMP_Table_Rows && ok; ++row) {
            // A new PDU for each GET, because snmp_synch_response takes over the one it is given.
            netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
            snmp_add_null_var(pdu, sys_descr, std::size(sys_descr));
            netsnmp_pdu* response = nullptr;
            // The type has to be checked too: from version 2c on, a missing object comes back
            // without an error status, as an exception in the variable's type. The response is
            // tested for null before it is read.
            ok = snmp_synch_response(session, pdu, &response) == STAT_SUCCESS && response
                 && response->errstat == SNMP_ERR_NOERROR && response->variables
                 && response->variables->type == ASN_OCTET_STR;
            // The response belongs to the caller and is freed even when the check above failed.
            if (response)
                snmp_free_pdu(response);
        }
        snmp_close(session);
    });
    return ok;
}

void Loop_Rows(benchmark::State& state, bool v3)
{
    if (!Agent().error.empty()) {
        state.SkipWithError(Agent().error.c_str());
        return;
    }
    // Each pass is a whole loop, so opening the session and, for version 3, deriving the keys are
    // timed along with the 900 GETs.
    for (auto _ : state)
        if (!Net_SNMP_Loop(Agent().agent.Port(), v3))
            state.SkipWithError("a GET of the loop was not answered");
}

void BM_Probe_900_Rows(benchmark::State& state) { Probe_Rows(state, false); }
void BM_Probe_900_V3_AuthPriv_Rows(benchmark::State& state) { Probe_Rows(state, true); }
void BM_Net_SNMP_Loop_900_V2c_GETs(benchmark::State& state) { Loop_Rows(state, false); }
void BM_Net_SNMP_Loop_900_V3_AuthPriv_GETs(benchmark::State& state) { Loop_Rows(state, true); }

} // namespace

// The iterations are fixed at 5, so each benchmark sends 3 * 5 * 900 = 13,500 requests, retries
// aside.
BENCHMARK(BM_Probe_900_Rows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Net_SNMP_Loop_900_V2c_GETs)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
// Registered just before the loop it is measured against, so the two results stand one above the
// other. The loop's work is done on the engine's thread, so compare wall times: the CPU time is by
// default that of the benchmark's own thread.
BENCHMARK(BM_Probe_900_V3_AuthPriv_Rows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Net_SNMP_Loop_900_V3_AuthPriv_GETs)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
