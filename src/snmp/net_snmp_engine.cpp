#include "snmp/net_snmp_engine.h"

#include "snmp/net_snmp_log.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include "snmp/net_snmp_oid.h"
#include "snmp/net_snmp_value.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Run;

// One message on the wire: a row's GET, or the engine ID discovery of an SNMPv3 agent.
struct Flight {
    Run* run = nullptr;
    Probe_Request request;
    bool discovery = false;
    QString endpoint;
    netsnmp_session* session = nullptr;
    int fd = -1;
    Clock::time_point sent;
    bool done = false;
    Probe_Result result;
    QByteArray engine_id;
};

// What is known of an SNMPv3 agent's engine ID during one probe.
struct Agent_Engine {
    enum State { Unknown, Discovering, Known, Failed } state = Unknown;
    QByteArray id;
    Probe_Outcome failure = Probe_Outcome::Time_Out;
    QString detail;
};

struct Run {
    uint64_t id = 0;
    Probe_Options options;
    std::deque<Probe_Request> waiting;
    Net_SNMP_Engine::Row_Callback row_done;
    Net_SNMP_Engine::Finished_Callback finished;
    int in_flight = 0;
    QHash<QString, Agent_Engine> engines;
    QSet<QString> users_in_flight; // an SNMPv3 user is held in net-snmp's user list while in flight
};

QString Endpoint(const Probe_Request& r, const Probe_Options& o)
{
    return r.agent + QLatin1Char(':') + QString::number(o.port);
}

QString User_Key(const QString& endpoint, const Probe_Request& r)
{
    return endpoint + QLatin1Char('\n') + QString::fromLatin1(r.community_or_user);
}

double Elapsed_Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// net-snmp keeps its last error and a detail text in globals, and the detail is appended to the next
// message asked for, whichever row that is: a row's work leaves them cleared. A message callback
// reads what the library set for it first, so only a row's start clears them on entry too.
class Library_Error_Scope {
public:
    enum When { On_Exit, On_Entry_And_Exit };
    explicit Library_Error_Scope(When when)
    {
        if (when == On_Entry_And_Exit)
            Clear();
    }
    ~Library_Error_Scope() { Clear(); }
    Library_Error_Scope(const Library_Error_Scope&) = delete;
    Library_Error_Scope& operator=(const Library_Error_Scope&) = delete;

private:
    static void Clear()
    {
        snmp_api_errstring(SNMPERR_SUCCESS); // reading the message forgets the detail
        snmp_errno = SNMPERR_SUCCESS;
    }
};

void Read_Answer(Flight& f, const netsnmp_pdu* pdu)
{
    Probe_Result& r = f.result;
    if (pdu->command == SNMP_MSG_REPORT) {
        const int type = snmpv3_get_report_type(const_cast<netsnmp_pdu*>(pdu));
        r.detail = QString::fromLatin1(snmp_api_errstring(type));
        switch (type) {
        case SNMPERR_AUTHENTICATION_FAILURE:
        case SNMPERR_DECRYPTION_ERR:
        case SNMPERR_UNSUPPORTED_SEC_LEVEL:
            r.outcome = Probe_Outcome::Authentication_Failure;
            break;
        case SNMPERR_UNKNOWN_USER_NAME:
            r.outcome = Probe_Outcome::Unknown_User;
            break;
        default:
            r.outcome = Probe_Outcome::Agent_Error;
            break;
        }
        return;
    }
    if (pdu->errstat != SNMP_ERR_NOERROR) {
        r.detail = QString::fromLatin1(snmp_errstring(static_cast<int>(pdu->errstat)));
        // SNMPv1 says noSuchName for a missing object and a missing instance alike.
        r.outcome = pdu->errstat == SNMP_ERR_NOSUCHNAME ? Probe_Outcome::No_Such_Object : Probe_Outcome::Agent_Error;
        return;
    }
    const netsnmp_variable_list* vb = pdu->variables;
    if (!vb) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = QStringLiteral("the answer holds no value");
        return;
    }
    switch (vb->type) {
    case SNMP_NOSUCHOBJECT:
        r.outcome = Probe_Outcome::No_Such_Object;
        return;
    case SNMP_NOSUCHINSTANCE:
        r.outcome = Probe_Outcome::No_Such_Instance;
        return;
    case SNMP_ENDOFMIBVIEW:
        r.outcome = Probe_Outcome::No_Such_Object;
        r.detail = QStringLiteral("endOfMibView");
        return;
    default:
        break;
    }
    r.outcome = Probe_Outcome::Answered;
    r.value = Value_Of(vb);
    r.fit = Check_Fit(f.request, r.value);
}

