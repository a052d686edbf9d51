/*
 * Tests for the warnings about cells whose text the device would keep or read differently from
 * what is typed, and about rows that collide with each other. The cell tests take a clean row from
 * Row, change the field under test and ask SNMP_Cell_Warning; the table tests fill an
 * SNMP_Request_Table and go through SNMP_Table_Warnings, which puts row number and column title in
 * front of the message. Expected messages come from the same UI_Text_Table that is handed to the
 * code, and an empty QString stands for no warning. Row indexes in the results count from 0, the
 * row numbers in the messages from 1.
 */
#include "format/storage_warnings.h"

#include "support/qstring_printer.h"
#include "workspace/ui_text_table.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// An enabled row with acceptable values, so that a warning can be traced to the field a test
// changes afterwards. The table tests count warnings exactly and depend on Row("1") producing none
// while its Position is not shared. Auth_Pass, Priv_Pass and Priv_Mode are left unset.
SNMP_Request Row(const char* version)
{
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    r[SNMP_Field::IP_Address] = QStringLiteral("10.0.0.1");
    r[SNMP_Field::Version] = QString::fromLatin1(version);
    r[SNMP_Field::OID] = QStringLiteral("1.3.6.1");
    r[SNMP_Field::Type] = QStringLiteral("Int");
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    r[SNMP_Field::On_Change] = r[SNMP_Field::On_Command] = r[SNMP_Field::On_Timer] = r[SNMP_Field::Cancel] = QStringLiteral("N");
    r[SNMP_Field::Position] = QStringLiteral("1");
    r[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    r[SNMP_Field::Community_String] = QStringLiteral("public");
    r[SNMP_Field::User] = QStringLiteral("op");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    r[SNMP_Field::Security_Level] = QStringLiteral("Auth NoPriv");
    r[SNMP_Field::Auth_Mode] = QStringLiteral("MD5");
    return r;
}

// U+20AC lies above 255, so Latin-1 cannot hold it. Being a single character, it is also the whole
// list of lost characters in an expected message.
const QString Euro = QStringLiteral("\u20AC");

} // namespace

// The result keeps the order of first appearance and drops repeats: of the three characters 65E5,
// 672C, 65E5 only the first two come back.
TEST(Unstorable_Characters, lists_each_character_above_255_once)
{
    struct Case { QString text; QString lost; };
    // The limit is tested from both sides: U+00FF is the last character that fits, U+0100 the
    // first that does not.
    const Case cases[] = {
        {QStringLiteral("plain"), QString()},
        {QStringLiteral("caf\u00E9 \u00FF"), QString()}, // Latin-1 survives
        {QStringLiteral("\u65E5\u672C\u65E5"), QStringLiteral("\u65E5\u672C")},
        {QStringLiteral("a\u20ACb\u0100"), QStringLiteral("\u20AC\u0100")},
        {QString::fromUcs4(U"x\U0001F600y"), QString::fromUcs4(U"\U0001F600")}, // one character, not two halves
    };
    for (const Case& c : cases) EXPECT_EQ(Unstorable_Characters(c.text), c.lost) << c.text.toStdString();
}

