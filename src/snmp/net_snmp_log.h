// net-snmp's log messages, kept instead of printed to standard error. Owner thread only.
#pragma once

#include <QStringList>

// Routes the library's log into a list; called once, before the library is initialised.
void Capture_Net_SNMP_Log();

// The messages logged since the last call, one per line, and forgets them.
QStringList Take_Net_SNMP_Log();