// False for a datagram from another address or port than the agent's: the socket takes answers
// from anyone, and net-snmp matches them by request ID alone.
bool From_The_Agent(const Flight& f, const netsnmp_pdu* pdu)
{
    in_addr agent {};
    if (!pdu || !pdu->transport_data || pdu->transport_data_length < static_cast<int>(sizeof(netsnmp_indexed_addr_pair))
        || inet_pton(AF_INET, f.request.agent.toLatin1().constData(), &agent) != 1)
        return true;
    const sockaddr_in& from = static_cast<const netsnmp_indexed_addr_pair*>(pdu->transport_data)->remote_addr.sin;
    return from.sin_family == AF_INET && from.sin_addr.s_addr == agent.s_addr
        && ntohs(from.sin_port) == f.run->options.port;
}

int On_Message(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic)
{
    const Library_Error_Scope clean(Library_Error_Scope::On_Exit);
    auto* f = static_cast<Flight*>(magic);
    if (f->done)
        return 1;
    // Not handled: the request keeps waiting for its agent's answer.
    if ((operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR)
        && !From_The_Agent(*f, pdu))
        return 0;
    // net-snmp hands the discovery's report over as a security error; it carries the engine ID all the same.
    if (f->discovery && pdu && pdu->securityEngineIDLen > 0
        && (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR)) {
        f->engine_id = QByteArray(reinterpret_cast<const char*>(pdu->securityEngineID),
                                  static_cast<qsizetype>(pdu->securityEngineIDLen));
        f->result.outcome = Probe_Outcome::Answered;
        f->result.round_trip_ms = Elapsed_Ms(f->sent);
        f->done = true;
        return 1;
    }
    switch (operation) {
    case NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE:
        if (f->discovery) {
            f->engine_id = QByteArray(reinterpret_cast<const char*>(pdu->securityEngineID),
                                      static_cast<qsizetype>(pdu->securityEngineIDLen));
            f->result.outcome = f->engine_id.isEmpty() ? Probe_Outcome::Agent_Error : Probe_Outcome::Answered;
            if (f->engine_id.isEmpty())
                f->result.detail = QStringLiteral("the agent gave no engine ID");
        } else {
            Read_Answer(*f, pdu);
        }
        break;
    case NETSNMP_CALLBACK_OP_TIMED_OUT:
        f->result.outcome = Probe_Outcome::Time_Out;
        break;
    case NETSNMP_CALLBACK_OP_SEND_FAILED:
        f->result.outcome = Probe_Outcome::Not_Reachable;
        f->result.detail = QString::fromLatin1(snmp_api_errstring(snmp_errno));
        break;
    case NETSNMP_CALLBACK_OP_SEC_ERROR:
        // The agent's report says which: a wrong password, an unknown user...
        if (pdu && pdu->command == SNMP_MSG_REPORT && !f->discovery) {
            Read_Answer(*f, pdu);
        } else {
            f->result.outcome = Probe_Outcome::Authentication_Failure;
            f->result.detail = QString::fromLatin1(snmp_api_errstring(snmp_errno));
        }
        break;
    default:
        return 1; // a resend or a connection event: the message is still on its way
    }
    f->result.round_trip_ms = Elapsed_Ms(f->sent);
    f->done = true;
    return 1;
}

} // namespace

struct Net_SNMP_Engine::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool stop = false;
    int wake_fd = -1;
    std::thread::id owner;
    std::thread thread;

    // Owner thread only from here on.
    uint64_t next_run = 1;
    std::list<std::unique_ptr<Run>> runs;
    std::list<std::unique_ptr<Flight>> flights;

    void Post(std::function<void()> job)
    {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(wake_fd, &one, sizeof one);
    }

    void Main();
    void Fill(Run& run);
    bool Sweep();
    void Open(Flight& f, const Agent_Engine* engine);
    void Close(Flight& f);
    void Check_Socket_Errors(fd_set& readable);
    void Drop(uint64_t run_id);
};