// Whether a text is stored depends on the version: the community for 1 and 2, the user and the
// passwords for 3. A cell the device does not store must stay silent whatever it holds.
TEST(SNMP_Cell_Warning, warns_only_for_texts_the_device_stores)
{
    const UI_Text_Table texts;
    // For passwords the expected warning stops after this message, so a secret's characters are
    // not shown on the screen. The other texts get texts[1212] and the lost characters behind it.
    const QString lost = texts[1213];
    struct Case { const char* name; const char* version; SNMP_Field field; QString text; QString warning; };
    // Number_Bytes is kept in one byte, so the warning tells the remainder after 256: 255 fits,
    // 256 leaves 0 and 300 leaves 300 - 256 = 44. A text that is no number gets no warning of this
    // kind.
    const Case cases[] = {
        {"OID", "1", SNMP_Field::OID, QStringLiteral("1.3\u20AC"), lost + texts[1212] + Euro},
        {"v1 community", "1", SNMP_Field::Community_String, Euro, lost + texts[1212] + Euro},
        {"v2 community", "2", SNMP_Field::Community_String, Euro, lost + texts[1212] + Euro},
        {"empty version reads as 1", "", SNMP_Field::Community_String, Euro, lost + texts[1212] + Euro},
        {"v3 community is not stored", "3", SNMP_Field::Community_String, Euro, QString()},
        {"v3 user", "3", SNMP_Field::User, Euro, lost + texts[1212] + Euro},
        {"version 4 counts as 3", "4", SNMP_Field::User, Euro, lost + texts[1212] + Euro},
        {"v1 user is not stored", "1", SNMP_Field::User, Euro, QString()},
        {"v3 password, characters not repeated", "3", SNMP_Field::Auth_Pass, Euro, lost},
        {"v3 priv password", "3", SNMP_Field::Priv_Pass, QStringLiteral("x\u0101"), lost},
        {"mnemonic is not stored", "1", SNMP_Field::Mnemonic, Euro, QString()},
        {"Latin-1 community", "1", SNMP_Field::Community_String, QStringLiteral("\u00E9t\u00E9"), QString()},
        {"255 bytes", "1", SNMP_Field::Number_Bytes, QStringLiteral("255"), QString()},
        {"256 bytes", "1", SNMP_Field::Number_Bytes, QStringLiteral("256"), texts[1214] + QStringLiteral("0")},
        {"300 bytes", "1", SNMP_Field::Number_Bytes, QStringLiteral("300"), texts[1214] + QStringLiteral("44")},
        {"unreadable bytes", "1", SNMP_Field::Number_Bytes, QStringLiteral("lots"), QString()},
    };
    for (const Case& c : cases) {
        SNMP_Request row = Row(c.version);
        row[c.field] = c.text;
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(c.field), texts), c.warning) << c.name;
        // Enable is the only change between the two expectations, so the second one proves that a
        // disabled row silences the very warning just seen.
        row[SNMP_Field::Enable] = QStringLiteral("N");
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(c.field), texts), QString()) << c.name << ", disabled";
    }
}

// A credential is missed only where the request would carry it: the community in versions 1 and 2,
// the user in version 3 at every level listed here, the authentication password from Auth NoPriv
// upwards, the privacy password at Auth Priv alone.
TEST(SNMP_Cell_Warning, names_an_empty_credential_the_row_sends)
{
    const UI_Text_Table texts;
    const QString empty = texts[1290];
    struct Case { const char* name; const char* version; const char* level; SNMP_Field field; QString warning; };
    // The level " auth priv " has to count as Auth Priv, so blanks around it and letter case must
    // not hide a missing password.
    const Case cases[] = {
        {"v1 community", "1", "", SNMP_Field::Community_String, empty},
        {"v2 community", "2", "", SNMP_Field::Community_String, empty},
        {"v3 community is not sent", "3", "Auth Priv", SNMP_Field::Community_String, QString()},
        {"v1 user is not sent", "1", "Auth Priv", SNMP_Field::User, QString()},
        {"v3 user at any level", "3", "NoAuth NoPriv", SNMP_Field::User, empty},
        {"v3 user without a level", "3", "", SNMP_Field::User, empty},
        {"auth password without authentication", "3", "NoAuth NoPriv", SNMP_Field::Auth_Pass, QString()},
        {"auth password with authentication", "3", "Auth NoPriv", SNMP_Field::Auth_Pass, empty},
        {"auth password, level in other letter case", "3", " auth priv ", SNMP_Field::Auth_Pass, empty},
        {"priv password without privacy", "3", "Auth NoPriv", SNMP_Field::Priv_Pass, QString()},
        {"priv password with privacy", "3", "Auth Priv", SNMP_Field::Priv_Pass, empty},
        {"v2 password is not sent", "2", "Auth Priv", SNMP_Field::Auth_Pass, QString()},
    };
    for (const Case& c : cases) {
        SNMP_Request row = Row(c.version);
        row[SNMP_Field::Security_Level] = QString::fromLatin1(c.level);
        // Row fills in community and user, so the cell has to be emptied here for the warning to
        // have a cause.
        row[c.field] = QString();
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(c.field), texts), c.warning) << c.name;
        // One blank is already a value. Trimming the credential before the test for emptiness
        // would break this expectation.
        row[c.field] = QStringLiteral(" ");
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(c.field), texts), QString()) << c.name << ", a blank is sent as it is";
    }
}

