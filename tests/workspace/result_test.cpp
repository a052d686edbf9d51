// The one formatter of errors: the line editors jump to, and the sentence dialogs show.
#include "workspace/result.h"
#include "workspace/ui_text_table.h"

#include <gtest/gtest.h>

TEST(Error_Line, leaves_out_what_is_not_known)
{
    // A line or column of 0 means not known and is left out together with its colon. Without a
    // file name the text stands alone, with no separator before it.
    const struct {
        Error error;
        const char* line;
    } cases[] = {
        {{QStringLiteral("a/ParGen.xml"), 4, 17, QStringLiteral("bad tag")}, "a/ParGen.xml:4:17: bad tag"},
        {{QStringLiteral("a/ParGen.xml"), 4, 0, QStringLiteral("bad tag")}, "a/ParGen.xml:4: bad tag"},
        {{QStringLiteral("a/ParGen.xml"), 0, 0, QStringLiteral("no such file")}, "a/ParGen.xml: no such file"},
        {{{}, 0, 0, QStringLiteral("no request to test")}, "no request to test"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Error_Line(c.error), QLatin1String(c.line)) << c.line;
}

TEST(Error_Sentence, says_line_and_column_in_the_users_words)
{
    UI_Text_Table texts;
    const Error error{QStringLiteral("f.xml"), 2, 5, QStringLiteral("%1 is no tag")};
    // The values have to be put in together. Filling the pattern by one arg() call after another
    // could replace the %1 that came in with the error text.
    EXPECT_EQ(Error_Sentence(error, texts), QStringLiteral("f.xml: %1 is no tag (line 2, column 5)"))
        << "a placeholder in the text is left as it stands";
    EXPECT_EQ(Error_Sentence(Error{QStringLiteral("f.xml"), 2, 0, QStringLiteral("x")}, texts),
              QStringLiteral("f.xml: x (line 2)"));
    // Entry 1050 is the pattern for errors with both line and column: %1 is the file, %2 the text,
    // %3 the line and %4 the column. A translation may reword it but needs these numbers.
    texts.Set(1050, QStringLiteral("%1: %2 (riga %3, colonna %4)"));
    EXPECT_EQ(Error_Sentence(error, texts), QStringLiteral("f.xml: %1 is no tag (riga 2, colonna 5)"));
}
