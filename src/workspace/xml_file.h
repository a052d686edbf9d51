// Reading and writing the program's XML files with the conventions every file shares.
#pragma once

#include <QString>
#include <pugixml.hpp>

// Parses `path` into `doc`, refusing what is not well-formed XML 1.0. Comments and processing
// instructions are kept as nodes, since "the first top-level node is the root" depends on them; the
// XML declaration and the DOCTYPE are not nodes. Entities declared in the file are expanded; external
// ones are refused, never read. Whitespace between elements is dropped, but the whitespace-only text
// of a leaf element is kept. On failure returns false and "<file>: <what> (line L, column C)" in *error.
bool Load_Xml_File(const QString& path, pugi::xml_document& doc, QString* error);

// Same rules, for a document held in memory (`name` appears in the error text).
bool Parse_Xml_Bytes(const QByteArray& bytes, const QString& name, pugi::xml_document& doc, QString* error);

// The first node at document level, whatever it is (may be a comment); null when the document is empty.
pugi::xml_node First_Top_Level_Node(const pugi::xml_document& doc);

// Text of an element whose content is a single run of character data; "" for an empty element;
// std::nullopt-like: returns false when the element is absent or has other content.
bool Element_Text(const pugi::xml_node& element, QString* text);

// Empty, or why `doc` cannot be written so that it reads back the same: a value holds a character
// that XML 1.0 cannot carry (a control character, U+FFFE, U+FFFF, a byte that is not UTF-8).
QString Unwritable_Content(const pugi::xml_document& doc);

// Serialises without declaration or indentation, UTF-8. Characters that a reader would change (CR,
// and tab or LF in attribute values) are written as character references.
QByteArray Xml_Bytes(const pugi::xml_document& doc);
// Writes atomically; refuses, keeping the old file, what Unwritable_Content names.
bool Save_Xml_File(const pugi::xml_document& doc, const QString& path, QString* error);
// The same, written only where `path` leads inside `folder` (links out of it are refused).
bool Save_Xml_File_Inside(const pugi::xml_document& doc, const QString& folder, const QString& path, QString* error);

inline QString From_Utf8(const char* s) { return QString::fromUtf8(s); }
