#include "snmp/mib_modules.h"

#include "snmp/mib_translator.h"
#include "snmp/net_snmp_log.h"
#include "workspace/text_ids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

// One thing net-snmp or the folder scan met, kept with the module it concerns so that a translation
// reports only what stands in its own way.
struct Problem {
    enum Kind { Missing_Module, Missing_Import, Missing_Symbol, Skipped_File, Unplaced, Library_Line } kind = Library_Line;
    QString module;       // the module concerned: the one missing, the importing one, the file's name
    QString missing;      // Missing_Import, Missing_Symbol: the module imported
    QString file;         // the user's path of the file concerned
    QString line;         // Missing_Import: where the import stands; Unplaced: "unlinked" for a top node
    Error reason;         // Skipped_File: why
    QString text;         // Library_Line: net-snmp's line; Unplaced: the first node's definition;
                          // Missing_Symbol: the name imported
    bool user_folder = false;
    QStringList nodes;    // Unplaced: each node's definition once; the parser says some twice

    bool operator==(const Problem&) const = default;
};

// What the library holds; owner thread only.
struct MIB_State {
    bool initialised = false;
    bool loaded = false;       // Use_MIB_Folders has loaded the folders once
    QStringList default_folders;
    QStringList folders;
    QString shipped;
    bool all_read = false;
    bool descriptions = false; // the parser keeps each object's description
    std::vector<Problem> problems;
    // A folder with files the parser must not open is read through links to its other files.
    std::unique_ptr<QTemporaryDir> links;
    QHash<QString, QString> original_of;                 // link path to the user's path
    std::vector<std::pair<QString, QString>> folder_of;  // links folder to the user's folder
    QHash<QString, QString> module_in_file;              // the user's path to the module it holds
};

MIB_State& State()
{
    static MIB_State state;
    return state;
}

// Set from any thread, read on the owner thread.
QMutex& Shipped_Mutex()
{
    static QMutex mutex;
    return mutex;
}

QString& Shipped_Folder()
{
    static QString folder;
    return folder;
}

