// What the engine holds of each probe and walk while it runs: its sessions, its messages on the
// wire, and for a walk where it stands. Owner thread only, like the engine that holds them.
#pragma once

#include "snmp/probe_options.h"
#include "snmp/probe_request.h"
#include "snmp/probe_result.h"
#include "snmp/session_keys.h"
#include "snmp/snmp_object.h"
#include "snmp/walk_request.h"
#include "workspace/result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

// net-snmp spells a GETBULK's fields as macros over errstat and errindex, which would rename the
// walk request's field of the same name: the PDU's fields are set by their real names.
#undef non_repeaters
#undef max_repetitions

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using Clock = std::chrono::steady_clock;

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
    std::function<void(std::vector<SNMP_Object>&&)> found;
    std::function<void(Walk_End, const Error&)> finished;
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
    std::function<void(const Probe_Result&)> row_done;
    std::function<void()> finished;
    int in_flight = 0;
    QHash<QString, Agent_Engine> engines;
    std::map<QByteArray, std::unique_ptr<Session>> sessions; // by Session_Key
    Master_Keys master_keys;
    std::unique_ptr<Walk> walk;                              // only for a walk
};

// A detail in words no text table holds: net-snmp's, the system's, or an OID.
Error Words(const QString& text);
// "1.3.6.1"
QString Numbers(const oid* name, size_t length);
double Elapsed_Ms(Clock::time_point since);

// Why an agent could not be reached, with its address and port: every row towards that place reads
// the same, whichever call of the socket met the refusal first.
void Unreachable(Flight& f, int system_error, int library_error);

// net-snmp keeps its last error and a detail text in globals, and the detail is appended to the next
// message asked for, whichever row that is: a row's work leaves them cleared. A message callback
// reads what the library set for it first, so only a row's start clears them on entry too.
class Library_Error_Scope {
public:
    enum When { On_Exit, On_Entry_And_Exit };
    explicit Library_Error_Scope(When when);
    ~Library_Error_Scope();
    Library_Error_Scope(const Library_Error_Scope&) = delete;
    Library_Error_Scope& operator=(const Library_Error_Scope&) = delete;
};
