#include "support/fake_launcher.h"
#include "update/updater.h"

#include <gtest/gtest.h>

namespace {

const QString master = QStringLiteral("/opt/sw tools/MASTER");
const QString image = QStringLiteral("/opt/sw tools/PROJECTS/My Plant/bin/bank.bin");
const QString paths = QStringLiteral("\"/opt/sw tools/MASTER/sim51820.sim\" \"/opt/sw tools/PROJECTS/My Plant/bin/bank.bin\"");

} // namespace

TEST(Updater_Parameters, names_address_port_options_firmware_and_image)
{
    struct Case { int index; bool read_back; const char* tokens; };
    const Case cases[] = {
        {0, true, "FW FR PW PR "}, {0, false, "FW NO PW NO "},
        {1, true, "FW FR NO NO "}, {1, false, "FW NO NO NO "},
        {2, true, "NO NO PW PR "}, {2, false, "NO NO PW NO "},
    };
    for (const Case& c : cases) {
        const QString text = Updater_Parameters({"10", "0", "0", "7"}, c.index, c.read_back, master, image);
        EXPECT_EQ(text, QStringLiteral("10.0.0.7 2007 ") + QLatin1String(c.tokens) + paths)
            << "entry " << c.index << " read back " << c.read_back;
    }
}

TEST(Updater_Parameters, keeps_blanks_typed_in_the_address_fields)
{
    const QString text = Updater_Parameters({"10", "0 ", "0", " 7"}, 2, false, master, image);
    EXPECT_EQ(text, QStringLiteral("10.0 .0. 7 2007 NO NO PW NO ") + paths);
    EXPECT_EQ(Split_Parameters(text).mid(0, 4), QStringList({"10.0", ".0.", "7", "2007"}));
}

TEST(Split_Parameters, cuts_at_blanks_and_keeps_quoted_parts_whole)
{
    struct Case { const char* text; QStringList arguments; };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"a\tb", {"a", "b"}},
        {"\"x y\" z", {"x y", "z"}},
        {"ab\"c d\"e f", {"abc de", "f"}},
        {"a \"\" b", {"a", "", "b"}},
        {"a \"b c", {"a", "b c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split_Parameters(QString::fromUtf8(c.text)), c.arguments) << '[' << c.text << ']';
}

TEST(Split_Parameters, gives_the_update_program_eight_arguments)
{
    const QString text = Updater_Parameters({"10", "0", "0", "7"}, 0, true, master, image);
    EXPECT_EQ(Split_Parameters(text),
              QStringList({"10.0.0.7", "2007", "FW", "FR", "PW", "PR", "/opt/sw tools/MASTER/sim51820.sim",
                           "/opt/sw tools/PROJECTS/My Plant/bin/bank.bin"}));
}

TEST(Start_Program, hands_the_split_text_to_the_launcher)
{
    Fake_Launcher launcher;
    launcher.result = {false, false, QStringLiteral("nope")};
    const Launch_Result r = Start_Program(launcher, QStringLiteral("/p/TCP_51820_Update.exe"),
                                          QStringLiteral("1.2.3.4 2007 \"a b\""), true, 1234);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, QStringLiteral("nope"));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, QStringLiteral("/p/TCP_51820_Update.exe"));
    EXPECT_EQ(launcher.calls[0].arguments, QStringList({"1.2.3.4", "2007", "a b"}));
    EXPECT_TRUE(launcher.calls[0].hidden);
    EXPECT_EQ(launcher.calls[0].wait_limit_ms, 1234);
}
