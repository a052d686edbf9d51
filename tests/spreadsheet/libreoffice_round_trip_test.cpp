// A real spreadsheet as the client of the workbook: LibreOffice opens our file and saves it again,
// as .xlsx and by way of .ods, and the import gives back every value exactly.
#include "format/snmp_workbook.h"

#include "support/awkward_table.h"
#include "support/qstring_printer.h"

#include "workspace/ui_text_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A conversion may take long on a loaded machine; ctest's time-out is the real limit.
constexpr int Conversion_Ms = 10 * 60 * 1000;

// Runs soffice headless with a profile of its own, so that parallel runs do not share one.
bool Convert(const QString& soffice, const QString& profile, const QString& format, const QString& out_dir,
             const QStringList& files, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                       QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                       QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), out_dir}
                               + files);
    const bool finished = process.waitForFinished(Conversion_Ms);
    *output = QString::fromLocal8Bit(process.readAll());
    if (!finished)
        process.kill();
    return finished && process.exitCode() == 0;
}

// Where two tables first differ, for a message a person can read.
std::string First_Difference(const SNMP_Request_Table& a, const SNMP_Request_Table& b)
{
    for (size_t r = 0; r < a.rows.size(); ++r)
        for (int f = 0; f < SNMP_Field_Count; ++f)
            if (a.rows[r].field[size_t(f)] != b.rows[r].field[size_t(f)])
                return "row " + std::to_string(r + 1) + " " + SNMP_Field_Name(f) + ": \""
                       + a.rows[r].field[size_t(f)].toStdString() + "\" became \"" + b.rows[r].field[size_t(f)].toStdString() + '"';
    return "none";
}

} // namespace

TEST(LibreOffice_Round_Trip, a_workbook_saved_again_as_xlsx_and_through_ods_imports_to_the_same_xml_but_for_check_boxes_read_as_pasted)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "soffice not found: scripts/install_deps.sh installs libreoffice-calc-nogui";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SNMP_Request_Table awkward = Awkward_Table();
    const UI_Text_Table texts;
    const Result<void> saved = Save_SNMP_Table_Workbook(awkward, dir.filePath(QStringLiteral("direct.xlsx")), texts);
    ASSERT_TRUE(saved) << saved.error().Text().toStdString();
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("direct.xlsx")), dir.filePath(QStringLiteral("via_ods.xlsx"))));
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString ods_dir = dir.filePath(QStringLiteral("ods"));
    const QString out_dir = dir.filePath(QStringLiteral("out"));
    QString output;
    ASSERT_TRUE(Convert(soffice, profile, QStringLiteral("ods"), ods_dir, {dir.filePath(QStringLiteral("via_ods.xlsx"))}, &output))
        << output.toStdString();
    ASSERT_TRUE(Convert(soffice, profile, QStringLiteral("xlsx"), out_dir,
                        {dir.filePath(QStringLiteral("direct.xlsx")), ods_dir + QStringLiteral("/via_ods.ods")}, &output))
        << output.toStdString();

    // LibreOffice 7.4 itself drops a tab from a cell when it writes .xlsx from .ods (the .ods still
    // holds it); every other value comes back, a check box's TRUE read as a paste reads it.
    const SNMP_Request_Table table = Check_Boxes_As_Pasted(awkward);
    SNMP_Request_Table without_tabs = table;
    for (SNMP_Request& row : without_tabs.rows)
        for (QString& value : row.field)
            value.remove(QLatin1Char('\t'));
    for (const auto& [name, expected_table] : {std::pair{"direct.xlsx", &table}, std::pair{"via_ods.xlsx", static_cast<const SNMP_Request_Table*>(&without_tabs)}}) {
        const QByteArray expected = SNMP_Table_Bytes(*expected_table);
        const QString path = out_dir + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QFile::exists(path)) << name << ": " << output.toStdString();
        const Result<Imported_Table> imported = Read_SNMP_Table_File(path, texts);
        ASSERT_TRUE(imported) << name << ": " << Error_Line(imported.error()).toStdString();
        for (const QString& warning : imported->warnings)
            EXPECT_TRUE(warning.startsWith(texts[1302])) << name << ": " << warning.toStdString();
        EXPECT_EQ(imported->rows_read, SNMP_Table_Rows) << name;
        EXPECT_TRUE(SNMP_Table_Bytes(imported->table) == expected)
            << name << ": " << First_Difference(*expected_table, imported->table);
    }
}
