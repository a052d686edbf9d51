#include "app/qt_prompt.h"

#include "workspace/product_identity.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString Caption()
{
    return QString::fromLatin1(Software_Code);
}

} // namespace

void Qt_Prompt::Error(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), Caption(), text, QMessageBox::Ok);
}

void Qt_Prompt::Warning(const QString& text)
{
    QMessageBox::warning(QApplication::activeWindow(), Caption(), text, QMessageBox::Ok);
}

bool Qt_Prompt::Question(const QString& text)
{
    return QMessageBox::question(QApplication::activeWindow(), Caption(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
