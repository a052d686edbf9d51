#include "snmp/net_snmp_engine.h"

#include "snmp/mib_modules.h"
#include "snmp/mib_translator.h"
#include "snmp/net_snmp_log.h"

#include "snmp/numeric_oid.h"
#include "snmp/probe_texts.h"
#include "workspace/text_ids.h"

#include <QHash>
#include <QString>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include "snmp/net_snmp_value.h"

// net-snmp spells a GETBULK's fields as macros over errstat and errindex, which would rename the
// walk request's field of the same name: the PDU's fields are set by their real names below.
#undef non_repeaters
#undef max_repetitions

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A detail in words no text table holds: net-snmp's, the system's, or an OID.
Error Words(const QString& text)
{
    return Error({}, 0, 0, text);
}

struct Run;

// One net-snmp session: one agent and one set of credentials, shared by every row that has them
// (for SNMPv3 also one engine ID), so that its keys are derived once. The engine ID discovery of an
// agent has a session of its own.
struct Session {
    netsnmp_session* handle = nullptr;
    int fd = -1;
    int rows = 0;         // rows given to it and not swept yet
    QByteArray engine_id; // SNMPv3
    QByteArray user;      // SNMPv3: the name as net-snmp's user list holds it, up to a NUL
};

// One message on the wire: a row's GET, or the engine ID discovery of an SNMPv3 agent.
struct Flight {
    Run* run = nullptr;
    Probe_Request request;
    bool discovery = false;
    QString endpoint;
    Session* session = nullptr; // owned by the run
    Clock::time_point sent;
    bool done = false;
    Probe_Result result;
    QByteArray engine_id;
    std::vector<oid> asked;  // a row's OID in numbers
    QString answered_for;    // the OID of an answer that came for another object than `asked`
    // A walk's answer: the objects in it and whether the agent found it too big.
    std::vector<SNMP_Object> objects;
    bool too_big = false;
};

// A walk is a run of one request at a time, each going on from the last OID answered.
struct Walk {
    std::vector<oid> root; // the subtree walked
    std::vector<oid> last; // where the next request starts
    int repetitions = 25;
    bool naming = false;   // some MIB module is loaded, so objects may have names
    bool asking_start = false;
    bool ended = false;
    Error empty; // how the agent said the subtree holds nothing, in net-snmp's words
    bool past_end = false; // SNMPv1: the first GETNEXT found nothing after the start
    Walk_End end = Walk_End::Done;
    Error detail;
    int found_count = 0;
    bool answered = false; // any answer at all, even one that found nothing
    Net_SNMP_Engine::Found_Callback found;
    Net_SNMP_Engine::Walk_Finished_Callback finished;
};

// What is known of an SNMPv3 agent's engine ID during one probe.
struct Agent_Engine {
    enum State { Unknown, Discovering, Known, Failed } state = Unknown;
    QByteArray id;
    Probe_Outcome failure = Probe_Outcome::Time_Out;
    Error detail;
    double waited_ms = 0; // how long the discovery took to fail, the wait of every row it fails
};

struct Run {
    uint64_t id = 0;
    Probe_Options options;
    std::deque<Probe_Request> waiting;
    Net_SNMP_Engine::Row_Callback row_done;
    Net_SNMP_Engine::Finished_Callback finished;
    int in_flight = 0;
    QHash<QString, Agent_Engine> engines;
    std::map<QByteArray, std::unique_ptr<Session>> sessions; // by Session_Key
    std::map<QByteArray, QByteArray> master_keys;            // Ku by protocol and password; empty: refused
    std::unique_ptr<Walk> walk;                              // only for a walk
};

QString Endpoint(const Probe_Request& r, const Probe_Options& o)
{
    return r.agent + QLatin1Char(':') + QString::number(o.port);
}

