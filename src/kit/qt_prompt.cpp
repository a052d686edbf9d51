/*
 * Shows messages, questions and file choosers as modal Qt dialogs. A call blocks until the user
 * closes the dialog, and those that ask something return the answer as a plain value. The owner
 * window is looked up afresh for each dialog through Parent, so a prompt raised from inside
 * another dialog stays above it.
 */
#include "kit/qt_prompt.h"

#include "workspace/product_identity.h"
#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>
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
    // Null when no window of the program is active; the prompt is then a top-level window without
    // an owner.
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
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::Yes | QMessageBox::No, Parent());
    // Enter pressed without reading answers No, and so does Escape: it takes a deliberate Yes to
    // return true.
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

Prompt::Save_Choice Qt_Prompt::Save_File_With_Option(const QString& title, const QString& filter, const QString& suggested,
                                                     const QString& option, bool checked)
{
    // Qt's own chooser: the system's cannot carry the check box.
    QFileDialog dialog(Parent(), title, suggested, filter);
    dialog.setObjectName(QStringLiteral("Save_File_With_Option"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* box = new QCheckBox(option, &dialog);
    box->setObjectName(QStringLiteral("CB_Save_Option"));
    box->setChecked(checked);
    // The box gets a new row below the last one, across all columns. This needs the widget dialog
    // chosen above, as a native one has no grid to extend.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    const auto follow_filter = [&dialog](const QString& chosen) {
        // The first pattern of the filter gives the suffix added to a name typed without one:
        // "Table (*.csv *.txt)" gives "csv", while "All files (*)" matches nothing and clears it.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosen);
        dialog.setDefaultSuffix(m.hasMatch() ? m.captured(1) : QString());
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow_filter);
    // The signal comes only when the filter changes, so the one selected at the start is applied
    // by hand.
    follow_filter(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), box->isChecked()};
}
