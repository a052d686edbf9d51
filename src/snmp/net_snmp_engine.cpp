#include "snmp/net_snmp_engine.h"

#include "snmp/engine_runs.h"
#include "snmp/mib_translator.h"
#include "snmp/net_snmp_thread.h"
#include "snmp/numeric_oid.h"
#include "snmp/probe_answer.h"
#include "snmp/usm_users.h"
#include "snmp/walk_answer.h"
#include "workspace/text_ids.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>

namespace {

QString Endpoint(const Probe_Request& r, const Probe_Options& o)
{
    return r.agent + QLatin1Char(':') + QString::number(o.port);
}

} // namespace

// The engine's part of the owner thread's round: it fills each run's flights up to the run's limit,
// hands on what is done, and takes the sockets the kernel reports an error on.
struct Net_SNMP_Engine::State final : Net_SNMP_Thread::Round {
    std::atomic<uint64_t> next_run = 1;
    int stamp_keeper = -1;

    // Owner thread only from here on.
    std::list<std::unique_ptr<Run>> runs;
    std::list<std::unique_ptr<Flight>> flights;
    USM_Users users;

    void Before_Wait() override
    {
        do {
            for (auto& run : runs)
                Fill(*run);
        } while (Sweep());
    }
    void Readable(fd_set& readable) override;

    void Attach();
    void Detach();
    void Fill(Run& run);
    bool Sweep();
    void Open(Flight& f, const Agent_Engine* engine);
    Session* Session_For(Flight& f, const Agent_Engine* engine);
    bool User_Busy(Run& run, const Flight& f, const Agent_Engine& engine);
    void Close(Session& s);
    void Close_Sessions(Run& run);
    void Drop(uint64_t run_id);
    void Begin_Walk(uint64_t id, const Walk_Request& request, Found_Callback found, Walk_Finished_Callback finished);
};

void Net_SNMP_Engine::State::Attach()
{
    Net_SNMP_Thread::Instance().Set_Round(this);
    // The kernel turns arrival stamps on a moment after the first socket asks; one socket asking for
    // the engine's whole life keeps them on for every probe's sockets.
    stamp_keeper = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (stamp_keeper >= 0)
        Stamp_Arrivals(stamp_keeper);
}

void Net_SNMP_Engine::State::Detach()
{
    Net_SNMP_Thread::Instance().Set_Round(nullptr);
    for (auto& f : flights)
        f->done = true;
    for (auto& run : runs)
        Close_Sessions(*run);
    flights.clear();
    runs.clear();
    if (stamp_keeper >= 0)
        close(stamp_keeper);
}

