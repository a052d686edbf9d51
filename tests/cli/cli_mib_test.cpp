// validate with MIB folders: the rows checked against the objects of the modules, as warnings.
#include "compiler/compiler_fixture.h"
#include "support/qstring_printer.h"
#include "support/succeeded.h"

#include "cli/cli_commands.h"
#include "format/snmp_vocabulary.h"
#include "workspace/application_settings.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Validates projects whose rows point at objects of test MIB modules and compares the warnings
// with an exact list. Run_Validate runs the command in this process and keeps the warning lines of
// standard error in order; the tests build the expected lines from the program's own texts and the
// reason for each row. Modules come from folders given with --mib-dir, from the folder in the
// saved settings or from the mibs folder in the program folder, and each test sets up its own
// program folder for that. Rows that do not fit leave the exit code at 0.
const QString Test_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
const QString Fixture_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/fixtures");

struct Run_Result {
    int exit_code = -1;
    QString out;
    QStringList warnings; // the lines of standard error that start with "warning:"
};

// Standard error goes into a local string and only its warning lines are handed on. Other messages
// are dropped, so a failure of the command shows in exit_code alone.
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
    // Editor_Row reads Int in 2 bytes: enough for an Integer32 of -100..100, not for a Counter64;
    // a scalar needs its .0.
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.4.1.59992.1.4.0", "2", "public", "0")
                       + Editor_Row("10.0.0.1", "1.3.6.1.4.1.59992.1.4", "2", "public", "4")
                       + Editor_Row("10.0.0.1", "1.3.6.1.4.1.59992.1.1.0", "2", "public", "8"));
    const UI_Text_Table texts;
    // Builds one whole warning as the program words it: row number, column title and reason
    // between the fixed texts. Taking them from the table keeps the test right when a text is
    // reworded.
    const auto line = [&texts](int row, SNMP_Field field, const QString& why) {
        return QStringLiteral("warning: ") + texts[1210] + QString::number(row) + texts[1211]
               + texts[SNMP_Field_Title(static_cast<int>(field))] + texts[1212] + why;
    };
    // Row 1 is absent because it fits: 2 bytes hold -32768 to 32767, more than -100 to 100. Row 2
    // lacks the final .0, and row 3 reads a Counter64, 64 bits or 8 bytes, into 2.
    const QStringList expected = {
        line(2, SNMP_Field::OID, QStringLiteral("A scalar object has the one instance .0: SW-FIXTURE-MIB::swFixLevel.0")),
        line(3, SNMP_Field::Number_Bytes,
             QStringLiteral("SW-FIXTURE-MIB::swFixUptime has the syntax Counter64; it needs Num Bytes of at least 8")),
    };
    const QString project_folder = project.dir.path();

    // Without a MIB folder the same rows give no warning, so those below come from the modules and
    // not from the ordinary checks.
    const Run_Result without = Run_Validate({QStringLiteral("validate"), project_folder}, program_folder.path());
    EXPECT_EQ(without.exit_code, 0) << without.out.toStdString();
    EXPECT_EQ(without.warnings, QStringList());

    // The option may follow the project folder, may be repeated and takes its value in either
    // form; the folders add up.
    const Run_Result given = Run_Validate({QStringLiteral("validate"), project_folder, QStringLiteral("--mib-dir"), Test_MIBs,
                                  QStringLiteral("--mib-dir=") + Fixture_MIBs},
                                 program_folder.path());
    EXPECT_EQ(given.exit_code, 0);
    EXPECT_EQ(given.out, QStringLiteral("OK\n"));
    EXPECT_EQ(given.warnings, expected);

    // The options' MIB folder is searched as well.
    Application_Settings settings;
    // The fixture folder now comes from the settings file of this program folder and no longer
    // from the arguments. The same warnings therefore prove that the saved folder is searched
    // along with the one given.
    settings.mib_folder = Fixture_MIBs;
    ASSERT_TRUE(Succeeded(Save_Setting(settings, Locate_Workspace(program_folder.path())->settings_file)));
    const Run_Result from_options = Run_Validate({QStringLiteral("validate"), project_folder, QStringLiteral("--mib-dir"), Test_MIBs},
                                        program_folder.path());
    EXPECT_EQ(from_options.exit_code, 0);
    EXPECT_EQ(from_options.warnings, expected);

    // An option without its value is a usage error, even though the settings would supply a
    // folder.
    EXPECT_EQ(Run_Validate({QStringLiteral("validate"), project_folder, QStringLiteral("--mib-dir")}, program_folder.path()).exit_code, 2);
}

} // namespace

