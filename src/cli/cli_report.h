// sw51820-cli report: a commissioning report of one project as a PDF. It draws text, whose fonts need
// the GUI library, so it runs in a program of its own (sw51820-cli-report) and sw51820-cli, which
// every other command keeps small, starts that program for it.
#pragma once

#include "workspace/result.h"
#include "workspace/workspace.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// `args` after the command's name. Needs a QGuiApplication.
int Report_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                   QTextStream& out, QTextStream& err);

// The report program: beside this program (a build folder), else where the package installs it.
QString Report_Program(const QString& program_folder);

// Runs the report program with `args`, its output to `out` and `err`; its exit code, or 1 when it
// cannot be started (said on `err`).
int Run_Report_Program(const QStringList& args, const QString& program_folder, QTextStream& out, QTextStream& err);
