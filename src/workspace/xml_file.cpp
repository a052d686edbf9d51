#include "workspace/xml_file.h"

#include "workspace/atomic_file.h"

#include <QFile>
#include <sstream>

namespace {

constexpr unsigned Parse_Flags =
    (pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single)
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

} // namespace

bool Parse_Xml_Bytes(const QByteArray& bytes, const QString& name, pugi::xml_document& doc, QString* error)
{
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), Parse_Flags, pugi::encoding_auto);
    if (result)
        return true;
    if (error) {
        // An empty document is an error of its own for the reader; say so plainly.
        const QString what = bytes.isEmpty() ? QStringLiteral("the file is empty, no root element")
                                             : QString::fromUtf8(result.description());
        *error = QStringLiteral("%1: %2 (%3)").arg(name, what, Position_Of(bytes, result.offset));
    }
    return false;
}

bool Load_Xml_File(const QString& path, pugi::xml_document& doc, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = path + ": " + file.errorString();
        return false;
    }
    return Parse_Xml_Bytes(file.readAll(), path, doc, error);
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