QString Module_Of_File(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// The module a file defines, by its first words ("NAME DEFINITIONS ::= BEGIN"), as the parser
// names it; the file's name when they cannot be read.
QString Module_In_File(const QString& path)
{
    MIB_State& s = State();
    if (const auto known = s.module_in_file.constFind(path); known != s.module_in_file.constEnd())
        return *known;
    static const QRegularExpression head(QStringLiteral(R"(^(?:\s|--[^\n]*\n)*([A-Za-z][-A-Za-z0-9_]*)\s+(?:PIB-)?DEFINITIONS\b)"));
    QString module = Module_Of_File(path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        if (const QRegularExpressionMatch m = head.match(QString::fromLatin1(file.read(4096))); m.hasMatch())
            module = m.captured(1);
    s.module_in_file.insert(path, module);
    return module;
}

bool In_User_Folder(const QString& file)
{
    const QStringList& folders = State().folders;
    return std::any_of(folders.begin(), folders.end(), [&file](const QString& f) {
        return !f.isEmpty() && file.startsWith(QDir::cleanPath(f) + QLatin1Char('/'));
    });
}

// The user's path of a file net-snmp names, which may be one of our links.
QString User_Path(const QString& file)
{
    return State().original_of.value(file, file);
}

// The user's path of the file net-snmp read `module` from; empty when it knows no such module.
QString File_Of_Module(const QString& module)
{
    const int id = which_module(module.toLatin1().constData());
    const struct module* m = id >= 0 ? find_module(id) : nullptr;
    return m && m->file ? User_Path(QString::fromLocal8Bit(m->file)) : QString();
}

bool Has_Missing_Import(const QString& file)
{
    const std::vector<Problem>& all = State().problems;
    return std::any_of(all.begin(), all.end(),
                       [&file](const Problem& p) { return p.kind == Problem::Missing_Import && p.file == file; });
}

void Add(const Problem& p)
{
    std::vector<Problem>& all = State().problems;
    if (p.kind == Problem::Unplaced) {
        // One line per module, however many of its nodes hang in the air.
        const auto same = std::find_if(all.begin(), all.end(), [&p](const Problem& q) {
            return q.kind == Problem::Unplaced && q.module == p.module;
        });
        if (same != all.end()) {
            if (!same->nodes.contains(p.text))
                same->nodes << p.text;
            // The node that hangs in the air says more than the ones under it.
            if (p.line == QLatin1String("unlinked") && same->line != p.line) {
                same->text = p.text;
                same->line = p.line;
            }
            return;
        }
    }
    if (std::find(all.begin(), all.end(), p) == all.end())
        all.push_back(p);
}

QString Mapped_Paths(QString text)
{
    for (const auto& [links, folder] : State().folder_of)
        text.replace(links + QLatin1Char('/'), folder + QLatin1Char('/'));
    return text;
}

// net-snmp's words of a missing import, each in one of these forms.
struct Parser_Lines {
    QRegularExpression missing{QStringLiteral(R"(^Cannot find module \(([^)]*)\): At line (\d+) in (.*)$)")};
    QRegularExpression unplaced{QStringLiteral(R"(^(Cannot adopt OID|Unlinked OID) in ([^:]+): (.*)$)")};
    // What follows from a missing import, said already by the import's own line.
    QRegularExpression not_found{QStringLiteral(R"(^Did not find '([^']*)' in module (\S+) \((.*)\)$)")};
    QRegularExpression undefined{QStringLiteral(R"(^Undefined identifier: \S+ near line \d+ of (.*)$)")};
    // Any other line about a place in a file, such as a syntax error.
    QRegularExpression place{QStringLiteral(R"(: At line \d+ in (.*)$)")};
};

// The problems of the lines net-snmp logged; `reading_defaults`: the modules net-snmp loads by name
// on its own, whose absence concerns no file of anybody's.
void Note_Lines(const QStringList& lines, bool reading_defaults)
{
    static const Parser_Lines parser;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        Problem p;
        if (const QRegularExpressionMatch m = parser.missing.match(line); m.hasMatch()) {
            const QString file = m.captured(3).trimmed();
            p.missing = m.captured(1);
            if (file.isEmpty() || file == QLatin1String("(none)")) {
                if (reading_defaults)
                    continue;
                p.kind = Problem::Missing_Module;
                p.module = p.missing;
            } else {
                p.kind = Problem::Missing_Import;
                p.file = User_Path(file);
                p.module = Module_In_File(p.file);
                p.line = m.captured(2);
                p.user_folder = In_User_Folder(p.file);
            }
            Add(p);
            continue;
        }
        if (const QRegularExpressionMatch m = parser.unplaced.match(line); m.hasMatch()) {
            p.kind = Problem::Unplaced;
            p.module = m.captured(2);
            p.text = m.captured(3);
            if (m.captured(1).startsWith(u'U'))
                p.line = QStringLiteral("unlinked");
            p.nodes = QStringList{p.text};
            p.file = File_Of_Module(p.module);
            p.user_folder = In_User_Folder(p.file);
            Add(p);
            continue;
        }
        if (const QRegularExpressionMatch m = parser.not_found.match(line); m.hasMatch()) {
            p.file = User_Path(m.captured(3).trimmed());
            if (m.captured(2) == QLatin1String("#-1") && Has_Missing_Import(p.file))
                continue;
            // A module of the folders lacks what this one imports from it: a smaller copy, or a typo.
            p.kind = Problem::Missing_Symbol;
            p.module = Module_In_File(p.file);
            p.missing = m.captured(2);
            p.text = m.captured(1);
            p.user_folder = In_User_Folder(p.file);
            Add(p);
            continue;
        }
        if (const QRegularExpressionMatch u = parser.undefined.match(line);
            u.hasMatch() && Has_Missing_Import(User_Path(u.captured(1).trimmed())))
            continue;
        p.text = Mapped_Paths(line);
        if (const QRegularExpressionMatch m = parser.place.match(line); m.hasMatch()) {
            p.file = User_Path(m.captured(1).trimmed());
            p.module = Module_In_File(p.file);
            p.user_folder = In_User_Folder(p.file);
        }
        Add(p);
    }
}

} // namespace

