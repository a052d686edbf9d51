#include "update/widgets/tf_boot.h"

#include "kit/dialog_header.h"
#include "update/echo_client.h"
#include "workspace/product_identity.h"
#include "workspace/prompt.h"
#include "workspace/text_helpers.h"

#include <QDir>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int Client_Width = 449;
constexpr int Title_Height = 64;
constexpr int IP_Address_Height = 72;
constexpr int Options_Height = 96;
constexpr int Button_Height = 52;

// Texts this dialog adds.
constexpr int Text_Ping_Not_Permitted = 1140;
constexpr int Text_Update_Program_Not_Started = 1141;

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedHeight(height);
    return p;
}

QLineEdit* Address_Field(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(56);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

QLabel* Dot(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("."), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* Button(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setMinimumHeight(32);
    // Enter in an address field must not start an update.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFBoot::TFBoot(App_Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("TFBoot"));

    P_Title = new Dialog_Header(this, Title_Height);

    P_IP_Address = Panel(this, "P_IP_Address", IP_Address_Height);
    L_IP_Address = new QLabel(P_IP_Address);
    L_IP_Address->setObjectName(QStringLiteral("L_IP_Address"));
    E_IP1 = Address_Field(P_IP_Address, "E_IP1");
    E_IP2 = Address_Field(P_IP_Address, "E_IP2");
    E_IP3 = Address_Field(P_IP_Address, "E_IP3");
    E_IP4 = Address_Field(P_IP_Address, "E_IP4");
    auto* fields_row = new QHBoxLayout;
    fields_row->setSpacing(4);
    fields_row->addWidget(E_IP1);
    fields_row->addWidget(Dot(P_IP_Address));
    fields_row->addWidget(E_IP2);
    fields_row->addWidget(Dot(P_IP_Address));
    fields_row->addWidget(E_IP3);
    fields_row->addWidget(Dot(P_IP_Address));
    fields_row->addWidget(E_IP4);
    fields_row->addStretch(1);
    auto* ip_layout = new QVBoxLayout(P_IP_Address);
    ip_layout->setContentsMargins(16, 8, 16, 8);
    ip_layout->addWidget(L_IP_Address);
    ip_layout->addLayout(fields_row);
    for (QLineEdit* e : Address_Fields())
        e->installEventFilter(this);

    P_Options = Panel(this, "P_Options", Options_Height);
    L_Update_Option = new QLabel(P_Options);
    L_Update_Option->setObjectName(QStringLiteral("L_Update_Option"));
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setMinimumWidth(260);
    L_Update_Option->setBuddy(CB_Update_Options);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    auto* options_layout = new QVBoxLayout(P_Options);
    options_layout->setContentsMargins(16, 8, 16, 8);
    options_layout->addWidget(L_Update_Option);
    options_layout->addWidget(CB_Update_Options, 0, Qt::AlignLeft);
    options_layout->addWidget(CB_Update_Option_Read_Back);

    P_Button = Panel(this, "P_Button", Button_Height);
    Btn_Cancel = Button(P_Button, "Btn_Cancel", QStyle::SP_DialogCancelButton);
    Btn_Update = Button(P_Button, "Btn_Update", QStyle::SP_ArrowUp);
    auto* button_layout = new QHBoxLayout(P_Button);
    button_layout->setContentsMargins(16, 8, 16, 8);
    button_layout->addStretch(1);
    button_layout->addWidget(Btn_Cancel);
    button_layout->addWidget(Btn_Update);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* panel : {static_cast<QWidget*>(P_Title), P_IP_Address, P_Options, P_Button})
        layout->addWidget(panel);

    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);

    Set_Lang();
}

