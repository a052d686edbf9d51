/*
 * Keeps images in the bin/sent folder of a temporary project and reads them back from disk.
 * Keep_Sent_Image writes an image with an .xml beside it and drops the oldest above a limit,
 * Record_Update_End adds how the update ended, and Sent_Images lists what is there, oldest first.
 * Last_Configuration_Sent then picks from that list. The times are passed in, so file names and
 * their order can be foretold.
 */
#include "support/test_context.h"
#include "update/sent_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Sent_Images_Test : ::testing::Test {
    QTemporaryDir dir;
    QString project = dir.filePath(u"PROJECTS/Plant"_s);

    Sent_Images_Test() { QDir().mkpath(project + u"/bin"_s); }

    static QDateTime At(int day, int hour, int minute, int second = 0)
    {
        return QDateTime(QDate(2027, 1, day), QTime(hour, minute, second), Qt::UTC);
    }

    Kept_Image Keep(const QByteArray& image, const QString& address, int option, bool read_back, const QDateTime& when,
                    int limit = Kept_Images_Limit)
    {
        Result<Kept_Image> kept = Keep_Sent_Image(project, image, address, option, read_back, when, limit);
        EXPECT_TRUE(kept) << Error_Line(kept ? Error() : kept.error()).toStdString();
        return kept ? *kept : Kept_Image{};
    }
};

} // namespace

TEST_F(Sent_Images_Test, keeps_the_image_with_its_options_and_its_end)
{
    const Kept_Image kept = Keep("image bytes", u"10.0.0.10"_s, 0, true, At(4, 10, 12, 7));
    EXPECT_EQ(kept.entry.image_path, project + u"/bin/sent/2027-01-04T101207Z_10.0.0.10.bin"_s);
    EXPECT_EQ(Read_Test_File(kept.entry.image_path), QByteArray("image bytes"));
    EXPECT_TRUE(kept.removed.isEmpty());

    // The entry is changed in memory and recorded through the project folder; the list read
    // afterwards shows that the end reached the disk.
    Sent_Image ended = kept.entry;
    ended.end = Sent_Image::End::Exited;
    ended.exit_code = 3;
    ASSERT_TRUE(Record_Update_End(project, ended));

    const std::vector<Sent_Image> all = Sent_Images(project);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].sent, At(4, 10, 12, 7));
    EXPECT_EQ(all[0].address, u"10.0.0.10"_s);
    EXPECT_EQ(all[0].Options(), u"FW FR PW PR"_s);
    EXPECT_EQ(all[0].end, Sent_Image::End::Exited);
    EXPECT_EQ(all[0].exit_code, 3);
}

TEST_F(Sent_Images_Test, the_address_as_typed_becomes_a_plain_part_of_the_name)
{
    struct Case { QString typed; QString key; };
    // Blanks go, a slash becomes an underscore, and an address of blanks alone still gives a name.
    // Dots stay: without a slash they are part of one file name, as the folder check below
    // confirms.
    const Case cases[] = {
        {u" 127.0.0 .1"_s, u"127.0.0.1"_s},
        {u"10.0.0.1/../../x"_s, u"10.0.0.1_.._.._x"_s},
        {u"   "_s, u"_"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Address_Key(c.typed), c.key) << c.typed.toStdString();
    const Kept_Image kept = Keep("x", u"10.0.0.1/../../x"_s, 2, false, At(4, 9, 0));
    EXPECT_EQ(QFileInfo(kept.entry.image_path).absolutePath(), project + u"/bin/sent"_s);
    EXPECT_EQ(Sent_Images(project).at(0).address, u"10.0.0.1/../../x"_s) << "the .xml keeps the text as typed";
}

TEST_F(Sent_Images_Test, two_in_one_second_are_both_kept_in_their_order)
{
    // The names carry whole seconds, so these three share a stamp; their names must differ and
    // still sort in the order of keeping.
    const Kept_Image first = Keep("first", u"10.0.0.1"_s, 2, false, At(4, 9, 0));
    const Kept_Image second = Keep("second", u"10.0.0.1"_s, 2, false, At(4, 9, 0));
    const Kept_Image third = Keep("third", u"10.0.0.1"_s, 2, false, At(4, 9, 0));
    EXPECT_NE(first.entry.image_path, second.entry.image_path);
    const std::vector<Sent_Image> all = Sent_Images(project);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(Read_Test_File(all[0].image_path), QByteArray("first"));
    EXPECT_EQ(Read_Test_File(all[1].image_path), QByteArray("second"));
    EXPECT_EQ(Read_Test_File(all[2].image_path), QByteArray("third"));
}

TEST_F(Sent_Images_Test, only_the_newest_stay_and_the_removed_are_named)
{
    // Minutes 0 to 4 with a limit of 3 leave 2, 3 and 4: three images with an .xml apiece, six
    // files. Minute 5 then pushes out minute 2.
    for (int minute = 0; minute < 5; ++minute)
        Keep(QByteArray::number(minute), u"10.0.0.1"_s, 2, false, At(4, 9, minute), 3);
    const std::vector<Sent_Image> all = Sent_Images(project);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front().sent, At(4, 9, 2));
    EXPECT_EQ(QDir(project + u"/bin/sent"_s).entryList(QDir::Files).size(), 6) << "an .xml was left behind";

    const Kept_Image next = Keep("5", u"10.0.0.1"_s, 2, false, At(4, 9, 5), 3);
    EXPECT_EQ(next.removed, QStringList{u"2027-01-04T090200Z_10.0.0.1.bin"_s});
}

