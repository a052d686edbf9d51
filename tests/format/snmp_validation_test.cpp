/*
 * Checks how Controllo_dati judges a table of SNMP requests: which rule fails first, which message
 * it gives and which cell it blames. A test fills a table with Valid_Row, which passes, breaks
 * chosen cells with Apply and compares the outcome of Validate, where an empty string means that
 * the table passed. Expected messages are put together from the same text table that is handed to
 * the check, so a wrong index shows as a different sentence. Rows are counted from 0 in the table
 * and in the error's row, but from 1 in the messages.
 */
#include "format/snmp_validation.h"

#include "workspace/ui_text_table.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Edits = std::vector<std::pair<SNMP_Field, QString>>;

// The English texts of the messages, set here so that the test shows which index each rule uses.
UI_Text_Table Message_Texts()
{
    // Text 1110, the one for an empty OID, is not set here and keeps what a new UI_Text_Table
    // holds; the row tests read it back from the same table.
    UI_Text_Table t;
    const std::pair<int, const char*> texts[] = {
        {637, "Error row "},
        {638, "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {639, "!! OID string is too much length"},
        {640, "!! OID string can contains only number and \".\""},
        {641, "!! OID string cannot start with a \".\""},
        {642, "!! OID string cannot finish with a \".\""},
        {643, "!! OID string cannot contains two or more consecutive \".\""},
        {644, "!! OID string cannot contains number major of 65535 between two \".\""},
        {645, "!! Time must be between 1 and 100000000 ms"},
        {646, "!! Number bytes must be between 0 and 1024"},
        {656, "!! Conversion not selected"},
        {683, "!! Security Level must be selected"},
        {684, "!! Auth Mode must be selected"},
        {685, "!! Priv Mode must be selected"},
        {686, "Error in rows "},
        {687, " and "},
        {688, "!! Same IP Address, Version and OID used"},
        {689, "Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass"},
    };
    for (const auto& [index, text] : texts)
        t.Set(index, QString::fromUtf8(text));
    return t;
}

const UI_Text_Table& Texts()
{
    static const UI_Text_Table texts = Message_Texts();
    return texts;
}

// A version 1 row that passes every rule.
SNMP_Request Valid_Row(const QString& ip, const QString& oid)
{
    // Fields not named here, such as Time, User and the SNMPv3 ones, stay empty. The cases count
    // on it: setting the version to 3 is enough to miss the security level.
    SNMP_Request r;
    r[SNMP_Field::Enable] = QStringLiteral("Y");
    r[SNMP_Field::IP_Address] = ip;
    r[SNMP_Field::Version] = QStringLiteral("1");
    r[SNMP_Field::Community_String] = QStringLiteral("Vantor");
    r[SNMP_Field::OID] = oid;
    r[SNMP_Field::Type] = QStringLiteral("Int");
    r[SNMP_Field::Mode] = QStringLiteral("Get");
    r[SNMP_Field::On_Change] = QStringLiteral("N");
    r[SNMP_Field::On_Command] = QStringLiteral("N");
    r[SNMP_Field::On_Timer] = QStringLiteral("N");
    r[SNMP_Field::Position] = QStringLiteral("0");
    r[SNMP_Field::Number_Bytes] = QStringLiteral("2");
    r[SNMP_Field::ConvertFrom] = QStringLiteral("None");
    r[SNMP_Field::Cancel] = QStringLiteral("N");
    return r;
}

SNMP_Request Valid_Row(int n)
{
    return Valid_Row(QStringLiteral("192.168.1.%1").arg(n), QStringLiteral("1.3.6.1.2.1.1.%1.0").arg(n));
}

void Apply(SNMP_Request& row, const Edits& edits)
{
    for (const auto& [field, value] : edits)
        row[field] = value;
}

// Composes the message for one row, counted from 1: Row_Error(2, 645) gives "Error row 2!! Time
// must be between 1 and 100000000 ms".
QString Row_Error(int row, int text)
{
    return Texts()[637] + QString::number(row) + Texts()[text];
}

// r is the earlier row and s the later one, both counted from 1: Pair_Error(3, 7) gives "Error in
// rows 3 and 7!! Same IP Address, Version and OID used".
QString Pair_Error(int r, int s)
{
    return Texts()[686] + QString::number(r) + Texts()[687] + QString::number(s) + Texts()[688];
}

// Reduces the outcome to its text, so that a pass and a failure can be compared with one
// EXPECT_EQ. The row and field of an error are lost, so names_the_cell_that_failed calls
// Controllo_dati itself.
QString Validate(const SNMP_Request_Table& t, const UI_Text_Table& texts = Texts())
{
    // The result is true when the check found nothing, so error() is read only on the false
    // branch.
    const auto error = Controllo_dati(t, texts);
    return error ? QString() : error.error().Text();
}

const QString Y = QStringLiteral("Y");

} // namespace