// Everything that makes a session differ: agent, version, credentials and, for SNMPv3, the engine.
QByteArray Session_Key(const Flight& f, const Agent_Engine* engine)
{
    const Probe_Request& r = f.request;
    if (f.discovery)
        return "discovery\n" + f.endpoint.toLatin1();
    QByteArray key = f.endpoint.toLatin1() + '\n' + QByteArray::number(r.version) + '\n'
                     + QByteArray::number(r.community_or_user.size()) + ':' + r.community_or_user;
    if (r.version != 3)
        return key;
    key += '\n' + (engine ? engine->id.toHex() : QByteArray()) + '\n' + QByteArray::number(int(r.security));
    if (r.security != Probe_Security::No_Auth_No_Priv)
        key += '\n' + QByteArray::number(int(r.auth)) + '\n' + QByteArray::number(r.auth_pass.size()) + ':'
               + r.auth_pass;
    if (r.security == Probe_Security::Auth_Priv)
        key += '\n' + QByteArray::number(int(r.priv)) + '\n' + QByteArray::number(r.priv_pass.size()) + ':'
               + r.priv_pass;
    return key;
}

// net-snmp's user list holds one user, with one set of keys, per engine ID and name.
using User_Id = std::pair<QByteArray, QByteArray>;

// Takes the user out of the list. Only a listed one: never the library's own nameless user, which
// net-snmp hands out for an empty name and frees itself.
void Remove_User(const User_Id& id)
{
    for (usmUser* u = usm_get_userList(); u; u = u->next) {
        if (u->name && id.second == u->name && u->engineIDLen == static_cast<size_t>(id.first.size())
            && std::memcmp(u->engineID, id.first.constData(), u->engineIDLen) == 0) {
            usm_remove_user(u);
            usm_free_user(u);
            return;
        }
    }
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

void Read_Answer(Flight& f, const netsnmp_pdu* pdu)
{
    Probe_Result& r = f.result;
    if (pdu->command == SNMP_MSG_REPORT) {
        const int type = snmpv3_get_report_type(const_cast<netsnmp_pdu*>(pdu));
        r.detail = Words(QString::fromLatin1(snmp_api_errstring(type)));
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
        r.detail = Words(QString::fromLatin1(snmp_errstring(static_cast<int>(pdu->errstat))));
        // SNMPv1 says noSuchName for a missing object and a missing instance alike.
        r.outcome = pdu->errstat == SNMP_ERR_NOSUCHNAME ? Probe_Outcome::No_Such_Object : Probe_Outcome::Agent_Error;
        return;
    }
    const netsnmp_variable_list* vb = pdu->variables;
    if (!vb) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = Text_Error({}, Text_Answer_Holds_No_Value);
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
        r.detail = Words(QStringLiteral("endOfMibView"));
        return;
    default:
        break;
    }
    r.outcome = Probe_Outcome::Answered;
    r.value = Value_Of(vb);
    r.fit = Check_Fit(f.request, r.value);
}

QString Numbers(const oid* name, size_t length)
{
    QString text;
    text.reserve(static_cast<qsizetype>(length) * 4);
    for (size_t k = 0; k < length; ++k) {
        if (k > 0)
            text += QLatin1Char('.');
        text += QString::number(name[k]);
    }
    return text;
}

// Why an agent could not be reached, with its address and port: every row towards that place reads
// the same, whichever call of the socket met the refusal first.
void Unreachable(Flight& f, int system_error, int library_error)
{
    f.result.outcome = Probe_Outcome::Not_Reachable;
    const QString reason = system_error != 0 ? QString::fromLocal8Bit(std::strerror(system_error))
                                             : QString::fromLatin1(snmp_api_errstring(library_error));
    f.result.detail = Text_Error({}, Text_Agent_At_Port, {f.request.agent, QString::number(f.run->options.port), reason});
}

void End_Walk(Walk& w, Walk_End end, const Error& detail = Error())
{
    w.ended = true;
    w.end = end;
    w.detail = detail;
}

SNMP_Object Object_Of(const Walk& w, const netsnmp_variable_list* vb)
{
    SNMP_Object o;
    o.oid = Numbers(vb->name, vb->name_length);
    if (w.naming) {
        char text[1024];
        // Without a module that names it, net-snmp prints the numbers under the tree's roots.
        if (snprint_objid(text, sizeof text, vb->name, vb->name_length) > 0 && std::strstr(text, "::"))
            o.name = QString::fromLatin1(text);
    }
    o.value = Value_Of(vb);
    o.syntax = o.value->type;
    o.base_type = o.value->type;
    o.leaf = true;
    return o;
}

