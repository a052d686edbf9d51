/*
 * Collects a project's parameters, enabled requests, check results, compiled image and kept sent
 * images into one report structure, then draws that structure as a PDF. Gathering does the
 * reading, checking and compiling; the drawing half needs just the finished structure and the text
 * table. The painter class runs the same layout twice over one writer, first without a painter to
 * count the pages and then with one to draw them. Both passes must therefore break pages at the
 * same places, so height and page decisions stay outside the drawing conditions.
 */
#include "report/commissioning_report.h"

#include "workspace/text_ids.h"

#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/image_dump.h"
#include "format/snmp_reading.h"
#include "format/snmp_request_table.h"
#include "snmp/mib_checks.h"
#include "snmp/mib_objects.h"
#include "snmp/project_findings.h"
#include "update/sent_images.h"
#include "workspace/input_file.h"
#include "workspace/product_identity.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <functional>

namespace {

QString Dotted(const std::array<QString, 4>& bytes)
{
    return QStringList(bytes.begin(), bytes.end()).join(QLatin1Char('.'));
}

// The value is only tested for emptiness, so the secret itself does not reach the returned text.
QString Set_Or_Empty(const QString& value, const UI_Text_Table& texts)
{
    return texts[value.isEmpty() ? Text_Report_Empty : Text_Report_Set];
}

// Secrets as set or empty only: a report travels further than the project.
QString Credentials(const SNMP_Request& row, const UI_Text_Table& texts)
{
    if (Read_Version(row[SNMP_Field::Version]) != SNMP_Version::V3)
        return texts[row[SNMP_Field::Community_String].isEmpty() ? Text_Report_Community_Empty : Text_Report_Community_Set];
    const SNMP_Security level = Read_Security_Level(row[SNMP_Field::Security_Level]);
    QString text = row[SNMP_Field::User] + QStringLiteral(", ")
                   + SNMP_Device_Value(static_cast<int>(SNMP_Field::Security_Level), row[SNMP_Field::Security_Level]);
    if (Has_Auth(level))
        text += QLatin1Char(' ') + SNMP_Device_Value(static_cast<int>(SNMP_Field::Auth_Mode), row[SNMP_Field::Auth_Mode]);
    if (Has_Priv(level))
        text += QLatin1Char('/') + SNMP_Device_Value(static_cast<int>(SNMP_Field::Priv_Mode), row[SNMP_Field::Priv_Mode]);
    // "passwords set" when every password the level uses is; else each one named.
    const bool auth_set = !row[SNMP_Field::Auth_Pass].isEmpty();
    // A level without privacy counts as having its password set; otherwise a row that uses
    // authentication alone could not reach the short "all set" text.
    const bool priv_set = !Has_Priv(level) || !row[SNMP_Field::Priv_Pass].isEmpty();
    // If one password is missing both places are filled in: with privacy they read set or empty,
    // without it the second is "-". A level without authentication gets no password text.
    if (Has_Auth(level))
        text += QStringLiteral(", ")
                + (auth_set && priv_set ? texts[Text_Report_Passwords_All_Set]
                                        : texts[Text_Report_Passwords_Set].arg(
                                              Set_Or_Empty(row[SNMP_Field::Auth_Pass], texts),
                                              Has_Priv(level) ? Set_Or_Empty(row[SNMP_Field::Priv_Pass], texts)
                                                              : QStringLiteral("-")));
    return text;
}

// Names follow the order of the list below: change and timer ticked give those two names with a
// comma between, nothing ticked gives "-".
QString Triggers(const SNMP_Request& row, const UI_Text_Table& texts)
{
    QStringList names;
    const std::pair<SNMP_Field, int> triggers[] = {
        {SNMP_Field::On_Change, Text_Report_Trigger_Change},
        {SNMP_Field::On_Command, Text_Report_Trigger_Command},
        {SNMP_Field::On_Timer, Text_Report_Trigger_Timer},
        {SNMP_Field::Cancel, Text_Report_Trigger_Cancel},
    };
    for (const auto& [field, text] : triggers)
        if (Read_Check_Box(static_cast<int>(field), row[field]))
            names << texts[text];
    return names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
}

QString Device_Value(const SNMP_Request& row, SNMP_Field field)
{
    return SNMP_Device_Value(static_cast<int>(field), row[field]);
}

// `index` counts from 0 and the reported row from 1, so index 4 becomes row 5. The MIB name stays
// empty here; the gathering loop adds it, because it needs the loaded modules.
Report_Request Report_Row(const SNMP_Request& row, int index, const UI_Text_Table& texts)
{
    Report_Request r;
    r.row = index + 1;
    r.agent = row[SNMP_Field::IP_Address];
    r.version = Device_Value(row, SNMP_Field::Version);
    r.oid = row[SNMP_Field::OID];
    r.mode = Device_Value(row, SNMP_Field::Mode);
    r.triggers = Triggers(row, texts);
    // The number cells are parsed and printed again, so the report shows the number read from the
    // cell and not the text typed into it.
    r.time = QString::number(Read_Number(SNMP_Field::Time, row[SNMP_Field::Time]));
    r.position = QString::number(Read_Number(SNMP_Field::Position, row[SNMP_Field::Position]));
    r.bytes = QString::number(Read_Number(SNMP_Field::Number_Bytes, row[SNMP_Field::Number_Bytes]));
    r.conversion = Device_Value(row, SNMP_Field::ConvertFrom);
    r.credentials = Credentials(row, texts);
    r.mnemonic = row[SNMP_Field::Mnemonic];
    return r;
}

// Pads with zeros to eight hex digits, in lower case: the value 0x1A2B comes out as 0x00001a2b.
QString Checksum_Text(quint32 checksum)
{
    return QStringLiteral("0x%1").arg(checksum, 8, 16, QLatin1Char('0'));
}

QString End_Text(const Sent_Image& s, const UI_Text_Table& texts)
{
    // The exit code matters for Exited only; Unknown leaves the switch for the text below it.
    switch (s.end) {
    case Sent_Image::End::Exited: return texts[Text_Report_End_Exited].arg(s.exit_code);
    case Sent_Image::End::Crashed: return texts[Text_Report_End_Crashed];
    case Sent_Image::End::Still_Running: return texts[Text_Report_End_Still_Running];
    case Sent_Image::End::Unknown: break;
    }
    return texts[Text_Report_End_Unknown];
}

// A kept image as dump reads it: one that is no longer an image says so in its checksum.
Report_Update Report_Update_Of(const Sent_Image& s, const UI_Text_Table& texts)
{
    Report_Update u;
    u.sent = s.sent;
    u.address = s.address;
    u.options = s.Options();
    u.outcome = End_Text(s, texts);
    // Asked of the file system, so the size is shown even when the read below gives nothing; a
    // file that is gone counts as 0.
    u.size = QFileInfo(s.image_path).size();
    if (const Input_Bytes image = Read_Input_File_Of_Size(s.image_path, Image_Size); image) {
        const Image_Dump dump = Decode_Image(*image);
        u.requests = static_cast<int>(dump.requests.size());
        u.checksum = dump.Verdict() ? Checksum_Text(dump.checksum_stored)
                                  : texts[Text_Report_Not_An_Image].arg(Checksum_Text(dump.checksum_stored));
    } else {
        u.checksum = QStringLiteral("-");
    }
    return u;
}

} // namespace