void Net_SNMP_Engine::State::Main()
{
    Capture_Net_SNMP_Log();
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 1);
    init_snmp("sw51820");
    Take_Net_SNMP_Log(); // the built-in module list is not what the user asked for

    for (;;) {
        std::deque<std::function<void()>> todo;
        bool stopping = false;
        {
            const std::lock_guard lock(mutex);
            todo.swap(jobs);
            stopping = stop;
        }
        for (auto& job : todo)
            job();
        if (stopping)
            break;
        do {
            for (auto& run : runs)
                Fill(*run);
        } while (Sweep());

        fd_set readable;
        FD_ZERO(&readable);
        int count = 0;
        int block = 0;
        timeval timeout{3600, 0};
        snmp_select_info(&count, &readable, &timeout, &block);
        FD_SET(wake_fd, &readable);
        count = std::max(count, wake_fd + 1);
        const int ready = select(count, &readable, nullptr, nullptr, &timeout);
        if (ready > 0) {
            if (FD_ISSET(wake_fd, &readable)) {
                uint64_t value = 0;
                [[maybe_unused]] const ssize_t n = read(wake_fd, &value, sizeof value);
                FD_CLR(wake_fd, &readable);
            }
            Check_Socket_Errors(readable);
            snmp_read(&readable);
        }
        snmp_timeout();
    }
    for (auto& f : flights)
        Close(*f);
    flights.clear();
    runs.clear();
    snmp_shutdown("sw51820");
}

void Net_SNMP_Engine::State::Check_Socket_Errors(fd_set& readable)
{
    // With IP_RECVERR the kernel reports the ICMP answer of a port where nothing listens; net-snmp
    // would only see a time-out.
    for (auto& f : flights) {
        if (f->done || f->fd < 0 || !FD_ISSET(f->fd, &readable))
            continue;
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(f->fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error == 0)
            continue;
        f->done = true;
        f->result.outcome = Probe_Outcome::Not_Reachable;
        f->result.detail = QString::fromLocal8Bit(std::strerror(error));
        f->result.round_trip_ms = Elapsed_Ms(f->sent);
        FD_CLR(f->fd, &readable);
    }
}

