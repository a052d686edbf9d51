/*
 * Checks how values brought in from elsewhere are turned into the spelling a column uses, and what
 * the columns' lists hold. SNMP_Normalized_Value gets the column as its number, so the same text
 * can change in one column and stay in another.
 */
#include "format/snmp_vocabulary.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

TEST(SNMP_Vocabulary, a_value_from_elsewhere_takes_the_columns_spelling_or_stays_as_it_is)
{
    struct Case {
        SNMP_Field field;
        const char* in;
        const char* out;
    };
    // Letter case is ignored but blanks are not trimmed: get becomes Get, while " get" stays. In
    // the Y/N columns 1, x, Yes and TRUE become Y, and 0, no, False and an empty text become N;
    // maybe stays. Columns of free text keep what they got, even a Yes or a get.
    const Case cases[] = {
        {SNMP_Field::Mode, "get", "Get"},           {SNMP_Field::Mode, "TRAP", "Trap"},         {SNMP_Field::Mode, "poll", "poll"},
        {SNMP_Field::Mode, " get", " get"},         {SNMP_Field::Type, "int", "Int"},           {SNMP_Field::ConvertFrom, "float * 10", "Float * 10"},
        {SNMP_Field::Security_Level, "auth priv", "Auth Priv"},                     {SNMP_Field::Auth_Mode, "sha", "SHA"},
        {SNMP_Field::Priv_Mode, "aes", "AES"},      {SNMP_Field::Version, "2", "2"},            {SNMP_Field::Version, "4", "4"},
        {SNMP_Field::Position, "0042", "0042"},     {SNMP_Field::Enable, "y", "Y"},             {SNMP_Field::On_Change, "1", "Y"},
        {SNMP_Field::On_Command, "x", "Y"},         {SNMP_Field::On_Timer, "Yes", "Y"},         {SNMP_Field::Cancel, "TRUE", "Y"},
        {SNMP_Field::Enable, "n", "N"},             {SNMP_Field::On_Change, "0", "N"},          {SNMP_Field::On_Command, "no", "N"},
        {SNMP_Field::On_Timer, "False", "N"},       {SNMP_Field::Cancel, "", "N"},              {SNMP_Field::Enable, "maybe", "maybe"},
        {SNMP_Field::Community_String, "public", "public"},                         {SNMP_Field::OID, "get", "get"},
        {SNMP_Field::Auth_Pass, "Yes", "Yes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SNMP_Normalized_Value(static_cast<int>(c.field), QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << SNMP_Field_Name(c.field) << " '" << c.in << "'";
}

TEST(SNMP_Vocabulary, lists_hold_their_entries)
{
    // A column without a list, such as the community, gives an empty list rather than an error.
    EXPECT_EQ(SNMP_List_Entries(SNMP_Field::Position).size(), 2000);
    EXPECT_EQ(SNMP_List_Entries(SNMP_Field::Position).back(), QStringLiteral("1999"));
    EXPECT_EQ(SNMP_List_Entries(SNMP_Field::Security_Level),
              (QStringList{QStringLiteral("NoAuth NoPriv"), QStringLiteral("Auth NoPriv"), QStringLiteral("Auth Priv")}));
    EXPECT_TRUE(SNMP_List_Entries(SNMP_Field::Community_String).isEmpty());
}
