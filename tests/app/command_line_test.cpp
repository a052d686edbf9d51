/*
 * Checks which command lines are answered with text and an exit code, and that a SIGTERM closes
 * the window through the event loop. The signal test depends on its order: the handlers are
 * installed, the signal is raised, and only then is the window created and registered.
 */
#include "app/command_line.h"
#include "app/termination_signal.h"

#include <QApplication>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Answer_Command_Line, answers_help_and_version_and_leaves_the_rest_to_qt)
{
    struct Case {
        QStringList arguments;
        std::optional<int> code;
        const char* output_start;
    };
    // No code means the program goes on starting. The third case puts -h behind one of Qt's own
    // options and its value, so looking at the first argument alone is not enough.
    const Case cases[] = {
        {{u"sw51820"_s, u"--version"_s}, 0, "sw51820 1.103\n"},
        {{u"sw51820"_s, u"--help"_s}, 0, "usage: sw51820"},
        {{u"sw51820"_s, u"-platform"_s, u"offscreen"_s, u"-h"_s}, 0, "usage: sw51820"},
        {{u"sw51820"_s, u"-platform"_s, u"offscreen"_s}, std::nullopt, ""},
        {{u"sw51820"_s}, std::nullopt, ""},
        {{u"--version"_s}, std::nullopt, ""}, // the program's own name is no option
    };
    for (const Case& c : cases) {
        QString output;
        QTextStream out(&output);
        EXPECT_EQ(Answer_Command_Line(c.arguments, out), c.code) << c.arguments.join(u' ').toStdString();
        out.flush();
        const std::string what = c.arguments.join(u' ').toStdString() + ": " + output.toStdString();
        // Text and code must come together: either one without the other fails.
        EXPECT_EQ(output.isEmpty(), !c.code.has_value()) << what;
        EXPECT_TRUE(output.isEmpty() || output.startsWith(QLatin1String(c.output_start))) << what;
    }
}

TEST(Termination_Signal, closes_the_window_like_its_close_box)
{
    Catch_Termination_Signals();
    ASSERT_EQ(std::raise(SIGTERM), 0) << "caught before the window exists: it must wait, not kill";
    QWidget window;
    window.show();
    Close_On_Termination_Signal(&window);
    // At most 50 rounds of up to 20 ms each, so a window that stays open fails the test instead of
    // hanging it.
    for (int i = 0; i < 50 && window.isVisible(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isVisible());
}
