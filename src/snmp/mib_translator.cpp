#include "snmp/mib_translator.h"

#include "snmp/net_snmp_engine.h"
#include "snmp/net_snmp_log.h"
#include "snmp/numeric_oid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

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

const QString Standard_Advice = QStringLiteral(
    "put the standard MIB modules (SNMPv2-SMI, SNMPv2-TC, SNMPv2-CONF, SNMPv2-MIB...) into the MIB folder of "
    "the options or one given with --mib-dir");

// One thing net-snmp or the folder scan met, kept with the module it concerns so that a translation
// reports only what stands in its own way.
struct Problem {
    enum Kind { Missing_Module, Missing_Import, Skipped_File, Library_Line } kind = Library_Line;
    QString module;       // the module concerned: the one missing, the importing one, the file's name
    QString missing;      // Missing_Import: the module imported
    QString file;         // the user's path of the file concerned
    QString line;         // Missing_Import: where the import stands
    QString text;         // Skipped_File: why; Library_Line: net-snmp's line
    bool user_folder = false;

    bool operator==(const Problem&) const = default;
};

// What the library holds; owner thread only.
struct MIB_State {
    bool initialised = false;
    QStringList default_folders;
    QStringList folders;
    bool all_read = false;
    std::vector<Problem> problems;
    // net-snmp reads the folders through links in a folder of our own: only the files checked.
    std::unique_ptr<QTemporaryDir> links;
    QHash<QString, QString> original_of;                 // link path to the user's path
    std::vector<std::pair<QString, QString>> folder_of;  // links folder to the user's folder
};

MIB_State& State()
{
    static MIB_State state;
    return state;
}

void Add(const Problem& p)
{
    std::vector<Problem>& all = State().problems;
    if (std::find(all.begin(), all.end(), p) == all.end())
        all.push_back(p);
}

