// The rows the compiler would send that the editor's table does not hold are found and named as
// the editor numbers its rows.
#include "compiler_fixture.h"

#include "compiler/compiled_rows.h"
#include "compiler/compile_project.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

namespace {

// Builds variants of one valid row, joins them into SNMP_Agent.xml files and checks which row, if
// any, Check_Compiled_Rows names. The editor's table ends at its first row without an IP address,
// while the compiler goes on to the enabled rows behind it; the cases probe that difference. The
// last test shows the same check stopping a whole Compile_Project run. The row constants are built
// from one another at start-up, in the order they are written, so each must stay below those it
// uses.
const QByteArray Valid = Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0");
// Works on a copy and replaces every occurrence. If `from` does not occur, the row comes back
// unchanged without an error, so it must match the text from Editor_Row exactly.
QByteArray With(const QByteArray& row, const QByteArray& from, const QByteArray& to)
{
    return QByteArray(row).replace(from, to);
}
const QByteArray No_Ip = With(Valid, "IP_Address=\"10.0.0.1\"", "IP_Address=\"\"");
// Ends the editor's table without being a fault in itself: being disabled, it is not sent.
const QByteArray Disabled_No_Ip = With(No_Ip, "Enable=\"Y\"", "Enable=\"N\"");
const QByteArray Disabled = With(Valid, "Enable=\"Y\"", "Enable=\"N\"");

} // namespace

TEST(Check_Compiled_Rows, names_the_first_enabled_row_the_editor_would_drop)
{
    struct Case {
        const char* name;
        QByteArray rows;
        // Compared as the start of the error text, so some entries stop part-way. In "Valid,
        // comment, Valid" the comment counts as row 2 and has no address, so the enabled row
        // behind it is reported as row 3.
        const char* message; // empty: passes
    } const cases[] = {
        {"an editor's file", Valid + Disabled + Valid, ""},
        {"only disabled rows after the end", Valid + Disabled_No_Ip + Disabled, ""},
        {"the example of the report: no IP, a bad OID, an unknown element",
         Valid + No_Ip + With(Valid, "OID=\"1.3.6.1.2.1.1.5.0\"", "OID=\"not-an-oid\"") + "<unknown/>",
         "row 2 has no IP Address: the editor ends the table there and would drop it, but the converter would "
         "receive it as a request to 0.0.0.0"},
        {"an enabled row after a disabled end", Valid + Disabled_No_Ip + Valid,
         "row 3 is after the end of the table (row 2 has no IP Address): the editor would drop it, but the converter "
         "would receive it"},
        {"an element of another name, without attributes", Valid + "<unknown/>", "row 2 has no IP Address"},
        {"an address of blanks", With(Valid, "10.0.0.1", "   "), "row 1 has no IP Address"},
        {"a comment takes a row of the editor", Valid + "<!-- note -->" + Valid, "row 3 is after the end of the table (row 2"},
        {"a text split by an entity is one row", Valid + "a&amp;b" + Valid, "row 3 is after the end of the table (row 2"},
        {"layout whitespace is no row", Valid + "\n  \n" + Valid, ""},
        {"an enabled row beyond the 900 the editor reads", Disabled.repeated(900) + Valid,
         "row 901 is beyond the 900 rows of the table"},
        {"a comment ahead of the root: neither reads a row", {}, ""},
    };
    for (const Case& c : cases) {
        Compiler_Project p;
        // Empty rows mark the case whose comment stands outside the root; Write_Rows supplies only
        // what goes inside, so the whole file is written here.
        if (c.rows.isEmpty())
            Write_Test_File(p.Snmp_Agent(), "<!-- x --><SNMP_Agent_Access>" + Valid + "</SNMP_Agent_Access>");
        else
            p.Write_Rows(c.rows);
        const Result<void> checked = Check_Compiled_Rows(p.Snmp_Agent(), p.texts);
        if (!*c.message) {
            EXPECT_TRUE(checked) << c.name << ": " << Error_Line(checked.error()).toStdString();
            continue;
        }
        ASSERT_FALSE(checked) << c.name;
        EXPECT_EQ(checked.error().file, p.Snmp_Agent()) << c.name;
        EXPECT_TRUE(checked.error().Text().startsWith(QLatin1String(c.message))) << c.name << ": " << checked.error().Text().toStdString();
    }
}

TEST(Check_Compiled_Rows, stops_the_compile_that_update_device_runs)
{
    Compiler_Project p;
    // Row 2 ends the table and is disabled, so the first row reported is the enabled one behind
    // it, row 3.
    p.Write_Rows(Valid + Disabled_No_Ip + Valid);
    const Result<Project_Image> compiled = Compile_Project(p.dir.path(), p.dir.filePath(QStringLiteral("Compiler.xml")),
                                                           p.Bank_Bin(), p.texts);
    ASSERT_FALSE(compiled);
    EXPECT_TRUE(compiled.error().Text().contains(QStringLiteral("row 3 is after the end"))) << compiled.error().Text().toStdString();
    // The project is new and has no image yet, so a file here would mean that the check ran after
    // the writing.
    EXPECT_FALSE(QFileInfo::exists(p.Bank_Bin()));
    // The same project compiles once the checks are skipped, which shows that the refusal came
    // from them and not from the compiler.
    EXPECT_TRUE(Compile_Project(p.dir.path(), p.dir.filePath(QStringLiteral("Compiler.xml")), p.Bank_Bin(), p.texts,
                                Image_Target::Project_Image, Project_Checks::Skip));
}
