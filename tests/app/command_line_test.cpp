#include "app/command_line.h"
#include "app/termination_signal.h"

#include <QApplication>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

TEST(Answer_Command_Line, answers_help_and_version_and_leaves_the_rest_to_qt)
{
    struct Case {
        QStringList arguments;
        std::optional<int> code;
        const char* output_start;
    };
    const Case cases[] = {
        {{"sw51820", "--version"}, 0, "sw51820 1.103\n"},
        {{"sw51820", "--help"}, 0, "usage: sw51820"},
        {{"sw51820", "-platform", "offscreen", "-h"}, 0, "usage: sw51820"},
        {{"sw51820", "-platform", "offscreen"}, std::nullopt, ""},
        {{"sw51820"}, std::nullopt, ""},
        {{"--version"}, std::nullopt, ""}, // the program's own name is no option
    };
    for (const Case& c : cases) {
        QString output;
        QTextStream out(&output);
        EXPECT_EQ(Answer_Command_Line(c.arguments, out), c.code) << c.arguments.join(' ').toStdString();
        out.flush();
        const std::string what = c.arguments.join(' ').toStdString() + ": " + output.toStdString();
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
    for (int i = 0; i < 50 && window.isVisible(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isVisible());
}
