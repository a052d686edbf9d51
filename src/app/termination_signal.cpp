#include "app/termination_signal.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A handler may only do async-signal-safe work: it writes a byte that the event loop reads.
int signal_pipe[2] = {-1, -1};

void On_Signal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[0], &byte, 1);
}

} // namespace

void Catch_Termination_Signals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0)
        return; // the default action stays: no worse than before
    struct sigaction action = {};
    action.sa_handler = On_Signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void Close_On_Termination_Signal(QWidget* window)
{
    if (signal_pipe[1] < 0)
        return;
    auto* notifier = new QSocketNotifier(signal_pipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signal_pipe[1], &byte, 1);
        // Nobody is there to answer a box: the close says its troubles on standard error.
        window->setProperty(Closing_On_Signal_Property, true);
        window->close();
    });
}
