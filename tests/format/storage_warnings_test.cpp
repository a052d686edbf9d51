#include "format/storage_warnings.h"

#include "support/qstring_printer.h"
#include "workspace/ui_text_table.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

SNMP_Request Row(const char* version)
{
    SNMP_Request r;
    r[Enable] = QStringLiteral("Y");
    r[IP_Address] = QStringLiteral("10.0.0.1");
    r[Version] = QString::fromLatin1(version);
    r[OID] = QStringLiteral("1.3.6.1");
    r[Type] = QStringLiteral("Int");
    r[Mode] = QStringLiteral("Get");
    r[On_Change] = r[On_Command] = r[On_Timer] = r[Cancel] = QStringLiteral("N");
    r[Position] = QStringLiteral("1");
    r[Number_Bytes] = QStringLiteral("2");
    r[Community_String] = QStringLiteral("public");
    r[User] = QStringLiteral("op");
    r[ConvertFrom] = QStringLiteral("None");
    r[Security_Level] = QStringLiteral("Auth NoPriv");
    r[Auth_Mode] = QStringLiteral("MD5");
    return r;
}

const QString Euro = QStringLiteral("\u20AC");

} // namespace

TEST(Unstorable_Characters, lists_each_character_above_255_once)
{
    struct Case { QString text; QString lost; };
    const Case cases[] = {
        {QStringLiteral("plain"), QString()},
        {QStringLiteral("caf\u00E9 \u00FF"), QString()}, // Latin-1 survives
        {QStringLiteral("\u65E5\u672C\u65E5"), QStringLiteral("\u65E5\u672C")},
        {QStringLiteral("a\u20ACb\u0100"), QStringLiteral("\u20AC\u0100")},
        {QString::fromUcs4(U"x\U0001F600y"), QString::fromUcs4(U"\U0001F600")}, // one character, not two halves
    };
    for (const Case& c : cases) EXPECT_EQ(Unstorable_Characters(c.text), c.lost) << c.text.toStdString();
}

TEST(SNMP_Cell_Warning, warns_only_for_texts_the_device_stores)
{
    const UI_Text_Table texts;
    const QString lost = texts[1213];
    struct Case { const char* name; const char* version; SNMP_Field field; QString text; QString warning; };
    const Case cases[] = {
        {"OID", "1", OID, QStringLiteral("1.3\u20AC"), lost + texts[1212] + Euro},
        {"v1 community", "1", Community_String, Euro, lost + texts[1212] + Euro},
        {"v2 community", "2", Community_String, Euro, lost + texts[1212] + Euro},
        {"empty version reads as 1", "", Community_String, Euro, lost + texts[1212] + Euro},
        {"v3 community is not stored", "3", Community_String, Euro, QString()},
        {"v3 user", "3", User, Euro, lost + texts[1212] + Euro},
        {"version 4 counts as 3", "4", User, Euro, lost + texts[1212] + Euro},
        {"v1 user is not stored", "1", User, Euro, QString()},
        {"v3 password, characters not repeated", "3", Auth_Pass, Euro, lost},
        {"v3 priv password", "3", Priv_Pass, QStringLiteral("x\u0101"), lost},
        {"mnemonic is not stored", "1", Mnemonic, Euro, QString()},
        {"Latin-1 community", "1", Community_String, QStringLiteral("\u00E9t\u00E9"), QString()},
        {"255 bytes", "1", Number_Bytes, QStringLiteral("255"), QString()},
        {"256 bytes", "1", Number_Bytes, QStringLiteral("256"), texts[1214] + QStringLiteral("0")},
        {"300 bytes", "1", Number_Bytes, QStringLiteral("300"), texts[1214] + QStringLiteral("44")},
        {"unreadable bytes", "1", Number_Bytes, QStringLiteral("lots"), QString()},
    };
    for (const Case& c : cases) {
        SNMP_Request row = Row(c.version);
        row[c.field] = c.text;
        EXPECT_EQ(SNMP_Cell_Warning(row, c.field, texts), c.warning) << c.name;
        row[Enable] = QStringLiteral("N");
        EXPECT_EQ(SNMP_Cell_Warning(row, c.field, texts), QString()) << c.name << ", disabled";
    }
}

TEST(SNMP_Cell_Warning, names_an_empty_credential_the_row_sends)
{
    const UI_Text_Table texts;
    const QString empty = texts[1290];
    struct Case { const char* name; const char* version; const char* level; SNMP_Field field; QString warning; };
    const Case cases[] = {
        {"v1 community", "1", "", Community_String, empty},
        {"v2 community", "2", "", Community_String, empty},
        {"v3 community is not sent", "3", "Auth Priv", Community_String, QString()},
        {"v1 user is not sent", "1", "Auth Priv", User, QString()},
        {"v3 user at any level", "3", "NoAuth NoPriv", User, empty},
        {"v3 user without a level", "3", "", User, empty},
        {"auth password without authentication", "3", "NoAuth NoPriv", Auth_Pass, QString()},
        {"auth password with authentication", "3", "Auth NoPriv", Auth_Pass, empty},
        {"auth password, level in other letter case", "3", " auth priv ", Auth_Pass, empty},
        {"priv password without privacy", "3", "Auth NoPriv", Priv_Pass, QString()},
        {"priv password with privacy", "3", "Auth Priv", Priv_Pass, empty},
        {"v2 password is not sent", "2", "Auth Priv", Auth_Pass, QString()},
    };
    for (const Case& c : cases) {
        SNMP_Request row = Row(c.version);
        row[Security_Level] = QString::fromLatin1(c.level);
        row[c.field] = QString();
        EXPECT_EQ(SNMP_Cell_Warning(row, c.field, texts), c.warning) << c.name;
        row[c.field] = QStringLiteral(" ");
        EXPECT_EQ(SNMP_Cell_Warning(row, c.field, texts), QString()) << c.name << ", a blank is sent as it is";
    }
}