void Note_MIB_Problems()
{
    Note_Lines(Take_Net_SNMP_Log(), false);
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

Error Describe(const Problem& p)
{
    switch (p.kind) {
    case Problem::Skipped_File:
        return Text_Error({}, Text_MIB_File_Skipped, {QDir::toNativeSeparators(p.file)}, p.reason);
    case Problem::Missing_Module:
        if (const Problem* skipped = Skipped_File_Of(p.module))
            return Text_Error({}, Text_MIB_Module_File_Skipped, {p.module, QDir::toNativeSeparators(skipped->file)},
                              skipped->reason);
        return Text_Error({}, Text_MIB_Module_Missing, {p.module});
    case Problem::Missing_Import: {
        // The parser goes on after a missing import: the module's other objects may well translate.
        const QStringList import{p.module, QDir::toNativeSeparators(p.file), p.missing, p.line};
        if (const Problem* skipped = Skipped_File_Of(p.missing))
            return Text_Error({}, Text_MIB_Import_File_Skipped, import + QStringList{QDir::toNativeSeparators(skipped->file)},
                              skipped->reason);
        return Text_Error({}, Text_MIB_Import_Missing, import);
    }
    case Problem::Missing_Symbol:
        return Text_Error({}, Text_MIB_Symbol_Missing, {p.module, QDir::toNativeSeparators(p.file), p.text, p.missing});
    case Problem::Unplaced:
        return Text_Error({}, Text_MIB_Nodes_Unplaced, {p.module, QString::number(p.nodes.size()), p.text});
    case Problem::Library_Line:
        return Error{{}, 0, 0, QStringLiteral("net-snmp: ") + p.text}; // the library's words, as it gives them
    }
    return Error();
}

// Each line once, told apart by its English text.
void Add_Once(QList<Error>& out, Error error)
{
    if (std::none_of(out.begin(), out.end(), [&error](const Error& e) { return e.Text() == error.Text(); }))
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
// the user's own folders.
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
    for (const Problem& p : all)
        if (p.user_folder || p.kind == Problem::Skipped_File)
            chosen.push_back(p);
    return Describe_All(chosen);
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

// The folder itself when net-snmp may read every file in it, else a folder of links to those it may
// read; the others are noted and left out. A FIFO would block the parser for good, a device or a
// huge file would keep it busy. Linking only where needed keeps the common case fast.
QString Readable_Folder(const QString& folder, int number, bool user_folder)
{
    MIB_State& s = State();
    const QDir dir(folder);
    // net-snmp leaves hidden files out too.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QFileInfoList readable;
    readable.reserve(entries.size());
    bool all_fit = true;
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
        } else if (entry.size() > Max_MIB_File_Size) {
            skipped.reason = Text_Error({}, Text_MIB_Reason_Too_Large, {QString::number(Max_MIB_File_Size / (1024 * 1024))});
        } else if (!entry.isReadable()) {
            QFile file(entry.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) {
                readable << entry;
                continue;
            }
            skipped.reason = Text_Error({}, Text_MIB_Reason_Unreadable, {file.errorString()});
        } else {
            readable << entry;
            continue;
        }
        Add(skipped);
        all_fit = false;
    }
    if (all_fit)
        return folder;
    if (!s.links)
        s.links = std::make_unique<QTemporaryDir>();
    const QString links = s.links->filePath(QString::number(number));
    QDir().mkpath(links);
    for (const QFileInfo& entry : readable) {
        const QString link = links + QLatin1Char('/') + entry.fileName();
        if (QFile::link(entry.canonicalFilePath(), link))
            s.original_of.insert(link, entry.absoluteFilePath());
    }
    s.folder_of.emplace_back(links, folder);
    return links;
}

} // namespace

void Keep_Default_MIB_Folders()
{
    MIB_State& s = State();
    s.default_folders = Default_Folders();
    s.initialised = true;
    netsnmp_set_mib_directory("");
}