// Breaks row 2 of a two-row table and expects the message of the first rule broken. The last cases
// break two rules at once and so fix the order: address, OID, time, number of bytes, conversion,
// SNMPv3 security. Moving a rule within Controllo_dati changes which message the user sees.
TEST(Controllo_dati, applies_the_row_rules_in_order)
{
    const QString v3 = QStringLiteral("3");
    struct Case { const char* name; Edits edits; int text; }; // text 0: the row passes
    // The limits are inclusive on both sides: times 1 and 100000000 and byte counts 0 and 1024
    // pass. The OID of 129 ones also holds a number above 65535, yet gives 639, so the length is
    // judged before the numbers; an OID of one blank is not empty and gives 640. Version " 3" is
    // read as 3, while "v3" cannot be read and escapes the SNMPv3 rules. A security level is
    // compared without outer blanks and in any letter case, since " auth priv " asks for both
    // modes.
    const Case cases[] = {
        {"valid version 1 row", {}, 0},
        {"address out of range", {{SNMP_Field::IP_Address, QStringLiteral("300.1.2.3")}}, 638},
        {"address with a trailing blank", {{SNMP_Field::IP_Address, QStringLiteral("192.168.0.10 ")}}, 638},
        {"address of three fields", {{SNMP_Field::IP_Address, QStringLiteral("10.0.5")}}, 638},
        {"address with a leading blank", {{SNMP_Field::IP_Address, QStringLiteral(" 10.0.0.5")}}, 0},
        {"empty OID", {{SNMP_Field::OID, QString()}}, 1110},
        {"OID too long", {{SNMP_Field::OID, QString(129, QLatin1Char('1'))}}, 639},
        {"OID with a blank", {{SNMP_Field::OID, QStringLiteral("1.3 .6")}}, 640},
        {"OID of blanks", {{SNMP_Field::OID, QStringLiteral(" ")}}, 640},
        {"OID starting with a dot", {{SNMP_Field::OID, QStringLiteral(".1.3")}}, 641},
        {"OID ending with a dot", {{SNMP_Field::OID, QStringLiteral("1.3.")}}, 642},
        {"OID with two dots", {{SNMP_Field::OID, QStringLiteral("1..3")}}, 643},
        {"OID number too big", {{SNMP_Field::OID, QStringLiteral("1.65536")}}, 644},
        {"OID largest number", {{SNMP_Field::OID, QStringLiteral("1.65535")}}, 0},
        {"timer off, no time", {{SNMP_Field::On_Timer, QStringLiteral("N")}, {SNMP_Field::Time, QString()}}, 0},
        {"timer on, no time", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QString()}}, 645},
        {"timer on, time 0", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QStringLiteral("0")}}, 645},
        {"timer on, time 1", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QStringLiteral("1")}}, 0},
        {"timer on, time 100000000", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QStringLiteral("100000000")}}, 0},
        {"timer on, time 100000001", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QStringLiteral("100000001")}}, 645},
        {"timer on, time not a number", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QStringLiteral("1s")}}, 645},
        // The device reads the flag untrimmed, in any letter case.
        {"timer with blanks is off", {{SNMP_Field::On_Timer, QStringLiteral(" Y ")}, {SNMP_Field::Time, QString()}}, 0},
        {"timer lower-case y is on", {{SNMP_Field::On_Timer, QStringLiteral("y")}, {SNMP_Field::Time, QString()}}, 645},
        {"no number of bytes", {{SNMP_Field::Number_Bytes, QString()}}, 646},
        {"no number of bytes, timer off", {{SNMP_Field::Number_Bytes, QString()}, {SNMP_Field::On_Timer, QString()}}, 646},
        {"0 bytes", {{SNMP_Field::Number_Bytes, QStringLiteral("0")}}, 0},
        {"1024 bytes", {{SNMP_Field::Number_Bytes, QStringLiteral("1024")}}, 0},
        {"1025 bytes", {{SNMP_Field::Number_Bytes, QStringLiteral("1025")}}, 646},
        {"-1 bytes", {{SNMP_Field::Number_Bytes, QStringLiteral("-1")}}, 646},
        {"bytes with a trailing blank", {{SNMP_Field::Number_Bytes, QStringLiteral("12 ")}}, 646},
        {"no conversion", {{SNMP_Field::ConvertFrom, QString()}}, 656},
        {"blank conversion", {{SNMP_Field::ConvertFrom, QStringLiteral("  ")}}, 656},
        {"version 1 without SNMPv3 fields", {{SNMP_Field::Version, QStringLiteral("1")}, {SNMP_Field::Community_String, QString()}}, 0},
        {"unreadable version", {{SNMP_Field::Version, QStringLiteral("v3")}}, 0},
        {"v3 without security level", {{SNMP_Field::Version, v3}}, 683},
        {"v3 with blank security level", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("  ")}}, 683},
        {"v3 with a leading blank", {{SNMP_Field::Version, QStringLiteral(" 3")}}, 683},
        {"v3 no auth ignores the modes", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("NoAuth NoPriv")}}, 0},
        {"v3 unknown level counts as no auth", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("none")}}, 0},
        {"v3 auth without mode", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth NoPriv")}}, 684},
        {"v3 auth with mode", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth NoPriv")},
                               {SNMP_Field::Auth_Mode, QStringLiteral("MD5")}}, 0},
        {"v3 priv without modes", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth Priv")}}, 684},
        {"v3 priv without priv mode", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral(" auth priv ")},
                                       {SNMP_Field::Auth_Mode, QStringLiteral("SHA")}}, 685},
        {"v3 priv with modes", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth Priv")},
                                {SNMP_Field::Auth_Mode, QStringLiteral("SHA")}, {SNMP_Field::Priv_Mode, QStringLiteral("AES")}}, 0},
        {"address before OID", {{SNMP_Field::IP_Address, QStringLiteral("1.2.3")}, {SNMP_Field::OID, QString()}}, 638},
        {"OID before time", {{SNMP_Field::OID, QStringLiteral("1.3.")}, {SNMP_Field::On_Timer, Y}}, 642},
        {"time before bytes", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Number_Bytes, QString()}}, 645},
        {"bytes before conversion", {{SNMP_Field::Number_Bytes, QString()}, {SNMP_Field::ConvertFrom, QString()}}, 646},
        {"conversion before security", {{SNMP_Field::ConvertFrom, QString()}, {SNMP_Field::Version, v3}}, 656},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        t.rows[0] = Valid_Row(1);
        t.rows[1] = Valid_Row(2);
        Apply(t.rows[1], c.edits);
        EXPECT_EQ(Validate(t), c.text ? Row_Error(2, c.text) : QString()) << c.name;
    }
}

