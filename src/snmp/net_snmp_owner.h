// Which thread owns net-snmp's state. The library's globals (the MIB tree, the user list, the
// sessions) are not thread-safe, so one thread makes every call of them, and the code that touches
// them checks that it runs there.
#pragma once

// Makes the calling thread the owner, once for the life of the process, before its first net-snmp call.
void Become_Net_SNMP_Owner();
bool On_Net_SNMP_Owner_Thread();

// Stops a Debug build with `where` named when it is called from any other thread than the owner;
// costs nothing in a Release build.
void Check_Net_SNMP_Owner(const char* where);
