#include "format/snmp_reading.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

// Each field's text as the device gets it, in the list's spelling.
TEST(SNMP_Reading, every_field_reads_as_the_compiler_reads_it)
{
    struct Case {
        SNMP_Field field;
        const char* text;
        const char* device;
    };
    const Case cases[] = {
        {Enable, "Y", "Y"},           {Enable, " y ", "Y"},         {Enable, "yes", "N"},
        {Enable, "", "N"},            {On_Change, "y", "Y"},        {On_Timer, " Y", "N"},
        {On_Timer, "2", "N"},         {Cancel, "x", "N"},           {On_Command, "Y ", "N"},
        {Version, "1", "1"},          {Version, " 2", "2"},         {Version, "", "1"},
        {Version, "v2c", "1"},        {Version, "SNMPv3", "1"},     {Version, "7", "3"},
        {Version, "0", "3"},          {Version, "-2", "3"},         {Type, "int", "Int"},
        {Type, "Int ", "String"},     {Type, "Float", "String"},    {Mode, "get", "Get"},
        {Mode, "SET", "Set"},         {Mode, " Get", "Trap"},       {Mode, "poll", "Trap"},
        {Mode, "", "Trap"},           {Position, "0042", "42"},     {Position, "x", "0"},
        {Position, "65537", "1"},     {ConvertFrom, " float * 10 ", "Float * 10"},
        {ConvertFrom, "Float*10", "None"},                          {ConvertFrom, "", "None"},
        {Security_Level, "  auth priv ", "Auth Priv"},              {Security_Level, "Auth NoPriv", "Auth NoPriv"},
        {Security_Level, "NoAuth NoPriv", "NoAuth NoPriv"},         {Security_Level, "priv", "NoAuth NoPriv"},
        {Auth_Mode, "md5", "MD5"},    {Auth_Mode, "", "SHA"},       {Auth_Mode, "SHA1", "SHA"},
        {Priv_Mode, " des", "DES"},   {Priv_Mode, "3DES", "AES"},   {Priv_Mode, "", "AES"},
        {OID, "1.3.6", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SNMP_Device_Value(c.field, QString::fromUtf8(c.text)), QString::fromUtf8(c.device))
            << SNMP_Field_Name(c.field) << " '" << c.text << "'";
}

TEST(SNMP_Reading, a_blank_security_level_is_told_apart_from_no_security)
{
    EXPECT_EQ(Read_Security_Level(u" \t"), SNMP_Security::Blank);
    EXPECT_FALSE(Has_Auth(SNMP_Security::Blank));
    EXPECT_TRUE(Has_Auth(SNMP_Security::Auth_No_Priv));
    EXPECT_FALSE(Has_Priv(SNMP_Security::Auth_No_Priv));
    EXPECT_TRUE(Has_Priv(SNMP_Security::Auth_Priv));
}

TEST(SNMP_Reading, numbers_without_an_integer_take_the_compilers_defaults)
{
    EXPECT_EQ(Read_Number(Time, QStringLiteral("fast")), 1000);
    EXPECT_EQ(Read_Number(Number_Bytes, QString()), 1);
    EXPECT_EQ(Read_Number(Position, QStringLiteral(" 12")), 12);
}