void Net_SNMP_Engine::State::Readable(fd_set& readable)
{
    // With IP_RECVERR the kernel reports the ICMP answer of a port where nothing listens; net-snmp
    // would only see a time-out. Every message of a session goes to that port.
    for (auto& run : runs) {
        for (auto& [key, s] : run->sessions) {
            if (!s->handle || s->fd < 0 || !FD_ISSET(s->fd, &readable))
                continue;
            int error = 0;
            socklen_t length = sizeof error;
            if (getsockopt(s->fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error == 0)
                continue;
            FD_CLR(s->fd, &readable);
            for (auto& f : flights) {
                if (f->session != s.get() || f->done)
                    continue;
                f->done = true;
                Unreachable(*f, error, 0);
                f->result.round_trip_ms = Elapsed_Ms(f->sent);
            }
            Close(*s);
        }
    }
}

void Net_SNMP_Engine::State::Open(Flight& f, const Agent_Engine* engine)
{
    const Library_Error_Scope clean(Library_Error_Scope::On_Entry_And_Exit);
    Session* session = Session_For(f, engine);
    if (!session)
        return;
    f.session = session;
    ++session->rows;
    Walk* walk = f.discovery ? nullptr : f.run->walk.get();
    const bool bulk = walk && !walk->asking_start && f.request.version != 1;
    netsnmp_pdu* pdu = snmp_pdu_create(!walk || walk->asking_start ? SNMP_MSG_GET
                                       : bulk                      ? SNMP_MSG_GETBULK
                                                                   : SNMP_MSG_GETNEXT);
    if (bulk) {
        pdu->errstat = 0;                    // non-repeaters
        pdu->errindex = walk->repetitions;   // max-repetitions
    }
    if (walk) {
        const std::vector<oid>& from = walk->asking_start ? walk->root : walk->last;
        snmp_add_null_var(pdu, from.data(), from.size());
    } else if (f.discovery) {
        // The library's own probe: no user, no keys; the agent reports its engine ID.
        pdu->version = SNMP_VERSION_3;
        pdu->securityModel = SNMP_SEC_MODEL_USM;
        pdu->securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        pdu->securityName = strdup("");
    } else {
        const Result<Numeric_OID> name = Read_Numeric_OID(QString::fromLatin1(f.request.oid));
        if (!name) {
            snmp_free_pdu(pdu);
            f.done = true;
            // A name the MIB modules did not translate: the converter could not send it either.
            f.result.outcome = Probe_Outcome::Not_Sent;
            f.result.detail = name.error();
            return;
        }
        f.asked.assign(name->parts.begin(), name->parts.end());
        snmp_add_null_var(pdu, f.asked.data(), f.asked.size());
    }
    f.sent = Clock::now();
    if (!snmp_async_send(session->handle, pdu, On_Answer, &f)) {
        f.done = true;
        const int error = session->handle->s_snmp_errno;
        if (error == SNMPERR_TIMEOUT) {
            f.result.outcome = Probe_Outcome::Time_Out;
            f.result.detail = Words(QString::fromLatin1(snmp_api_errstring(error)));
        } else {
            // A refusal the kernel kept from an earlier message comes back from the next sendto.
            Unreachable(f, error == SNMPERR_BAD_SENDTO ? session->handle->s_errno : 0, error);
        }
        snmp_free_pdu(pdu);
    }
}

Session* Net_SNMP_Engine::State::Session_For(Flight& f, const Agent_Engine* engine)
{
    const Probe_Request& r = f.request;
    const Probe_Options& o = f.run->options;
    const auto refuse = [&f](Probe_Outcome outcome, const Error& detail) -> Session* {
        f.done = true;
        f.result.outcome = outcome;
        f.result.detail = detail;
        return nullptr;
    };
    const bool v3 = f.discovery || r.version == 3;
    // net-snmp refuses to build the message; the agent would not know an empty user either.
    if (v3 && !f.discovery && r.community_or_user.isEmpty())
        return refuse(Probe_Outcome::Unknown_User, Words(QString::fromLatin1(snmp_api_errstring(SNMPERR_BAD_SEC_NAME))));

    std::unique_ptr<Session>& slot = f.run->sessions[Session_Key(f.request, f.endpoint, f.discovery, engine ? engine->id : QByteArray())];
    if (!slot)
        slot = std::make_unique<Session>();
    Session& session = *slot;
    if (session.handle)
        return &session;

    netsnmp_session s;
    snmp_sess_init(&s);
    const QByteArray peer = QStringLiteral("udp:%1").arg(f.endpoint).toLatin1();
    s.peername = const_cast<char*>(peer.constData());
    s.timeout = static_cast<long>(o.timeout_ms) * 1000;
    s.retries = o.retries;
    Session_Credentials credentials;
    if (!Set_Credentials(s, credentials, r, f.discovery, engine ? engine->id : QByteArray(), f.run->master_keys))
        return refuse(Probe_Outcome::Authentication_Failure, Text_Error({}, Text_Password_Too_Short));
    // The user goes into net-snmp's user list as the session opens: no other keys may be there.
    const User_Id user{credentials.engine_id, QByteArray(credentials.name.constData())};
    if (v3 && !f.discovery) {
        if (Session* holder = users.Holder(user))
            Close(*holder);
        else
            USM_Users::Forget(user);
    }
    session.handle = snmp_open(&s);
    if (!session.handle) {
        if (snmp_errno == SNMPERR_BAD_SEC_NAME)
            return refuse(Probe_Outcome::Unknown_User, Words(QString::fromLatin1(snmp_api_errstring(snmp_errno))));
        Unreachable(f, 0, snmp_errno);
        f.done = true;
        return nullptr;
    }
    // snmp_open clears the flag once it has skipped its probe, and the first send would then probe
    // and wait for the answer right there.
    if (v3)
        session.handle->flags |= SNMP_FLAGS_DONT_PROBE;
    if (v3 && !f.discovery)
        users.Hold(user, session);
    if (netsnmp_transport* t = snmp_sess_transport(snmp_sess_pointer(session.handle))) {
        session.fd = t->sock;
        const int on = 1;
        setsockopt(session.fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        Stamp_Arrivals(session.fd);
    }
    return &session;
}

bool Net_SNMP_Engine::State::User_Busy(Run& run, const Flight& f, const Agent_Engine& engine)
{
    // A row whose user another session holds with other keys waits until that session is idle.
    const auto mine = run.sessions.find(Session_Key(f.request, f.endpoint, false, engine.id));
    return users.Busy_Elsewhere({engine.id, QByteArray(f.request.community_or_user.constData())},
                                mine == run.sessions.end() ? nullptr : mine->second.get());
}

void Net_SNMP_Engine::State::Close(Session& s)
{
    if (!s.handle)
        return;
    // Requests still on their way are dropped; their flights are done already.
    snmp_close(s.handle);
    s.handle = nullptr;
    s.fd = -1;
    users.Release(s);
}

void Net_SNMP_Engine::State::Close_Sessions(Run& run)
{
    for (auto& [key, s] : run.sessions)
        Close(*s);
    run.sessions.clear();
}

void Net_SNMP_Engine::State::Fill(Run& run)
{
    for (auto it = run.waiting.begin(); it != run.waiting.end() && run.in_flight < run.options.max_in_flight;) {
        auto f = std::make_unique<Flight>();
        f->run = &run;
        f->endpoint = Endpoint(*it, run.options);
        f->request = *it;
        if (!it->refusal.isEmpty()) {
            // What the editor's checks refuse, the converter never gets to send.
            it = run.waiting.erase(it);
            ++run.in_flight;
            f->done = true;
            f->result.outcome = Probe_Outcome::Not_Sent;
            f->result.detail = Words(f->request.refusal);
            flights.push_back(std::move(f));
            continue;
        }
        Agent_Engine* engine = nullptr;
        if (it->version == 3) {
            engine = &run.engines[f->endpoint];
            if (engine->state == Agent_Engine::Unknown) {
                engine->state = Agent_Engine::Discovering;
                f->discovery = true;
                ++run.in_flight;
                Open(*f, nullptr);
                flights.push_back(std::move(f));
                ++it;
                continue;
            }
            if (engine->state == Agent_Engine::Discovering
                || (engine->state == Agent_Engine::Known && User_Busy(run, *f, *engine))) {
                ++it;
                continue;
            }
        }
        it = run.waiting.erase(it);
        ++run.in_flight;
        if (engine && engine->state == Agent_Engine::Failed) {
            f->done = true;
            f->result.outcome = engine->failure;
            f->result.detail = engine->detail;
            f->result.round_trip_ms = engine->waited_ms;
        } else {
            Open(*f, engine);
        }
        flights.push_back(std::move(f));
    }
}

bool Net_SNMP_Engine::State::Sweep()
{
    bool any = false;
    for (auto it = flights.begin(); it != flights.end();) {
        Flight& f = **it;
        if (!f.done) {
            ++it;
            continue;
        }
        any = true;
        Run& run = *f.run;
        --run.in_flight;
        if (f.session)
            --f.session->rows;
        if (f.discovery) {
            if (f.session)
                Close(*f.session);
            Agent_Engine& e = run.engines[f.endpoint];
            if (!f.engine_id.isEmpty()) {
                e.state = Agent_Engine::Known;
                e.id = f.engine_id;
            } else {
                e.state = Agent_Engine::Failed;
                e.failure = f.result.outcome;
                e.detail = f.result.detail;
                e.waited_ms = f.result.round_trip_ms;
            }
        } else if (run.walk) {
            After_Walk_Answer(run, f);
        } else {
            f.result.table_row = f.request.table_row;
            f.result.mode = f.request.mode;
            run.row_done(f.result);
        }
        it = flights.erase(it);
    }
    for (auto it = runs.begin(); it != runs.end();) {
        Run& run = **it;
        if (run.waiting.empty() && run.in_flight == 0) {
            Close_Sessions(run);
            const auto finished = std::move(run.finished);
            it = runs.erase(it);
            finished();
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

void Net_SNMP_Engine::State::Begin_Walk(uint64_t id, const Walk_Request& request, Found_Callback found,
                                        Walk_Finished_Callback finished)
{
    auto run = std::make_unique<Run>();
    run->id = id;
    run->options.port = request.port;
    run->options.timeout_ms = request.timeout_ms;
    run->options.retries = request.retries;
    run->options.max_in_flight = 1;
    run->walk = std::make_unique<Walk>();
    Walk& w = *run->walk;
    w.repetitions = std::clamp(request.max_repetitions, 1, 1000);
    w.found = std::move(found);
    // Names cost a look-up per object: none when no module is loaded, or none is wanted.
    w.naming = !request.numeric && Load_MIB_Modules(request.mib_folders);
    const Result<std::vector<oid>> start = Walk_Start(request);
    in_addr address{};
    // A host name would be looked up right here, blocking every probe and walk.
    if (inet_pton(AF_INET, request.agent.agent.toLatin1().constData(), &address) != 1) {
        run->finished = [finished = std::move(finished), agent = request.agent.agent] {
            finished(Walk_End::Not_Reachable, Text_Error({}, Text_No_IPv4_Address, {agent}));
        };
    } else if (start) {
        w.root = *start;
        w.last = w.root;
        run->waiting.push_back(request.agent);
        run->finished = [] {}; // set when the walk ends
        w.finished = std::move(finished);
    } else {
        run->finished = [finished = std::move(finished), error = start.error()] { finished(Walk_End::Bad_Start, error); };
    }
    runs.push_back(std::move(run));
}

void Net_SNMP_Engine::State::Drop(uint64_t run_id)
{
    for (auto& f : flights)
        if (f->run->id == run_id)
            f->done = true;
    for (auto& run : runs)
        if (run->id == run_id)
            Close_Sessions(*run);
    flights.remove_if([run_id](const std::unique_ptr<Flight>& f) { return f->run->id == run_id; });
    runs.remove_if([run_id](const std::unique_ptr<Run>& r) { return r->id == run_id; });
}

Net_SNMP_Engine& Net_SNMP_Engine::Instance()
{
    static Net_SNMP_Engine engine;
    return engine;
}

Net_SNMP_Engine::Net_SNMP_Engine() : state_(std::make_unique<State>())
{
    // The thread is made first, so that it outlives the engine.
    Net_SNMP_Thread::Instance().Call([s = state_.get()] { s->Attach(); });
}

Net_SNMP_Engine::~Net_SNMP_Engine()
{
    Net_SNMP_Thread::Instance().Call([s = state_.get()] { s->Detach(); });
}

void Net_SNMP_Engine::Call(const std::function<void()>& job)
{
    Net_SNMP_Thread::Instance().Call(job);
}

uint64_t Net_SNMP_Engine::Start(std::vector<Probe_Request> requests, const Probe_Options& options,
                                Row_Callback row_done, Finished_Callback finished)
{
    uint64_t id = 0;
    auto run = std::make_unique<Run>();
    run->options = options;
    run->options.max_in_flight = std::max(1, options.max_in_flight);
    run->waiting.assign(std::make_move_iterator(requests.begin()), std::make_move_iterator(requests.end()));
    run->row_done = std::move(row_done);
    run->finished = std::move(finished);
    Call([&] {
        id = state_->next_run++;
        run->id = id;
        state_->runs.push_back(std::move(run));
    });
    return id;
}

uint64_t Net_SNMP_Engine::Start_Walk(const Walk_Request& request, Found_Callback found, Walk_Finished_Callback finished)
{
    const uint64_t id = state_->next_run++;
    // Posted, not called: reading the MIB modules may take a while and the caller must not wait.
    Net_SNMP_Thread::Instance().Post([s = state_.get(), id, request, found = std::move(found), finished = std::move(finished)]() mutable {
        s->Begin_Walk(id, request, std::move(found), std::move(finished));
    });
    return id;
}

void Net_SNMP_Engine::Cancel(uint64_t probe)
{
    Call([&] { state_->Drop(probe); });
}

std::vector<Probe_Result> Probe_And_Wait(const std::vector<Probe_Request>& requests, const Probe_Options& options)
{
    std::vector<Probe_Result> results;
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    Net_SNMP_Engine::Instance().Start(
        requests, options,
        [&](const Probe_Result& r) {
            const std::lock_guard lock(mutex);
            results.push_back(r);
        },
        [&] {
            const std::lock_guard lock(mutex);
            finished = true;
            changed.notify_all();
        });
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return finished; });
    return results;
}
