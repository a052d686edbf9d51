#include "workspace/xml_file.h"

#include "workspace/text_ids.h"

#include "workspace/atomic_file.h"
#include "workspace/contained_path.h"
#include "workspace/input_file.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Levels of nested elements: the parser has no limit of its own for huge documents, and keeps a
// name for each open element; the program's files have three.
constexpr int Max_Depth = 256;
// Resource limits. The parser checks duplicate attributes
// and namespace prefixes by comparing each with every earlier one, so a purpose-made file with 100,000
// attributes in one element would take seconds; a request row has 22.
constexpr int Max_Attributes_Per_Element = 1024;
// Namespace prefixes are looked up through every declaration in scope; the program's files declare none.
constexpr int Max_Namespaces_In_Scope = 256;
// Namespace declarations that a DOCTYPE adds by default to each element would make every small
// element as costly as a large one.
constexpr int Max_Namespace_Defaults = 8;
// Each declaration makes the parser's tables larger, and their cost grows faster than their number;
// the program's files declare none.
constexpr int Max_Declarations = 10000;
// Text that entities and attribute defaults add to a document, beyond what the file holds: a few
// times the file's size and a little more. A small file that expands to gigabytes is refused at once.
constexpr qint64 Expansion_Per_File_Byte = 2;
constexpr qint64 Expansion_Allowance = qint64{1} << 20;
// What a defaulted attribute costs besides its name and value, as its markup in a tag would.
constexpr qint64 Attribute_Markup_Bytes = 4;

struct Position {
    int line = 1;
    int column = 1;
};

