/*
 * Gets the probe requests by compiling the table into a configuration image and reading the
 * image's records back, so a probe asks for what the compiled image holds. Both builders go
 * through From_Image, which decodes the image and stops on a bad verdict, and then through
 * Probe_Requests_From_Image, which pairs each record with its enabled row. Last, Mark_Refused
 * notes on a request why its row fails the editor's check, but keeps the request in the list. A
 * failure before that step returns an error and no requests at all.
 */
#include "snmp/probe_request.h"

#include "compiler/compiler.h"
#include "compiler/configuration_image.h"
#include "compiler/image_dump.h"
#include "format/snmp_reading.h"
#include "format/snmp_validation.h"
#include "format/snmp_request_table.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace {

QString Dotted(uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

uint32_t Address_Of(const QString& text)
{
    IP_Bytes ip{};
    Parse_IP_Bytes(text, ip);
    return (uint32_t{ip[0]} << 24) | (uint32_t{ip[1]} << 16) | (uint32_t{ip[2]} << 8) | ip[3];
}

// The pool's strings are one character per byte.
QByteArray Bytes(const Dumped_String& s)
{
    // A string the dump marks as unreadable turns into empty bytes, not into an error.
    return s.readable ? s.text.toLatin1() : QByteArray();
}

Probe_Request Request_Of(const Dumped_Request& d, int table_row)
{
    namespace F = Request_Flags;
    const Work_Request& w = d.fields;
    Probe_Request r;
    r.table_row = table_row;
    r.agent = Dotted(w.agent_address);
    // Version_3 is tested first and wins when both bits are set; with neither bit the version is
    // 1.
    r.version = (w.flags & F::Version_3) ? 3 : (w.flags & F::Version_2) ? 2 : 1;
    r.community_or_user = Bytes(d.strings[Community_Or_User]);
    r.oid = Bytes(d.strings[OID_Field]);
    r.int_type = (w.flags & F::Int_Type) != 0;
    r.number_bytes = w.number_bytes;
    // 0 is Get and 1 is Set; every other number counts as Trap.
    r.mode = w.mode == 0 ? Probe_Mode::Get : w.mode == 1 ? Probe_Mode::Set : Probe_Mode::Trap;
    // Versions 1 and 2 end here and keep the default security fields of a new Probe_Request.
    if (r.version != 3)
        return r;
    // Both passwords are copied whatever the level; the flags below decide the level separately.
    r.auth_pass = Bytes(d.strings[Auth_Pass_Field]);
    r.priv_pass = Bytes(d.strings[Priv_Pass_Field]);
    // Priv counts only together with Auth: a record with Priv alone keeps the default level. A
    // clear Auth_MD5 bit means SHA, and a clear Priv_DES bit means AES.
    if (w.flags & F::Auth) {
        r.security = (w.flags & F::Priv) ? Probe_Security::Auth_Priv : Probe_Security::Auth_No_Priv;
        r.auth = (w.flags & F::Auth_MD5) ? Probe_Auth::MD5 : Probe_Auth::SHA;
        if (w.flags & F::Priv)
            r.priv = (w.flags & F::Priv_DES) ? Probe_Priv::DES : Probe_Priv::AES;
    }
    return r;
}

// Declared ahead because both builders call it before its definition at the end.
Result<std::vector<Probe_Request>> From_Image(const QByteArray& image, const SNMP_Request_Table& table);

// The check's words without the marks that open them in the editor's message box ("!! ...").
void Mark_Refused(std::vector<Probe_Request>& requests, const SNMP_Request_Table& table, const UI_Text_Table& texts)
{
    // table_row is an index into the whole table, so disabled rows left out of the requests do not
    // shift the check to a wrong row. A row that passes keeps its refusal untouched.
    for (Probe_Request& r : requests)
        if (const auto checked = Check_Request_Row(table.rows[static_cast<size_t>(r.table_row)], texts); !checked)
            r.refusal = checked.error().Text().trimmed().remove(QRegularExpression(QStringLiteral("^[!\\s]+")));
}

} // namespace

