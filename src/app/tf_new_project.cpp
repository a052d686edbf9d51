#include "app/tf_new_project.h"

#include "kit/dialog_header.h"
#include "workspace/project_folders.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <QDir>
#include <QHideEvent>
#include <QShowEvent>
#include <QStyle>

namespace {

constexpr int Client_Width = 331;
constexpr int Client_Height = 162;

} // namespace

TFNew_Project::TFNew_Project(App_Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("FNew_Project"));
    setFixedSize(Client_Width, Client_Height);

    P_Title = new Dialog_Header(this);
    P_Title->setGeometry(0, 0, Client_Width, P_Title->height());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 72, 307, 18);

    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(12, 92, 307, 24);

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setGeometry(115, 124, 100, 30);
    Btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(221, 124, 100, 30);
    Btn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // Enter is handled by the name field alone; a default button would run OK a second time.
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::E_New_ProjKeyPress);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Set_Lang();
}

void TFNew_Project::Fill_Created_Folder(Fill fill)
{
    fill_ = std::move(fill);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(ctx_.Text(fill_ ? Text_From_Image_Caption : Text_New_Project_Caption));
    P_Title->Set_Description(ctx_.Text(Text_New_Project_Subtitle));
    Label1->setText(ctx_.Text(Text_New_Project_Name));
    Btn_OK->setText(ctx_.Text(Text_New_Project_OK));
    Btn_Cancel->setText(ctx_.Text(Text_New_Project_Cancel));
    E_New_Proj->setToolTip(ctx_.Text(Text_New_Project_Name_Hint));
    E_New_Proj->setAccessibleName(ctx_.Text(Text_New_Project_Name));
    Btn_OK->setToolTip(ctx_.Text(Text_New_Project_OK_Hint));
    Btn_Cancel->setToolTip(ctx_.Text(Text_New_Project_Cancel_Hint));
}

void TFNew_Project::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; resetting then would wipe a half-typed name.
    if (!event->spontaneous())
        FormShow();
}

void TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::E_New_ProjKeyPress()
{
    Btn_OKClick();
}

void TFNew_Project::Btn_OKClick()
{
    // The name exactly as typed: blanks are part of it.
    const QString name = E_New_Proj->text();
    switch (Create_Project_Folder(ctx_.workspace.projects_folder, name)) {
    case New_Project_Result::Empty_Name:
        ctx_.prompt().Error(ctx_.Text(Text_Project_Name_Empty));
        return;
    case New_Project_Result::Already_Exists:
        ctx_.prompt().Error(ctx_.Text(Text_Project_Already_Exists));
        return;
    case New_Project_Result::Not_Creatable:
        ctx_.prompt().Error(ctx_.Text(Text_Project_Not_Creatable));
        return;
    case New_Project_Result::Created:
        break;
    }
    const QString folder = ctx_.Project_Folder_Of(name);
    if (fill_) {
        if (const Result<void> filled = fill_(folder); !filled) {
            // The folder was made a moment ago for these files alone.
            QDir(folder).removeRecursively();
            ctx_.prompt().Error(Error_Sentence(filled.error(), ctx_.texts));
            return;
        }
    }
    ctx_.Set_Open_Project(name, folder);
    accept();
}