// Line and column of a code unit, counting characters as the parser counts them.
template <typename Unit>
Position Position_Of(const Unit* units, size_t offset)
{
    Position p;
    for (size_t i = 0; i < offset; ++i) {
        if (units[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else if constexpr (sizeof(Unit) == 1) {
            if ((static_cast<unsigned char>(units[i]) & 0xC0) != 0x80)
                ++p.column;
        } else if constexpr (sizeof(Unit) == 2) {
            if (units[i] < 0xDC00 || units[i] > 0xDFFF)
                ++p.column;
        } else {
            ++p.column;
        }
    }
    return p;
}

struct Scan_Fault {
    QString what;
    Position where;
};

// A linear pass ahead of the parser that refuses what would make it slow: too many attributes in one
// start tag, or declarations in a DOCTYPE that multiply them. It follows the markup only as far as a
// well-formed document goes; where a document is not well-formed the parser stops at the fault first.
template <typename Unit>
class Markup_Scan {
public:
    Markup_Scan(const Unit* units, size_t size) : u_(units), n_(size)
    {
        // The parser does not count a byte-order mark as a column.
        if (Starts(0, "\xEF\xBB\xBF"))
            bom_ = 3;
        else if (n_ > 0 && static_cast<char32_t>(u_[0]) == 0xFEFF)
            bom_ = 1;
    }

    std::optional<Scan_Fault> Run()
    {
        size_t i = 0;
        while ((i = Find(i, '<')) < n_) {
            if (Starts(i, "<!--"))
                i = After(i + 4, "-->");
            else if (Starts(i, "<![CDATA["))
                i = After(i + 9, "]]>");
            else if (Starts(i, "<?"))
                i = After(i + 2, "?>");
            else if (Starts(i, "<!"))
                i = Declaration(i);
            else
                i = Tag(i);
            if (fault_)
                return fault_;
        }
        return std::nullopt;
    }

private:
    bool Starts(size_t i, const char* s) const
    {
        for (; *s; ++s, ++i)
            if (i >= n_ || u_[i] != static_cast<Unit>(*s))
                return false;
        return true;
    }

    size_t Find(size_t i, char c) const
    {
        if constexpr (sizeof(Unit) == 1) {
            const void* at = i < n_ ? std::memchr(u_ + i, c, n_ - i) : nullptr;
            return at ? static_cast<size_t>(static_cast<const Unit*>(at) - u_) : n_;
        } else {
            while (i < n_ && u_[i] != static_cast<Unit>(c))
                ++i;
            return i;
        }
    }

    // The offset just past the next `end`, or the end of the input.
    size_t After(size_t i, const char* end) const
    {
        while ((i = Find(i, end[0])) < n_) {
            if (Starts(i, end))
                return i + std::strlen(end);
            ++i;
        }
        return n_;
    }

    void Refuse(size_t at, const QString& what)
    {
        fault_ = Scan_Fault{what, Position_Of(u_ + bom_, at - bom_)};
    }

    static bool Is_Blank(Unit c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // The name that starts at `i`, as written (prefix included).
    std::basic_string<Unit> Name_At(size_t i) const
    {
        size_t end = i;
        while (end < n_ && !Is_Blank(u_[end]) && u_[end] != '>' && u_[end] != '/' && u_[end] != '<'
               && u_[end] != '"' && u_[end] != '\'' && u_[end] != '[')
            ++end;
        return std::basic_string<Unit>(u_ + i, end - i);
    }

    // A start or end tag: every attribute has one "=" outside the quoted values, and the DOCTYPE may
    // add defaults for its element.
    size_t Tag(size_t start)
    {
        int equals = 0;
        if (!defaults_.empty()) {
            const auto it = defaults_.find(Name_At(start + 1));
            equals = it == defaults_.end() ? 0 : it->second;
        }
        size_t i = start + 1;
        for (; i < n_ && u_[i] != '>' && u_[i] != '<'; ++i) {
            if (u_[i] == '"' || u_[i] == '\'') {
                i = Find(i + 1, static_cast<char>(u_[i]));
            } else if (u_[i] == '=' && ++equals > Max_Attributes_Per_Element) {
                Refuse(start, QStringLiteral("more than %1 attributes in one element, more than this program reads")
                                  .arg(Max_Attributes_Per_Element));
                return n_;
            }
        }
        return i;
    }

    // A DOCTYPE and its internal subset. Each quoted value may be an entity's replacement text holding
    // start tags; "=" and references count as attributes there, since a reference may stand for "=".
    // Every default in an attribute-list declaration is its one quoted value; they count for the
    // element it names as attributes of each of its tags.
    size_t Declaration(size_t start)
    {
        int depth = 0;
        int namespace_defaults = 0;
        int* attribute_list = nullptr; // the element's count while inside <!ATTLIST ...>
        for (size_t i = start + 2; i < n_; ++i) {
            const Unit c = u_[i];
            if (c == '"' || c == '\'') {
                if (attribute_list && ++*attribute_list > Max_Attributes_Per_Element) {
                    Refuse(i, QStringLiteral("a DOCTYPE giving more than %1 attribute defaults to one element, more "
                                             "than this program reads")
                                  .arg(Max_Attributes_Per_Element));
                    return n_;
                }
                const size_t end = Find(i + 1, static_cast<char>(c));
                int count = 0;
                for (size_t k = i + 1; k < end; ++k)
                    count += u_[k] == '=' || u_[k] == '&';
                if (count > Max_Attributes_Per_Element) {
                    Refuse(i, QStringLiteral("a declaration with more than %1 attributes or references in one value, "
                                             "more than this program reads")
                                  .arg(Max_Attributes_Per_Element));
                    return n_;
                }
                i = end;
            } else if (Starts(i, "<!--")) {
                i = After(i + 4, "-->") - 1;
            } else if (Starts(i, "<?")) {
                i = After(i + 2, "?>") - 1;
            } else if (Starts(i, "<!") && ++declarations_ > Max_Declarations) {
                Refuse(i, QStringLiteral("a DOCTYPE with more than %1 declarations, more than this program reads")
                              .arg(Max_Declarations));
                return n_;
            } else if (Starts(i, "<!ATTLIST")) {
                size_t name = i + 9;
                while (name < n_ && Is_Blank(u_[name]))
                    ++name;
                attribute_list = &defaults_[Name_At(name)];
                i = name - 1;
            } else if (c == '>' && attribute_list) {
                attribute_list = nullptr;
            } else if (Starts(i, "xmlns") && ++namespace_defaults > Max_Namespace_Defaults) {
                Refuse(i, QStringLiteral("a DOCTYPE with more than %1 namespace declarations, more than this "
                                         "program reads")
                              .arg(Max_Namespace_Defaults));
                return n_;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return i + 1;
            }
        }
        return n_;
    }

    const Unit* u_;
    size_t n_;
    size_t bom_ = 0;
    std::optional<Scan_Fault> fault_;
    int declarations_ = 0;
    std::map<std::basic_string<Unit>, int> defaults_; // attribute defaults per element name
};

// Scans in the code units of the encoding the parser will detect, so that no byte of a wider
// character passes for a quote or an "=".
std::optional<Scan_Fault> Scan_Markup(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const size_t n = static_cast<size_t>(bytes.size());
    const auto starts = [&](std::initializer_list<unsigned char> s) {
        return n >= s.size() && std::equal(s.begin(), s.end(), b);
    };
    const auto widened = [&](auto unit, bool big_endian) {
        using Unit = decltype(unit);
        const size_t w = sizeof(Unit);
        std::vector<Unit> units(n / w);
        for (size_t i = 0; i < units.size(); ++i) {
            uint32_t v = 0;
            for (size_t k = 0; k < w; ++k)
                v |= uint32_t{b[i * w + k]} << (8 * (big_endian ? w - 1 - k : k));
            units[i] = static_cast<Unit>(v);
        }
        return Markup_Scan<Unit>(units.data(), units.size()).Run();
    };
    if (starts({0x00, 0x00, 0xFE, 0xFF}) || starts({0x00, 0x00, 0x00, 0x3C}))
        return widened(char32_t{}, true);
    if (starts({0xFF, 0xFE, 0x00, 0x00}) || starts({0x3C, 0x00, 0x00, 0x00}))
        return widened(char32_t{}, false);
    if (starts({0xFE, 0xFF}) || starts({0x00, 0x3C}))
        return widened(char16_t{}, true);
    if (starts({0xFF, 0xFE}) || starts({0x3C, 0x00}))
        return widened(char16_t{}, false);
    return Markup_Scan<char>(bytes.constData(), n).Run();
}

// Never reads a file or the network on behalf of a document: files come from other people.
xmlParserInputPtr Refuse_External_Entity(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

void Ignore_Generic_Error(void*, const char*, ...) {}

void Initialise_Parser_Once()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(Refuse_External_Entity);
    });
    // The parser's default error output is per thread: without this it would print to stderr.
    xmlSetGenericErrorFunc(nullptr, Ignore_Generic_Error);
}

// One parse: sets up the parser, applies this program's refusals, and tells `events` what it reads.
class Event_Parser {
public:
    Event_Parser(xmlParserCtxtPtr ctxt, Xml_Events& events, qint64 file_size)
        : ctxt_(ctxt), events_(events),
          expansion_left_(file_size * Expansion_Per_File_Byte + Expansion_Allowance),
          expansion_limit_(expansion_left_)
    {
    }

    bool Failed() const { return !fault_.isEmpty(); }
    // The reader ended the parse: what it was told was well-formed.
    bool Stopped() const { return stopped_; }
    const QString& Fault() const { return fault_; }
    Position Where() const { return where_; }

    // The first error that makes the document not well-formed, as the parser words it.
    void Parser_Error(const xmlError& e)
    {
        if (e.level != XML_ERR_FATAL || Failed() || stopped_)
            return;
        QString what = QString::fromUtf8(e.message ? e.message : "not well-formed").trimmed();
        Fail(what, Position{e.line, e.int2});
    }

    static Event_Parser& Of(void* user) { return *static_cast<Event_Parser*>(user); }

    static xmlSAXHandler Handler()
    {
        xmlSAXHandler h{};
        h.initialized = XML_SAX2_MAGIC;
        h.startDocument = [](void* u) { xmlSAX2StartDocument(Of(u).ctxt_); };
        h.internalSubset = [](void* u, const xmlChar* name, const xmlChar* external_id, const xmlChar* system_id) {
            xmlSAX2InternalSubset(Of(u).ctxt_, name, external_id, system_id);
        };
        h.entityDecl = [](void* u, const xmlChar* name, int type, const xmlChar* public_id, const xmlChar* system_id,
                          xmlChar* content) {
            xmlSAX2EntityDecl(Of(u).ctxt_, name, type, public_id, system_id, content);
        };
        h.unparsedEntityDecl = [](void* u, const xmlChar* name, const xmlChar* public_id, const xmlChar* system_id,
                                  const xmlChar* notation) {
            xmlSAX2UnparsedEntityDecl(Of(u).ctxt_, name, public_id, system_id, notation);
        };
        h.getEntity = [](void* u, const xmlChar* name) { return Of(u).Entity(name); };
        h.getParameterEntity = [](void* u, const xmlChar* name) { return Of(u).Parameter_Entity(name); };
        h.resolveEntity = [](void*, const xmlChar*, const xmlChar*) -> xmlParserInputPtr { return nullptr; };
        h.reference = [](void* u, const xmlChar* name) { Of(u).Undeclared_Entity(name); };
        h.startElementNs = [](void* u, const xmlChar* localname, const xmlChar* prefix, const xmlChar*,
                              int nb_namespaces, const xmlChar** namespaces, int nb_attributes, int nb_defaulted,
                              const xmlChar** attributes) {
            Of(u).Start_Element(
                Xml_Start_Tag(prefix, localname, nb_namespaces, namespaces, nb_attributes, attributes, nb_defaulted));
        };
        h.endElementNs = [](void* u, const xmlChar*, const xmlChar*, const xmlChar*) { Of(u).End_Element(); };
        h.characters = [](void* u, const xmlChar* ch, int len) {
            if (!Of(u).Failed() && !Of(u).Stopped())
                Of(u).events_.Text(std::string_view(C(ch), static_cast<size_t>(len)));
        };
        h.ignorableWhitespace = h.characters;
        h.cdataBlock = [](void* u, const xmlChar* value, int len) {
            if (!Of(u).Skipping())
                Of(u).events_.Cdata(std::string_view(C(value), static_cast<size_t>(len)));
        };
        h.comment = [](void* u, const xmlChar* value) {
            if (!Of(u).Skipping())
                Of(u).events_.Comment(C(value));
        };
        h.processingInstruction = [](void* u, const xmlChar* target, const xmlChar* data) {
            if (!Of(u).Skipping())
                Of(u).events_.Processing_Instruction(C(target), C(data));
        };
        h.serror = [](void* u, xmlErrorPtr e) { Of(u).Parser_Error(*e); };
        return h;
    }

private:
    static const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

    void Stop_If_Done()
    {
        if (!stopped_ && events_.Done()) {
            stopped_ = true;
            xmlStopParser(ctxt_);
        }
    }

    void Fail(const QString& what, Position where)
    {
        if (Failed() || stopped_)
            return;
        fault_ = what;
        where_ = where;
        xmlStopParser(ctxt_);
    }

    Position Here() const { return Position{xmlSAX2GetLineNumber(ctxt_), xmlSAX2GetColumnNumber(ctxt_)}; }

    // Markup inside a DOCTYPE is not part of the document's content.
    bool Skipping() const { return Failed() || stopped_ || ctxt_->inSubset != 0; }

    // Text the document holds that the file does not: every expansion of an entity (the parser asks
    // for it at each reference, nested ones included) and every attribute default.
    void Expand(qint64 bytes)
    {
        expansion_left_ -= bytes;
        if (expansion_left_ < 0)
            Fail(QStringLiteral("entities and attribute defaults expand to more than %1 bytes for a file of this "
                                "size, more than this program reads")
                     .arg(expansion_limit_),
                 Here());
    }

    xmlEntityPtr Entity(const xmlChar* name)
    {
        if (Failed())
            return nullptr;
        xmlEntityPtr e = xmlSAX2GetEntity(ctxt_, name);
        if (e && ctxt_->inSubset == 0 && e->etype == XML_INTERNAL_GENERAL_ENTITY) {
            Expand(e->length);
            if (Failed())
                return nullptr;
        }
        if (e && ctxt_->inSubset == 0
            && (e->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY || e->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY))
            Fail(QStringLiteral("the entity &%1; is external, and external entities are not read")
                     .arg(QString::fromUtf8(C(name))),
                 Here());
        return e;
    }

    xmlEntityPtr Parameter_Entity(const xmlChar* name)
    {
        xmlEntityPtr e = xmlSAX2GetParameterEntity(ctxt_, name);
        if (e && e->etype == XML_EXTERNAL_PARAMETER_ENTITY)
            Fail(QStringLiteral("the entity %%1; is external, and external entities are not read")
                     .arg(QString::fromUtf8(C(name))),
                 Here());
        return e;
    }

    // The parser lets this pass when the declaration may stand in a DTD it does not read; kept as
    // text it would end up in the device's image.
    void Undeclared_Entity(const xmlChar* name)
    {
        Fail(QStringLiteral("the entity &%1; is not declared in the file, and external declarations are not read")
                 .arg(QString::fromUtf8(C(name))),
             Here());
    }

    void Start_Element(const Xml_Start_Tag& tag)
    {
        if (Failed() || stopped_)
            return;
        for (int k = tag.Attribute_Count() - tag.Defaulted_Count(); k < tag.Attribute_Count(); ++k) {
            const Xml_Attribute_View a = tag.Attribute(k);
            Expand(static_cast<qint64>(a.prefix.size() + a.name.size() + a.value.size()) + Attribute_Markup_Bytes);
        }
        if (Failed())
            return;
        if (namespace_counts_.size() >= static_cast<size_t>(Max_Depth)) {
            Fail(QStringLiteral("more than %1 levels of nested elements, more than this program reads").arg(Max_Depth),
                 Here());
            return;
        }
        namespaces_in_scope_ += tag.Namespace_Count();
        namespace_counts_.push_back(tag.Namespace_Count());
        if (namespaces_in_scope_ > Max_Namespaces_In_Scope) {
            Fail(QStringLiteral("more than %1 namespace declarations in scope, more than this program reads")
                     .arg(Max_Namespaces_In_Scope),
                 Here());
            return;
        }
        events_.Start_Element(tag);
        Stop_If_Done();
    }

    void End_Element()
    {
        if (Failed() || stopped_)
            return;
        namespaces_in_scope_ -= namespace_counts_.back();
        namespace_counts_.pop_back();
        events_.End_Element();
        Stop_If_Done();
    }

    xmlParserCtxtPtr ctxt_;
    Xml_Events& events_;
    std::vector<int> namespace_counts_;
    int namespaces_in_scope_ = 0;
    qint64 expansion_left_;
    qint64 expansion_limit_;
    QString fault_;
    Position where_;
    bool stopped_ = false;
};

// Options: entities declared in the file are expanded (attribute values included); nothing is
// fetched; no DTD is loaded and nothing is validated. The parser's own size limits (10 MB of input
// looked at, of one text, of a name) would refuse valid files under Project_File_Limit with an
// "internal error"; they are lifted, and this program's limits (the file's size, the markup scan,
// the expansion bound, the depth limit) stand in their place.
constexpr int Parse_Options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_HUGE;

bool Parse_With_Libxml(const QByteArray& bytes, Xml_Events& events, QString* what, Position* where)
{
    Initialise_Parser_Once();
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.constData(), static_cast<int>(bytes.size()));
    if (!ctxt) {
        *what = QStringLiteral("the reader could not start (out of memory)");
        return false;
    }
    xmlSAXHandler handler = Event_Parser::Handler();
    Event_Parser parser(ctxt, events, bytes.size());
    xmlSAXHandlerPtr own_handler = ctxt->sax;
    ctxt->sax = &handler;
    ctxt->userData = &parser;
    xmlCtxtUseOptions(ctxt, Parse_Options);
    xmlParseDocument(ctxt);
    const bool well_formed = parser.Stopped() || (ctxt->wellFormed && !parser.Failed());
    if (!well_formed) {
        *what = parser.Failed() ? parser.Fault() : QStringLiteral("not well-formed XML");
        *where = parser.Failed() ? parser.Where()
                                 : Position{xmlSAX2GetLineNumber(ctxt), xmlSAX2GetColumnNumber(ctxt)};
    }
    // The document holds only what the DOCTYPE declared; the readers have had what they need.
    if (ctxt->myDoc)
        xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
    ctxt->sax = own_handler;
    xmlFreeParserCtxt(ctxt);
    return well_formed;
}

