// The commissioning report read back as its reader gets it: the PDF's text through pdftotext.
#include "compiler/compiler_fixture.h"

#include "compiler/image_dump.h"
#include "report/commissioning_report.h"
#include "support/chosen_language.h"
#include "support/succeeded.h"
#include "update/sent_images.h"
#include "compiler/compiler_settings.h"

#include <QLocale>
#include <QTimeZone>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What can be read out of a report. Both members stay empty if pdftotext fails, which by then is
// recorded as a test failure.
struct Pdf_Text {
    QStringList pages;     // pdftotext's pages, in order
    QString info;          // pdfinfo's lines
};

// Puts the PDF in a temporary folder and runs pdftotext and pdfinfo on it, so both tools must be
// found on the search path. Errors go through ADD_FAILURE because gtest's ASSERT macros cannot be
// used in a function that returns a value.
Pdf_Text Read_Pdf(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_s);
    Write_Test_File(file, pdf);
    Pdf_Text text;
    QProcess to_text;
    // -layout keeps the columns side by side as on the page, and the lone dash sends the text to
    // standard output.
    to_text.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
    // waitForFinished is also false when the program could not be started, so the exit code is
    // looked at only after a real end.
    if (!to_text.waitForFinished(60000) || to_text.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read the report: " << to_text.readAllStandardError().toStdString();
        return text;
    }
    text.pages = QString::fromUtf8(to_text.readAllStandardOutput()).split(u'\f');
    // pdftotext closes each page with a form feed, so splitting three pages gives four pieces. The
    // empty last one must go, or the page count would be one too high.
    if (!text.pages.isEmpty() && text.pages.last().trimmed().isEmpty())
        text.pages.removeLast();
    QProcess info;
    info.start(u"pdfinfo"_s, {file});
    // If pdfinfo does not run, info stays empty and the expectations about the paper size fail.
    info.waitForFinished(60000);
    text.info = QString::fromUtf8(info.readAllStandardOutput());
    return text;
}

// A version 3 row with user, both passwords and both modes filled in, which gives the report
// secrets to hide. Address and OID go into the XML unescaped, and the position is fixed, so two
// such rows in one project would share it.
QString V3_Row(const QByteArray& ip, const QByteArray& oid)
{
    return QString::fromUtf8(
        "<row Enable=\"Y\" IP_Address=\"" + ip + "\" Version=\"3\" Community_String=\"\" OID=\"" + oid
        + "\" Type=\"String\" Mode=\"Get\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"N\" Time=\"500\" Position=\"7\""
          " Number_Bytes=\"16\" ConvertFrom=\"None\" Cancel=\"N\" User=\"operator1\" Auth_Pass=\"authpass-9\""
          " Priv_Pass=\"privpass-9\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\""
          " Mnemonic=\"Boiler temperature\"/>");
}

// Gives each test a new project and keeps the compiler settings in a folder of their own, so
// nothing is carried over from one test to the next.
class Report : public ::testing::Test {
protected:
    Compiler_Project project;
    QTemporaryDir data;
    QString settings_file;

    void SetUp() override
    {
        settings_file = data.filePath(u"Compiler.xml"_s);
        // A fatal failure in SetUp makes gtest skip the test body, so no report is gathered
        // without its settings.
        ASSERT_TRUE(Succeeded(Save_Compiler_Settings(project.settings, settings_file)));
    }

    // For tests that expect gathering to succeed and need no MIB folders. On an error it records a
    // failure and returns an empty report, so the caller runs on. Tests that expect an error or
    // pass folders call Gather_Commissioning_Report themselves.
    Commissioning_Report Gather(const UI_Text_Table& texts) const
    {
        Result<Commissioning_Report> report = Gather_Commissioning_Report(project.dir.path(), settings_file, {}, texts);
        if (!report) {
            ADD_FAILURE() << Error_Line(report.error()).toStdString();
            return {};
        }
        return *std::move(report);
    }
};

} // namespace

