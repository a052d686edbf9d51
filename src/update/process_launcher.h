// Starts another program and learns how it ended, never through a shell and never ending it.
#pragma once

#include "workspace/result.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// How a started program ended.
struct Program_End {
    enum Kind { Exited, Crashed, Not_Started };
    Kind kind = Exited;
    int exit_code = 0; // Exited: the program's own code, whose meaning is the program's
    Error error;       // Crashed and Not_Started: what the system says (Not_Started names the program)
};

// A program that was started. The event loop tells when it ends; nothing here ever ends it, and
// dropping the handle leaves it running.
class Started_Program : public QObject {
    Q_OBJECT
public:
    bool Has_Ended() const { return ended_; }
    const Program_End& End() const { return end_; }

signals:
    void Ended(const Program_End& end);

protected:
    void Finish(const Program_End& end)
    {
        ended_ = true;
        end_ = end;
        emit Ended(end);
    }

private:
    bool ended_ = false;
    Program_End end_;
};

struct Launch_Request {
    QString program;
    QStringList arguments;
    // No window where the system gives programs one.
    bool hidden = false;
    // Indexes of the arguments that are paths of files: a Windows program started through wine is
    // given them as Windows paths.
    QList<int> path_arguments;
};

class Process_Launcher {
public:
    virtual ~Process_Launcher() = default;

    // Starts the program in the current folder and returns at once. Fails when it cannot be
    // started, naming the program, in the system's words (or when the program needs wine and there
    // is none). Connect to Ended before the event loop runs again.
    virtual Result<std::shared_ptr<Started_Program>> Start(const Launch_Request& request) = 0;
};

// A file starting with the "MZ" signature: a Windows (or DOS) executable.
bool Is_Windows_Program(const QString& path);

// The system's process start; a Windows program on another system goes through wine, which is
// looked for on the PATH.
std::unique_ptr<Process_Launcher> Make_System_Launcher();