// A row is judged when its Enable text is Y after trimming, in either letter case, and when it
// stands before the first row with a blank address. A disabled row is passed over but does not end
// that run.
TEST(Controllo_dati, examines_only_enabled_rows_of_the_leading_run)
{
    // Breaks the address, the OID and, with no Time given, the timer rule, so a row that is looked
    // at cannot pass and must report the address first, as message 638.
    const Edits broken = {{SNMP_Field::IP_Address, QStringLiteral("1.2.3.400")}, {SNMP_Field::OID, QStringLiteral(".1")}, {SNMP_Field::On_Timer, Y}};
    struct Case { const char* name; QString enable; bool examined; };
    const Case cases[] = {
        {"enabled", QStringLiteral("Y"), true},
        {"enabled with blanks", QStringLiteral(" Y\t"), true},
        {"disabled", QStringLiteral("N"), false},
        {"lower case, compiled as enabled", QStringLiteral("y"), true},
        {"empty", QString(), false},
        {"other text", QStringLiteral("YES"), false},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        t.rows[0] = Valid_Row(1);
        t.rows[1] = Valid_Row(2);
        Apply(t.rows[1], broken);
        t.rows[1][SNMP_Field::Enable] = c.enable;
        EXPECT_EQ(Validate(t), c.examined ? Row_Error(2, 638) : QString()) << c.name;
    }

    // Nothing after the first blank address is looked at.
    SNMP_Request_Table t;
    // Ten enabled rows with the address x, which is not blank but is no address. Whichever of them
    // were examined would give a message, so an empty result shows that the run ended before it.
    for (int r = 0; r < 10; ++r) {
        t.rows[static_cast<size_t>(r)] = Valid_Row(r + 1);
        Apply(t.rows[static_cast<size_t>(r)], broken);
        t.rows[static_cast<size_t>(r)][SNMP_Field::IP_Address] = QStringLiteral("x");
    }
    t.rows[0][SNMP_Field::IP_Address] = QStringLiteral("  ");
    EXPECT_EQ(Validate(t), QString()) << "blank address in row 1";
    t.rows[0] = Valid_Row(1);
    t.rows[1][SNMP_Field::IP_Address] = QString();
    EXPECT_EQ(Validate(t), QString()) << "blank address in row 2";
}

