#include "workspace/atomic_file.h"

#include <QSaveFile>

bool Write_File_Atomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = path + ": " + file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = path + ": " + file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = path + ": " + file.errorString();
        return false;
    }
    return true;
}
