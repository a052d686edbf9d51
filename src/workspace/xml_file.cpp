#include "workspace/xml_file.h"

#include "workspace/atomic_file.h"
#include "workspace/input_file.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// As a fragment, so that text outside the root stays in the tree and can be refused below.
constexpr unsigned Parse_Flags =
    (pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single
     | pugi::parse_fragment)
    & ~pugi::parse_declaration;

QString Position_Of(const QByteArray& bytes, qsizetype offset)
{
    int line = 1;
    int column = 1;
    const qsizetype end = std::min<qsizetype>(offset, bytes.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// Offset of the first byte that does not belong to a valid UTF-8 sequence, or -1.
qsizetype First_Invalid_Utf8(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    const auto continuation = [&](qsizetype at, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at < n && b[at] >= low && b[at] <= high;
    };
    for (qsizetype i = 0; i < n;) {
        // The files are nearly all ASCII: pass it eight bytes at a time.
        if (uint64_t eight = 0; i + 8 <= n && (std::memcpy(&eight, b + i, 8), (eight & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const unsigned char c = b[i];
        int length = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = continuation(i + 1) ? 2 : 0;
        else if (c >= 0xE0 && c <= 0xEF) // no overlong forms, no surrogates
            length = continuation(i + 1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF) && continuation(i + 2) ? 3 : 0;
        else if (c >= 0xF0 && c <= 0xF4) // no overlong forms, nothing above U+10FFFF
            length = continuation(i + 1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF) && continuation(i + 2)
                    && continuation(i + 3)
                ? 4
                : 0;
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

// The first attribute name of the element that an earlier attribute already has, or nullptr.
// A full request row has 22 names: length, first and last character tell nearly all of them apart
// before a full comparison is needed.
const char* Duplicate_Attribute(const pugi::xml_node& element, std::vector<std::pair<uint64_t, const char*>>& names)
{
    names.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const size_t length = std::strlen(name);
        const uint64_t key = length == 0 ? 0
            : (uint64_t{length} << 16) | (uint64_t{static_cast<unsigned char>(name[0])} << 8)
                | static_cast<unsigned char>(name[length - 1]);
        for (const auto& [other_key, other] : names)
            if (other_key == key && std::strcmp(name, other) == 0)
                return name;
        names.emplace_back(key, name);
    }
    return nullptr;
}

// pugixml takes much that is not well-formed XML without a word. These are the faults a file edited
// by hand shows; read quietly, a second root or a duplicate attribute would be half read, and the
// editor's next save would drop the rest. Returns the fault and its offset, or an empty text.
QString Well_Formedness_Fault(const QByteArray& bytes, const pugi::xml_document& doc, pugi::xml_encoding encoding,
                              qsizetype* offset)
{
    if (encoding == pugi::encoding_utf8) {
        *offset = First_Invalid_Utf8(bytes);
        if (*offset >= 0)
            return QStringLiteral("Invalid UTF-8 byte");
    }
    // An element's offset is that of its name; the error points at its "<".
    const auto at = [](const pugi::xml_node& node) {
        return static_cast<qsizetype>(std::max<ptrdiff_t>(node.offset_debug() - (node.type() == pugi::node_element), 0));
    };
    pugi::xml_node root;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            // The text node starts with the layout before it; point at the text itself.
            qsizetype i = at(n);
            while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
                ++i;
            *offset = i;
            return QStringLiteral("Text outside the root element");
        }
        if (n.type() == pugi::node_element) {
            if (root) {
                *offset = at(n);
                return QStringLiteral("More than one root element");
            }
            root = n;
        }
    }
    if (!root) {
        *offset = 0;
        return QStringLiteral("No document element found");
    }
    std::vector<std::pair<uint64_t, const char*>> names;
    for (pugi::xml_node n = root; n;) {
        if (const char* name = Duplicate_Attribute(n, names)) {
            *offset = at(n);
            return QStringLiteral("Duplicate attribute ") + QString::fromUtf8(name);
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling())
            n = n.parent();
        n = n && n != root ? n.next_sibling() : pugi::xml_node();
    }
    return QString();
}

} // namespace

bool Parse_Xml_Bytes(const QByteArray& bytes, const QString& name, pugi::xml_document& doc, QString* error)
{
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), Parse_Flags, pugi::encoding_auto);
    QString what;
    qsizetype offset = 0;
    if (bytes.isEmpty()) {
        // An empty document is an error of its own for the reader; say so plainly.
        what = QStringLiteral("the file is empty, no root element");
    } else if (!result) {
        what = QString::fromUtf8(result.description());
        offset = static_cast<qsizetype>(result.offset);
    } else {
        what = Well_Formedness_Fault(bytes, doc, result.encoding, &offset);
    }
    if (what.isEmpty())
        return true;
    doc.reset();
    if (error)
        *error = QStringLiteral("%1: %2 (%3)").arg(name, what, Position_Of(bytes, offset));
    return false;
}

bool Load_Xml_File(const QString& path, pugi::xml_document& doc, QString* error)
{
    const Input_Bytes input = Read_Input_File(path, Project_File_Limit);
    if (!input.ok()) {
        if (error) *error = input.error;
        return false;
    }
    return Parse_Xml_Bytes(input.bytes, path, doc, error);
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

QByteArray Xml_Bytes(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = out.str();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

bool Save_Xml_File(const pugi::xml_document& doc, const QString& path, QString* error)
{
    return Write_File_Atomically(path, Xml_Bytes(doc), error);
}
