// sw51820-cli run in this process, with a program folder (and so a data folder) of the test's own.
#pragma once

#include "cli/cli_commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct Cli_Result {
    int exit_code = -1;
    QString out;
    QString err;
};

inline Cli_Result Run_Cli_In(const QStringList& arguments, const QString& program_folder)
{
    Cli_Result r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.exit_code = Run_Cli(arguments, program_folder, out, err);
    out.flush();
    err.flush();
    return r;
}
