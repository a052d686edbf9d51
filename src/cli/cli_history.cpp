/*
 * Lists the images a project has kept of its updates, newest first, and turns a PROJECT_FOLDER@N
 * argument into the path of one of them. Both entry points take their list from Sent_Images, which
 * gives the oldest first, and both count from the end, so a number read in the listing names the
 * same file when it is passed to diff. Each image is read again from disk for its row. An image
 * that cannot be read still gets a row, with the unknown facts marked.
 */
#include "cli/cli_history.h"

#include "cli/cli_parser.h"
#include "compiler/configuration_image.h"
#include "compiler/image_dump.h"
#include "update/sent_images.h"
#include "workspace/input_file.h"
#include "workspace/text_ids.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// What the kept image holds, read as dump reads it.
struct Image_Facts {
    // Taken from the file system, so it is known even when the content is not.
    qint64 size = 0;
    QString requests; // empty when the image cannot be read
    QString checksum;
    bool valid = false;
};

// Fills in as much as the file allows. A file that is not Image_Size long, or cannot be read,
// leaves by the early return with its size alone, valid false and both texts empty; callers test
// those texts for empty to tell unknown from zero.
Image_Facts Facts_Of(const QString& path)
{
    Image_Facts facts;
    facts.size = QFileInfo(path).size();
    const Input_Bytes input = Read_Input_File_Of_Size(path, Image_Size);
    if (!input)
        return facts;
    const Image_Dump dump = Decode_Image(*input);
    facts.valid = dump.Verdict().has_value();
    if (dump.length_ok) {
        facts.requests = QString::number(dump.requests.size());
        // Padded to eight hex digits: a stored 0x1a2b becomes "0x00001a2b", which fills the
        // ten-character column of the listing.
        facts.checksum = QStringLiteral("0x%1").arg(dump.checksum_stored, 8, 16, QLatin1Char('0'));
    }
    return facts;
}

} // namespace

Result<QString> Kept_Image_Path(const QString& argument)
{
    const qsizetype at = argument.lastIndexOf(u'@');
    // An existing path wins, so a file or folder with @ in its name is still reachable. at <= 0
    // covers both no @ (-1) and an @ in first place, which leaves no folder before it.
    if (QFileInfo::exists(argument) || at <= 0)
        return argument;
    const QString folder = argument.left(at);
    bool number_ok = false;
    const int number = argument.mid(at + 1).toInt(&number_ok);
    // Text after the @ that is no number, or a part before it that is no folder, means the
    // argument was not of this form; it goes back as typed and the caller reports on it as a path.
    if (!number_ok || !QFileInfo(folder).isDir())
        return argument;
    const std::vector<Sent_Image> entries = Sent_Images(folder);
    // Keeps the index below in range: number 0 would give entries.size(), one past the end. With
    // five images, @1 gives index 4, the newest, and @5 gives index 0.
    if (number < 1 || size_t(number) > entries.size())
        return Error{folder, 0, 0,
                     QStringLiteral("no kept image number %1 (history lists %2)").arg(number).arg(entries.size())};
    return entries[entries.size() - size_t(number)].image_path;
}

int History_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                    QTextStream& out, QTextStream& err)
{
    Cli_Command_Line line(
        QStringLiteral("history"), QStringLiteral("Lists the images a project handed to the update program."),
        QStringLiteral("\"Update Device\" keeps each image it hands to the update program in PROJECT_FOLDER/bin/sent,\n"
                       "named <UTC date and time>_<device address>.bin, with the options used and how the update\n"
                       "ended beside it (.xml); the newest 50 are kept. Keeping is an option of the configurator's\n"
                       "software options, on by default.\n"
                       "One line per image, newest first: its number, the date and time (UTC), the device address, the\n"
                       "options, the requests, the size in bytes, the checksum the image holds (\"invalid\" after it\n"
                       "when the image is not what the compiler writes), how the update ended, and the file. The file\n"
                       "is an image like any other: dump and diff take it, and diff takes PROJECT_FOLDER@N for number N.\n"));
    line.Add_Argument(QStringLiteral("PROJECT_FOLDER"), QStringLiteral("a project folder"));
    line.Add_Json_Option();
    // A value here is the final exit code; without one the command goes on with exactly one
    // folder.
    if (const auto code = line.Parse(args, 1, 1, out, err))
        return *code;
    Cli_Report report(out, err, line.Json());
    UI_Text_Table texts;
    Load_Cli_Settings(texts, workspace, program_folder, line.Value(QStringLiteral("lang")), report);
    const QString folder = line.Positional()[0];
    if (!QFileInfo(folder).isDir()) {
        report.Fail(Text_Error(folder, Text_No_Such_Folder), Exit_Unreadable);
        return report.Finish(QJsonValue(), Exit_Unreadable);
    }
    std::vector<Sent_Image> entries = Sent_Images(folder);
    // Must agree with the indexing in Kept_Image_Path: after this, position 0 is number 1.
    std::reverse(entries.begin(), entries.end());

    QJsonArray list;
    QStringList rows;
    int number = 0;
    for (const Sent_Image& e : entries) {
        ++number;
        const Image_Facts facts = Facts_Of(e.image_path);
        const QString file = QDir::toNativeSeparators(QDir(folder).relativeFilePath(e.image_path));
        const QString options = e.Options().isEmpty() ? QStringLiteral("unknown") : e.Options();
        if (report.Json()) {
            QJsonObject o;
            o[QStringLiteral("number")] = number;
            o[QStringLiteral("sent")] = e.sent.toString(Qt::ISODate);
            o[QStringLiteral("address")] = e.address;
            // JSON gives null for what is unknown, where the text rows print "unknown" or "-".
            o[QStringLiteral("options")] = e.Options().isEmpty() ? QJsonValue() : QJsonValue(e.Options());
            o[QStringLiteral("requests")] = facts.requests.isEmpty() ? QJsonValue() : QJsonValue(facts.requests.toInt());
            o[QStringLiteral("size")] = facts.size;
            o[QStringLiteral("checksum")] = facts.checksum.isEmpty() ? QJsonValue() : QJsonValue(facts.checksum);
            o[QStringLiteral("valid")] = facts.valid;
            o[QStringLiteral("end")] = e.End_Text();
            o[QStringLiteral("file")] = file;
            list.append(o);
            continue;
        }
        QString checksum = facts.checksum.isEmpty() ? QStringLiteral("-") : facts.checksum;
        if (!facts.valid)
            checksum += QStringLiteral(" invalid");
        // The file comes last in the chain of arg calls, so a percent sign and digit in its path
        // cannot be taken for a place still to be filled.
        rows << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9")
                    .arg(QString::number(number).rightJustified(2))
                    .arg(e.sent.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                    .arg(e.address.leftJustified(15))
                    .arg(options.leftJustified(11))
                    .arg((facts.requests.isEmpty() ? QStringLiteral("-") : facts.requests).rightJustified(4)
                         + (facts.requests == QLatin1String("1") ? QStringLiteral(" request ") : QStringLiteral(" requests")))
                    .arg(QString::number(facts.size).rightJustified(6) + QStringLiteral(" bytes"))
                    .arg(checksum.leftJustified(10))
                    .arg(e.End_Text().leftJustified(13))
                    .arg(file);
    }
    if (report.Json())
        return report.Finish(list, Exit_Done);
    // Having no kept image is a note and not a failure; the exit code stays Exit_Done.
    if (rows.isEmpty())
        report.Note(QDir::toNativeSeparators(Sent_Folder(folder)) + QStringLiteral(": no image was kept"));
    for (const QString& row : rows)
        out << row << '\n';
    return Exit_Done;
}
