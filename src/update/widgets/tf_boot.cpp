/*
 * The dialog that updates a device: it takes the address and options, shows what the image changes
 * against the last one sent there, pings the device and then runs the update program. Each new
 * showing goes through FormShow, which loads the current image into image_ and the kept ones into
 * sent_; Show_Change compares the two after each edit of the address and leaves its report in
 * details_ for Show_Details. Btn_UpdateClick takes the inputs as they are at the click and calls
 * Run_Update once the device has answered. ping_running_ keeps a second click and closing out
 * while the ping handles events.
 */
#include "update/widgets/tf_boot.h"

#include "compiler/image_comparison.h"
#include "kit/dialog_header.h"
#include "update/echo_client.h"
#include "update/widgets/update_wait_window.h"
#include "workspace/product_identity.h"
#include "workspace/prompt.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// FormShow adds up the real panel heights for the window size, so a height changed here needs no
// change there. Client_Width also decides in Show_Change how much text fits.
constexpr int Client_Width = 449;
constexpr int Title_Height = 64;
constexpr int IP_Address_Height = 72;
constexpr int Options_Height = 96;
constexpr int Button_Height = 52;
constexpr int Change_Height = 64;

constexpr int Change_Lines = 3;

// `text` cut at a word, with "...", so that it takes at most `lines` lines of `width` pixels.
QString Fitted(const QString& text, const QFontMetrics& metrics, int width, int lines)
{
    // Measures the wrapped text in a rectangle so high that the height never limits it, then
    // compares the result with the height of the allowed lines.
    const auto fits = [&](const QString& t) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, t).height()
               <= lines * metrics.lineSpacing();
    };
    if (fits(text))
        return text;
    QString cut = text;
    // Each pass drops the last word, or one character when no blank is left after the first
    // position, so the loop ends even for one long word: "First update" becomes "First", then
    // "Firs".
    while (!cut.isEmpty() && !fits(cut + QStringLiteral("..."))) {
        const qsizetype blank = cut.lastIndexOf(u' ');
        cut.truncate(blank > 0 ? blank : cut.size() - 1);
    }
    return cut + QStringLiteral("...");
}

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedHeight(height);
    return p;
}

// No validator is set: the text is joined and handed on as typed.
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
    // Brings the fields' key presses and focus changes to eventFilter, which does the jump at "."
    // and the selecting of the whole field.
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

    // What this image changes against the last update of the typed address; it never holds up the update.
    P_Change = Panel(this, "P_Change", Change_Height);
    L_Change = new QLabel(P_Change);
    L_Change->setObjectName(QStringLiteral("L_Change"));
    L_Change->setWordWrap(true);
    L_Change->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    L_Change->setFocusPolicy(Qt::StrongFocus);
    Btn_Details = new QPushButton(P_Change);
    Btn_Details->setObjectName(QStringLiteral("Btn_Details"));
    Btn_Details->setAutoDefault(false);
    connect(Btn_Details, &QPushButton::clicked, this, &TFBoot::Show_Details);
    auto* change_layout = new QHBoxLayout(P_Change);
    change_layout->setContentsMargins(16, 4, 16, 4);
    change_layout->addWidget(L_Change, 1);
    change_layout->addWidget(Btn_Details, 0, Qt::AlignVCenter);

    P_Button = Panel(this, "P_Button", Button_Height);
    Btn_Cancel = Button(P_Button, "Btn_Cancel", QStyle::SP_DialogCancelButton);
    Btn_Update = Button(P_Button, "Btn_Update", QStyle::SP_ArrowUp);
    auto* button_layout = new QHBoxLayout(P_Button);
    button_layout->setContentsMargins(16, 8, 16, 8);
    button_layout->addStretch(1);
    button_layout->addWidget(Btn_Cancel);
    button_layout->addWidget(Btn_Update);
    // The dialog's own reject, which refuses to close during a ping. Escape and the window's close
    // button end there as well.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    auto* layout = new QVBoxLayout(this);
    // Margins and spacing are zero because FormShow makes the window exactly as high as the panels
    // together.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* panel : {static_cast<QWidget*>(P_Title), P_IP_Address, P_Options, P_Change, P_Button})
        layout->addWidget(panel);
    // Filling the fields in FormShow also triggers this, before image_ and sent_ are loaded anew;
    // FormShow therefore calls Show_Change once more at its end.
    for (QLineEdit* e : Address_Fields())
        connect(e, &QLineEdit::textChanged, this, &TFBoot::Show_Change);

    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, L_Change);
    setTabOrder(L_Change, Btn_Details);
    setTabOrder(Btn_Details, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);

    Set_Lang();
}

