/*
 * Shows errors, warnings and yes/no questions as modal message boxes titled with the product code;
 * each call returns only once the box is closed.
 */
#include "app/qt_prompt.h"

#include "workspace/product_identity.h"

#include <QApplication>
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
    // No is the default button, and whatever result is not Yes counts as a refusal.
    return QMessageBox::question(Parent(), Caption(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
