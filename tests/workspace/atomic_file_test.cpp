// Whole-file replacement: what it refuses to replace, and what it tidies up after earlier saves.
#include "support/succeeded.h"
#include "support/test_context.h"

#include "workspace/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// lstat reports on the name itself and does not follow a link, so a symbolic link left in the
// node's place would count as a replacement. A path that does not exist gives false.
bool Is_Character_Device(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool Is_Fifo(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

TEST(Write_File_Atomically, removes_what_earlier_killed_saves_of_the_file_left_behind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SNMP_Agent.xml"));
    // The tidying goes by a strict form: the full name of the saved file, a dot, then exactly six
    // letters or digits.
    const QStringList leftovers = {QStringLiteral("SNMP_Agent.xml.Ab12Cd"), QStringLiteral("SNMP_Agent.xml.zzzzzz")};
    // Each of these misses that form in one way: three characters after the dot, five, seven,
    // another file's name, a hyphen among the six, and a difference in case alone. A looser match
    // would delete a user's own backup. The last name needs a case-sensitive file system, or it
    // would be the same file as the first leftover.
    const QStringList kept = {QStringLiteral("SNMP_Agent.xml.bak"), QStringLiteral("SNMP_Agent.xml.Ab12C"),
                              QStringLiteral("SNMP_Agent.xml.Ab12Cde"), QStringLiteral("ParGen.xml.Ab12Cd"),
                              QStringLiteral("SNMP_Agent.xml.Ab-2Cd"), QStringLiteral("snmp_agent.xml.Ab12Cd")};
    for (const QString& name : leftovers + kept)
        Write_Test_File(dir.filePath(name), "old");
    // The target does not exist yet, so a first save has to tidy up too.
    ASSERT_TRUE(Succeeded(Write_File_Atomically(path, "new")));
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_EQ(Read_Test_File(path), "new");
}

// A name the user chose may hold what a wildcard pattern reads as one ("[1]", "*"): it is still only a name.
TEST(Write_File_Atomically, removes_the_leftovers_of_a_name_that_looks_like_a_pattern)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("requests[1]*.csv"));
    const QString leftover = dir.filePath(QStringLiteral("requests[1]*.csv.Ab12Cd"));
    // Read as a wildcard, "[1]" matches the character 1 and "*" matches x, so the pattern would
    // find this file and miss the real leftover, whose name holds the brackets themselves.
    const QString other = dir.filePath(QStringLiteral("requests1x.csv.Ab12Cd"));
    Write_Test_File(leftover, "old");
    Write_Test_File(other, "old");
    ASSERT_TRUE(Succeeded(Write_File_Atomically(path, "new")));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST(Write_File_Atomically, never_replaces_what_is_not_a_regular_file)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Nothing reads from this FIFO, so a plain blocking open for writing would hang the test. The
    // call has to come back with an error instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Result<void> into_fifo = Write_File_Atomically(fifo, "bytes");
    ASSERT_FALSE(into_fifo);
    EXPECT_EQ(into_fifo.error(), (Error{fifo, 0, 0, QStringLiteral("not a regular file; nothing was written")}));
    // A rename over the FIFO would have left a regular file under its name.
    EXPECT_TRUE(Is_Fifo(fifo));

    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const Result<void> into_folder = Write_File_Atomically(folder, "bytes");
    ASSERT_FALSE(into_folder);
    EXPECT_EQ(into_folder.error().file, folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(Write_File_Atomically, writes_into_a_device_without_replacing_the_node)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    QTemporaryDir dir;
    const QString null_device = dir.filePath(QStringLiteral("null"));
    const QString full_device = dir.filePath(QStringLiteral("full"));
    // On Linux 1,3 is the null device, which takes any bytes, and 1,7 is the full device, where
    // writes fail with ENOSPC. Being root may not be enough to make them, hence the second skip.
    if (::mknod(QFile::encodeName(null_device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0
        || ::mknod(QFile::encodeName(full_device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "this file system takes no device nodes";
    EXPECT_TRUE(Succeeded(Write_File_Atomically(null_device, "bytes")));
    EXPECT_TRUE(Is_Character_Device(null_device));
    const Result<void> into_full = Write_File_Atomically(full_device, "bytes");
    ASSERT_FALSE(into_full);
    // A failed write to the device must reach the caller. qt_error_string supplies the system's
    // own wording, so the test does not fix it.
    EXPECT_EQ(into_full.error(), (Error{full_device, 0, 0, qt_error_string(ENOSPC)}));
    EXPECT_TRUE(Is_Character_Device(full_device));
    // The two entries are the two nodes; a temporary file left beside them would make three.
    // Without QDir::System, Qt leaves device nodes out of the list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}
