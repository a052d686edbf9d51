// Language files: one "STRn = text" line per text, in any of the encodings translators use.
#include "workspace/application_settings.h"
#include "workspace/input_file.h"
#include "workspace/text_helpers.h"
#include "workspace/ui_text_table.h"
#include "workspace/windows_1252.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {

QString Decode_With(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    return text;
}

// Whether every byte at an even (first = 0) or odd (first = 1) position is zero: the high bytes of
// UTF-16 text that is mostly Latin.
bool Zero_At_Every_Second_Byte(QByteArrayView bytes, qsizetype first)
{
    for (qsizetype i = first; i < bytes.size(); i += 2)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Text with accents in Windows-1252 is practically never valid UTF-8; UTF-8 saved without a mark is
// what most editors write today.
std::optional<QString> Decode_Utf8_Without_Mark(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString Decode_Language_File(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return Decode_With(QStringConverter::Utf8, view.sliced(3));
    if (view.startsWith("\xFF\xFE"))
        return Decode_With(QStringConverter::Utf16LE, view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return Decode_With(QStringConverter::Utf16BE, view.sliced(2));
    if (!view.isEmpty() && view.size() % 2 == 0) {
        if (Zero_At_Every_Second_Byte(view, 1))
            return Decode_With(QStringConverter::Utf16LE, view);
        if (Zero_At_Every_Second_Byte(view, 0))
            return Decode_With(QStringConverter::Utf16BE, view);
    }
    if (std::optional<QString> text = Decode_Utf8_Without_Mark(view))
        return *std::move(text);
    return From_Windows_1252(view);
}

constexpr QChar pilcrow = QChar(0x00B6);

// Trim_Blanks on a view: a full file is read without copying each line.
QStringView Trimmed(QStringView text)
{
    while (!text.isEmpty() && text.front().unicode() <= 0x20)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= 0x20)
        text.chop(1);
    return text;
}

void Read_Text_Line(UI_Text_Table& table, QStringView line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The index ends one character before "=": translators always write a blank there. A line
    // without that blank ("STR12=x") would otherwise lose its last digit and land on another index.
    if (equals < 4 || line[equals - 1].unicode() > 0x20)
        return;
    const std::optional<int32_t> index = Read_Integer(Trimmed(line.sliced(3, equals - 4)).toString());
    if (!index || *index < 0 || *index >= UI_Text_Table::Size)
        return;

    QStringView text = Trimmed(line.sliced(equals + 1));
    if (text.isEmpty())
        return;
    const qsizetype comment = text.indexOf(QStringView(u"/#/"));
    if (comment >= 0) {
        text = Trimmed(text.first(comment));
        // A remark alone says nothing about the text: keep what the entry holds.
        if (text.isEmpty())
            return;
    }
    // The pilcrows keep blanks at the ends that trimming would drop: "¶ text ¶".
    if (text.startsWith(pilcrow))
        text = text.sliced(1);
    const qsizetype closing = text.indexOf(pilcrow);
    if (closing >= 0)
        text = text.first(closing);
    table.Set(*index, text.toString());
}

// Upper-cased in ASCII only, so no other letter can pass for one of the keyword's.
bool Is_Version_Line(QStringView line)
{
    return line.size() >= 9 && Upper_Ascii(line.first(9).toString()) == QLatin1String("//VERSION");
}

} // namespace

Result<void> Read_Language_File(UI_Text_Table& table, const QString& path)
{
    const Input_Bytes input = Read_Input_File(path, Language_File_Limit);
    if (!input)
        return input.error(); // the defaults are already in place
    const QString content = Decode_Language_File(*input);
    const QStringView all(content);

    bool version_seen = false;
    const qsizetype size = all.size();
    qsizetype begin = 0;
    while (begin <= size) {
        qsizetype end = begin;
        while (end < size && all[end] != QLatin1Char('\r') && all[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = Trimmed(all.sliced(begin, end - begin));

        if (line.startsWith(QLatin1String("STR"))) {
            Read_Text_Line(table, line);
        } else if (!version_seen && Is_Version_Line(line)) {
            version_seen = true;
            table.Language_Version = Trimmed(line.sliced(9)).toString();
        }

        if (end + 1 < size && all[end] == QLatin1Char('\r') && all[end + 1] == QLatin1Char('\n'))
            ++end;
        begin = end + 1;
    }
    return {};
}

Result<void> Load_Language(UI_Text_Table& table, Application_Settings& settings, const QString& language_folder)
{
    return Load_Language(table, settings, QStringList{language_folder});
}

Result<void> Load_Language(UI_Text_Table& table, Application_Settings& settings, const QStringList& language_folders)
{
    // Whatever stands at the name is tried, so that a folder, a FIFO or a huge file is reported
    // rather than passed over in silence; a refused file then counts as a missing one.
    const auto present = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    const auto find = [&](const QString& language) {
        for (const QString& folder : language_folders) {
            const QString path = folder + QLatin1Char('/') + language + QStringLiteral(".lng");
            if (present(path))
                return path;
        }
        return QString();
    };
    table.Reset_To_Defaults();
    std::optional<Error> refused;
    const auto read = [&](const QString& path) {
        const Result<void> read_file = Read_Language_File(table, path);
        if (!read_file) {
            if (refused)
                refused->Reword(refused->Text() + u'\n' + Error_Line(read_file.error()));
            else
                refused = read_file.error();
        }
        return read_file.has_value();
    };
    // A language names a file of the folders; a path would read one from anywhere.
    const QString chosen = Is_Plain_Name(settings.language) ? find(settings.language) : QString();
    if (!chosen.isEmpty() && read(chosen))
        return {};
    settings.language = QStringLiteral("English");
    const QString english = find(settings.language);
    if (!english.isEmpty() && english != chosen)
        read(english);
    if (refused)
        return *refused;
    return {};
}
