/*
 * Lists the project folders of a workspace with their state, as an aligned table or as JSON. Each
 * folder is examined by a task of its own on a thread pool, which fills one entry in a list sized
 * beforehand. Once the pool is done, a single thread goes through the entries in folder order,
 * gives the warnings, works out the exit status and builds the JSON, then prints either that or
 * the table. The workers touch neither the report nor the streams.
 */
#include "cli/cli_projects.h"

#include "cli/cli_parser.h"
#include "compiler/compile_project.h"
#include "format/communication_parameters.h"
#include "format/snmp_reading.h"
#include "format/snmp_request_table.h"
#include "update/sent_images.h"
#include "workspace/project_folders.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QThreadPool>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A name as the terminal can show it on one line: control characters as C escapes.
QString Printable_Name(const QString& name)
{
    QString text;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\'))
            text += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format)
            text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

// What `list` tells of one project folder.
struct Project_Entry {
    // The defaults describe a project with nothing wrong; Look_At changes them as it finds
    // otherwise.
    QString name;
    // Independent of `readable`: a folder with a refused name is still read and counted.
    bool valid_name = true;
    bool readable = true;
    QString read_error;       // the reader's line when a project file cannot be read
    int rows = 0;             // the leading run: the rows a save keeps
    int enabled = 0;
    QDateTime par_gen_changed, snmp_agent_changed, image_changed; // invalid: no such file
    // Also empty when no check was asked for or the files were unreadable, so it means "passed"
    // only together with --check and `readable`.
    QString check;            // with --check: empty when every check passed
    std::optional<Sent_Image> last_sent;
};

// Runs on a worker thread, several at a time with the same `texts`, so it only reads its arguments
// and returns all it finds, errors included, in the entry.
Project_Entry Look_At(const QString& projects_folder, const QString& name, bool check, const UI_Text_Table& texts)
{
    Project_Entry e;
    e.name = name;
    e.valid_name = Is_Safe_Project_Name(name);
    const QString folder = Join_Path(projects_folder, name);
    const Project_Files files = Set_Files(folder);
    // A missing file gives an invalid date, which When shows as "-" and When_Json as null.
    const auto changed = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() ? info.lastModified() : QDateTime();
    };
    e.par_gen_changed = changed(files.par_gen);
    e.snmp_agent_changed = changed(files.snmp_agent);
    e.image_changed = changed(files.bank_bin);
    // The last element is taken as the latest image; a project without any keeps `last_sent`
    // unset.
    if (const std::vector<Sent_Image> sent = Sent_Images(folder); !sent.empty())
        e.last_sent = sent.back();
    SNMP_Request_Table table;
    // The second file is loaded only if the first one could be, so an entry carries one error at
    // most. The parameters themselves are not used here, only whether they load.
    if (const Result<SNMP_Table_File> loaded = Load_SNMP_Table(table, files.snmp_agent); !loaded) {
        e.readable = false;
        e.read_error = Error_Line(loaded.error(), texts);
    } else if (const Result<Communication_Parameters> parameters = Load_Par_Gen(files.par_gen); !parameters) {
        e.readable = false;
        e.read_error = Error_Line(parameters.error(), texts);
    }
    // A table whose load failed, or whose partner file did, is not counted: both numbers stay 0.
    e.rows = e.readable ? table.Leading_Run() : 0;
    // Enabled requests beyond the leading run are left out, so `enabled` is never more than
    // `rows`.
    for (int i = 0; i < e.rows; ++i)
        e.enabled += Is_Enabled(table.rows[static_cast<size_t>(i)]) ? 1 : 0;
    // The checks pass a file they cannot read, so such a project is never called OK.
    if (check && e.readable)
        if (const Result<void> checked = Check_Project(folder, texts); !checked)
            e.check = Error_Text(checked.error(), texts);
    return e;
}

// Prints the date in the zone it carries; the caller converts it first where local time is wanted.
QString When(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-");
}

// UTC, so that the value does not depend on the zone of the machine that ran the command.
QJsonValue When_Json(const QDateTime& t)
{
    return t.isValid() ? QJsonValue(t.toUTC().toString(Qt::ISODate)) : QJsonValue();
}

} // namespace

