#include "compiler/compiler_settings.h"

#include "support/test_context.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool operator==(const Compiler_Settings& a, const Compiler_Settings& b)
{
    return a.community == b.community && a.auth_pass == b.auth_pass && a.priv_pass == b.priv_pass;
}

std::string Show(const Compiler_Settings& s)
{
    return (s.community + "|" + s.auth_pass + "|" + s.priv_pass).toStdString();
}

} // namespace

TEST(Compiler_Settings, factory_values)
{
    const Compiler_Settings s = Factory_Compiler_Settings();
    EXPECT_EQ(s.community, "vantor");
    EXPECT_EQ(s.auth_pass, "Brindlemoxer");
    EXPECT_EQ(s.priv_pass, "Quelfarnstep");
}

TEST(Load_Compiler_Settings, reads_each_value_on_its_own)
{
    const struct {
        const char* name;
        QByteArray file; // empty: no file
        Compiler_Settings expected;
    } cases[] = {
        {"no file", {}, {"vantor", "Brindlemoxer", "Quelfarnstep"}},
        {"all three",
         "<Compiler_Settings><community>c</community><auth_pass>a</auth_pass><priv_pass>p</priv_pass></Compiler_Settings>",
         {"c", "a", "p"}},
        {"a missing value keeps its factory value", "<Compiler_Settings><community>c</community></Compiler_Settings>",
         {"c", "Brindlemoxer", "Quelfarnstep"}},
        {"an empty value is empty", "<Compiler_Settings><auth_pass/></Compiler_Settings>", {"vantor", "", "Quelfarnstep"}},
        {"blanks are kept", "<Compiler_Settings><priv_pass> x </priv_pass></Compiler_Settings>",
         {"vantor", "Brindlemoxer", " x "}},
        {"a broken file gives the factory values", "<Compiler_Settings><community>c</community>",
         {"vantor", "Brindlemoxer", "Quelfarnstep"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        if (!c.file.isEmpty())
            Write_Test_File(dir.filePath(QStringLiteral("Compiler.xml")), c.file);
        const Compiler_Settings s = Load_Compiler_Settings(dir.filePath(QStringLiteral("Compiler.xml")));
        EXPECT_TRUE(s == c.expected) << c.name << ": " << Show(s);
    }
}

TEST(Save_Compiler_Settings, writes_what_is_read_back)
{
    QTemporaryDir dir;
    const Compiler_Settings s{QStringLiteral("a&b<c\"d"), QString(), QStringLiteral("  p  ")};
    const QString file = dir.filePath(QStringLiteral("Compiler.xml"));
    QString error;
    ASSERT_TRUE(Save_Compiler_Settings(s, file, &error)) << error.toStdString();
    EXPECT_TRUE(Load_Compiler_Settings(file) == s) << Show(Load_Compiler_Settings(file));
}

TEST(Save_Compiler_Settings, reports_a_file_that_cannot_be_written)
{
    QTemporaryDir dir;
    const QString not_a_folder = dir.filePath(QStringLiteral("file"));
    Write_Test_File(not_a_folder, "x");
    QString error;
    EXPECT_FALSE(Save_Compiler_Settings(Factory_Compiler_Settings(), not_a_folder + QStringLiteral("/Compiler.xml"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Compiler.xml"))) << error.toStdString();
}
