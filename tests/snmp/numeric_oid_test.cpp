/*
 * Checks how a text is read as an OID in numbers, and which reason is given when it cannot be. One
 * table drives two functions: Written_In_Numbers tells whether the text is meant as numbers,
 * Read_Numeric_OID whether those numbers make an OID. The two may differ, as 1..3 is written in
 * numbers but has an empty part.
 */
#include "snmp/numeric_oid.h"

#include "workspace/text_ids.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Counts up from 1, so Parts(3) is "1.2.3"; used to reach the limit on the number of parts.
QString Parts(int count)
{
    QStringList parts;
    for (int k = 0; k < count; ++k)
        parts << QString::number(k + 1);
    return parts.join(QLatin1Char('.'));
}

TEST(Read_Numeric_OID, reads_numbers_and_names_what_keeps_them_from_net_snmp)
{
    struct Case {
        QString text;
        bool numbers;
        // An empty string means that the text has to be accepted but the numbers read are not
        // compared, as for Parts(128).
        const char* read;  // the numbers read, or nullptr when they make no OID
        int reason;        // the text table's text the error says
        const char* error; // a part of the error
    };
    // The limits are tried from both sides: 4294967295 is 2^32 - 1 and fits, 4294967296 does not;
    // 128 parts pass, 129 do not. Outer spaces, a leading dot and leading zeros are dropped, but a
    // space inside makes the text no numbers at all.
    const Case cases[] = {
        {QStringLiteral("1.3.6.1.2.1.1.1.0"), true, "1.3.6.1.2.1.1.1.0", 0, ""},
        {QStringLiteral(".1.3"), true, "1.3", 0, ""},
        {QStringLiteral(" 1.3.6 "), true, "1.3.6", 0, ""},
        {QStringLiteral("1.3.0006"), true, "1.3.6", 0, ""},
        {QStringLiteral("1.3.6.1.4.1.64999.2.4294967295"), true, "1.3.6.1.4.1.64999.2.4294967295", 0, ""},
        {Parts(128), true, "", 0, ""},
        {QStringLiteral("1.3.6.1.4.1.64999.2.4294967296"), true, nullptr, Text_Sub_Identifier_Too_Large,
         "sub-identifier 4294967296 does not fit 32 bits"},
        {QStringLiteral("1.3.99999999999999999999"), true, nullptr, Text_Sub_Identifier_Too_Large,
         "sub-identifier 99999999999999999999 does not fit"},
        {Parts(129), true, nullptr, Text_Too_Many_Sub_Identifiers, "more than 128 sub-identifiers"},
        {QStringLiteral("1"), true, nullptr, Text_Too_Few_Sub_Identifiers, "fewer than two"},
        {QStringLiteral("1..3"), true, nullptr, Text_Empty_Sub_Identifier, "empty sub-identifier"},
        {QStringLiteral("1.3."), true, nullptr, Text_Empty_Sub_Identifier, "empty sub-identifier"},
        {QStringLiteral("."), true, nullptr, Text_Empty_Sub_Identifier, "empty sub-identifier"},
        {QStringLiteral("sysDescr.0"), false, nullptr, Text_Not_Numbers, "sysDescr.0 is not an OID in numbers"},
        {QStringLiteral("1.3 .6"), false, nullptr, Text_Not_Numbers, "not an OID in numbers"},
        {QStringLiteral("-1.3"), false, nullptr, Text_Not_Numbers, "not an OID in numbers"},
        {QString(), false, nullptr, Text_Not_Numbers, "not an OID in numbers"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, as the texts from Parts run to hundreds.
        const std::string name = c.text.left(40).toStdString();
        const Result<Numeric_OID> r = Read_Numeric_OID(c.text);
        EXPECT_EQ(Written_In_Numbers(c.text), c.numbers) << name;
        EXPECT_EQ(r.has_value(), c.read != nullptr) << name << ": " << (r ? "" : r.error().Text().toStdString());
        if (c.read && *c.read) {
            EXPECT_EQ(r->Text(), QString::fromLatin1(c.read)) << name;
        } else if (!c.read) {
            // Stops here if an OID was read after all, since the checks below need an error.
            ASSERT_FALSE(r) << name;
            EXPECT_EQ(r.error().Text_Index(), c.reason) << name;
            EXPECT_TRUE(r.error().Text().contains(QLatin1String(c.error))) << name << ": " << r.error().Text().toStdString();
        }
    }
}

} // namespace