void Use_Shipped_MIB_Folder(const QString& folder)
{
    const QMutexLocker lock(&Shipped_Mutex());
    Shipped_Folder() = folder;
}

void Use_MIB_Folders(const QStringList& folders, bool descriptions)
{
    MIB_State& s = State();
    QString shipped;
    {
        const QMutexLocker lock(&Shipped_Mutex());
        shipped = Shipped_Folder();
    }
    if (!s.initialised) {
        s.default_folders = Default_Folders();
        s.initialised = true;
    } else if (s.loaded && s.folders == folders && s.shipped == shipped && (s.descriptions || !descriptions)) {
        return;
    }
    s.loaded = true;
    s.folders = folders;
    s.shipped = shipped;
    // The parser keeps descriptions only when told so before it reads: modules read without
    // them are read again. Once kept, they stay kept for the other callers.
    s.descriptions = s.descriptions || descriptions;
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_SAVE_MIB_DESCRS, s.descriptions ? 1 : 0);
    s.all_read = false;
    s.problems.clear();
    s.original_of.clear();
    s.folder_of.clear();
    s.module_in_file.clear();
    s.links.reset();
    // Of two modules of the same name net-snmp takes the one of the later folder: the shipped base
    // modules come first so that any other copy wins, the user's folders last.
    QStringList path;
    int k = 0;
    const auto add = [&](const QString& folder, bool user_folder) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        const QString clean = QDir::cleanPath(folder);
        path << Readable_Folder(clean, k++, user_folder);
    };
    add(shipped, false);
    for (const QString& f : s.default_folders)
        add(f, false);
    for (const QString& f : folders)
        add(f, true);
    Take_Net_SNMP_Log();
    shutdown_mib();
    netsnmp_set_mib_directory(path.join(QLatin1Char(':')).toLocal8Bit().constData());
    netsnmp_init_mib();
    Note_Lines(Take_Net_SNMP_Log(), true);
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

std::vector<MIB_Module_Problem> MIB_Module_Problems()
{
    std::vector<MIB_Module_Problem> out;
    const auto of = [&out](const QString& module, const QString& file, bool user_folder) -> MIB_Module_Problem& {
        const auto at = std::find_if(out.begin(), out.end(), [&module](const MIB_Module_Problem& m) { return m.module == module; });
        if (at != out.end())
            return *at;
        out.push_back(MIB_Module_Problem{module, file, user_folder, {}, {}, {}, 0, {}, {}});
        return out.back();
    };
    for (const Problem& p : State().problems) {
        switch (p.kind) {
        case Problem::Missing_Import: {
            MIB_Module_Problem& m = of(p.module, p.file, p.user_folder);
            if (!m.missing_imports.contains(p.missing))
                m.missing_imports << p.missing;
            break;
        }
        case Problem::Missing_Symbol: {
            MIB_Module_Problem& m = of(p.module, p.file, p.user_folder);
            const QString symbol = p.text + QStringLiteral(" (") + p.missing + QLatin1Char(')');
            if (!m.missing_symbols.contains(symbol))
                m.missing_symbols << symbol;
            if (!m.missing_imports.contains(p.missing) && !m.lacking_modules.contains(p.missing))
                m.lacking_modules << p.missing;
            break;
        }
        case Problem::Unplaced:
            of(p.module, p.file, p.user_folder).unplaced += static_cast<int>(p.nodes.size());
            break;
        case Problem::Skipped_File:
            of(p.module, p.file, p.user_folder).other << Describe(p);
            break;
        case Problem::Library_Line:
            if (!p.module.isEmpty())
                of(p.module, p.file, p.user_folder).parse_errors << p.text;
            break;
        case Problem::Missing_Module:
            break; // a name asked for, no module's own problem
        }
    }
    return out;
}

QString MIB_Module_File(const QString& module)
{
    return File_Of_Module(module);
}

bool In_MIB_User_Folder(const QString& file)
{
    return In_User_Folder(file);
}
