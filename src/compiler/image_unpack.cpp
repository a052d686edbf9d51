/*
 * Turns a configuration image back into the two XML files of a project and writes them to a
 * folder. Unpack_Image decodes the image, refuses it unless its verdict is good, maps block and
 * records to parameters and table rows, and generates the bytes of both files. It then compiles
 * those bytes in a temporary folder and accepts them only if the output equals the image;
 * otherwise First_Difference names the place where they part. The write functions store the bytes
 * of the resulting Unpacked_Project unchanged.
 */
#include "compiler/image_unpack.h"

#include "compiler/compiler.h"
#include "compiler/compiler_settings.h"
#include "compiler/image_dump.h"
#include "workspace/atomic_file.h"
#include "workspace/contained_path.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

namespace {

namespace F = Request_Flags;

std::array<QString, 4> Bytes_Text(const IP_Bytes& ip)
{
    return {QString::number(ip[0]), QString::number(ip[1]), QString::number(ip[2]), QString::number(ip[3])};
}

// Marks a gateway that is switched off. A gateway really set to this value could not be told apart
// from it.
constexpr IP_Bytes Gateway_Not_Used{255, 255, 255, 255};

// Expects a dump with a good verdict. The block's snmp_manager fields fill the SNMP_Agent
// parameters.
Communication_Parameters Parameters_Of(const Image_Dump& d)
{
    const Parameter_Block& b = d.block;
    Communication_Parameters p;
    p.SNMP_Agent_IP = Bytes_Text(b.snmp_manager_ip);
    p.SNMP_Agent_SM = Bytes_Text(b.snmp_manager_mask);
    // The compiler writes 255.255.255.255 for a gateway not used; the one typed then is not kept.
    p.SNMP_Agent_EN_GAT = b.snmp_manager_gateway != Gateway_Not_Used;
    if (p.SNMP_Agent_EN_GAT)
        p.SNMP_Agent_GAT = Bytes_Text(b.snmp_manager_gateway);
    p.SNMP_Name_of_Station = d.station_name;
    p.Modbus_TCP_Slave_IP = Bytes_Text(b.modbus_slave_ip);
    p.Modbus_TCP_Slave_SM = Bytes_Text(b.modbus_slave_mask);
    p.Modbus_TCP_Slave_EN_GAT = b.modbus_slave_gateway != Gateway_Not_Used;
    if (p.Modbus_TCP_Slave_EN_GAT)
        p.Modbus_TCP_Slave_GAT = Bytes_Text(b.modbus_slave_gateway);
    // The block holds the port twice. Check_Block has already made sure both are equal, so reading
    // one is enough.
    p.Modbus_TCP_Slave_Port = QString::number(b.modbus_port);
    return p;
}

// Expects a record from a dump with a good verdict. Flag combinations that a row cannot express
// are not detected here; they show up when Unpack_Image compares the compiled result.
SNMP_Request Row_Of(const Dumped_Request& r)
{
    const Work_Request& w = r.fields;
    const uint32_t flags = w.flags;
    const auto yes_no = [flags](uint32_t bit) { return flags & bit ? QStringLiteral("Y") : QStringLiteral("N"); };
    SNMP_Request row;
    // Only used records get here, and an image keeps no disabled rows, so each row is enabled.
    row[SNMP_Field::Enable] = QStringLiteral("Y");
    row[SNMP_Field::IP_Address] = Image_Agent_Dotted(w.agent_address);
    const bool v3 = flags & F::Version_3;
    // Decode_Image guarantees exactly one version flag, so whatever is neither 1 nor 2 is 3.
    row[SNMP_Field::Version] = flags & F::Version_1 ? QStringLiteral("1") : flags & F::Version_2 ? QStringLiteral("2") : QStringLiteral("3");
    row[SNMP_Field::OID] = r.strings[OID_Field].text;
    row[SNMP_Field::Type] = SNMP_List_Entry(SNMP_Field::Type, flags & F::Int_Type ? 1 : 0);
    row[SNMP_Field::Mode] = SNMP_List_Entry(SNMP_Field::Mode, w.mode);
    row[SNMP_Field::On_Change] = yes_no(F::On_Change);
    row[SNMP_Field::On_Command] = yes_no(F::On_Command);
    row[SNMP_Field::On_Timer] = yes_no(F::On_Timer);
    // The field holds 32 bits that the reader takes as a signed integer.
    row[SNMP_Field::Time] = QString::number(static_cast<int32_t>(w.time));
    row[SNMP_Field::Position] = QString::number(w.position);
    row[SNMP_Field::Number_Bytes] = QString::number(w.number_bytes);
    row[SNMP_Field::ConvertFrom] = SNMP_List_Entry(SNMP_Field::ConvertFrom, w.conversion);
    row[SNMP_Field::Cancel] = yes_no(F::Cancel);
    // The same string slot holds the community for versions 1 and 2 and the user for version 3.
    // Leaving early loses no password, since both addresses are known to be the empty string here.
    if (!v3) {
        row[SNMP_Field::Community_String] = r.strings[Community_Or_User].text;
        return row;
    }
    row[SNMP_Field::User] = r.strings[Community_Or_User].text;
    row[SNMP_Field::Auth_Pass] = r.strings[Auth_Pass_Field].text;
    row[SNMP_Field::Priv_Pass] = r.strings[Priv_Pass_Field].text;
    const bool auth = flags & F::Auth;
    const bool priv = flags & F::Priv;
    // Auth with Priv gives entry 2 and Auth alone gives 1. Neither flag, or Priv alone, gives 0.
    row[SNMP_Field::Security_Level] = SNMP_List_Entry(SNMP_Field::Security_Level, auth ? (priv ? 2 : 1) : 0);
    if (auth)
        row[SNMP_Field::Auth_Mode] = SNMP_List_Entry(SNMP_Field::Auth_Mode, flags & F::Auth_MD5 ? 0 : 1);
    if (priv)
        row[SNMP_Field::Priv_Mode] = SNMP_List_Entry(SNMP_Field::Priv_Mode, flags & F::Priv_DES ? 0 : 1);
    return row;
}

// XML 1.0 holds no control character but tab, line feed and carriage return.
int First_Unwritable(const QString& text)
{
    // Returns the code of the first such character, or -1. Callers test for >= 0 because 0 would
    // itself be a forbidden character.
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return c.unicode();
    return -1;
}

template <typename Record>
QString Value_At(const QByteArray& image, int offset, const Image_Field<Record>& f)
{
    const char* at = image.constData() + offset + f.offset;
    // The size picks the notation: one and two bytes in decimal, four bytes dotted for an IP_Bytes
    // member and in hex otherwise, anything longer as spaced hex bytes. The field must lie wholly
    // inside the image.
    switch (Field_Size(f)) {
    case 1: return QString::number(static_cast<uint8_t>(*at));
    case 2: return QString::number(qFromLittleEndian<uint16_t>(at));
    case 4:
        if (std::holds_alternative<IP_Bytes Record::*>(f.member))
            return QStringLiteral("%1.%2.%3.%4").arg(uint8_t(at[0])).arg(uint8_t(at[1])).arg(uint8_t(at[2])).arg(uint8_t(at[3]));
        return QStringLiteral("0x") + QString::number(qFromLittleEndian<uint32_t>(at), 16).toUpper();
    default: return QString::fromLatin1(QByteArray(at, Field_Size(f)).toHex(' '));
    }
}

template <typename Record>
const Image_Field<Record>* Field_At(std::span<const Image_Field<Record>> fields, int offset)
{
    // A field at offset 8 with size 4 matches 8 to 11. Null means that the byte is reserved or
    // otherwise outside the table.
    for (const Image_Field<Record>& f : fields)
        if (offset >= f.offset && offset < f.offset + Field_Size(f))
            return &f;
    return nullptr;
}

// Where the image and the compile of the recovered files part, in words.
QString First_Difference(const QByteArray& image, const QByteArray& compiled, const UI_Text_Table& texts)
{
    // Must be called only for images that differ. With equal ones the search below would run to
    // the end, and the reads after it would pass the last byte.
    if (compiled.size() != image.size())
        return texts[Text_Unpack_Block_Differs].arg(QStringLiteral("length"), QString::number(image.size()),
                                                    QString::number(compiled.size()));
    qsizetype at = 0;
    while (at < image.size() && image[at] == compiled[at])
        ++at;
    // The records fill the area before the empty string. A difference at 2 * Request_Record_Size +
    // 5 belongs to record 2 and is looked up at offset 5. The message shows the whole field from
    // both sides, or the single byte if no field covers it.
    if (at < Empty_String_Offset) {
        const int record = static_cast<int>(at / Request_Record_Size);
        const int start = record * Request_Record_Size;
        const Request_Field* f = Field_At<Work_Request>(Request_Fields, static_cast<int>(at - start));
        const QString name = f ? QLatin1String(f->name) : QStringLiteral("reserved");
        return texts[Text_Unpack_Record_Differs].arg(QString::number(record), name,
                                                     f ? Value_At(image, start, *f) : QString::number(uint8_t(image[at])),
                                                     f ? Value_At(compiled, start, *f) : QString::number(uint8_t(compiled[at])));
    }
    if (at < Request_Area_Size)
        return texts[Text_Unpack_String_Differs].arg(QString::number(at), QString::number(uint8_t(image[at])),
                                                     QString::number(uint8_t(compiled[at])));
    // Past the request area, offsets count from the start of the parameter block, as its field
    // table does.
    const int offset = static_cast<int>(at - Request_Area_Size);
    const Parameter_Field* f = Field_At<Parameter_Block>(Parameter_Fields, offset);
    const QString name = f ? QLatin1String(f->name) : QStringLiteral("offset ") + QString::number(offset);
    return texts[Text_Unpack_Block_Differs].arg(name, f ? Value_At(image, Request_Area_Size, *f) : QString::number(uint8_t(image[at])),
                                                f ? Value_At(compiled, Request_Area_Size, *f) : QString::number(uint8_t(compiled[at])));
}

Error Not_Exact(const QString& reason)
{
    return Text_Error({}, Text_Unpack_Not_Exact, {reason});
}

} // namespace

