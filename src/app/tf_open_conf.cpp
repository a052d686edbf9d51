#include "app/tf_open_conf.h"

#include "kit/dialog_header.h"
#include "workspace/project_folders.h"
#include "workspace/text_ids.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

TFOpenConf::TFOpenConf(App_Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("FOpenConf"));

    P_Title = new Dialog_Header(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Btn_OK->setMinimumSize(100, 30);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    Btn_Cancel->setMinimumSize(100, 30);
    Btn_OK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 10);
    body->setSpacing(6);
    body->addWidget(Label1);
    body->addWidget(ListBox1, 1);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addLayout(body, 1);

    setMinimumSize(260, 220);
    resize(377, 351);

    // This signal follows the current row, not just the mouse, so moving with the arrow keys
    // updates Name_Conf as well.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(ctx_.Text(Text_Open_Project_Caption));
    P_Title->Set_Description(ctx_.Text(Text_Open_Project_Subtitle));
    Label1->setText(ctx_.Text(Text_Open_Project_List));
    Btn_OK->setText(ctx_.Text(Text_Open_Project_OK));
    Btn_Cancel->setText(ctx_.Text(Text_Open_Project_Cancel));
    ListBox1->setToolTip(ctx_.Text(Text_Open_Project_List_Hint));
    ListBox1->setAccessibleName(ctx_.Text(Text_Open_Project_List));
    // A list's tooltip is not its description for a screen reader.
    ListBox1->setAccessibleDescription(ctx_.Text(Text_Open_Project_List_Hint));
    Btn_OK->setToolTip(ctx_.Text(Text_Open_Project_OK_Hint));
    Btn_Cancel->setToolTip(ctx_.Text(Text_Open_Project_Cancel_Hint));
}

void TFOpenConf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from the minimised state also sends a show event; refilling the list then would
    // throw away the row the user had picked.
    if (!event->spontaneous())
        FormShow();
}

void TFOpenConf::FormShow()
{
    Folder_Names = List_Project_Folders(ctx_.workspace.projects_folder);
    {
        // Filling the list must not count as the user's choice.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(Folder_Names);
    }
    if (Folder_Names.isEmpty())
        return;
    const QString current = Current_Project_Name();
    // The exact name first: where letter case counts, Demo and DEMO are two projects.
    qsizetype row = current.isEmpty() ? -1 : Folder_Names.indexOf(current);
    // Second try, ignoring case: if the open folder is recorded as demo and the list holds only
    // Demo, the exact search gives -1 and this one finds Demo.
    if (row < 0 && !current.isEmpty()) {
        const auto same = std::find_if(Folder_Names.cbegin(), Folder_Names.cend(), [&](const QString& name) {
            return name.compare(current, Qt::CaseInsensitive) == 0;
        });
        if (same != Folder_Names.cend())
            row = same - Folder_Names.cbegin();
    }
    // No project is open, or the open one is not in the list: offer the first entry. The list is
    // not empty here, so row 0 exists.
    if (row < 0)
        row = 0;
    ListBox1->setCurrentRow(static_cast<int>(row));
    // Set directly as well, because currentRowChanged is emitted only when the row really changes.
    Name_Conf = Folder_Names[row];
    ListBox1->setFocus();
}

void TFOpenConf::ListBox1Click()
{
    if (QListWidgetItem* item = ListBox1->currentItem())
        Name_Conf = item->text();
}

QString TFOpenConf::Current_Project_Name() const
{
    // The slash keeps a sibling folder from matching: with projects in /work, /work/Demo gives
    // Demo, while /work2/Demo gives an empty name.
    const QString prefix = ctx_.workspace.projects_folder + QLatin1Char('/');
    if (!ctx_.open_project_folder.startsWith(prefix))
        return {};
    return ctx_.open_project_folder.mid(prefix.size());
}
