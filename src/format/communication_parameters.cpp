#include "format/communication_parameters.h"

#include "workspace/product_identity.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <string>
#include <type_traits>

namespace {

// Calls visit(element name, value) for the 28 values in the order of the file.
template <typename Params, typename Visit>
void For_Each_Value(Params& p, Visit&& visit)
{
    // Numbers the elements from 1: values[0] of SNMP_Agent_IP is visited as SNMP_Agent_IP1,
    // values[3] as SNMP_Agent_IP4. The suffix is a single character, so this works for at most
    // nine values.
    const auto bytes = [&](const char* prefix, auto& values) {
        for (size_t i = 0; i < values.size(); ++i)
            visit(std::string(prefix) + static_cast<char>('1' + i), values[i]);
    };
    bytes("SNMP_Agent_IP", p.SNMP_Agent_IP);
    bytes("SNMP_Agent_SM", p.SNMP_Agent_SM);
    bytes("SNMP_Agent_GAT", p.SNMP_Agent_GAT);
    visit(std::string("SNMP_Agent_EN_GAT"), p.SNMP_Agent_EN_GAT);
    visit(std::string("SNMP_Name_of_Station"), p.SNMP_Name_of_Station);
    bytes("Modbus_TCP_Slave_IP", p.Modbus_TCP_Slave_IP);
    bytes("Modbus_TCP_Slave_SM", p.Modbus_TCP_Slave_SM);
    bytes("Modbus_TCP_Slave_GAT", p.Modbus_TCP_Slave_GAT);
    visit(std::string("Modbus_TCP_Slave_EN_GAT"), p.Modbus_TCP_Slave_EN_GAT);
    visit(std::string("Modbus_TCP_Slave_Port"), p.Modbus_TCP_Slave_Port);
}

// pugixml's child(name) would also match a processing instruction of that name.
pugi::xml_node First_Element_Named(const pugi::xml_node& root, const std::string& name)
{
    // The first match wins when a name occurs twice.
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && name == n.name())
            return n;
    return {};
}

pugi::xml_document Par_Gen_Document(const Communication_Parameters& values)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    // Appended to the document, not to the root, so the comment follows the closing Par_Gen tag.
    doc.append_child(pugi::node_comment).set_value(Project_File_Comment);
    For_Each_Value(values, [&](const std::string& name, const auto& value) {
        pugi::xml_node element = root.append_child(name.c_str());
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
            // An empty text still leaves its element in the file, just without content.
            element.text().set(value ? "1" : "0");
        } else if (!value.isEmpty()) {
            element.text().set(value.toUtf8().constData());
        }
    });
    return doc;
}

bool In_Range(const QString& text, int32_t low, int32_t high)
{
    // The fallback -1 lies below the lower bound 0 that the callers pass, so a text that gives the
    // fallback fails the check.
    const int32_t v = Read_Integer_Or(text, -1);
    return v >= low && v <= high;
}

} // namespace

Result<Communication_Parameters> Load_Par_Gen(const QString& path)
{
    Communication_Parameters p;
    if (!QFileInfo::exists(path))
        return p;
    pugi::xml_document doc;
    if (const Result<void> parsed = Load_Xml_File(path, doc); !parsed)
        return parsed.error();
    return Par_Gen_From_Document(doc);
}

Communication_Parameters Par_Gen_From_Document(const pugi::xml_document& doc)
{
    Communication_Parameters p;
    const pugi::xml_node root = First_Top_Level_Node(doc);
    if (root.type() != pugi::node_element)
        return p;
    For_Each_Value(p, [&](const std::string& name, auto& value) {
        QString text;
        if (!Element_Text(First_Element_Named(root, name), &text))
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
            value = text == QLatin1String("1");
        else
            value = text;
    });
    return p;
}

QByteArray Par_Gen_Bytes(const Communication_Parameters& values)
{
    return Xml_Bytes(Par_Gen_Document(values));
}

Result<void> Save_Par_Gen(const Communication_Parameters& values, const QString& path)
{
    return Save_Xml_File_Inside(Par_Gen_Document(values), QFileInfo(path).path(), path);
}

Result<void, Validation_Failure> Controllo_Dati(const Communication_Parameters& values)
{
    using F = Par_Gen_Field;
    struct Byte_Check {
        const std::array<QString, 4>& bytes;
        bool checked;
        F::Group group;
        int first_message;
    };
    const Byte_Check checks[] = {
        {values.SNMP_Agent_IP, true, F::SNMP_Agent_IP, Text_SNMP_IP_Range_First},
        {values.SNMP_Agent_SM, true, F::SNMP_Agent_SM, Text_SNMP_Mask_Range_First},
        {values.SNMP_Agent_GAT, values.SNMP_Agent_EN_GAT, F::SNMP_Agent_GAT, Text_SNMP_Gateway_Range_First},
        {values.Modbus_TCP_Slave_IP, true, F::Modbus_TCP_Slave_IP, Text_Modbus_IP_Range_First},
        {values.Modbus_TCP_Slave_SM, true, F::Modbus_TCP_Slave_SM, Text_Modbus_Mask_Range_First},
        {values.Modbus_TCP_Slave_GAT, values.Modbus_TCP_Slave_EN_GAT, F::Modbus_TCP_Slave_GAT, Text_Modbus_Gateway_Range_First},
    };
    for (const Byte_Check& c : checks) {
        if (!c.checked)
            continue;
        for (int i = 0; i < 4; ++i)
            if (!In_Range(c.bytes[static_cast<size_t>(i)], 0, 255))
                return Validation_Failure(Text_Error({}, c.first_message + i), c.group, i);
    }
    const QString& port = values.Modbus_TCP_Slave_Port;
    if (!In_Range(port, 0, 65535) || Read_Integer_Or(port, -1) == 10000)
        return Validation_Failure(Text_Error({}, Text_Modbus_Port_Range), F::Modbus_TCP_Slave_Port, 0);
    return {};
}

Par_Gen_Field Failed_Par_Gen_Field(const Validation_Failure& failure)
{
    return {static_cast<Par_Gen_Field::Group>(failure.row), failure.field};
}
