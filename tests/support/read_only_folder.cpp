/*
 * Takes write permission from a folder, tests the effect by creating a file, and sets the
 * immutable flag only if that still succeeds. A second probe decides what Blocks_Writing reports,
 * and the destructor undoes both steps.
 */
#include "read_only_folder.h"

#include <QFile>
#include <QFileDevice>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool Set_Immutable(const QString& folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes this one bit and writes the folder's other flags back as they were read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Tries it for real, because permission bits say nothing about what root may do.
bool Can_Create_File_In(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

} // namespace

Read_Only_Folder::Read_Only_Folder(const QString& folder) : folder_(folder)
{
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (Can_Create_File_In(folder_))
        immutable_ = Set_Immutable(folder_, true);
    blocks_ = !Can_Create_File_In(folder_);
}

Read_Only_Folder::~Read_Only_Folder()
{
    // The flag has to go first: an immutable folder refuses a change of permissions.
    if (immutable_)
        Set_Immutable(folder_, false);
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                       | QFileDevice::ExeOther);
}
