// Placeholder until the MIB tree is read: no objects.
#include "snmp/mib_objects.h"

MIB_Objects Read_MIB_Objects(const QStringList&)
{
    return {};
}

const SNMP_Object* Find_MIB_Object(const std::vector<SNMP_Object>&, const QString&, QString*)
{
    return nullptr;
}
