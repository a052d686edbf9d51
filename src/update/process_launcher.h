// Starts another program and waits a while for it to end, never through a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

struct Launch_Result {
    bool started = false;
    bool ended = false; // false: still running when the wait ran out (it is left running)
    QString error;      // why it could not be started, the system's words
};

class Process_Launcher {
public:
    virtual ~Process_Launcher() = default;

    // Starts `program` in the current folder and waits at most wait_limit_ms without handling any
    // events. A program still running then is left alone, never ended. `hidden` asks for no window
    // where the system gives programs one.
    virtual Launch_Result Run(const QString& program, const QStringList& arguments, bool hidden, int wait_limit_ms) = 0;
};

// The system's process start.
std::unique_ptr<Process_Launcher> Make_System_Launcher();
