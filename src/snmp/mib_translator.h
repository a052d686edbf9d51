// OIDs by name: a MIB name such as "NET-SNMP-MIB::netSnmpAgentOIDs.10" or "sysDescr.0" to its
// numeric OID and back, with the MIB modules of net-snmp's default folders and the user's.
#pragma once

#include "workspace/result.h"

#include <QList>
#include <QString>
#include <QStringList>

struct OID_Translation {
    QString numeric;           // "1.3.6.1.4.1.8072.3.2.10"
    QString name;              // "NET-SNMP-MIB::netSnmpAgentOIDs.10"; empty when no module names it
    QList<Error> all_problems; // every problem met while reading the modules, for --verbose
};

// Why a text could not be translated, and the module problems that stand in its way.
struct OID_Translation_Failure : Error {
    OID_Translation_Failure(Error error) : Error(std::move(error)) {}

    QList<Error> problems;     // what stands in the way of this text, one clear line each
    QList<Error> all_problems; // as in OID_Translation
};

using Translated_OID = Result<OID_Translation, OID_Translation_Failure>;

// Either direction: a numeric OID gets its name, a name its number. `mib_folders` are searched
// after net-snmp's default path, in their order. Only regular files of a sane size in the folders
// reach net-snmp's parser; the others are named in the problems and skipped. With `every_module`
// all modules are read first, so that all_problems holds the problems of each.
Translated_OID Translate_OID(const QString& text, const QStringList& mib_folders, bool every_module = false);

// The module problems a user is told of: those in the way of the text, after every problem met
// when `every` (--verbose); each once.
QList<Error> Told_Problems(const Translated_OID& translated, bool every);

// On net-snmp's owner thread only: loads every module as Translate_OID does and says whether any
// of them placed an object in the tree, so that a caller knows whether a name can be found at all.
bool Load_MIB_Modules(const QStringList& mib_folders);

// A MIB file larger than this is no MIB file: the largest real ones hold a few hundred kilobytes.
inline constexpr qint64 Max_MIB_File_Size = 16 * 1024 * 1024;
