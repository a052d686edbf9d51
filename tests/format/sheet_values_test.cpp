/*
 * Checks how stored cell values become the text a sheet shows. Read_Sheet_Number parses a stored
 * string and Sheet_Number_Of starts from a double, while Sheet_Date_Text takes a serial day number
 * with its format id and code. Is_Date_Format is checked apart, on id and code alone. The tests
 * share no state, and each compares results with a table of literals.
 */
#include "format/sheet_values.h"

#include "support/qstring_printer.h"

#include <cmath>
#include <gtest/gtest.h>

// The numbers as LibreOffice (15 digits), Gnumeric (21 digits) and other writers store them.
TEST(Sheet_Number, reads_the_digits_the_sheet_shows_without_an_exponent_below_1e21)
{
    // digits counts from the first nonzero digit of the value written out in full, trailing zeros
    // of a whole number included: 0.000001 has 1, 100000 has 6, zero has 0, and 1e21 has 22
    // although its text is in exponent form.
    struct Case {
        const char* stored;
        const char* text;
        int digits;
        bool whole;
    };
    const Case cases[] = {
        {"0", "0", 0, true},
        {"-0", "0", 0, true},
        {"1", "1", 1, true},
        {"100000", "100000", 6, true},
        {"300000", "300000", 6, true},
        {"3600000", "3600000", 7, true},
        {"1E6", "1000000", 7, true},
        {"2.5e6", "2500000", 7, true},
        {"-3", "-3", 1, true},
        {"0.1", "0.1", 1, false},
        {"0.333333333333333333333", "0.3333333333333333", 16, false},
        {"0.000001", "0.000001", 1, false},
        {"1e-7", "0.0000001", 1, false},
        {"1.1", "1.1", 2, false},                    // LibreOffice, for a typed 1.10
        {"1.10000000000000000002", "1.1", 2, false}, // Gnumeric
        {"1.1000000000000001", "1.1", 2, false},
        {"9007199254740992", "9007199254740992", 16, true}, // 2^53
        {"1.23456789012346E+019", "12345678901234600000", 20, true},
        {"12345678901234567890", "12345678901234567000", 20, true},
        {"1e20", "100000000000000000000", 21, true},
        {"1e21", "1e+21", 22, true},
        {"1e22", "1e+22", 23, true},
        {" 42 ", "42", 2, true},
    };
    for (const Case& c : cases) {
        const std::optional<Sheet_Number> number = Read_Sheet_Number(c.stored);
        ASSERT_TRUE(number) << c.stored;
        EXPECT_EQ(number->text, QString::fromLatin1(c.text)) << c.stored;
        EXPECT_EQ(number->digits, c.digits) << c.stored;
        EXPECT_EQ(number->whole, c.whole) << c.stored;
    }
    EXPECT_EQ(Sheet_Number_Of(1.0 / 3).text, QStringLiteral("0.3333333333333333"));
    EXPECT_EQ(Sheet_Number_Of(std::ldexp(1.0, 53)).text, QStringLiteral("9007199254740992"));
    // 1e400 is past the largest double, about 1.8e308. The C library's strtod accepts inf, nan and
    // 0x10, so a reader must turn them down on purpose.
    for (const char* none : {"", "abc", "1.2.3", "inf", "nan", "1e400", "0x10"})
        EXPECT_FALSE(Read_Sheet_Number(none)) << none;
}

TEST(Sheet_Date, tells_date_formats_from_number_formats)
{
    // Ids with an empty code are decided by the id alone. Otherwise the code decides, and letters
    // in quotes or in a colour bracket do not count: "days" and [Red] both hold a d yet make no
    // date, while [HH] does.
    struct Case {
        int id;
        const char* code;
        bool date;
    };
    const Case cases[] = {
        {14, "", true},   {20, "", true},   {47, "", true},  {0, "", false},  {2, "", false},   {49, "", false},
        {164, "General", false},                          {165, "\"TRUE\";\"TRUE\";\"FALSE\"", false},
        {166, "yyyy\\-mm\\-dd", true},                    {167, "MM/DD/YY", true},
        {168, "0.00E+00", false},                         {169, "#,##0.00 [$\xE2\x82\xAC-407]", false},
        {170, "[Red]0.00;[Blue]-0.00", false},            {171, "0 \"days\"", false},
        {172, "[HH]:MM:SS", true},                        {173, "[$-409]h:mm AM/PM;@", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Is_Date_Format(c.id, QString::fromUtf8(c.code)), c.date) << c.id << " " << c.code;
}

// Codes as LibreOffice, Gnumeric and openpyxl write them for typed dates and times.
TEST(Sheet_Date, shows_the_serial_number_as_the_format_code_does)
{
    // The whole part of a serial counts days and the fraction is the time of day, so 0.25 is 6:00.
    // Id 46 shows elapsed hours, so 1.5 gives 36:00:00. mm is the month in mm/dd/yy but the
    // minutes in hh:mm:ss.
    struct Case {
        double serial;
        int id;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {45292, 166, "yyyy\\-mm\\-dd", "2024-01-01"},
        {46450, 167, "mm/dd/yy", "03/04/27"},
        {0.520833333333333, 168, "hh:mm:ss\\ AM/PM", "12:30:00 PM"},
        {0.25, 168, "h:mm am/pm", "6:00 am"},
        {38720, 100, "m/d/yyyy", "1/3/2006"},
        {45292, 101, "yyyy-mmm-dd", "2024-Jan-01"},
        {0.520833333333333333315, 20, "", "12:30"},
        {45292.52083333334, 165, "yyyy-mm-dd h:mm:ss", "2024-01-01 12:30:00"},
        {45292, 14, "", "1/1/2024"},
        {1.5, 46, "", "36:00:00"},
        {45292, 170, "[$-409]d mmmm yyyy;@", "1 January 2024"},
        {45292, 171, "dddd, d mmm", "Monday, 1 Jan"},
        {0.00001736111, 47, "", "00:01.5"},
        {45292, 172, "dd\"th of\" mmmm", "01th of January"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sheet_Date_Text(c.serial, c.id, QString::fromUtf8(c.code), false), QString::fromUtf8(c.text))
            << c.serial << " " << c.code;
    // The last argument selects the day count that starts in 1904, where serial 0 is already a
    // date. Serials out of range give an empty text, not an error.
    EXPECT_EQ(Sheet_Date_Text(0, 14, {}, true), QStringLiteral("1/1/1904"));
    EXPECT_TRUE(Sheet_Date_Text(-1, 14, {}, false).isEmpty()) << "no date before the first";
    EXPECT_TRUE(Sheet_Date_Text(3e6, 14, {}, false).isEmpty()) << "no date after 9999";
}
