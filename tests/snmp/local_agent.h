// Debian's snmpd on 127.0.0.1 at a free UDP port, with a configuration of our own in a temporary
// folder: the agent the probe tests and the benchmark talk to. Header-only so both can use it.
#pragma once

#include "snmp/snmp_prober.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Local_Agent_Setup {

inline constexpr const char* Read_Community = "sw_public";
inline constexpr const char* Write_Community = "sw_private";
inline constexpr const char* Auth_Pass = "auth-secret-1";
inline constexpr const char* Priv_Pass = "priv-secret-2";
inline constexpr const char* System_Description = "SW51820 test agent";

// The SNMPv3 users: name, security level, auth protocol, priv protocol.
struct User {
    const char* name;
    const char* level; // "noauth", "auth", "priv"
    const char* auth;
    const char* priv;
};
inline constexpr User Users[] = {
    {"user_none", "noauth", "", ""},
    {"user_md5", "auth", "MD5", ""},
    {"user_sha", "auth", "SHA", ""},
    {"user_md5_des", "priv", "MD5", "DES"},
    {"user_md5_aes", "priv", "MD5", "AES"},
    {"user_sha_des", "priv", "SHA", "DES"},
    {"user_sha_aes", "priv", "SHA", "AES"},
};

// Values the agent serves through a pass script, at Fixed_Root.1, .2...: the script's type ("octet":
// hex bytes of an OCTET STRING, "opaque": the bytes of an Opaque) and value.
struct Fixed_Value {
    const char* type;
    const char* value;
};
inline constexpr const char* Fixed_Root = "1.3.6.1.4.1.59991.5";
inline constexpr Fixed_Value Fixed_Values[] = {
    {"octet", "80 81 FE FF"},                   // 1: not UTF-8
    {"octet", "41 0B 42 0C 43"},                // 2: vertical tab and form feed are white space
    {"octet", "C3 A9 74 C3 A9"},                // 3: UTF-8 text, not printable to the C library
    {"octet", "41 0A 42 0D 43"},                // 4: line feed and carriage return
    {"octet", "30 30 20 46 46"},                // 5: the text "00 FF"
    {"octet", "00 FF"},                         // 6: the bytes 00 FF
    {"octet", "41 42 00"},                      // 7: a trailing NUL
    {"octet", "22 5C"},                         // 8: a quote and a backslash
    {"opaque", "01 02 03"},                     // 9: a plain Opaque
    {"opaque", "9F 78 04 40 49 0F DB"},         // 10: an Opaque Float, pi
    {"opaque", "9F 79 08 C0 09 21 FB 54 44 2D 18"}, // 11: an Opaque Double, -pi
};

// A port nothing listens on right now; the kernel does not hand it out again at once.
inline int Free_UDP_Port()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0)
        close(s);
    return port;
}

} // namespace Local_Agent_Setup

class Local_Agent {
public:
    ~Local_Agent() { Stop(); }

