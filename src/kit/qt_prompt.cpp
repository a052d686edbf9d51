#include "kit/qt_prompt.h"

#include "workspace/product_identity.h"
#include "workspace/ui_text_table.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString Caption()
{
    return QString::fromLatin1(Software_Code);
}

// Over the modal dialog the user is looking at, else over the active window.
QWidget* Parent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Texts this prompt adds.
constexpr int Text_Yes = 1161;
constexpr int Text_No = 1162;

} // namespace

void Qt_Prompt::Error(const QString& text)
{
    QMessageBox::critical(Parent(), Caption(), text, QMessageBox::Ok);
}

void Qt_Prompt::Warning(const QString& text)
{
    QMessageBox::warning(Parent(), Caption(), text, QMessageBox::Ok);
}

bool Qt_Prompt::Question(const QString& text)
{
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::Yes | QMessageBox::No, Parent());
    box.setDefaultButton(QMessageBox::No);
    if (texts_) {
        box.button(QMessageBox::Yes)->setText((*texts_)[Text_Yes]);
        box.button(QMessageBox::No)->setText((*texts_)[Text_No]);
    }
    return box.exec() == QMessageBox::Yes;
}

void Qt_Prompt::Information(const QString& text)
{
    QMessageBox::information(Parent(), Caption(), text, QMessageBox::Ok);
}

QString Qt_Prompt::Open_File(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(Parent(), title, QString(), filter);
}

QString Qt_Prompt::Save_File(const QString& title, const QString& filter, const QString& suggested)
{
    return QFileDialog::getSaveFileName(Parent(), title, suggested, filter);
}
