/*
 * Feeds OID texts to Read_Numeric_OID and checks two separate answers: whether the text is written
 * in numbers at all, and whether those numbers make an OID net-snmp can take. A text such as
 * "1.3.4294967296" passes the first check and fails the second.
 */
#include "snmp/numeric_oid.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds "1.2.3" for a count of 3. The tests use it to reach both sides of the limit: 128 parts
// are read, 129 are refused.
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
        // An empty string here means the OID must be accepted but its text is not compared.
        const char* read;  // the numbers read, or nullptr when they make no OID
        const char* error; // a part of the error
    };
    const Case cases[] = {
        {QStringLiteral("1.3.6.1.2.1.1.1.0"), true, "1.3.6.1.2.1.1.1.0", ""},
        {QStringLiteral(".1.3"), true, "1.3", ""},
        {QStringLiteral(" 1.3.6 "), true, "1.3.6", ""},
        {QStringLiteral("1.3.0006"), true, "1.3.6", ""},
        {QStringLiteral("1.3.6.1.4.1.64999.2.4294967295"), true, "1.3.6.1.4.1.64999.2.4294967295", ""},
        {Parts(128), true, "", ""},
        {QStringLiteral("1.3.6.1.4.1.64999.2.4294967296"), true, nullptr, "sub-identifier 4294967296 does not fit 32 bits"},
        {QStringLiteral("1.3.99999999999999999999"), true, nullptr, "sub-identifier 99999999999999999999 does not fit"},
        {Parts(129), true, nullptr, "more than 128 sub-identifiers"},
        {QStringLiteral("1"), true, nullptr, "fewer than two"},
        {QStringLiteral("1..3"), true, nullptr, "empty sub-identifier"},
        {QStringLiteral("1.3."), true, nullptr, "empty sub-identifier"},
        {QStringLiteral("."), true, nullptr, "empty sub-identifier"},
        {QStringLiteral("sysDescr.0"), false, nullptr, "not an OID in numbers"},
        {QStringLiteral("1.3 .6"), false, nullptr, "not an OID in numbers"},
        {QStringLiteral("-1.3"), false, nullptr, "not an OID in numbers"},
        {QString(), false, nullptr, "not an OID in numbers"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that the texts with 128 and 129 parts do not flood the failure
        // message.
        const std::string name = c.text.left(40).toStdString();
        const Numeric_OID r = Read_Numeric_OID(c.text);
        EXPECT_EQ(r.numbers, c.numbers) << name;
        EXPECT_EQ(r.ok(), c.read != nullptr) << name << ": " << r.error.toStdString();
        if (c.read && *c.read) {
            EXPECT_EQ(r.Text(), QString::fromLatin1(c.read)) << name;
        } else if (!c.read) {
            // A refused text must leave no parts behind, so a caller cannot pick up a half-read
            // OID.
            EXPECT_TRUE(r.error.contains(QLatin1String(c.error)) && r.parts.empty()) << name << ": " << r.error.toStdString();
        }
    }
}

} // namespace
