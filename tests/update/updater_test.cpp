/*
 * Checks how an update is put into words for the update program: Updater_Parameters gives one line
 * of text with quoted paths, Updater_Arguments the same values as a list without added quotes, and
 * Start_Program passes such a list to a launcher. No process is started; a fake launcher records
 * the call.
 */
#include "support/fake_launcher.h"
#include "update/updater.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString master = QStringLiteral("/opt/sw tools/MASTER");
const QString image = QStringLiteral("/opt/sw tools/PROJECTS/My Plant/bin/bank.bin");
const QString paths = QStringLiteral("\"/opt/sw tools/MASTER/sim51820.sim\" \"/opt/sw tools/PROJECTS/My Plant/bin/bank.bin\"");

} // namespace

TEST(Updater_Parameters, names_address_port_options_firmware_and_image)
{
    // Index 0 sends firmware and configuration, 1 firmware alone, 2 configuration alone. Reading
    // back fills the word after a part that is sent, so index 1 with read back gives FW FR NO NO,
    // without PR.
    struct Case { int index; bool read_back; const char* tokens; };
    const Case cases[] = {
        {0, true, "FW FR PW PR "}, {0, false, "FW NO PW NO "},
        {1, true, "FW FR NO NO "}, {1, false, "FW NO NO NO "},
        {2, true, "NO NO PW PR "}, {2, false, "NO NO PW NO "},
    };
    for (const Case& c : cases) {
        const QString text = Updater_Parameters({QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")}, c.index, c.read_back, master, image);
        EXPECT_EQ(text, QStringLiteral("10.0.0.7 2007 ") + QLatin1String(c.tokens) + paths)
            << "entry " << c.index << " read back " << c.read_back;
    }
}

TEST(Updater_Parameters, keeps_blanks_typed_in_the_address_fields)
{
    // The fields are joined with dots as typed: "10", "0 ", "0" and " 7" become "10.0 .0. 7".
    const QString text = Updater_Parameters({QStringLiteral("10"), QStringLiteral("0 "), QStringLiteral("0"), QStringLiteral(" 7")}, 2, false, master, image);
    EXPECT_EQ(text, QStringLiteral("10.0 .0. 7 2007 NO NO PW NO ") + paths);
}

TEST(Updater_Arguments, gives_the_update_program_eight_arguments_each_whole)
{
    struct Case {
        const char* name;
        std::array<QString, 4> address;
        QString master;
        QString image;
        QStringList arguments;
    };
    // In a single line a quote inside the path would end the quoted part too early; in a list the
    // path needs no quoting and must come through unchanged.
    const QString quoted_image = QStringLiteral("/opt/the \"best\" plant/bin/bank.bin");
    const Case cases[] = {
        {"blanks in the paths", {u"10"_s, u"0"_s, u"0"_s, u"7"_s}, master, image,
         {u"10.0.0.7"_s, u"2007"_s, u"FW"_s, u"FR"_s, u"PW"_s, u"PR"_s, u"/opt/sw tools/MASTER/sim51820.sim"_s, image}},
        {"double quotes in a path", {u"10"_s, u"0"_s, u"0"_s, u"7"_s}, master, quoted_image,
         {u"10.0.0.7"_s, u"2007"_s, u"FW"_s, u"FR"_s, u"PW"_s, u"PR"_s, u"/opt/sw tools/MASTER/sim51820.sim"_s, quoted_image}},
        {"blanks typed in the address", {u"10"_s, u"0 "_s, u"0"_s, u" 7"_s}, master, image,
         {u"10.0 .0. 7"_s, u"2007"_s, u"FW"_s, u"FR"_s, u"PW"_s, u"PR"_s, u"/opt/sw tools/MASTER/sim51820.sim"_s, image}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Updater_Arguments(c.address, 0, true, c.master, c.image), c.arguments) << c.name;
}

TEST(Start_Program, hands_the_arguments_and_the_paths_among_them_to_the_launcher)
{
    Fake_Launcher launcher;
    // The launcher fails so that its error can be seen to come back; the call is recorded all the
    // same.
    launcher.start_error = Error{{}, 0, 0, QStringLiteral("nope")};
    const QStringList arguments{u"1.2.3.4"_s, u"2007"_s, u"a \"b\" c"_s};
    const auto r = Start_Program(launcher, QStringLiteral("/p/TCP_51820_Update.exe"), arguments, true, Updater_Path_Arguments);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), QStringLiteral("nope"));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, QStringLiteral("/p/TCP_51820_Update.exe"));
    EXPECT_EQ(launcher.calls[0].arguments, arguments);
    EXPECT_TRUE(launcher.calls[0].hidden);
    // Counted from 0, these are the places of the firmware and the image in the list of eight
    // arguments.
    EXPECT_EQ(launcher.calls[0].path_arguments, (QList<int>{6, 7}));
}