// Compares with sentences written out in full instead of Row_Error and Pair_Error, which fixes the
// spacing and the counting from 1: index 11 must appear as 12.
TEST(Controllo_dati, messages_name_the_table_row)
{
    SNMP_Request_Table t;
    for (int r = 0; r < 12; ++r)
        t.rows[static_cast<size_t>(r)] = Valid_Row(r + 1);
    t.rows[11][SNMP_Field::IP_Address] = QStringLiteral("192.168.1");
    EXPECT_EQ(Validate(t), QStringLiteral("Error row 12!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"));

    t.rows[11] = Valid_Row(12);
    t.rows[11][SNMP_Field::OID] = QString();
    UI_Text_Table built_in; // text 1110 as the program ships it
    built_in.Set(637, Texts()[637]);
    EXPECT_EQ(Validate(t, built_in), QStringLiteral("Error row 12!! OID string cannot be empty"));

    // Rows 3, 7 and 12 now share address, version and OID, because row 3 got Valid_Row(3) in the
    // loop. With row 3 disabled the pair left is 7 and 12.
    t.rows[11] = Valid_Row(3);
    t.rows[2][SNMP_Field::Enable] = QStringLiteral("N");
    t.rows[6] = Valid_Row(3);
    EXPECT_EQ(Validate(t), QStringLiteral("Error in rows 7 and 12!! Same IP Address, Version and OID used"));
}

