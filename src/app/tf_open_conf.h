// Step 1, "Open Configuration": lists the project folders and returns the chosen name.
#pragma once

#include "workspace/app_context.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

class Dialog_Header;

class TFOpenConf : public QDialog {
    Q_OBJECT
public:
    explicit TFOpenConf(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

    void FormShow();
    void ListBox1Click();

    // The chosen configuration; kept between showings.
    QString Name_Conf;
    // The folder names found at the last showing.
    QStringList Folder_Names;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dialog_Header* P_Title;
    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    QString Current_Project_Name() const;

    App_Context& ctx_;
};
