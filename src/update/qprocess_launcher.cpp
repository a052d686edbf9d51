// The system's process start through QProcess, which execs the program itself (no shell).
#include "update/process_launcher.h"

#include <QProcess>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

bool Has_Ended(QProcess& process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(0);
}

class QProcess_Launcher final : public Process_Launcher {
public:
    ~QProcess_Launcher() override
    {
        // Destroying a QProcess ends its program; one still running must outlive the configurator,
        // so its QProcess is never destroyed. The system reaps the program once we are gone.
        static auto* const let_go = new std::vector<QProcess*>;
        for (auto& process : waiting_)
            if (!Has_Ended(*process))
                let_go->push_back(process.release());
    }

    Result<Launch_End> Run(const QString& program, const QStringList& arguments, bool hidden, int wait_limit_ms) override
    {
        Forget_Ended();
        auto process = std::make_unique<QProcess>();
#ifdef Q_OS_WIN
        if (hidden)
            process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
                a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
                a->startupInfo->wShowWindow = SW_HIDE;
            });
#else
        // X11 and Wayland programs open their own windows: there is nothing to hide from here.
        (void)hidden;
#endif
        process->setProgram(program);
        process->setArguments(arguments);
        // Its output goes where ours goes: an unread pipe could fill and stall it.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        process->start();
        if (!process->waitForStarted(-1))
            return Error{program, 0, 0, process->errorString()};
        const bool ended = process->waitForFinished(wait_limit_ms);
        // Kept until it ends, so that it is reaped and never ended by our hand.
        if (!ended)
            waiting_.push_back(std::move(process));
        return ended ? Launch_End::Ended : Launch_End::Still_Running;
    }

private:
    void Forget_Ended()
    {
        std::erase_if(waiting_, [](const std::unique_ptr<QProcess>& p) { return Has_Ended(*p); });
    }

    std::vector<std::unique_ptr<QProcess>> waiting_;
};

} // namespace

std::unique_ptr<Process_Launcher> Make_System_Launcher()
{
    return std::make_unique<QProcess_Launcher>();
}
