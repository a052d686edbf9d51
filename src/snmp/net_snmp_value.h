// An answered varbind as the probe reports it. Include after the net-snmp headers.
#pragma once

#include "snmp/probe_result.h"

// The value in the form snmpget shows it: an octet string as text or hex bytes by net-snmp's own
// rule, Opaque as its bytes, an Opaque Float or Double as its number. No byte is lost.
Probe_Value Value_Of(const netsnmp_variable_list* vb);