    // Starts the agent and waits, on the event loop, until it answers. False with the reason.
    bool Start(QString* error)
    {
        using namespace Local_Agent_Setup;
        if (!folder_.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        port_ = Free_UDP_Port();
        QDir(folder_.path()).mkpath(QStringLiteral("persist"));
        QByteArray conf;
        conf += "agentaddress udp:127.0.0.1:" + QByteArray::number(port_) + "\n";
        // A token of the library's own configuration: without it snmpd writes into /var/lib/snmp.
        conf += "[snmp] persistentDir " + folder_.filePath(QStringLiteral("persist")).toUtf8() + "\n";
        conf += QByteArray("rocommunity ") + Read_Community + " 127.0.0.1\n";
        conf += QByteArray("rwcommunity ") + Write_Community + " 127.0.0.1\n";
        conf += QByteArray("sysDescr ") + System_Description + "\n";
        conf += "sysLocation SW51820 tests\n";
        for (const User& u : Users) {
            conf += QByteArray("createUser ") + u.name;
            if (*u.auth)
                conf += QByteArray(" ") + u.auth + " \"" + Auth_Pass + "\"";
            if (*u.priv)
                conf += QByteArray(" ") + u.priv + " \"" + Priv_Pass + "\"";
            conf += QByteArray("\nrouser ") + u.name + " " + u.level + "\n";
        }
        const QString script_path = folder_.filePath(QStringLiteral("fixed_values.sh"));
        if (!Write_Fixed_Values_Script(script_path, error))
            return false;
        conf += QByteArray("pass .") + Fixed_Root + ' ' + script_path.toUtf8() + "\n";
        const QString conf_path = folder_.filePath(QStringLiteral("snmpd.conf"));
        QFile file(conf_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(conf) != conf.size()) {
            *error = conf_path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIBS"), QString()); // the agent needs no MIB files to answer
        env.insert(QStringLiteral("SNMP_PERSISTENT_DIR"), folder_.filePath(QStringLiteral("persist")));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("/usr/sbin/snmpd"),
                       {QStringLiteral("-f"), QStringLiteral("-Lf"), folder_.filePath(QStringLiteral("snmpd.log")),
                        QStringLiteral("-C"), QStringLiteral("-c"), conf_path});
        if (!process_.waitForStarted(5000)) {
            *error = QStringLiteral("/usr/sbin/snmpd does not start: ") + process_.errorString();
            return false;
        }
        if (!Wait_For_Answer(5000)) {
            *error = QStringLiteral("snmpd does not answer on port %1: %2")
                         .arg(port_)
                         .arg(QString::fromUtf8(process_.readAll() + Log()));
            return false;
        }
        return true;
    }

    void Stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    int Port() const { return port_; }
    QByteArray Log() const
    {
        QFile log(folder_.filePath(QStringLiteral("snmpd.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // A v2c GET of sysDescr.0, the request every test starts from.
    static Probe_Request Request(int table_row = 0)
    {
        Probe_Request r;
        r.table_row = table_row;
        r.agent = QStringLiteral("127.0.0.1");
        r.version = 2;
        r.community_or_user = Local_Agent_Setup::Read_Community;
        r.oid = "1.3.6.1.2.1.1.1.0";
        r.number_bytes = 64;
        return r;
    }

private:
    // The pass script: answers a GET of Fixed_Root.N with the Nth fixed value.
    static bool Write_Fixed_Values_Script(const QString& path, QString* error)
    {
        using namespace Local_Agent_Setup;
        QByteArray script = "#!/bin/sh\n[ \"$1\" = -g ] || exit 0\ncase \"$2\" in\n";
        int n = 0;
        for (const Fixed_Value& v : Fixed_Values)
            script += QByteArray("  .") + Fixed_Root + '.' + QByteArray::number(++n) + ") printf '%s\\n%s\\n%s\\n' \"$2\" "
                      + v.type + " '" + v.value + "' ;;\n";
        script += "esac\n";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()
            || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            *error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        return true;
    }

    // Asks every 100 ms until the agent answers; the event loop runs all the while.
    bool Wait_For_Answer(int limit_ms)
    {
        const std::unique_ptr<SNMP_Prober> prober = Make_Net_SNMP_Prober();
        QEventLoop loop;
        bool answered = false;
        QObject::connect(prober.get(), &SNMP_Prober::Rows_Done, &loop, [&](const std::vector<Probe_Result>& rows) {
            answered = !rows.empty() && rows.back().outcome == Probe_Outcome::Answered;
        });
        Probe_Options options;
        options.port = port_;
        options.timeout_ms = 100;
        options.retries = 0;
        QTimer ask;
        ask.setInterval(100);
        QObject::connect(&ask, &QTimer::timeout, &loop, [&] {
            if (answered)
                loop.quit();
            else if (!prober->Running())
                prober->Start({Request()}, options);
        });
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(limit_ms, &loop, &QEventLoop::quit);
        ask.start();
        prober->Start({Request()}, options);
        loop.exec();
        return answered;
    }

    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
};

// One agent for a whole test suite: it starts in a fraction of a second, but every test would add
// it. Start in SetUpTestSuite, Stop in TearDownTestSuite; a test first asserts Error() is empty.
class Suite_Agent {
public:
    static void Start()
    {
        agent_ = new Local_Agent;
        QString error;
        if (!agent_->Start(&error))
            error_ = error.toStdString();
    }
    static void Stop()
    {
        delete agent_;
        agent_ = nullptr;
        error_.clear();
    }
    static const std::string& Error() { return error_; }
    static int Port() { return agent_->Port(); }

private:
    static inline Local_Agent* agent_ = nullptr;
    static inline std::string error_;
};
