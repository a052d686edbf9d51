/*
 * Checks how the text of a field is read into the value a device works with, using one list of
 * texts and expected values and a few direct calls for security levels and numbers. The functions
 * take plain text, so no table or file is involved. Text that is not understood is not refused but
 * replaced by a fixed value that depends on the field.
 */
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
    // Enable ignores blanks around its text, but On_Timer and On_Command do not, so " Y" is N for
    // On_Timer. A version without a number gives 1, and a number outside 1 to 3 gives 3. Position
    // wraps at 65536, which turns 65537 into 1. ConvertFrom accepts outer blanks and any case, but
    // the blanks inside have to match.
    const Case cases[] = {
        {SNMP_Field::Enable, "Y", "Y"},           {SNMP_Field::Enable, " y ", "Y"},         {SNMP_Field::Enable, "yes", "N"},
        {SNMP_Field::Enable, "", "N"},            {SNMP_Field::On_Change, "y", "Y"},        {SNMP_Field::On_Timer, " Y", "N"},
        {SNMP_Field::On_Timer, "2", "N"},         {SNMP_Field::Cancel, "x", "N"},           {SNMP_Field::On_Command, "Y ", "N"},
        {SNMP_Field::Version, "1", "1"},          {SNMP_Field::Version, " 2", "2"},         {SNMP_Field::Version, "", "1"},
        {SNMP_Field::Version, "v2c", "1"},        {SNMP_Field::Version, "SNMPv3", "1"},     {SNMP_Field::Version, "7", "3"},
        {SNMP_Field::Version, "0", "3"},          {SNMP_Field::Version, "-2", "3"},         {SNMP_Field::Type, "int", "Int"},
        {SNMP_Field::Type, "Int ", "String"},     {SNMP_Field::Type, "Float", "String"},    {SNMP_Field::Mode, "get", "Get"},
        {SNMP_Field::Mode, "SET", "Set"},         {SNMP_Field::Mode, " Get", "Trap"},       {SNMP_Field::Mode, "poll", "Trap"},
        {SNMP_Field::Mode, "", "Trap"},           {SNMP_Field::Position, "0042", "42"},     {SNMP_Field::Position, "x", "0"},
        {SNMP_Field::Position, "65537", "1"},     {SNMP_Field::ConvertFrom, " float * 10 ", "Float * 10"},
        {SNMP_Field::ConvertFrom, "Float*10", "None"},                          {SNMP_Field::ConvertFrom, "", "None"},
        {SNMP_Field::Security_Level, "  auth priv ", "Auth Priv"},              {SNMP_Field::Security_Level, "Auth NoPriv", "Auth NoPriv"},
        {SNMP_Field::Security_Level, "NoAuth NoPriv", "NoAuth NoPriv"},         {SNMP_Field::Security_Level, "priv", "NoAuth NoPriv"},
        {SNMP_Field::Auth_Mode, "md5", "MD5"},    {SNMP_Field::Auth_Mode, "", "SHA"},       {SNMP_Field::Auth_Mode, "SHA1", "SHA"},
        {SNMP_Field::Priv_Mode, " des", "DES"},   {SNMP_Field::Priv_Mode, "3DES", "AES"},   {SNMP_Field::Priv_Mode, "", "AES"},
        {SNMP_Field::OID, "1.3.6", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SNMP_Device_Value(static_cast<int>(c.field), QString::fromUtf8(c.text)), QString::fromUtf8(c.device))
            << SNMP_Field_Name(c.field) << " '" << c.text << "'";
}

// A blank level has no authentication, yet it is a result of its own, so a caller can tell an
// empty field from a chosen NoAuth NoPriv.
TEST(SNMP_Reading, a_blank_security_level_is_told_apart_from_no_security)
{
    EXPECT_EQ(Read_Security_Level(u" \t"), SNMP_Security::Blank);
    EXPECT_FALSE(Has_Auth(SNMP_Security::Blank));
    EXPECT_TRUE(Has_Auth(SNMP_Security::Auth_No_Priv));
    EXPECT_FALSE(Has_Priv(SNMP_Security::Auth_No_Priv));
    EXPECT_TRUE(Has_Priv(SNMP_Security::Auth_Priv));
}

// The default belongs to the field: 1000 for Time and 1 for Number_Bytes. A blank before the
// digits does not hide the number.
TEST(SNMP_Reading, numbers_without_an_integer_take_the_compilers_defaults)
{
    EXPECT_EQ(Read_Number(SNMP_Field::Time, QStringLiteral("fast")), 1000);
    EXPECT_EQ(Read_Number(SNMP_Field::Number_Bytes, QString()), 1);
    EXPECT_EQ(Read_Number(SNMP_Field::Position, QStringLiteral(" 12")), 12);
}
