// What tells one session of a probe from another, and the master keys SNMPv3 sessions open with.
#pragma once

#include "snmp/probe_request.h"

#include <QByteArray>
#include <QString>

#include <map>

// Everything that makes a session differ: agent, version, credentials and, for SNMPv3, the agent's
// engine ID. The engine ID discovery of an agent (`discovery`) has a session of its own.
QByteArray Session_Key(const Probe_Request& request, const QString& endpoint, bool discovery,
                       const QByteArray& engine_id);

// SNMPv3's master keys (Ku) of one probe. Turning a password into a key hashes a megabyte: once per
// protocol and password.
class Master_Keys {
public:
    // Empty when net-snmp refuses the password (it is too short). Owner thread only.
    QByteArray Of(Probe_Auth auth, const QByteArray& password);

private:
    std::map<QByteArray, QByteArray> known_;
};