Result<std::vector<Probe_Request>> Probe_Requests_From_Image(const Image_Dump& dump, const SNMP_Request_Table& table)
{
    // The compiler skips disabled rows, so the records are the enabled rows of the run in order.
    std::vector<int> rows;
    // Rows after the leading run are left out, even when they are enabled.
    const int run = table.Leading_Run();
    for (int r = 0; r < run; ++r)
        if (Is_Enabled(table.rows[static_cast<size_t>(r)]))
            rows.push_back(r);
    // Pairing goes by order alone, so the counts must agree. With rows 0, 2 and 3 enabled, record
    // 1 belongs to row 2; one record more or less would leave a record or a row without its
    // partner.
    if (rows.size() != dump.requests.size())
        return Error{{}, 0, 0, QStringLiteral("The image holds %1 requests but the table has %2 enabled rows")
                                   .arg(dump.requests.size())
                                   .arg(rows.size())};
    std::vector<Probe_Request> requests;
    requests.reserve(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(rows[k])];
        // A record that does not come from its row would send one row's credentials for another.
        if (dump.requests[k].fields.agent_address != Address_Of(row[SNMP_Field::IP_Address]))
            return Error{{}, 0, 0, QStringLiteral("Request %1 of the image does not match row %2 of the table")
                                       .arg(k)
                                       .arg(rows[k] + 1)};
        // The request keeps the row counted from 0; only the error text above adds 1 for the
        // reader.
        requests.push_back(Request_Of(dump.requests[k], rows[k]));
    }
    return requests;
}

Result<std::vector<Probe_Request>> Build_Probe_Requests(const SNMP_Request_Table& table, const Compiler_Settings& settings,
                                                        const UI_Text_Table& texts)
{
    // The requests do not depend on the communication parameters: their defaults serve.
    const Result<QByteArray> compiled = Compile_Configuration(QString(), table, settings, texts);
    // A compile error goes to the caller unchanged, as there is no image to read requests from.
    if (!compiled)
        return compiled.error();
    Result<std::vector<Probe_Request>> requests = From_Image(*compiled, table);
    if (requests)
        Mark_Refused(*requests, table, texts);
    return requests;
}

Result<std::vector<Probe_Request>> Build_Probe_Requests_For_Project(const QString& project_folder,
                                                                    const QString& compiler_settings_file,
                                                                    const UI_Text_Table& texts)
{
    // Tested before anything is loaded, so that a wrong folder is reported as such and not as a
    // file that cannot be read.
    if (!QFileInfo(project_folder).isDir())
        return Text_Error(QDir::toNativeSeparators(project_folder), Text_No_Such_Folder);
    const Result<Compiler_Settings> settings = Load_Compiler_Settings(compiler_settings_file);
    if (!settings)
        return settings.error();
    // The files as they are, so that attributes missing from them take the compiler's defaults
    // exactly as in the image of "Update Device"; the table only numbers the rows.
    const Project_Files files = Set_Files(project_folder);
    const auto table = std::make_unique<SNMP_Request_Table>();
    // The table is loaded here for row numbers and checks, while the compiler gets the file
    // itself. The pairing therefore rests on the count and address checks in
    // Probe_Requests_From_Image.
    if (const Result<SNMP_Table_File> loaded = Load_SNMP_Table(*table, files.snmp_agent); !loaded)
        return loaded.error();
    const Result<QByteArray> compiled = Compile_Configuration(files.par_gen, files.snmp_agent, *settings, texts);
    if (!compiled)
        return compiled.error();
    Result<std::vector<Probe_Request>> requests = From_Image(*compiled, *table);
    // Runs only on success, since there is no list to mark when the image was refused or did not
    // match the table.
    if (requests)
        Mark_Refused(*requests, *table, texts);
    return requests;
}

namespace {

Result<std::vector<Probe_Request>> From_Image(const QByteArray& image, const SNMP_Request_Table& table)
{
    const Image_Dump dump = Decode_Image(image);
    // The verdict is looked at before any record is paired, so a badly decoded image gives its own
    // error and not a misleading mismatch of counts.
    if (const Result<void> verdict = dump.Verdict(); !verdict)
        return verdict.error();
    return Probe_Requests_From_Image(dump, table);
}

} // namespace