void TFBoot::Set_Lang()
{
    const auto t = [this](int i) { return ctx_.Text(i); };
    setWindowTitle(t(1002));
    P_Title->Set_Description(t(1003));
    L_IP_Address->setText(t(1006));
    L_Update_Option->setText(t(1014));
    CB_Update_Options->clear();
    CB_Update_Options->addItems({t(1015), t(1016), t(1017)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(t(1018));
    Btn_Cancel->setText(t(1019));
    Btn_Update->setText(t(1020));
    E_IP1->setToolTip(t(1021));
    E_IP2->setToolTip(t(1022));
    E_IP3->setToolTip(t(1023));
    E_IP4->setToolTip(t(1024));
    const auto fields = Address_Fields();
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setAccessibleName(t(Text_Byte_Name).arg(t(1006).trimmed()).arg(i + 1));
    // A choice list is named by its current entry on some systems; its label is related to it.
    CB_Update_Options->setAccessibleName(t(1014));
    CB_Update_Options->setToolTip(t(1032));
    CB_Update_Option_Read_Back->setToolTip(t(1033));
    Btn_Cancel->setToolTip(t(1034));
    Btn_Update->setToolTip(t(1035));
}

void TFBoot::FormShow()
{
    Set_Lang();
    setFixedSize(Client_Width, P_Title->height() + P_IP_Address->height() + P_Options->height() + P_Button->height());

    // An address that is not valid leaves the fields as they were: the last showing's, or "0".
    std::array<QString, 4> parts;
    if (!ctx_.settings.ipaddress.isEmpty() && Split_IP_Address(ctx_.settings.ipaddress, parts)) {
        const auto fields = Address_Fields();
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->setText(parts[i]);
    }

    CB_Update_Options->setCurrentIndex(ctx_.run_time.Update_Option_Index);
    CB_Update_Option_Read_Back->setChecked(ctx_.run_time.Update_Read_Back);
    E_IP1->setFocus(Qt::OtherFocusReason);
}

bool TFBoot::KeyPress(QLineEdit* field, QChar key)
{
    if (key != QLatin1Char('.'))
        return false;
    const auto fields = Address_Fields();
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        QLineEdit* next = fields[i + 1];
        if (fields[i] == field && next->isEnabled() && next->isVisible())
            next->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

QString TFBoot::IP_Address_Text() const
{
    return E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text() + QLatin1Char('.')
        + E_IP4->text();
}

bool TFBoot::Send_Ping()
{
    if (!ctx_.services.echo) {
        last_send_ = {Echo_Send_Result::Failed, {}};
        return false;
    }
    const Ping_Result result = ::Send_Ping(*ctx_.services.echo, IP_Address_Text(), ping_res, ping_limits);
    last_send_ = result.send;
    return result.answered;
}

void TFBoot::Btn_UpdateClick()
{
    // The ping handles user-interface events: a second click must not start a second ping inside it.
    if (ping_running_)
        return;

    // What the user asked for when clicking; edits made while the ping runs do not change it.
    std::array<QString, 4> address;
    const auto fields = Address_Fields();
    for (size_t i = 0; i < fields.size(); ++i)
        address[i] = fields[i]->text();
    const QString target = IP_Address_Text();
    const int option_index = CB_Update_Options->currentIndex();
    const bool read_back = CB_Update_Option_Read_Back->isChecked();

    ping_running_ = true;
    Btn_Update->setEnabled(false);
    Btn_Cancel->setEnabled(false);
    const bool answered = Send_Ping();
    Btn_Update->setEnabled(true);
    Btn_Cancel->setEnabled(true);
    ping_running_ = false;

    if (!answered) {
        // An echo that went out unanswered says more than a send that failed after it.
        if (ping_res == 2)
            ctx_.prompt().Warning(ctx_.Text(1036));
        else if (last_send_.status != Echo_Send_Result::Sent)
            Report_Send_Error(last_send_);
        else
            ctx_.prompt().Error(ctx_.Text(1037));
        return;
    }

    ctx_.settings.ipaddress = target;
    ctx_.run_time.Update_Option_Index = option_index;
    ctx_.run_time.Update_Read_Back = read_back;

    const QString program = ctx_.workspace.Update_Program();
    const QStringList arguments =
        Updater_Arguments(address, option_index, read_back, ctx_.workspace.master_folder, ctx_.files.bank_bin);
    // Without a launcher nothing starts, and there is no reason to give.
    const Result<Launch_End> launch = ctx_.services.launcher
        ? Start_Program(*ctx_.services.launcher, program, arguments, false, update_wait_limit_ms)
        : Result<Launch_End>(Error{program, 0, 0, {}});
    // Without this the user would take a program that never ran for a finished update.
    if (!launch) {
        QString message = ctx_.Text(Text_Update_Program_Not_Started) + QDir::toNativeSeparators(program);
        if (!launch.error().text.isEmpty())
            message += QLatin1Char('\n') + launch.error().text;
        ctx_.prompt().Error(message);
    }
}

void TFBoot::Report_Send_Error(const Echo_Send_Result& send)
{
    switch (send.status) {
    case Echo_Send_Result::Not_Permitted:
        ctx_.prompt().Error(ctx_.Text(Text_Ping_Not_Permitted));
        break;
    case Echo_Send_Result::Failed:
        ctx_.prompt().Error(send.detail.isEmpty() ? ctx_.Text(1037) : ctx_.Text(1037) + QLatin1Char('\n') + send.detail);
        break;
    default:
        ctx_.prompt().Error(ctx_.Text(1037));
        break;
    }
}

void TFBoot::reject()
{
    // Closing mid-ping would leave the update to start behind a closed dialog.
    if (ping_running_)
        return;
    QDialog::reject();
}

void TFBoot::showEvent(QShowEvent* event)
{
    // The window system shows the dialog again after a desktop switch or a restore: that is no
    // new showing, and must not undo what the user typed or where the dialog was put.
    if (!event->spontaneous()) {
        FormShow();
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && KeyPress(field, text[0]))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        // Typing replaces the whole field, however it got the focus; a mouse click would place the
        // cursor after the focus arrived, so the selection is made again once the click is handled.
        static_cast<QObject*>(field)->event(event);
        field->selectAll();
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