// Expects the warning to end with the value the device will really use. A null device marks a text
// that is accepted as it stands, or a field that is not read at this version or level.
TEST(SNMP_Cell_Warning, names_what_the_device_reads_from_a_value_outside_its_list)
{
    const UI_Text_Table texts;
    const QString read_as = texts[1283];
    struct Case { const char* name; const char* version; SNMP_Field field; const char* text; const char* device; };
    // Version falls back in two ways: a text that is no number, or an empty one, reads as 1, while
    // a number outside the list, 0 or 7, reads as 3. Flags ignore letter case but not blanks, so
    // "y" passes and "Y " becomes N. Position keeps two bytes: 70000 - 65536 = 4464. "0042" is
    // warned about although its value is unchanged, because the list does not hold that spelling.
    const Case cases[] = {
        {"v2c", "1", SNMP_Field::Version, "v2c", "1"},            {"SNMPv3", "1", SNMP_Field::Version, "SNMPv3", "1"},
        {"version 7", "1", SNMP_Field::Version, "7", "3"},        {"version 0", "1", SNMP_Field::Version, "0", "3"},
        {"no version", "1", SNMP_Field::Version, "", "1"},        {"version 2", "1", SNMP_Field::Version, "2", nullptr},
        {"timer 2", "1", SNMP_Field::On_Timer, "2", "N"},         {"timer y", "1", SNMP_Field::On_Timer, "y", nullptr},
        {"timer blank", "1", SNMP_Field::On_Timer, "", nullptr},  {"timer with a blank", "1", SNMP_Field::On_Timer, "Y ", "N"},
        {"Float type", "1", SNMP_Field::Type, "Float", "String"}, {"int", "1", SNMP_Field::Type, "int", nullptr},
        {"mode with a blank", "1", SNMP_Field::Mode, " Get", "Trap"}, {"mode poll", "1", SNMP_Field::Mode, "poll", "Trap"},
        {"position 0042", "1", SNMP_Field::Position, "0042", "42"}, {"position 1999", "1", SNMP_Field::Position, "1999", nullptr},
        // The list ends at 1999, the image's two bytes do not.
        {"position 2000", "1", SNMP_Field::Position, "2000", "2000"}, {"position 65535", "1", SNMP_Field::Position, "65535", "65535"},
        {"position 70000", "1", SNMP_Field::Position, "70000", "4464"},
        {"conversion", "1", SNMP_Field::ConvertFrom, "Float*10", "None"}, {"cancel x", "1", SNMP_Field::Cancel, "x", "N"},
        {"v1 security is not read", "1", SNMP_Field::Security_Level, "high", nullptr},
        {"v3 security", "3", SNMP_Field::Security_Level, "high", "NoAuth NoPriv"},
        {"v3 auth mode", "3", SNMP_Field::Auth_Mode, "SHA1", "SHA"},
        {"no priv mode without privacy", "3", SNMP_Field::Priv_Mode, "3DES", nullptr},
        {"free texts have no list", "1", SNMP_Field::Mnemonic, "anything", nullptr},
    };
    for (const Case& c : cases) {
        SNMP_Request row = Row(c.version);
        // In the Version cases this overwrites the version Row was given, so the version column of
        // those cases has no effect.
        row[c.field] = QString::fromUtf8(c.text);
        // The null test cannot be dropped: fromUtf8 turns a null pointer into an empty string, and
        // the expectation would then be read_as alone instead of no warning.
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(c.field), texts), c.device ? read_as + QString::fromUtf8(c.device) : QString())
            << c.name;
        row[SNMP_Field::Enable] = QStringLiteral("N");
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(c.field), texts), QString()) << c.name << ", disabled";
    }
    // Enable is read from every row of the table, disabled or not.
    SNMP_Request row = Row("1");
    // "yes" reads as N, so the row is taken as disabled, and yet the warning must appear.
    // Silencing disabled rows before looking at this field would hide it.
    row[SNMP_Field::Enable] = QStringLiteral("yes");
    EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(SNMP_Field::Enable), texts), read_as + QStringLiteral("N"));
    row[SNMP_Field::Enable] = QStringLiteral("y");
    EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(SNMP_Field::Enable), texts), QString());
}