TEST(Controllo_dati, reports_the_first_duplicate_pair_in_row_order)
{
    // Each row is given as its address, version and OID; rows not listed keep Valid_Row(n).
    struct Keyed { int row; const char* ip; const char* version; const char* oid; };
    // blank_row and disabled_row count from 1, with 0 for none; r and s are the rows of the
    // expected pair, and r 0 means that none is expected.
    struct Case { const char* name; std::vector<Keyed> rows; int blank_row; int disabled_row; int r; int s; };
    // In the case with rows 1, 2, 3 and 8 the pairs are 2 with 3 and 1 with 8. A search that stops
    // at the first row repeating an earlier one would answer 2 and 3; the expected answer is 1 and
    // 8. Rows 4, 6 and 9, which are alike, give 4 and 6.
    const Case cases[] = {
        {"rows 3 and 7", {{3, "10.0.0.1", "1", "1.3.6.1"}, {7, "10.0.0.1", "1", "1.3.6.1"}}, 0, 0, 3, 7},
        {"row 7 beyond a blank address", {{3, "10.0.0.1", "1", "1.3.6.1"}, {7, "10.0.0.1", "1", "1.3.6.1"}}, 5, 0, 0, 0},
        {"row 3 disabled", {{3, "10.0.0.1", "1", "1.3.6.1"}, {7, "10.0.0.1", "1", "1.3.6.1"}}, 0, 3, 0, 0},
        {"compared after trimming", {{3, " 10.0.0.1", " 1 ", "1.3.6.1"}, {7, "10.0.0.1", "1", "1.3.6.1"}}, 0, 0, 3, 7},
        {"OID texts differ", {{3, "10.0.0.1", "1", "1.3.6.1"}, {7, "10.0.0.1", "1", "1.3.6.01"}}, 0, 0, 0, 0},
        {"address texts differ", {{3, "10.0.0.1", "1", "1.3.6.1"}, {7, "10.0.0.01", "1", "1.3.6.1"}}, 0, 0, 0, 0},
        {"versions differ", {{3, "10.0.0.1", "1", "1.3.6.1"}, {7, "10.0.0.1", "2", "1.3.6.1"}}, 0, 0, 0, 0},
        {"smallest first row wins over an earlier pair",
         {{2, "10.0.0.2", "1", "1.3"}, {3, "10.0.0.2", "1", "1.3"}, {1, "10.0.0.1", "1", "1.3"}, {8, "10.0.0.1", "1", "1.3"}},
         0, 0, 1, 8},
        {"then the smallest second row",
         {{4, "10.0.0.4", "1", "1.3"}, {6, "10.0.0.4", "1", "1.3"}, {9, "10.0.0.4", "1", "1.3"}}, 0, 0, 4, 6},
        {"a disabled first row leaves the later pair",
         {{2, "10.0.0.4", "1", "1.3"}, {6, "10.0.0.4", "1", "1.3"}, {9, "10.0.0.4", "1", "1.3"}}, 0, 2, 6, 9},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        for (int n = 1; n <= 10; ++n)
            t.rows[static_cast<size_t>(n - 1)] = Valid_Row(n);
        for (const Keyed& k : c.rows)
            Apply(t.rows[static_cast<size_t>(k.row - 1)], {{SNMP_Field::IP_Address, QString::fromLatin1(k.ip)},
                                                          {SNMP_Field::Version, QString::fromLatin1(k.version)},
                                                          {SNMP_Field::OID, QString::fromLatin1(k.oid)}});
        if (c.blank_row)
            t.rows[static_cast<size_t>(c.blank_row - 1)][SNMP_Field::IP_Address] = QString();
        if (c.disabled_row)
            t.rows[static_cast<size_t>(c.disabled_row - 1)][SNMP_Field::Enable] = QStringLiteral("N");
        EXPECT_EQ(Validate(t), c.r ? Pair_Error(c.r, c.s) : QString()) << c.name;
    }
}

