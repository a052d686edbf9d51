#include "snmp/session_keys.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

QByteArray Session_Key(const Probe_Request& r, const QString& endpoint, bool discovery, const QByteArray& engine_id)
{
    if (discovery)
        return "discovery\n" + endpoint.toLatin1();
    // Each credential goes with its length, so that no two of them run into each other.
    QByteArray key = endpoint.toLatin1() + '\n' + QByteArray::number(r.version) + '\n'
                     + QByteArray::number(r.community_or_user.size()) + ':' + r.community_or_user;
    if (r.version != 3)
        return key;
    key += '\n' + engine_id.toHex() + '\n' + QByteArray::number(int(r.security));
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
    const QByteArray id = QByteArray::number(int(auth)) + ':' + password;
    const auto known = known_.find(id);
    if (known != known_.end())
        return known->second;
    const bool md5 = auth == Probe_Auth::MD5;
    u_char key[USM_AUTH_KU_LEN];
    size_t length = sizeof key;
    QByteArray out;
    if (generate_Ku(md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol,
                    md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN,
                    reinterpret_cast<const u_char*>(password.constData()), static_cast<size_t>(password.size()), key,
                    &length)
        == SNMPERR_SUCCESS)
        out = QByteArray(reinterpret_cast<const char*>(key), static_cast<qsizetype>(length));
    known_[id] = out;
    return out;
}
