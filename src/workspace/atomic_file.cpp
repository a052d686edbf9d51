#include "workspace/atomic_file.h"

#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// QSaveFile ignores the result of its own sync, and a failed flush at commit does not stop the
// rename; syncing here makes a late write error (a full disk on a network file system) count.
bool Sync_To_Disk(QSaveFile& file, QString* reason)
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
        return true;
    *reason = qt_error_string(errno);
    return false;
}

} // namespace

bool Write_File_Atomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error) *error = path + QStringLiteral(": ") + reason;
        return false;
    };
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
    QString reason;
    if (!Sync_To_Disk(file, &reason)) {
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