// Each secret has a text of its own in the rows and must be absent from the whole PDF, while
// "community set" and "passwords set" tell the reader that there is one.
TEST_F(Report, holds_the_project_its_image_and_its_requests_but_no_secret)
{
    project.Write_Par_Gen("<SNMP_Name_of_Station>north</SNMP_Name_of_Station><Modbus_TCP_Slave_Port>1502</Modbus_TCP_Slave_Port>");
    // The third row is disabled by replacing text in its XML. Should the attribute be spelled
    // differently one day, the replacement would do nothing and the expected count of 2 enabled
    // requests would fail.
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0", "2", "sekret-community")
                       + V3_Row("10.0.0.2", "1.3.6.1.2.1.1.6.0").toUtf8()
                       + Editor_Row("10.0.0.3", "1.3.6.1.2.1.1.7.0").replace("Enable=\"Y\"", "Enable=\"N\""));
    const Image_Dump image = Decode_Image(project.Image());

    const Pdf_Text pdf = Read_Pdf(Commissioning_Report_Pdf(Gather(project.texts), project.texts, QPageSize::A4));
    const QString all = pdf.pages.join(u'\n');
    // The expected checksum is taken from the built image and padded to eight digits, so 1a2b
    // would be 0x00001A2B. The prefix is added after toUpper, which would otherwise turn its x
    // into a capital.
    const QString checksum = u"0x"_s + QString::number(image.checksum_stored, 16).toUpper().rightJustified(8, u'0');
    for (const QString& shown : {u"Commissioning report"_s, u"north"_s, u"1502"_s, u"117248 bytes"_s, checksum,
                                 u"Every check of the editors passed."_s, u"Enabled requests (2)"_s, u"10.0.0.1"_s,
                                 u"1.3.6.1.2.1.1.5.0"_s, u"community set"_s, u"operator1"_s, u"passwords set"_s,
                                 u"SHA/AES"_s, u"Boiler temperature"_s, u"change"_s, u"No update sent"_s})
        EXPECT_TRUE(all.contains(shown)) << shown.toStdString() << "\n" << all.toStdString();
    for (const QString& secret : {u"sekret-community"_s, u"authpass-9"_s, u"privpass-9"_s})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString() << " printed in the clear";
    EXPECT_FALSE(all.contains(u"1.3.6.1.2.1.1.7.0"_s)) << "a disabled row is no request of the device";
    EXPECT_TRUE(pdf.info.contains(u"(A4)"_s)) << pdf.info.toStdString();
}

// Keeps two sent images a day apart. The older one gets an end with exit code 3, the newer one is
// left without an end and must show as "not recorded".
TEST_F(Report, lists_the_updates_sent_newest_first_with_how_they_ended)
{
    project.Write_Par_Gen({});
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    const QByteArray image = project.Image();
    // A fixed time in UTC; the PDF is expected to print the same clock time.
    const QDateTime first(QDate(2027, 1, 2), QTime(9, 30, 0), Qt::UTC);
    const Result<Kept_Image> older = Keep_Sent_Image(project.dir.path(), image, u"10.0.0.10"_s, 0, false, first);
    ASSERT_TRUE(older) << Error_Line(older.error()).toStdString();
    Sent_Image ended = older->entry;
    ended.end = Sent_Image::End::Exited;
    ended.exit_code = 3;
    ASSERT_TRUE(Succeeded(Record_Update_End(project.dir.path(), ended)));
    QByteArray damaged = image;
    // XOR with a value other than zero changes the byte for certain, whatever the image holds
    // there. The size stays the same, so the image is told to be invalid by its content.
    damaged[100] = static_cast<char>(damaged[100] ^ 0x55);
    ASSERT_TRUE(Keep_Sent_Image(project.dir.path(), damaged, u"10.0.0.11"_s, 0, false, first.addDays(1)));

    const Commissioning_Report report = Gather(project.texts);
    ASSERT_EQ(report.updates.size(), 2u);
    EXPECT_EQ(report.updates[0].address, u"10.0.0.11"_s) << "newest first";
    const QString all = Read_Pdf(Commissioning_Report_Pdf(report, project.texts, QPageSize::A4)).pages.join(u'\n');
    for (const QString& shown : {u"2027-01-02 09:30:00"_s, u"10.0.0.10"_s, u"exit code 3"_s, u"2027-01-03 09:30:00"_s,
                                 u"(not a valid image)"_s, u"not recorded"_s})
        EXPECT_TRUE(all.contains(shown)) << shown.toStdString() << "\n" << all.toStdString();
}

// With 900 requests the table runs over several pages, which lets the test check the repeated
// header, the page numbers and that no row is lost at a page break.
TEST_F(Report, a_full_table_repeats_its_header_and_numbers_every_page)
{
    QByteArray rows;
    for (int i = 0; i < 900; ++i)
        rows += Editor_Row("10.0." + QByteArray::number(i / 250) + "." + QByteArray::number(i % 250 + 1),
                           "1.3.6.1.4.1.59999." + QByteArray::number(i + 1) + ".0")
                    .replace("Position=\"0\"", "Position=\"" + QByteArray::number(i * 2) + "\"");
    project.Write_Par_Gen({});
    project.Write_Rows(rows);

    const Pdf_Text pdf = Read_Pdf(Commissioning_Report_Pdf(Gather(project.texts), project.texts, QPageSize::Letter));
    ASSERT_GT(pdf.pages.size(), 2);
    const int pages = static_cast<int>(pdf.pages.size());
    for (int p = 0; p < pages; ++p) {
        const QString& page = pdf.pages[p];
        EXPECT_TRUE(page.contains(u"Page %1 of %2"_s.arg(p + 1).arg(pages))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(u"Commissioning report"_s)) << "page " << p + 1;
        // The header is not demanded on the first page, where other parts of the report come too.
        if (p > 0) {
            EXPECT_TRUE(page.contains(u"OID / MIB name"_s)) << "the table's header on page " << p + 1;
        }
    }
    const QString all = pdf.pages.join(u'\n');
    // The closing ".0" keeps request 1 from being found inside request 10. ASSERT stops at the
    // first missing request instead of reporting hundreds.
    for (int i = 1; i <= 900; ++i)
        ASSERT_TRUE(all.contains(u"1.3.6.1.4.1.59999.%1.0"_s.arg(i))) << "request " << i << " missing";
    EXPECT_TRUE(pdf.info.contains(u"(letter)"_s)) << pdf.info.toStdString();
}

