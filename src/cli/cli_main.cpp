// sw51820-cli: compile, check and inspect configuration images without the GUI.
#include "cli/cli_commands.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <cerrno>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int code = 0;
    QString problem;
    {
        QTextStream out(stdout);
        QTextStream err(stderr);
        code = Run_Cli(app.arguments().mid(1), QCoreApplication::applicationDirPath(), out, err);
        out.flush();
        // The file device keeps a buffer of its own (bytes written past the stream land there).
        auto* device = qobject_cast<QFileDevice*>(out.device());
        const bool flushed = !device || device->flush();
        if (out.status() != QTextStream::Ok || !flushed || (device && device->error() != QFileDevice::NoError))
            problem = device ? device->errorString() : QStringLiteral("write error");
    }
    // Output that never reached its file is a failure, whatever the command thought (a full disk,
    // a closed pipe): the streams are gone, so stdout is flushed and closed here, once.
    errno = 0;
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && problem.isEmpty())
        problem = qt_error_string(errno);
    errno = 0;
    if (std::fclose(stdout) != 0 && problem.isEmpty())
        problem = qt_error_string(errno);
    if (problem.isEmpty())
        return code;
    std::fprintf(stderr, "sw51820-cli: standard output: %s\n", problem.toLocal8Bit().constData());
    return 1;
}
