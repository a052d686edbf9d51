#include "workspace/windows_1252.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

// What LibreOffice shows of a UTF-8 file it opened as Windows-1252, and what was typed.
TEST(Windows_1252_Reading, is_undone_where_the_characters_are_utf8_bytes)
{
    struct Case {
        const char* shown; // UTF-8 of the characters a spreadsheet showed
        const char16_t* typed; // nullptr: not such a reading
    };
    const Case cases[] = {
        {"plain", u"plain"},
        {"Caff\xC3\x83\xC2\xA8 \xC3\xA2\xE2\x80\x9A\xC2\xAC 5", u"Caff\u00E8 \u20AC 5"},   // Caffè € 5
        {"\xC3\xA6\xE2\x80\x94\xC2\xA5\xC3\xA6\xC5\x93\xC2\xAC", u"\u65E5\u672C"},     // 日本
        {"\xC3\x83\xEF\x86\x9D ok", u"\u00DD ok"},                                                // Ý: 0x9D as LibreOffice's U+F19D
        {"\xC3\x83\xC2\x9D", u"\u00DD"},                                                          // the same as a control character
        {"\xC3\xAF\xC2\xBB\xC2\xBF" "Enable", u"\uFEFFEnable"},                          // the byte-order mark is kept
        {"Caff\xC3\xA8", nullptr},  // "è" alone is the byte E8, no UTF-8
        {"\xE6\x97\xA5", nullptr},  // 日 is no Windows-1252 character
    };
    for (const Case& c : cases) {
        const std::optional<QString> typed = Undo_Windows_1252_Reading(QString::fromUtf8(c.shown));
        if (c.typed)
            EXPECT_EQ(typed.value_or(QStringLiteral("(none)")), QString(reinterpret_cast<const QChar*>(c.typed))) << c.shown;
        else
            EXPECT_FALSE(typed) << c.shown;
    }
}