// 300 is too large for a part of an address, so a check fails. That is no error of gathering: the
// report still comes, tells the failure and leaves out the image with its checksum.
TEST_F(Report, a_failing_check_is_told_and_no_image_described)
{
    project.Write_Par_Gen({});
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0") + Editor_Row("10.0.0.300", "1.3.6.1.2.1.1.6.0"));

    const Commissioning_Report report = Gather(project.texts);
    EXPECT_FALSE(report.check_failure.isEmpty());
    EXPECT_FALSE(report.image_built);
    const QString all = Read_Pdf(Commissioning_Report_Pdf(report, project.texts, QPageSize::A4)).pages.join(u'\n');
    EXPECT_TRUE(all.contains(u"A check fails: "_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"No image is built while a check fails"_s)) << all.toStdString();
    EXPECT_FALSE(all.contains(u"Checksum"_s)) << all.toStdString();
}

// One folder resolves the OID, the other holds a module with an import that cannot be found. The
// name must still be given, while mib_checks_complete turns false and the PDF says so.
TEST_F(Report, names_oids_by_the_mib_modules_and_never_passes_checks_that_could_not_run)
{
    project.Write_Par_Gen({});
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.4.1.59991.1.1.0"));
    // The folder names are joined by the compiler, which requires SW_SOURCE_DIR to be a string
    // literal.
    const QStringList mib_folders = {QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs"),
                                     QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs_partial")};
    const Result<Commissioning_Report> report =
        Gather_Commissioning_Report(project.dir.path(), settings_file, mib_folders, project.texts);
    ASSERT_TRUE(report) << Error_Line(report.error()).toStdString();
    EXPECT_FALSE(report->mib_checks_complete) << "SW-PARTIAL-MIB imports from a module no folder holds";
    ASSERT_EQ(report->requests.size(), 1u);
    EXPECT_EQ(report->requests[0].mib_name, u"SW-TEST-MIB::swTestTemperature.0"_s);
    const QString all = Read_Pdf(Commissioning_Report_Pdf(*report, project.texts, QPageSize::A4)).pages.join(u'\n');
    EXPECT_TRUE(all.contains(u"Not every MIB check could run"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"SW-PARTIAL-MIB"_s)) << "the module's own warning line: " << all.toStdString();
}

TEST_F(Report, a_project_file_that_cannot_be_read_gives_no_report)
{
    // The XML breaks off inside a tag, so parsing fails and the error has to carry the file and a
    // line counted from 1.
    Write_Test_File(project.Snmp_Agent(), "<SNMP_Agent_Access><row");
    const Result<Commissioning_Report> report =
        Gather_Commissioning_Report(project.dir.path(), settings_file, {}, project.texts);
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().file, project.Snmp_Agent());
    EXPECT_GT(report.error().line, 0);
}

// The Italian table goes into both steps, gathering and printing, because both take texts from it.
// A single request fits on one page, hence "Pagina 1 di 1".
TEST_F(Report, speaks_the_chosen_language)
{
    const Result<UI_Text_Table> italian = Choose_Italian(data.path());
    ASSERT_TRUE(italian) << Error_Line(italian.error()).toStdString();
    project.Write_Par_Gen({});
    project.Write_Rows(Editor_Row("10.0.0.1", "1.3.6.1.2.1.1.5.0"));
    const QString all = Read_Pdf(Commissioning_Report_Pdf(Gather(*italian), *italian, QPageSize::A4)).pages.join(u'\n');
    for (const QString& shown : {u"Rapporto di messa in servizio"_s, u"Pagina 1 di 1"_s, u"Parametri di comunicazione"_s,
                                 u"community impostata"_s})
        EXPECT_TRUE(all.contains(shown)) << shown.toStdString() << "\n" << all.toStdString();
}

// The territory decides, not the language: English gives A4 for the United Kingdom and Letter for
// the United States.
TEST(Report_Page_Size, is_letter_where_the_locale_measures_in_us_units)
{
    const std::pair<QLocale::Language, QLocale::Territory> a4[] = {
        {QLocale::Italian, QLocale::Italy}, {QLocale::English, QLocale::UnitedKingdom}, {QLocale::German, QLocale::Germany}};
    for (const auto& [language, territory] : a4)
        EXPECT_EQ(Report_Page_Size(QLocale(language, territory)), QPageSize::A4) << QLocale(language, territory).name().toStdString();
    EXPECT_EQ(Report_Page_Size(QLocale(QLocale::English, QLocale::UnitedStates)), QPageSize::Letter);
}