// Runs in the constructor and again at each new showing, so texts of another language appear the
// next time the dialog opens. Filling the list anew sets its choice back to 0; FormShow restores
// the remembered one afterwards.
void TFBoot::Set_Lang()
{
    const auto t = [this](int i) { return ctx_.Text(i); };
    setWindowTitle(t(Text_Update_Caption));
    P_Title->Set_Description(t(Text_Update_Subtitle));
    L_IP_Address->setText(t(Text_Device_IP_Address));
    L_Update_Option->setText(t(Text_Update_Options));
    CB_Update_Options->clear();
    // The position in this list is the option_index used everywhere else: 0 both, 1 firmware, 2
    // configuration. Another order would send something other than the text says.
    CB_Update_Options->addItems(
        {t(Text_Update_Firmware_And_Configuration), t(Text_Update_Firmware_Only), t(Text_Update_Configuration_Only)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(t(Text_Read_Back));
    Btn_Cancel->setText(t(Text_Update_Cancel));
    Btn_Update->setText(t(Text_Update_Execute));
    E_IP1->setToolTip(t(Text_IP_Byte_1_Hint));
    E_IP2->setToolTip(t(Text_IP_Byte_2_Hint));
    E_IP3->setToolTip(t(Text_IP_Byte_3_Hint));
    E_IP4->setToolTip(t(Text_IP_Byte_4_Hint));
    const auto fields = Address_Fields();
    // The fields are told apart by number for a screen reader: i = 0 is named as byte 1, i = 3 as
    // byte 4.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setAccessibleName(t(Text_Byte_Name).arg(t(Text_Device_IP_Address).trimmed()).arg(i + 1));
    // A choice list is named by its current entry on some systems; its label is related to it.
    CB_Update_Options->setAccessibleName(t(Text_Update_Options));
    CB_Update_Options->setToolTip(t(Text_Update_Options_Hint));
    CB_Update_Option_Read_Back->setToolTip(t(Text_Read_Back_Hint));
    Btn_Cancel->setToolTip(t(Text_Update_Cancel_Hint));
    Btn_Update->setToolTip(t(Text_Update_Execute_Hint));
    L_Change->setAccessibleDescription(t(Text_Change_Description));
    Btn_Details->setText(t(Text_Change_Details));
    Btn_Details->setToolTip(t(Text_Change_Details_Hint));
    Btn_Details->setAccessibleDescription(t(Text_Change_Details_Hint));
}

// The order matters: Set_Lang resets the option list, so the remembered choice is set after it,
// and Show_Change needs the address, image_ and sent_ in place.
void TFBoot::FormShow()
{
    Set_Lang();
    setFixedSize(Client_Width, P_Title->height() + P_IP_Address->height() + P_Options->height() + P_Change->height()
                                   + P_Button->height());

    // An address that is not valid leaves the fields as they were: the last showing's, or "0".
    std::array<QString, 4> parts;
    if (!ctx_.settings.ipaddress.isEmpty() && Split_IP_Address(ctx_.settings.ipaddress, parts)) {
        const auto fields = Address_Fields();
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->setText(parts[i]);
    }

    CB_Update_Options->setCurrentIndex(ctx_.run_time.Update_Option_Index);
    CB_Update_Option_Read_Back->setChecked(ctx_.run_time.Update_Read_Back);

    QFile bank(ctx_.files.bank_bin);
    // A file that cannot be opened gives an empty image without a message here; the dialog still
    // opens.
    image_ = bank.open(QIODevice::ReadOnly) ? bank.readAll() : QByteArray();
    // Without an open project the list is empty, and the change line reads as a first update for
    // any address.
    sent_ = ctx_.Project_Is_Open() ? Sent_Images(ctx_.open_project_folder) : std::vector<Sent_Image>();
    Show_Change();
    E_IP1->setFocus(Qt::OtherFocusReason);
}

// Looks up the last configuration sent to the typed address and turns the comparison into one
// line. details_ is emptied first and filled just when the comparison finds differences, so its
// being empty is what hides the Details button in the other cases.
void TFBoot::Show_Change()
{
    const QString address = IP_Address_Text();
    const std::optional<Sent_Image> last = Last_Configuration_Sent(sent_, address);
    details_.clear();
    QString line;
    if (!last) {
        line = ctx_.Text(Text_First_Update).arg(address.trimmed());
    } else {
        // The entry's time is UTC; the user sees it in local time, to the minute.
        const QString when = last->sent.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        QFile kept(last->image_path);
        // A file that cannot be opened leaves an empty array too. The check of kept.error() keeps
        // it from passing as equal to an empty image_.
        const QByteArray old_image = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        // Bytes first: the same bytes are the same configuration, whatever the comparison reads in them.
        if (kept.error() == QFileDevice::NoError && old_image == image_) {
            line = ctx_.Text(Text_Same_As_Sent).arg(when);
        } else {
            // A read error is put into the same Result as a failed comparison, so both end in the
            // one message below.
            const Result<Image_Comparison> comparison =
                kept.error() != QFileDevice::NoError
                    ? Result<Image_Comparison>(Error{last->image_path, 0, 0, kept.errorString()})
                    : Compare_Images(old_image, image_, last->image_path, ctx_.files.bank_bin);
            if (!comparison) {
                line = ctx_.Text(Text_Last_Sent_Unreadable).arg(address.trimmed())
                       + Error_Text(comparison.error(), ctx_.texts);
            } else if (comparison->Identical()) {
                // Different bytes can still compare as identical; the user then reads the same
                // text as for equal bytes.
                line = ctx_.Text(Text_Same_As_Sent).arg(when);
            } else {
                line = ctx_.Text(Text_Differs_From_Sent).arg(when) + Comparison_Summary(*comparison, ctx_.texts);
                details_ = Comparison_Report(*comparison, ctx_.texts);
            }
        }
        details_title_ = ctx_.Text(Text_Change_Report_Title).arg(when);
    }
    Btn_Details->setVisible(!details_.isEmpty());
    // The dialog keeps its size: a summary longer than the panel ends in "..." and is whole in the
    // hint and behind Details.
    const int width = Client_Width - 32 - (details_.isEmpty() ? 0 : Btn_Details->sizeHint().width() + 6);
    // With Details hidden the text has 449 - 32 = 417 pixels, 32 being the two side margins of
    // P_Change. With it shown, the button's width and 6 pixels for the gap come off as well. The
    // width is worked out from the constants, so it does not depend on the panel having been laid
    // out.
    L_Change->setText(Fitted(line, L_Change->fontMetrics(), width, Change_Lines));
    L_Change->setToolTip(line);
    // A name of its own would hide the line from a screen reader: it says both, the line whole.
    L_Change->setAccessibleName(ctx_.Text(Text_Change_Name) + QStringLiteral(": ") + line);
}

// Shows the report that Show_Change left in details_. The box lives on the stack and owns its
// children; exec returns when it is closed, and everything in it goes with it.
void TFBoot::Show_Details()
{
    QDialog box(this);
    box.setObjectName(QStringLiteral("Change_Details"));
    box.setWindowTitle(details_title_);
    auto* text = new QPlainTextEdit(details_, &box);
    text->setObjectName(QStringLiteral("E_Change_Details"));
    text->setReadOnly(true);
    // Report lines stay whole and scroll sideways instead of being broken.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setAccessibleName(details_title_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    buttons->button(QDialogButtonBox::Close)->setText(ctx_.Text(Text_Change_Close));
    // The Close button has the reject role, so its click arrives as rejected; the text set above
    // does not change that role.
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(buttons);
    box.resize(640, 420);
    box.exec();
}

// Returns true when the key is used up. A "." is swallowed in the last field too, where there is
// nothing to move to, so typing it does not put a dot into a field.
bool TFBoot::KeyPress(QLineEdit* field, QChar key)
{
    if (key != QLatin1Char('.'))
        return false;
    const auto fields = Address_Fields();
    // Stops one before the last field, so fields[i + 1] exists in each pass.
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        QLineEdit* next = fields[i + 1];
        if (fields[i] == field && next->isEnabled() && next->isVisible())
            next->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Joins the fields in the same way as Updater_Arguments: "a", "b", "c" and "d" give "a.b.c.d". An
// entry kept under the program's first argument is therefore found again from the typed fields.
QString TFBoot::IP_Address_Text() const
{
    return E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text() + QLatin1Char('.')
        + E_IP4->text();
}

// Leaves the outcome of the send in last_send_, from which Btn_UpdateClick chooses the message
// when no answer came.
bool TFBoot::Send_Ping()
{
    if (!ctx_.services.echo) {
        // Without an echo service this counts as a failed send with no detail, so the update does
        // not start.
        last_send_ = {Echo_Send_Result::Failed, {}};
        return false;
    }
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no arguments.
    const Ping_Result result = ::Send_Ping(*ctx_.services.echo, IP_Address_Text(), ping_res, ping_limits);
    last_send_ = result.send;
    return result.answered;
}

// Goes from the click to the start of the update: take the inputs, ask about a missing firmware
// file, ping, remember the inputs, run. Each step that fails or is declined returns before
// anything is started.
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

    // The update program would be handed a firmware file that is not there without a word.
    const QString firmware = ctx_.workspace.master_folder + QLatin1Char('/') + QLatin1String(Firmware_File_Name);
    // Index 2 sends no firmware, so a missing file does not matter then. For 0 and 1 the user may
    // still go on by agreeing to the question.
    if ((option_index == 0 || option_index == 1) && !QFileInfo(firmware).isFile()
        && !ctx_.prompt().Question(ctx_.Text(Text_Firmware_Missing).arg(QDir::toNativeSeparators(firmware))))
        return;

    // The flag is needed beside the disabled buttons, because Escape and the window's close button
    // reach reject without Btn_Cancel. Both are undone before a message is shown, so the dialog is
    // usable again afterwards.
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
            ctx_.prompt().Warning(ctx_.Text(Text_Device_Not_Found));
        else if (last_send_.status != Echo_Send_Result::Sent)
            Report_Send_Error(last_send_);
        else
            ctx_.prompt().Error(ctx_.Text(Text_Check_IP_Address));
        return;
    }

    // Stored after the answer, so an address that did not reply is not offered at the next
    // showing. These are the values of the click, not what the fields hold by now.
    ctx_.settings.ipaddress = target;
    ctx_.run_time.Update_Option_Index = option_index;
    ctx_.run_time.Update_Read_Back = read_back;

    Run_Update(address, option_index, read_back);
}

// Keeps a copy of the image, starts the program, waits for it and reports the end. Remarks about
// the kept copy are gathered in notes and added to the final message, so a successful start leads
// to one message box, not several.
void TFBoot::Run_Update(const std::array<QString, 4>& address, int option_index, bool read_back)
{
    const QString program = ctx_.workspace.Update_Program();
    const QStringList arguments =
        Updater_Arguments(address, option_index, read_back, ctx_.workspace.master_folder, ctx_.files.bank_bin);
    // The first argument is the joined address; the copy is kept under exactly what the program
    // receives.
    const QString target = arguments[0];

    // A copy of what is handed over, kept before the start so that it exists however the update ends.
    QStringList notes;
    std::optional<Sent_Image> kept;
    // A copy needs the option switched on and an open project to hold it. If keeping fails, that
    // becomes a note and the update goes on; kept stays empty, and the later steps on the entry
    // are skipped.
    if (ctx_.settings.keep_sent_images && ctx_.Project_Is_Open()) {
        QFile bank(ctx_.files.bank_bin);
        // A bank file that cannot be opened is turned into the same kind of Result, so one branch
        // below handles both failures.
        const Result<Kept_Image> k =
            bank.open(QIODevice::ReadOnly)
                ? Keep_Sent_Image(ctx_.open_project_folder, bank.readAll(), target, option_index, read_back,
                                  QDateTime::currentDateTimeUtc())
                : Result<Kept_Image>(Error{ctx_.files.bank_bin, 0, 0, bank.errorString()});
        if (k) {
            kept = k->entry;
            notes << ctx_.Text(Text_Image_Kept).arg(QDir::toNativeSeparators(
                QDir(ctx_.open_project_folder).relativeFilePath(k->entry.image_path)));
            if (!k->removed.isEmpty())
                notes << ctx_.Text(Text_Kept_Images_Removed).arg(k->removed.size()).arg(Kept_Images_Limit);
        } else {
            notes << ctx_.Text(Text_Image_Not_Kept) + Error_Sentence(k.error(), ctx_.texts);
        }
    }

    // Used when the start fails at once and when the wait reports that the program did not start.
    // The copy is removed first, since otherwise the change line would later take it for the last
    // image sent.
    const auto Not_Started = [&](const Error& error) {
        if (kept)
            Forget_Sent_Image(*kept);
        QString message = ctx_.Text(Text_Update_Program_Not_Started) + QDir::toNativeSeparators(program);
        if (const QString reason = Error_Text(error, ctx_.texts); !reason.isEmpty())
            message += QLatin1Char('\n') + reason;
        ctx_.prompt().Error(message);
    };
    // Without a launcher nothing starts, and there is no reason to give.
    const Result<std::shared_ptr<Started_Program>> started =
        ctx_.services.launcher ? Start_Program(*ctx_.services.launcher, program, arguments, false, Updater_Path_Arguments)
                               : Result<std::shared_ptr<Started_Program>>(Error{program, 0, 0, {}});
    // Without this the user would take a program that never ran for a finished update.
    if (!started) {
        Not_Started(started.error());
        return;
    }

    // The first * opens the Result, the second the shared pointer. started keeps its share of the
    // program until this method returns, so the reference given to the window stays valid.
    Update_Wait_Window wait(ctx_.texts, **started, update_wait_limit_ms, this);
    // An empty result means that the wait ended before the program did; the program is still
    // running then.
    const std::optional<Program_End> end = wait.Wait();
    if (end && end->kind == Program_End::Not_Started) {
        Not_Started(end->error);
        return;
    }

    QString message;
    // Milliseconds become whole seconds for the text: 150000 shows as 150.
    if (!end)
        message = ctx_.Text(Text_Update_Still_Running).arg(update_wait_limit_ms / 1000);
    else if (end->kind == Program_End::Exited)
        message = ctx_.Text(Text_Update_Ended).arg(end->exit_code);
    else
        message = ctx_.Text(Text_Update_Crashed) + Error_Text(end->error, ctx_.texts);
    if (kept) {
        // Not_Started has returned above, so an end that is not Exited is stored as Crashed.
        // Without an end the code is 0, and Sidecar_Document writes a code just for Exited.
        kept->end = !end ? Sent_Image::End::Still_Running
                    : end->kind == Program_End::Exited ? Sent_Image::End::Exited : Sent_Image::End::Crashed;
        kept->exit_code = end ? end->exit_code : 0;
        // A failure here concerns the record alone; it is added to the notes and the update's own
        // result is still shown.
        if (const Result<void> recorded = Record_Update_End(ctx_.open_project_folder, *kept); !recorded)
            notes << ctx_.Text(Text_Image_Not_Kept) + Error_Sentence(recorded.error(), ctx_.texts);
        // Read again so that the change line compares with the image just sent, and so that
        // entries removed by the limit leave the list.
        sent_ = Sent_Images(ctx_.open_project_folder);
        Show_Change();
    }
    if (!notes.isEmpty())
        message += QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    // An exit code other than 0 is shown as information with its number; this code gives it no
    // meaning of its own.
    if (end && end->kind == Program_End::Crashed)
        ctx_.prompt().Warning(message);
    else
        ctx_.prompt().Information(message);
}

void TFBoot::Report_Send_Error(const Echo_Send_Result& send)
{
    switch (send.status) {
    case Echo_Send_Result::Not_Permitted:
        ctx_.prompt().Error(ctx_.Text(Text_Ping_Not_Permitted));
        break;
    case Echo_Send_Result::Failed:
        // The system's detail goes on a second line when there is one; an empty detail would leave
        // a blank line.
        ctx_.prompt().Error(send.detail.isEmpty() ? ctx_.Text(Text_Check_IP_Address)
                                                  : ctx_.Text(Text_Check_IP_Address) + QLatin1Char('\n') + send.detail);
        break;
    default:
        ctx_.prompt().Error(ctx_.Text(Text_Check_IP_Address));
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
        // Centred after FormShow, because that fixes the size from which the position is worked
        // out. The available area leaves out task bars.
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

// Returning true ends the event here. Objects other than line edits, and events not handled below,
// go on to QDialog.
bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys such as the arrows carry no text and pass through to the field; a single character
        // is offered to KeyPress, which takes just the ".".
        if (text.size() == 1 && KeyPress(field, text[0]))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        // Typing replaces the whole field, however it got the focus; a mouse click would place the
        // cursor after the focus arrived, so the selection is made again once the click is handled.
        static_cast<QObject*>(field)->event(event);
        // The field has already handled the focus by the direct call above, which does not pass
        // through this filter again, so this selection comes last.
        field->selectAll();
        // The zero timer runs once control is back in the event loop. With the field as its
        // context, it is dropped if the field is destroyed first.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
        // The event was delivered above; letting it through would make the field handle the same
        // focus twice.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
