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
    const Case cases[] = {
        {Mode, "get", "Get"},           {Mode, "TRAP", "Trap"},         {Mode, "poll", "poll"},
        {Mode, " get", " get"},         {Type, "int", "Int"},           {ConvertFrom, "float * 10", "Float * 10"},
        {Security_Level, "auth priv", "Auth Priv"},                     {Auth_Mode, "sha", "SHA"},
        {Priv_Mode, "aes", "AES"},      {Version, "2", "2"},            {Version, "4", "4"},
        {Position, "0042", "0042"},     {Enable, "y", "Y"},             {On_Change, "1", "Y"},
        {On_Command, "x", "Y"},         {On_Timer, "Yes", "Y"},         {Cancel, "TRUE", "Y"},
        {Enable, "n", "N"},             {On_Change, "0", "N"},          {On_Command, "no", "N"},
        {On_Timer, "False", "N"},       {Cancel, "", "N"},              {Enable, "maybe", "maybe"},
        {Community_String, "public", "public"},                         {OID, "get", "get"},
        {Auth_Pass, "Yes", "Yes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SNMP_Normalized_Value(c.field, QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << SNMP_Field_Name(c.field) << " '" << c.in << "'";
}

TEST(SNMP_Vocabulary, names_are_found_exactly_and_lists_hold_their_entries)
{
    EXPECT_EQ(SNMP_Field_Of_Name(u"Community_String"), Community_String);
    EXPECT_EQ(SNMP_Field_Of_Name(u"community_string"), -1);
    EXPECT_EQ(SNMP_List_Entries(Position).size(), 2000);
    EXPECT_EQ(SNMP_List_Entries(Position).back(), QStringLiteral("1999"));
    EXPECT_EQ(SNMP_List_Entries(Security_Level),
              (QStringList{"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}));
    EXPECT_TRUE(SNMP_List_Entries(Community_String).isEmpty());
}