// Builds the tree the readers walk from the parser's events.
class Tree_Builder final : public Xml_Events {
public:
    explicit Tree_Builder(pugi::xml_document& doc) : current_(doc) {}

    void Start_Element(const Xml_Start_Tag& tag) override
    {
        Flush_Text(false);
        current_ = current_.append_child(pugi::node_element);
        current_.set_name(Qualified(tag.Prefix(), tag.Name()));
        // The parser hands namespace declarations over apart from the attributes; the tree keeps them as
        // attributes, as they stand in the file.
        for (int k = 0; k < tag.Namespace_Count(); ++k) {
            const std::string_view prefix = tag.Namespace_Prefix(k);
            pugi::xml_attribute a = current_.append_attribute(prefix.empty() ? "xmlns" : Qualified("xmlns", prefix));
            const std::string_view uri = tag.Namespace_Uri(k);
            a.set_value(uri.data() ? uri.data() : "", uri.size());
        }
        for (int k = 0; k < tag.Attribute_Count(); ++k) {
            const Xml_Attribute_View a = tag.Attribute(k);
            current_.append_attribute(Qualified(a.prefix, a.name)).set_value(a.value.data(), a.value.size());
        }
    }

    void End_Element() override
    {
        Flush_Text(true);
        current_ = current_.parent();
    }

