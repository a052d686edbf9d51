// The system's process start through QProcess, which execs the program itself (no shell).
#include "update/process_launcher.h"

#include "workspace/text_ids.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

bool Is_Windows_Program(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

namespace {

// A program, or first winepath and then wine with the program: one handle for the caller.
class System_Program final : public Started_Program {
public:
    explicit System_Program(const Launch_Request& request) : request_(request) {}

    ~System_Program() override
    {
        // Destroying a QProcess ends its program; one still running must outlive us, so it is let
        // go to a holder that lives as long as the configurator, and deleted once it has ended
        // and been reaped.
        static QObject* const let_go = new QObject;
        for (std::unique_ptr<QProcess>* slot : {&converter_, &process_}) {
            if (!*slot || (*slot)->state() == QProcess::NotRunning)
                continue;
            QProcess* p = slot->release();
            p->disconnect(this);
            p->setParent(let_go);
            connect(p, &QProcess::finished, p, &QObject::deleteLater);
        }
    }

    Result<void> Start_Directly() { return Start_Process(request_.program, request_.arguments); }

    // winepath -w gives the Windows paths; wine starts the program once they are known.
    Result<void> Start_Through_Wine(const QString& wine, const QString& winepath)
    {
        QStringList paths;
        for (const int i : request_.path_arguments)
            paths << request_.arguments.value(i);
        auto converter = std::make_unique<QProcess>();
        converter->setProgram(winepath);
        converter->setArguments(QStringList{QStringLiteral("-w")} + paths);
        converter->setProcessChannelMode(QProcess::SeparateChannels);
        converter->setStandardInputFile(QProcess::nullDevice());
        QProcess* p = converter.get();
        connect(p, &QProcess::finished, this, [this, p, wine, paths](int code, QProcess::ExitStatus status) {
            const QStringList lines = QString::fromLocal8Bit(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            const QString reason = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
            if (status != QProcess::NormalExit || code != 0 || lines.size() != paths.size()) {
                Finish({Program_End::Not_Started, 0,
                        Text_Error(request_.program, Text_Winepath_Failed, {paths.join(u' '), reason})});
                return;
            }
            QStringList arguments = request_.arguments;
            for (qsizetype k = 0; k < lines.size(); ++k)
                arguments[request_.path_arguments[k]] = lines[k].endsWith(u'\r') ? lines[k].chopped(1) : lines[k];
            if (const Result<void> started = Start_Process(wine, QStringList{request_.program} + arguments); !started)
                Finish({Program_End::Not_Started, 0, started.error()});
        });
        converter->start();
        if (!converter->waitForStarted(-1))
            return Error{winepath, 0, 0, converter->errorString()};
        converter_ = std::move(converter);
        return {};
    }

private:
    Result<void> Start_Process(const QString& program, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
#ifdef Q_OS_WIN
        if (request_.hidden)
            process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
                a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
                a->startupInfo->wShowWindow = SW_HIDE;
            });
#endif
        // X11 and Wayland programs open their own windows: there is nothing to hide from here.
        process->setProgram(program);
        process->setArguments(arguments);
        // Its output goes where ours goes: an unread pipe could fill and stall it.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        QProcess* p = process.get();
        connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit)
                Finish({Program_End::Exited, code, {}});
            else
                Finish({Program_End::Crashed, code, Error{p->program(), 0, 0, p->errorString()}});
        });
        process->start();
        if (!process->waitForStarted(-1))
            return Error{program, 0, 0, process->errorString()};
        process_ = std::move(process);
        return {};
    }

    Launch_Request request_;
    std::unique_ptr<QProcess> converter_;
    std::unique_ptr<QProcess> process_;
};

class QProcess_Launcher final : public Process_Launcher {
public:
    Result<std::shared_ptr<Started_Program>> Start(const Launch_Request& request) override
    {
        // A caller may let go of the handle inside its own Ended signal.
        std::shared_ptr<System_Program> program(new System_Program(request), [](System_Program* p) { p->deleteLater(); });
#ifndef Q_OS_WIN
        if (Is_Windows_Program(request.program)) {
            const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
            const QString winepath = QStandardPaths::findExecutable(QStringLiteral("winepath"));
            if (wine.isEmpty() || winepath.isEmpty())
                return Text_Error(request.program, Text_Wine_Missing);
            if (const Result<void> started = program->Start_Through_Wine(wine, winepath); !started)
                return started.error();
            return std::shared_ptr<Started_Program>(program);
        }
#endif
        if (const Result<void> started = program->Start_Directly(); !started)
            return started.error();
        return std::shared_ptr<Started_Program>(program);
    }
};

} // namespace

std::unique_ptr<Process_Launcher> Make_System_Launcher()
{
    return std::make_unique<QProcess_Launcher>();
}
