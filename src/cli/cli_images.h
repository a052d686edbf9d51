// sw51820-cli diff and unpack: two configurations compared as the converter reads them, and a
// project recovered from an image.
#pragma once

#include "workspace/result.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// `args` after the command's name. Exit 0 identical, 1 different, 2 usage error, 3 when one side
// cannot be read or is no valid image.
int Diff_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                 QTextStream& out, QTextStream& err);

// Exit 0 written, 1 refused (no valid image, one no project gives, the folder exists), 2 usage
// error, 3 when the image cannot be read.
int Unpack_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                   QTextStream& out, QTextStream& err);