    // The parser hands text over in pieces; collected here, it becomes one node at the end.
    void Text(std::string_view text) override { text_.append(text); }

    void Cdata(std::string_view text) override
    {
        Flush_Text(false);
        current_.append_child(pugi::node_cdata).set_value(text.data(), text.size());
    }

    void Comment(const char* text) override
    {
        Flush_Text(false);
        current_.append_child(pugi::node_comment).set_value(text);
    }

    void Processing_Instruction(const char* target, const char* data) override
    {
        Flush_Text(false);
        pugi::xml_node pi = current_.append_child(pugi::node_pi);
        pi.set_name(target);
        if (data)
            pi.set_value(data);
    }

private:
    // "prefix:name", or the name alone; valid until the next call.
    const char* Qualified(std::string_view prefix, std::string_view name)
    {
        scratch_.clear();
        if (!prefix.empty())
            scratch_.append(prefix).append(1, ':');
        scratch_.append(name);
        return scratch_.c_str();
    }

    // Whitespace between elements is layout; whitespace that is all an element holds is its value.
    void Flush_Text(bool closing)
    {
        if (text_.empty())
            return;
        const bool blank = text_.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!blank || (closing && !current_.first_child() && current_.type() == pugi::node_element))
            current_.append_child(pugi::node_pcdata).set_value(text_.data(), text_.size());
        text_.clear();
    }

    pugi::xml_node current_;
    std::string text_;
    std::string scratch_;
};

