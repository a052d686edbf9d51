// One command over several projects in one process: the command's own one-project run for each
// project, on a pool of worker threads, with one line (or JSON object) per project and a summary.
#pragma once

#include "cli/cli_parser.h"

#include <functional>
#include <optional>

// The command as it runs for one project: its arguments (options, then "--" and the folder).
using One_Project_Run = std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)>;

struct Many_Projects {
    // What the command's own options become for one project, e.g. export's output file in a folder.
    // Gets the folder; returns the extra arguments, or an error naming why this project cannot run.
    std::function<QStringList(const QString& folder)> extra_arguments;
    // Options of the one-project form that make no sense for several ("output" of compile).
    QStringList refused_options;
    // Options of the several-projects form only, not handed to each project.
    QStringList own_options;
    // What exit 0 and exit 1 mean for this command, in the lines and the summary.
    QString done_word = QStringLiteral("OK");
    QString failed_word = QStringLiteral("failed");
};

// --all, -j N and --json-lines... every command that takes several projects declares these.
void Add_Many_Projects_Options(Cli_Command_Line& line, bool with_json);

// After Parse(args, 0, -1): nullopt when the command goes on with its one project (one folder, no
// --all); else the run over every project named (or every project of the data folder with --all) and
// its exit status, the worst of all. Each project runs `run` with its own arguments and streams; a
// project that fails never stops the others. Lines come in the order the projects were named.
std::optional<int> Run_Many_Projects(const Cli_Command_Line& line, const Result<Workspace>& workspace,
                                     const One_Project_Run& run, const Many_Projects& many, QTextStream& out,
                                     QTextStream& err);
