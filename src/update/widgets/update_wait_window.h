// Shown over the update dialog while the update program runs: the windows stay painted and
// answering, nothing else takes input, and the program is never stopped from here.
#pragma once

#include "update/process_launcher.h"
#include "workspace/ui_text_table.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <optional>

class QLabel;
class QProgressBar;

class Update_Wait_Window : public QDialog {
    Q_OBJECT
public:
    Update_Wait_Window(const UI_Text_Table& texts, Started_Program& program, int limit_ms, QWidget* parent);

    // Modal until the program ends or limit_ms have passed: its end, or nullopt when it still runs.
    std::optional<Program_End> Wait();

public slots:
    // Escape and the window's close button do nothing: only the program's end closes it.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show_Elapsed();

    const UI_Text_Table& texts_;
    Started_Program& program_;
    QLabel* L_Update_Running;
    QProgressBar* PB_Update_Running;
    QTimer tick_;
    QTimer limit_;
    QElapsedTimer clock_;
    bool finished_ = false;
};
