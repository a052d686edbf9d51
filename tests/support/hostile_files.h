// What can stand where the program expects a plain file: a folder, a FIFO, a device, a huge file.
#pragma once

#include <QString>
#include <functional>
#include <vector>

struct Hostile_File {
    const char* name;
    // Puts the thing at `path`; `limit` is the size a huge file must exceed.
    std::function<bool(const QString& path, qint64 limit)> make;
};

// A folder, a FIFO, a link to /dev/zero and a sparse file one byte over the limit.
const std::vector<Hostile_File>& Hostile_Files();

// Runs `read` and fails the test instead of hanging when it blocks on a FIFO at `path`: after a
// few seconds a writer opens and closes the FIFO, which ends any read with end-of-file.
void Run_Unblockable(const QString& path, const std::function<void()>& read);