// An answer of a walk, read as snmpwalk reads it: the walk ends at the first object outside the
// subtree or at an end of the view; an OID that does not increase would make it go round for ever.
void Read_Walk_Answer(Flight& f, const netsnmp_pdu* pdu)
{
    Walk& w = *f.run->walk;
    Probe_Result& r = f.result;
    if (pdu->command == SNMP_MSG_REPORT) {
        Read_Answer(f, pdu);
        return;
    }
    r.outcome = Probe_Outcome::Answered;
    if (w.asking_start) {
        // snmpwalk's last try on an empty subtree: the start itself may be an object.
        const netsnmp_variable_list* vb = pdu->variables;
        if (pdu->errstat != SNMP_ERR_NOERROR || !vb || vb->type == SNMP_NOSUCHOBJECT)
            w.empty = Text_Error({}, w.past_end ? Text_Walk_End_Of_View : Text_Walk_No_Such_Object);
        else if (vb->type == SNMP_NOSUCHINSTANCE)
            w.empty = Text_Error({}, Text_Walk_No_Such_Instance);
        else if (vb->type == SNMP_ENDOFMIBVIEW)
            w.empty = Text_Error({}, Text_Walk_End_Of_View);
        else
            f.objects.push_back(Object_Of(w, vb));
        End_Walk(w, Walk_End::Done);
        return;
    }
    if (pdu->errstat == SNMP_ERR_TOOBIG) {
        f.too_big = true;
        return;
    }
    // SNMPv1 has no end of view: the agent says noSuchName past its last object.
    if (pdu->errstat == SNMP_ERR_NOSUCHNAME && pdu->version == SNMP_VERSION_1) {
        w.past_end = w.found_count == 0;
        End_Walk(w, Walk_End::Done);
        return;
    }
    if (pdu->errstat != SNMP_ERR_NOERROR) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = Words(QString::fromLatin1(snmp_errstring(static_cast<int>(pdu->errstat))));
        return;
    }
    if (!pdu->variables) {
        r.outcome = Probe_Outcome::Agent_Error;
        r.detail = Text_Error({}, Text_Answer_Holds_No_Value);
        return;
    }
    for (const netsnmp_variable_list* vb = pdu->variables; vb; vb = vb->next_variable) {
        if (vb->type == SNMP_ENDOFMIBVIEW || vb->type == SNMP_NOSUCHOBJECT || vb->type == SNMP_NOSUCHINSTANCE) {
            // Nothing at all after the start: snmpwalk says so, and asks for no start.
            if (w.found_count == 0 && f.objects.empty())
                w.empty = Text_Error({}, Text_Walk_End_Of_View);
            End_Walk(w, Walk_End::Done);
            return;
        }
        // Before the subtree's end: an agent that answers a smaller OID, inside the subtree or not,
        // would make a walk go round, and what it says there is not to be trusted.
        if (snmp_oid_compare(vb->name, vb->name_length, w.last.data(), w.last.size()) <= 0) {
            End_Walk(w, Walk_End::Loop,
                     Text_Error({}, Text_OID_Not_Increasing,
                                {Numbers(w.last.data(), w.last.size()), Numbers(vb->name, vb->name_length)}));
            return;
        }
        if (netsnmp_oid_is_subtree(w.root.data(), w.root.size(), vb->name, vb->name_length) != 0) {
            End_Walk(w, Walk_End::Done);
            return;
        }
        f.objects.push_back(Object_Of(w, vb));
        w.last.assign(vb->name, vb->name + vb->name_length);
    }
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

