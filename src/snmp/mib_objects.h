// The objects of the loaded MIB modules, from net-snmp's parsed tree.
#pragma once

#include "snmp/mib_modules.h"
#include "snmp/snmp_object.h"
#include "workspace/result.h"

#include <QList>
#include <QStringList>
#include <vector>

class UI_Text_Table;

// A module that could not be linked whole, with how many of its objects lost their syntax.
struct MIB_Module_Report : MIB_Module_Problem {
    int unknown_syntax = 0;
};

struct MIB_Objects {
    std::vector<SNMP_Object> objects; // every node of the tree, in OID order; `leaf` marks the objects
    QList<Error> problems;            // what stood in the way of reading some module, one line each
    std::vector<MIB_Module_Report> modules; // the modules not linked whole, in the order met
    bool holds_values = false;        // some object of the modules holds a value: the checks can run
};

// Reads the modules of the shipped folder, net-snmp's default path and `mib_folders` (on the owner
// thread); with `descriptions` each object's description too.
MIB_Objects Read_MIB_Objects(const QStringList& mib_folders, bool descriptions = true);

// The same, but only the objects that `oids` (OID cells: numbers or names with their instance) lead
// to: for a name its object, for each OID its nearest object. That is all the checks of those rows
// look at, without a record for every node of the tree.
MIB_Objects Read_MIB_Objects_For(const QStringList& mib_folders, const QStringList& oids);

// One line per module not linked whole (of the user's folders only, or all of them): what it misses
// and which checks could not run for it.
QList<Error> MIB_Module_Warnings(const MIB_Objects& read, bool user_folders_only);

// One line naming the modules not linked whole (the user's folders first), or an empty text.
QString MIB_Not_Linked_Line(const MIB_Objects& read, const UI_Text_Table& texts);

// The object an OID names, or the nearest ancestor object with the rest as the instance suffix;
// nullptr when no loaded object covers it. `objects` as Read_MIB_Objects returns them.
const SNMP_Object* Find_MIB_Object(const std::vector<SNMP_Object>& objects, const QString& numeric_oid,
                                   QString* instance_suffix = nullptr);