// Finds out which texts count towards the total. A text costs its length plus one and an empty one
// costs nothing: the last case has an empty User and Priv_Pass and still passes at 1 + 4 + 47099 =
// 47104. Besides the OID, version 1 or one that cannot be read adds the community; version 3 adds
// the user and the passwords that its security level uses.
TEST(Controllo_dati, counts_the_stored_texts_against_the_limit)
{
    // Row 1 alone: 1 + "1.3" (4) = 5 before the stretched text; a counted text of 47099
    // characters brings the total to 47105, one above the limit.
    const QString v3 = QStringLiteral("3");
    // The three setups satisfy the SNMPv3 row rules, because a missing level or mode would be
    // reported before the total is looked at.
    const Edits no_auth = {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("NoAuth NoPriv")}};
    const Edits auth = {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth NoPriv")}, {SNMP_Field::Auth_Mode, QStringLiteral("MD5")}};
    const Edits priv = {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth Priv")}, {SNMP_Field::Auth_Mode, QStringLiteral("MD5")},
                        {SNMP_Field::Priv_Mode, QStringLiteral("DES")}};
    struct Case { const char* name; Edits setup; SNMP_Field stretched; int length; bool fails; };
    // Lengths 47098 and 47099 sit on either side of the limit, so a field that passes with 47099
    // is not counted at all.
    const Case cases[] = {
        {"v1 community at the limit", {}, SNMP_Field::Community_String, 47098, false},
        {"v1 community above the limit", {}, SNMP_Field::Community_String, 47099, true},
        {"unreadable version counts the community", {{SNMP_Field::Version, QStringLiteral("x")}}, SNMP_Field::Community_String, 47099, true},
        {"v1 user", {}, SNMP_Field::User, 47099, false},
        {"v1 passwords", {{SNMP_Field::Auth_Pass, QString(47099, QLatin1Char('a'))}}, SNMP_Field::Priv_Pass, 47099, false},
        {"mnemonic", {}, SNMP_Field::Mnemonic, 47099, false},
        {"v3 community", no_auth, SNMP_Field::Community_String, 47099, false},
        {"v3 user", no_auth, SNMP_Field::User, 47099, true},
        {"v3 no auth, auth password", no_auth, SNMP_Field::Auth_Pass, 47099, false},
        {"v3 auth, auth password", auth, SNMP_Field::Auth_Pass, 47099, true},
        {"v3 auth, priv password", auth, SNMP_Field::Priv_Pass, 47099, false},
        {"v3 priv, priv password", priv, SNMP_Field::Priv_Pass, 47099, true},
        {"v3 priv, auth password at the limit", priv, SNMP_Field::Auth_Pass, 47098, false},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        t.rows[0] = Valid_Row(QStringLiteral("10.0.0.1"), QStringLiteral("1.3"));
        // The community of Valid_Row would count as well and spoil the sum of 5.
        t.rows[0][SNMP_Field::Community_String] = QString();
        Apply(t.rows[0], c.setup);
        t.rows[0][c.stretched] = QString(c.length, QLatin1Char('c'));
        EXPECT_EQ(Validate(t), c.fails ? Texts()[689] : QString()) << c.name;
    }

    // A disabled row adds nothing.
    SNMP_Request_Table t;
    t.rows[0] = Valid_Row(QStringLiteral("10.0.0.1"), QStringLiteral("1.3"));
    // Row 1 alone reaches 47104, which passes. Row 2 brings 18 for its 17-character OID and 7 for
    // its 6-character community, 47129 in all, and fails until it is disabled.
    t.rows[0][SNMP_Field::Community_String] = QString(47098, QLatin1Char('c'));
    t.rows[1] = Valid_Row(2);
    EXPECT_EQ(Validate(t), Texts()[689]);
    t.rows[1][SNMP_Field::Enable] = QStringLiteral("N");
    EXPECT_EQ(Validate(t), QString());
}

// Runs the total over 900 rows. With 6 characters of community it is 1 + 41400 + 6300 = 47701,
// above 47104; with 4 it is 1 + 41400 + 4500 = 45901, which passes.
TEST(Controllo_dati, a_full_table_of_45_character_OIDs)
{
    struct Case { int community_length; bool fails; };
    const Case cases[] = {{6, true}, {4, false}}; // 1 + 900 x 46 + 900 x (length + 1)
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        for (int r = 0; r < 900; ++r) {
            // The row number is padded to five digits, 7 as 00007, which keeps the length at 45
            // and makes each OID different. The address is the same in the 900 rows, so equal OIDs
            // would be reported as duplicates instead.
            const QString oid = QStringLiteral("1.3.6.1.4.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.%1").arg(r, 5, 10, QLatin1Char('0'));
            ASSERT_EQ(oid.size(), 45);
            t.rows[static_cast<size_t>(r)] = Valid_Row(QStringLiteral("10.0.0.1"), oid);
            t.rows[static_cast<size_t>(r)][SNMP_Field::Community_String] = QString(c.community_length, QLatin1Char('p'));
        }
        EXPECT_EQ(Validate(t), c.fails ? Texts()[689] : QString()) << c.community_length;
    }
}

