/*
 * Runs one command over several projects in parallel and reports on them in a fixed order. Each
 * project is a task on a thread pool that runs the command with string buffers in place of the
 * real streams, and hands exit code and text back through a promise. The calling thread waits for
 * the results in the order of the project list and is the only one that writes to the real
 * streams, so output of different projects never mixes. A single project is normally left to the
 * caller, signalled by returning no exit code.
 */
#include "cli/cli_many.h"

#include "workspace/project_folders.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QThreadPool>
#include <future>
#include <vector>

namespace {

// Option names without dashes, shared by registration, look-up and the list of options not passed
// on, so the three stay in step.
const QString All = QStringLiteral("all");
const QString Jobs = QStringLiteral("jobs");
const QString Json = QStringLiteral("json");

struct Project_Run {
    // With --all this is the bare folder name while folder holds the joined path; for folders
    // named by the user, both are as typed.
    QString name;   // as the lines name it
    QString folder;
};

// Everything one run leaves behind. The task fills it alone and then moves it to the calling
// thread.
struct Outcome {
    int code = Exit_Done;
    QString out;
    QString err;
};

QStringList Lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What came of it in a word, then the command's own first line about it.
QString Outcome_Word(int code, const Many_Projects& many)
{
    // A usage error gets the failed word too, the same grouping that the counts in the summary
    // use.
    return code == Exit_Done ? many.done_word : code == Exit_Unreadable ? QStringLiteral("unreadable") : many.failed_word;
}

// Every line of err that is not a warning, so a note counts as well; Detail takes the last one for
// that reason.
QStringList Errors(const Outcome& o)
{
    QStringList errors;
    for (const QString& line : Lines(o.err))
        if (!line.startsWith(QLatin1String("warning: ")))
            errors << line;
    return errors;
}

// Picks one line to stand for the whole run. A success is told by the last line of its output, a
// failure by the first, or by its last error line when it printed no output.
QString Detail(const Outcome& o)
{
    const QStringList out = Lines(o.out);
    // A bare "OK" adds nothing to the done word, so it is dropped like empty output.
    if (o.code == Exit_Done)
        return out.isEmpty() || out.last() == QLatin1String("OK") ? QString() : out.last();
    if (!out.isEmpty())
        return out.first();
    // The failure is the last thing a command says; notes and warnings come before it.
    QStringList errors = Errors(o);
    if (errors.isEmpty())
        return QString();
    QString line = errors.last();
    // Takes off the 13 characters of the program's prefix, since the line will begin with the
    // project's name.
    if (line.startsWith(QLatin1String("sw51820-cli: ")))
        line = line.mid(13);
    return line;
}

QStringList Warnings(const Outcome& o)
{
    QStringList warnings;
    for (const QString& line : Lines(o.err))
        if (line.startsWith(QLatin1String("warning: ")))
            warnings << line.mid(9);
    return warnings;
}


} // namespace

// with_json is for commands that have not registered --json themselves.
void Add_Many_Projects_Options(Cli_Command_Line& line, bool with_json)
{
    line.Add_Option(QCommandLineOption(All, QStringLiteral("every project of the data folder, instead of PROJECT_FOLDER...")));
    line.Add_Option(QCommandLineOption({QStringLiteral("j"), Jobs},
                                       QStringLiteral("projects handled at once with several projects; default the\n"
                                                      "number of cores"),
                                       QStringLiteral("N")));
    if (with_json)
        line.Add_Option(QCommandLineOption(Json, QStringLiteral("one JSON object per project, one per line")));
}