// Characters XML 1.0 can carry (tab, LF, CR and the ranges of the Char production).
bool Is_Xml_Char(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The first character of `s` that cannot be written, as "U+XXXX", or "" when all can. A byte that is not
// UTF-8 (a lone surrogate among them) cannot be written either.
QString Unwritable_Character(std::string_view s, bool carriage_return_allowed)
{
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = b[i];
        char32_t code = 0;
        size_t length = 0;
        if (c < 0x80) {
            code = c;
            length = 1;
        } else if (c >= 0xC2 && c <= 0xF4) {
            length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            code = c & (0x3F >> (length - 1));
            for (size_t k = 1; k < length; ++k) {
                if (i + k >= n || (b[i + k] & 0xC0) != 0x80) {
                    length = 0;
                    break;
                }
                code = (code << 6) | (b[i + k] & 0x3F);
            }
            // Overlong forms and surrogates are not UTF-8.
            if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
                || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
                length = 0;
        }
        if (length == 0)
            return QStringLiteral("the byte 0x%1, which is not UTF-8").arg(c, 2, 16, QLatin1Char('0'));
        if (!Is_Xml_Char(code) || (code == 0xD && !carriage_return_allowed))
            return QStringLiteral("the character U+%1")
                .arg(QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        i += length;
    }
    return QString();
}

} // namespace

