/*
 * Runs a save in a forked child under a file-size limit and brings its outcome back through a
 * pipe. The child sends "1", or "0" followed by the file, a NUL and the text; the parent reads to
 * the end, reaps the child and unpacks this. When the pipe, the fork or the child fails before a
 * report arrives, finished stays false.
 */
#include "file_size_limit.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

void Limit_File_Size_In_Child(rlim_t limit)
{
    // By default this signal would end the process before the write could return its error.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &r);
}

Limited_Save Save_With_File_Size_Limit(rlim_t limit, const std::function<Result<void>()>& save)
{
    Limited_Save result;
    int fds[2];
    if (::pipe(fds) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Limit_File_Size_In_Child(limit);
        const Result<void> saved = save();
        // A path holds no NUL, so one parts the file from the text.
        const QByteArray report = saved ? QByteArray("1")
                                        : "0" + saved.error().file.toUtf8() + '\0' + saved.error().Text().toUtf8();
        // The limit applies to files, not pipes, so the report still gets through.
        qsizetype done = 0;
        while (done < report.size()) {
            const ssize_t n = ::write(fds[1], report.constData() + done, static_cast<size_t>(report.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // Reading to the end before waitpid keeps a report larger than the pipe from blocking the
    // child forever.
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        report.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (child > 0 && WIFEXITED(status) && !report.isEmpty()) {
        result.finished = true;
        result.saved = report[0] == '1';
        const qsizetype end_of_file = report.indexOf('\0');
        if (!result.saved && end_of_file > 0) {
            result.error = Error{QString::fromUtf8(report.mid(1, end_of_file - 1)), 0, 0,
                                 QString::fromUtf8(report.mid(end_of_file + 1))};
        }
    }
    return result;
}
