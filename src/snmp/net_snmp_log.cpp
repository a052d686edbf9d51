/*
 * Collects net-snmp's log through a library callback that joins message pieces into lines, until a
 * caller takes the list. Both buffers are function statics without a lock.
 */
#include "snmp/net_snmp_log.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

QStringList& Log()
{
    static QStringList lines;
    return lines;
}

// The library logs a message in pieces; a line ends with its newline.
QString& Partial()
{
    static QString partial;
    return partial;
}

int On_Log(int, int, void* server_argument, void*)
{
    const auto* message = static_cast<const snmp_log_message*>(server_argument);
    Partial() += QString::fromLocal8Bit(message->msg);
    qsizetype end;
    while ((end = Partial().indexOf(QLatin1Char('\n'))) >= 0) {
        Log() << Partial().left(end);
        Partial().remove(0, end + 1);
    }
    return 0;
}

} // namespace

void Capture_Net_SNMP_Log()
{
    // Turns off the handlers present so far; after the registration it would turn off the new one
    // too.
    snmp_disable_log();
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_DEBUG);
    snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, On_Log, nullptr);
}

QStringList Take_Net_SNMP_Log()
{
    // A piece still without its newline goes out as a line of its own.
    if (!Partial().isEmpty()) {
        Log() << Partial();
        Partial().clear();
    }
    QStringList lines;
    lines.swap(Log());
    return lines;
}
