#include "format/storage_warnings.h"

#include "format/snmp_reading.h"
#include "format/snmp_vocabulary.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QHash>
#include <QList>
#include <algorithm>

namespace {

// A password's characters are not repeated in a message.
QString Characters_Warning(const QString& text, bool show_characters, const UI_Text_Table& texts)
{
    const QString lost = Unstorable_Characters(text);
    if (lost.isEmpty())
        return QString();
    return show_characters ? texts[Text_Characters_Lost] + texts[Text_Warning_Colon] + lost : texts[Text_Characters_Lost];
}

// Versions 1 and 2 store the community, version 3 the credentials.
bool Stores_Community(const SNMP_Request& row)
{
    // Whatever is not read as V3 counts as a community version, so a row is checked for its
    // community or for its user, never for both.
    return Read_Version(row[SNMP_Field::Version]) != SNMP_Version::V3;
}

// Whether the compiler reads this field of an enabled row at all.
bool Compiled_Field(const SNMP_Request& row, int field)
{
    // The mode fields depend on two other cells, version and level: in a version 3 row whose level
    // has authentication but no privacy, Auth_Mode is checked and Priv_Mode is skipped.
    switch (static_cast<SNMP_Field>(field)) {
    case SNMP_Field::Security_Level:
        return !Stores_Community(row);
    case SNMP_Field::Auth_Mode:
        return !Stores_Community(row) && Has_Auth(Read_Security_Level(row[SNMP_Field::Security_Level]));
    case SNMP_Field::Priv_Mode:
        return !Stores_Community(row) && Has_Priv(Read_Security_Level(row[SNMP_Field::Security_Level]));
    default:
        return true;
    }
}

// A value outside its column's list, or one the device reads as another, keeps its text but is
// pointed out with what the device gets.
QString List_Warning(const SNMP_Request& row, int field, const UI_Text_Table& texts)
{
    const QString& text = row.field[static_cast<size_t>(field)];
    // Position's list ends at 1999; the image holds any number up to 65535.
    const bool listed = field != static_cast<int>(SNMP_Field::Position)
                        || Read_Number(SNMP_Field::Position, text) < SNMP_Position_Entries;
    if ((Reads_As_Written(field, text) && listed) || !Compiled_Field(row, field))
        return QString();
    return texts[Text_Device_Reads_As] + SNMP_Device_Value(field, text);
}

// An empty credential is sent empty: the compiler's defaults stand in only for a missing attribute.
QString Credential_Warning(const QString& text, bool show_characters, const UI_Text_Table& texts)
{
    return text.isEmpty() ? texts[Text_Sent_Empty] : Characters_Warning(text, show_characters, texts);
}

} // namespace

QString Unstorable_Characters(const QString& text)
{
    const auto storable = [](QChar c) { return c.unicode() <= 0xFF; };
    // Both halves of a surrogate pair are above 0xFF, so testing UTF-16 units misses no character,
    // and ordinary text is done without a conversion.
    if (std::all_of(text.begin(), text.end(), storable))
        return QString();
    std::vector<char32_t> lost;
    // Goes by whole code points, as a surrogate pair must be listed as one character. For "é€5€"
    // the result is a single "€": é is 0xE9 and fits, and the second € is already in the list.
    for (const uint c : text.toUcs4())
        if (c > 0xFF && std::find(lost.begin(), lost.end(), c) == lost.end())
            lost.push_back(c);
    return QString::fromUcs4(lost.data(), static_cast<qsizetype>(lost.size()));
}