QString Module_Of_File(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// net-snmp's parser messages, each filed under the module it concerns.
void Note_Problems()
{
    static const QRegularExpression missing(QStringLiteral(R"(^Cannot find module \(([^)]*)\): At line (\d+) in (.*)$)"));
    const MIB_State& s = State();
    for (const QString& line : Take_Net_SNMP_Log()) {
        if (line.trimmed().isEmpty())
            continue;
        Problem p;
        const QRegularExpressionMatch m = missing.match(line);
        if (!m.hasMatch()) {
            p.text = line.trimmed();
            for (const auto& [links, folder] : s.folder_of)
                p.text.replace(links + QLatin1Char('/'), folder + QLatin1Char('/'));
            Add(p);
            continue;
        }
        const QString file = m.captured(3).trimmed();
        p.missing = m.captured(1);
        if (file.isEmpty() || file == QLatin1String("(none)")) {
            p.kind = Problem::Missing_Module;
            p.module = p.missing;
        } else {
            p.kind = Problem::Missing_Import;
            p.file = s.original_of.value(file, file);
            p.module = Module_Of_File(p.file);
            p.line = m.captured(2);
            p.user_folder = std::any_of(s.folders.begin(), s.folders.end(), [&p](const QString& f) {
                return !f.isEmpty() && p.file.startsWith(QDir::cleanPath(f) + QLatin1Char('/'));
            });
        }
        Add(p);
    }
}

// A skipped file of the module `module`, or nullptr.
const Problem* Skipped_File_Of(const QString& module)
{
    for (const Problem& p : State().problems)
        if (p.kind == Problem::Skipped_File && p.module == module)
            return &p;
    return nullptr;
}

QString Describe(const Problem& p)
{
    switch (p.kind) {
    case Problem::Skipped_File:
        return QStringLiteral("MIB file %1 %2; skipped").arg(QDir::toNativeSeparators(p.file), p.text);
    case Problem::Missing_Module:
        if (const Problem* skipped = Skipped_File_Of(p.module))
            return QStringLiteral("MIB module %1 cannot be loaded: its file %2 %3")
                .arg(p.module, QDir::toNativeSeparators(skipped->file), skipped->text);
        return QStringLiteral("MIB module %1 is in none of the MIB folders").arg(p.module)
               + (Is_Standard_Module(p.module)
                      ? QStringLiteral(". It is a standard module that Debian does not ship: ") + Standard_Advice
                      : QString());
    case Problem::Missing_Import: {
        // The parser goes on after a missing import: the module's other objects may well translate.
        QString text = QStringLiteral("MIB module %1 (%2) imports %3 (line %4), ")
                           .arg(p.module, QDir::toNativeSeparators(p.file), p.missing, p.line);
        if (const Problem* skipped = Skipped_File_Of(p.missing))
            return text + QStringLiteral("whose file %1 %2").arg(QDir::toNativeSeparators(skipped->file), skipped->text);
        text += QStringLiteral("which is in none of the MIB folders");
        if (Is_Standard_Module(p.missing))
            text += QStringLiteral(". %1 is a standard module that Debian does not ship: ").arg(p.missing)
                    + Standard_Advice;
        return text;
    }
    case Problem::Library_Line:
        return QStringLiteral("net-snmp: ") + p.text;
    }
    return QString();
}

QStringList Describe_All(const std::vector<Problem>& problems)
{
    QStringList out;
    for (const Problem& p : problems)
        if (const QString text = Describe(p); !out.contains(text))
            out << text;
    return out;
}

// What stands in the way of a text that did not translate. A name of a module: that module's
// problems and those of what it imports. Otherwise any module might have named it: the problems of
// the user's own folders, and the standard modules missing in one line.
QStringList Problems_Of(const QString& module)
{
    const std::vector<Problem>& all = State().problems;
    std::vector<Problem> chosen;
    if (!module.isEmpty()) {
        QStringList wanted{module};
        for (qsizetype k = 0; k < wanted.size(); ++k)
            for (const Problem& p : all)
                if (p.module == wanted[k] && p.kind == Problem::Missing_Import && !wanted.contains(p.missing))
                    wanted << p.missing;
        for (const Problem& p : all) {
            if (!wanted.contains(p.module))
                continue;
            // A missing module whose file was skipped is said by the missing one's line.
            if (p.kind == Problem::Skipped_File && std::any_of(all.begin(), all.end(), [&p](const Problem& q) {
                    return q.kind != Problem::Skipped_File && (q.module == p.module || q.missing == p.module);
                }))
                continue;
            chosen.push_back(p);
        }
        return Describe_All(chosen);
    }
    QStringList standard;
    for (const Problem& p : all) {
        if (p.user_folder || p.kind == Problem::Skipped_File)
            chosen.push_back(p);
        const QString& missing = p.kind == Problem::Missing_Module ? p.module : p.missing;
        if ((p.kind == Problem::Missing_Module || p.kind == Problem::Missing_Import) && Is_Standard_Module(missing)
            && !standard.contains(missing))
            standard << missing;
    }
    QStringList out = Describe_All(chosen);
    if (!standard.isEmpty())
        out << QStringLiteral("The standard MIB modules %1 are in none of the MIB folders (Debian does not ship "
                              "them): %2")
                   .arg(standard.join(QStringLiteral(", ")), Standard_Advice);
    return out;
}

// net-snmp's default path with $HOME as the library expands it.
QStringList Default_Folders()
{
    QString path = QString::fromLocal8Bit(netsnmp_get_mib_directory());
    if (path.startsWith(QLatin1Char('+')))
        path.remove(0, 1);
    path.replace(QLatin1String("$HOME"), QDir::homePath());
    return path.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Links to the folder's files that net-snmp may read; the others are noted and left out. A FIFO
// would block the parser for good, a device or a huge file would keep it busy.
void Link_Folder(const QString& folder, const QString& links, bool user_folder)
{
    MIB_State& s = State();
    QDir().mkpath(links);
    const QDir dir(folder);
    // net-snmp leaves hidden files out too.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue; // net-snmp does not look into subfolders
        Problem skipped;
        skipped.kind = Problem::Skipped_File;
        skipped.file = entry.absoluteFilePath();
        skipped.module = Module_Of_File(skipped.file);
        skipped.user_folder = user_folder;
        if (!entry.isFile()) {
            skipped.text = entry.isSymLink() && !entry.exists() ? QStringLiteral("is a link to nothing")
                                                                 : QStringLiteral("is not a regular file");
            Add(skipped);
            continue;
        }
        if (entry.size() > Max_MIB_File_Size) {
            skipped.text = QStringLiteral("is larger than %1 MB").arg(Max_MIB_File_Size / (1024 * 1024));
            Add(skipped);
            continue;
        }
        QFile file(entry.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            skipped.text = QStringLiteral("cannot be read (%1)").arg(file.errorString());
            Add(skipped);
            continue;
        }
        file.close();
        const QString link = links + QLatin1Char('/') + entry.fileName();
        if (QFile::link(entry.canonicalFilePath(), link))
            s.original_of.insert(link, entry.absoluteFilePath());
    }
}

void Use_Folders(const QStringList& folders)
{
    MIB_State& s = State();
    if (!s.initialised) {
        s.default_folders = Default_Folders();
        s.initialised = true;
    } else if (s.folders == folders) {
        return;
    }
    s.folders = folders;
    s.all_read = false;
    s.problems.clear();
    s.original_of.clear();
    s.folder_of.clear();
    s.links = std::make_unique<QTemporaryDir>();
    QStringList path;
    int k = 0;
    const auto add = [&](const QString& folder, bool user_folder) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        const QString links = s.links->filePath(QString::number(k++));
        Link_Folder(QDir::cleanPath(folder), links, user_folder);
        s.folder_of.emplace_back(links, QDir::cleanPath(folder));
        path << links;
    };
    for (const QString& f : s.default_folders)
        add(f, false);
    for (const QString& f : folders)
        add(f, true);
    Take_Net_SNMP_Log();
    shutdown_mib();
    netsnmp_set_mib_directory(path.join(QLatin1Char(':')).toLocal8Bit().constData());
    netsnmp_init_mib();
    Note_Problems();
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
    const Numeric_OID numbers = Read_Numeric_OID(text);
    const qsizetype colons = numbers.numbers ? -1 : text.indexOf(QLatin1String("::"));
    const QString module = colons > 0 ? text.left(colons) : QString();
    const auto finish = [&] {
        t.all_problems = Describe_All(State().problems);
        if (!t.ok())
            t.problems = Problems_Of(module);
        return t;
    };
    if (numbers.numbers) {
        if (!numbers.ok()) {
            t.error = numbers.error; // no module stands in the way of numbers that make no OID
            return t;
        }
        length = numbers.parts.size();
        std::copy(numbers.parts.begin(), numbers.parts.end(), name);
        t.numeric = numbers.Text();
        Read_All();
        t.name = Name_Of(name, length);
        if (t.name.isEmpty())
            t.error = QStringLiteral("No MIB module in the MIB folders names %1").arg(t.numeric);
        return finish();
    }
    if (colons > 0) {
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
    if (!found) {
        t.error = colons > 0 ? QStringLiteral("%1 is not defined by module %2 in the MIB folders")
                                   .arg(text.mid(colons + 2), module)
                             : QStringLiteral("No MIB module in the MIB folders defines %1").arg(text);
        return finish();
    }
    // net-snmp's parser takes sub-identifiers of 64 bits in a name; the converter sends 32.
    if (const Numeric_OID numbers_of_name = Read_Numeric_OID(Numbers(name, length)); !numbers_of_name.ok()) {
        t.error = QStringLiteral("%1 is %2").arg(text, numbers_of_name.error);
        return finish();
    }
    t.numeric = Numbers(name, length);
    t.name = Name_Of(name, length);
    return finish();
}

} // namespace

OID_Translation Translate_OID(const QString& text, const QStringList& mib_folders, bool every_module)
{
    OID_Translation t;
    Net_SNMP_Engine::Instance().Call([&] {
        if (every_module) {
            Use_Folders(mib_folders);
            Read_All();
        }
        t = Translate(text, mib_folders);
    });
    return t;
}
