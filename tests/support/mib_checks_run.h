// Whether MIB checks check anything at all, seen from outside: with objects that hold values, a
// row naming an object no module has is marked.
#pragma once

#include "snmp/mib_checks.h"
#include "workspace/ui_text_table.h"

inline bool MIB_Checks_Run(const MIB_Checks& checks)
{
    SNMP_Request row;
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = QStringLiteral("127.0.0.1");
    row[SNMP_Field::OID] = QStringLiteral("swNoSuchObjectAnywhere.0");
    row[SNMP_Field::Type] = QStringLiteral("Int");
    row[SNMP_Field::Number_Bytes] = QStringLiteral("4");
    return !checks.Cell_Warning(row, static_cast<int>(SNMP_Field::OID), UI_Text_Table()).isEmpty();
}
