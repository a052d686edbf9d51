// walk from the command line, against snmpd on 127.0.0.1.
#include "snmp/local_agent.h"
#include "support/chosen_language.h"
#include "support/succeeded.h"

#include "cli/cli_commands.h"
#include "compiler/compiler_settings.h"
#include "snmp/walk_texts.h"
#include "support/succeeded.h"
#include "workspace/ui_text_table.h"
#include "workspace/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace Setup = Local_Agent_Setup;

struct Cli_Result {
    int exit_code = -1;
    QString out;
    QString err;
};

std::string Show(const Cli_Result& r)
{
    return (u"exit "_s + QString::number(r.exit_code) + u"\nout:\n"_s + r.out + u"err:\n"_s + r.err).toStdString();
}

// sysUpTime goes on between two walks.
QString Without_Ticks(QString lines)
{
    static const QRegularExpression ticks(QStringLiteral(R"(Timeticks: \(\d+\) [^\n]*)"));
    return lines.replace(ticks, QStringLiteral("Timeticks"));
}

class Cli_Walk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_cli";
            static char* argv[] = {name, nullptr};
            app = new QCoreApplication(argc, argv);
        }
        Suite_Agent::Start();
    }
    static void TearDownTestSuite()
    {
        Suite_Agent::Stop();
        delete app;
        app = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Suite_Agent::Error().empty()) << Suite_Agent::Error();
        ASSERT_TRUE(program_folder.isValid());
    }

    Cli_Result Run(const QStringList& arguments) const
    {
        Cli_Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.exit_code = Run_Cli(QStringList{QStringLiteral("walk"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                          QString::number(Suite_Agent::Port())}
                                  + arguments,
                              program_folder.path(), out, err);
        out.flush();
        err.flush();
        return r;
    }

    static QString Snmpwalk(const QString& start)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIBS"), QString());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("snmpwalk"),
                      {QStringLiteral("-On"), QStringLiteral("-v2c"), QStringLiteral("-c"),
                       QString::fromLatin1(Setup::Read_Community),
                       QStringLiteral("127.0.0.1:%1").arg(Suite_Agent::Port()), start});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir program_folder;
    static QCoreApplication* app;
};

QCoreApplication* Cli_Walk::app = nullptr;

TEST_F(Cli_Walk, prints_the_lines_snmpwalk_prints)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    // The system group's text, OID and time types, and the fixed values' hex bytes, which
    // snmpwalk wraps when long: these are short.
    for (const QString& start : {QStringLiteral("1.3.6.1.2.1.1"), QStringLiteral("1.3.6.1.2.1.2.2.1.6")}) {
        const Cli_Result r = Run({QStringLiteral("--community"), community, start});
        ASSERT_EQ(r.exit_code, 0) << Show(r);
        EXPECT_TRUE(r.err.isEmpty()) << Show(r);
        EXPECT_EQ(Without_Ticks(r.out), Without_Ticks(Snmpwalk(start))) << start.toStdString();
    }
}

TEST_F(Cli_Walk, exits_1_with_the_end_line_and_keeps_what_was_found)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    struct Case {
        const char* name;
        QStringList arguments;
        QString err_part;
    };
    const Case cases[] = {
        {"wrong community", {QStringLiteral("--community"), QStringLiteral("wrong"), QStringLiteral("--timeout"),
                             QStringLiteral("100"), QStringLiteral("--retries"), QStringLiteral("0")},
         QStringLiteral("did not answer in time")},
        {"a name no module knows", {QStringLiteral("--community"), community, QStringLiteral("noSuchThing")},
         QStringLiteral("The walk did not start")},
        {"wrong password",
         {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("user_sha"),
          QStringLiteral("--level"), QStringLiteral("authNoPriv"), QStringLiteral("--auth-proto"),
          QStringLiteral("SHA"), QStringLiteral("--auth-pass"), QStringLiteral("not-the-password")},
         QStringLiteral("answered with an error")},
    };
    for (const Case& c : cases) {
        const Cli_Result r = Run(c.arguments);
        EXPECT_EQ(r.exit_code, 1) << c.name << '\n' << Show(r);
        EXPECT_TRUE(r.out.isEmpty()) << c.name << '\n' << Show(r);
        EXPECT_TRUE(r.err.contains(c.err_part)) << c.name << '\n' << Show(r);
    }
}

TEST_F(Cli_Walk, json_holds_the_objects_and_the_end)
{
    const QString community = QString::fromLatin1(Setup::Read_Community);
    const Cli_Result done = Run({QStringLiteral("--json"), QStringLiteral("--community"), community,
                                 QStringLiteral("1.3.6.1.2.1.1.1")});
    ASSERT_EQ(done.exit_code, 0) << Show(done);
    const QJsonObject top = QJsonDocument::fromJson(done.out.toUtf8()).object();
    EXPECT_TRUE(top[QStringLiteral("ok")].toBool());
    EXPECT_TRUE(top[QStringLiteral("errors")].toArray().isEmpty());
    EXPECT_TRUE(top[QStringLiteral("warnings")].isArray());
    const QJsonArray result = top[QStringLiteral("result")].toArray();
    ASSERT_EQ(result.size(), 1);
    const QJsonObject o = result[0].toObject();
    EXPECT_EQ(o[QStringLiteral("oid")].toString(), QStringLiteral("1.3.6.1.2.1.1.1.0"));
    EXPECT_TRUE(o.contains(QStringLiteral("name")));
    EXPECT_EQ(o[QStringLiteral("type")].toString(), QStringLiteral("OCTET STRING"));
    EXPECT_EQ(o[QStringLiteral("value")].toString(), QString::fromLatin1(Setup::System_Description));

    const Cli_Result failed = Run({QStringLiteral("--json"), QStringLiteral("--community"), QStringLiteral("wrong"),
                                   QStringLiteral("--timeout"), QStringLiteral("100"), QStringLiteral("--retries"),
                                   QStringLiteral("0")});
    EXPECT_EQ(failed.exit_code, 1) << Show(failed);
    const QJsonObject failed_top = QJsonDocument::fromJson(failed.out.toUtf8()).object();
    EXPECT_FALSE(failed_top[QStringLiteral("ok")].toBool());
    EXPECT_EQ(failed_top[QStringLiteral("errors")].toArray().size(), 1) << Show(failed);
}

