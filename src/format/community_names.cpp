/*
 * Reads the suggested community names from an XML file, with two built-in names for when there is
 * no file or no root element to read.
 */
#include "format/community_names.h"

#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QFileInfo>

QStringList Factory_Community_Names()
{
    return {QStringLiteral("Vantor"), QStringLiteral("Morvane")};
}

Result<QStringList> Load_Community_Names(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Factory_Community_Names();
    pugi::xml_document doc;
    if (Result<void> parsed = Load_Xml_File(path, doc); !parsed)
        return parsed.error();
    const pugi::xml_node root = First_Top_Level_Node(doc);
    if (root.type() != pugi::node_element)
        return Factory_Community_Names();
    // A root without a usable Name element gives an empty list, not the factory names.
    QStringList names;
    for (const pugi::xml_node& name : root.children("Name")) {
        QString text;
        if (Element_Text(name, &text) && !Is_Blank(text))
            names.append(text);
    }
    return names;
}
