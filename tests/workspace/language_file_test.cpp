/*
 * Checks how a language file becomes the table of interface texts: decoding the bytes, splitting
 * lines, reading STR and version lines, and choosing which file to load. The fixture writes bytes
 * to a temporary file, reads them into a fresh table and compares the whole table with the
 * defaults plus the expected changes, so a stray change fails as well as a missing one. The
 * Load_Language tests work one level higher, from the language in the settings, and check that
 * settings, version and texts agree after a fallback. The last tests read the shipped files from
 * the source tree and hold them against the built-in defaults and the ids used by the code.
 */
#include "support/succeeded.h"
#include "support/test_context.h"

#include "workspace/application_settings.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<int, const char*>>;

QByteArray Utf8_With_Bom(const char* text)
{
    return QByteArray("\xEF\xBB\xBF") + QByteArray(text);
}

// Puts the two bytes of each UTF-16 code unit in order by hand, so the result does not depend on
// the machine. The euro sign, U+20AC, becomes 20 AC in big-endian order and AC 20 in little-endian
// order.
QByteArray Utf16_With_Bom(const QString& text, bool big_endian)
{
    QByteArray bytes = big_endian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(big_endian ? high : low);
        bytes.append(big_endian ? low : high);
    }
    return bytes;
}

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One file and the table it must give. The default version is what a table holds when no version
// line was read, so a case that names no version also checks that none was found.
struct File_Case {
    const char* name;
    QByteArray bytes;
    Entries expected; // every other entry keeps its default
    QString version = QStringLiteral("NO VER.");
};

// GoogleTest builds a new fixture for each test, so the folder starts empty. Within a test the
// cases overwrite the same Case.lng one after another.
class Language_File : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        Write_Test_File(path, bytes);
        return path;
    }

    // Goes over the whole table and not just the expected entries. This is what gives the cases
    // with an empty list their meaning: a line that should be ignored must not change some other
    // index either.
    void Expect_Table(const UI_Text_Table& table, const Entries& expected, const char* name)
    {
        for (int i = 0; i < UI_Text_Table::Size; ++i) {
            QString want = Default_UI_Text(i);
            for (const auto& [index, text] : expected)
                if (index == i)
                    want = QString::fromUtf8(text);
            EXPECT_EQ(table[i].toStdString(), want.toStdString()) << name << ": index " << i;
        }
    }

    void Run(const File_Case& c)
    {
        // Read_Language_File changes only the entries that the file names, so a table shared
        // between cases would carry texts from one into the next.
        UI_Text_Table table;
        // Success is expected even for the malformed lines in the cases: a bad line is passed over
        // and is not an error of the file.
        EXPECT_TRUE(Succeeded(Read_Language_File(table, Write(QStringLiteral("Case.lng"), c.bytes)))) << c.name;
        Expect_Table(table, c.expected, c.name);
        EXPECT_EQ(table.Language_Version.toStdString(), c.version.toStdString()) << c.name;
    }
};

} // namespace

