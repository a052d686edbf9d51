#include "workspace/input_file.h"

#include "workspace/text_ids.h"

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

// What is wrong with a file, as a text of the text table; index 0 when nothing is.
struct Problem {
    int index = 0;
    QStringList arguments;
    explicit operator bool() const { return index != 0; }
};

Problem Size_Problem(qint64 actual, qint64 size, Size_Rule rule)
{
    if (rule == Size_Rule::Exactly && actual != size)
        return {Text_Length_Not_Expected, {QString::number(actual), QString::number(size)}};
    if (rule == Size_Rule::At_Most && actual > size)
        return {Text_Larger_Than_Allowed, {QString::number(actual), QString::number(size)}};
    return {};
}

#ifdef Q_OS_WIN

Input_Bytes Read(const QString& path, qint64 size, Size_Rule rule)
{
    QByteArray bytes;
    const auto fail = [&](const QString& why) { return Input_Bytes(Error{path, 0, 0, why}); };
    const auto refuse = [&](const Problem& problem) { return Input_Bytes(Text_Error(path, problem.index, problem.arguments)); };
    const QFileInfo info(path);
    if (!info.exists())
        return refuse({Text_No_Such_File, {}});
    if (!info.isFile())
        return refuse({Text_Not_A_Regular_File, {}});
    if (const Problem problem = Size_Problem(info.size(), size, rule))
        return refuse(problem);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    bytes = file.read(size + 1);
    if (const Problem problem = Size_Problem(bytes.size(), size, rule))
        return refuse(problem);
    return bytes;
}

#else

Input_Bytes Read(const QString& path, qint64 size, Size_Rule rule)
{
    QByteArray bytes;
    const auto fail = [&](const QString& why) { return Input_Bytes(Error{path, 0, 0, why}); };
    const auto refuse = [&](const Problem& problem) { return Input_Bytes(Text_Error(path, problem.index, problem.arguments)); };
    const auto check = [&](const struct stat& st) -> Problem {
        if (!S_ISREG(st.st_mode))
            return {Text_Not_A_Regular_File, {}};
        return Size_Problem(static_cast<qint64>(st.st_size), size, rule);
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return fail(qt_error_string(errno));
    if (const Problem problem = check(st))
        return refuse(problem);

    // O_NONBLOCK: should a FIFO take the file's place after the look above, opening it returns at once.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(qt_error_string(errno));
    const auto close_and_fail = [&](const QString& why) {
        ::close(fd);
        return fail(why);
    };
    const auto close_and_refuse = [&](const Problem& problem) {
        ::close(fd);
        return refuse(problem);
    };
    if (::fstat(fd, &st) != 0)
        return close_and_fail(qt_error_string(errno));
    if (const Problem problem = check(st))
        return close_and_refuse(problem);

    // One byte past the limit shows a file that grew after the look.
    bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype done = 0;
    for (;;) {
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
    bytes.truncate(done);
    if (const Problem problem = Size_Problem(done, size, rule))
        return refuse(problem);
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