void Net_SNMP_Engine::State::Open(Flight& f, const Agent_Engine* engine)
{
    const Library_Error_Scope clean(Library_Error_Scope::On_Entry_And_Exit);
    const Probe_Request& r = f.request;
    const Probe_Options& o = f.run->options;
    netsnmp_session s;
    snmp_sess_init(&s);
    const QByteArray peer = QStringLiteral("udp:%1").arg(f.endpoint).toLatin1();
    s.peername = const_cast<char*>(peer.constData());
    s.timeout = static_cast<long>(o.timeout_ms) * 1000;
    s.retries = o.retries;
    s.callback = On_Message;
    s.callback_magic = &f;
    QByteArray name = r.community_or_user;
    QByteArray engine_id = engine ? engine->id : QByteArray();
    if (f.discovery || r.version == 3) {
        s.version = SNMP_VERSION_3;
        // The engine ID is found by a message of our own, never by the library's blocking probe.
        s.flags |= SNMP_FLAGS_DONT_PROBE;
        if (f.discovery) {
            // Any name will do: the agent reports its engine ID before it looks at the user. The first
            // send probes for the ID and waits for it, once per agent and probe; every other message
            // goes out without waiting.
            name = "sw51820-discovery";
            s.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        } else {
            s.securityEngineID = reinterpret_cast<u_char*>(engine_id.data());
            s.securityEngineIDLen = static_cast<size_t>(engine_id.size());
            s.securityLevel = r.security == Probe_Security::Auth_Priv    ? SNMP_SEC_LEVEL_AUTHPRIV
                              : r.security == Probe_Security::Auth_No_Priv ? SNMP_SEC_LEVEL_AUTHNOPRIV
                                                                           : SNMP_SEC_LEVEL_NOAUTH;
        }
        s.securityName = name.data();
        s.securityNameLen = static_cast<size_t>(name.size());
        if (!f.discovery && r.security != Probe_Security::No_Auth_No_Priv) {
            const bool md5 = r.auth == Probe_Auth::MD5;
            s.securityAuthProto = md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol;
            s.securityAuthProtoLen = md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN;
            s.securityAuthKeyLen = USM_AUTH_KU_LEN;
            const auto key = [&](const QByteArray& pass, u_char* out, size_t* length) {
                return generate_Ku(s.securityAuthProto, static_cast<u_int>(s.securityAuthProtoLen),
                                   reinterpret_cast<const u_char*>(pass.constData()), static_cast<size_t>(pass.size()),
                                   out, length) == SNMPERR_SUCCESS;
            };
            bool keys = key(r.auth_pass, s.securityAuthKey, &s.securityAuthKeyLen);
            if (keys && r.security == Probe_Security::Auth_Priv) {
                const bool des = r.priv == Probe_Priv::DES;
                s.securityPrivProto = des ? usmDESPrivProtocol : usmAESPrivProtocol;
                s.securityPrivProtoLen = des ? USM_PRIV_PROTO_DES_LEN : USM_PRIV_PROTO_AES_LEN;
                s.securityPrivKeyLen = USM_PRIV_KU_LEN;
                keys = key(r.priv_pass, s.securityPrivKey, &s.securityPrivKeyLen);
            }
            if (!keys) {
                f.done = true;
                f.result.outcome = Probe_Outcome::Authentication_Failure;
                f.result.detail = QStringLiteral("a password shorter than 8 characters is refused by SNMPv3");
                return;
            }
        }
    } else {
        s.version = r.version == 2 ? SNMP_VERSION_2c : SNMP_VERSION_1;
        s.community = reinterpret_cast<u_char*>(name.data());
        s.community_len = static_cast<size_t>(name.size());
    }
    f.session = snmp_open(&s);
    if (!f.session) {
        f.done = true;
        // An empty user is refused here; the agent would not know it either.
        f.result.outcome = snmp_errno == SNMPERR_BAD_SEC_NAME ? Probe_Outcome::Unknown_User : Probe_Outcome::Not_Reachable;
        f.result.detail = QString::fromLatin1(snmp_api_errstring(snmp_errno));
        return;
    }
    // snmp_open clears the flag once it has skipped its probe, and the first send would then probe
    // and wait for the answer right there.
    if (s.version == SNMP_VERSION_3 && !f.discovery)
        f.session->flags |= SNMP_FLAGS_DONT_PROBE;
    netsnmp_transport* t = snmp_sess_transport(snmp_sess_pointer(f.session));
    // The library's own probe waits in a loop of its own, which a socket error would keep busy.
    if (t && !f.discovery) {
        f.fd = t->sock;
        const int on = 1;
        setsockopt(f.fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    }
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    if (!f.discovery) {
        oid name_oid[MAX_OID_LEN];
        size_t length = 0;
        if (!Parse_Numeric_OID(r.oid, name_oid, &length)) {
            snmp_free_pdu(pdu);
            f.done = true;
            f.result.outcome = Probe_Outcome::No_Such_Object;
            f.result.detail = QStringLiteral("not a numeric OID: ") + QString::fromLatin1(r.oid);
            return;
        }
        snmp_add_null_var(pdu, name_oid, length);
    }
    f.sent = Clock::now();
    if (!snmp_send(f.session, pdu)) {
        f.done = true;
        f.result.outcome = f.session->s_snmp_errno == SNMPERR_TIMEOUT ? Probe_Outcome::Time_Out
                                                                      : Probe_Outcome::Not_Reachable;
        f.result.detail = QString::fromLatin1(snmp_api_errstring(f.session->s_snmp_errno));
        snmp_free_pdu(pdu);
    }
}

void Net_SNMP_Engine::State::Close(Flight& f)
{
    f.done = true;
    if (!f.session)
        return;
    snmp_close(f.session);
    f.session = nullptr;
    // The next row of this user may carry other passwords: net-snmp would keep the first keys.
    if (!f.discovery && f.request.version == 3) {
        const Agent_Engine& e = f.run->engines[f.endpoint];
        QByteArray name = f.request.community_or_user;
        if (usmUser* u = usm_get_user(reinterpret_cast<const u_char*>(e.id.constData()),
                                      static_cast<size_t>(e.id.size()), name.data())) {
            usm_remove_user(u);
            usm_free_user(u);
        }
    }
}

void Net_SNMP_Engine::State::Fill(Run& run)
{
    for (auto it = run.waiting.begin(); it != run.waiting.end() && run.in_flight < run.options.max_in_flight;) {
        const QString endpoint = Endpoint(*it, run.options);
        Agent_Engine* engine = nullptr;
        if (it->version == 3) {
            engine = &run.engines[endpoint];
            if (engine->state == Agent_Engine::Unknown) {
                engine->state = Agent_Engine::Discovering;
                auto f = std::make_unique<Flight>();
                f->run = &run;
                f->discovery = true;
                f->endpoint = endpoint;
                f->request = *it;
                ++run.in_flight;
                Open(*f, nullptr);
                flights.push_back(std::move(f));
                ++it;
                continue;
            }
            if (engine->state == Agent_Engine::Discovering
                || (engine->state == Agent_Engine::Known && run.users_in_flight.contains(User_Key(endpoint, *it)))) {
                ++it;
                continue;
            }
        }
        auto f = std::make_unique<Flight>();
        f->run = &run;
        f->endpoint = endpoint;
        f->request = *it;
        it = run.waiting.erase(it);
        ++run.in_flight;
        if (engine && engine->state == Agent_Engine::Failed) {
            f->done = true;
            f->result.outcome = engine->failure;
            f->result.detail = engine->detail;
        } else {
            if (engine)
                run.users_in_flight.insert(User_Key(endpoint, f->request));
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
        Close(f);
        --run.in_flight;
        if (f.discovery) {
            Agent_Engine& e = run.engines[f.endpoint];
            if (!f.engine_id.isEmpty()) {
                e.state = Agent_Engine::Known;
                e.id = f.engine_id;
            } else {
                e.state = Agent_Engine::Failed;
                e.failure = f.result.outcome;
                e.detail = f.result.detail;
            }
        } else {
            if (f.request.version == 3)
                run.users_in_flight.remove(User_Key(f.endpoint, f.request));
            f.result.table_row = f.request.table_row;
            f.result.mode = f.request.mode;
            run.row_done(f.result);
        }
        it = flights.erase(it);
    }
    for (auto it = runs.begin(); it != runs.end();) {
        Run& run = **it;
        if (run.waiting.empty() && run.in_flight == 0) {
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

void Net_SNMP_Engine::State::Drop(uint64_t run_id)
{
    for (auto it = flights.begin(); it != flights.end();) {
        if ((*it)->run->id == run_id) {
            Close(**it);
            it = flights.erase(it);
        } else {
            ++it;
        }
    }
    runs.remove_if([run_id](const std::unique_ptr<Run>& r) { return r->id == run_id; });
}

Net_SNMP_Engine& Net_SNMP_Engine::Instance()
{
    static Net_SNMP_Engine engine;
    return engine;
}

Net_SNMP_Engine::Net_SNMP_Engine() : state_(std::make_unique<State>())
{
    state_->wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    state_->thread = std::thread([s = state_.get()] { s->Main(); });
    state_->owner = state_->thread.get_id();
}

Net_SNMP_Engine::~Net_SNMP_Engine()
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    state_->Post([] {});
    state_->thread.join();
    close(state_->wake_fd);
}

void Net_SNMP_Engine::Call(const std::function<void()>& job)
{
    if (std::this_thread::get_id() == state_->thread.get_id()) {
        job();
        return;
    }
    std::mutex done_mutex;
    std::condition_variable done_changed;
    bool done = false;
    state_->Post([&] {
        job();
        const std::lock_guard lock(done_mutex);
        done = true;
        done_changed.notify_all();
    });
    std::unique_lock lock(done_mutex);
    done_changed.wait(lock, [&] { return done; });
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
