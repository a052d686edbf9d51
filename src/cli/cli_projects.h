// sw51820-cli list: the projects of the data folder.
#pragma once

#include "workspace/result.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// `args` after the command's name; the exit codes of the command table.
int List_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                 QTextStream& out, QTextStream& err);
