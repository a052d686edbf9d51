/*
 * Blocks the caller in a modal window until a started program ends or a time limit passes. The
 * constructor connects the two ways out, the program's Ended signal and the single-shot limit;
 * Wait() starts the timers and enters exec(), which returns once either calls done(). Until then
 * finished_ is false and close events are refused.
 */
#include "update/widgets/update_wait_window.h"

#include "workspace/text_ids.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

Update_Wait_Window::Update_Wait_Window(const UI_Text_Table& texts, Started_Program& program, int limit_ms,
                                       QWidget* parent)
    // No close button: the window ends with the program.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), texts_(texts), program_(program)
{
    setObjectName(QStringLiteral("Update_Wait_Window"));
    setModal(true);
    setWindowTitle(texts[Text_Update_Running_Title]);
    setAccessibleName(texts[Text_Update_Running_Title]);
    setAccessibleDescription(texts[Text_Update_Running_Description]);

    L_Update_Running = new QLabel(this);
    L_Update_Running->setObjectName(QStringLiteral("L_Update_Running"));
    PB_Update_Running = new QProgressBar(this);
    PB_Update_Running->setObjectName(QStringLiteral("PB_Update_Running"));
    // The update program says nothing of its progress: a busy bar shows the configurator is alive.
    PB_Update_Running->setRange(0, 0);
    PB_Update_Running->setTextVisible(false);
    PB_Update_Running->setAccessibleName(texts[Text_Update_Running_Title]);
    PB_Update_Running->setAccessibleDescription(texts[Text_Update_Running_Description]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(L_Update_Running);
    layout->addWidget(PB_Update_Running);
    setMinimumWidth(380);

    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, &Update_Wait_Window::Show_Elapsed);
    limit_.setSingleShot(true);
    limit_.setInterval(limit_ms);
    // Running out of time closes the window alone; program_ is left running.
    connect(&limit_, &QTimer::timeout, this, [this] {
        finished_ = true;
        done(QDialog::Rejected);
    });
    connect(&program_, &Started_Program::Ended, this, [this] {
        finished_ = true;
        done(QDialog::Accepted);
    });
}

std::optional<Program_End> Update_Wait_Window::Wait()
{
    // An Ended emitted before the constructor connected to it is lost, and exec() would then sit
    // until the limit.
    if (!program_.Has_Ended()) {
        clock_.start();
        // Fills the label before sizeHint() measures it; the first tick comes only a second later.
        Show_Elapsed();
        // A fixed size: nothing to maximise or resize.
        setFixedSize(sizeHint());
        tick_.start();
        limit_.start();
        exec();
        tick_.stop();
        limit_.stop();
    }
    // Asks the program, not exec()'s result, so an end that coincides with the limit still counts
    // as an end.
    return program_.Has_Ended() ? std::optional<Program_End>(program_.End()) : std::nullopt;
}

void Update_Wait_Window::Show_Elapsed()
{
    // Whole seconds, rounded down: 2999 ms shows 2.
    const QString text = texts_[Text_Update_Running].arg(clock_.elapsed() / 1000);
    L_Update_Running->setText(text);
    L_Update_Running->setAccessibleName(text);
}

void Update_Wait_Window::closeEvent(QCloseEvent* event)
{
    if (finished_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
