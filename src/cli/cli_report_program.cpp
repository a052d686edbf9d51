/*
 * Runs the report command in a separate executable and hands its output and exit code back to the
 * caller. The path is chosen first, then the child is started, awaited without a time limit, and
 * its two streams are copied once it has ended.
 */
#include "cli/cli_report.h"

#include "cli/cli_parser.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString Report_Program(const QString& program_folder)
{
    const QString name = QStringLiteral("sw51820-cli-report");
    const QString beside = Join_Path(program_folder, name);
    if (QFileInfo(beside).isExecutable())
        return beside;
    // This path is not tested: when nothing is there, the start fails in Run_Report_Program, which
    // names the path.
    return QDir::cleanPath(Join_Path(Join_Path(program_folder, QStringLiteral(SW_LIBEXEC_FROM_BIN)), name));
}

int Run_Report_Program(const QStringList& args, const QString& program_folder, QTextStream& out, QTextStream& err)
{
    const QString program = Report_Program(program_folder);
    QProcess process;
    // The data folder and the language are found by the report program as by this one.
    process.start(program, QStringList{program_folder} + args);
    if (!process.waitForStarted(-1)) {
        err << "sw51820-cli: " << program << ": the report program cannot be started: " << process.errorString() << '\n';
        return Exit_Failed;
    }
    // The child sees end of file on its standard input instead of waiting for some.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    out << QString::fromUtf8(process.readAllStandardOutput());
    err << QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit) {
        err << "sw51820-cli: " << program << ": the report program ended abnormally\n";
        return Exit_Failed;
    }
    return process.exitCode();
}
