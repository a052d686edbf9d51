/*
 * Makes errors out of texts of the UI text table and turns errors back into words to show.
 * Text_Error writes the English text at once and keeps the text's index and arguments beside it,
 * so an error can be made where no table is at hand. Error_Text uses that index and those
 * arguments later to fill the sentence again from the table it is given, the nested reasons first.
 * Error_Line and Error_Sentence both put the place in front of or around those words: the first in
 * a fixed form, the second through sentences of the table once a line is known. The functions
 * share no state; all they need travels in the Error.
 */
#include "workspace/result.h"

#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

namespace {

// One pass over the pattern, so that an argument holding "%2" (a path may) is not filled in turn.
QString Filled(const QString& pattern, const QStringList& arguments)
{
    // The overload of arg() that takes several strings replaces all the places in one pass; a
    // chain of single arg() calls would search the arguments already put in as well. The number of
    // arguments must be known where the call is written, hence one case per size.
    switch (arguments.size()) {
    // With no arguments the pattern comes back untouched, so a "%1" in it would be shown as it
    // stands.
    case 0: return pattern;
    case 1: return pattern.arg(arguments[0]);
    case 2: return pattern.arg(arguments[0], arguments[1]);
    case 3: return pattern.arg(arguments[0], arguments[1], arguments[2]);
    case 4: return pattern.arg(arguments[0], arguments[1], arguments[2], arguments[3]);
    case 5: return pattern.arg(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4]);
    // Six is the most that is filled, as in Text_MIB_Import_File_Skipped, whose last place is %6.
    // Arguments after the sixth do not reach the text, so a text with a %7 needs a case of its own
    // here.
    default: return pattern.arg(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]);
    }
}

QString Located(const Error& error, const QString& text)
{
    // Without a file the line and column are dropped too, even when they are set.
    if (error.file.isEmpty())
        return text;
    QString where = error.file;
    if (error.line > 0) {
        where += QLatin1Char(':') + QString::number(error.line);
        if (error.column > 0)
            where += QLatin1Char(':') + QString::number(error.column);
    }
    return where + QStringLiteral(": ") + text;
}

} // namespace

// The error starts with line and column 0, that is, not known; both are public, so a caller who
// knows them can set them afterwards.
Error Text_Error(const QString& file, int index, const QStringList& arguments)
{
    // The stored text is the English one whatever language is in use. Error's operator== compares
    // this text, so whether two errors are equal does not depend on the language shown.
    Error error(file, 0, 0, Filled(Default_UI_Text(index), arguments));
    // Index and arguments are kept unfilled beside the text, because a filled sentence could not
    // be taken apart again to be said in another language.
    error.text_index_ = index;
    error.arguments_ = arguments;
    return error;
}

// Takes the arguments by value, as it adds the reason to its own copy before handing the list to
// the other Text_Error.
Error Text_Error(const QString& file, int index, QStringList arguments, const Error& reason)
{
    // Must be read before the append: the old size is the position the reason gets. With one
    // argument, as for Text_MIB_File_Skipped (%1 the file, %2 the reason), place is 1, which fills
    // %2.
    const qsizetype place = arguments.size();
    arguments << reason.Text();
    Error error = Text_Error(file, index, arguments);
    // The whole reason is stored, not just its words, so its own index, arguments and nested
    // reasons are there when Error_Text says it again. Only the words of the reason are used in
    // the sentence, not its file or line.
    error.text_arguments_.emplace_back(place, reason);
    return error;
}

// Works from the inside out: each nested reason is put into words by a call to this same function,
// and the sentence is filled last. The recursion ends because an error holds its reasons by value
// and so cannot contain itself.
QString Error_Text(const Error& error, const UI_Text_Table& texts)
{
    // Index 0 means words that belong to no text of the table. The table's own text 0 (Text_Begin)
    // can therefore not be the text of an error that is to be translated: such an error would stay
    // in English.
    if (error.Text_Index() <= 0)
        return error.Text();
    // A copy, so that the error keeps its English arguments and can be shown again with another
    // table.
    QStringList arguments = error.Arguments();
    // Here `text` is the nested Error, not a string. Arguments without an entry in this list, such
    // as a path or a number, keep the value they were given.
    for (const auto& [place, text] : error.Text_Arguments())
        if (place >= 0 && place < arguments.size())
            arguments[place] = Error_Text(text, texts);
    return Filled(texts[error.Text_Index()], arguments);
}

// For a caller without a text table: a text of the table comes out in English, other words as they
// stand.
QString Error_Line(const Error& error)
{
    return Located(error, error.Text());
}

QString Error_Line(const Error& error, const UI_Text_Table& texts)
{
    return Located(error, Error_Text(error, texts));
}

// Chooses among four forms by what is known of the place: the text alone, file and text, file with
// line, file with line and column. Only the last two need words such as "line", so only they take
// a pattern from the table.
QString Error_Sentence(const Error& error, const UI_Text_Table& texts)
{
    const QString text = Error_Text(error, texts);
    if (error.file.isEmpty())
        return text;
    // Reached with a file but no line; a column that is set all the same is left out.
    if (error.line <= 0)
        return error.file + QStringLiteral(": ") + text;
    // The order is that of the pattern's places, %1 the file, %2 the text, %3 the line. All three
    // go into one arg() call, so a "%3" inside a path or a text is not taken for the line's place.
    if (error.column <= 0)
        return texts[Text_Error_At_Line].arg(error.file, text, QString::number(error.line));
    return texts[Text_Error_At_Line_Column].arg(error.file, text, QString::number(error.line),
                                                QString::number(error.column));
}
