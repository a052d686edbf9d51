/*
 * Checks the small parsers for text typed by a user: whole numbers, object identifiers and IPv4
 * addresses. Each test is a table of inputs with exact results, many of them just inside or just
 * outside a limit. The two address functions differ in what they return, one reporting an error
 * and the other validity, and both can store parts of a bad address. Their output is therefore
 * filled with known values first, to show what was written and what was left alone.
 */
#include "workspace/text_helpers.h"

#include <gtest/gtest.h>

TEST(Read_Integer, accepts_leading_blanks_and_a_sign_only)
{
    struct Case { const char* text; std::optional<int32_t> value; };
    // The full 32-bit range is accepted and one step beyond it gives no value instead of wrapping
    // round. Blanks are allowed in front only, so "12 " is refused while "  12" is read.
    const Case cases[] = {
        {"12", 12}, {"  12", 12}, {"-5", -5}, {"+7", 7}, {"007", 7}, {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"12 ", std::nullopt}, {"1a", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {" ", std::nullopt}, {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read_Integer(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Check_OID, gives_the_code_of_the_first_failing_rule)
{
    struct Case { QString text; int code; };
    // Where several rules fail, the order decides. 129 ones are too long and also too large a
    // number, and give 1; 128 ones pass the length and give 6. "." both starts and ends with a dot
    // and gives 3, not 4. The limit of 65535 applies to the value, so leading zeros do no harm.
    const Case cases[] = {
        {QStringLiteral("1.3.6.1.2.1.1.5.0"), 0}, {QStringLiteral(".1.3"), 3}, {QStringLiteral("1.3."), 4},
        {QStringLiteral("1..3"), 5}, {QStringLiteral("1.3 .6"), 2}, {QStringLiteral("."), 3},
        {QString(129, QLatin1Char('1')), 1}, {QString(128, QLatin1Char('1')), 6},
        {QStringLiteral("1.65535"), 0}, {QStringLiteral("1.65536"), 6}, {QStringLiteral("1.0000000000000000000065535"), 0},
        {QStringLiteral("1.-3"), 2}, {QStringLiteral("1.3a"), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_OID(c.text), c.code) << c.text.toStdString();
}

TEST(Parse_IP_Bytes, flags_invalid_addresses_and_stores_what_it_reads)
{
    struct Case { const char* text; bool error; std::array<uint8_t, 4> bytes; };
    const Case cases[] = {
        {"192.168.0.10", false, {192, 168, 0, 10}},
        {"300.1.2.3", true, {0, 1, 2, 3}},
        {"10.0.5", true, {10, 0, 0, 5}},
        {"192.168.0.10 ", true, {192, 168, 0, 0}},
        {"10.0.0.1.5", true, {10, 0, 0, 0}},
        {" 1.2.3.4", false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // None of the expected results contains a 9, so a byte that was not written would be
        // noticed.
        std::array<uint8_t, 4> bytes{9, 9, 9, 9};
        EXPECT_EQ(Parse_IP_Bytes(QString::fromLatin1(c.text), bytes), c.error) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
    std::array<uint8_t, 4> untouched{9, 9, 9, 9};
    // An empty text is an error that leaves the bytes as they were, unlike the bad addresses
    // above, which overwrite all four.
    EXPECT_TRUE(Parse_IP_Bytes(QString(), untouched));
    EXPECT_EQ(untouched, (std::array<uint8_t, 4>{9, 9, 9, 9}));
}

TEST(Split_IP_Address, splits_trimmed_parts_and_checks_their_range)
{
    struct Case { const char* text; bool valid; std::array<const char*, 4> fields; };
    // One of the first three parts is stored only if a dot follows it. "192.168.0" therefore fills
    // two fields, and its last part is dropped. Parts that fail the range check are still stored,
    // so "256" and "x" appear in their fields although the result is false.
    const Case cases[] = {
        {" 192 . 168 . 0 . 10 ", true, {"192", "168", "0", "10"}},
        {"192.168.0", false, {"192", "168", "-", "-"}},
        {"1.2.3.x", false, {"1", "2", "3", "x"}},
        {"1.2.3.256", false, {"1", "2", "3", "256"}},
        {"nodots", false, {"-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        std::array<QString, 4> fields{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
        EXPECT_EQ(Split_IP_Address(QString::fromLatin1(c.text), fields), c.valid) << c.text;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(fields[k], QString::fromLatin1(c.fields[k])) << c.text << " field " << k;
    }
}

