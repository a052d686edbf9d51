// Reading a user's file: only regular files, only up to a limit, never blocking.
#include "support/hostile_files.h"
#include "support/test_context.h"

#include "workspace/input_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

TEST(Read_Input_File, reads_a_regular_file_and_a_link_to_one)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.xml"));
    Write_Test_File(path, "<a/>");
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString& p : {path, link}) {
        // The content is exactly 4 bytes long, so this also shows that a file right at the limit
        // is accepted.
        const Input_Bytes input = Read_Input_File(p, 4);
        ASSERT_TRUE(input) << Error_Line(input.error()).toStdString();
        EXPECT_EQ(*input, "<a/>");
    }
    // An empty regular file counts as read: the result holds a value with no bytes in it, not an
    // error.
    Write_Test_File(path, "");
    EXPECT_TRUE(Read_Input_File(path, 4).has_value());
}

TEST(Read_Input_File, refuses_what_is_not_a_regular_file_or_too_big_naming_it)
{
    for (const Hostile_File& h : Hostile_Files()) {
        // Every case uses the name input.xml, so each gets a fresh folder in which nothing from
        // the case before is in the way.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("input.xml"));
        ASSERT_TRUE(h.make(path, 1000)) << h.name;
        // The optional lets the result be assigned inside the lambda. It is dereferenced below, so
        // the lambda must have finished by the time Run_Unblockable returns.
        std::optional<Input_Bytes> input;
        Run_Unblockable(path, [&] { input = Read_Input_File(path, 1000); });
        ASSERT_FALSE(input->has_value()) << h.name;
        EXPECT_EQ(input->error().file, path) << h.name;
        EXPECT_FALSE(input->error().Text().isEmpty()) << h.name;
    }
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    // Line and column are 0 because the error concerns the file as a whole.
    EXPECT_EQ(Read_Input_File(missing, 1000).error(), (Error{missing, 0, 0, QStringLiteral("No such file or directory")}));
}

TEST(Read_Input_File_Of_Size, refuses_any_other_length_from_the_size)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    // 99 and 101 stand right beside the wanted 100. The 0 shows that an empty file is refused
    // here, although Read_Input_File accepts one.
    const struct {
        qint64 size;
        bool ok;
    } cases[] = {{99, false}, {100, true}, {101, false}, {0, false}};
    for (const auto& c : cases) {
        Write_Test_File(path, QByteArray(c.size, 'x'));
        const Input_Bytes input = Read_Input_File_Of_Size(path, 100);
        EXPECT_EQ(input.has_value(), c.ok) << c.size;
        if (!c.ok) {
            // The message gives the real length, so for 101 bytes it must say 101 and not stop
            // counting at the wanted size.
            EXPECT_EQ(input.error().Text(), QStringLiteral("length is %1 bytes, expected 100").arg(c.size));
        }
    }
}