TEST_F(Language_File, reads_text_lines)
{
    // The line is split at its first "=", so "STR443 = Port (default = 502)" keeps the second one
    // in the text. An index counts from 0 to 1999 and needs a blank before the "=". "STR12= Info"
    // must change neither entry 12 nor entry 1, which a shortened index would reach. A text that
    // is empty once the remark and the blanks are gone leaves the entry as it was.
    const File_Case cases[] = {
        {"one line changes one entry", "STR12 = Info", {{12, "Info"}}},
        {"blanks and tabs around the line", " \t STR12 \t=\t Info \t ", {{12, "Info"}}},
        {"blank between STR and the index", "STR 12 = Info", {{12, "Info"}}},
        {"first and last index", "STR0 = First\nSTR1999 = Last", {{0, "First"}, {1999, "Last"}}},
        {"later line wins", "STR15 = One\nSTR15 = Two", {{15, "Two"}}},
        {"text holds another =", "STR443 = Port (default = 502)", {{443, "Port (default = 502)"}}},
        {"remark cut off", "STR12 = Info /#/ short hint", {{12, "Info"}}},
        {"remark alone keeps the entry", "STR12 = /#/ short hint", {}},
        {"empty text keeps the entry", "STR12 =\nSTR13 =   \t", {}},
        {"index 2000 ignored", "STR2000 = x", {}},
        {"index -1 ignored", "STR-1 = x", {}},
        {"index not a number", "STRx = y\nSTR1a = y\nSTR = y", {}},
        {"no = after the index", "STR12 Info", {}},
        {"no blank before = would shorten the index", "STR12= Info", {}},
        {"lower-case str is a remark", "str12 = Info", {}},
        {"bad lines do not stop the file", "STR-1 = x\nSTR12 = Info\ngarbage\nSTR13 = More",
         {{12, "Info"}, {13, "More"}}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(Language_File, pilcrows_keep_blanks_at_the_ends)
{
    // Trimming stops at a pilcrow. "None ¶" loses the blanks before None but keeps the one after
    // it, and "¶ None" keeps the leading one. The text ends at the next pilcrow after the opening
    // one, so "¶ a ¶ b ¶" gives " a ". "¶¶" sets an empty text, whereas a line with nothing after
    // the "=" keeps the entry.
    const File_Case cases[] = {
        {"both pilcrows", Utf8_With_Bom("STR9 = ¶None ¶"), {{9, "None "}}},
        {"closing pilcrow alone", Utf8_With_Bom("STR9 = None ¶"), {{9, "None "}}},
        {"opening pilcrow alone", Utf8_With_Bom("STR9 = ¶ None"), {{9, " None"}}},
        {"no pilcrow trims", Utf8_With_Bom("STR9 =   None   "), {{9, "None"}}},
        {"two pilcrows give an empty text", Utf8_With_Bom("STR9 = ¶¶"), {{9, ""}}},
        {"text after the closing pilcrow dropped", Utf8_With_Bom("STR9 = ¶ a ¶ b ¶"), {{9, " a "}}},
        {"remark after the pilcrows", Utf8_With_Bom("STR9 = ¶ / ¶ /#/ between page numbers"), {{9, " / "}}},
        {"pilcrow in Windows-1252", "STR9 = \xB6None Configuration Opened \xB6", {{9, "None Configuration Opened "}}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(Language_File, takes_the_first_version_line)
{
    // The keyword is matched in any case, needs no blank after it, and the rest of the line is
    // trimmed. The first version line counts, while for STR lines the last one does. In the last
    // row the byte-order mark has to be gone before the first line is matched, or that line would
    // not begin with the slashes.
    const File_Case cases[] = {
        {"upper case", "//VERSION 1.2", {}, QStringLiteral("1.2")},
        {"lower case", "//version 2.0", {}, QStringLiteral("2.0")},
        {"no blank after the keyword", "//Version3.1", {}, QStringLiteral("3.1")},
        {"first one counts", "//VERSION 1\nSTR12 = Info\n//VERSION 2", {{12, "Info"}}, QStringLiteral("1")},
        {"after the texts", "STR12 = Info\n  //VERSION  4.5  ", {{12, "Info"}}, QStringLiteral("4.5")},
        {"blank inside the keyword is a remark", "// VERSION 1.2", {}},
        {"behind a byte-order mark", Utf8_With_Bom("//VERSION 7\r\nSTR12 = Info"), {{12, "Info"}}, QStringLiteral("7")},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(Language_File, decodes_by_mark_then_by_what_the_bytes_can_be)
{
    // One text in several encodings, which must all give the same table. The euro sign tells
    // Windows-1252 from Latin-1: byte 0x80 is the euro in the first and a control character in the
    // second. The blank before CR LF is trimmed, while the one before the closing pilcrow stays.
    const QString text = U("STR12 = Perché € \r\nSTR13 = ¶Très ¶");
    const Entries accents = {{12, "Perché €"}, {13, "Très "}};
    // All characters here lie below U+0100, so in UTF-16 every second byte is zero. That leaves a
    // trace of the encoding and its byte order when there is no mark.
    const QString latin = U("STR12 = Inizio àèì\r\n");
    const Entries inizio = {{12, "Inizio àèì"}};
    // sliced(2) takes the two-byte mark off again. In the last rows the bytes are not valid UTF-8,
    // so they must come out as Windows-1252 characters: C3 A8 alone would be è, but with a lone E8
    // later in the file it reads as Ã and ¨. When adding rows, note that a hex escape swallows any
    // hex digits right after it, so a letter from a to f there needs a split literal.
    const File_Case cases[] = {
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), accents},
        {"UTF-16 LE mark", Utf16_With_Bom(text, false), accents},
        {"UTF-16 BE mark", Utf16_With_Bom(text, true), accents},
        {"Windows-1252 without a mark", "STR12 = Perch\xE9 \x80 \r\nSTR13 = \xB6Tr\xE8s \xB6", accents},
        {"UTF-8 without a mark", text.toUtf8(), accents},
        {"UTF-8 without a mark, Italian", latin.toUtf8(), inizio},
        {"UTF-16 LE without a mark", Utf16_With_Bom(latin, false).sliced(2), inizio},
        {"UTF-16 BE without a mark", Utf16_With_Bom(latin, true).sliced(2), inizio},
        {"ASCII only", "STR12 = Plain", {{12, "Plain"}}},
        // One byte that cannot be UTF-8 makes the whole file Windows-1252.
        {"UTF-8 and one Windows-1252 byte", "STR12 = \xC3\xA8\r\nSTR13 = \xE8", {{12, "Ã¨"}, {13, "è"}}},
        {"a cut UTF-8 sequence", "STR12 = x\xC3", {{12, "xÃ"}}},
        {"an overlong UTF-8 form", "STR12 = \xC0\xAF", {{12, "À¯"}}},
        {"a surrogate in UTF-8", "STR12 = \xED\xA0\x80", {{12, "í\u00A0€"}}},
    };
    for (const auto& c : cases)
        Run(c);
}

TEST_F(Language_File, splits_lines_at_cr_lf_lf_and_cr)
{
    // All the line endings must give the same three entries. A reader that split at LF alone would
    // take the CR file as a single line and run STR2 and STR3 into the text of STR1.
    const Entries three = {{1, "a"}, {2, "b"}, {3, "c"}};
    // The mixed row puts empty lines between the texts, made of CR before CR LF and of LF LF CR;
    // they must be skipped without ending the file.
    const File_Case cases[] = {
        {"CR LF", "STR1 = a\r\nSTR2 = b\r\nSTR3 = c\r\n", three},
        {"LF", "STR1 = a\nSTR2 = b\nSTR3 = c", three},
        {"CR only", "STR1 = a\rSTR2 = b\rSTR3 = c\r", three},
        {"mixed with empty lines", "STR1 = a\r\r\nSTR2 = b\n\n\rSTR3 = c", three},
        {"CR only before the version", "STR1 = a\r//VERSION 5\rSTR2 = b\rSTR3 = c", three, QStringLiteral("5")},
    };
    for (const auto& c : cases)
        Run(c);
}

// The table for 0x80-0x9F must agree with the system's own converter wherever this Qt has one.
TEST_F(Language_File, windows_1252_agrees_with_the_system_converter)
{
    QStringDecoder system(static_cast<const char*>("Windows-1252"));
    if (!system.isValid())
        GTEST_SKIP() << "this Qt build has no Windows-1252 converter";
    // Each byte is written under its own value as index, so 0x80 becomes "STR128 = x", the byte,
    // "x". The x on both sides keeps a byte that decodes to a blank, such as 0xA0, from being
    // trimmed. A lone 0x80 between letters is not valid UTF-8, which makes the reader take the
    // file as Windows-1252.
    QByteArray file;
    for (int b = 0x80; b <= 0xFF; ++b)
        if (b != 0xB6) // the pilcrow would cut the text
            file += "STR" + QByteArray::number(b) + " = x" + char(b) + "x\n";
    UI_Text_Table table;
    ASSERT_TRUE(Succeeded(Read_Language_File(table, Write(QStringLiteral("All.lng"), file))));
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b == 0xB6)
            continue;
        const char byte = static_cast<char>(b);
        // The view states a length of 1 because no zero byte follows the single character. The x
        // on each side matches what was written to the file.
        const QString expected = QLatin1Char('x') + QString(system(QByteArrayView(&byte, 1))) + QLatin1Char('x');
        EXPECT_EQ(table[b].toStdString(), expected.toStdString()) << "byte 0x" << std::hex << b;
    }
}

TEST_F(Language_File, load_falls_back_to_english_then_to_the_defaults)
{
    // language_after is what the settings must hold after the call, since Load_Language writes
    // back the language it ended up with.
    struct Fallback_Case {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files;
        const char* language;
        const char* language_after;
        Entries expected;
        QString version;
        std::vector<const char*> refused = {}; // the files the error names, in its order
    };
    // Writing "Klingon.lng/x" makes Klingon.lng a folder, which cannot be read as a language file.
    // A missing file is passed over in silence, but a refused one is reported even when the
    // fallback works: with English.lng present the result is an error and entry 12 still becomes
    // "E". With no file at all the language is set to English and the call succeeds.
    const Fallback_Case cases[] = {
        {"chosen file exists",
         {{"Italian.lng", "//VERSION 1.0\nSTR12 = Informazioni"}, {"English.lng", "STR12 = Wrong"}},
         "Italian", "Italian", {{12, "Informazioni"}}, QStringLiteral("1.0")},
        {"missing file falls back to English.lng",
         {{"English.lng", "//VERSION 3\nSTR12 = From English.lng"}},
         "Klingon", "English", {{12, "From English.lng"}}, QStringLiteral("3")},
        {"no file at all gives the defaults", {}, "Klingon", "English", {}, QStringLiteral("NO VER.")},
        {"a folder is not a language file", {{"Klingon.lng/x", "STR12 = no"}}, "Klingon", "English", {},
         QStringLiteral("NO VER."), {"Klingon.lng"}},
        {"a refused file falls back to English.lng", {{"Klingon.lng/x", "STR12 = no"}, {"English.lng", "STR12 = E"}},
         "Klingon", "English", {{12, "E"}}, QStringLiteral("NO VER."), {"Klingon.lng"}},
        {"both refused give the defaults and name both", {{"Klingon.lng/x", "STR12 = no"}, {"English.lng/x", "STR12 = no"}},
         "Klingon", "English", {}, QStringLiteral("NO VER."), {"Klingon.lng", "English.lng"}},
        {"empty language name", {{"English.lng", "STR12 = E"}}, "", "English", {{12, "E"}}, QStringLiteral("NO VER.")},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        for (const auto& [name, bytes] : c.files)
            Write_Test_File(folder.path() + QLatin1Char('/') + QLatin1String(name), bytes);
        Application_Settings settings;
        settings.language = QLatin1String(c.language);
        UI_Text_Table table;
        // None of the files names STR13, so Expect_Table wants its default there. A load that
        // merely laid the new file over the old table would leave this text, and the old version,
        // standing.
        table.Set(13, QStringLiteral("left over from the last language"));
        table.Language_Version = QStringLiteral("old");

        const Result<void> loaded = Load_Language(table, settings, folder.path());

        if (c.refused.empty()) {
            EXPECT_TRUE(Succeeded(loaded)) << c.name;
        } else {
            ASSERT_FALSE(loaded) << c.name;
            EXPECT_EQ(loaded.error().file, folder.filePath(QLatin1String(c.refused[0]))) << c.name;
            // A second refusal is a line of its own that names its file.
            const QStringList lines = Error_Line(loaded.error()).split(u'\n');
            // This stops the test when the counts differ, so the loop cannot index past the end of
            // c.refused.
            ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.refused.size())) << c.name;
            for (qsizetype k = 0; k < lines.size(); ++k) {
                const QString named = folder.filePath(QLatin1String(c.refused[static_cast<size_t>(k)]));
                EXPECT_TRUE(lines[k].startsWith(named + QStringLiteral(": "))) << c.name << ": " << lines[k].toStdString();
            }
        }
        EXPECT_EQ(settings.language.toStdString(), std::string(c.language_after)) << c.name;
        EXPECT_EQ(table.Language_Version.toStdString(), c.version.toStdString()) << c.name;
        Expect_Table(table, c.expected, c.name);
    }
}

TEST(Load_Language, a_users_file_wins_over_the_shipped_file_of_the_same_name)
{
    using Files = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* name;
        Files user;
        Files shipped;
        const char* language;
        const char* language_after;
        const char* text_12;
    };
    // In the first row both folders hold Italian.lng and entry 12 must be the user's "Utente". The
    // third shows that the user's Klingon.lng is preferred to the shipped English, and the last
    // that English is taken, and written to the settings, once Klingon is in neither folder.
    const Case cases[] = {
        {"the user's file of a shipped name", {{"Italian.lng", "STR12 = Utente"}}, {{"Italian.lng", "STR12 = Spedito"}},
         "Italian", "Italian", "Utente"},
        {"the shipped file when the user has none", {}, {{"Italian.lng", "STR12 = Spedito"}}, "Italian", "Italian", "Spedito"},
        {"a language only the user added", {{"Klingon.lng", "STR12 = K"}}, {{"English.lng", "STR12 = E"}}, "Klingon",
         "Klingon", "K"},
        {"missing in both: the shipped English", {}, {{"English.lng", "STR12 = E"}}, "Klingon", "English", "E"},
    };
    for (const Case& c : cases) {
        QTemporaryDir user;
        QTemporaryDir shipped;
        for (const auto& [name, bytes] : c.user)
            Write_Test_File(user.filePath(QLatin1String(name)), bytes);
        for (const auto& [name, bytes] : c.shipped)
            Write_Test_File(shipped.filePath(QLatin1String(name)), bytes);
        Application_Settings settings;
        settings.language = QLatin1String(c.language);
        UI_Text_Table table;

        // The order of the list is the order of preference, so the user's folder has to come
        // first.
        EXPECT_TRUE(Succeeded(Load_Language(table, settings, QStringList{user.path(), shipped.path()}))) << c.name;

        EXPECT_EQ(settings.language.toStdString(), std::string(c.language_after)) << c.name;
        EXPECT_EQ(table[12].toStdString(), std::string(c.text_12)) << c.name;
    }
}

TEST(Default_UI_Text, keeps_the_texts_exactly)
{
    // Texts are compared in full, with their end blanks and their wording as it stands, so tidying
    // up a default shows here. Placeholders come in two kinds, an empty text (592, 593) and a
    // single blank (22, 760).
    const std::pair<int, const char*> cases[] = {
        {9, "None Configuration Opened "},
        {22, " "}, // reserved inside a block
        {404, " SNMP Manager "},
        {443, "Insert the communication Port to use with the Modbus TCP protocol (defaul = 502)"},
        {592, ""},
        {593, ""},
        {640, "!! OID string can contains only number and \".\""},
        {672, "Select the Authority Mode (only if Security Level is set to \"Auth No Priv\" or \"Auth Priv\""},
        {687, " and "},
        {760, " "}, // outside every block
        {1037, "Error!!! Check the Ip Address"},
        {1102, "Error!!! Copy a valid row before Paste it"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(Default_UI_Text(index).toStdString(), std::string(text)) << index;
}

namespace {

// SW_SOURCE_DIR has to be defined by the build as a string literal, because it is joined to the
// one after it. The files read are those of the source tree, not an installed copy.
const QString Shipped_Folder = QStringLiteral(SW_SOURCE_DIR "/LANGUAGE");

// The indexes that a file names, found by reading it over a table of markers.
std::set<int> Indexes_Named_In(const QString& path)
{
    // The control character in front keeps the marker apart from real texts; an entry equal to it
    // would count as not named. A line with an empty text also leaves its marker in place, so its
    // index is not in the result.
    const QString marker = QStringLiteral("\x01unset");
    UI_Text_Table table;
    for (int i = 0; i < UI_Text_Table::Size; ++i)
        table.Set(i, marker);
    // An ASSERT cannot stand in a function that returns a value. After a failed read the markers
    // that are left simply make the set smaller, and the caller's comparisons go on.
    EXPECT_TRUE(Succeeded(Read_Language_File(table, path)));
    std::set<int> named;
    for (int i = 0; i < UI_Text_Table::Size; ++i)
        if (table[i] != marker)
            named.insert(i);
    return named;
}

} // namespace

TEST(Shipped_Language_Files, english_lng_gives_exactly_the_defaults)
{
    Application_Settings settings;
    settings.language = QStringLiteral("English");
    UI_Text_Table table;
    ASSERT_TRUE(Succeeded(Load_Language(table, settings, Shipped_Folder)));
    // Without this check the test could pass with no file at all, as a missing English.lng also
    // loads successfully and leaves the defaults. Only a version line can change this text.
    EXPECT_NE(table.Language_Version, QStringLiteral("NO VER."));
    for (int i = 0; i < UI_Text_Table::Size; ++i)
        EXPECT_EQ(table[i].toStdString(), Default_UI_Text(i).toStdString()) << "index " << i;
}

TEST(Shipped_Language_Files, english_lng_names_every_text_that_is_not_a_placeholder)
{
    std::set<int> with_text;
    for (int i = 0; i < UI_Text_Table::Size; ++i) {
        const QString text = Default_UI_Text(i);
        // A single blank and an empty text both mark an index that has no real text, so neither
        // needs a line in the file.
        if (text != QStringLiteral(" ") && !text.isEmpty())
            with_text.insert(i);
    }
    const std::set<int> named = Indexes_Named_In(Shipped_Folder + QStringLiteral("/English.lng"));
    for (const int i : with_text)
        EXPECT_TRUE(named.count(i)) << "English.lng lacks STR" << i;
    // The other direction: a line for a placeholder index means that either the file or the
    // defaults were changed without the other.
    for (const int i : named)
        EXPECT_TRUE(with_text.count(i)) << "English.lng names the placeholder STR" << i;
}

TEST(Shipped_Language_Files, italian_lng_translates_the_same_texts_with_the_same_end_blanks)
{
    const std::set<int> english = Indexes_Named_In(Shipped_Folder + QStringLiteral("/English.lng"));
    const std::set<int> italian = Indexes_Named_In(Shipped_Folder + QStringLiteral("/Italian.lng"));
    // Both sets come from reading the files directly, with no fallback, so an index that is only
    // in one of them shows up.
    EXPECT_EQ(italian, english);

    Application_Settings settings;
    settings.language = QStringLiteral("Italian");
    UI_Text_Table table;
    ASSERT_TRUE(Succeeded(Load_Language(table, settings, Shipped_Folder)));
    // After a fallback the settings would say English, and the checks below would compare the
    // English texts with themselves.
    ASSERT_EQ(settings.language, QStringLiteral("Italian"));
    EXPECT_NE(table.Language_Version, QStringLiteral("NO VER."));
    // Texts are joined to row numbers and names, so the blanks at their ends must survive translation.
    for (const int i : english) {
        const QString en = Default_UI_Text(i);
        EXPECT_FALSE(table[i].trimmed().isEmpty()) << "STR" << i;
        // Entry 687, " and ", needs a blank at both ends, while 9, "None Configuration Opened ",
        // needs one only at its end. In the file such blanks have to be held by pilcrows, or the
        // reader trims them. What is compared is whether a blank is there, not how many.
        EXPECT_EQ(table[i].startsWith(QLatin1Char(' ')), en.startsWith(QLatin1Char(' '))) << "STR" << i;
        EXPECT_EQ(table[i].endsWith(QLatin1Char(' ')), en.endsWith(QLatin1Char(' '))) << "STR" << i;
    }
}

// The code names texts by id; an id without its English default or without its line in a shipped
// file shows a blank or English in the middle of Italian.
TEST(Shipped_Language_Files, every_text_id_has_an_english_default_and_a_line_in_each_file)
{
    const std::set<int> english = Indexes_Named_In(Shipped_Folder + QStringLiteral("/English.lng"));
    const std::set<int> italian = Indexes_Named_In(Shipped_Folder + QStringLiteral("/Italian.lng"));
    for (const Text_Id& id : Text_Ids) {
        // Stops at an index outside the table before it is used to look up a text.
        ASSERT_TRUE(id.index >= 0 && id.index < UI_Text_Table::Size) << id.name << " = " << id.index;
        const QString text = Default_UI_Text(id.index);
        EXPECT_TRUE(!text.isEmpty() && text != QStringLiteral(" ")) << id.name << " (" << id.index << ") has no default";
        EXPECT_TRUE(english.count(id.index)) << "English.lng lacks STR" << id.index << " (" << id.name << ")";
        EXPECT_TRUE(italian.count(id.index)) << "Italian.lng lacks STR" << id.index << " (" << id.name << ")";
    }
}

TEST(Shipped_Language_Files, no_text_index_stands_under_two_names)
{
    std::map<int, const char*> named;
    for (const Text_Id& id : Text_Ids) {
        // emplace leaves the map alone when the index is already in it and returns the entry that
        // is there, so the message can give both the earlier name and the new one.
        const auto [it, first] = named.emplace(id.index, id.name);
        EXPECT_TRUE(first) << id.index << " is both " << it->second << " and " << id.name;
    }
}

TEST(Shipped_Language_Files, every_language_has_a_flag_and_there_is_a_default_flag)
{
    // The names are listed by hand, so a new shipped language needs its flag added here.
    for (const char* name : {"English.bmp", "Italian.bmp", "DefaultFlag.bmp"}) {
        const QByteArray bytes = Read_Test_File(Shipped_Folder + QLatin1Char('/') + QLatin1String(name));
        // A BMP file header of 14 bytes and an info header of 40 make 54. The check keeps the
        // reads below inside the data.
        ASSERT_GE(bytes.size(), 54) << name;
        EXPECT_TRUE(bytes.startsWith("BM")) << name;
        // BMP fields are little-endian: the width is at offset 18, the height at 22 and the bits
        // per pixel at 28. A flag must be 48 by 48 pixels with 24 bits each.
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), 48) << name;
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), 48) << name;
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << name;
    }
}
