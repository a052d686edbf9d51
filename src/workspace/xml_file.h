// Reading and writing the program's XML files with the conventions every file shares.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <initializer_list>
#include <pugixml.hpp>
#include <string_view>

// One attribute of a start tag, as the parser hands it over: views into the parser's buffers, valid
// only during the call that delivers them. `prefix` is empty when the name has none.
struct Xml_Attribute_View {
    std::string_view prefix;
    std::string_view name;
    std::string_view value;
};

// A start tag: its name, its namespace declarations and its attributes (defaults from the DOCTYPE
// included, entities expanded and the value normalised as XML requires).
class Xml_Start_Tag {
public:
    Xml_Start_Tag(const unsigned char* prefix, const unsigned char* name, int namespace_count,
                  const unsigned char** namespaces, int attribute_count, const unsigned char** attributes,
                  int defaulted_count = 0)
        : prefix_(prefix), name_(name), namespace_count_(namespace_count), namespaces_(namespaces),
          attribute_count_(attribute_count), attributes_(attributes), defaulted_count_(defaulted_count)
    {
    }

    std::string_view Prefix() const { return View(prefix_); }
    std::string_view Name() const { return View(name_); }

    int Namespace_Count() const { return namespace_count_; }
    // The declared prefix ("" for the default namespace) and its URI.
    std::string_view Namespace_Prefix(int k) const { return View(namespaces_[2 * k]); }
    std::string_view Namespace_Uri(int k) const { return View(namespaces_[2 * k + 1]); }

    int Attribute_Count() const { return attribute_count_; }
    // The last Defaulted_Count() attributes are not in the tag: their values come from the DOCTYPE.
    int Defaulted_Count() const { return defaulted_count_; }
    Xml_Attribute_View Attribute(int k) const
    {
        const unsigned char* const* a = attributes_ + 5 * k;
        return {View(a[1]), View(a[0]),
                std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]))};
    }

private:
    static std::string_view View(const unsigned char* s)
    {
        return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
    }

    const unsigned char* prefix_;
    const unsigned char* name_;
    int namespace_count_;
    const unsigned char** namespaces_;
    int attribute_count_;
    const unsigned char** attributes_;
    int defaulted_count_;
};

// What a reader is told of a document, in document order. Markup inside the DOCTYPE is not told, and
// nothing is told after a fault. Text may come in several pieces.
class Xml_Events {
public:
    virtual void Start_Element(const Xml_Start_Tag& tag) = 0;
    virtual void End_Element() = 0;
    virtual void Text(std::string_view) {}
    virtual void Cdata(std::string_view) {}
    virtual void Comment(const char*) {}
    virtual void Processing_Instruction(const char* /*target*/, const char* /*data*/) {}
    // True once the reader has all it needs: the parse ends there and answers true, the rest of
    // the document unread and unchecked. Asked after each element's start and end.
    virtual bool Done() const { return false; }

protected:
    ~Xml_Events() = default;
};

// The same reading and refusals as Parse_Xml_Bytes below, told to `events` instead of building a tree.
// A reader must not act on what it was told until this returns true.
Result<void> Parse_Xml_Events(const QByteArray& bytes, const QString& name, Xml_Events& events);
Result<void> Read_Xml_File_Events(const QString& path, Xml_Events& events);
// The same, telling each event to `events` and then to every reader of `also`: a file that several
// readers need is opened and parsed once.
Result<void> Read_Xml_File_Events(const QString& path, Xml_Events& events, std::initializer_list<Xml_Events*> also);

// Parses `path` into `doc`, refusing what is not well-formed XML 1.0. Comments and processing
// instructions are kept as nodes, since "the first top-level node is the root" depends on them; the
// XML declaration and the DOCTYPE are not nodes. Entities declared in the file are expanded; external
// ones are refused, never read. Whitespace between elements is dropped, but the whitespace-only text
// of a leaf element is kept. A failure names the file, the line and column, and what is wrong there.
Result<void> Load_Xml_File(const QString& path, pugi::xml_document& doc);


// Same rules, for a document held in memory (`name` appears in the error text).
Result<void> Parse_Xml_Bytes(const QByteArray& bytes, const QString& name, pugi::xml_document& doc);

// The first node at document level, whatever it is (may be a comment); null when the document is empty.
pugi::xml_node First_Top_Level_Node(const pugi::xml_document& doc);

// Text of an element whose content is a single run of character data; "" for an empty element;
// std::nullopt-like: returns false when the element is absent or has other content.
bool Element_Text(const pugi::xml_node& element, QString* text);

// Why `doc` cannot be written so that it reads back the same: a value holds a character that XML 1.0
// cannot carry (a control character, U+FFFE, U+FFFF, a byte that is not UTF-8). The document has no
// file, so the error names none.
Result<void> Unwritable_Content(const pugi::xml_document& doc);

// Serialises without declaration or indentation, UTF-8. Characters that a reader would change (CR,
// and tab or LF in attribute values) are written as character references.
QByteArray Xml_Bytes(const pugi::xml_document& doc);
// Writes atomically; refuses, keeping the old file, what Unwritable_Content names. The error's file is
// the one that was not written.
Result<void> Save_Xml_File(const pugi::xml_document& doc, const QString& path);
// The same, written only where `path` leads inside `folder` (links out of it are refused).
Result<void> Save_Xml_File_Inside(const pugi::xml_document& doc, const QString& folder, const QString& path);
