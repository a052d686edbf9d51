#include "workspace/application_settings.h"

#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QFileInfo>
#include <limits>
#include <optional>

namespace {

constexpr int Snmp_Columns = 22;
constexpr int Min_Column_Width = 5;
constexpr int Max_Column_Width = 4000;
constexpr int Min_Place_Side = 100;
constexpr int Max_Place = 100000;

using S = Application_Settings;

// One key of the file: root/container/name. `text` gives what the file holds for the value, or
// nullopt where nothing is written; `take` reads it back, leaving the default where the text
// cannot be used. A key that is missing leaves the default too: files written before it existed
// have none.
struct Setting_Key {
    const char* container;
    const char* name;
    std::optional<QString> (*text)(const S&);
    void (*take)(S&, const QString&);
};

template <bool S::*Flag>
std::optional<QString> Flag_Text(const S& s)
{
    return s.*Flag ? QStringLiteral("1") : QStringLiteral("0");
}

template <bool S::*Flag>
void Take_Flag(S& s, const QString& text)
{
    s.*Flag = text == QLatin1String("1");
}

template <QString S::*Value>
std::optional<QString> Text_Of(const S& s)
{
    return s.*Value;
}

template <QString S::*Value>
void Take_Text(S& s, const QString& text)
{
    s.*Value = text;
}

// In the order of the file; keys of one container stand together.
const Setting_Key Setting_Keys[] = {
    // Both name a file or folder inside the data folder; a path would lead out of it.
    {"lastproj", "projectname", Text_Of<&S::projectname>,
     [](S& s, const QString& t) { s.projectname = Is_Plain_Name(t) ? t : QString(); }},
    {"lastipadd", "ipaddress", Text_Of<&S::ipaddress>, Take_Text<&S::ipaddress>},
    {"lastlang", "language", Text_Of<&S::language>,
     [](S& s, const QString& t) {
         if (Is_Plain_Name(t))
             s.language = t;
     }},
    {"lastinternet", "enable_internet", Flag_Text<&S::enable_internet>, Take_Flag<&S::enable_internet>},
    {"lastinternet", "enable_update", Flag_Text<&S::enable_update>, Take_Flag<&S::enable_update>},
    {"lastinternet", "enable_jump_field_tables", Flag_Text<&S::enable_jump_field_tables>, Take_Flag<&S::enable_jump_field_tables>},
    {"lastinternet", "Double_Click_Auto_Size", Flag_Text<&S::Double_Click_Auto_Size>, Take_Flag<&S::Double_Click_Auto_Size>},
    {"lastprobe", "probe_timeout", [](const S& s) -> std::optional<QString> { return QString::number(s.probe_timeout_ms); },
     [](S& s, const QString& t) {
         const int32_t ms = Read_Integer_Or(t, -1);
         if (ms >= S::Min_Probe_Timeout_Ms && ms <= S::Max_Probe_Timeout_Ms)
             s.probe_timeout_ms = ms;
     }},
    {"lastprobe", "mib_folder", Text_Of<&S::mib_folder>, Take_Text<&S::mib_folder>},
    {"lastprobe", "probe_port", [](const S& s) -> std::optional<QString> { return QString::number(s.probe_port); },
     [](S& s, const QString& t) {
         const int32_t port = Read_Integer_Or(t, -1);
         if (port >= 1 && port <= 65535)
             s.probe_port = port;
     }},
    // Written only once the user has set a width or closed the editor, so older files read the same.
    {"lasteditor", "snmp_column_widths",
     [](const S& s) -> std::optional<QString> {
         if (s.snmp_column_widths.isEmpty())
             return std::nullopt;
         QStringList widths;
         for (const int w : s.snmp_column_widths) widths << QString::number(w);
         return widths.join(u',');
     },
     [](S& s, const QString& t) {
         // All 22 readable, or none: a damaged list must not squeeze a column to nothing.
         QList<int> widths;
         for (const QString& part : t.split(u',')) {
             const int32_t w = Read_Integer_Or(part, -1);
             if (w != 0 && (w < Min_Column_Width || w > Max_Column_Width))
                 break;
             widths << w;
         }
         if (widths.size() == Snmp_Columns)
             s.snmp_column_widths = widths;
     }},
    {"lasteditor", "snmp_editor_place",
     [](const S& s) -> std::optional<QString> {
         if (s.snmp_editor_place.isNull())
             return std::nullopt;
         const QRect& p = s.snmp_editor_place;
         return QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height());
     },
     [](S& s, const QString& t) {
         // Four numbers or nothing; a size no window can have is no place.
         const QStringList parts = t.split(u',');
         QList<int> n;
         for (const QString& part : parts)
             if (const int32_t v = Read_Integer_Or(part, std::numeric_limits<int32_t>::min()); v > -Max_Place && v < Max_Place)
                 n << v;
         if (parts.size() == 4 && n.size() == 4 && n[2] >= Min_Place_Side && n[3] >= Min_Place_Side)
             s.snmp_editor_place = QRect(n[0], n[1], n[2], n[3]);
     }},
    // Written only when turned off, so a file of the default reads as before.
    {"lastupdate", "keep_sent_images",
     [](const S& s) -> std::optional<QString> {
         return s.keep_sent_images ? std::nullopt : std::optional(QStringLiteral("0"));
     },
     [](S& s, const QString& t) { s.keep_sent_images = t != QLatin1String("0"); }},
};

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
    for (const Setting_Key& key : Setting_Keys) {
        // Any level missing, or holding more than text: the default stands.
        QString text;
        if (Element_Text(root.child(key.container).child(key.name), &text))
            key.take(s, text);
    }
    return s;
}

namespace {

pugi::xml_document Settings_Document(const Application_Settings& s)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    // A container appears with the first of its keys that is written.
    pugi::xml_node container;
    for (const Setting_Key& key : Setting_Keys) {
        const std::optional<QString> text = key.text(s);
        if (!text)
            continue;
        if (!container || qstrcmp(container.name(), key.container) != 0)
            container = root.append_child(key.container);
        pugi::xml_node element = container.append_child(key.name);
        if (!text->isEmpty())
            element.text().set(text->toUtf8().constData());
    }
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