// The sign of a damaged OID is a number without any dot. Empty and malformed texts such as "1..3"
// get no warning here.
TEST(SNMP_Cell_Warning, names_an_oid_of_one_number)
{
    // Gnumeric makes 38720 of "1.3.6"; such an OID passes the checks and is compiled.
    const UI_Text_Table texts;
    struct Case { const char* oid; bool warned; };
    const Case cases[] = {{"38720", true}, {"0", true}, {"1.3", false}, {"", false}, {"1..3", false}};
    for (const Case& c : cases) {
        SNMP_Request row = Row("1");
        row[SNMP_Field::OID] = QString::fromLatin1(c.oid);
        EXPECT_EQ(SNMP_Cell_Warning(row, static_cast<int>(SNMP_Field::OID), texts), c.warned ? texts[1360] : QString()) << c.oid;
    }
}

// Rows are compared by what the device reads, not by their spelling. Each later row of the same
// request is warned about and names the first one, while the first row itself carries no such
// warning.
TEST(SNMP_Table_Warnings, names_both_rows_of_one_request_the_device_receives_twice)
{
    // The checks compare texts: versions 2, 02 and +2 passed, and the device got three identical requests.
    const UI_Text_Table texts;
    SNMP_Request_Table t;
    // All six rows start as the same request, so the lines below decide alone which of them still
    // count as equal to row 0.
    for (size_t r = 0; r < 6; ++r) t.rows[r] = Row("2");
    t.rows[1][SNMP_Field::Version] = QStringLiteral("02");
    t.rows[2][SNMP_Field::Version] = QStringLiteral("+2");
    t.rows[3][SNMP_Field::Version] = QStringLiteral("1");
    // This row would read as version 2 too, but it is disabled and so is not sent.
    t.rows[4][SNMP_Field::Version] = QStringLiteral(" 2");
    t.rows[4][SNMP_Field::Enable] = QStringLiteral("N");
    // "002" also reads as 2; only the longer OID makes this a request of its own.
    t.rows[5][SNMP_Field::Version] = QStringLiteral("002");
    t.rows[5][SNMP_Field::OID] = QStringLiteral("1.3.6.1.0");

    const std::vector<Storage_Warning> warnings = SNMP_Table_Warnings(t, texts);
    // The part of the message before its first placeholder identifies the warning whatever row
    // number is filled in. The filter is needed because these rows share a Position and have
    // unlisted versions, which bring warnings of other kinds.
    const QString same = texts[1359].left(texts[1359].indexOf(QStringLiteral("%1")));
    std::vector<std::pair<int, QString>> found;
    for (const Storage_Warning& w : warnings)
        if (w.text.contains(same))
            found.emplace_back(w.row, w.text);
    ASSERT_EQ(found.size(), 2u) << "the disabled row, another version and another OID are other requests";
    // Index 1 is shown as row 2, and the number filled into the message is that of the first row,
    // again counted from 1.
    EXPECT_EQ(found[0], std::pair(1, QStringLiteral("Warning row 2, Version: ") + texts[1359].arg(1)));
    EXPECT_EQ(found[1], std::pair(2, QStringLiteral("Warning row 3, Version: ") + texts[1359].arg(1)));

    // Equal texts are the checks' refusal, not a warning.
    t.rows[1][SNMP_Field::Version] = QStringLiteral("2");
    // Row 1 now has the same text as row 0 and must drop out. Row 2 with "+2" may still be listed,
    // so the expectation looks at row 1 only.
    for (const Storage_Warning& w : SNMP_Table_Warnings(t, texts))
        EXPECT_FALSE(w.row == 1 && w.text.contains(same)) << w.text.toStdString();
}

