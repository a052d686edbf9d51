// What net-snmp hands the engine for each message on the wire, read into the row's result: the
// answer of a row's GET, an SNMPv3 agent's engine ID, a time-out or a failure to send. Owner thread.
#pragma once

#include "snmp/engine_runs.h"

// net-snmp's callback of every message the engine sends; `magic` is its Flight.
int On_Answer(int operation, netsnmp_session* session, int request_id, netsnmp_pdu* pdu, void* magic);

// A row's answer as the probe reports it: its value, or why there is none.
void Read_Probe_Answer(Flight& f, const netsnmp_pdu* pdu);

// Has the kernel note when each datagram reaches the socket (the first ask turns that on).
void Stamp_Arrivals(int fd);
