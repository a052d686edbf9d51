#include "snmp/mib_translator.h"

#include "snmp/net_snmp_engine.h"
#include "snmp/net_snmp_log.h"
#include "snmp/numeric_oid.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

// The modules every other one imports; the standard ones Debian leaves out.
bool Is_Standard_Module(const QString& name)
{
    static const QStringList standard = {
        QStringLiteral("SNMPv2-SMI"), QStringLiteral("SNMPv2-TC"), QStringLiteral("SNMPv2-CONF"),
        QStringLiteral("SNMPv2-MIB"), QStringLiteral("RFC1155-SMI"), QStringLiteral("RFC-1212"),
        QStringLiteral("RFC-1215"), QStringLiteral("RFC1213-MIB"), QStringLiteral("SNMP-FRAMEWORK-MIB"),
        QStringLiteral("INET-ADDRESS-MIB"), QStringLiteral("IF-MIB"),
    };
    return standard.contains(name);
}

// net-snmp's parser messages made into lines that say which module failed and why.
QStringList Clear_Problems(const QStringList& log)
{
    static const QRegularExpression missing(QStringLiteral(R"(^Cannot find module \(([^)]*)\): At line (\d+) in (.*)$)"));
    QStringList out;
    for (const QString& line : log) {
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = missing.match(line);
        QString text;
        if (!m.hasMatch()) {
            text = QStringLiteral("net-snmp: ") + line.trimmed();
        } else {
            const QString imported = m.captured(1);
            const QString file = m.captured(3).trimmed();
            if (file.isEmpty() || file == QLatin1String("(none)")) {
                text = QStringLiteral("MIB module %1 is in none of the MIB folders").arg(imported);
            } else {
                const QString module = QFileInfo(file).completeBaseName();
                text = QStringLiteral("MIB module %1 (%2) cannot be loaded: it imports %3 (line %4), which is in none "
                                      "of the MIB folders")
                           .arg(module, QDir::toNativeSeparators(file), imported, m.captured(2));
            }
            if (Is_Standard_Module(imported))
                text += QStringLiteral(". %1 is a standard module that Debian does not ship: put the standard MIB "
                                       "modules (SNMPv2-SMI, SNMPv2-TC, SNMPv2-CONF, SNMPv2-MIB...) into the MIB folder "
                                       "of the options or one given with --mib-dir")
                            .arg(imported);
        }
        if (!out.contains(text))
            out << text;
    }
    return out;
}

// What the library holds; owner thread only.
struct MIB_State {
    bool initialised = false;
    QString default_path;
    QStringList folders;
    bool all_read = false;
    QStringList problems;
};

MIB_State& State()
{
    static MIB_State state;
    return state;
}

void Note_Problems()
{
    for (const QString& p : Clear_Problems(Take_Net_SNMP_Log()))
        if (!State().problems.contains(p))
            State().problems << p;
}

void Use_Folders(const QStringList& folders)
{
    MIB_State& s = State();
    if (!s.initialised) {
        s.default_path = QString::fromLocal8Bit(netsnmp_get_mib_directory());
        s.initialised = true;
    } else if (s.folders == folders) {
        return;
    }
    QStringList path;
    if (!s.default_path.isEmpty())
        path << s.default_path;
    for (const QString& f : folders)
        if (!f.isEmpty())
            path << QDir::cleanPath(f);
    Take_Net_SNMP_Log();
    shutdown_mib();
    netsnmp_set_mib_directory(path.join(QLatin1Char(':')).toLocal8Bit().constData());
    netsnmp_init_mib();
    // The built-in module list loads what it finds; the modules the user asks for are named below.
    Take_Net_SNMP_Log();
    s.folders = folders;
    s.all_read = false;
    s.problems.clear();
}

void Read_All()
{
    if (State().all_read)
        return;
    read_all_mibs();
    State().all_read = true;
    Note_Problems();
}

QString Name_Of(const oid* name, size_t length)
{
    char text[2048];
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT, NETSNMP_OID_OUTPUT_MODULE);
    if (snprint_objid(text, sizeof text, name, length) < 0)
        return {};
    const QString s = QString::fromLatin1(text);
    // Without a module that names it, net-snmp prints the numbers under the tree's roots.
    return s.contains(QLatin1String("::")) ? s : QString();
}

QString Numbers(const oid* name, size_t length)
{
    QStringList parts;
    for (size_t k = 0; k < length; ++k)
        parts << QString::number(name[k]);
    return parts.join(QLatin1Char('.'));
}

OID_Translation Translate(const QString& input, const QStringList& folders)
{
    OID_Translation t;
    Use_Folders(folders);
    const QString text = input.trimmed();
    oid name[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    if (const Numeric_OID numbers = Read_Numeric_OID(text); numbers.numbers) {
        if (!numbers.ok()) {
            t.error = numbers.error;
            return t;
        }
        length = numbers.parts.size();
        std::copy(numbers.parts.begin(), numbers.parts.end(), name);
        t.numeric = numbers.Text();
        Read_All();
        t.name = Name_Of(name, length);
        t.problems = State().problems;
        if (t.name.isEmpty())
            t.error = QStringLiteral("No MIB module in the MIB folders names %1").arg(t.numeric);
        return t;
    }
    const qsizetype colons = text.indexOf(QLatin1String("::"));
    if (colons > 0) {
        const QString module = text.left(colons);
        Take_Net_SNMP_Log();
        read_module(module.toLatin1().constData());
        Note_Problems();
    }
    const QByteArray bytes = text.toLatin1();
    bool found = snmp_parse_oid(bytes.constData(), name, &length) != nullptr;
    if (!found && colons < 0) {
        Read_All();
        length = MAX_OID_LEN;
        found = snmp_parse_oid(bytes.constData(), name, &length) != nullptr;
    }
    Take_Net_SNMP_Log(); // the parser's own complaint is said better below
    t.problems = State().problems;
    if (!found) {
        t.error = colons > 0 ? QStringLiteral("%1 is not defined by module %2 in the MIB folders")
                                   .arg(text.mid(colons + 2), text.left(colons))
                             : QStringLiteral("No MIB module in the MIB folders defines %1").arg(text);
        return t;
    }
    // net-snmp's parser takes sub-identifiers of 64 bits in a name; the converter sends 32.
    if (const Numeric_OID numbers = Read_Numeric_OID(Numbers(name, length)); !numbers.ok()) {
        t.error = QStringLiteral("%1 is %2").arg(text, numbers.error);
        return t;
    }
    t.numeric = Numbers(name, length);
    t.name = Name_Of(name, length);
    return t;
}

} // namespace

OID_Translation Translate_OID(const QString& text, const QStringList& mib_folders)
{
    OID_Translation t;
    Net_SNMP_Engine::Instance().Call([&] { t = Translate(text, mib_folders); });
    return t;
}

QStringList Module_Problems(const QStringList& problems)
{
    QStringList modules;
    for (const QString& p : problems)
        if (p.startsWith(QLatin1String("MIB module")))
            modules << p;
    return modules.isEmpty() ? problems : modules;
}
