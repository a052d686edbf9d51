/*
 * Checks that community names load in file order, that a missing file or a leading comment gives
 * the factory names, and that malformed XML is reported with its line.
 */
#include "support/test_context.h"

#include "format/community_names.h"

#include <gtest/gtest.h>

TEST(Load_Community_Names, reads_the_names_or_falls_back_to_the_factory_ones)
{
    // An error_line of 0 means that the load must succeed.
    struct Case { const char* name; const char* file; QStringList expected; int error_line = 0; };
    const QStringList factory = {QStringLiteral("Vantor"), QStringLiteral("Morvane")};
    // A root without names gives an empty list, not the factory names.
    const Case cases[] = {
        {"no file", nullptr, factory},
        {"not XML: the caller is told where", "<Community_Names>\n<Name>a</Community_Names>", {}, 2},
        {"comment first", "<!-- x --><Community_Names><Name>a</Name></Community_Names>", factory},
        {"names in order, blanks skipped",
         "<Community_Names><Name>public</Name><Name>  </Name><Name>pri &amp; vate</Name></Community_Names>",
         {QStringLiteral("public"), QStringLiteral("pri & vate")}},
        {"no names", "<Community_Names/>", {}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file from an earlier one is found.
        QTemporaryDir dir;
        if (c.file)
            Write_Test_File(dir.filePath(QStringLiteral("Community_Names.xml")), c.file);
        const Result<QStringList> names = Load_Community_Names(dir.filePath(QStringLiteral("Community_Names.xml")));
        if (c.error_line > 0) {
            ASSERT_FALSE(names) << c.name;
            EXPECT_EQ(names.error().line, c.error_line) << c.name;
            // A failed result holds no list to compare.
            continue;
        }
        ASSERT_TRUE(names) << c.name;
        EXPECT_EQ(*names, c.expected) << c.name;
    }
}
