/*
 * Turns a command's declaration into parsing, help text and exit codes, and turns its outcome into
 * text or one JSON object. A command declares options and arguments first, then calls Parse, which
 * either settles the run (help or usage error) or lets it go on. From there a report takes
 * warnings and errors: in text mode they go to the error stream at once, with JSON they wait in
 * arrays until a Finish call writes them. Loading the settings also fills the text table and hands
 * it to the report, so that later errors are told in the chosen language.
 */
#include "cli/cli_parser.h"

#include "workspace/text_ids.h"
#include "workspace/workspace.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Also stands in for the program path that QCommandLineParser expects as the first item.
const QString Program = QStringLiteral("sw51820-cli");

// Names of one letter get one dash and longer names two: "h" and "help" give "-h, --help", and
// "lang" with its value name gives "--lang LANGUAGE".
QString Option_Names(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& n : option.names())
        names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

// Two columns, the second wrapped under itself.
QString Two_Columns(const QList<std::pair<QString, QString>>& rows)
{
    // With no rows the width stays 0 and the text empty.
    qsizetype width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.first.size());
    // Beyond 28 characters a left cell no longer widens the column; its description starts on the
    // next line instead. At width 28 every description line starts after 32 characters: 2 of
    // indent, 28 of column and 2 of gap.
    width = std::min<qsizetype>(width, 28);
    QString text;
    for (const auto& [left, right] : rows) {
        text += QStringLiteral("  ") + left;
        if (left.size() > width)
            text += QLatin1Char('\n') + QString(width + 2, QLatin1Char(' '));
        else
            text += QString(width - left.size(), QLatin1Char(' '));
        // Descriptions are broken only where their author put a newline; nothing here measures the
        // right column.
        const QStringList lines = right.split(QLatin1Char('\n'));
        text += QStringLiteral("  ") + lines.join(QLatin1Char('\n') + QString(width + 4, QLatin1Char(' ')))
                + QLatin1Char('\n');
    }
    return text;
}

// A place that is not known (empty file, line or column 0) is left out rather than written as
// empty or 0, so a plain text becomes an object with "message" alone.
QJsonObject Error_Json(const Error& error)
{
    QJsonObject o;
    if (!error.file.isEmpty())
        o[QStringLiteral("file")] = error.file;
    if (error.line > 0)
        o[QStringLiteral("line")] = error.line;
    if (error.column > 0)
        o[QStringLiteral("column")] = error.column;
    o[QStringLiteral("message")] = error.Text();
    return o;
}

} // namespace

// The numbers are written out by hand and must be kept equal to the Exit_Code enum.
QString Exit_Code_Help()
{
    return QStringLiteral("Exit status:\n")
           + Two_Columns({{QStringLiteral("0"), QStringLiteral("done, or the check passed")},
                          {QStringLiteral("1"), QStringLiteral("a check or an operation failed")},
                          {QStringLiteral("2"), QStringLiteral("usage error")},
                          {QStringLiteral("3"), QStringLiteral("a file could not be read or parsed")}});
}

// Declares what every command takes, before the command adds its own, so -h and --lang head each
// option list.
Cli_Command_Line::Cli_Command_Line(const QString& command, const QString& summary, const QString& description)
    : command_(command), summary_(summary), description_(description)
{
    // "--" ends the options, so a value may start with a dash.
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // Parse asks for this option by the name "help", and Options_As_Arguments leaves it out by the
    // same name.
    Add_Option(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("show this help")));
    Add_Option(QCommandLineOption(QStringLiteral("lang"),
                                  QStringLiteral("the language of the messages (English, Italian...); default the\n"
                                                 "configurator's"),
                                  QStringLiteral("LANGUAGE")));
}

// The one way to declare an option: one given to the parser alone would be accepted but missing
// from the help and from Options_As_Arguments.
void Cli_Command_Line::Add_Option(const QCommandLineOption& option)
{
    parser_.addOption(option);
    options_ << option;
}

// The parser uses positional arguments for its own help text only; how many are accepted is
// decided by the bounds given to Parse. A syntax starting with "[" marks the argument as optional
// when Parse looks for the missing one.
void Cli_Command_Line::Add_Argument(const QString& name, const QString& description, const QString& syntax)
{
    parser_.addPositionalArgument(name, description, syntax);
    arguments_ << Cli_Argument{name, description, syntax.isEmpty() ? name : syntax};
}