// No value tells the caller to run its command itself; any value is the final exit code, with the
// output or usage error already written.
std::optional<int> Run_Many_Projects(const Cli_Command_Line& line, const Result<Workspace>& workspace,
                                     const One_Project_Run& run, const Many_Projects& many, QTextStream& out,
                                     QTextStream& err)
{
    const QStringList folders = line.Positional();
    const bool all = line.Is_Set(All);
    const bool json = line.Is_Set(Json);
    // A command without JSON of its own gets the line of JSON made here, for one project too.
    const bool added_json = many.own_options.contains(Json);
    // True when the command writes JSON itself, which is then parsed and extended. Otherwise the
    // JSON is built from its plain text, and --json, being in own_options, is not passed on to it.
    const bool inner_json = json && !added_json;
    if (!all && folders.size() == 1 && !(json && added_json))
        return std::nullopt;
    if (all && !folders.isEmpty())
        return line.Usage_Error(QStringLiteral("--all takes no PROJECT_FOLDER"), out, err);
    if (!all && folders.isEmpty())
        return line.Usage_Error(QStringLiteral("missing PROJECT_FOLDER"), out, err);
    // These options are refused only for several projects or --all; one project that came here for
    // its line of JSON may use them.
    if (folders.size() > 1 || all)
        for (const QString& refused : many.refused_options)
            if (line.Is_Set(refused))
                return line.Usage_Error(QStringLiteral("--%1 takes one PROJECT_FOLDER").arg(refused), out, err);
    int jobs = QThread::idealThreadCount();
    if (line.Is_Set(Jobs)) {
        bool ok = false;
        jobs = line.Value(Jobs).toInt(&ok);
        if (!ok || jobs < 1 || jobs > 1024)
            return line.Usage_Error(QStringLiteral("-j takes a number from 1 to 1024, not ") + line.Value(Jobs), out, err);
    }

    std::vector<Project_Run> projects;
    if (all) {
        if (!workspace) {
            err << "sw51820-cli: the data folder cannot be used: " << workspace.error().Text() << '\n';
            return Exit_Failed;
        }
        for (const QString& name : List_Project_Folders(workspace->projects_folder))
            projects.push_back({name, Join_Path(workspace->projects_folder, name)});
    } else {
        for (const QString& folder : folders)
            projects.push_back({folder, folder});
    }

    QStringList leave_out = many.own_options;
    leave_out << All << Jobs;
    const QStringList options = line.Options_As_Arguments(leave_out);

    // Sized once and never resized, because the tasks reach their promise by index through a
    // reference.
    std::vector<std::promise<Outcome>> promises(projects.size());
    std::vector<std::future<Outcome>> outcomes;
    for (std::promise<Outcome>& p : promises)
        outcomes.push_back(p.get_future());
    // Declared after everything the tasks refer to, so it is destroyed first; its destructor waits
    // for running tasks before the data they use goes away.
    QThreadPool pool;
    pool.setMaxThreadCount(jobs);
    for (size_t i = 0; i < projects.size(); ++i) {
        // The index is copied because the loop goes on while the task waits; the rest is shared by
        // reference and only read, apart from the task's own promise.
        pool.start([&, i] {
            Outcome o;
            QStringList args = options;
            if (many.extra_arguments)
                args << many.extra_arguments(projects[i].folder);
            // The separator keeps a folder that begins with a dash from being read as an option,
            // and the against_sent function of diff counts on these two entries coming last.
            args << QStringLiteral("--") << projects[i].folder;
            QTextStream project_out(&o.out);
            QTextStream project_err(&o.err);
            o.code = run(args, project_out, project_err);
            // Both streams write into o, so they are flushed before o is moved into the promise.
            project_out.flush();
            project_err.flush();
            promises[i].set_value(std::move(o));
        });
    }

    // In the order named, each as soon as it and those before it are done.
    int worst = Exit_Done;
    int counts[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < projects.size(); ++i) {
        // Blocks until this project is done. If the second finishes before the first, its result
        // waits in its future.
        const Outcome o = outcomes[i].get();
        const Project_Run& p = projects[i];
        // The highest code wins: runs ending in 0, 3 and 1 give 3.
        worst = std::max(worst, o.code);
        ++counts[o.code == Exit_Done ? 0 : o.code == Exit_Unreadable ? 2 : 1];
        if (json) {
            QJsonObject object;
            // Output that is no JSON object gives an empty one here, so the line still carries
            // project, folder and exit.
            if (inner_json)
                object = QJsonDocument::fromJson(o.out.toUtf8()).object();
            object[QStringLiteral("project")] = p.name;
            object[QStringLiteral("folder")] = p.folder;
            object[QStringLiteral("exit")] = o.code;
            if (!inner_json) {
                object[QStringLiteral("ok")] = o.code == Exit_Done;
                object[QStringLiteral("message")] = Detail(o);
                object[QStringLiteral("warnings")] = QJsonArray::fromStringList(Warnings(o));
                object[QStringLiteral("errors")] = QJsonArray::fromStringList(Errors(o));
            }
            out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
        } else {
            const QString detail = Detail(o);
            const qsizetype warnings = Warnings(o).size();
            out << p.name << ": " << Outcome_Word(o.code, many) << (detail.isEmpty() ? QString() : QStringLiteral(" - ") + detail)
                << (warnings ? QStringLiteral(" (%1 warning%2)").arg(warnings).arg(warnings == 1 ? QLatin1String("") : QLatin1String("s")) : QString())
                << '\n';
            for (const QString& l : Lines(o.err))
                err << p.name << ": " << l << '\n';
        }
        // Makes each result visible while later projects are still running.
        out.flush();
    }
    const QString summary = QStringLiteral("%1 projects: %2 %3, %4 %5, %6 unreadable")
                                .arg(projects.size())
                                .arg(counts[0])
                                .arg(many.done_word)
                                .arg(counts[1])
                                .arg(many.failed_word)
                                .arg(counts[2]);
    if (json) {
        QJsonObject s;
        s[QStringLiteral("projects")] = static_cast<int>(projects.size());
        // The keys follow the command's own words; for diff they are "same" and "different".
        s[many.done_word.toLower()] = counts[0];
        s[many.failed_word.toLower()] = counts[1];
        s[QStringLiteral("unreadable")] = counts[2];
        out << QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("summary"), s}}).toJson(QJsonDocument::Compact))
            << '\n';
    } else {
        out << summary << '\n';
    }
    return worst;
}
