#include "format/snmp_validation.h"

#include "format/snmp_reading.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QHash>

namespace {

// The most characters (terminators included) the texts of the enabled rows may hold together: a
// limit of this check that keeps tables well below what the image could take, not the image's own
// room (String_Room). The total starts at 1.
constexpr qint64 Character_Limit = 47104;

// A text the compiler stores in the string area takes its characters and a terminator.
qint64 Stored_Size(const QString& text)
{
    return text.isEmpty() ? 0 : text.size() + 1;
}

bool In_Range(const QString& text, int32_t low, int32_t high)
{
    const int32_t value = Read_Integer_Or(text, -1);
    return value >= low && value <= high;
}

// The first rule a row breaks: its UI text and the field at fault.
struct Row_Failure {
    int text = 0; // 0: the row passes
    SNMP_Field field = SNMP_Field::Enable;
};

Row_Failure Check_Row(const SNMP_Request& row, qint64& total)
{
    std::array<uint8_t, 4> bytes{};
    if (Parse_IP_Bytes(row[SNMP_Field::IP_Address], bytes))
        return {Text_Bad_Address, SNMP_Field::IP_Address};

    const QString& oid = row[SNMP_Field::OID];
    if (oid.isEmpty())
        return {Text_Empty_OID, SNMP_Field::OID};
    if (const int code = Check_OID(oid); code != 0)
        return {Text_OID_Code_First - 1 + code, SNMP_Field::OID};
    total += Stored_Size(oid);

    if (Read_Flag(row[SNMP_Field::On_Timer]) && !In_Range(row[SNMP_Field::Time], 1, 100000000))
        return {Text_Bad_Time, SNMP_Field::Time};
    if (!In_Range(row[SNMP_Field::Number_Bytes], 0, 1024))
        return {Text_Bad_Number_Bytes, SNMP_Field::Number_Bytes};
    if (Is_Blank(row[SNMP_Field::ConvertFrom]))
        return {Text_No_Conversion, SNMP_Field::ConvertFrom};

    if (Read_Version(row[SNMP_Field::Version]) != SNMP_Version::V3) {
        total += Stored_Size(row[SNMP_Field::Community_String]);
        return {};
    }
    total += Stored_Size(row[SNMP_Field::User]);
    const SNMP_Security level = Read_Security_Level(row[SNMP_Field::Security_Level]);
    if (level == SNMP_Security::Blank)
        return {Text_No_Security_Level, SNMP_Field::Security_Level};
    if (Has_Auth(level)) {
        total += Stored_Size(row[SNMP_Field::Auth_Pass]);
        if (Is_Blank(row[SNMP_Field::Auth_Mode]))
            return {Text_No_Auth_Mode, SNMP_Field::Auth_Mode};
    }
    if (Has_Priv(level)) {
        total += Stored_Size(row[SNMP_Field::Priv_Pass]);
        if (Is_Blank(row[SNMP_Field::Priv_Mode]))
            return {Text_No_Priv_Mode, SNMP_Field::Priv_Mode};
    }
    return {};
}

struct Request_Key {
    QString ip_address;
    QString version;
    QString oid;
    bool operator==(const Request_Key&) const = default;
};

Request_Key Key_Of(const SNMP_Request& row)
{
    return {Trim_Blanks(row[SNMP_Field::IP_Address]), Trim_Blanks(row[SNMP_Field::Version]), Trim_Blanks(row[SNMP_Field::OID])};
}

size_t qHash(const Request_Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.ip_address, key.version, key.oid);
}

struct Row_Pair {
    int first = -1; // table row index of r; -1 when no pair fails
    int second = -1;
};

// The first pair (r, s), r < s, in row order of r and then of s, whose trimmed address, version
// and OID are equal. One pass with a hash instead of comparing every pair: the first row of a
// key meets its smallest partner when that partner's key is first seen again.
Row_Pair First_Duplicate(const SNMP_Request_Table& table, const std::vector<int>& examined)
{
    QHash<Request_Key, int> first_of_key;
    first_of_key.reserve(static_cast<qsizetype>(examined.size()));
    Row_Pair found;
    for (const int s : examined) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(s)];
        Request_Key key = Key_Of(row);
        const auto it = first_of_key.constFind(key);
        if (it == first_of_key.cend()) {
            first_of_key.insert(std::move(key), s);
        } else if (found.first < 0 || it.value() < found.first) {
            found = {it.value(), s};
        }
    }
    return found;
}

// The editor's messages are made of several texts of the table, already in the user's language.
Error Message(QString text)
{
    return Error{{}, 0, 0, std::move(text)};
}

} // namespace

int OID_Check_Text(int code)
{
    return code == 0 ? 0 : Text_OID_Code_First - 1 + code;
}

Result<void, Validation_Failure> Check_Request_Row(const SNMP_Request& row, const UI_Text_Table& texts)
{
    // The row's checks with its Modbus side made to pass, so that only what goes to the agent is judged.
    SNMP_Request agent_side = row;
    agent_side[SNMP_Field::On_Timer] = QString();
    agent_side[SNMP_Field::Number_Bytes] = QStringLiteral("0");
    if (Is_Blank(agent_side[SNMP_Field::ConvertFrom]))
        agent_side[SNMP_Field::ConvertFrom] = QStringLiteral("-");
    qint64 total = 0;
    if (const Row_Failure failure = Check_Row(agent_side, total); failure.text != 0)
        return Validation_Failure(Message(texts[failure.text]), -1, static_cast<int>(failure.field));
    return {};
}

bool Same_Request(const SNMP_Request& a, const SNMP_Request& b)
{
    return Key_Of(a) == Key_Of(b);
}

Result<void, Validation_Failure> Controllo_dati(const SNMP_Request_Table& table, const UI_Text_Table& texts)
{
    const int run = table.Leading_Run();
    std::vector<int> examined;
    examined.reserve(static_cast<size_t>(run));
    qint64 total = 1;
    for (int r = 0; r < run; ++r) {
        const SNMP_Request& row = table.rows[static_cast<size_t>(r)];
        if (!Is_Enabled(row))
            continue;
        if (const Row_Failure failure = Check_Row(row, total); failure.text != 0)
            return Validation_Failure(Message(texts[Text_Error_Row] + QString::number(r + 1) + texts[failure.text]), r,
                                      static_cast<int>(failure.field));
        examined.push_back(r);
    }

    // The second row of a pair is the one the user has just added or copied, as a rule.
    if (const Row_Pair pair = First_Duplicate(table, examined); pair.first >= 0)
        return Validation_Failure(Message(texts[Text_Error_In_Rows] + QString::number(pair.first + 1) + texts[Text_And]
                                          + QString::number(pair.second + 1) + texts[Text_Duplicate]),
                                  pair.second, static_cast<int>(SNMP_Field::IP_Address));

    if (total > Character_Limit)
        return Validation_Failure(Message(texts[Text_Too_Many_Characters]), -1, -1);
    return {};
}