// Must come before Parse. The flag keeps Parse from asking the parser about an option the command
// never declared.
void Cli_Command_Line::Add_Json_Option()
{
    json_declared_ = true;
    Add_Option(QCommandLineOption(QStringLiteral("json"),
                                  QStringLiteral("print one JSON object {\"ok\", \"result\", \"warnings\", \"errors\"},\n"
                                                 "errors included")));
}

// Works on what was parsed, so Parse has to run first. An option given twice yields two arguments,
// in the order given.
QStringList Cli_Command_Line::Options_As_Arguments(const QStringList& leave_out) const
{
    QStringList args;
    for (const QCommandLineOption& o : options_) {
        const QString name = o.names().last(); // the long name, declared last
        if (name == QLatin1String("help") || leave_out.contains(name) || !parser_.isSet(name))
            continue;
        // An empty value name is how Qt marks a flag. A value is joined with "=" into one item, so
        // one that starts with a dash is not taken for another option: "--lang Italian" comes back
        // as "--lang=Italian".
        if (o.valueName().isEmpty())
            args << QStringLiteral("--") + name;
        else
            for (const QString& value : parser_.values(name))
                args << QStringLiteral("--%1=%2").arg(name, value);
    }
    return args;
}

QString Cli_Command_Line::Synopsis() const
{
    QString text = QStringLiteral("usage: ") + Program + QLatin1Char(' ') + command_ + QStringLiteral(" [options]");
    for (const Cli_Argument& a : arguments_)
        text += QLatin1Char(' ') + a.syntax;
    return text + QLatin1Char('\n');
}

// Built from the same lists that the Add methods fill, in the order of declaration.
QString Cli_Command_Line::Help() const
{
    QString text = Synopsis() + summary_ + QLatin1Char('\n');
    if (!description_.isEmpty())
        text += QLatin1Char('\n') + description_;
    if (!arguments_.isEmpty()) {
        QList<std::pair<QString, QString>> rows;
        for (const Cli_Argument& a : arguments_)
            rows.append({a.name, a.description});
        text += QStringLiteral("\nArguments:\n") + Two_Columns(rows);
    }
    QList<std::pair<QString, QString>> rows;
    for (const QCommandLineOption& o : options_)
        rows.append({Option_Names(o), o.description()});
    return text + QStringLiteral("\nOptions:\n") + Two_Columns(rows) + QLatin1Char('\n') + Exit_Code_Help();
}

// After a failed parse the parser cannot be asked for --json, so the raw arguments are searched,
// but only before "--", since what follows is positional. Without a "--", indexOf gives -1, and
// mid then takes the whole list.
std::optional<int> Cli_Command_Line::Parse(const QStringList& args, int min, int max, QTextStream& out,
                                           QTextStream& err)
{
    // The parser takes the first item as the program's name.
    const bool parsed = parser_.parse(QStringList{Program} + args);
    // Known before a usage error is reported, so that the error comes as JSON too.
    if (json_declared_)
        json_ = parsed ? parser_.isSet(QStringLiteral("json"))
                       : args.mid(0, args.indexOf(QStringLiteral("--"))).contains(QStringLiteral("--json"));
    if (!parsed)
        return Usage_Error(parser_.errorText(), out, err);
    // Help comes before the count of arguments, so it works with required arguments missing; it is
    // plain text even with --json.
    if (parser_.isSet(QStringLiteral("help"))) {
        out << Help();
        return Exit_Done;
    }
    const qsizetype count = parser_.positionalArguments().size();
    if (count < min) {
        // Names the first required argument not given: with one argument present and two required,
        // the search starts at index 1 and skips optional ones.
        for (const Cli_Argument& a : arguments_.mid(count))
            if (!a.syntax.startsWith(QLatin1Char('[')))
                return Usage_Error(QStringLiteral("missing ") + a.name, out, err);
        return Usage_Error(QStringLiteral("missing arguments"), out, err);
    }
    // Index `max` holds the first argument too many; with max 0 that is the very first one.
    if (max >= 0 && count > max)
        return Usage_Error(QStringLiteral("unexpected argument: ") + parser_.positionalArguments().at(max), out, err);
    return std::nullopt;
}

