/*
 * Builds the byte string that tells sessions apart and fills a net-snmp session with its version,
 * security level and credentials. Set_Credentials gets its SNMPv3 keys from Master_Keys::Of, which
 * remembers them by protocol and password. The keys are copied into the session itself, but the
 * name, community and engine ID are pointers into Session_Credentials, which therefore has to stay
 * alive and unchanged until the session is open.
 */
#include "snmp/session_keys.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstring>

QByteArray Session_Key(const Probe_Request& r, const QString& endpoint, bool discovery, const QByteArray& engine_id)
{
    // Only the endpoint counts here, so requests with different credentials share one discovery
    // session per agent.
    if (discovery)
        return "discovery\n" + endpoint.toLatin1();
    // Each credential goes with its length, so that no two of them run into each other.
    QByteArray key = endpoint.toLatin1() + '\n' + QByteArray::number(r.version) + '\n'
                     + QByteArray::number(r.community_or_user.size()) + ':' + r.community_or_user;
    // For versions 1 and 2 the key ends with the community, as in 6:public, and the security
    // fields play no part.
    if (r.version != 3)
        return key;
    key += '\n' + engine_id.toHex() + '\n' + QByteArray::number(int(r.security));
    // A password the security level does not use stays out of the key, so rows that differ only in
    // it share a session.
    if (r.security != Probe_Security::No_Auth_No_Priv)
        key += '\n' + QByteArray::number(int(r.auth)) + '\n' + QByteArray::number(r.auth_pass.size()) + ':'
               + r.auth_pass;
    if (r.security == Probe_Security::Auth_Priv)
        key += '\n' + QByteArray::number(int(r.priv)) + '\n' + QByteArray::number(r.priv_pass.size()) + ':'
               + r.priv_pass;
    return key;
}

QByteArray Master_Keys::Of(Probe_Auth auth, const QByteArray& password)
{
    // The protocol belongs in the id because MD5 and SHA make different keys of the same password.
    const QByteArray id = QByteArray::number(int(auth)) + ':' + password;
    const auto known = known_.find(id);
    if (known != known_.end())
        return known->second;
    const bool md5 = auth == Probe_Auth::MD5;
    u_char key[USM_AUTH_KU_LEN];
    // Goes in as the size of the buffer and comes back as the length of the key.
    size_t length = sizeof key;
    QByteArray out;
    if (generate_Ku(md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol,
                    md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN,
                    reinterpret_cast<const u_char*>(password.constData()), static_cast<size_t>(password.size()), key,
                    &length)
        == SNMPERR_SUCCESS)
        out = QByteArray(reinterpret_cast<const char*>(key), static_cast<qsizetype>(length));
    // A refusal is remembered too, as an empty key, so the same password is not tried again.
    known_[id] = out;
    return out;
}

bool Set_Credentials(snmp_session& s, Session_Credentials& c, const Probe_Request& r, bool discovery,
                     const QByteArray& engine_id, Master_Keys& keys)
{
    c.name = discovery ? QByteArray() : r.community_or_user;
    c.engine_id = engine_id;
    if (discovery || r.version == 3) {
        s.version = SNMP_VERSION_3;
        // The engine ID is found by a message of our own, never by the library's blocking probe.
        s.flags |= SNMP_FLAGS_DONT_PROBE;
        s.securityName = c.name.data();
        s.securityNameLen = static_cast<size_t>(c.name.size());
        // Discovery stays at this level; a version 3 request sets its own further down.
        s.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        if (discovery)
            return true;
        s.securityEngineID = reinterpret_cast<u_char*>(c.engine_id.data());
        s.securityEngineIDLen = static_cast<size_t>(c.engine_id.size());
        s.securityLevel = r.security == Probe_Security::Auth_Priv    ? SNMP_SEC_LEVEL_AUTHPRIV
                          : r.security == Probe_Security::Auth_No_Priv ? SNMP_SEC_LEVEL_AUTHNOPRIV
                                                                       : SNMP_SEC_LEVEL_NOAUTH;
        if (r.security == Probe_Security::No_Auth_No_Priv)
            return true;
        const bool md5 = r.auth == Probe_Auth::MD5;
        s.securityAuthProto = md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol;
        s.securityAuthProtoLen = md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN;
        const QByteArray auth_key = keys.Of(r.auth, r.auth_pass);
        QByteArray priv_key;
        if (r.security == Probe_Security::Auth_Priv) {
            const bool des = r.priv == Probe_Priv::DES;
            s.securityPrivProto = des ? usmDESPrivProtocol : usmAESPrivProtocol;
            s.securityPrivProtoLen = des ? USM_PRIV_PROTO_DES_LEN : USM_PRIV_PROTO_AES_LEN;
            // SNMPv3 hashes the privacy password with the authentication protocol, hence r.auth
            // and not r.priv.
            priv_key = keys.Of(r.auth, r.priv_pass);
        }
        // By now the session is partly filled, so it must not be opened after a false.
        if (auth_key.isEmpty() || (r.security == Probe_Security::Auth_Priv && priv_key.isEmpty()))
            return false;
        s.securityAuthKeyLen = static_cast<size_t>(auth_key.size());
        std::memcpy(s.securityAuthKey, auth_key.constData(), s.securityAuthKeyLen);
        // Without privacy the key is empty: the length becomes 0 and nothing is copied.
        s.securityPrivKeyLen = static_cast<size_t>(priv_key.size());
        std::memcpy(s.securityPrivKey, priv_key.constData(), s.securityPrivKeyLen);
        return true;
    }
    // A version other than 2 or 3 is sent as SNMPv1.
    s.version = r.version == 2 ? SNMP_VERSION_2c : SNMP_VERSION_1;
    s.community = reinterpret_cast<u_char*>(c.name.data());
    s.community_len = static_cast<size_t>(c.name.size());
    return true;
}