namespace {

const QString Unlinked_MIBs = QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs_unlinked");

// A module that imports one no folder holds: one warning names it with the checks that could not
// run, the object of a lost syntax is known, and the OK says that not every check ran.
TEST(Cli_Validate_MIB, names_each_module_not_linked_whole_and_the_checks_that_could_not_run)
{
    // The program's own base modules beside it, as an installed program has them.
    QTemporaryDir program_folder;
    // The arguments below do not name this folder: the program has to find it beside itself.
    const QString shipped = program_folder.filePath(QStringLiteral("mibs"));
    ASSERT_TRUE(QDir().mkpath(shipped));
    // Each copy is asserted because a base module that is missing would add warnings of its own
    // and hide the cause.
    for (const QString& name : QDir(QStringLiteral(SW_SOURCE_DIR "/mibs")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(SW_SOURCE_DIR "/mibs/") + name, shipped + QLatin1Char('/') + name));
    Compiler_Project project;
    // The first OID has a syntax from the missing module, the second can be checked and fits, and
    // the third belongs to no known object. So rows 1 and 3 are warned about and row 2 is not.
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.4.1.59994.1.0", "2", "public", "0")
                       + Editor_Row("10.0.0.1", "1.3.6.1.4.1.59994.2.0", "2", "public", "4")
                       + Editor_Row("10.0.0.1", "1.3.6.1.4.1.59994.9.0", "2", "public", "8"));
    const QStringList arguments{QStringLiteral("validate"), project.dir.path(), QStringLiteral("--mib-dir"), Test_MIBs,
                                QStringLiteral("--mib-dir"), Unlinked_MIBs};
    const Run_Result r = Run_Validate(arguments, program_folder.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, QStringLiteral("OK, but not every MIB check could run (see the warnings)\n"));
    const UI_Text_Table texts;
    // A pattern for the row warnings: the first arg call fills %1 with the row, the second fills
    // %2 with the column title.
    const QString row = QStringLiteral("warning: ") + texts[1210] + QStringLiteral("%1") + texts[1211] + QStringLiteral("%2")
                        + texts[1212];
    const QStringList expected = {
        QStringLiteral("warning: SW-UNLINKED-MIB: imports SW-MISSING-TC, which no MIB folder holds; 1 of its objects have a "
                       "syntax that no loaded module defines: their rows get no Type and Num Bytes check; 2 of its nodes are "
                       "not in the tree: rows with their OIDs get no check"),
        row.arg(1).arg(texts[SNMP_Field_Title(static_cast<int>(SNMP_Field::Type))])
            + QStringLiteral("SW-UNLINKED-MIB::swUnlinkedName has a syntax that no loaded module defines (SW-MISSING-TC would "
                             "tell): its Type and Num Bytes are not checked"),
        row.arg(3).arg(texts[SNMP_Field_Title(static_cast<int>(SNMP_Field::OID))])
            + QStringLiteral("No object of the loaded MIB modules has this OID; MIB modules not linked whole, so some checks "
                             "could not run: SW-UNLINKED-MIB"),
    };
    // Lists are equal only with the same lines in the same order, so the module's warning must
    // come before those of the rows, and once.
    EXPECT_EQ(r.warnings, expected);

    QStringList json = arguments;
    json << QStringLiteral("--json");
    const Run_Result as_json = Run_Validate(json, program_folder.path());
    const QJsonObject result = QJsonDocument::fromJson(as_json.out.toUtf8()).object()[QStringLiteral("result")].toObject();
    // Two separate answers: the rows are valid as far as they were checked, but not every check
    // could run. A script that reads valid alone would miss the second.
    EXPECT_EQ(result[QStringLiteral("mib_checks_complete")], QJsonValue(false)) << as_json.out.toStdString();
    EXPECT_EQ(result[QStringLiteral("valid")], QJsonValue(true)) << as_json.out.toStdString();
}

} // namespace