// Two faults in one enabled row must both be listed, in column order, while a faulty OID in a
// disabled row and one behind the end of the table must not appear.
TEST(SNMP_Table_Warnings, lists_the_cells_of_the_enabled_rows_that_are_saved)
{
    const UI_Text_Table texts;
    SNMP_Request_Table t;
    for (size_t r = 0; r < 5; ++r) {
        t.rows[r] = Row("1");
        // A position for each row keeps the warnings about shared positions out of the exact count
        // below.
        t.rows[r][SNMP_Field::Position] = QString::number(r);
    }
    t.rows[1][SNMP_Field::OID] = QStringLiteral("1.\u65E5");
    t.rows[1][SNMP_Field::Number_Bytes] = QStringLiteral("300");
    t.rows[2][SNMP_Field::Enable] = QStringLiteral("N");
    t.rows[2][SNMP_Field::OID] = Euro;
    t.rows[3][SNMP_Field::IP_Address] = QString(); // the table ends here
    // Enabled and faulty, but it comes after the row without an address, so it shows that reading
    // stops there instead of skipping the gap.
    t.rows[4][SNMP_Field::OID] = Euro;

    const std::vector<Storage_Warning> warnings = SNMP_Table_Warnings(t, texts);
    // Stops the test on a wrong count, because the lines below index both elements.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].row, 1);
    EXPECT_EQ(warnings[0].field, static_cast<int>(SNMP_Field::OID));
    EXPECT_EQ(warnings[0].text, QStringLiteral("Warning row 2, OID: ") + texts[1213] + QStringLiteral(": \u65E5"));
    EXPECT_EQ(warnings[1].field, static_cast<int>(SNMP_Field::Number_Bytes));
    EXPECT_EQ(warnings[1].text, QStringLiteral("Warning row 2, Num Bytes: ") + texts[1214] + QStringLiteral("44"));
}

