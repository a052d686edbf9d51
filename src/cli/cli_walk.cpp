// sw51820-cli walk: every object of an agent's subtree, one line each as snmpwalk prints them.
#include "cli/cli_walk.h"

#include "cli/cli_parser.h"
#include "compiler/compiler_settings.h"
#include "snmp/agent_walker.h"
#include "snmp/walk_texts.h"
#include "workspace/application_settings.h"
#include "workspace/result.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileDevice>
#include <QRegularExpression>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <optional>

namespace {

const QString Walk_Summary = QStringLiteral("Lists every object of an agent's subtree, as snmpwalk does.");

const QString Walk_Description = QStringLiteral(
    "Walks the subtree START of the agent AGENT (an IPv4 address) and prints every object in it, one line\n"
    "each as snmpwalk prints it: NAME = TYPE: VALUE, the numeric OID when no loaded MIB module names the\n"
    "object. START is a numeric OID or a MIB name; default 1.3.6.1.2.1 (MIB-2). Versions 2 and 3 ask with\n"
    "GETBULK, version 1 with GETNEXT. The community and the passwords not given are the defaults of\n"
    "Compiler.xml (see the settings command), so that they need not stand on the command line.\n"
    "Each answer's objects are printed as they arrive. When the walk ends otherwise than at the end of\n"
    "the subtree (an OID not increasing, a time-out, an error, SIGINT or SIGTERM), what was found is\n"
    "printed, the reason follows on standard error and the exit status is 1. A subtree with nothing in\n"
    "it is said on standard error in snmpwalk's words, exit 0.\n"
    "--json writes one JSON object as the walk goes: its \"result\" array one object per line as the\n"
    "answers arrive ({\"oid\", \"name\", \"type\", \"value\"}, and for a string \"form\", text or hex,\n"
    "with \"hex\", its exact bytes), then \"end\" ({\"name\": done, stopped, loop, too-big, time-out,\n"
    "agent-error, not-reachable or bad-start; \"text\"; \"objects\"; \"empty\" when the subtree held\n"
    "nothing: no-such-object, no-such-instance or end-of-mib-view}), \"ok\", \"warnings\", \"errors\".\n");

// A whole number within [low, high] or nothing.
std::optional<int> Number_In(const QString& text, int low, int high)
{
    // toInt clears ok for empty text, for text that is no number and for one too large for an int,
    // so these end like a value out of range. Both bounds are allowed: with 1 to 65535, "65535"
    // passes and "65536" gives nothing.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// TimeTicks as snmpwalk shows them: "(30707) 0:05:07.07".
QString Ticks_Text(uint64_t ticks)
{
    // Ticks are hundredths of a second, so a day is 24 * 3600 * 100 = 8640000 of them, an hour
    // 360000 and a minute 6000. 8670707 gives 1 day with 30707 left: 0 hours, 5 minutes, 7 seconds
    // and 7 hundredths, shown as "(8670707) 1 day, 0:05:07.07".
    const uint64_t days = ticks / 8640000;
    const uint64_t rest = ticks % 8640000;
    const QString clock = QStringLiteral("%1:%2:%3.%4")
                              .arg(rest / 360000)
                              .arg(rest / 6000 % 60, 2, 10, QLatin1Char('0'))
                              .arg(rest / 100 % 60, 2, 10, QLatin1Char('0'))
                              .arg(rest % 100, 2, 10, QLatin1Char('0'));
    // Under one day the day part is left out altogether; the plural "s" is added for any other
    // number than 1.
    const QString day_text = days == 0 ? QString()
                                       : QStringLiteral("%1 day%2, ").arg(days).arg(days == 1 ? QLatin1String() : QLatin1String("s"));
    return QStringLiteral("(%1) ").arg(ticks) + day_text + clock;
}

// "TYPE: VALUE" with snmpwalk's names of the types; an empty string is only its quotes, as there.
QString Typed_Value(const Probe_Value& v)
{
    const QString& t = v.type;
    if (t == QLatin1String("OCTET STRING")) {
        // Tested before the hex flag, since an empty string gets neither the STRING nor the
        // Hex-STRING prefix.
        if (v.bytes == 0)
            return QStringLiteral("\"\"");
        // snmpwalk ends hex bytes with a blank; it also wraps them every 16 bytes, which one line does not.
        return v.hex ? QStringLiteral("Hex-STRING: ") + Value_Line(v) + QLatin1Char(' ')
                     : QStringLiteral("STRING: ") + Value_Line(v);
    }
    if (t == QLatin1String("OBJECT IDENTIFIER"))
        return QStringLiteral("OID: .") + v.text;
    if (t == QLatin1String("TimeTicks"))
        return QStringLiteral("Timeticks: ") + Ticks_Text(v.magnitude);
    if (t == QLatin1String("NULL"))
        return QStringLiteral("NULL");
    if (t == QLatin1String("Opaque"))
        return QStringLiteral("OPAQUE: ") + v.text;
    // "Opaque " is seven characters long, so mid(7) leaves the inner type: "Opaque Float" becomes
    // "Float". The plain "Opaque" was answered above and would not match here, as it lacks the
    // blank.
    if (t.startsWith(QLatin1String("Opaque "))) // a number net-snmp unwrapped: "Opaque: Float: 1.5"
        return QStringLiteral("Opaque: ") + t.mid(7) + QStringLiteral(": ") + v.text;
    // The remaining types are printed under the name they already carry.
    return t + QStringLiteral(": ") + v.text;
}

// The walk's options, declared once: the parser reads them and the help lists them.
struct Walk_Option_Set {
    // The members are initialised in the class before the constructor's body runs, so the body can
    // register them with the line. It must run before the line is parsed, or the options would be
    // unknown to the parser.
    explicit Walk_Option_Set(Cli_Command_Line& line);

    const QCommandLineOption version{{QStringLiteral("version")}, QStringLiteral("SNMP version: 1, 2 (default) or 3"),
                                     QStringLiteral("1|2|3"), QStringLiteral("2")};
    const QCommandLineOption community{{QStringLiteral("community")},
                                       QStringLiteral("community of versions 1 and 2; default that of Compiler.xml"),
                                       QStringLiteral("C")};
    const QCommandLineOption user{{QStringLiteral("user")}, QStringLiteral("SNMPv3 user"), QStringLiteral("U")};
    const QCommandLineOption level{{QStringLiteral("level")},
                                   QStringLiteral("SNMPv3 security level: noAuthNoPriv (default),\nauthNoPriv, authPriv"),
                                   QStringLiteral("L"), QStringLiteral("noAuthNoPriv")};
    const QCommandLineOption auth_proto{{QStringLiteral("auth-proto")},
                                        QStringLiteral("authentication protocol: MD5 (default) or SHA"),
                                        QStringLiteral("P"), QStringLiteral("MD5")};
    const QCommandLineOption auth_pass{{QStringLiteral("auth-pass")},
                                       QStringLiteral("authentication password; default that of Compiler.xml"),
                                       QStringLiteral("X")};
    const QCommandLineOption priv_proto{{QStringLiteral("priv-proto")},
                                        QStringLiteral("privacy protocol: DES (default) or AES"), QStringLiteral("P"),
                                        QStringLiteral("DES")};
    const QCommandLineOption priv_pass{{QStringLiteral("priv-pass")},
                                       QStringLiteral("privacy password; default that of Compiler.xml"),
                                       QStringLiteral("X")};
    const QCommandLineOption port{{QStringLiteral("port")}, QStringLiteral("the agent's UDP port, default 161"),
                                  QStringLiteral("N"), QStringLiteral("161")};
    const QCommandLineOption timeout{{QStringLiteral("timeout")},
                                     QStringLiteral("time-out of one attempt in ms; default the configurator's\noption"),
                                     QStringLiteral("MS")};
    const QCommandLineOption retries{{QStringLiteral("retries")},
                                     QStringLiteral("attempts after a time-out, 0 to 10; default 1"), QStringLiteral("N"),
                                     QStringLiteral("1")};
    const QCommandLineOption mib_dir{{QStringLiteral("mib-dir")},
                                     QStringLiteral("a folder of MIB files for the names; may be given\nagain; the "
                                                    "folder of the configurator's options is\nsearched too"),
                                     QStringLiteral("D")};
    const QCommandLineOption numeric{{QStringLiteral("numeric")},
                                     QStringLiteral("numeric OIDs only, as snmpwalk -On: no MIB module is\nread for "
                                                    "the objects' names")};
};

Walk_Option_Set::Walk_Option_Set(Cli_Command_Line& line)
{
    // A new option has to be added here as well as declared above; one left out of this list is
    // never registered.
    for (const QCommandLineOption& option : {version, community, user, level, auth_proto, auth_pass, priv_proto,
                                             priv_pass, port, timeout, retries, mib_dir, numeric})
        line.Add_Option(option);
    line.Add_Json_Option();
    line.Add_Argument(QStringLiteral("AGENT"), QStringLiteral("the agent's IPv4 address"));
    line.Add_Argument(QStringLiteral("START"), QStringLiteral("numeric OID or MIB name"), QStringLiteral("[START]"));
}

// The request from the parsed options; on a usage error or an unreadable Compiler.xml the exit code,
// told already.
std::optional<int> Read_Options(Cli_Command_Line& line, const Walk_Option_Set& w, const Result<Workspace>& workspace,
                                const Application_Settings& settings, Walk_Request& request, Cli_Report& report,
                                QTextStream& out, QTextStream& err)
{
    // Checks run in a fixed order and the first one that fails ends the function with an exit
    // code; no value returned means success. The request is filled along the way, so after a
    // returned code it is incomplete and must not be walked.
    const QCommandLineParser& parser = line.Parser();
    // The names are bound by position, in the order the members are declared in Walk_Option_Set.
    // All have the same type, so swapping two declarations without swapping the names here would
    // still compile and read the wrong options.
    const auto& [version, community, user, level, auth_proto, auth_pass, priv_proto, priv_pass, port, timeout, retries,
                 mib_dir, numeric] = w;
    const auto usage = [&](const QString& reason) { return line.Usage_Error(reason, out, err); };
    const QStringList positional = line.Positional();

    Probe_Request& agent = request.agent;
    agent.agent = positional[0];
    static const QRegularExpression ipv4(
        QStringLiteral(R"(^((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){3}(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)$)"));
    if (!ipv4.match(agent.agent).hasMatch())
        return usage(QStringLiteral("AGENT must be an IPv4 address such as 192.168.1.20: ") + agent.agent);
    // value(1) gives an empty string when START was not given; the walk receives it as such.
    request.start = positional.value(1);
    // The parser returns an option's declared default when it was not given, so version, port and
    // retries pass through the same range check either way.
    const auto number = [&](const QCommandLineOption& option, int low, int high) {
        return Number_In(parser.value(option), low, high);
    };
    const std::optional<int> v = number(version, 1, 3);
    if (!v)
        return usage(QStringLiteral("--version takes 1, 2 or 3"));
    agent.version = *v;
    const std::optional<int> p = number(port, 1, 65535);
    if (!p)
        return usage(QStringLiteral("--port needs a UDP port from 1 to 65535"));
    request.port = *p;
    const std::optional<int> r = number(retries, 0, 10);
    if (!r)
        return usage(QStringLiteral("--retries needs a number from 0 to 10"));
    request.retries = *r;

    const bool v3 = agent.version == 3;
    // isSet is asked rather than the value, because level, auth-proto and priv-proto have defaults
    // and would otherwise look as if the user had given them with version 1 or 2.
    const QList<const QCommandLineOption*> v3_only{&user, &level, &auth_proto, &auth_pass, &priv_proto, &priv_pass};
    for (const QCommandLineOption* option : v3_only)
        if (!v3 && parser.isSet(*option))
            return usage(QStringLiteral("--%1 is for version 3 only").arg(option->names().first()));
    if (v3 && parser.isSet(community))
        return usage(QStringLiteral("--community is for versions 1 and 2 only"));
    // Covers both a missing --user and an empty one.
    if (v3 && parser.value(user).isEmpty())
        return usage(QStringLiteral("version 3 needs --user"));
    // Letter case does not matter here. Versions 1 and 2 come through as well: they could not set
    // --level, so its default applies and the security is No_Auth_No_Priv.
    const QString level_text = parser.value(level).toLower();
    if (level_text == QLatin1String("noauthnopriv"))
        agent.security = Probe_Security::No_Auth_No_Priv;
    else if (level_text == QLatin1String("authnopriv"))
        agent.security = Probe_Security::Auth_No_Priv;
    else if (level_text == QLatin1String("authpriv"))
        agent.security = Probe_Security::Auth_Priv;
    else
        return usage(QStringLiteral("--level takes noAuthNoPriv, authNoPriv or authPriv"));
    // Both protocols are checked even when the level uses neither, so a misspelt one is refused
    // rather than ignored.
    const QString auth_text = parser.value(auth_proto).toUpper();
    if (auth_text != QLatin1String("MD5") && auth_text != QLatin1String("SHA"))
        return usage(QStringLiteral("--auth-proto takes MD5 or SHA"));
    const QString priv_text = parser.value(priv_proto).toUpper();
    if (priv_text != QLatin1String("DES") && priv_text != QLatin1String("AES"))
        return usage(QStringLiteral("--priv-proto takes DES or AES"));

    // This option declares no default, since the fallback lies in the settings; only a value from
    // the command line is range-checked here.
    if (parser.isSet(timeout)) {
        const std::optional<int> ms =
            number(timeout, Application_Settings::Min_Probe_Timeout_Ms, Application_Settings::Max_Probe_Timeout_Ms);
        if (!ms)
            return usage(QStringLiteral("--timeout needs a number of ms from %1 to %2")
                             .arg(Application_Settings::Min_Probe_Timeout_Ms)
                             .arg(Application_Settings::Max_Probe_Timeout_Ms));
        request.timeout_ms = *ms;
    } else {
        request.timeout_ms = settings.probe_timeout_ms;
    }
    // The folder of the settings goes before those of --mib-dir, which keep the order given.
    if (!settings.mib_folder.isEmpty())
        request.mib_folders << settings.mib_folder;
    request.mib_folders << parser.values(mib_dir);
    request.numeric = parser.isSet(numeric);

    // Credentials not given come from Compiler.xml, as the probe's do.
    const bool wants_auth = v3 && agent.security != Probe_Security::No_Auth_No_Priv;
    const bool wants_priv = v3 && agent.security == Probe_Security::Auth_Priv;
    std::optional<Compiler_Settings> defaults;
    // Compiler.xml is read only when a credential this walk uses was not given, so a walk with all
    // of its credentials on the command line needs no usable data folder. For example, version 3
    // with authNoPriv and --auth-pass needs no defaults although --priv-pass is absent, because
    // wants_priv is false.
    const bool need_defaults = (!v3 && !parser.isSet(community)) || (wants_auth && !parser.isSet(auth_pass))
                               || (wants_priv && !parser.isSet(priv_pass));
    if (need_defaults) {
        // The command line was right in this case, so the failure goes through the report and not
        // through the usage message.
        if (!workspace)
            return report.Finish(QJsonValue(), report.Fail(QStringLiteral("the data folder cannot be used: ")
                                                               + workspace.error().Text(), Exit_Failed));
        const Result<Compiler_Settings> loaded = Load_Compiler_Settings(workspace->compiler_settings_file);
        if (!loaded)
            return report.Finish(QJsonValue(), report.Fail(loaded.error(), Exit_Unreadable));
        defaults = *loaded;
    }
    // The defaults are dereferenced without a test. That holds because need_defaults is true in
    // each case where one of the calls below finds its option not set; a new credential must be
    // added to that condition too. An option given as empty text counts as given and does not fall
    // back.
    const auto credential = [&](const QCommandLineOption& option, QString Compiler_Settings::*fallback) {
        return (parser.isSet(option) ? parser.value(option) : (*defaults).*fallback).toUtf8();
    };
    // The user name of version 3 and the community of versions 1 and 2 share one field. A password
    // the chosen level does not use is not copied into the request, even when it was given.
    if (v3) {
        agent.community_or_user = parser.value(user).toUtf8();
        agent.auth = auth_text == QLatin1String("SHA") ? Probe_Auth::SHA : Probe_Auth::MD5;
        agent.priv = priv_text == QLatin1String("AES") ? Probe_Priv::AES : Probe_Priv::DES;
        if (wants_auth)
            agent.auth_pass = credential(auth_pass, &Compiler_Settings::auth_pass);
        if (wants_priv)
            agent.priv_pass = credential(priv_pass, &Compiler_Settings::priv_pass);
    } else {
        agent.community_or_user = credential(community, &Compiler_Settings::community);
    }
    return std::nullopt;
}

// SIGINT and SIGTERM, while a walk runs, make `Fd()` readable instead of ending the program, so that
// what was found is printed and the output closed; the handlers before are put back afterwards.
class Stop_On_Signals {
public:
    // If the pipe cannot be made, no handler is installed: signals act as they did before, and
    // Fd() stays -1.
    Stop_On_Signals()
    {
        // O_NONBLOCK keeps the handler from hanging should the pipe ever be full; a byte lost then
        // does not matter, as unread bytes already make the pipe readable. O_CLOEXEC keeps both
        // ends out of programs started with exec.
        if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        // Set before the handlers are installed, since a signal may arrive as soon as sigaction
        // returns.
        write_end = pipe_[1];
        struct sigaction action {};
        // The lambda captures nothing, which lets it serve as a plain function pointer. It only
        // calls write, one of the few functions allowed inside a signal handler; printing or
        // allocating there could deadlock or corrupt state.
        action.sa_handler = [](int) {
            const char byte = 's';
            [[maybe_unused]] const ssize_t n = write(write_end, &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        // A system call that can be restarted, such as a write of the results, goes on after the
        // signal instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &old_int_);
        sigaction(SIGTERM, &action, &old_term_);
    }
    ~Stop_On_Signals()
    {
        // Without a pipe the constructor saved no old handlers, so the empty structures must not
        // be installed.
        if (pipe_[0] < 0)
            return;
        // The old handlers go back before the pipe is closed. The other way round, a signal in
        // between would write to a closed descriptor, or to another file that had been given the
        // same number.
        sigaction(SIGINT, &old_int_, nullptr);
        sigaction(SIGTERM, &old_term_, nullptr);
        write_end = -1;
        close(pipe_[0]);
        close(pipe_[1]);
    }
    // A copy would restore the handlers and close the same descriptors a second time.
    Stop_On_Signals(const Stop_On_Signals&) = delete;
    Stop_On_Signals& operator=(const Stop_On_Signals&) = delete;

    int Fd() const { return pipe_[0]; }
    // Stops the walk as a signal does: for output that can no longer be written.
    void Stop() const
    {
        // Goes through the same pipe as the signals, so the walk has a single thing to watch for
        // both.
        const char byte = 'w';
        [[maybe_unused]] const ssize_t n = write(pipe_[1], &byte, 1);
    }

private:
    // Static because a signal handler is given no object to work on. For that reason only one
    // Stop_On_Signals may exist at a time: a second would redirect the first one's signals and
    // then clear this value.
    static inline volatile sig_atomic_t write_end = -1;
    int pipe_[2] = {-1, -1};
    struct sigaction old_int_ {};
    struct sigaction old_term_ {};
};

// A JSON string: written by hand, since a document per object would cost more than the walk.
void Put_Json_String(QTextStream& out, const QString& text)
{
    out << '"';
    // Runs of characters that need no escape are written in one piece. For a"b the loop meets the
    // quote at index 1, writes a, then the escaped quote, and moves this to 2; the b follows after
    // the loop.
    qsizetype plain = 0; // the start of the characters not written yet
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        // JSON demands an escape for control characters below 0x20, the quote and the backslash;
        // all others pass unchanged.
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        out << QStringView(text).mid(plain, k - plain);
        switch (c) {
        case u'"': out << "\\\""; break;
        case u'\\': out << "\\\\"; break;
        case u'\n': out << "\\n"; break;
        case u'\r': out << "\\r"; break;
        case u'\t': out << "\\t"; break;
        default: out << QStringLiteral("\\u%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
        }
        plain = k + 1;
    }
    out << QStringView(text).mid(plain) << '"';
}

// {"oid", "name", "type", "value"} and, as the probe's, "form" and "hex" for a string, so that the
// text "00 FF" and the bytes 00 FF differ here.
void Put_Object_Json(QTextStream& out, const SNMP_Object& object)
{
    // An object without a value shows its syntax as "type" and an empty "value", so the four
    // members are present for every object.
    const std::pair<const char*, QString> members[] = {
        {"oid", object.oid},
        {"name", object.name},
        {"type", object.value ? object.value->type : object.syntax},
        {"value", object.value ? object.value->text : QString()},
    };
    // The first pass writes the opening brace in place of a comma. The keys are fixed words that
    // need no escaping; only the values go through Put_Json_String.
    char separator = '{';
    for (const auto& [key, value] : members) {
        out << separator << '"' << key << "\":";
        Put_Json_String(out, value);
        separator = ',';
    }
    if (const std::optional<Probe_Value>& v = object.value) {
        // "form" is written for text values only, and even for an empty one "hex" follows; other
        // kinds get "hex" just when they carry octets.
        if (v->kind == Value_Kind::Text)
            out << ",\"form\":" << (v->hex ? "\"hex\"" : "\"text\"");
        if (v->kind == Value_Kind::Text || !v->octets.isEmpty())
            out << ",\"hex\":\"" << Hex_Bytes(v->octets) << '"';
    }
    out << '}';
}

// How an empty subtree was said, by a stable name; empty when it was not.
QString Empty_Name(const Walk_Result& walk)
{
    // A walk that ended any other way may also have found nothing, but the agent did not say that
    // the subtree is empty. A normal end with another detail falls to the default and gives an
    // empty name too.
    if (walk.end != Walk_End::Done)
        return QString();
    switch (walk.detail.Text_Index()) {
    case Text_Walk_No_Such_Object: return QStringLiteral("no-such-object");
    case Text_Walk_No_Such_Instance: return QStringLiteral("no-such-instance");
    case Text_Walk_End_Of_View: return QStringLiteral("end-of-mib-view");
    default: return QString();
    }
}

// Pushes the text through both buffers, the stream's and the file's, because an error such as a
// full disk shows only once the bytes are really written. A stream on something other than a file
// is judged by its own status alone.
bool Written(QTextStream& out)
{
    out.flush();
    auto* device = qobject_cast<QFileDevice*>(out.device());
    return out.status() == QTextStream::Ok && (!device || (device->flush() && device->error() == QFileDevice::NoError));
}

} // namespace

// Reads the options into a request, then lets Walk_Streaming call back with the objects of each
// answer, which are printed and flushed at once. What goes to out depends on order: with --json
// the opening text, the objects, the "end" member and the closing by Finish_Streamed make up one
// JSON object together, so nothing else may be written to out in between.
int Walk_Command(const QStringList& args, const QString& program_folder, const Result<Workspace>& workspace,
                 QTextStream& out, QTextStream& err)
{
    Cli_Command_Line line(QStringLiteral("walk"), Walk_Summary, Walk_Description);
    const Walk_Option_Set options(line);
    if (const auto code = line.Parse(args, 1, 2, out, err))
        return *code;
    Cli_Report report(out, err, line.Json());
    UI_Text_Table texts;
    const Application_Settings settings =
        Load_Cli_Settings(texts, workspace, program_folder, line.Value(QStringLiteral("lang")), report);
    Walk_Request request;
    // Returns before the opening JSON text is written, so a failure here does not leave a
    // half-begun object on out.
    if (const std::optional<int> code = Read_Options(line, options, workspace, settings, request, report, out, err))
        return *code;

    const bool json = report.Json();
    // Created only after the options are read, so until then a signal ends the program in the
    // usual way. It lives until the function returns, so the closing text too is written with the
    // handlers in place.
    const Stop_On_Signals stopper;
    qint64 count = 0;
    if (json)
        out << "{\"result\": [";
    const Walk_Result walk = Walk_Streaming(
        request,
        [&](std::vector<SNMP_Object>&& objects) {
            for (const SNMP_Object& object : objects) {
                // In plain text an object without a name is shown by its OID with a leading dot,
                // and one without a value by its syntax.
                if (json) {
                    out << (count == 0 ? "\n" : ",\n");
                    Put_Object_Json(out, object);
                } else
                    out << (object.name.isEmpty() ? QString(QLatin1Char('.') + object.oid) : object.name) << " = "
                        << (object.value ? Typed_Value(*object.value) : object.syntax) << '\n';
                // Counts over all answers, not within one: the comma before an object depends on
                // whether any was written earlier.
                ++count;
            }
            // A reader that has gone away (a full disk...) ends the walk; the caller says why.
            if (!Written(out))
                stopper.Stop();
        },
        stopper.Fd());
    const bool done = walk.end == Walk_End::Done;
    // The agent's loop in snmpwalk's words, which scripts look for.
    const QString end_text = walk.end == Walk_End::Loop && walk.detail.Text_Index() == Text_OID_Not_Increasing
                                 ? Error_Text(walk.detail, texts)
                                 : Walk_End_Text(walk.end, walk.detail, texts);
    // Used for the message only; the walk was given request.start as it stood.
    const QString start = request.start.trimmed().isEmpty() ? QStringLiteral("1.3.6.1.2.1") : request.start.trimmed();
    const QString empty = Empty_Name(walk);
    // A note and not a failure: the walk reached its normal end, so the exit code stays Exit_Done.
    if (!empty.isEmpty())
        report.Note(start + QStringLiteral(": ") + Error_Text(walk.detail, texts));
    // The code Fail returns is not needed, because the exit code is worked out from done below.
    if (!done)
        report.Fail(end_text, Exit_Failed);
    if (json) {
        QJsonObject end;
        end[QStringLiteral("name")] = QString::fromLatin1(Walk_End_Name(walk.end));
        end[QStringLiteral("text")] = end_text;
        end[QStringLiteral("objects")] = count;
        if (!empty.isEmpty())
            end[QStringLiteral("empty")] = empty;
        // With no objects the array closes on the line where it was opened, as in "result": [];
        // otherwise a newline comes first, since the last object was written without one. The
        // outer object is still open after "end", and Finish_Streamed has to complete it.
        out << (count == 0 ? "],\n\"end\": " : "\n],\n\"end\": ")
            << QString::fromUtf8(QJsonDocument(end).toJson(QJsonDocument::Compact));
        return report.Finish_Streamed(done ? Exit_Done : Exit_Failed);
    }
    return done ? Exit_Done : Exit_Failed;
}
