// The one formatter of errors: the line editors jump to, and the sentence dialogs show.
#include "workspace/result.h"
#include "workspace/ui_text_table.h"

#include <gtest/gtest.h>

TEST(Error_Line, leaves_out_what_is_not_known)
{
    // A 0 for line or column, or an empty file name, means not known, and its separator goes with
    // it: 4 and 17 give ":4:17:", 4 and 0 give ":4:", and without a file the line is the bare text
    // with no colon in front.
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
    // The %1 in the text is a trap for filling placeholders one call after another. Once the text
    // is in the sentence, the next call would put the line number into it and give "f.xml: 2 is no
    // tag".
    const Error error{QStringLiteral("f.xml"), 2, 5, QStringLiteral("%1 is no tag")};
    EXPECT_EQ(Error_Sentence(error, texts), QStringLiteral("f.xml: %1 is no tag (line 2, column 5)"))
        << "a placeholder in the text is left as it stands";
    // With column 0 the sentence leaves out the column part instead of saying "column 0".
    EXPECT_EQ(Error_Sentence(Error{QStringLiteral("f.xml"), 2, 0, QStringLiteral("x")}, texts),
              QStringLiteral("f.xml: x (line 2)"));
    // The error was made before this text was set. The sentence is looked up when it is shown, so
    // the new words apply to an error that already exists.
    texts.Set(1050, QStringLiteral("%1: %2 (riga %3, colonna %4)"));
    EXPECT_EQ(Error_Sentence(error, texts), QStringLiteral("f.xml: %1 is no tag (riga 2, colonna 5)"));
}

TEST(Error_Text, says_the_text_tables_texts_in_the_users_language)
{
    constexpr int index = 1059; // "leads to %1, outside the folder %2; nothing was written"
    UI_Text_Table italian;
    italian.Set(index, QStringLiteral("porta a %1, fuori da %2"));
    // The error has to keep the index and the arguments, not just finished English, or the same
    // object could not be said in Italian below. The first argument holds a %2 on purpose: filled
    // in turn, it would become "/etc/p".
    const Error error = Text_Error(QStringLiteral("p/bin/bank.bin"), index, {QStringLiteral("/etc/%2"), QStringLiteral("p")});
    EXPECT_EQ(error.Text(), QStringLiteral("leads to /etc/%2, outside the folder p; nothing was written"))
        << "English until shown; a %2 in an argument is not filled in turn";
    EXPECT_EQ(Error_Text(error, italian), QStringLiteral("porta a /etc/%2, fuori da p"));
    EXPECT_EQ(Error_Line(error, italian), QStringLiteral("p/bin/bank.bin: porta a /etc/%2, fuori da p"));
    EXPECT_EQ(Error_Sentence(error, italian), QStringLiteral("p/bin/bank.bin: porta a /etc/%2, fuori da p"));

    Error worded = error;
    // Reword has to cut the tie to the table as well. If the index still counted, Error_Text would
    // look the text up again and lose the "not compiled: " in front.
    worded.Reword(QStringLiteral("not compiled: ") + Error_Text(error, italian));
    EXPECT_EQ(Error_Text(worded, italian), QStringLiteral("not compiled: porta a /etc/%2, fuori da p"))
        << "words put around it stay as they are, and the text they hold was said first";
    // An error built from plain words has no index to look up, so its text comes back unchanged
    // whatever table is passed.
    const Error system{QStringLiteral("f"), 0, 0, QStringLiteral("Permission denied")};
    EXPECT_EQ(Error_Text(system, italian), system.Text());
}

TEST(Error_Text, says_a_reason_inside_a_sentence_in_the_sentences_language)
{
    constexpr int sentence = 1080; // "MIB module %1 (%2) imports %3 (line %4), whose file %5 %6"
    constexpr int reason = 1086;   // "is larger than %1 MB"
    UI_Text_Table italian;
    italian.Set(sentence, QStringLiteral("%1 (%2) importa %3 (riga %4), il cui file %5 %6"));
    italian.Set(reason, QStringLiteral("supera %1 MB"));
    // The reason is an error of its own, with its own index and argument, and without a file
    // because the sentence around it names that.
    const Error why = Text_Error({}, reason, {QStringLiteral("16")});
    // The list fills %1 to %5 and the reason fills %6. It must stay unspoken until the sentence is
    // shown: turned into text here, it would leave "is larger than 16 MB" at the end of the
    // Italian sentence.
    const Error error = Text_Error({}, sentence,
                                   {QStringLiteral("A-MIB"), QStringLiteral("/m/A-MIB.txt"), QStringLiteral("B-MIB"),
                                    QStringLiteral("7"), QStringLiteral("/m/B-MIB.txt")},
                                   why);
    EXPECT_EQ(error.Text(), QStringLiteral("MIB module A-MIB (/m/A-MIB.txt) imports B-MIB (line 7), whose file "
                                         "/m/B-MIB.txt is larger than 16 MB"))
        << "six arguments, all filled";
    EXPECT_EQ(Error_Text(error, italian),
              QStringLiteral("A-MIB (/m/A-MIB.txt) importa B-MIB (riga 7), il cui file /m/B-MIB.txt supera 16 MB"));
    // A fresh table holds the English defaults, so saying the error through it must give the same
    // words as Text(), the reason included.
    EXPECT_EQ(Error_Text(error, UI_Text_Table()), error.Text());
}
