/*
 * Makes the obstacles that tests put in a plain file's place, and runs a read of one on a second
 * thread so that a blocked read becomes a test failure.
 */
#include "hostile_files.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

const std::vector<Hostile_File>& Hostile_Files()
{
    static const std::vector<Hostile_File> files = {
        {"folder", [](const QString& path, qint64) { return QDir().mkpath(path); }},
        {"FIFO", [](const QString& path, qint64) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link to /dev/zero", [](const QString& path, qint64) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"sparse file over the limit",
         [](const QString& path, qint64 limit) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
         }},
    };
    return files;
}

void Run_Unblockable(const QString& path, const std::function<void()>& read)
{
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "blocked on " << path.toStdString();
        // Without O_NONBLOCK this open would itself block if no reader held the FIFO; with it the
        // open fails instead.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // Waits for the read to end and rethrows what it threw.
    done.get();
}