Result<void> Parse_Xml_Events(const QByteArray& bytes, const QString& name, Xml_Events& events)
{
    QString what;
    Position where;
    if (bytes.isEmpty()) {
        // An empty document is an error of its own for the reader; say so plainly.
        what = QStringLiteral("the file is empty, no root element");
    } else if (const std::optional<Scan_Fault> fault = Scan_Markup(bytes)) {
        what = fault->what;
        where = fault->where;
    } else if (Parse_With_Libxml(bytes, events, &what, &where)) {
        return {};
    }
    return Error{name, where.line, where.column, what};
}

Result<void> Read_Xml_File_Events(const QString& path, Xml_Events& events)
{
    const Input_Bytes input = Read_Input_File(path, Project_File_Limit);
    if (!input)
        return input.error();
    return Parse_Xml_Events(*input, path, events);
}

Result<void> Parse_Xml_Bytes(const QByteArray& bytes, const QString& name, pugi::xml_document& doc)
{
    doc.reset();
    Tree_Builder builder(doc);
    Result<void> parsed = Parse_Xml_Events(bytes, name, builder);
    if (!parsed)
        doc.reset();
    return parsed;
}

namespace {

// Tells each event to every reader in turn.
class Event_Fan final : public Xml_Events {
public:
    Event_Fan(Xml_Events& first, std::initializer_list<Xml_Events*> rest) : first_(first), rest_(rest) {}

