/*
 * Loads and saves the default credentials, both by walking Compiler_Setting_Names, so a setting
 * added to that table is read and written without changes to either loop. Loading starts from the
 * factory values and overwrites those the file holds.
 */
#include "compiler/compiler_settings.h"

#include "workspace/atomic_file.h"
#include "workspace/xml_file.h"

#include <QFileInfo>

namespace {

// Used for writing only: loading takes the first top-level node without comparing its name.
const char* const Root_Name = "Compiler_Settings";

} // namespace

Compiler_Settings Factory_Compiler_Settings()
{
    // The values are positional and must follow the member order of Compiler_Settings.
    return {QStringLiteral("vantor"), QStringLiteral("Brindlemoxer"), QStringLiteral("Quelfarnstep")};
}

Result<Compiler_Settings> Load_Compiler_Settings(const QString& path)
{
    Compiler_Settings s = Factory_Compiler_Settings();
    if (!QFileInfo::exists(path))
        return s;
    pugi::xml_document doc;
    if (const Result<void> parsed = Load_Xml_File(path, doc); !parsed)
        return parsed.error();
    const pugi::xml_node root = First_Top_Level_Node(doc);
    for (const Compiler_Setting& e : Compiler_Setting_Names) {
        QString text;
        // An element present and empty is an empty secret on purpose; only a missing one falls back.
        if (Element_Text(root.child(e.name), &text))
            s.*e.value = text;
    }
    return s;
}

Result<void> Save_Compiler_Settings(const Compiler_Settings& settings, const QString& settings_file)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(Root_Name);
    for (const Compiler_Setting& e : Compiler_Setting_Names) {
        pugi::xml_node element = root.append_child(e.name);
        const QString& value = settings.*e.value;
        // An empty value still leaves its element in the file, so loading reads it as empty, not
        // as missing.
        if (!value.isEmpty())
            element.text().set(value.toUtf8().constData());
    }
    return Save_Xml_File(doc, settings_file);
}
