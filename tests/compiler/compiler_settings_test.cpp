/*
 * Checks how the three compiler credentials are loaded from and saved to a small XML file. Loading
 * starts from the factory values and lets the file override them one by one, so a project without
 * the file still gets a complete set, while a file that exists but cannot be parsed gives an error
 * and no values. Saving is checked by reading the file back. Each test works in its own temporary
 * folder, and the two local helpers compare and print whole settings.
 */
#include "compiler/compiler_settings.h"

#include "support/succeeded.h"
#include "support/test_context.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// QString compares a null string and an empty one as equal, so a value saved from QString() still
// matches when it comes back as "".
bool operator==(const Compiler_Settings& a, const Compiler_Settings& b)
{
    return a.community == b.community && a.auth_pass == b.auth_pass && a.priv_pass == b.priv_pass;
}

std::string Show(const Compiler_Settings& s)
{
    return (s.community + QStringLiteral("|") + s.auth_pass + QStringLiteral("|") + s.priv_pass).toStdString();
}

} // namespace

TEST(Compiler_Settings, factory_values)
{
    const Compiler_Settings s = Factory_Compiler_Settings();
    EXPECT_EQ(s.community, QStringLiteral("vantor"));
    EXPECT_EQ(s.auth_pass, QStringLiteral("Brindlemoxer"));
    EXPECT_EQ(s.priv_pass, QStringLiteral("Quelfarnstep"));
}

TEST(Load_Compiler_Settings, reads_each_value_on_its_own)
{
    // The expected settings are always complete. An element that is absent keeps its factory
    // value, whereas one that is present but empty overrides it with an empty string, and blanks
    // around a value belong to it.
    const struct {
        const char* name;
        QByteArray file; // empty: no file
        Compiler_Settings expected;
    } cases[] = {
        {"no file", {}, {QStringLiteral("vantor"), QStringLiteral("Brindlemoxer"), QStringLiteral("Quelfarnstep")}},
        {"all three",
         "<Compiler_Settings><community>c</community><auth_pass>a</auth_pass><priv_pass>p</priv_pass></Compiler_Settings>",
         {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("p")}},
        {"a missing value keeps its factory value", "<Compiler_Settings><community>c</community></Compiler_Settings>",
         {QStringLiteral("c"), QStringLiteral("Brindlemoxer"), QStringLiteral("Quelfarnstep")}},
        {"an empty value is empty", "<Compiler_Settings><auth_pass/></Compiler_Settings>", {QStringLiteral("vantor"), QStringLiteral(""), QStringLiteral("Quelfarnstep")}},
        {"blanks are kept", "<Compiler_Settings><priv_pass> x </priv_pass></Compiler_Settings>",
         {QStringLiteral("vantor"), QStringLiteral("Brindlemoxer"), QStringLiteral(" x ")}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // With nothing written, the load meets a path that does not exist and must still succeed.
        if (!c.file.isEmpty())
            Write_Test_File(dir.filePath(QStringLiteral("Compiler.xml")), c.file);
        const Result<Compiler_Settings> r = Load_Compiler_Settings(dir.filePath(QStringLiteral("Compiler.xml")));
        ASSERT_TRUE(r) << c.name << ": " << Error_Line(r.error()).toStdString();
        EXPECT_TRUE(*r == c.expected) << c.name << ": " << Show(*r);
    }
}

TEST(Load_Compiler_Settings, a_file_that_cannot_be_read_gives_no_values_and_names_the_file)
{
    // For the two malformed files the message has to give the position of the parse error; a
    // folder has no line to report, so there only the file name is expected.
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        const char* says;
    } cases[] = {
        {"not well-formed", [](const QString& p) { Write_Test_File(p, "<Compiler_Settings><community>c</community>"); },
         "line 1"},
        {"not XML at all", [](const QString& p) { Write_Test_File(p, "community=c"); }, "line 1"},
        {"a folder in its place", [](const QString& p) { QDir().mkpath(p); }, "Compiler.xml"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Compiler.xml"));
        c.make(path);
        const Result<Compiler_Settings> r = Load_Compiler_Settings(path);
        ASSERT_FALSE(r) << c.name;
        const QString error = Error_Sentence(r.error(), UI_Text_Table());
        EXPECT_TRUE(error.contains(path)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.name << ": " << error.toStdString();
    }
}

TEST(Save_Compiler_Settings, writes_what_is_read_back)
{
    QTemporaryDir dir;
    // Each value tests one hazard of the round trip: characters that XML must escape, an empty
    // value that must not return as the factory password, and blanks at both ends that must
    // survive.
    const Compiler_Settings s{QStringLiteral("a&b<c\"d"), QString(), QStringLiteral("  p  ")};
    const QString file = dir.filePath(QStringLiteral("Compiler.xml"));
    ASSERT_TRUE(Succeeded(Save_Compiler_Settings(s, file)));
    const Result<Compiler_Settings> r = Load_Compiler_Settings(file);
    ASSERT_TRUE(r) << Error_Line(r.error()).toStdString();
    EXPECT_TRUE(*r == s) << Show(*r);
}

TEST(Save_Compiler_Settings, reports_a_file_that_cannot_be_written)
{
    QTemporaryDir dir;
    // A regular file stands where the parent folder should be, so opening the path fails whatever
    // rights the user running the test has.
    const QString not_a_folder = dir.filePath(QStringLiteral("file"));
    Write_Test_File(not_a_folder, "x");
    const QString path = not_a_folder + QStringLiteral("/Compiler.xml");
    const Result<void> saved = Save_Compiler_Settings(Factory_Compiler_Settings(), path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().file, path);
    EXPECT_FALSE(saved.error().Text().isEmpty());
}