Result<Unpacked_Project> Unpack_Image(const QByteArray& image, const UI_Text_Table& texts)
{
    const Image_Dump d = Decode_Image(image);
    if (!d.Verdict()) {
        // The verdict failed although these three checks passed, so the checksum must be the cause
        // and gets its own message with both sums.
        if (d.length_ok && d.layout_ok && d.addresses_ok)
            return Text_Error({}, Text_Unpack_Checksum,
                              {QString::number(d.checksum_stored), QString::number(d.checksum_computed)});
        return Text_Error({}, Text_Unpack_Invalid, {d.problems.value(0)});
    }

    Unpacked_Project p;
    p.parameters = Parameters_Of(d);
    p.table = std::make_shared<SNMP_Request_Table>();
    p.requests = static_cast<int>(d.requests.size());
    // Checked before any XML is generated, so that a character the files cannot hold is named
    // directly.
    if (const int c = First_Unwritable(d.station_name); c >= 0)
        return Not_Exact(texts[Text_Unpack_Character].arg(c));
    for (const Dumped_Request& r : d.requests) {
        for (const Dumped_String& s : r.strings)
            if (const int c = First_Unwritable(s.text); c >= 0)
                return Not_Exact(QStringLiteral("#%1: ").arg(r.index) + texts[Text_Unpack_Character].arg(c));
        // The row number equals the record number, which keeps the requests in their order when
        // the files are compiled again.
        p.table->rows[static_cast<size_t>(r.index)] = Row_Of(r);
    }
    p.par_gen = Par_Gen_Bytes(p.parameters);
    p.snmp_agent = SNMP_Table_Bytes(*p.table);

    // The proof: the files, compiled as the compiler reads them from disk, give the image again.
    // Every attribute is written, so the defaults of Compiler.xml play no part.
    QTemporaryDir proof;
    // The folder is removed when proof goes out of scope, on the early returns as well.
    if (!proof.isValid())
        return Error{{}, 0, 0, proof.errorString()};
    const Project_Files files = Set_Files(proof.path());
    // Throwaway files: no need to reach the disk.
    for (const auto& [path, bytes] : {std::pair{files.par_gen, &p.par_gen}, std::pair{files.snmp_agent, &p.snmp_agent}}) {
        QFile file(path);
        // The flush brings out write errors that buffering would hide. The file is closed at the
        // end of each pass, before the compiler opens it.
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.flush())
            return Error{path, 0, 0, file.errorString()};
    }
    const Result<QByteArray> compiled =
        Compile_Configuration(files.par_gen, files.snmp_agent, Factory_Compiler_Settings(), texts);
    if (!compiled)
        return Not_Exact(Error_Text(compiled.error(), texts));
    // Compares all bytes, so whatever was lost or changed on the way through rows and XML is
    // caught here.
    if (*compiled != image)
        return Not_Exact(First_Difference(image, *compiled, texts));
    return p;
}

