#include "snmp/mib_modules.h"

#include "snmp/mib_translator.h"
#include "snmp/net_snmp_log.h"
#include "snmp/snmp_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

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

// One thing net-snmp or the folder scan met, kept with the module it concerns so that a translation
// reports only what stands in its own way.
struct Problem {
    enum Kind { Missing_Module, Missing_Import, Skipped_File, Library_Line } kind = Library_Line;
    QString module;       // the module concerned: the one missing, the importing one, the file's name
    QString missing;      // Missing_Import: the module imported
    QString file;         // the user's path of the file concerned
    QString line;         // Missing_Import: where the import stands
    Error reason;         // Skipped_File: why
    QString text;         // Library_Line: net-snmp's line
    bool user_folder = false;

    bool operator==(const Problem&) const = default;
};

// What the library holds; owner thread only.
struct MIB_State {
    bool initialised = false;
    QStringList default_folders;
    QStringList folders;
    bool all_read = false;
    bool descriptions = false; // the parser keeps each object's description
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

} // namespace

void Note_MIB_Problems()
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

namespace {

// A skipped file of the module `module`, or nullptr.
const Problem* Skipped_File_Of(const QString& module)
{
    for (const Problem& p : State().problems)
        if (p.kind == Problem::Skipped_File && p.module == module)
            return &p;
    return nullptr;
}

// The sentence `index` whose last argument is the skipped file's reason, said in the same language.
Error With_Reason(int index, QStringList arguments, const Error& reason)
{
    const qsizetype place = arguments.size();
    arguments << reason.text;
    Error error = Text_Error({}, index, arguments);
    error.text_arguments.emplace_back(place, reason);
    return error;
}

Error Describe(const Problem& p)
{
    switch (p.kind) {
    case Problem::Skipped_File:
        return With_Reason(Text_MIB_File_Skipped, {QDir::toNativeSeparators(p.file)}, p.reason);
    case Problem::Missing_Module:
        if (const Problem* skipped = Skipped_File_Of(p.module))
            return With_Reason(Text_MIB_Module_File_Skipped, {p.module, QDir::toNativeSeparators(skipped->file)},
                               skipped->reason);
        return Text_Error({}, Is_Standard_Module(p.module) ? Text_MIB_Standard_Module_Missing : Text_MIB_Module_Missing,
                          {p.module});
    case Problem::Missing_Import: {
        // The parser goes on after a missing import: the module's other objects may well translate.
        const QStringList import{p.module, QDir::toNativeSeparators(p.file), p.missing, p.line};
        if (const Problem* skipped = Skipped_File_Of(p.missing))
            return With_Reason(Text_MIB_Import_File_Skipped, import + QStringList{QDir::toNativeSeparators(skipped->file)},
                               skipped->reason);
        return Text_Error({}, Is_Standard_Module(p.missing) ? Text_MIB_Standard_Import_Missing : Text_MIB_Import_Missing,
                          import);
    }
    case Problem::Library_Line:
        return Error{{}, 0, 0, QStringLiteral("net-snmp: ") + p.text}; // the library's words, as it gives them
    }
    return Error();
}

// Each line once, told apart by its English text.
void Add_Once(QList<Error>& out, Error error)
{
    if (std::none_of(out.begin(), out.end(), [&error](const Error& e) { return e.text == error.text; }))
        out << std::move(error);
}

QList<Error> Describe_All(const std::vector<Problem>& problems)
{
    QList<Error> out;
    for (const Problem& p : problems)
        Add_Once(out, Describe(p));
    return out;
}

// What stands in the way of a text that did not translate. A name of a module: that module's
// problems and those of what it imports. Otherwise any module might have named it: the problems of
// the user's own folders, and the standard modules missing in one line.
QList<Error> Problems_Of(const QString& module)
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
    QList<Error> out = Describe_All(chosen);
    if (!standard.isEmpty())
        out << Text_Error({}, Text_MIB_Standard_Modules_Missing, {standard.join(QStringLiteral(", "))});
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
            skipped.reason = Text_Error({}, entry.isSymLink() && !entry.exists() ? Text_MIB_Reason_Dangling_Link
                                                                                  : Text_MIB_Reason_Not_Regular);
            Add(skipped);
            continue;
        }
        if (entry.size() > Max_MIB_File_Size) {
            skipped.reason = Text_Error({}, Text_MIB_Reason_Too_Large, {QString::number(Max_MIB_File_Size / (1024 * 1024))});
            Add(skipped);
            continue;
        }
        QFile file(entry.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            skipped.reason = Text_Error({}, Text_MIB_Reason_Unreadable, {file.errorString()});
            Add(skipped);
            continue;
        }
        file.close();
        const QString link = links + QLatin1Char('/') + entry.fileName();
        if (QFile::link(entry.canonicalFilePath(), link))
            s.original_of.insert(link, entry.absoluteFilePath());
    }
}

} // namespace

void Use_MIB_Folders(const QStringList& folders, bool descriptions)
{
    MIB_State& s = State();
    if (!s.initialised) {
        s.default_folders = Default_Folders();
        s.initialised = true;
    } else if (s.folders == folders && (s.descriptions || !descriptions)) {
        return;
    }
    s.folders = folders;
    // The parser keeps descriptions only when told so before it reads: modules read without
    // them are read again. Once kept, they stay kept for the other callers.
    s.descriptions = s.descriptions || descriptions;
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_SAVE_MIB_DESCRS, s.descriptions ? 1 : 0);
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
    Note_MIB_Problems();
}

void Read_All_MIB_Modules()
{
    if (State().all_read)
        return;
    read_all_mibs();
    State().all_read = true;
    Note_MIB_Problems();
}

QList<Error> All_MIB_Problems()
{
    return Describe_All(State().problems);
}

QList<Error> MIB_Problems_Of(const QString& module)
{
    return Problems_Of(module);
}
