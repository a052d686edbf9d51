// Step 1, "New Configuration": asks for a name, creates the project folder and opens it.
#pragma once

#include "workspace/app_context.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class Dialog_Header;

class TFNew_Project : public QDialog {
    Q_OBJECT
public:
    explicit TFNew_Project(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

    // Until cleared, the dialog fills the folder it creates: "New Configuration from Image". A fill
    // that fails removes the folder again, says why, and the dialog stays open.
    using Fill = std::function<Result<void>(const QString& folder)>;
    void Fill_Created_Folder(Fill fill);

    void FormShow();
    void E_New_ProjKeyPress(); // Enter in the name field
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dialog_Header* P_Title;
    QLabel* Label1;
    QLineEdit* E_New_Proj;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    App_Context& ctx_;
    Fill fill_;
};
