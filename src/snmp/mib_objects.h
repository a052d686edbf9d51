// The objects of the loaded MIB modules, from net-snmp's parsed tree.
#pragma once

#include "snmp/snmp_object.h"
#include "workspace/result.h"

#include <QList>
#include <QStringList>
#include <vector>

struct MIB_Objects {
    std::vector<SNMP_Object> objects; // every node of the tree, in OID order; `leaf` marks the objects
    QList<Error> problems;            // what stood in the way of reading some module, one line each
};

// Reads the modules of net-snmp's default path and of `mib_folders` (on the owner thread).
MIB_Objects Read_MIB_Objects(const QStringList& mib_folders);

// The object an OID names, or the nearest ancestor object with the rest as the instance suffix;
// nullptr when no loaded object covers it. `objects` as Read_MIB_Objects returns them.
const SNMP_Object* Find_MIB_Object(const std::vector<SNMP_Object>& objects, const QString& numeric_oid,
                                   QString* instance_suffix = nullptr);