Result<void> Write_Unpacked_Project(const Unpacked_Project& project, const QString& folder)
{
    const QFileInfo info(folder);
    // For a link, exists() looks at its target and is false when that is gone. The second test
    // refuses such a dangling link too.
    if (info.exists() || info.isSymLink())
        return Text_Error(folder, Text_Unpack_Folder_Exists);
    const Project_Files files = Set_Files(folder);
    const QString bin = QFileInfo(files.bank_bin).path();
    bool created = false;
    // Removes the folder only if this call made it. A folder that someone else created after the
    // check above is left alone.
    const auto undo = [&](const Error& error) {
        if (created)
            QDir(folder).removeRecursively();
        return Result<void>(error);
    };
    // The order matters: create_directory makes one level only, so the parent must exist before
    // bin.
    for (const QString& f : {folder, bin}) {
        std::error_code ec;
        // For a directory that is already there, the call returns false without an error code;
        // that case is refused with the text "exists".
        if (!std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(f).toStdString()), ec) || ec)
            return undo(Error{f, 0, 0, ec ? QString::fromLocal8Bit(ec.message()) : QStringLiteral("exists")});
        created = true;
    }
    if (const Result<void> written = Write_Unpacked_Files(project, folder); !written)
        return undo(written.error());
    return {};
}

Result<void> Write_Unpacked_Files(const Unpacked_Project& project, const QString& folder)
{
    // The very bytes the proof compiled.
    const Project_Files files = Set_Files(folder);
    // If the second write fails, the first file stays in place. Write_Unpacked_Project cleans up
    // by removing the folder; other callers must handle that themselves.
    if (const Result<void> written = Write_File_Inside(folder, files.par_gen, project.par_gen); !written)
        return written;
    return Write_File_Inside(folder, files.snmp_agent, project.snmp_agent);
}