// The form depends on json_, which Parse sets before it calls here. The JSON object has a null
// result and the reason as its only error.
int Cli_Command_Line::Usage_Error(const QString& reason, QTextStream& out, QTextStream& err) const
{
    if (json_) {
        Cli_Report report(out, err, true);
        report.Fail(reason, Exit_Usage);
        return report.Finish(QJsonValue(), Exit_Usage);
    }
    err << Program << ": " << reason << '\n' << Synopsis() << "Try '" << Program << ' ' << command_ << " --help'.\n";
    return Exit_Usage;
}

// With JSON nothing is printed yet: a command that ends without Finish or Finish_Streamed loses
// its warnings.
void Cli_Report::Warning(const QString& text)
{
    if (json_)
        warnings_.append(Error_Json(Error{{}, 0, 0, text}));
    else
        err_ << "warning: " << text << '\n';
}

// The place of the error is folded into the text, so in JSON it stands within "message", not in
// separate keys.
void Cli_Report::Warning(const Error& error)
{
    Warning(texts_ ? Error_Line(error, *texts_) : Error_Line(error));
}

// JSON has no place of its own for notes, so they join the warnings.
void Cli_Report::Note(const QString& text)
{
    if (json_)
        warnings_.append(Error_Json(Error{{}, 0, 0, text}));
    else
        err_ << Program << ": " << text << '\n';
}

// Records or prints the error but does not end the report: the command still has to pass the code
// on to Finish.
int Cli_Report::Fail(const Error& error, int code)
{
    // Reworded as a copy, because the caller's error is const.
    Error told = error;
    if (texts_)
        told.Reword(Error_Text(error, *texts_));
    if (json_)
        errors_.append(Error_Json(told));
    else if (told.file.isEmpty())
        err_ << Program << ": " << told.Text() << '\n';
    else
        err_ << Error_Line(told) << '\n'; // begins with the file, for editors to jump to
    return code;
}

// Call it once, last, as it writes everything gathered so far. "ok" is true for Exit_Done alone,
// and without JSON only the code is passed through.
int Cli_Report::Finish(const QJsonValue& result, int code)
{
    if (!json_)
        return code;
    QJsonObject o;
    o[QStringLiteral("ok")] = code == Exit_Done;
    o[QStringLiteral("result")] = result;
    o[QStringLiteral("warnings")] = warnings_;
    o[QStringLiteral("errors")] = errors_;
    out_ << QString::fromUtf8(QJsonDocument(o).toJson());
    return code;
}

// The output starts with a comma, so the caller must have written the opening brace and at least
// one member, with no comma after it. After {"result": [] the object goes on with "ok".
int Cli_Report::Finish_Streamed(int code)
{
    if (!json_)
        return code;
    const auto compact = [](const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); };
    out_ << ",\n\"ok\": " << (code == Exit_Done ? "true" : "false") << ",\n\"warnings\": " << compact(warnings_)
         << ",\n\"errors\": " << compact(errors_) << "\n}\n";
    return code;
}

Application_Settings Load_Cli_Settings(UI_Text_Table& texts, const Result<Workspace>& workspace,
                                       const QString& program_folder, const QString& lang, Cli_Report& report)
{
    Application_Settings settings;
    if (workspace) {
        const Result<Application_Settings> loaded = Load_Setting(workspace->settings_file);
        if (loaded)
            settings = *loaded;
        else
            report.Warning(Error_Line(loaded.error()) + QStringLiteral(" (the default settings are used)"));
    }
    // The command line wins over the settings file, so it is applied before the language is
    // loaded.
    if (!lang.isEmpty())
        settings.language = lang;
    // Kept from before the load, because afterwards the language is compared with it to tell
    // whether another one was taken.
    const QString wanted = settings.language;
    const bool plain = Is_Plain_Name(wanted);
    // A refused language file leaves the English texts; say why rather than switch in silence.
    const QStringList folders = workspace ? workspace->Language_Folders() : QStringList{Shipped_Language_Folder(program_folder)};
    // At most one of these warnings is given: a load error first, then a name that is not plain,
    // then a language replaced by another.
    if (const Result<void> language = Load_Language(texts, settings, folders); !language)
        report.Warning(Error_Line(language.error()));
    else if (!plain)
        report.Warning(Error_Text(Text_Error({}, Text_Language_Not_A_Name, {wanted}), texts));
    else if (settings.language != wanted)
        report.Warning(QStringLiteral("no language file %1, the messages are in English").arg(wanted));
    // The report copies the table, so this has to follow the load; a table filled later would not
    // reach it.
    report.Speak(texts);
    return settings;
}
