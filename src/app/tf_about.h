// The information box: the product, its version, its manual, the language file's version and
// the data folder in use.
#pragma once

#include "workspace/app_context.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class Clickable_Label;

class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(App_Context& context, QWidget* parent = nullptr);
    // The box keeps its English texts in every language.
    void Set_Lang();

    void FormShow();
    void Label4Click();
    // Opens the data folder in the file manager.
    void LL_Data_FolderClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Clickable_Label* Image2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label3;
    QLabel* Label10;
    QLabel* Label8;
    QLabel* Label12;
    QLabel* Label5;
    QLabel* Label7;
    QLabel* Label13;
    QLabel* LL_Data_Folder;
    Clickable_Label* Label4;
    QPushButton* Btn_OK;

    App_Context& ctx_;
};

// The maker's mark, drawn in code: a white "V" on a blue rounded square.
QPixmap Maker_Logo(int side);
