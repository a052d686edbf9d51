// One object of an agent or of the loaded MIB modules, as the walk and the MIB browser list it and
// as picking turns it into a request row. Only what net-snmp answers or its parser returns.
#pragma once

#include "snmp/probe_result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

enum class MIB_Access { Unknown, Not_Accessible, Accessible_For_Notify, Read_Only, Read_Write, Read_Create };

struct SNMP_Object {
    QString oid;          // numeric, without a leading dot: an instance for a walked object
    QString name;         // "SNMPv2-MIB::sysDescr.0"; empty when no loaded module names it
    QString syntax;       // the MIB's syntax ("DisplayString", "Counter32"...) or the answered type
    QString base_type;    // the ASN.1 type under it: "INTEGER", "OCTET STRING", "Counter64"...
    MIB_Access access = MIB_Access::Unknown;
    QString units;
    QString description;
    bool scalar = false;  // a MIB leaf outside any table: its one instance is ".0"
    bool leaf = false;    // an object that holds a value (not a node or a table)
    int size_max = -1;    // the upper SIZE bound of a string syntax; -1 when the MIB sets none
    // A number syntax's lowest and highest value, from its range or its enumeration; none when the
    // MIB sets neither.
    std::optional<std::pair<int64_t, int64_t>> value_range;
    // An object whose syntax no loaded module defines (its module misses an import): the OID is
    // known, its Type and Num Bytes cannot be judged. `syntax_from` names the modules that would tell.
    bool syntax_unknown = false;
    QStringList syntax_from;
    std::optional<Probe_Value> value; // walked objects: the value answered
};

// What a row takes from an object. `type` is empty when the syntax is neither a number nor a string
// (the caller keeps its own Type and marks the row, naming the syntax); `number_bytes` is 0 when
// nothing tells it.
struct Row_Fit {
    QString type;         // "Int" or "String", as the Type column spells them
    int number_bytes = 0; // within 1..255
    // The fewest Num Bytes that hold every value of the syntax, as the probe's value check counts
    // them; number_bytes for a string or a number without a range.
    int least_number_bytes = 0;
};

// Counter64 takes 8 bytes, other numbers 4; a string its SIZE bound, else its value's length.
Row_Fit Row_Fit_Of(const SNMP_Object& object);
