// Starts another program and waits a while for it to end, never through a shell.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <QStringList>
#include <memory>

// Where a started program stands when the wait is over; one still running is left running.
enum class Launch_End { Ended, Still_Running };

class Process_Launcher {
public:
    virtual ~Process_Launcher() = default;

    // Starts `program` in the current folder and waits at most wait_limit_ms without handling any
    // events. A program still running then is left alone, never ended. `hidden` asks for no window
    // where the system gives programs one. Fails when it cannot be started, naming the program,
    // in the system's words.
    virtual Result<Launch_End> Run(const QString& program, const QStringList& arguments, bool hidden, int wait_limit_ms) = 0;
};

// The system's process start.
std::unique_ptr<Process_Launcher> Make_System_Launcher();
