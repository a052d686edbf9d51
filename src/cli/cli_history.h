// sw51820-cli history: the images a project handed to the update program.
#pragma once

#include "workspace/result.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// `args` after the command's name. Exit 0 (also when none was kept), 2 usage error, 3 no such project folder.
int History_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                    QTextStream& out, QTextStream& err);

// "PROJECT_FOLDER@N", N a number of history (1 the newest): the path of that kept image. Any other
// text, and a path that exists as it is, is returned unchanged; an N the project does not have is
// an error naming the folder.
Result<QString> Kept_Image_Path(const QString& argument);