TEST_F(Cli_Walk, credentials_not_given_are_the_defaults_of_compiler_xml)
{
    Compiler_Settings settings = Factory_Compiler_Settings();
    settings.community = QString::fromLatin1(Setup::Read_Community);
    settings.auth_pass = QString::fromLatin1(Setup::Auth_Pass);
    settings.priv_pass = QString::fromLatin1(Setup::Priv_Pass);
    ASSERT_TRUE(Succeeded(Save_Compiler_Settings(settings, Locate_Workspace(program_folder.path())->compiler_settings_file)));
    const Cli_Result v2 = Run({QStringLiteral("1.3.6.1.2.1.1.1")});
    EXPECT_EQ(v2.exit_code, 0) << Show(v2);
    const Cli_Result v3 = Run({QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"),
                               QStringLiteral("user_sha_aes"), QStringLiteral("--level"), QStringLiteral("authPriv"),
                               QStringLiteral("--auth-proto"), QStringLiteral("SHA"), QStringLiteral("--priv-proto"),
                               QStringLiteral("AES"), QStringLiteral("1.3.6.1.2.1.1.1")});
    EXPECT_EQ(v3.exit_code, 0) << Show(v3);
    EXPECT_TRUE(v3.out.contains(QLatin1String(Setup::System_Description))) << Show(v3);
}

TEST_F(Cli_Walk, tells_the_end_in_the_configurators_language_unless_lang_says_otherwise)
{
    const Result<UI_Text_Table> texts = Choose_Italian(program_folder.path());
    ASSERT_TRUE(Succeeded(texts));
    const UI_Text_Table& italian = *texts;
    const UI_Text_Table english;
    const int bad_start = Text_Walk_End_First + static_cast<int>(Walk_End::Bad_Start);
    ASSERT_NE(italian[bad_start], english[bad_start]);

    const QString community = QString::fromLatin1(Setup::Read_Community);
    const Cli_Result chosen = Run({QStringLiteral("--community"), community, QStringLiteral("noSuchThing")});
    EXPECT_EQ(chosen.exit_code, 1) << Show(chosen);
    EXPECT_TRUE(chosen.err.contains(italian[bad_start])) << Show(chosen);
    const Cli_Result overridden =
        Run({QStringLiteral("--lang"), QStringLiteral("English"), QStringLiteral("--community"), community,
             QStringLiteral("noSuchThing")});
    EXPECT_TRUE(overridden.err.contains(english[bad_start])) << Show(overridden);
}

TEST_F(Cli_Walk, a_usage_error_exits_2_and_help_exits_0)
{
    const QStringList usage_errors[] = {
        {QStringLiteral("--version"), QStringLiteral("4")},
        {QStringLiteral("--version"), QStringLiteral("3")},
        {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("u"),
         QStringLiteral("--community"), QStringLiteral("c")},
        {QStringLiteral("--user"), QStringLiteral("u")},
        {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("u"),
         QStringLiteral("--level"), QStringLiteral("high")},
        {QStringLiteral("--version"), QStringLiteral("3"), QStringLiteral("--user"), QStringLiteral("u"),
         QStringLiteral("--auth-proto"), QStringLiteral("SHA512")},
        {QStringLiteral("--timeout"), QStringLiteral("10")},
        {QStringLiteral("--retries"), QStringLiteral("x")},
        {QStringLiteral("--no-such-option")},
        {QStringLiteral("1.3.6"), QStringLiteral("1.3.7")},
    };
    for (const QStringList& arguments : usage_errors) {
        const Cli_Result r = Run(arguments);
        EXPECT_EQ(r.exit_code, 2) << arguments.join(QLatin1Char(' ')).toStdString() << '\n' << Show(r);
        EXPECT_TRUE(r.err.contains(QLatin1String("sw51820-cli walk"))) << Show(r);
    }
    Cli_Result help;
    QTextStream out(&help.out);
    QTextStream err(&help.err);
    EXPECT_EQ(Run_Cli({QStringLiteral("walk"), QStringLiteral("--help")}, program_folder.path(), out, err), 0);
    out.flush();
    EXPECT_TRUE(help.out.contains(QLatin1String("--auth-pass"))) << help.out.toStdString();
    EXPECT_EQ(Run_Cli({QStringLiteral("walk")}, program_folder.path(), out, err), 2);
    EXPECT_EQ(Run_Cli({QStringLiteral("walk"), QStringLiteral("localhost")}, program_folder.path(), out, err), 2);
    EXPECT_EQ(Run_Cli({QStringLiteral("walk"), QStringLiteral("127.0.0.256")}, program_folder.path(), out, err), 2);
}

} // namespace
