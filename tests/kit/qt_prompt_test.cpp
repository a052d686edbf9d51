/*
 * Checks that a yes/no question takes its button texts from the text table and returns true or
 * false by the button pressed. Each press is queued before the question opens, because the call
 * holds the test until a button is clicked.
 */
#include "kit/qt_prompt.h"
#include "workspace/ui_text_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads the open question's buttons, then presses the one named `press`.
struct Answer {
    QStringList seen;
    void Press_Later(const QString& press)
    {
        // A zero timer waits for an event loop, here the one the question runs, so the Answer has
        // to outlive that call.
        QTimer::singleShot(0, [this, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) seen << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) b->click();
        });
    }
};

} // namespace

TEST(Qt_Prompt, question_buttons_follow_the_language_and_answer_yes_or_no)
{
    UI_Text_Table texts;
    texts.Set(1161, QStringLiteral("&Sì"));
    texts.Set(1162, QStringLiteral("&No"));
    Qt_Prompt prompt;
    prompt.Set_Texts(&texts);

    Answer yes;
    yes.Press_Later(QStringLiteral("&Sì"));
    EXPECT_TRUE(prompt.Question(QStringLiteral("Overwrite?")));
    EXPECT_TRUE(yes.seen.contains(QStringLiteral("&Sì"))) << yes.seen.join(u',').toStdString();

    Answer no;
    no.Press_Later(QStringLiteral("&No"));
    EXPECT_FALSE(prompt.Question(QStringLiteral("Overwrite?")));
}
