#include "snmp/net_snmp_engine.h"

#include "snmp/net_snmp_log.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include "snmp/net_snmp_oid.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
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

// Has the kernel note when each datagram reaches the socket (the first ask turns that on).
void Stamp_Arrivals(int fd)
{
    timeval unused{};
    ioctl(fd, SIOCGSTAMP, &unused);
}

// From sending to the answer's arrival at the socket: an answer that waited there while this thread
// was busy with other rows does not count that wait.
double Round_Trip_Ms(Clock::time_point sent, int fd)
{
    const double elapsed = Elapsed_Ms(sent);
    timeval arrived{};
    if (fd < 0 || ioctl(fd, SIOCGSTAMP, &arrived) != 0)
        return elapsed;
    const auto since_arrival = std::chrono::system_clock::now()
        - std::chrono::system_clock::time_point(std::chrono::seconds(arrived.tv_sec)
                                               + std::chrono::microseconds(arrived.tv_usec));
    const double waited = std::chrono::duration<double, std::milli>(since_arrival).count();
    return waited > 0 && waited < elapsed ? elapsed - waited : elapsed;
}

QString Hex(const u_char* bytes, size_t length)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length))
                                   .toHex(' ')
                                   .toUpper());
}

Probe_Value Value_Of(const netsnmp_variable_list* vb)
{
    Probe_Value v;
    const auto number = [&v](const char* type, bool negative, uint64_t magnitude) {
        v.kind = Value_Kind::Number;
        v.type = QString::fromLatin1(type);
        v.negative = negative;
        v.magnitude = magnitude;
        v.text = (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude);
    };
    switch (vb->type) {
    case ASN_INTEGER: {
        const long n = *vb->val.integer;
        number("INTEGER", n < 0, n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
        break;
    }
    case ASN_COUNTER: number("Counter32", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_GAUGE: number("Gauge32", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_TIMETICKS: number("TimeTicks", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_UINTEGER: number("UInteger32", false, static_cast<uint32_t>(*vb->val.integer)); break;
    case ASN_COUNTER64:
        number("Counter64", false, (uint64_t{vb->val.counter64->high} << 32) | vb->val.counter64->low);
        break;
    case ASN_OCTET_STR: {
        v.kind = Value_Kind::Text;
        v.type = QStringLiteral("OCTET STRING");
        v.bytes = static_cast<qsizetype>(vb->val_len);
        const char* s = reinterpret_cast<const char*>(vb->val.string);
        const bool printable = std::all_of(s, s + vb->val_len, [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 || c == '\n' || c == '\r' || c == '\t';
        });
        v.text = printable ? QString::fromUtf8(s, v.bytes) : Hex(vb->val.string, vb->val_len);
        break;
    }
    case ASN_OBJECT_ID: {
        v.kind = Value_Kind::OID;
        v.type = QStringLiteral("OBJECT IDENTIFIER");
        QStringList parts;
        for (size_t k = 0; k < vb->val_len / sizeof(oid); ++k)
            parts << QString::number(vb->val.objid[k]);
        v.text = parts.join(QLatin1Char('.'));
        break;
    }
    case ASN_IPADDRESS: {
        v.kind = Value_Kind::Other;
        v.type = QStringLiteral("IpAddress");
        const u_char* b = vb->val.string;
        v.text = vb->val_len == 4 ? QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3])
                                  : Hex(b, vb->val_len);
        break;
    }
    case ASN_NULL:
        v.kind = Value_Kind::Other;
        v.type = QStringLiteral("NULL");
        break;
    default:
        v.kind = Value_Kind::Other;
        v.type = QStringLiteral("type 0x%1").arg(vb->type, 2, 16, QLatin1Char('0'));
        v.text = Hex(vb->val.string, vb->val_len);
        break;
    }
    return v;
}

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

int On_Message(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic)
{
    auto* f = static_cast<Flight*>(magic);
    if (f->done)
        return 1;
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
    const bool answer = operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR;
    f->result.round_trip_ms = answer ? Round_Trip_Ms(f->sent, f->fd) : Elapsed_Ms(f->sent);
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
    // The kernel turns arrival stamps on a moment after the first socket asks; one socket asking for
    // the engine's whole life keeps them on for every probe's sockets.
    const int stamp_keeper = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (stamp_keeper >= 0)
        Stamp_Arrivals(stamp_keeper);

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
    if (stamp_keeper >= 0)
        close(stamp_keeper);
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
        Stamp_Arrivals(f.fd);
    }
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    if (!f.discovery) {
        oid name_oid[MAX_OID_LEN];
        size_t length = 0;
        if (!Parse_Numeric_OID(r.oid, name_oid, &length)) {
            snmp_free_pdu(pdu);
            f.done = true;
            // A name the MIB modules did not translate: the converter could not send it either.
            f.result.outcome = Probe_Outcome::Not_Sent;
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
