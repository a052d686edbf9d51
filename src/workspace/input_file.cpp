/*
 * Reads a whole file into memory under a size rule, either a maximum or an exact length. Kind and
 * size are checked before the file is opened, and the size again on the bytes read, since the file
 * may change in between. Both platform versions of the reader ask for at most one byte beyond the
 * limit, which bounds the memory and still reveals a file that is too long.
 */
#include "workspace/input_file.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

enum class Size_Rule { At_Most, Exactly };

// Gives an empty string when the size is acceptable; callers take any other text as the reason to
// refuse.
QString Size_Problem(qint64 actual, qint64 size, Size_Rule rule)
{
    if (rule == Size_Rule::Exactly && actual != size)
        return QStringLiteral("length is %1 bytes, expected %2").arg(actual).arg(size);
    if (rule == Size_Rule::At_Most && actual > size)
        return QStringLiteral("%1 bytes, more than the %2 such a file may have").arg(actual).arg(size);
    return {};
}

#ifdef Q_OS_WIN

Input_Bytes Read(const QString& path, qint64 size, Size_Rule rule)
{
    QByteArray bytes;
    const auto fail = [&](const QString& why) { return Input_Bytes(Error{path, 0, 0, why}); };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("no such file"));
    if (!info.isFile())
        return fail(QStringLiteral("not a regular file"));
    if (const QString problem = Size_Problem(info.size(), size, rule); !problem.isEmpty())
        return fail(problem);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // A file that grew past the limit since the check above yields size + 1 bytes here and is
    // refused below.
    bytes = file.read(size + 1);
    if (const QString problem = Size_Problem(bytes.size(), size, rule); !problem.isEmpty())
        return fail(problem);
    return bytes;
}

#else

Input_Bytes Read(const QString& path, qint64 size, Size_Rule rule)
{
    QByteArray bytes;
    const auto fail = [&](const QString& why) { return Input_Bytes(Error{path, 0, 0, why}); };
    const auto check = [&](const struct stat& st) -> QString {
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("not a regular file");
        return Size_Problem(static_cast<qint64>(st.st_size), size, rule);
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return fail(qt_error_string(errno));
    if (const QString problem = check(st); !problem.isEmpty())
        return fail(problem);

    // O_NONBLOCK: should a FIFO take the file's place after the look above, opening it returns at once.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(qt_error_string(errno));
    const auto close_and_fail = [&](const QString& why) {
        ::close(fd);
        return fail(why);
    };
    // Looks at the file that was really opened, as the path may have come to name another one
    // since the first check.
    if (::fstat(fd, &st) != 0)
        return close_and_fail(qt_error_string(errno));
    if (const QString problem = check(st); !problem.isEmpty())
        return close_and_fail(problem);

    // One byte past the limit shows a file that grew after the look.
    bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype done = 0;
    for (;;) {
        // A full buffer means there may be more to read. Once done exceeds size the excess is
        // proven and reading stops; otherwise the buffer grows, but never beyond size + 1. With a
        // limit of 10000 and a file first seen at 100 bytes, the buffer goes from 101 to 4298 and
        // then to 10001.
        if (done == bytes.size()) {
            if (done > size)
                break;
            bytes.resize(std::min<qsizetype>(size + 1, done * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return close_and_fail(qt_error_string(errno));
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    // The buffer is longer than the data unless it was filled completely; the unused tail must not
    // reach the caller.
    bytes.truncate(done);
    if (const QString problem = Size_Problem(done, size, rule); !problem.isEmpty())
        return fail(problem);
    return bytes;
}

#endif

} // namespace

Input_Bytes Read_Input_File(const QString& path, qint64 max_size)
{
    return Read(path, max_size, Size_Rule::At_Most);
}

Input_Bytes Read_Input_File_Of_Size(const QString& path, qint64 size)
{
    return Read(path, size, Size_Rule::Exactly);
}
