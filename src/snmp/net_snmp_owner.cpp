#include "snmp/net_snmp_owner.h"

#include <QtGlobal>

#include <atomic>

namespace {

thread_local bool owner = false;
std::atomic<bool> taken = false;

} // namespace

void Become_Net_SNMP_Owner()
{
    [[maybe_unused]] const bool was_taken = taken.exchange(true);
    Q_ASSERT_X(!was_taken, "Become_Net_SNMP_Owner", "net-snmp has an owner thread already");
    owner = true;
}

bool On_Net_SNMP_Owner_Thread()
{
    return owner;
}

void Check_Net_SNMP_Owner([[maybe_unused]] const char* where)
{
#ifndef QT_NO_DEBUG
    if (!owner)
        qFatal("%s: net-snmp's state used off its owner thread (run it through Net_SNMP_Thread::Call)", where);
#endif
}
