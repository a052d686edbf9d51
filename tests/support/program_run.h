// One run of a program the tests start as a user would, with what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct Program_Run {
    int exit_code = -1;
    QString out;
    QString err;
};

// Starts `program` in `process` (its environment and child setup as the caller left them) and waits
// for it; a run that does not end, or ends by a signal, fails the test.
inline Program_Run Run_Program(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.start(program, arguments);
    Program_Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << arguments.join(u' ').toStdString();
        return run;
    }
    run.exit_code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