TEST(SNMP_Cell_Warning, names_what_the_device_reads_from_a_value_outside_its_list)
{
    const UI_Text_Table texts;
    const QString read_as = texts[1283];
    struct Case { const char* name; const char* version; SNMP_Field field; const char* text; const char* device; };
    const Case cases[] = {
        {"v2c", "1", Version, "v2c", "1"},            {"SNMPv3", "1", Version, "SNMPv3", "1"},
        {"version 7", "1", Version, "7", "3"},        {"version 0", "1", Version, "0", "3"},
        {"no version", "1", Version, "", "1"},        {"version 2", "1", Version, "2", nullptr},
        {"timer 2", "1", On_Timer, "2", "N"},         {"timer y", "1", On_Timer, "y", nullptr},
        {"timer blank", "1", On_Timer, "", nullptr},  {"timer with a blank", "1", On_Timer, "Y ", "N"},
        {"Float type", "1", Type, "Float", "String"}, {"int", "1", Type, "int", nullptr},
        {"mode with a blank", "1", Mode, " Get", "Trap"}, {"mode poll", "1", Mode, "poll", "Trap"},
        {"position 0042", "1", Position, "0042", "42"}, {"position 1999", "1", Position, "1999", nullptr},
        {"conversion", "1", ConvertFrom, "Float*10", "None"}, {"cancel x", "1", Cancel, "x", "N"},
        {"v1 security is not read", "1", Security_Level, "high", nullptr},
        {"v3 security", "3", Security_Level, "high", "NoAuth NoPriv"},
        {"v3 auth mode", "3", Auth_Mode, "SHA1", "SHA"},
        {"no priv mode without privacy", "3", Priv_Mode, "3DES", nullptr},
        {"free texts have no list", "1", Mnemonic, "anything", nullptr},
    };
    for (const Case& c : cases) {
        SNMP_Request row = Row(c.version);
        row[c.field] = QString::fromUtf8(c.text);
        EXPECT_EQ(SNMP_Cell_Warning(row, c.field, texts), c.device ? read_as + QString::fromUtf8(c.device) : QString())
            << c.name;
        row[Enable] = QStringLiteral("N");
        EXPECT_EQ(SNMP_Cell_Warning(row, c.field, texts), QString()) << c.name << ", disabled";
    }
    // Enable is read from every row of the table, disabled or not.
    SNMP_Request row = Row("1");
    row[Enable] = QStringLiteral("yes");
    EXPECT_EQ(SNMP_Cell_Warning(row, Enable, texts), read_as + QStringLiteral("N"));
    row[Enable] = QStringLiteral("y");
    EXPECT_EQ(SNMP_Cell_Warning(row, Enable, texts), QString());
}

TEST(SNMP_Table_Warnings, lists_the_cells_of_the_enabled_rows_that_are_saved)
{
    const UI_Text_Table texts;
    SNMP_Request_Table t;
    for (size_t r = 0; r < 5; ++r) t.rows[r] = Row("1");
    t.rows[1][OID] = QStringLiteral("1.\u65E5");
    t.rows[1][Number_Bytes] = QStringLiteral("300");
    t.rows[2][Enable] = QStringLiteral("N");
    t.rows[2][OID] = Euro;
    t.rows[3][IP_Address] = QString(); // the table ends here
    t.rows[4][OID] = Euro;

    const std::vector<Storage_Warning> warnings = SNMP_Table_Warnings(t, texts);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].row, 1);
    EXPECT_EQ(warnings[0].field, OID);
    EXPECT_EQ(warnings[0].text, QStringLiteral("Warning row 2, OID: ") + texts[1213] + QStringLiteral(": \u65E5"));
    EXPECT_EQ(warnings[1].field, Number_Bytes);
    EXPECT_EQ(warnings[1].text, QStringLiteral("Warning row 2, Num Bytes: ") + texts[1214] + QStringLiteral("44"));
}

TEST(Par_Gen_Warnings, names_the_station_name)
{
    const UI_Text_Table texts;
    Communication_Parameters p;
    EXPECT_TRUE(Par_Gen_Warnings(p, texts).empty());
    p.SNMP_Name_of_Station = QStringLiteral("pl\u00E4nt");
    EXPECT_TRUE(Par_Gen_Warnings(p, texts).empty());
    p.SNMP_Name_of_Station = QStringLiteral("\u65E5\u672C");
    const std::vector<Storage_Warning> warnings = Par_Gen_Warnings(p, texts);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text,
              QStringLiteral("Warning, SNMP Name of Station: ") + texts[1213] + QStringLiteral(": \u65E5\u672C"));
}

TEST(Storage_Warnings_Message, shows_ten_lines_then_how_many_more)
{
    const UI_Text_Table texts;
    struct Case { int count; int lines; const char* last; };
    const Case cases[] = {{1, 2, "w0"}, {10, 11, "w9"}, {13, 12, "... and further warnings: 3"}};
    for (const Case& c : cases) {
        std::vector<Storage_Warning> warnings;
        for (int i = 0; i < c.count; ++i) warnings.push_back({i, OID, QStringLiteral("w%1").arg(i)});
        const QStringList lines = Storage_Warnings_Message(warnings, texts).split(u'\n');
        ASSERT_EQ(lines.size(), c.lines) << c.count;
        EXPECT_EQ(lines.front(), texts[1216]) << c.count;
        EXPECT_EQ(lines.back(), QString::fromLatin1(c.last)) << c.count;
    }
}
