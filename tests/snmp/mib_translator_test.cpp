#include "snmp/mib_translator.h"

#include <gtest/gtest.h>

namespace {

const QString Test_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
const QString Broken_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs_broken");

std::string Why(const OID_Translation& t)
{
    return (t.error + QLatin1Char('\n') + t.problems.join(QLatin1Char('\n'))).toStdString();
}

TEST(Translate_OID, turns_names_into_numbers_and_numbers_into_names)
{
    struct Case {
        const char* text;
        const char* numeric;
        const char* name;
    };
    const Case cases[] = {
        {"SW-TEST-MIB::swTestTemperature.0", "1.3.6.1.4.1.99991.1.1.0", "SW-TEST-MIB::swTestTemperature.0"},
        {"swTestTemperature.3", "1.3.6.1.4.1.99991.1.1.3", "SW-TEST-MIB::swTestTemperature.3"},
        {"1.3.6.1.4.1.99991.1.1.0", "1.3.6.1.4.1.99991.1.1.0", "SW-TEST-MIB::swTestTemperature.0"},
        {".1.3.6.1.4.1.99991.1", "1.3.6.1.4.1.99991.1", "SW-TEST-MIB::swTestObjects"},
        {"1.3.6.1.4.1.55555.1", "1.3.6.1.4.1.55555.1", "SW-TEST-SMI::enterprises.55555.1"},
    };
    for (const Case& c : cases) {
        const OID_Translation t = Translate_OID(QString::fromLatin1(c.text), {Test_MIBs});
        ASSERT_TRUE(t.ok()) << c.text << ": " << Why(t);
        EXPECT_EQ(t.numeric, QString::fromLatin1(c.numeric)) << c.text;
        EXPECT_EQ(t.name, QString::fromLatin1(c.name)) << c.text;
    }
}

TEST(Translate_OID, says_why_a_text_cannot_be_translated)
{
    const OID_Translation unknown = Translate_OID(QStringLiteral("swTestNothing.0"), {Test_MIBs});
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error.contains(QLatin1String("swTestNothing"))) << Why(unknown);

    const OID_Translation no_module = Translate_OID(QStringLiteral("SW-ABSENT-MIB::x.0"), {Test_MIBs});
    EXPECT_FALSE(no_module.ok());
    EXPECT_TRUE(no_module.problems.join(QLatin1Char('\n')).contains(QLatin1String("MIB module SW-ABSENT-MIB is in none")))
        << Why(no_module);

    const OID_Translation unnamed = Translate_OID(QStringLiteral("1.2.999"), {Test_MIBs});
    EXPECT_FALSE(unnamed.ok());
    EXPECT_EQ(unnamed.numeric, QStringLiteral("1.2.999"));
}

TEST(Translate_OID, names_the_module_that_fails_and_the_import_it_misses)
{
    const OID_Translation t = Translate_OID(QStringLiteral("SW-BROKEN-MIB::swBroken"), {Broken_MIBs});
    const QString problems = t.problems.join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.contains(QLatin1String("MIB module SW-BROKEN-MIB")) && problems.contains(QLatin1String("SW-MISSING-SMI")))
        << Why(t);
}

} // namespace
