// A process start that only records what it was asked to start.
#pragma once

#include "update/process_launcher.h"

#include <vector>

class Fake_Launcher : public Process_Launcher {
public:
    struct Call {
        QString program;
        QStringList arguments;
        bool hidden;
        int wait_limit_ms;
    };

    Result<Launch_End> Run(const QString& program, const QStringList& arguments, bool hidden, int wait_limit_ms) override
    {
        calls.push_back({program, arguments, hidden, wait_limit_ms});
        return result;
    }

    std::vector<Call> calls;
    Result<Launch_End> result = Launch_End::Ended;
};
