/*
 * Turns an Error into one line of text in two forms: a fixed one for tools, and one whose wording
 * comes from the text table; both give the bare text when no file is named.
 */
#include "workspace/result.h"

#include "workspace/ui_text_table.h"

namespace {

// "%1: %2 (line %3, column %4)" and "%1: %2 (line %3)".
constexpr int Text_Error_At_Line_Column = 1050;
constexpr int Text_Error_At_Line = 1051;

} // namespace

QString Error_Line(const Error& error)
{
    if (error.file.isEmpty())
        return error.text;
    QString where = error.file;
    if (error.line > 0) {
        where += QLatin1Char(':') + QString::number(error.line);
        // A column is given only behind a line, since a lone number after the file would read as
        // the line.
        if (error.column > 0)
            where += QLatin1Char(':') + QString::number(error.column);
    }
    return where + QStringLiteral(": ") + error.text;
}

QString Error_Sentence(const Error& error, const UI_Text_Table& texts)
{
    if (error.file.isEmpty())
        return error.text;
    if (error.line <= 0)
        return error.file + QStringLiteral(": ") + error.text;
    if (error.column <= 0)
        return texts[Text_Error_At_Line].arg(error.file, error.text, QString::number(error.line));
    return texts[Text_Error_At_Line_Column].arg(error.file, error.text, QString::number(error.line),
                                                QString::number(error.column));
}
