#include "workspace/application_settings.h"

#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <limits>

namespace {

// Text of root/container/name; false when any level is missing or holds more than text.
bool Read_Value(const pugi::xml_node& root, const char* container, const char* name, QString* text)
{
    return Element_Text(root.child(container).child(name), text);
}

bool Read_Flag(const pugi::xml_node& root, const char* name)
{
    QString text;
    return Read_Value(root, "lastinternet", name, &text) && text == QLatin1String("1");
}

void Add_Value(pugi::xml_node root, const char* container, const char* name, const QString& text)
{
    pugi::xml_node element = root.append_child(container).append_child(name);
    if (!text.isEmpty())
        element.text().set(text.toUtf8().constData());
}

constexpr int Snmp_Columns = 22;
constexpr int Min_Column_Width = 5;
constexpr int Max_Column_Width = 4000;
constexpr int Min_Place_Side = 100;
constexpr int Max_Place = 100000;

} // namespace

Result<Application_Settings> Load_Setting(const QString& settings_file)
{
    Application_Settings s;
    if (!QFileInfo::exists(settings_file))
        return s;
    pugi::xml_document doc;
    if (Result<void> parsed = Load_Xml_File(settings_file, doc); !parsed)
        return parsed.error();
    const pugi::xml_node root = First_Top_Level_Node(doc);
    QString text;
    // Both name a file or folder inside the data folder; a path would lead out of it.
    s.projectname = Read_Value(root, "lastproj", "projectname", &text) && Is_Plain_Name(text) ? text : QString();
    if (Read_Value(root, "lastipadd", "ipaddress", &text))
        s.ipaddress = text;
    if (Read_Value(root, "lastlang", "language", &text) && Is_Plain_Name(text))
        s.language = text;
    s.enable_internet = Read_Flag(root, "enable_internet");
    s.enable_update = Read_Flag(root, "enable_update");
    s.enable_jump_field_tables = Read_Flag(root, "enable_jump_field_tables");
    s.Double_Click_Auto_Size = Read_Flag(root, "Double_Click_Auto_Size");
    // Files written before these settings existed have none: the defaults stand.
    if (Read_Value(root, "lastprobe", "probe_timeout", &text)) {
        const int32_t ms = Read_Integer_Or(text, -1);
        if (ms >= Application_Settings::Min_Probe_Timeout_Ms && ms <= Application_Settings::Max_Probe_Timeout_Ms)
            s.probe_timeout_ms = ms;
    }
    if (Read_Value(root, "lastprobe", "mib_folder", &text))
        s.mib_folder = text;
    if (Read_Value(root, "lastprobe", "probe_port", &text)) {
        const int32_t port = Read_Integer_Or(text, -1);
        if (port >= 1 && port <= 65535)
            s.probe_port = port;
    }
    if (Read_Value(root, "lastupdate", "keep_sent_images", &text))
        s.keep_sent_images = text != QLatin1String("0");
    if (Read_Value(root, "lasteditor", "snmp_column_widths", &text)) {
        // All 22 readable, or none: a damaged list must not squeeze a column to nothing.
        QList<int> widths;
        for (const QString& part : text.split(u',')) {
            const int32_t w = Read_Integer_Or(part, -1);
            if (w != 0 && (w < Min_Column_Width || w > Max_Column_Width))
                break;
            widths << w;
        }
        if (widths.size() == Snmp_Columns)
            s.snmp_column_widths = widths;
    }
    if (Read_Value(root, "lasteditor", "snmp_editor_place", &text)) {
        // Four numbers or nothing; a size no window can have is no place.
        const QStringList parts = text.split(u',');
        QList<int> n;
        for (const QString& part : parts)
            if (const int32_t v = Read_Integer_Or(part, std::numeric_limits<int32_t>::min()); v > -Max_Place && v < Max_Place)
                n << v;
        if (parts.size() == 4 && n.size() == 4 && n[2] >= Min_Place_Side && n[3] >= Min_Place_Side)
            s.snmp_editor_place = QRect(n[0], n[1], n[2], n[3]);
    }
    return s;
}

namespace {

pugi::xml_document Settings_Document(const Application_Settings& s)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    Add_Value(root, "lastproj", "projectname", s.projectname);
    Add_Value(root, "lastipadd", "ipaddress", s.ipaddress);
    Add_Value(root, "lastlang", "language", s.language);
    pugi::xml_node flags = root.append_child("lastinternet");
    const auto flag = [&](const char* name, bool on) { flags.append_child(name).text().set(on ? "1" : "0"); };
    flag("enable_internet", s.enable_internet);
    flag("enable_update", s.enable_update);
    flag("enable_jump_field_tables", s.enable_jump_field_tables);
    flag("Double_Click_Auto_Size", s.Double_Click_Auto_Size);
    pugi::xml_node probe = root.append_child("lastprobe");
    probe.append_child("probe_timeout").text().set(s.probe_timeout_ms);
    pugi::xml_node folder = probe.append_child("mib_folder");
    if (!s.mib_folder.isEmpty())
        folder.text().set(s.mib_folder.toUtf8().constData());
    probe.append_child("probe_port").text().set(s.probe_port);
    // Written only once the user has set a width, so older files read the same.
    pugi::xml_node editor;
    const auto editor_value = [&](const char* name, const QString& text) {
        if (!editor)
            editor = root.append_child("lasteditor");
        editor.append_child(name).text().set(text.toUtf8().constData());
    };
    if (!s.snmp_column_widths.isEmpty()) {
        QStringList widths;
        for (const int w : s.snmp_column_widths) widths << QString::number(w);
        editor_value("snmp_column_widths", widths.join(u','));
    }
    if (!s.snmp_editor_place.isNull()) {
        const QRect& p = s.snmp_editor_place;
        editor_value("snmp_editor_place", QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height()));
    }
    // Written only when turned off, so a file of the default reads as before.
    if (!s.keep_sent_images)
        Add_Value(root, "lastupdate", "keep_sent_images", QStringLiteral("0"));
    return doc;
}

} // namespace

Result<void> Save_Setting(const Application_Settings& s, const QString& settings_file)
{
    return Save_Xml_File(Settings_Document(s), settings_file);
}

bool Is_Plain_Name(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0))
        && name != QLatin1String(".") && name != QLatin1String("..");
}