// An error return is kept for a missing folder and for parameters, request table or compiler
// settings that do not load. A failed check or build goes into the report instead, and the updates
// and requests are still gathered.
Result<Commissioning_Report> Gather_Commissioning_Report(const QString& project_folder,
                                                         const QString& compiler_settings_file,
                                                         const QStringList& mib_folders, const UI_Text_Table& texts)
{
    if (!QFileInfo(project_folder).isDir())
        return Text_Error(project_folder, Text_No_Such_Folder);
    const Project_Files files = Set_Files(project_folder);
    Commissioning_Report report;
    report.project_name = QDir(project_folder).dirName();
    report.made = QDateTime::currentDateTime();
    report.configurator_version = QString::fromLatin1(Software_Version);

    Result<Communication_Parameters> parameters = Load_Par_Gen(files.par_gen);
    if (!parameters)
        return parameters.error();
    report.parameters = *parameters;
    // Reached only after a successful load, so a set flag means the parameters above were obtained
    // without a file, and the report says so beside them.
    report.parameters_file_missing = !QFileInfo::exists(files.par_gen);
    SNMP_Request_Table table;
    const Result<SNMP_Table_File> loaded = Load_SNMP_Table(table, files.snmp_agent);
    if (!loaded)
        return loaded.error();

    const Result<Compiler_Settings> settings = Load_Compiler_Settings(compiler_settings_file);
    if (!settings)
        return settings.error();
    // validate's own findings, and as Update Device: no image of a project that fails a check, so none
    // is described either.
    const Project_Findings findings =
        Find_Project_Problems(files, report.parameters, table, *loaded, mib_folders, texts);
    report.warnings = findings.file_remarks + findings.warnings;
    report.mib_checks_complete = findings.mib_checks_complete;
    // One of three branches runs. A failed check fills both check_failure and image_error, a
    // failed build fills image_error alone, and success sets image_built with the image's numbers.
    // The painter prints image_error whenever image_built is false, so a new branch must fill one
    // or the other.
    if (!findings.checks) {
        report.check_failure = Error_Text(findings.checks.error(), texts);
        report.image_error = texts[Text_Report_Image_Check_Fails];
    } else if (const Result<QByteArray> image = Compile_Configuration(files.par_gen, table, *settings, texts); !image) {
        report.image_error = texts[Text_Report_Image_Not_Built] + Compile_Error_Sentence(image.error(), texts);
    } else {
        const Image_Dump dump = Decode_Image(*image);
        report.image_built = true;
        report.image_size = image->size();
        report.image_checksum = dump.checksum_stored;
        report.image_requests = static_cast<int>(dump.block.request_count);
    }
    // The OIDs' names from every module there is, the shipped standard ones too.
    const MIB_Objects mib = Read_MIB_Objects(mib_folders);
    const MIB_Checks checks(mib);

    const std::vector<Sent_Image> sent = Sent_Images(project_folder);
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        report.updates.push_back(Report_Update_Of(*it, texts));

    // Rows after the leading run are left out even when enabled. Disabled rows within it are
    // skipped but still counted: with rows 1 and 3 enabled and 2 disabled, the report shows 1 and
    // 3.
    const int run = table.Leading_Run();
    for (int i = 0; i < run; ++i) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(i)];
        if (!Is_Enabled(row))
            continue;
        Report_Request r = Report_Row(row, i, texts);
        if (!mib.objects.empty()) {
            // An object named sysDescr with suffix "0" is reported as "sysDescr.0"; an empty
            // suffix adds no dot.
            QString suffix;
            const QString numeric = checks.Numeric_OID(r.oid);
            // Only an object that holds a value names the request: "iso.3.6..." tells the reader nothing.
            const SNMP_Object* object = Find_MIB_Object(mib.objects, numeric, &suffix);
            if (object && object->leaf && !object->name.isEmpty())
                r.mib_name = suffix.isEmpty() ? object->name : object->name + QLatin1Char('.') + suffix;
        }
        report.requests.push_back(std::move(r));
    }
    return report;
}