// The OID of an answer's object when it is not the one the row asked for; empty when it is, and
// for answers that name no object (a report, an error status).
QString Answered_For(const Flight& f, const netsnmp_pdu* pdu)
{
    if (!pdu || pdu->command == SNMP_MSG_REPORT || pdu->errstat != SNMP_ERR_NOERROR || !pdu->variables)
        return QString();
    const netsnmp_variable_list* vb = pdu->variables;
    if (snmp_oid_compare(vb->name, vb->name_length, f.asked.data(), f.asked.size()) == 0)
        return QString();
    return Numbers(vb->name, vb->name_length);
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
                f->result.detail = Text_Error({}, Text_No_Engine_ID);
        } else if (f->run->walk) {
            Read_Walk_Answer(*f, pdu);
        } else if (const QString other = Answered_For(*f, pdu); !other.isEmpty()) {
            // Not this request's answer, whatever its request ID: the row waits on for its own.
            f->answered_for = other;
            return 0;
        } else {
            Read_Answer(*f, pdu);
        }
        break;
    case NETSNMP_CALLBACK_OP_TIMED_OUT:
        f->result.outcome = Probe_Outcome::Time_Out;
        if (!f->answered_for.isEmpty()) {
            f->result.outcome = Probe_Outcome::Agent_Error;
            f->result.detail = Text_Error({}, Text_Answered_For_Other_OID, {f->answered_for});
        }
        break;
    case NETSNMP_CALLBACK_OP_SEND_FAILED:
        Unreachable(*f, f->session && f->session->handle ? f->session->handle->s_errno : 0, snmp_errno);
        break;
    case NETSNMP_CALLBACK_OP_SEC_ERROR:
        // The agent's report says which: a wrong password, an unknown user...
        if (pdu && pdu->command == SNMP_MSG_REPORT && !f->discovery) {
            Read_Answer(*f, pdu);
        } else {
            f->result.outcome = Probe_Outcome::Authentication_Failure;
            f->result.detail = Words(QString::fromLatin1(snmp_api_errstring(snmp_errno)));
        }
        break;
    default:
        return 1; // a resend or a connection event: the message is still on its way
    }
    const bool answer = operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || operation == NETSNMP_CALLBACK_OP_SEC_ERROR;
    f->result.round_trip_ms = answer ? Round_Trip_Ms(f->sent, f->session ? f->session->fd : -1) : Elapsed_Ms(f->sent);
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

    std::atomic<uint64_t> next_run = 1;

    // Owner thread only from here on.
    std::list<std::unique_ptr<Run>> runs;
    std::list<std::unique_ptr<Flight>> flights;
    std::map<User_Id, Session*> user_owners; // the session whose keys net-snmp's user list holds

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
    Session* Session_For(Flight& f, const Agent_Engine* engine);
    QByteArray Master_Key(Run& run, Probe_Auth auth, const QByteArray& password);
    bool User_Blocked(Run& run, const Flight& f, const Agent_Engine& engine);
    void Close(Session& s);
    void Close_Sessions(Run& run);
    void Check_Socket_Errors(fd_set& readable);
    void Drop(uint64_t run_id);
    void Begin_Walk(uint64_t id, const Walk_Request& request, Found_Callback found, Walk_Finished_Callback finished);
    void Walk_Answered(Run& run, Flight& f);
};

void Net_SNMP_Engine::State::Main()
{
    Capture_Net_SNMP_Log();
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 1);
    Keep_Default_MIB_Folders();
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
        f->done = true;
    for (auto& run : runs)
        Close_Sessions(*run);
    flights.clear();
    runs.clear();
    // No snmp_shutdown: the engine ends with the process, which gives all memory back at once, and
    // net-snmp's shutdown unloads the MIB tree module by module, which took longer than reading it.
    if (stamp_keeper >= 0)
        close(stamp_keeper);
}

