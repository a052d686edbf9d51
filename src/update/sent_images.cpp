/*
 * Keeps each image handed to the update program as a .bin with an .xml of the same base name
 * beside it, and reads the pairs back as a list. Keep_Sent_Image writes a pair and trims the
 * oldest ones, Record_Update_End later rewrites the .xml with the end, and Forget_Sent_Image
 * deletes the pair again. The folder is the store: Sent_Images builds its list from the files at
 * each call. Time and address key also stand in the file name, so an image without its .xml still
 * gets an entry.
 */
#include "update/sent_images.h"

#include "update/updater.h"
#include "workspace/contained_path.h"
#include "workspace/text_helpers.h"
#include "workspace/xml_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Sorted by name is sorted by time: the stamp comes first and has a fixed width.
constexpr const char* Stamp_Format = "yyyy-MM-ddTHHmmss'Z'";

// Captures the stamp, the optional number and the address key: a name ending in "Z-2_a.b.bin"
// gives the number "2" and the key "a.b".
const QRegularExpression& Name_Pattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d{6}Z)(?:-(\\d+))?_(.+)\\.bin$"));
    return pattern;
}

// Cuts the four characters of ".bin", so the path must end with that extension.
QString Sidecar(const QString& image_path)
{
    return image_path.chopped(4) + QStringLiteral(".xml");
}

// These words are stored in the .xml and matched again by Read_Sidecar; after a change here, files
// already written read as Unknown.
const char* End_Name(Sent_Image::End end)
{
    switch (end) {
    case Sent_Image::End::Exited: return "exited";
    case Sent_Image::End::Crashed: return "crashed";
    case Sent_Image::End::Still_Running: return "still_running";
    case Sent_Image::End::Unknown: break;
    }
    return "unknown";
}

// "sent" and "options" are written but not read back: the time comes from the file name, and
// Options() works the tokens out again from the index and read_back.
pugi::xml_document Sidecar_Document(const Sent_Image& e)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Sent_Image");
    const auto add = [&](const char* name, const QString& text) {
        root.append_child(name).text().set(text.toUtf8().constData());
    };
    add("sent", e.sent.toString(Qt::ISODate));
    add("address", e.address);
    add("option_index", QString::number(e.option_index));
    add("read_back", e.read_back ? QStringLiteral("1") : QStringLiteral("0"));
    add("options", e.Options());
    add("end", QString::fromLatin1(End_Name(e.end)));
    if (e.end == Sent_Image::End::Exited)
        add("exit_code", QString::number(e.exit_code));
    return doc;
}

// Expects an entry that already has its path and the address from the file name. An element that
// is missing leaves the address, index, end or exit code as it was.
void Read_Sidecar(Sent_Image& e)
{
    pugi::xml_document doc;
    if (!QFileInfo(Sidecar(e.image_path)).isFile() || !Load_Xml_File(Sidecar(e.image_path), doc))
        return;
    const pugi::xml_node root = First_Top_Level_Node(doc);
    QString text;
    if (Element_Text(root.child("address"), &text))
        e.address = text;
    if (Element_Text(root.child("option_index"), &text)) {
        const int index = Read_Integer_Or(text, -1);
        // An index outside 0 to 2 becomes -1, so a stored 7 counts as unknown and Options() stays
        // empty.
        e.option_index = index >= 0 && index <= 2 ? index : -1;
    }
    e.read_back = Element_Text(root.child("read_back"), &text) && text == QLatin1String("1");
    if (Element_Text(root.child("end"), &text)) {
        for (const auto end : {Sent_Image::End::Exited, Sent_Image::End::Crashed, Sent_Image::End::Still_Running})
            if (text == QLatin1String(End_Name(end)))
                e.end = end;
    }
    if (Element_Text(root.child("exit_code"), &text))
        e.exit_code = Read_Integer_Or(text, 0);
}

} // namespace

QString Sent_Image::Options() const
{
    // Index 2 with read back gives "NO NO PW PR"; trimming takes off the blank after the last
    // token.
    return option_index < 0 ? QString() : Update_Options(QString(), option_index, read_back).trimmed();
}

QString Sent_Image::End_Text() const
{
    switch (end) {
    case End::Exited: return QStringLiteral("exit code %1").arg(exit_code);
    case End::Crashed: return QStringLiteral("crashed");
    case End::Still_Running: return QStringLiteral("still running");
    case End::Unknown: break;
    }
    return QStringLiteral("unknown");
}

QString Sent_Folder(const QString& project_folder)
{
    return project_folder + QStringLiteral("/bin/sent");
}

// Blanks are dropped, so " a.b " gives "a.b", and "a/b" gives "a_b". A key put through again stays
// the same, which lets an address taken from a file name match the typed one. An empty key becomes
// "_" because Name_Pattern needs at least one character there.
QString Address_Key(const QString& address)
{
    QString key;
    for (const QChar c : address) {
        if (c.isSpace())
            continue;
        const bool plain = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.'
                           || c == u'-' || c == u':';
        key += plain ? c : QChar(u'_');
    }
    return key.isEmpty() ? QStringLiteral("_") : key;
}

