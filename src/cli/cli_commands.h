// The commands of sw51820-cli, callable in-process: compile, validate, dump, settings, export, import,
// probe, oid.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// `arguments` without the program name. Results go to `out`, messages to `err`.
// Exit codes: 0 done, 1 failed (message on err), 2 usage error (usage on err); validate also
// 3 when a project file cannot be read or parsed.
int Run_Cli(const QStringList& arguments, const QString& program_folder, QTextStream& out, QTextStream& err);
