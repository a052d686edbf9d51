// The one formatter of errors: the line editors jump to, and the sentence dialogs show.
#include "workspace/result.h"
#include "workspace/ui_text_table.h"

#include <gtest/gtest.h>

TEST(Error_Line, leaves_out_what_is_not_known)
{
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
    EXPECT_EQ(Error_Sentence(error, texts), QStringLiteral("f.xml: %1 is no tag (line 2, column 5)"))
        << "a placeholder in the text is left as it stands";
    EXPECT_EQ(Error_Sentence(Error{QStringLiteral("f.xml"), 2, 0, QStringLiteral("x")}, texts),
              QStringLiteral("f.xml: x (line 2)"));
    texts.Set(1050, QStringLiteral("%1: %2 (riga %3, colonna %4)"));
    EXPECT_EQ(Error_Sentence(error, texts), QStringLiteral("f.xml: %1 is no tag (riga 2, colonna 5)"));
}

TEST(Error_Text, says_the_text_tables_texts_in_the_users_language)
{
    constexpr int index = 1059; // "leads to %1, outside the folder %2; nothing was written"
    UI_Text_Table italian;
    italian.Set(index, QStringLiteral("porta a %1, fuori da %2"));
    const Error error = Text_Error(QStringLiteral("p/bin/bank.bin"), index, {QStringLiteral("/etc/%2"), QStringLiteral("p")});
    EXPECT_EQ(error.text, QStringLiteral("leads to /etc/%2, outside the folder p; nothing was written"))
        << "English until shown; a %2 in an argument is not filled in turn";
    EXPECT_EQ(Error_Text(error, italian), QStringLiteral("porta a /etc/%2, fuori da p"));
    EXPECT_EQ(Error_Line(error, italian), QStringLiteral("p/bin/bank.bin: porta a /etc/%2, fuori da p"));
    EXPECT_EQ(Error_Sentence(error, italian), QStringLiteral("p/bin/bank.bin: porta a /etc/%2, fuori da p"));

    Error worded = error;
    worded.text.prepend(QStringLiteral("not compiled: "));
    EXPECT_EQ(Error_Text(worded, italian), worded.text) << "words put around it stay as they are";
    const Error system{QStringLiteral("f"), 0, 0, QStringLiteral("Permission denied")};
    EXPECT_EQ(Error_Text(system, italian), system.text);
}
