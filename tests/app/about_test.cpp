#include "support/qstring_printer.h"
#include "support/test_context.h"

#include "kit/clickable_label.h"
#include "app/tf_about.h"
#include "workspace/product_identity.h"

#include <gtest/gtest.h>

TEST(TFAbout, shows_the_product_and_the_language_version_of_the_moment)
{
    Test_Context t;
    TFAbout dlg(*t.ctx);
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(435, 162));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("Modbus TCP Slave / SNMP Manager - Converter"));
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("SW51820"));
    EXPECT_EQ(dlg.Label10->text(), QStringLiteral("1.103"));
    EXPECT_EQ(dlg.Label12->text(), QStringLiteral("MN51820"));
    EXPECT_EQ(dlg.Label7->text(), QStringLiteral("NO VER."));
    dlg.hide();

    // After a language switch: the new file's version, the captions still in English.
    t.ctx->texts.Set(0, QStringLiteral("Inizio"));
    t.ctx->texts.Language_Version = QStringLiteral("2.1");
    dlg.show();
    EXPECT_EQ(dlg.Label7->text(), QStringLiteral("2.1"));
    EXPECT_EQ(dlg.Label5->text(), QStringLiteral("Language Ver :"));
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Software Corbalt "));
    EXPECT_EQ(dlg.Label4->text(), QString::fromLatin1(Maker_Host));
    EXPECT_EQ(dlg.Image2->pixmap().size(), QSize(96, 96));
}