    void Start_Element(const Xml_Start_Tag& tag) override { For_Each([&](Xml_Events& e) { e.Start_Element(tag); }); }
    void End_Element() override { For_Each([](Xml_Events& e) { e.End_Element(); }); }
    void Text(std::string_view text) override { For_Each([&](Xml_Events& e) { e.Text(text); }); }
    void Cdata(std::string_view text) override { For_Each([&](Xml_Events& e) { e.Cdata(text); }); }
    void Comment(const char* text) override { For_Each([&](Xml_Events& e) { e.Comment(text); }); }
    void Processing_Instruction(const char* target, const char* data) override
    {
        For_Each([&](Xml_Events& e) { e.Processing_Instruction(target, data); });
    }

private:
    template <typename Tell>
    void For_Each(Tell&& tell)
    {
        tell(first_);
        for (Xml_Events* e : rest_)
            tell(*e);
    }

    Xml_Events& first_;
    std::initializer_list<Xml_Events*> rest_;
};

} // namespace

Result<void> Load_Xml_File(const QString& path, pugi::xml_document& doc)
{
    doc.reset();
    Tree_Builder builder(doc);
    Result<void> parsed = Read_Xml_File_Events(path, builder);
    if (!parsed)
        doc.reset();
    return parsed;
}

Result<void> Load_Xml_File(const QString& path, pugi::xml_document& doc, std::initializer_list<Xml_Events*> also)
{
    doc.reset();
    Tree_Builder builder(doc);
    Event_Fan fan(builder, also);
    Result<void> parsed = Read_Xml_File_Events(path, fan);
    if (!parsed)
        doc.reset();
    return parsed;
}

pugi::xml_node First_Top_Level_Node(const pugi::xml_document& doc)
{
    return doc.first_child();
}

bool Element_Text(const pugi::xml_node& element, QString* text)
{
    if (!element || element.type() != pugi::node_element)
        return false;
    const pugi::xml_node first = element.first_child();
    if (!first) {
        *text = QString();
        return true;
    }
    if (first.next_sibling() || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata))
        return false;
    *text = QString::fromUtf8(first.value());
    return true;
}

Result<void> Unwritable_Content(const pugi::xml_document& doc)
{
    const auto refuse = [](const QString& why) { return Result<void>(Error{{}, 0, 0, why}); };
    const auto element_of = [](const pugi::xml_node& n) {
        return QString::fromUtf8(n.type() == pugi::node_element ? n.name() : n.parent().name());
    };
    for (pugi::xml_node n = doc.first_child(); n;) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const QString bad = Unwritable_Character(a.value(), true);
            if (!bad.isEmpty())
                return refuse(QStringLiteral("the value of %1 in <%2> holds %3, which an XML file cannot hold")
                                  .arg(QString::fromUtf8(a.name()), element_of(n), bad));
        }
        // A CR in text is written as a reference; comments and the like have none.
        const bool text = n.type() == pugi::node_pcdata;
        const QString bad = Unwritable_Character(n.value(), text);
        if (!bad.isEmpty())
            return refuse(QStringLiteral("the text of <%1> holds %2, which an XML file cannot hold").arg(element_of(n), bad));
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling())
            n = n.parent();
        n = n ? n.next_sibling() : pugi::xml_node();
    }
    return {};
}

QByteArray Xml_Bytes(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = out.str();
    QByteArray bytes(s.data(), static_cast<qsizetype>(s.size()));
    // The writer leaves a CR in text as it is, and any reader turns it into LF; in attribute values it
    // already writes CR, LF and tab as references. Only text can hold a CR (see Unwritable_Content).
    if (bytes.contains('\r'))
        bytes.replace("\r", "&#13;");
    return bytes;
}

Result<void> Save_Xml_File(const pugi::xml_document& doc, const QString& path)
{
    return Save_Xml_File_Inside(doc, QString(), path);
}

Result<void> Save_Xml_File_Inside(const pugi::xml_document& doc, const QString& folder, const QString& path)
{
    if (const Result<void> writable = Unwritable_Content(doc); !writable)
        return Text_Error(path, Text_Not_Saved_Because, {}, writable.error());
    const QByteArray bytes = Xml_Bytes(doc);
    return folder.isEmpty() ? Write_File_Atomically(path, bytes) : Write_File_Inside(folder, path, bytes);
}
