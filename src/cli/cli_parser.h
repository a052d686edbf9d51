// The parts every command of sw51820-cli shares: its declaration to QCommandLineParser, the help
// made from that declaration, the exit codes, and the report of results, warnings and errors.
#pragma once

#include "workspace/application_settings.h"
#include "workspace/result.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// One table for every command.
enum Exit_Code : int {
    Exit_Done = 0,       // done, or the check passed
    Exit_Failed = 1,     // a check or an operation failed
    Exit_Usage = 2,      // the command line is wrong
    Exit_Unreadable = 3, // a file could not be read or parsed
};

// The exit-code table as the help and the man page print it.
QString Exit_Code_Help();

// A positional argument: its name in the synopsis and what it is.
struct Cli_Argument {
    QString name;
    QString description;
    QString syntax; // as the synopsis shows it ("[NAME [VALUE]]"), else the name
};

// One command's declaration: the options go to QCommandLineParser once, and the help is made from
// them, so that what the help lists is what the command takes.
class Cli_Command_Line {
public:
    Cli_Command_Line(const QString& command, const QString& summary, const QString& description);

    void Add_Option(const QCommandLineOption& option);
    void Add_Argument(const QString& name, const QString& description, const QString& syntax = {});
    // --json: one JSON object on standard output, errors included.
    void Add_Json_Option();

    // Parses; answers -h/--help itself. nullopt to go on, else the exit code (0 after the help, 2
    // after a usage error, with the help's synopsis on `err`). `min`/`max` bound the positional
    // arguments (max -1: no bound).
    std::optional<int> Parse(const QStringList& args, int min, int max, QTextStream& out, QTextStream& err);

    const QCommandLineParser& Parser() const { return parser_; }
    bool Is_Set(const QString& name) const { return parser_.isSet(name); }
    QString Value(const QString& name) const { return parser_.value(name); }
    QStringList Values(const QString& name) const { return parser_.values(name); }
    QStringList Positional() const { return parser_.positionalArguments(); }
    bool Json() const { return json_; }

    // The options given, as arguments that give them again ("--name=value", "--flag"), leaving out
    // those named in `leave_out` and the help.
    QStringList Options_As_Arguments(const QStringList& leave_out) const;

    QString Synopsis() const;
    QString Help() const;
    // A usage error: the reason and the synopsis on `err` (a JSON object with --json); returns 2.
    int Usage_Error(const QString& reason, QTextStream& out, QTextStream& err) const;

private:
    QString command_;
    QString summary_;
    QString description_;
    QCommandLineParser parser_;
    QList<QCommandLineOption> options_;
    QList<Cli_Argument> arguments_;
    bool json_declared_ = false;
    bool json_ = false;
};

// What a command tells its user: as text, results on standard output and the rest on standard error;
// with --json, one object {"ok", "result", "warnings", "errors"} on standard output once it is done.
class Cli_Report {
public:
    Cli_Report(QTextStream& out, QTextStream& err, bool json) : out_(out), err_(err), json_(json) {}

    bool Json() const { return json_; }
    // Errors in the words of the text table's texts are told in the language of `texts` from now on.
    void Speak(const UI_Text_Table& texts) { texts_ = texts; }

    // "warning: ..." on standard error.
    void Warning(const QString& text);
    void Warning(const Error& error);
    // "sw51820-cli: ..." on standard error: what the user should know that is no warning.
    void Note(const QString& text);
    // The error in the form editors jump to; returns `code`.
    int Fail(const Error& error, int code);
    int Fail(const QString& text, int code) { return Fail(Error{{}, 0, 0, text}, code); }
    // The end of a command with --json: prints the object. Returns `code`.
    int Finish(const QJsonValue& result, int code);
    // The end of a command with --json that has written its object's opening and members already:
    // prints "ok", "warnings" and "errors" after them and closes the object. Returns `code`.
    int Finish_Streamed(int code);

private:
    QTextStream& out_;
    QTextStream& err_;
    bool json_;
    std::optional<UI_Text_Table> texts_; // a copy: a command may drop its own table first
    QJsonArray warnings_;
    QJsonArray errors_;
};

// The configurator's settings (Corbalt.xml; the defaults when it cannot be read, with a warning) and
// into `texts` the language chosen there, or `lang` when given. What keeps a language from being
// used is a warning; the English texts are used then.
// `workspace` is the data folder the command line found; without one the shipped languages of
// `program_folder` are still there.
Application_Settings Load_Cli_Settings(UI_Text_Table& texts, const Result<Workspace>& workspace,
                                       const QString& program_folder, const QString& lang, Cli_Report& report);