QString SNMP_Cell_Warning(const SNMP_Request& row, int field, const UI_Text_Table& texts)
{
    if (field < 0 || field >= SNMP_Field_Count)
        return QString();
    // A disabled row is not compiled, but its Enable is: it may read otherwise than it shows.
    const auto f = static_cast<SNMP_Field>(field);
    if (f == SNMP_Field::Enable || !Is_Enabled(row))
        return f == SNMP_Field::Enable ? List_Warning(row, field, texts) : QString();
    const QString& text = row.field[static_cast<size_t>(field)];
    switch (f) {
    case SNMP_Field::OID:
        // A number alone is what a spreadsheet may make of "1.3.6": no object has such an OID.
        if (!text.isEmpty() && Check_OID(text) == 0 && !text.contains(QLatin1Char('.')))
            return texts[Text_One_Number_OID];
        return Characters_Warning(text, true, texts);
    case SNMP_Field::Community_String:
        return Stores_Community(row) ? Credential_Warning(text, true, texts) : QString();
    case SNMP_Field::User:
        return Stores_Community(row) ? QString() : Credential_Warning(text, true, texts);
    case SNMP_Field::Auth_Pass:
    case SNMP_Field::Priv_Pass: {
        if (Stores_Community(row))
            return QString();
        // An empty password matters only when the row's security level uses it.
        const SNMP_Security level = Read_Security_Level(row[SNMP_Field::Security_Level]);
        const bool used = f == SNMP_Field::Auth_Pass ? Has_Auth(level) : Has_Priv(level);
        return used ? Credential_Warning(text, false, texts) : Characters_Warning(text, false, texts);
    }
    case SNMP_Field::Number_Bytes: {
        // The image has one byte for it.
        const int32_t bytes = Read_Integer_Or(text, 1);
        return bytes > 255 ? texts[Text_Bytes_Wrap] + QString::number(bytes & 0xFF) : QString();
    }
    default:
        return List_Warning(row, field, texts);
    }
}

Storage_Warning Cell_Storage_Warning(int row, int field, const QString& why, const UI_Text_Table& texts)
{
    return {row, field,
            texts[Text_Warning_Row] + QString::number(row + 1) + texts[Text_Comma] + texts[SNMP_Field_Title(field)]
                + texts[Text_Warning_Colon] + why};
}

namespace {

// A request as the device receives it: the address's bytes, the version, the OID's text.
struct Device_Request {
    quint32 address = 0;
    SNMP_Version version = SNMP_Version::V1;
    QString oid;
    bool operator==(const Device_Request&) const = default;
};

size_t qHash(const Device_Request& key, size_t seed = 0)
{
    return qHashMulti(seed, key.address, static_cast<int>(key.version), key.oid);
}

Device_Request Device_Request_Of(const SNMP_Request& row)
{
    std::array<uint8_t, 4> bytes{};
    Parse_IP_Bytes(row[SNMP_Field::IP_Address], bytes);
    return {(quint32{bytes[0]} << 24) | (quint32{bytes[1]} << 16) | (quint32{bytes[2]} << 8) | bytes[3],
            Read_Version(row[SNMP_Field::Version]), row[SNMP_Field::OID]};
}

// The texts the checks compare: rows equal in them are refused there, not warned of here.
bool Same_Texts(const SNMP_Request& a, const SNMP_Request& b)
{
    return Trim_Blanks(a[SNMP_Field::IP_Address]) == Trim_Blanks(b[SNMP_Field::IP_Address])
           && Trim_Blanks(a[SNMP_Field::Version]) == Trim_Blanks(b[SNMP_Field::Version])
           && Trim_Blanks(a[SNMP_Field::OID]) == Trim_Blanks(b[SNMP_Field::OID]);
}

} // namespace

std::vector<int> Shared_Position_Rows(const SNMP_Request_Table& table)
{
    std::vector<int> shared(table.rows.size(), -1);
    QHash<uint16_t, int> first_at;
    const int run = table.Leading_Run();
    for (int r = 0; r < run; ++r) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(r)];
        if (!Is_Enabled(row) || Read_Mode(row[SNMP_Field::Mode]) != SNMP_Mode::Get)
            continue;
        // The image keeps the Position in two bytes: 65546 writes where 10 does.
        const auto at = static_cast<uint16_t>(Read_Number(SNMP_Field::Position, row[SNMP_Field::Position]));
        const auto first = first_at.constFind(at);
        if (first == first_at.constEnd()) {
            first_at.insert(at, r);
            continue;
        }
        shared[static_cast<size_t>(r)] = *first;
        if (shared[static_cast<size_t>(*first)] < 0)
            shared[static_cast<size_t>(*first)] = r;
    }
    return shared;
}