Result<Kept_Image> Keep_Sent_Image(const QString& project_folder, const QByteArray& image, const QString& address,
                                   int option_index, bool read_back, const QDateTime& when, int limit)
{
    const QString folder = Sent_Folder(project_folder);
    // The folders are made only where they lead inside the project.
    if (!QFileInfo(project_folder + QStringLiteral("/bin")).exists())
        QDir(project_folder).mkdir(QStringLiteral("bin"));
    const Result<QString> bin = Resolve_Inside(project_folder, project_folder + QStringLiteral("/bin"));
    if (!bin)
        return bin.error();
    if (!QDir(*bin).exists(QStringLiteral("sent")) && !QDir(*bin).mkdir(QStringLiteral("sent")))
        return Error{folder, 0, 0, QStringLiteral("the folder cannot be created")};
    // A "sent" that existed before may itself be a link, which the check of bin does not show.
    if (const Result<QString> sent = Resolve_Inside(project_folder, folder); !sent)
        return sent.error();

    Kept_Image kept;
    Sent_Image& e = kept.entry;
    const QDateTime utc = when.toUTC();
    // Milliseconds are dropped so that this entry has the same time as the one Sent_Images later
    // reads from the name.
    e.sent = QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()), Qt::UTC);
    e.address = address;
    e.option_index = option_index;
    e.read_back = read_back;
    const QString stamp = e.sent.toString(QLatin1String(Stamp_Format));
    const QString key = Address_Key(address);
    e.image_path = folder + QLatin1Char('/') + stamp + QLatin1Char('_') + key + QStringLiteral(".bin");
    // A leftover .xml without its .bin also takes the name, so it is not overwritten. The first
    // image of a second has no number; the next one tries 2.
    for (int n = 2; QFileInfo::exists(e.image_path) || QFileInfo::exists(Sidecar(e.image_path)); ++n)
        e.image_path = folder + QLatin1Char('/') + stamp + QLatin1Char('-') + QString::number(n) + QLatin1Char('_') + key
                       + QStringLiteral(".bin");

    if (const Result<void> written = Write_File_Inside(project_folder, e.image_path, image); !written)
        return written.error();
    if (const Result<void> written = Save_Xml_File_Inside(Sidecar_Document(e), project_folder, Sidecar(e.image_path));
        !written) {
        // An image without its .xml would be listed with unknown options, so the failed call takes
        // it back.
        QFile::remove(e.image_path);
        return written.error();
    }

    const std::vector<Sent_Image> all = Sent_Images(project_folder);
    // The list is oldest first and already holds the new image: with 52 entries and a limit of 50,
    // i = 0 and 1 are removed. The limit is added to i because subtracting it from a smaller size
    // would wrap around.
    for (size_t i = 0; i + size_t(limit) < all.size(); ++i) {
        QFile::remove(all[i].image_path);
        QFile::remove(Sidecar(all[i].image_path));
        kept.removed << QFileInfo(all[i].image_path).fileName();
    }
    return kept;
}

// The whole .xml is written anew, so the entry must still carry its address, options and path from
// Keep_Sent_Image, not just the end.
Result<void> Record_Update_End(const QString& project_folder, const Sent_Image& entry)
{
    return Save_Xml_File_Inside(Sidecar_Document(entry), project_folder, Sidecar(entry.image_path));
}

void Forget_Sent_Image(const Sent_Image& entry)
{
    QFile::remove(entry.image_path);
    QFile::remove(Sidecar(entry.image_path));
}

std::vector<Sent_Image> Sent_Images(const QString& project_folder)
{
    std::vector<Sent_Image> entries;
    std::vector<int> order;
    const QDir folder(Sent_Folder(project_folder));
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = Name_Pattern().match(file.fileName());
        if (!m.hasMatch())
            continue;
        Sent_Image e;
        e.image_path = file.filePath();
        const QDateTime stamp = QDateTime::fromString(m.captured(1), QLatin1String(Stamp_Format));
        // The pattern checks digits, not their values; a stamp with month 13 gets this far and is
        // left out here.
        if (!stamp.isValid())
            continue;
        // The quoted 'Z' is plain text to the parser, so the parsed time counts as local. Date and
        // time are taken over unchanged and marked as UTC, not converted.
        e.sent = QDateTime(stamp.date(), stamp.time(), Qt::UTC);
        e.address = m.captured(3);
        Read_Sidecar(e);
        entries.push_back(std::move(e));
        // No number counts as 1, which puts the first image of a second before "-2". As numbers, 2
        // also comes before 10.
        order.push_back(m.captured(2).isEmpty() ? 1 : m.captured(2).toInt());
    }
    // By time, then by the number a second one in the same second gets ("-2" sorts before "_").
    std::vector<size_t> index(entries.size());
    for (size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    // Indices are sorted instead of the entries, because the numbers stand in a separate vector at
    // the same positions.
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
        return entries[a].sent != entries[b].sent ? entries[a].sent < entries[b].sent : order[a] < order[b];
    });
    std::vector<Sent_Image> sorted;
    sorted.reserve(entries.size());
    for (const size_t i : index)
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

// Searches from the back, so the entries must be oldest first, as Sent_Images returns them.
// Firmware-only updates are passed over; how the update ended plays no part, so a crashed one
// counts too.
std::optional<Sent_Image> Last_Configuration_Sent(const std::vector<Sent_Image>& entries, const QString& address)
{
    const QString key = Address_Key(address);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->Configuration_Written() && Address_Key(it->address) == key)
            return *it;
    return std::nullopt;
}
