// sw51820-cli walk: every object of an agent's subtree.
#pragma once

#include "workspace/result.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// `args` after the command's name. Exit 0 when the whole subtree was walked, 1 when the walk ended
// otherwise (what was found is printed all the same), 2 usage error.
int Walk_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                 QTextStream& out, QTextStream& err);
