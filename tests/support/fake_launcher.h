// A process start that records what it was asked to start and hands back a program that ends when
// the test says: on the event loop after end_after_ms, or never by itself.
#pragma once

#include "update/process_launcher.h"

#include <QTimer>
#include <optional>
#include <vector>

class Fake_Launcher : public Process_Launcher {
public:
    struct Call {
        QString program;
        QStringList arguments;
        bool hidden;
        QList<int> path_arguments;
    };

    class Program : public Started_Program {
    public:
        using Started_Program::Finish;
    };

    Result<std::shared_ptr<Started_Program>> Start(const Launch_Request& request) override
    {
        calls.push_back({request.program, request.arguments, request.hidden, request.path_arguments});
        if (start_error)
            return *start_error;
        last = std::make_shared<Program>();
        if (end_after_ms >= 0)
            QTimer::singleShot(end_after_ms, last.get(), [p = last.get(), e = end] { p->Finish(e); });
        return std::shared_ptr<Started_Program>(last);
    }

    std::vector<Call> calls;
    std::optional<Error> start_error;
    Program_End end;
    int end_after_ms = 0; // -1: the program runs on until the test ends it
    std::shared_ptr<Program> last;
};
