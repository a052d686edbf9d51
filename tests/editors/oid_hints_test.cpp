// The OID cells' hints: translated off the GUI thread, each text once, and never an answer asked
// for under other MIB folders.
#include "support/request_editor_parts.h"
#include "support/test_context.h"

#include "editors/oid_hints.h"
#include "workspace/app_context.h"
#include "workspace/text_ids.h"

#include <gtest/gtest.h>

namespace {

// The folder is set before a test makes its OID_Hints, and the two prefixes are fixed here so that
// whole hints can be compared.
struct OID_Hints_Test : ::testing::Test {
    Test_Context t;
    OID_Hints_Test()
    {
        t.ctx->settings.mib_folder = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
        t.ctx->texts.Set(Text_Oid_Name_Is, QStringLiteral("MIB name: "));
        t.ctx->texts.Set(Text_Oid_Not_Translated, QStringLiteral("Not translated: "));
    }
};

// The first question only starts the translation, the answer comes with Arrived, and the second
// question is answered at once.
TEST_F(OID_Hints_Test, a_hint_is_none_until_its_translation_arrives_then_kept)
{
    struct Case { const char* text; const char* hint; };
    // A number is given its name and a name its number.
    const Case cases[] = {
        {"1.3.6.1.4.1.59991.1.1.0", "MIB name: SW-TEST-MIB::swTestTemperature.0"},
        {"SW-TEST-MIB::swTestTemperature.0", "Not translated: 1.3.6.1.4.1.59991.1.1.0"},
    };
    OID_Hints hints(*t.ctx);
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_FALSE(hints.Hint(text)) << c.text << ": the caller does not wait for net-snmp";
        QString arrived;
        // Connected before the wait, or the signal would be missed.
        QObject::connect(&hints, &OID_Hints::Arrived, &hints, [&](const QString& which) { arrived = which; });
        EXPECT_EQ(Wait_For_Hint(hints, text), QString::fromLatin1(c.hint)) << c.text;
        EXPECT_EQ(arrived, text) << c.text;
        // The connection refers to arrived, which ends with this round, so it must be cut before
        // the next text is asked for.
        hints.disconnect(&hints);
        EXPECT_EQ(hints.Hint(text), QString::fromLatin1(c.hint)) << c.text << ": known at once the second time";
    }
}

// The same text is asked for before and after the change, so an old answer matched by its text
// alone would pass for the new one.
TEST_F(OID_Hints_Test, an_answer_on_its_way_when_the_folders_change_is_dropped)
{
    OID_Hints hints(*t.ctx);
    const QString name = QStringLiteral("SW-TEST-MIB::swTestTemperature.0");
    // Starts a translation under the first folder; nothing waits for it here, so it is still on
    // its way when the folder changes.
    ASSERT_FALSE(hints.Hint(name));
    t.ctx->settings.mib_folder.clear();
    hints.Clear();
    const std::optional<QString> hint = Wait_For_Hint(hints, name);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->startsWith(QStringLiteral("Not translated: "))) << hint->toStdString();
    // The number could only come from the modules of the first folder.
    EXPECT_FALSE(hint->contains(QStringLiteral("1.3.6.1.4.1.59991"))) << "the answer of the folder no longer chosen";
}

} // namespace
