// OIDs by name: a MIB name such as "NET-SNMP-MIB::netSnmpAgentOIDs.10" or "sysDescr.0" to its
// numeric OID and back, with the MIB modules of net-snmp's default folders and the user's.
#pragma once

#include "workspace/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct OID_Translation {
    QString numeric;          // "1.3.6.1.4.1.8072.3.2.10"
    QString name;             // "NET-SNMP-MIB::netSnmpAgentOIDs.10"; empty when no module names it
    std::optional<Error> error; // why the text could not be translated; none on success
    QList<Error> problems;     // what stands in the way of this text, one clear line each; empty on success
    QList<Error> all_problems; // every problem met while reading the modules, for --verbose
    bool ok() const { return !error; }
};

// Either direction: a numeric OID gets its name, a name its number. `mib_folders` are searched
// after net-snmp's default path, in their order. Only regular files of a sane size in the folders
// reach net-snmp's parser; the others are named in the problems and skipped. With `every_module`
// all modules are read first, so that all_problems holds the problems of each.
OID_Translation Translate_OID(const QString& text, const QStringList& mib_folders, bool every_module = false);
// The same for code that runs on net-snmp's owner thread already (a walk reading its start).
OID_Translation Translate_OID_On_Owner_Thread(const QString& text, const QStringList& mib_folders,
                                              bool every_module = false);

// On net-snmp's owner thread only: loads every module as Translate_OID does and says whether any
// of them placed an object in the tree, so that a caller knows whether a name can be found at all.
bool Load_MIB_Modules(const QStringList& mib_folders);
