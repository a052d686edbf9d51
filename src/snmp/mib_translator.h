// OIDs by name: a MIB name such as "NET-SNMP-MIB::netSnmpAgentOIDs.10" or "sysDescr.0" to its
// numeric OID and back, with the MIB modules of net-snmp's default folders and the user's.
#pragma once

#include <QString>
#include <QStringList>

struct OID_Translation {
    QString numeric;      // "1.3.6.1.4.1.8072.3.2.10"
    QString name;         // "NET-SNMP-MIB::netSnmpAgentOIDs.10"; empty when no module names it
    QString error;        // why the text could not be translated; empty on success
    QStringList problems; // modules that failed to load on the way, one clear line each
    bool ok() const { return error.isEmpty(); }
};

// Either direction: a numeric OID gets its name, a name its number. `mib_folders` are searched
// after net-snmp's default path, in their order.
OID_Translation Translate_OID(const QString& text, const QStringList& mib_folders);

// The problems worth showing: those naming a module that failed to load, and net-snmp's own lines
// only when none does (with Debian's modules alone they run to dozens of lines).
QStringList Module_Problems(const QStringList& problems);
