#include "workspace/atomic_file.h"

#include "workspace/text_ids.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

enum class Existing { None, Regular, Character_Device, Other };

Existing Existing_Kind(const QString& path)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return !info.exists() ? Existing::None : info.isFile() ? Existing::Regular : Existing::Other;
#else
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Existing::None;
    if (S_ISREG(st.st_mode))
        return Existing::Regular;
    return S_ISCHR(st.st_mode) ? Existing::Character_Device : Existing::Other;
#endif
}

// A device such as /dev/null or a terminal is written into as it is: renaming a file over it would
// replace the device node itself.
Result<void> Write_Into_Device(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    Q_UNUSED(bytes);
    return Text_Error(path, Text_Not_A_Regular_File);
#else
    const auto fail = [&](int error_number) { return Result<void>(Error{path, 0, 0, qt_error_string(error_number)}); };
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(errno);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error_number = written < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(error_number);
        }
        done += written;
    }
    if (::close(fd) != 0)
        return fail(errno);
    return {};
#endif
}

// The temporary files of earlier saves of `path` that never finished (the program was killed): the
// saving file's name, a dot and six letters or digits, as the save names them.
void Remove_Leftover_Temporaries(const QString& path)
{
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir folder = target.dir();
    const QStringList names = folder.entryList({target.fileName() + QStringLiteral(".??????")},
                                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names)
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}

// QSaveFile ignores the result of its own sync, and a failed flush at commit does not stop the
// rename; syncing here makes a late write error (a full disk on a network file system) count.
Result<void> Sync_To_Disk(QSaveFile& file)
{
#ifdef Q_OS_WIN
    const int result = _commit(file.handle());
#else
    int result;
    do
        result = ::fsync(file.handle());
    while (result != 0 && errno == EINTR);
#endif
    if (result == 0)
        return {};
    return Error{{}, 0, 0, qt_error_string(errno)};
}

} // namespace

Result<void> Write_File_Atomically(const QString& path, const QByteArray& bytes, Device_Target devices)
{
    const auto fail = [&](const QString& reason) { return Result<void>(Error{path, 0, 0, reason}); };
    switch (Existing_Kind(path)) {
    case Existing::None:
    case Existing::Regular:
        break;
    case Existing::Character_Device:
        if (devices == Device_Target::Written_Into)
            return Write_Into_Device(path, bytes);
        return Text_Error(path, Text_Not_Regular_Nothing_Written);
    case Existing::Other:
        return Text_Error(path, Text_Not_Regular_Nothing_Written);
    }
    QSaveFile file(path);
    // Unbuffered: with Qt's write buffer a small file reaches the disk only at commit, whose
    // failure QSaveFile does not see, and an empty file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A write may stop short (the file-size limit is reached mid-way); the next one then says why.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        done += written;
    }
    if (const Result<void> synced = Sync_To_Disk(file); !synced) {
        file.cancelWriting();
        return fail(synced.error().Text());
    }
    if (!file.commit())
        return fail(file.errorString());
    Remove_Leftover_Temporaries(path);
    return {};
}