// Two enabled Get rows with one position overwrite each other's value on the device.
// Shared_Position_Rows tells for each row the index of a partner, and SNMP_Table_Warnings makes
// one warning for each side of the pair.
TEST(SNMP_Table_Warnings, names_both_get_rows_that_write_one_position)
{
    const UI_Text_Table texts;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rows; // Mode, Position; "-" a disabled Get
        // The index of the partner row, counted from 0, or -1 where the row shares its position
        // with nobody.
        std::vector<int> shared;                             // per row
    };
    // The first row names the next one that collides with it and all later ones name the first,
    // hence 1, 0, 0 for three equal positions. Positions are compared in two bytes: 65546 - 65536
    // = 10, the same place as "10".
    const Case cases[] = {
        {"two Get rows", {{"Get", "10"}, {"Get", "11"}, {"Get", "10"}}, {2, -1, 0}},
        {"a third names the first", {{"Get", "10"}, {"Get", "10"}, {"Get", "10"}}, {1, 0, 0}},
        {"the device's two bytes", {{"Get", "10"}, {"Get", "65546"}}, {1, 0}},
        {"a Set reads from there, it writes nothing", {{"Get", "10"}, {"Set", "10"}, {"Trap", "10"}}, {-1, -1, -1}},
        {"a disabled row writes nothing", {{"Get", "10"}, {"-", "10"}}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        for (size_t r = 0; r < c.rows.size(); ++r) {
            t.rows[r] = Row("1");
            // A separate OID for each row makes them different requests, so position is all they
            // have in common.
            t.rows[r][SNMP_Field::OID] = QStringLiteral("1.3.6.1.%1").arg(r);
            const bool disabled = QLatin1String(c.rows[r].first) == QLatin1String("-");
            t.rows[r][SNMP_Field::Enable] = disabled ? QStringLiteral("N") : QStringLiteral("Y");
            // The disabled row stays a Get, so that Enable alone is the reason why it does not
            // count.
            t.rows[r][SNMP_Field::Mode] = disabled ? QStringLiteral("Get") : QString::fromLatin1(c.rows[r].first);
            t.rows[r][SNMP_Field::Position] = QString::fromLatin1(c.rows[r].second);
        }
        const std::vector<int> shared = Shared_Position_Rows(t);
        // The result can be longer than the rows filled in here, so only its beginning is
        // compared.
        EXPECT_EQ(std::vector<int>(shared.begin(), shared.begin() + static_cast<qsizetype>(c.rows.size())), c.shared) << c.name;
    }

    // validate and the save list the pair under both rows, each naming the other.
    SNMP_Request_Table t;
    // Positions 20 to 27, all different, until row index 6 is given the 22 that row index 2
    // already has.
    for (size_t r = 0; r < 8; ++r) {
        t.rows[r] = Row("1");
        t.rows[r][SNMP_Field::Position] = QString::number(20 + r);
    }
    t.rows[6][SNMP_Field::Position] = QStringLiteral("22");
    const std::vector<Storage_Warning> warnings = SNMP_Table_Warnings(t, texts);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].row, 2);
    EXPECT_EQ(warnings[0].field, static_cast<int>(SNMP_Field::Position));
    // The first number is the partner's row counted from 1, the second the position. Index 2
    // therefore names row 7, and index 6 names row 3.
    EXPECT_EQ(warnings[0].text, QStringLiteral("Warning row 3, Position: ") + texts[1703].arg(7).arg(22));
    EXPECT_EQ(warnings[1].row, 6);
    EXPECT_EQ(warnings[1].text, QStringLiteral("Warning row 7, Position: ") + texts[1703].arg(3).arg(22));
}

// An empty name and one within Latin-1, such as one with U+00E4, give nothing. The parameters have
// no rows, so the message starts with "Warning," and no number.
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

// The message is a heading, at most ten warnings and, if some are left, one line with their count:
// 13 warnings give 1 + 10 + 1 = 12 lines and a rest of 3. Exactly ten need no last line.
TEST(Storage_Warnings_Message, shows_ten_lines_then_how_many_more)
{
    const UI_Text_Table texts;
    struct Case { int count; int lines; const char* last; };
    const Case cases[] = {{1, 2, "w0"}, {10, 11, "w9"}, {13, 12, "... and further warnings: 3"}};
    for (const Case& c : cases) {
        std::vector<Storage_Warning> warnings;
        for (int i = 0; i < c.count; ++i) warnings.push_back({i, static_cast<int>(SNMP_Field::OID), QStringLiteral("w%1").arg(i)});
        // Splitting also catches a line break at the end of the message, which would add an empty
        // line and spoil the count.
        const QStringList lines = Storage_Warnings_Message(warnings, texts).split(u'\n');
        ASSERT_EQ(lines.size(), c.lines) << c.count;
        EXPECT_EQ(lines.front(), texts[1216]) << c.count;
        EXPECT_EQ(lines.back(), QString::fromLatin1(c.last)) << c.count;
    }
}
