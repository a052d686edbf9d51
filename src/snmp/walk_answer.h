// A walk's answers, read as snmpwalk reads them, and what the walk does after each: go on from the
// last OID, ask fewer objects per answer, ask for the start itself, or end. Owner thread.
#pragma once

#include "snmp/engine_runs.h"

// Reads a walk's answer into the flight's objects, and ends the walk where the subtree ends. A
// report (an SNMPv3 refusal) is read as a probe's answer, not here.
void Read_Walk_Answer(Flight& f, const netsnmp_pdu* pdu);

// After an answer has been handed on: the next request waits in the run, or the run's `finished`
// says how the walk ended.
void After_Walk_Answer(Run& run, Flight& f);

// The walk's start in numbers: a numeric OID, the whole tree ("1"), or a name the modules of
// `request.mib_folders` know; an error where it is none of them.
Result<std::vector<oid>> Walk_Start(const Walk_Request& request);
