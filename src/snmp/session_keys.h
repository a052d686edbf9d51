// What tells one session of a probe from another, and the master keys SNMPv3 sessions open with.
#pragma once

#include "snmp/probe_request.h"

#include <QByteArray>
#include <QString>

#include <map>

struct snmp_session;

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

// What an opening session points to: it lives until snmp_open has copied it.
struct Session_Credentials {
    QByteArray name;      // the community, or the user; empty for the engine ID discovery
    QByteArray engine_id; // SNMPv3
};

// Sets `s`'s version, security level, user or community and keys for `request`; for the engine ID
// discovery (`discovery`) no user and no keys. False when a password is too short to make a key of.
bool Set_Credentials(snmp_session& s, Session_Credentials& credentials, const Probe_Request& request, bool discovery,
                     const QByteArray& engine_id, Master_Keys& keys);