TEST_F(Sent_Images_Test, a_sent_folder_leading_out_of_the_project_is_refused)
{
    QTemporaryDir outside;
    // The link takes the place of the sent folder before anything is kept; the refusal must come
    // before a first file is written through it.
    ASSERT_TRUE(QFile::link(outside.path(), project + u"/bin/sent"_s));
    const Result<Kept_Image> kept = Keep_Sent_Image(project, "x", u"10.0.0.1"_s, 0, false, At(4, 9, 0));
    EXPECT_FALSE(kept);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(Sent_Images_Test, files_not_ours_are_left_out_and_a_lost_xml_leaves_the_options_unknown)
{
    const Kept_Image kept = Keep("x", u"10.0.0.1"_s, 1, false, At(4, 9, 0));
    Write_Test_File(project + u"/bin/sent/notes.bin"_s, "y");
    // This name has the shape of a kept image, but month 13, day 40 and hour 99 are no date, so
    // the shape alone does not suffice.
    Write_Test_File(project + u"/bin/sent/2027-13-40T999999Z_10.0.0.1.bin"_s, "y");
    // Without the .xml the address can come from the file name alone, while the options and the
    // end are lost.
    ASSERT_TRUE(QFile::remove(kept.entry.image_path.chopped(4) + u".xml"_s));
    const std::vector<Sent_Image> all = Sent_Images(project);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].address, u"10.0.0.1"_s);
    EXPECT_EQ(all[0].option_index, -1);
    EXPECT_EQ(all[0].end, Sent_Image::End::Unknown);
    EXPECT_TRUE(all[0].Configuration_Written()) << "unknown options may have sent it";
}

TEST_F(Sent_Images_Test, the_last_configuration_sent_is_the_newest_that_wrote_it_to_that_address)
{
    Keep("config to .1", u"10.0.0.1"_s, 2, false, At(4, 9, 0));
    Keep("config to .2", u"10.0.0.2"_s, 0, false, At(4, 9, 1));
    Keep("firmware to .1", u"10.0.0.1"_s, 1, false, At(4, 9, 2));
    const std::vector<Sent_Image> all = Sent_Images(project);
    struct Case { QString address; const char* image; };
    const Case cases[] = {
        {u"10.0.0.1"_s, "config to .1"},
        {u" 10.0.0 .1"_s, "config to .1"},
        {u"10.0.0.2"_s, "config to .2"},
        {u"10.0.0.3"_s, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Sent_Image> last = Last_Configuration_Sent(all, c.address);
        ASSERT_EQ(last.has_value(), c.image != nullptr) << c.address.toStdString();
        if (last) {
            EXPECT_EQ(Read_Test_File(last->image_path), QByteArray(c.image)) << c.address.toStdString();
        }
    }
}
