#include "compiler/read_parameters.h"

#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <cstring>

namespace {

// The first child ELEMENT of that name: a processing instruction may carry the same name.
pugi::xml_node Child_Element(const pugi::xml_node& root, const char* name)
{
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0)
            return n;
    return {};
}

bool Value_Text(const pugi::xml_node& root, const char* name, QString* text)
{
    return Element_Text(Child_Element(root, name), text);
}

int32_t Value_Number(const pugi::xml_node& root, const char* name, int32_t fallback)
{
    QString text;
    if (!Value_Text(root, name, &text))
        return fallback;
    return Read_Integer_Or(text, fallback);
}

// Four elements named prefix1..prefix4, each stored as its low 8 bits.
void Read_Address(const pugi::xml_node& root, const char* prefix, const IP_Bytes& fallback, IP_Bytes& out)
{
    for (int k = 0; k < 4; ++k) {
        const std::string name = std::string(prefix) + char('1' + k);
        out[static_cast<size_t>(k)] =
            static_cast<uint8_t>(Value_Number(root, name.c_str(), fallback[static_cast<size_t>(k)]));
    }
}

// The gateway is used only when the flag element is present and not exactly "0".
void Apply_Gateway_Rule(const pugi::xml_node& root, const char* flag_name, IP_Bytes& gateway)
{
    QString text;
    if (!Value_Text(root, flag_name, &text) || text == QLatin1String("0"))
        gateway = {255, 255, 255, 255};
}

} // namespace

Result<void> Read_Parameters_For_Image(const QString& par_gen_path, Parameter_Block& block)
{
    if (!QFileInfo::exists(par_gen_path))
        return {};
    pugi::xml_document doc;
    if (Result<void> parsed = Load_Xml_File(par_gen_path, doc); !parsed)
        return parsed;
    Read_Parameters_For_Image(doc, block);
    return {};
}

void Read_Parameters_For_Image(const pugi::xml_document& doc, Parameter_Block& block)
{
    const pugi::xml_node root = First_Top_Level_Node(doc);

    Read_Address(root, "SNMP_Agent_IP", {192, 168, 0, 10}, block.snmp_manager_ip);
    Read_Address(root, "SNMP_Agent_SM", {255, 255, 255, 0}, block.snmp_manager_mask);
    Read_Address(root, "SNMP_Agent_GAT", {192, 168, 0, 1}, block.snmp_manager_gateway);
    Apply_Gateway_Rule(root, "SNMP_Agent_EN_GAT", block.snmp_manager_gateway);

    QString name;
    if (!Value_Text(root, "SNMP_Name_of_Station", &name))
        name = QStringLiteral("devicename1");
    // The field has 16 bytes and no terminator of its own; a longer name from a hand-edited file is cut.
    block.station_name.fill(0);
    const qsizetype length = std::min<qsizetype>(name.size(), Station_Name_Size);
    for (qsizetype i = 0; i < length; ++i)
        block.station_name[static_cast<size_t>(i)] = static_cast<uint8_t>(name[i].unicode() & 0xFF);

    Read_Address(root, "Modbus_TCP_Slave_IP", {192, 168, 0, 5}, block.modbus_slave_ip);
    Read_Address(root, "Modbus_TCP_Slave_SM", {255, 255, 255, 0}, block.modbus_slave_mask);
    Read_Address(root, "Modbus_TCP_Slave_GAT", {192, 168, 0, 1}, block.modbus_slave_gateway);
    Apply_Gateway_Rule(root, "Modbus_TCP_Slave_EN_GAT", block.modbus_slave_gateway);

    block.modbus_port = static_cast<uint16_t>(Value_Number(root, "Modbus_TCP_Slave_Port", 502));
    block.modbus_port_again = block.modbus_port;
}
