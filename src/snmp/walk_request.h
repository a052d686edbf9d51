// What a walk asks for and how it ends: plain data, for the engine and the walkers above it alike.
#pragma once

#include "snmp/probe_request.h"

#include <QString>
#include <QStringList>

struct Walk_Request {
    Probe_Request agent;  // agent, version and credentials; its oid and table_row are not used
    QString start;        // numeric OID or MIB name; empty means MIB-2 (1.3.6.1.2.1)
    int port = 161;
    int timeout_ms = 1000;
    int retries = 1;
    int max_repetitions = 25; // GETBULK; version 1 walks with GETNEXT
    QStringList mib_folders;  // for names of the start and of the objects found
    bool numeric = false;     // numbers only, as snmpwalk -On: no module is read for the objects' names
};

enum class Walk_End {
    Done,          // the end of the subtree or of the agent's view
    Stopped,       // Stop() was called
    Loop,          // an OID that did not increase
    Too_Big,       // the answer did not fit
    Time_Out,
    Agent_Error,   // the agent's error status or an authentication failure, named in the detail
    Not_Reachable,
    Bad_Start,     // the start is no OID and no name a loaded module knows
};
