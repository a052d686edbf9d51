// validate with MIB folders: the rows checked against the objects of the modules, as warnings.
#include "compiler/compiler_fixture.h"
#include "support/succeeded.h"

#include "cli/cli_commands.h"
#include "format/snmp_vocabulary.h"
#include "workspace/application_settings.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

namespace {

const QString Test_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
const QString Fixture_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/fixtures");

struct Run_Result {
    int exit_code = -1;
    QString out;
    QStringList warnings; // the lines of standard error that start with "warning:"
};

Run_Result Run_Validate(const QStringList& arguments, const QString& program_folder)
{
    Run_Result r;
    QString err;
    QTextStream out_stream(&r.out);
    QTextStream err_stream(&err);
    r.exit_code = Run_Cli(arguments, program_folder, out_stream, err_stream);
    out_stream.flush();
    err_stream.flush();
    for (const QString& line : err.split(u'\n'))
        if (line.startsWith(QLatin1String("warning:")))
            r.warnings << line;
    return r;
}

TEST(Cli_Validate_MIB, warns_of_rows_that_do_not_fit_the_mib_objects_without_changing_the_exit_code)
{
    QTemporaryDir program_folder;
    Compiler_Project project;
    // Editor_Row reads Int in 2 bytes: an Integer32 needs 4, and a scalar its .0.
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.4.1.59992.1.4.0", "2", "public", "0")
                       + Editor_Row("10.0.0.1", "1.3.6.1.4.1.59992.1.4", "2", "public", "4")
                       + Editor_Row("10.0.0.1", "1.3.6.1.4.1.59992.1.1.0", "2", "public", "8"));
    const UI_Text_Table texts;
    const auto line = [&texts](int row, SNMP_Field field, const QString& why) {
        return QStringLiteral("warning: ") + texts[1210] + QString::number(row) + texts[1211]
               + texts[SNMP_Field_Title(static_cast<int>(field))] + texts[1212] + why;
    };
    const QString level = QStringLiteral("SW-FIXTURE-MIB::swFixLevel has the syntax Integer32; it needs Num Bytes of at least 4");
    const QStringList expected = {
        line(1, SNMP_Field::Number_Bytes, level),
        line(2, SNMP_Field::OID, QStringLiteral("A scalar object has the one instance .0: SW-FIXTURE-MIB::swFixLevel.0")),
        line(2, SNMP_Field::Number_Bytes, level),
        line(3, SNMP_Field::Number_Bytes,
             QStringLiteral("SW-FIXTURE-MIB::swFixUptime has the syntax Counter64; it needs Num Bytes of at least 8")),
    };
    const QString project_folder = project.dir.path();

    const Run_Result without = Run_Validate({QStringLiteral("validate"), project_folder}, program_folder.path());
    EXPECT_EQ(without.exit_code, 0) << without.out.toStdString();
    EXPECT_EQ(without.warnings, QStringList());

    const Run_Result given = Run_Validate({QStringLiteral("validate"), project_folder, QStringLiteral("--mib-dir"), Test_MIBs,
                                  QStringLiteral("--mib-dir=") + Fixture_MIBs},
                                 program_folder.path());
    EXPECT_EQ(given.exit_code, 0);
    EXPECT_EQ(given.out, QStringLiteral("OK\n"));
    EXPECT_EQ(given.warnings, expected);

    // The options' MIB folder is searched as well.
    Application_Settings settings;
    settings.mib_folder = Fixture_MIBs;
    ASSERT_TRUE(Succeeded(Save_Setting(settings, Locate_Workspace(program_folder.path())->settings_file)));
    const Run_Result from_options = Run_Validate({QStringLiteral("validate"), project_folder, QStringLiteral("--mib-dir"), Test_MIBs},
                                        program_folder.path());
    EXPECT_EQ(from_options.exit_code, 0);
    EXPECT_EQ(from_options.warnings, expected);

    EXPECT_EQ(Run_Validate({QStringLiteral("validate"), project_folder, QStringLiteral("--mib-dir")}, program_folder.path()).exit_code, 2);
}

} // namespace