QString Shared_Position_Warning(const SNMP_Request_Table& table, const std::vector<int>& shared, int row,
                                const UI_Text_Table& texts)
{
    if (row < 0 || static_cast<size_t>(row) >= shared.size() || shared[static_cast<size_t>(row)] < 0)
        return QString();
    const int other = shared[static_cast<size_t>(row)];
    return texts[Text_Shared_Position].arg(other + 1).arg(
        SNMP_Device_Value(static_cast<int>(SNMP_Field::Position), table.rows[static_cast<size_t>(row)][SNMP_Field::Position]));
}

std::vector<Storage_Warning> SNMP_Table_Warnings(const SNMP_Request_Table& table, const UI_Text_Table& texts)
{
    std::vector<Storage_Warning> out;
    const int run = table.Leading_Run();
    const std::vector<int> shared = Shared_Position_Rows(table);
    // Versions "2", "02" and "+2", or "10.0.0.1" and "10.0.0.01", are one request to the device.
    QHash<Device_Request, int> first_of_request;
    for (int r = 0; r < run; ++r) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(r)];
        for (int field = 0; field < SNMP_Field_Count; ++field) {
            const QString why = SNMP_Cell_Warning(row, field, texts);
            if (!why.isEmpty())
                out.push_back(Cell_Storage_Warning(r, field, why, texts));
            if (field == static_cast<int>(SNMP_Field::Position))
                if (const QString same = Shared_Position_Warning(table, shared, r, texts); !same.isEmpty())
                    out.push_back(Cell_Storage_Warning(r, field, same, texts));
        }
        if (!Is_Enabled(row))
            continue;
        Device_Request request = Device_Request_Of(row);
        const auto it = first_of_request.constFind(request);
        if (it == first_of_request.cend())
            first_of_request.insert(std::move(request), r);
        else if (!Same_Texts(table.rows[static_cast<size_t>(*it)], row))
            out.push_back(Cell_Storage_Warning(r, static_cast<int>(SNMP_Field::Version),
                                               texts[Text_Same_Request].arg(*it + 1), texts));
    }
    return out;
}

QString Station_Name_Warning(const QString& name, const UI_Text_Table& texts)
{
    // Unlike a credential, an empty name gives no warning.
    return Characters_Warning(name, true, texts);
}

std::vector<Storage_Warning> Par_Gen_Warnings(const Communication_Parameters& values, const UI_Text_Table& texts)
{
    const QString why = Station_Name_Warning(values.SNMP_Name_of_Station, texts);
    if (why.isEmpty())
        return {};
    return {{-1, -1, texts[Text_Warning] + texts[Text_Comma] + texts[Text_Station_Name] + texts[Text_Warning_Colon] + why}};
}

QString Storage_Warnings_Message(const std::vector<Storage_Warning>& warnings, const UI_Text_Table& texts)
{
    QString message = texts[Text_Saved_But];
    // With 13 warnings the message has the heading, 10 lines and a last line counting 3 more. An
    // empty list still yields the heading, so ask for a message only when there are warnings.
    const size_t shown = std::min<size_t>(warnings.size(), Storage_Warning_Lines);
    for (size_t i = 0; i < shown; ++i)
        message += QLatin1Char('\n') + warnings[i].text;
    if (warnings.size() > shown)
        message += QLatin1Char('\n') + texts[Text_Further_Warnings] + QString::number(warnings.size() - shown);
    return message;
}
