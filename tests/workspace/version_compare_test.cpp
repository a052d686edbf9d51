#include "workspace/version_compare.h"

#include <gtest/gtest.h>

namespace {

struct Conv_Case {
    const char* text;
    int value;
};

const Conv_Case conv_cases[] = {
    {"1.103", 1103},
    {"VER. 1.104", 1104},
    {"ver. 2.000", 2000},
    {"VER.   1.104  ", 1104}, // blanks after the first one are trimmed away
    {"1x103", 1103},          // the second character is skipped whatever it is
    {"1.1034", 1103},         // only the first five characters count
    {"VER. 1.1", -1},         // too short
    {"", -1},
    {"VER.1.104", -1},        // no blank: the whole text is read
    {"1.10a", -1},
    {"+.103", -1},
    {"1. 03", -1},
};

struct Reply_Case {
    const char* reply;
    bool newer;
};

const Reply_Case reply_cases[] = {
    {"VER. 1.104", true},
    {"VER. 1.103", false},
    {"ver. 2.000", true},
    {"VER. 0.000", false},
    {"VER. 1.1", false},
    {"", false},
    {"  \r\n", false},
    {"\r\nVER. 1.104\r\n", true},
    {"VER. 1.102", false},
    {"<html><body>Not here</body></html>", false},
};

} // namespace

TEST(Conv_Version, reads_characters_one_three_four_and_five_after_the_first_blank)
{
    for (const Conv_Case& c : conv_cases)
        EXPECT_EQ(Conv_Version(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Is_Newer_Version, compares_the_reply_with_this_version)
{
    ASSERT_EQ(Conv_Version(QString::fromLatin1(Software_Version)), 1103);
    for (const Reply_Case& c : reply_cases)
        EXPECT_EQ(Is_Newer_Version(QByteArray(c.reply)), c.newer) << c.reply;
}

TEST(Is_Newer_Version, an_unreadable_local_version_never_counts_as_older)
{
    EXPECT_FALSE(Is_Newer_Version("VER. 9.999", QStringLiteral("1.1")));
    EXPECT_TRUE(Is_Newer_Version("VER. 0.001", QStringLiteral("0.000")));
}