void Net_SNMP_Engine::State::Check_Socket_Errors(fd_set& readable)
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
    if (!snmp_async_send(session->handle, pdu, On_Message, &f)) {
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

    std::unique_ptr<Session>& slot = f.run->sessions[Session_Key(f, engine)];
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
    QByteArray name = f.discovery ? QByteArray() : r.community_or_user;
    QByteArray engine_id = engine ? engine->id : QByteArray();
    QByteArray auth_key;
    QByteArray priv_key;
    if (v3) {
        s.version = SNMP_VERSION_3;
        // The engine ID is found by a message of our own, never by the library's blocking probe.
        s.flags |= SNMP_FLAGS_DONT_PROBE;
        s.securityName = name.data();
        s.securityNameLen = static_cast<size_t>(name.size());
        s.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        if (!f.discovery) {
            s.securityEngineID = reinterpret_cast<u_char*>(engine_id.data());
            s.securityEngineIDLen = static_cast<size_t>(engine_id.size());
            s.securityLevel = r.security == Probe_Security::Auth_Priv    ? SNMP_SEC_LEVEL_AUTHPRIV
                              : r.security == Probe_Security::Auth_No_Priv ? SNMP_SEC_LEVEL_AUTHNOPRIV
                                                                           : SNMP_SEC_LEVEL_NOAUTH;
        }
        if (!f.discovery && r.security != Probe_Security::No_Auth_No_Priv) {
            const bool md5 = r.auth == Probe_Auth::MD5;
            s.securityAuthProto = md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol;
            s.securityAuthProtoLen = md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN;
            auth_key = Master_Key(*f.run, r.auth, r.auth_pass);
            if (r.security == Probe_Security::Auth_Priv) {
                const bool des = r.priv == Probe_Priv::DES;
                s.securityPrivProto = des ? usmDESPrivProtocol : usmAESPrivProtocol;
                s.securityPrivProtoLen = des ? USM_PRIV_PROTO_DES_LEN : USM_PRIV_PROTO_AES_LEN;
                priv_key = Master_Key(*f.run, r.auth, r.priv_pass);
            }
            if (auth_key.isEmpty() || (r.security == Probe_Security::Auth_Priv && priv_key.isEmpty()))
                return refuse(Probe_Outcome::Authentication_Failure, Text_Error({}, Text_Password_Too_Short));
            s.securityAuthKeyLen = static_cast<size_t>(auth_key.size());
            std::memcpy(s.securityAuthKey, auth_key.constData(), s.securityAuthKeyLen);
            s.securityPrivKeyLen = static_cast<size_t>(priv_key.size());
            std::memcpy(s.securityPrivKey, priv_key.constData(), s.securityPrivKeyLen);
        }
    } else {
        s.version = r.version == 2 ? SNMP_VERSION_2c : SNMP_VERSION_1;
        s.community = reinterpret_cast<u_char*>(name.data());
        s.community_len = static_cast<size_t>(name.size());
    }
    // The user goes into net-snmp's user list as the session opens: no other keys may be there.
    const User_Id user{engine_id, QByteArray(name.constData())};
    if (v3 && !f.discovery) {
        if (const auto holder = user_owners.find(user); holder != user_owners.end())
            Close(*holder->second);
        else
            Remove_User(user);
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
    if (v3 && !f.discovery) {
        session.engine_id = user.first;
        session.user = user.second;
        user_owners[user] = &session;
    }
    if (netsnmp_transport* t = snmp_sess_transport(snmp_sess_pointer(session.handle))) {
        session.fd = t->sock;
        const int on = 1;
        setsockopt(session.fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        Stamp_Arrivals(session.fd);
    }
    return &session;
}

QByteArray Net_SNMP_Engine::State::Master_Key(Run& run, Probe_Auth auth, const QByteArray& password)
{
    // Turning a password into a key hashes a megabyte: once per password and probe.
    const QByteArray id = QByteArray::number(int(auth)) + ':' + password;
    const auto known = run.master_keys.find(id);
    if (known != run.master_keys.end())
        return known->second;
    const bool md5 = auth == Probe_Auth::MD5;
    u_char key[USM_AUTH_KU_LEN];
    size_t length = sizeof key;
    QByteArray out;
    if (generate_Ku(md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol,
                    md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN,
                    reinterpret_cast<const u_char*>(password.constData()), static_cast<size_t>(password.size()), key,
                    &length)
        == SNMPERR_SUCCESS)
        out = QByteArray(reinterpret_cast<const char*>(key), static_cast<qsizetype>(length));
    run.master_keys[id] = out;
    return out;
}

bool Net_SNMP_Engine::State::User_Blocked(Run& run, const Flight& f, const Agent_Engine& engine)
{
    // A row whose user another session holds with other keys waits until that session is idle.
    const auto holder = user_owners.find({engine.id, QByteArray(f.request.community_or_user.constData())});
    if (holder == user_owners.end() || holder->second->rows == 0)
        return false;
    const auto mine = run.sessions.find(Session_Key(f, &engine));
    return mine == run.sessions.end() || mine->second.get() != holder->second;
}

void Net_SNMP_Engine::State::Close(Session& s)
{
    if (!s.handle)
        return;
    // Requests still on their way are dropped; their flights are done already.
    snmp_close(s.handle);
    s.handle = nullptr;
    s.fd = -1;
    const auto holder = user_owners.find({s.engine_id, s.user});
    if (holder == user_owners.end() || holder->second != &s)
        return;
    user_owners.erase(holder);
    Remove_User({s.engine_id, s.user});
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
                || (engine->state == Agent_Engine::Known && User_Blocked(run, *f, *engine))) {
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
            Walk_Answered(run, f);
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

void Net_SNMP_Engine::State::Walk_Answered(Run& run, Flight& f)
{
    Walk& w = *run.walk;
    if (!f.objects.empty()) {
        w.found_count += static_cast<int>(f.objects.size());
        w.found(std::move(f.objects));
    }
    if (!w.ended) {
        switch (f.result.outcome) {
        case Probe_Outcome::Answered:
            w.answered = true;
            // As snmpbulkwalk users expect: fewer objects per answer before giving up.
            if (f.too_big && (f.request.version == 1 || w.repetitions <= 1))
                End_Walk(w, Walk_End::Too_Big, Words(QString::fromLatin1(snmp_errstring(SNMP_ERR_TOOBIG))));
            else if (f.too_big)
                w.repetitions /= 2;
            break;
        case Probe_Outcome::Time_Out:
            End_Walk(w, Walk_End::Time_Out, !w.answered ? Text_Error({}, Text_Walk_No_Answer) : f.result.detail);
            break;
        case Probe_Outcome::Not_Reachable:
            End_Walk(w, Walk_End::Not_Reachable, f.result.detail);
            break;
        case Probe_Outcome::Not_Sent:
            End_Walk(w, Walk_End::Bad_Start, f.result.detail);
            break;
        default:
            End_Walk(w, Walk_End::Agent_Error,
                     f.result.detail.Text().isEmpty() ? Text_Error({}, Outcome_Text_Index(f.result.outcome))
                                                    : f.result.detail);
            break;
        }
    }
    if (!w.ended) {
        run.waiting.push_back(f.request);
        return;
    }
    if (w.end == Walk_End::Done && w.found_count == 0 && !w.asking_start && w.empty.Text().isEmpty()) {
        w.asking_start = true;
        w.ended = false;
        run.waiting.push_back(f.request);
        return;
    }
    run.finished = [finished = std::move(w.finished), end = w.end,
                    detail = w.end == Walk_End::Done ? w.empty : w.detail] { finished(end, detail); };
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
    const QString start = request.start.trimmed().isEmpty() ? QStringLiteral("1.3.6.1.2.1") : request.start.trimmed();
    Result<Numeric_OID> numbers = Read_Numeric_OID(start);
    // A request's OID has two numbers at least, but the whole tree starts at one ("1").
    if (Written_In_Numbers(start) && !numbers) {
        Result<Numeric_OID> longer = Read_Numeric_OID(start + QStringLiteral(".0"));
        if (longer && longer->parts.size() == 2) {
            longer->parts.pop_back();
            numbers = longer;
        }
    }
    if (!Written_In_Numbers(start)) {
        const Translated_OID t = Translate_OID(start, request.mib_folders);
        numbers = t ? Read_Numeric_OID(t->numeric) : Result<Numeric_OID>(t.error());
    }
    in_addr address{};
    // A host name would be looked up right here, blocking every probe and walk.
    if (inet_pton(AF_INET, request.agent.agent.toLatin1().constData(), &address) != 1) {
        run->finished = [finished = std::move(finished), agent = request.agent.agent] {
            finished(Walk_End::Not_Reachable, Text_Error({}, Text_No_IPv4_Address, {agent}));
        };
    } else if (numbers) {
        w.root.assign(numbers->parts.begin(), numbers->parts.end());
        w.last = w.root;
        run->waiting.push_back(request.agent);
        run->finished = [] {}; // set when the walk ends
        w.finished = std::move(finished);
    } else {
        run->finished = [finished = std::move(finished), error = numbers.error()] {
            finished(Walk_End::Bad_Start, error);
        };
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

uint64_t Net_SNMP_Engine::Start_Walk(const Walk_Request& request, Found_Callback found, Walk_Finished_Callback finished)
{
    const uint64_t id = state_->next_run++;
    // Posted, not called: reading the MIB modules may take a while and the caller must not wait.
    state_->Post([s = state_.get(), id, request, found = std::move(found), finished = std::move(finished)]() mutable {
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