// Builds a table with three faults and takes them away one at a time: the number of bytes in row
// 2, the duplicate of rows 1 and 3, then the 50000-character community is left alone. The message
// that remains at each step shows the order.
TEST(Controllo_dati, reports_a_row_error_before_a_duplicate_and_a_duplicate_before_the_total)
{
    SNMP_Request_Table t;
    for (int n = 1; n <= 3; ++n)
        t.rows[static_cast<size_t>(n - 1)] = Valid_Row(n);
    t.rows[2] = Valid_Row(1);
    t.rows[2][SNMP_Field::Community_String] = QString(50000, QLatin1Char('c'));
    t.rows[1][SNMP_Field::Number_Bytes] = QStringLiteral("2000");
    EXPECT_EQ(Validate(t), Row_Error(2, 646));
    t.rows[1] = Valid_Row(2);
    EXPECT_EQ(Validate(t), Pair_Error(1, 3));
    t.rows[2] = Valid_Row(3);
    t.rows[2][SNMP_Field::Community_String] = QString(50000, QLatin1Char('c'));
    EXPECT_EQ(Validate(t), Texts()[689]);
}

// An error carries the index of its row, from 0, and the number of its field, so that the cell can
// be found; the message says row 2 where row holds 1. A duplicate points at the address of its
// second row, and an error about the total carries -1 for both, as it belongs to no single cell.
TEST(Controllo_dati, names_the_cell_that_failed)
{
    const QString v3 = QStringLiteral("3");
    // row and field -1: no cell. The failing row is row 2 (index 1) unless the case moves it.
    struct Case { const char* name; Edits edits; int row; int field; };
    const Case cases[] = {
        {"address", {{SNMP_Field::IP_Address, QStringLiteral("10.0.0")}}, 1, static_cast<int>(SNMP_Field::IP_Address)},
        {"empty OID", {{SNMP_Field::OID, QString()}}, 1, static_cast<int>(SNMP_Field::OID)},
        {"bad OID", {{SNMP_Field::OID, QStringLiteral("1..3")}}, 1, static_cast<int>(SNMP_Field::OID)},
        {"time", {{SNMP_Field::On_Timer, Y}, {SNMP_Field::Time, QStringLiteral("0")}}, 1, static_cast<int>(SNMP_Field::Time)},
        {"number of bytes", {{SNMP_Field::Number_Bytes, QStringLiteral("2000")}}, 1, static_cast<int>(SNMP_Field::Number_Bytes)},
        {"conversion", {{SNMP_Field::ConvertFrom, QString()}}, 1, static_cast<int>(SNMP_Field::ConvertFrom)},
        {"security level", {{SNMP_Field::Version, v3}}, 1, static_cast<int>(SNMP_Field::Security_Level)},
        {"auth mode", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth NoPriv")}}, 1, static_cast<int>(SNMP_Field::Auth_Mode)},
        {"priv mode", {{SNMP_Field::Version, v3}, {SNMP_Field::Security_Level, QStringLiteral("Auth Priv")}, {SNMP_Field::Auth_Mode, QStringLiteral("MD5")}},
         1, static_cast<int>(SNMP_Field::Priv_Mode)},
        {"duplicate of row 1: the second row", {{SNMP_Field::IP_Address, QStringLiteral("192.168.1.1")}, {SNMP_Field::OID, QStringLiteral("1.3.6.1.2.1.1.1.0")}},
         1, static_cast<int>(SNMP_Field::IP_Address)},
        {"character total: no cell", {{SNMP_Field::Community_String, QString(50000, QLatin1Char('c'))}}, -1, -1},
    };
    for (const Case& c : cases) {
        SNMP_Request_Table t;
        for (int n = 1; n <= 3; ++n)
            t.rows[static_cast<size_t>(n - 1)] = Valid_Row(n);
        Apply(t.rows[1], c.edits);
        const auto error = Controllo_dati(t, Texts());
        // error() has a meaning only after a failure, hence ASSERT, which leaves the test, and not
        // EXPECT.
        ASSERT_FALSE(error) << c.name;
        EXPECT_EQ(error.error().row, c.row) << c.name;
        EXPECT_EQ(error.error().field, c.field) << c.name;
    }

    // Rows 3 and 7: the second one.
    SNMP_Request_Table t;
    for (int n = 1; n <= 8; ++n)
        t.rows[static_cast<size_t>(n - 1)] = Valid_Row(n);
    t.rows[6] = Valid_Row(3);
    const auto error = Controllo_dati(t, Texts());
    ASSERT_FALSE(error);
    EXPECT_EQ(error.error().Text(), Pair_Error(3, 7));
    EXPECT_EQ(error.error().row, 6);
}
