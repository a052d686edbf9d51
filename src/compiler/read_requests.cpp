#include "compiler/read_requests.h"

#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QFileInfo>

namespace {

// Absent when the row has no attribute of that name; an empty value is present.
bool Attribute(const pugi::xml_node& row, const char* name, QString* text)
{
    const pugi::xml_attribute a = row.attribute(name);
    if (!a)
        return false;
    *text = QString::fromUtf8(a.value());
    return true;
}

QString Attribute_Or(const pugi::xml_node& row, const char* name, const QString& fallback)
{
    QString text;
    return Attribute(row, name, &text) ? text : fallback;
}

int32_t Number_Or(const pugi::xml_node& row, const char* name, int32_t fallback)
{
    QString text;
    return Attribute(row, name, &text) ? Read_Integer_Or(text, fallback) : fallback;
}

bool Is_Upper(const pugi::xml_node& row, const char* name, QLatin1String expected)
{
    QString text;
    return Attribute(row, name, &text) && Upper_Ascii(text) == expected;
}

bool Is_Enabled(const pugi::xml_node& row)
{
    QString text;
    return !Attribute(row, "Enable", &text) || Trim_Blanks(Upper_Ascii(text)) == QLatin1String("Y");
}

uint32_t Agent_Address(const pugi::xml_node& row)
{
    // An absent or empty address leaves the bytes alone, so every row starts from 0.0.0.0.
    IP_Bytes ip{};
    Parse_IP_Bytes(Attribute_Or(row, "IP_Address", QString()), ip);
    return (uint32_t{ip[0]} << 24) | (uint32_t{ip[1]} << 16) | (uint32_t{ip[2]} << 8) | ip[3];
}

uint8_t Mode_Code(const pugi::xml_node& row)
{
    const QString mode = Upper_Ascii(Attribute_Or(row, "Mode", QString()));
    if (mode == QLatin1String("GET"))
        return 0;
    if (mode == QLatin1String("SET"))
        return 1;
    return 2;
}

void Fill_Request(const pugi::xml_node& row, const Compiler_Settings& settings, Work_Request& r,
                  String_Pool& pool)
{
    namespace F = Request_Flags;
    r.flags = 0;
    r.agent_address = Agent_Address(row);
    const int32_t version = Number_Or(row, "Version", 1);
    r.flags |= version == 1 ? F::Version_1 : version == 2 ? F::Version_2 : F::Version_3;
    const QString community = Attribute_Or(row, "Community_String", settings.community);
    r.pool_index[OID_Field] = Pool_String(pool, Attribute_Or(row, "OID", QString()));

    if (Is_Upper(row, "Type", QLatin1String("INT")))
        r.flags |= F::Int_Type;
    r.mode = Mode_Code(row);
    if (Is_Upper(row, "On_Change", QLatin1String("Y")))
        r.flags |= F::On_Change;
    if (Is_Upper(row, "On_Command", QLatin1String("Y")))
        r.flags |= F::On_Command;
    if (Is_Upper(row, "On_Timer", QLatin1String("Y")))
        r.flags |= F::On_Timer;

    r.time = static_cast<uint32_t>(Number_Or(row, "Time", 1000));
    r.position = static_cast<uint16_t>(Number_Or(row, "Position", 0));
    r.number_bytes = static_cast<uint8_t>(Number_Or(row, "Number_Bytes", 1));
    r.conversion = Conversion_Code(Attribute_Or(row, "ConvertFrom", QString()));
    if (Is_Upper(row, "Cancel", QLatin1String("Y")))
        r.flags |= F::Cancel;

    if (!(r.flags & F::Version_3)) {
        r.pool_index[Community_Or_User] = Pool_String(pool, community);
        r.pool_index[Auth_Pass_Field] = 0;
        r.pool_index[Priv_Pass_Field] = 0;
        return;
    }
    // All three are pooled whatever the security level.
    r.pool_index[Community_Or_User] = Pool_String(pool, Attribute_Or(row, "User", QStringLiteral("admin")));
    r.pool_index[Auth_Pass_Field] = Pool_String(pool, Attribute_Or(row, "Auth_Pass", settings.auth_pass));
    r.pool_index[Priv_Pass_Field] = Pool_String(pool, Attribute_Or(row, "Priv_Pass", settings.priv_pass));

    QString text;
    const int level = Attribute(row, "Security_Level", &text) ? Security_Level_Code(text) : 0;
    if (level <= 0)
        return;
    if (level & 1)
        r.flags |= F::Auth;
    if (level & 2)
        r.flags |= F::Priv;
    if (r.flags & F::Auth) {
        const int auth = Attribute(row, "Auth_Mode", &text) ? Auth_Mode_Code(text) : 0;
        r.flags |= (auth & 1) ? F::Auth_MD5 : F::Auth_SHA;
    }
    if (r.flags & F::Priv) {
        const int priv = Attribute(row, "Priv_Mode", &text) ? Priv_Mode_Code(text) : 0;
        r.flags |= (priv & 1) ? F::Priv_DES : F::Priv_AES;
    }
}

} // namespace

int Pool_String(String_Pool& pool, const QString& text)
{
    const auto found = pool.index_of.constFind(text);
    if (found != pool.index_of.cend())
        return found.value();
    pool.strings.push_back(text);
    pool.bytes += text.size() + 1;
    const int index = static_cast<int>(pool.strings.size());
    pool.index_of.insert(text, index);
    return index;
}

uint8_t Conversion_Code(const QString& text)
{
    const QString t = Trim_Blanks(Upper_Ascii(text));
    if (t == QLatin1String("FLOAT"))
        return 1;
    if (t == QLatin1String("FLOAT * 10"))
        return 2;
    if (t == QLatin1String("FLOAT * 100"))
        return 3;
    return 0;
}

Read_Requests_Status Read_Requests_For_Image(const QString& snmp_agent_path, const Compiler_Settings& settings,
                                             Parameter_Block& block, Work_Requests& requests,
                                             String_Pool& pool, QString* error)
{
    block.request_count = 0;
    block.first_request_address = Image_Base_Address;
    if (!QFileInfo::exists(snmp_agent_path))
        return Read_Requests_Status::Done;
    pugi::xml_document doc;
    if (!Load_Xml_File(snmp_agent_path, doc, error))
        return Read_Requests_Status::Unparsable;

    const pugi::xml_node root = First_Top_Level_Node(doc);
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
        // A comment or processing instruction among the rows is not a request.
        if (row.type() != pugi::node_element || !Is_Enabled(row))
            continue;
        if (block.request_count == Request_Records)
            return Read_Requests_Status::Too_Many_Requests;
        Fill_Request(row, settings, requests[block.request_count], pool);
        ++block.request_count;
    }
    return Read_Requests_Status::Done;
}
