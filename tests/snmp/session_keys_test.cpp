// Rows share a net-snmp session (and the keys derived for it) exactly when the agent could not
// tell their messages apart: same place, version and credentials, for SNMPv3 the same engine.
#include "snmp/session_keys.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The place and engine ID of the baseline; a case that varies one of them passes its own value
// instead.
const QString Endpoint = QStringLiteral("127.0.0.1:161");
const QByteArray Engine = QByteArray::fromHex("80001f8880c71100");

// The SNMPv3 row that both tests start from. It fills the name, both protocols and both passwords,
// so that a change of any one of them can show in the key.
Probe_Request V3_Row()
{
    Probe_Request r;
    r.agent = QStringLiteral("127.0.0.1");
    r.version = 3;
    r.community_or_user = "user_sha_aes";
    r.security = Probe_Security::Auth_Priv;
    r.auth = Probe_Auth::SHA;
    r.auth_pass = "auth-secret-1";
    r.priv = Probe_Priv::AES;
    r.priv_pass = "priv-secret-2";
    r.oid = "1.3.6.1.2.1.1.1.0";
    return r;
}

} // namespace

TEST(Session_Key, rows_share_a_session_only_when_agent_version_credentials_and_engine_are_the_same)
{
    struct Case {
        const char* what;
        std::function<void(Probe_Request&)> change;
        QString endpoint;
        QByteArray engine;
        bool shared;
    };
    const auto none = [](Probe_Request&) {};
    // The SNMPv3 fields stay filled, as in a row whose version was changed after its passwords
    // were typed.
    const auto v2 = [](Probe_Request& r) {
        r.version = 2;
        r.community_or_user = "public";
    };
    const Case cases[] = {
        {"another row, OID and type", [](Probe_Request& r) { r.table_row = 7; r.oid = "1.3.6.1.2.1.1.5.0"; r.int_type = true; },
         Endpoint, Engine, true},
        {"another port", none, QStringLiteral("127.0.0.1:1161"), Engine, false},
        {"another engine ID", none, Endpoint, QByteArray::fromHex("80001f8880aabbcc"), false},
        {"another user", [](Probe_Request& r) { r.community_or_user = "user_sha"; }, Endpoint, Engine, false},
        {"another auth password", [](Probe_Request& r) { r.auth_pass = "auth-secret-9"; }, Endpoint, Engine, false},
        {"another auth protocol", [](Probe_Request& r) { r.auth = Probe_Auth::MD5; }, Endpoint, Engine, false},
        {"another priv password", [](Probe_Request& r) { r.priv_pass = "priv-secret-9"; }, Endpoint, Engine, false},
        {"another priv protocol", [](Probe_Request& r) { r.priv = Probe_Priv::DES; }, Endpoint, Engine, false},
        {"a lower security level", [](Probe_Request& r) { r.security = Probe_Security::Auth_No_Priv; }, Endpoint, Engine,
         false},
        // The user's name and the password run into each other unless each keeps its length.
        {"the same bytes split otherwise between user and password",
         [](Probe_Request& r) {
             // The password auth-secret-1 has 13 bytes. Here the name ends in a made-up separator,
             // that length and "auth", and the password field holds the rest, so auth-secret-1 can
             // still be read across the border of the two fields.
             r.community_or_user = "user_sha_aes\n2\n13:auth";
             r.auth_pass = "-secret-1";
         },
         Endpoint, Engine, false},
        {"SNMPv2c", v2, Endpoint, Engine, false},
    };
    const QByteArray base = Session_Key(V3_Row(), Endpoint, false, Engine);
    for (const Case& c : cases) {
        // Each case starts from a fresh row, so no change carries over into the next.
        Probe_Request r = V3_Row();
        c.change(r);
        // Comparing the equality with `shared` lets one line demand the same key in some cases and
        // a different one in the others.
        EXPECT_EQ(Session_Key(r, c.endpoint, false, c.engine) == base, c.shared) << c.what;
    }
}

TEST(Session_Key, a_community_row_ignores_what_it_does_not_send_and_discovery_has_a_session_of_its_own)
{
    Probe_Request v2 = V3_Row();
    v2.version = 2;
    v2.community_or_user = "public";
    Probe_Request other_passwords = v2;
    other_passwords.auth_pass = "x";
    other_passwords.priv_pass.clear();
    // Besides the passwords the engine ID differs too, given in one call and empty in the other,
    // and still the keys must be equal.
    EXPECT_EQ(Session_Key(v2, Endpoint, false, Engine), Session_Key(other_passwords, Endpoint, false, {}));
    Probe_Request v1 = v2;
    v1.version = 1;
    EXPECT_NE(Session_Key(v2, Endpoint, false, {}), Session_Key(v1, Endpoint, false, {}));
    // The engine ID discovery of an agent never takes a row's session, nor a row the discovery's.
    EXPECT_EQ(Session_Key(V3_Row(), Endpoint, true, {}), Session_Key(v2, Endpoint, true, Engine));
    // The two calls differ in the discovery flag alone, so a row without an engine ID cannot be
    // taken for the discovery.
    EXPECT_NE(Session_Key(V3_Row(), Endpoint, true, {}), Session_Key(V3_Row(), Endpoint, false, {}));
}