QPageSize::PageSizeId Report_Page_Size(const QLocale& locale)
{
    // Qt also knows a UK imperial system, which gets A4 like the metric one.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

namespace {

// Lays the report out on pages and, on the second pass, draws it: the first pass only counts the
// pages, so that every page can say "Page N of M".
class Report_Painter {
public:
    Report_Painter(QPdfWriter& writer, const Commissioning_Report& report, const UI_Text_Table& texts)
        : writer_(writer), report_(report), texts_(texts)
    {
    }

    // Runs one pass and returns its page count. A null painter means counting, when `pages` is not
    // yet known; the count returned is then passed to the drawing pass. Fonts, page counter and
    // cursor are set afresh, so one object can do both.
    int Lay_Out(QPainter* painter, int pages)
    {
        painter_ = painter;
        pages_ = pages;
        page_ = 0;
        // The printable area in the writer's pixels, so page size, orientation, margins and
        // resolution must be set before this call. Only its size is used, as painting starts at
        // 0,0 inside the margins.
        const QRect page = writer_.pageLayout().paintRectPixels(writer_.resolution());
        width_ = page.width();
        bottom_ = page.height();
        body_font_ = QFont(QStringLiteral("DejaVu Sans"));
        body_font_.setPointSizeF(8);
        small_font_ = body_font_;
        small_font_.setPointSizeF(7);
        bold_font_ = body_font_;
        bold_font_.setBold(true);
        heading_font_ = bold_font_;
        heading_font_.setPointSizeF(11);
        title_font_ = bold_font_;
        title_font_.setPointSizeF(16);
        // Measured against the writer, not the screen: at 300 dots per inch 8 points are about 33
        // pixels.
        line_ = QFontMetricsF(body_font_, &writer_).height();
        gap_ = line_ * 0.6;
        Start_Page();

        Text_Line(texts_[Text_Report_Title] + QStringLiteral(": ") + report_.project_name, title_font_);
        y_ += gap_;
        Pairs({{texts_[Text_Report_Project], report_.project_name},
               {texts_[Text_Report_Date], Date_Text(report_.made)},
               {texts_[Text_Report_Version], report_.configurator_version}});
        Parameters();
        Image();
        Checks();
        Updates();
        Requests();
        // The counter starts at 0, so a report ending with page_ at 2 has 3 pages.
        return page_ + 1;
    }

private:
    struct Column {
        QString title;
        double share; // of the page's width
    };

    static QString Date_Text(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

    bool Drawing() const { return painter_ != nullptr; }

    // Draws the page's header and footer on the drawing pass and puts the cursor at the top of the
    // body on both. During counting the page total reads 0, which has no effect because this text
    // is not measured.
    void Start_Page()
    {
        y_ = 0;
        const QString title = texts_[Text_Report_Title] + QStringLiteral(": ") + report_.project_name;
        const QString page = texts_[Text_Report_Page].arg(page_ + 1).arg(pages_);
        const QString footer = texts_[Text_Report_Footer].arg(Date_Text(report_.made), report_.configurator_version);
        const double small = QFontMetricsF(small_font_, &writer_).height();
        if (Drawing()) {
            painter_->setFont(small_font_);
            painter_->drawText(QRectF(0, 0, width_, small), Qt::AlignLeft | Qt::AlignVCenter, title);
            painter_->drawText(QRectF(0, 0, width_, small), Qt::AlignRight | Qt::AlignVCenter, page);
            painter_->drawLine(QPointF(0, small * 1.2), QPointF(width_, small * 1.2));
            painter_->drawText(QRectF(0, bottom_ - small, width_, small), Qt::AlignLeft | Qt::AlignVCenter, footer);
        }
        // With small text 30 pixels high, the header takes 0 to 30, its rule lies at 36 and the
        // body starts at 60; the body stops 45 above the bottom, where the footer takes the last
        // 30.
        y_ = small * 2;
        limit_ = bottom_ - small * 1.5;
    }

    void New_Page()
    {
        // Only the drawing pass opens a page in the writer; the counter and the cursor move in
        // both, which keeps the passes in step.
        if (Drawing())
            writer_.newPage();
        ++page_;
        Start_Page();
    }

    // Room for `height` below the cursor, on a new page when this one is full.
    void Need(double height)
    {
        // The second test is false while the cursor is still where Start_Page put it, so an item
        // taller than a page does not leave a blank page before it.
        if (y_ + height > limit_ && y_ > QFontMetricsF(small_font_, &writer_).height() * 2)
            New_Page();
    }

    // Lays `text` out in `width`, wrapping at word boundaries (anywhere within a word too long for
    // the line, as an OID can be), and draws it at `at` on the drawing pass. Returns its height.
    double Paragraph(const QString& text, const QFont& font, double width, QPointF at)
    {
        // QTextLayout starts a new line at the line separator character, not at '\n'. The OID
        // cells depend on this to put the MIB name below the OID.
        QString lines = text;
        lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(lines, font, &writer_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            l.setPosition(QPointF(0, height));
            height += l.height();
        }
        layout.endLayout();
        if (Drawing())
            layout.draw(painter_, at);
        return height;
    }

    void Text_Line(const QString& text, const QFont& font)
    {
        // The text is measured with the painter set aside, so that Paragraph cannot draw before
        // its height is known.
        const bool drawing = Drawing();
        QPainter* painter = painter_;
        painter_ = nullptr;
        const double height = Paragraph(text, font, width_, {});
        // Must be back before Need, because a page break asks Drawing() whether to open a real
        // page; y_ is read after Need, since a break moves it to the new page.
        painter_ = painter;
        Need(height);
        if (drawing)
            Paragraph(text, font, width_, QPointF(0, y_));
        y_ += height;
    }

    void Heading(const QString& text)
    {
        y_ += gap_;
        // A heading never stands alone at the foot of a page.
        Need(QFontMetricsF(heading_font_, &writer_).height() + line_ * 3);
        Text_Line(text, heading_font_);
        y_ += gap_ / 2;
    }

    void Pairs(const std::vector<std::pair<QString, QString>>& pairs)
    {
        for (const auto& [name, value] : pairs)
            Row({name, value}, {0.22, 0.78}, body_font_);
    }

    // One table row: each cell wraps within its column; the row takes its tallest cell's height.
    // Returns false, drawing nothing, when it needed a new page, so a table can repeat its header.
    bool Row(const QStringList& cells, const std::vector<double>& shares, const QFont& font, bool keep_page = false)
    {
        const double pad = line_ * 0.2;
        // One width for each share. The cells index this list, so a row must not have more cells
        // than shares.
        std::vector<double> widths;
        for (double share : shares)
            widths.push_back(width_ * share);
        QPainter* painter = painter_;
        painter_ = nullptr;
        double height = 0;
        for (qsizetype i = 0; i < cells.size(); ++i)
            height = std::max(height, Paragraph(cells[i], font, widths[static_cast<size_t>(i)] - 2 * pad, {}));
        painter_ = painter;
        height += 2 * pad;
        // Stands outside the drawing condition so that both passes break alike. With keep_page the
        // row is drawn even past the limit, which lets a row taller than a page through at the
        // second try instead of being refused again.
        if (y_ + height > limit_ && !keep_page) {
            New_Page();
            return false;
        }
        if (Drawing()) {
            double x = 0;
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const double w = widths[static_cast<size_t>(i)];
                Paragraph(cells[i], font, w - 2 * pad, QPointF(x + pad, y_ + pad));
                x += w;
            }
            // A pen of width 0 draws a line one pixel wide. Black is put back afterwards because
            // text takes the painter's pen, and the next cells would come out grey.
            painter_->setPen(QPen(Qt::lightGray, 0));
            painter_->drawLine(QPointF(0, y_ + height), QPointF(width_, y_ + height));
            painter_->setPen(QPen(Qt::black, 0));
        }
        y_ += height;
        return true;
    }

    // A table whose header row stands again at the top of every page it continues on.
    void Table(const std::vector<Column>& columns, const std::vector<QStringList>& rows)
    {
        QStringList titles;
        std::vector<double> shares;
        for (const Column& c : columns) {
            titles << c.title;
            shares.push_back(c.share);
        }
        const auto header = [&] { Row(titles, shares, bold_font_, true); };
        Need(line_ * 3);
        header();
        for (const QStringList& cells : rows)
            if (!Row(cells, shares, body_font_)) {
                // Row has already opened the new page when it returns false, so the header goes
                // first and the refused row follows, this time with keep_page.
                header();
                Row(cells, shares, body_font_, true);
            }
    }

    QString Gateway(const std::array<QString, 4>& address, bool on) const
    {
        return texts_[on ? Text_Report_Gateway_On : Text_Report_Gateway_Off].arg(Dotted(address));
    }

    void Parameters()
    {
        const Communication_Parameters& p = report_.parameters;
        Heading(texts_[Text_Report_Parameters]);
        if (report_.parameters_file_missing)
            Text_Line(texts_[Text_Report_No_Par_Gen], body_font_);
        Text_Line(texts_[Text_Report_SNMP_Side], bold_font_);
        Pairs({{texts_[Text_Report_IP_Address], Dotted(p.SNMP_Agent_IP)},
               {texts_[Text_Report_Subnet_Mask], Dotted(p.SNMP_Agent_SM)},
               {texts_[Text_Report_Gateway], Gateway(p.SNMP_Agent_GAT, p.SNMP_Agent_EN_GAT)},
               {texts_[Text_Report_Station_Name], p.SNMP_Name_of_Station}});
        Text_Line(texts_[Text_Report_Modbus_Side], bold_font_);
        Pairs({{texts_[Text_Report_IP_Address], Dotted(p.Modbus_TCP_Slave_IP)},
               {texts_[Text_Report_Subnet_Mask], Dotted(p.Modbus_TCP_Slave_SM)},
               {texts_[Text_Report_Gateway], Gateway(p.Modbus_TCP_Slave_GAT, p.Modbus_TCP_Slave_EN_GAT)},
               {texts_[Text_Report_Port], p.Modbus_TCP_Slave_Port}});
    }

    void Image()
    {
        Heading(texts_[Text_Report_Image]);
        if (!report_.image_built) {
            Text_Line(report_.image_error, body_font_);
            return;
        }
        Pairs({{texts_[Text_Report_Image_Size], texts_[Text_Report_Image_Size_Value].arg(report_.image_size)},
               {texts_[Text_Report_Checksum], Checksum_Text(report_.image_checksum)},
               {texts_[Text_Report_Image_Requests], QString::number(report_.image_requests)}});
    }

    void Checks()
    {
        Heading(texts_[Text_Report_Checks]);
        Text_Line(report_.check_failure.isEmpty() ? texts_[Text_Report_Checks_Passed]
                                                  : texts_[Text_Report_Check_Fails] + report_.check_failure,
                  report_.check_failure.isEmpty() ? body_font_ : bold_font_);
        // Never a pass over checks that did not run.
        if (!report_.mib_checks_complete)
            Text_Line(texts_[Text_Report_MIB_Checks_Incomplete], bold_font_);
        if (report_.warnings.isEmpty())
            return;
        Text_Line(texts_[Text_Report_Warnings].arg(report_.warnings.size()), bold_font_);
        // A warning refused at the foot of a page is drawn again on the new one, as in Table but
        // without a header row.
        for (const QString& w : report_.warnings)
            if (!Row({QStringLiteral("-"), w}, {0.02, 0.98}, body_font_))
                Row({QStringLiteral("-"), w}, {0.02, 0.98}, body_font_, true);
    }

    void Updates()
    {
        Heading(texts_[Text_Report_Updates]);
        if (report_.updates.empty()) {
            Text_Line(texts_[Text_Report_No_Updates], body_font_);
            return;
        }
        std::vector<QStringList> rows;
        // Shown in UTC with seconds, whereas the report's own date is local time to the minute.
        for (const Report_Update& u : report_.updates)
            rows.push_back({u.sent.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), u.address, u.options,
                            QString::number(u.requests), QString::number(u.size), u.checksum, u.outcome});
        Table({{texts_[Text_Report_Column_Sent], 0.14},
               {texts_[Text_Report_Column_Address], 0.12},
               {texts_[Text_Report_Column_Options], 0.14},
               {texts_[Text_Report_Image_Requests], 0.08},
               {texts_[Text_Report_Column_Size], 0.08},
               {texts_[Text_Report_Column_Checksum], 0.22},
               {texts_[Text_Report_Column_Outcome], 0.22}},
              rows);
    }

    void Requests()
    {
        // Counts the enabled rows gathered, not the rows of the table.
        Heading(texts_[Text_Report_Requests].arg(report_.requests.size()));
        if (report_.requests.empty()) {
            Text_Line(texts_[Text_Report_No_Requests], body_font_);
            return;
        }
        std::vector<QStringList> rows;
        rows.reserve(report_.requests.size());
        for (const Report_Request& r : report_.requests)
            rows.push_back({QString::number(r.row), r.agent, r.version,
                            r.mib_name.isEmpty() ? r.oid : r.oid + QLatin1Char('\n') + r.mib_name, r.mode, r.triggers,
                            r.time, r.position, r.bytes, r.conversion, r.credentials, r.mnemonic});
        // The shares add up to 1, so widening one column means narrowing another. On landscape A4
        // with 12 mm margins the width is 273 mm, and 0.175 gives the OID about 48 mm.
        Table({{texts_[Text_Report_Column_Row], 0.03},
               {texts_[Text_Report_Column_Agent], 0.08},
               {texts_[Text_Report_Column_Version], 0.03},
               {texts_[Text_Report_Column_OID], 0.175},
               {texts_[Text_Report_Column_Mode], 0.04},
               {texts_[Text_Report_Column_Triggers], 0.1},
               {texts_[Text_Report_Column_Time], 0.055},
               {texts_[Text_Report_Column_Position], 0.035},
               {texts_[Text_Report_Column_Bytes], 0.04},
               {texts_[Text_Report_Column_Conversion], 0.085},
               {texts_[Text_Report_Column_Credentials], 0.2},
               {texts_[Text_Report_Column_Mnemonic], 0.13}},
              rows);
    }

private:
    QPdfWriter& writer_;
    const Commissioning_Report& report_;
    const UI_Text_Table& texts_;
    // Null on the counting pass and while a height is measured; Drawing() tests it.
    QPainter* painter_ = nullptr;
    int pages_ = 0;
    int page_ = 0;
    double width_ = 0;
    double bottom_ = 0;
    double limit_ = 0;
    // Top of the next item, in the writer's pixels.
    double y_ = 0;
    double line_ = 0;
    double gap_ = 0;
    QFont body_font_, small_font_, bold_font_, heading_font_, title_font_;
};

} // namespace

QByteArray Commissioning_Report_Pdf(const Commissioning_Report& report, const UI_Text_Table& texts,
                                    QPageSize::PageSizeId page_size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer before `bytes` is returned; the PDF is
        // complete only once painting has ended.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(page_size));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(texts[Text_Report_Title] + QStringLiteral(": ") + report.project_name);
        writer.setCreator(QStringLiteral("Configurator SW51820 ") + report.configurator_version);
        Report_Painter layout(writer, report, texts);
        // No painter exists on the writer yet, so this pass can put nothing into the document. The
        // page total does not affect the layout, so a 0 here gives the right count.
        const int pages = layout.Lay_Out(nullptr, 0);
        QPainter painter(&writer);
        layout.Lay_Out(&painter, pages);
    }
    return bytes;
}