// Parses, examines the folders in parallel, then reports; returns the exit status.
int List_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                 QTextStream& out, QTextStream& err)
{
    Cli_Command_Line line(
        QStringLiteral("list"), QStringLiteral("Lists the projects of the data folder."),
        QStringLiteral("One line per folder of PROJECTS: its name, the enabled requests and the rows of its table,\n"
                       "when ParGen.xml, SNMP_Agent.xml and bin/bank.bin last changed (\"-\" for no such file), the\n"
                       "last image \"Update Device\" handed to the update program (its date and device address, from\n"
                       "bin/sent) and, with --check, the outcome of the editors' checks. A folder whose name is no valid project\n"
                       "name (see New Configuration) is listed and marked \"(not a valid project name)\"; a project\n"
                       "whose files cannot be read is marked \"unreadable\", with the reader's line as a warning.\n"
                       "The exit status is 1 when --check finds a project that fails or cannot be read.\n"));
    line.Add_Option(QCommandLineOption(QStringLiteral("check"), QStringLiteral("run the editors' checks on each project")));
    line.Add_Json_Option();
    // Bounds of 0 and 0 refuse any positional argument. A value here means the help or a usage
    // error has been written already.
    if (const auto code = line.Parse(args, 0, 0, out, err))
        return *code;
    Cli_Report report(out, err, line.Json());
    UI_Text_Table texts;
    // Called for what it does to `texts` and the report; the settings it returns are not needed.
    // It has to finish before the workers start, since they read `texts` without a lock.
    Load_Cli_Settings(texts, workspace, program_folder, line.Value(QStringLiteral("lang")), report);
    const bool check = line.Is_Set(QStringLiteral("check"));
    const QString projects = workspace->projects_folder;

    // Hidden folders too: a name the program would refuse is shown, never left out in silence.
    const QFileInfoList folders = QDir(projects).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                               QDir::Name | QDir::IgnoreCase);
    // Sized in full before the first task starts: each worker writes only its own element, so no
    // lock is needed, and the vector must not grow meanwhile. The index also keeps the folder
    // order, whichever task ends first.
    std::vector<Project_Entry> entries(static_cast<size_t>(folders.size()));
    QThreadPool pool;
    // `i` is captured by value because the loop changes it while tasks run; the rest is captured
    // by reference and has to outlive them.
    for (qsizetype i = 0; i < folders.size(); ++i)
        pool.start([&, i] { entries[static_cast<size_t>(i)] = Look_At(projects, folders[i].fileName(), check, texts); });
    // Nothing may read the entries before this returns.
    pool.waitForDone();

    bool failed = false;
    QJsonArray json;
    for (const Project_Entry& e : entries) {
        if (!e.readable)
            report.Warning(e.read_error);
        // Without --check an unreadable project gives a warning but leaves the status at 0; with
        // it, one such project or one failed check makes it 1.
        failed = failed || (check && (!e.readable || !e.check.isEmpty()));
        QJsonObject o;
        o[QStringLiteral("name")] = e.name;
        o[QStringLiteral("valid_name")] = e.valid_name;
        o[QStringLiteral("readable")] = e.readable;
        o[QStringLiteral("rows")] = e.rows;
        o[QStringLiteral("enabled")] = e.enabled;
        o[QStringLiteral("par_gen_changed")] = When_Json(e.par_gen_changed);
        o[QStringLiteral("snmp_agent_changed")] = When_Json(e.snmp_agent_changed);
        o[QStringLiteral("image_changed")] = When_Json(e.image_changed);
        // The key is always present, null when nothing was sent, so a reader need not test for it.
        if (e.last_sent)
            o[QStringLiteral("last_sent")] = QJsonObject{{QStringLiteral("date"), When_Json(e.last_sent->sent)},
                                                         {QStringLiteral("address"), e.last_sent->address}};
        else
            o[QStringLiteral("last_sent")] = QJsonValue();
        // Present only with --check. Unreadable is tested first, because its empty `check` would
        // otherwise read as "OK".
        if (check)
            o[QStringLiteral("check")] = !e.readable ? QStringLiteral("unreadable") : e.check.isEmpty() ? QStringLiteral("OK") : e.check;
        json.append(o);
    }
    const int code = failed ? Exit_Failed : Exit_Done;
    // The warnings given in the loop above are part of this object, so it can be written only now.
    // With no folders the result is an empty array.
    if (report.Json())
        return report.Finish(json, code);

    const QStringList header = {QStringLiteral("NAME"), QStringLiteral("ENABLED"), QStringLiteral("ROWS"),
                                QStringLiteral("PARGEN.XML"), QStringLiteral("SNMP_AGENT.XML"), QStringLiteral("BANK.BIN"),
                                QStringLiteral("LAST SENT")};
    // The header is row 0, so it takes part in the widths and entry i is found in row i + 1.
    std::vector<QStringList> lines{header};
    for (const Project_Entry& e : entries)
        lines.push_back({Printable_Name(e.name) + (e.valid_name ? QString() : QStringLiteral(" (not a valid project name)")),
                         e.readable ? QString::number(e.enabled) : QStringLiteral("unreadable"),
                         e.readable ? QString::number(e.rows) : QStringLiteral("-"), When(e.par_gen_changed),
                         When(e.snmp_agent_changed), When(e.image_changed),
                         e.last_sent ? When(e.last_sent->sent.toLocalTime()) + QStringLiteral(" to ") + e.last_sent->address
                                     : QStringLiteral("-")});
    // Each column becomes as wide as its longest cell: under "ROWS" a "12" is padded to 4
    // characters. Names are measured after escaping, as they are printed.
    std::vector<qsizetype> widths(header.size(), 0);
    for (const QStringList& l : lines)
        for (qsizetype c = 0; c < l.size(); ++c)
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], l[c].size());
    for (size_t i = 0; i < lines.size(); ++i) {
        QString text;
        for (qsizetype c = 0; c < lines[i].size(); ++c)
            text += (c ? QStringLiteral("  ") : QString()) + lines[i][c].leftJustified(widths[static_cast<size_t>(c)]);
        // The outcome is added after the padded columns and not measured, so a long message does
        // not widen the table.
        if (check && i > 0) {
            const Project_Entry& e = entries[i - 1];
            text += QStringLiteral("  ") + (!e.readable ? QStringLiteral("unreadable") : e.check.isEmpty() ? QStringLiteral("OK") : e.check);
        } else if (check) {
            text += QStringLiteral("  CHECK");
        }
        // Trimming drops the padding that the last column leaves at the end of the line.
        out << text.trimmed() << '\n';
    }
    // A note goes to the error stream, so standard output holds just the header when there are no
    // projects.
    if (entries.empty())
        report.Note(projects + QStringLiteral(": no project"));
    return code;
}
