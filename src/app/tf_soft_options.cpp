/*
 * Shows the program's options in a dialog whose controls work on a copy: each showing fills them
 * from ctx_.settings, and OK writes them back. The language is handled apart, since a confirmed
 * pick loads its texts at once while the setting waits for OK. The languages come from the .lng
 * files of the language folders, cut into pages of six slots that the mouse, the arrow keys and
 * the paging buttons share. A version check may run beside all this; version_query_ holds it, and
 * its being set is what tells the buttons that one is under way. The constructor has to create
 * every control before it calls Set_Lang, which writes to them all and then fits the width to the
 * captions.
 */
#include "app/tf_soft_options.h"

#include "kit/clickable_label.h"
#include "kit/dialog_header.h"
#include "app/version_check.h"
#include "kit/wrapping_check_box.h"
#include "workspace/input_file.h"
#include "workspace/maker_links.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The least width: Fit_Width widens the dialog when the tab captions need it, while the height
// stays as given here.
constexpr int Client_Width = 509;
constexpr int Client_Height = 373;
// Besides the flag's box this is the height of the name beside it, and it decides where that name
// starts: 24 + 48 + 8 = 80 in the left column.
constexpr int Flag_Side = 48;

// The name is the outer loop and the folder the inner one, so a language's own picture in the last
// folder still wins over a DefaultFlag.bmp in the first. A null pixmap comes back when neither
// name gives a readable picture.
QPixmap Flag_Picture(const QStringList& language_folders, const QString& language)
{
    // A picture that cannot be read counts as missing; one that is not a plain file is never opened.
    for (const QString& name : {language + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
        for (const QString& folder : language_folders) {
            const QString path = Join_Path(folder, name);
            if (!QFileInfo(path).isFile())
                continue;
            // The bytes are read first and decoded from memory, so the size limit given to the
            // read holds for pictures too.
            const Input_Bytes input = Read_Input_File(path, Language_File_Limit);
            QPixmap picture;
            // No format is named, so Qt tells it from the content and not from the ending. The
            // picture is fitted into the square with its proportions kept: 96 x 64 becomes 48 x
            // 32.
            if (input && picture.loadFromData(*input))
                return picture.scaled(Flag_Side, Flag_Side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Update_Lang_Page hides the flag on a null pixmap and leaves the name standing alone.
    return {};
}

QCheckBox* Check_Box(QWidget* parent, const char* name)
{
    auto* box = new Wrapping_Check_Box(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// An indented line of a page.
QHBoxLayout* Indented(QWidget* w, int indent)
{
    // Made without a parent; the page's layout takes it over when the caller passes it to
    // addLayout.
    auto* line = new QHBoxLayout;
    line->addSpacing(indent);
    // The stretch factor gives the widget all the width after the indent, which a wrapping caption
    // needs.
    line->addWidget(w, 1);
    return line;
}

} // namespace

// Builds the pages without captions, then the connections, then calls Set_Lang. The controls are
// children of the dialog or of a page, so Qt deletes them and the raw pointers in the class own
// nothing.
TFSoftOptions::TFSoftOptions(App_Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("FSoftOptions"));
    setFixedSize(Client_Width, Client_Height);

    P_Title = new Dialog_Header(this);
    P_Title->setGeometry(0, 0, Client_Width, P_Title->height());

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    // 8 pixels stay free on each side: 509 - 16 = 493. Fit_Width places the same controls again
    // with the same numbers, so a change here belongs there too.
    PC_Options->setGeometry(8, 72, Client_Width - 16, 250);

    // The language page: two columns of three slots, paging at the bottom.
    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    L_Sel_Lang->setGeometry(12, 6, 460, 20);
    QFont bold = L_Sel_Lang->font();
    bold.setBold(true);
    L_Sel_Lang->setFont(bold);
    for (int i = 0; i < Slots_Per_Page; ++i) {
        // Slots 0 to 2 fill the left column and 3 to 5 the right one: i = 4 gives x = 250 and y =
        // 32 + 1 * 52 = 84. The lowest row ends at 32 + 104 + 48 = 184, just above the paging
        // buttons at 190.
        const int x = i < 3 ? 24 : 250;
        const int y = 32 + (i % 3) * 52;
        I_L[i] = new Clickable_Label(TS_Language);
        I_L[i]->setObjectName(QStringLiteral("I_L%1").arg(i + 1));
        I_L[i]->setGeometry(x, y, Flag_Side, Flag_Side);
        I_L[i]->setAlignment(Qt::AlignCenter);
        // The name beside it takes the keyboard; the flag would be a second stop for the same choice.
        I_L[i]->setFocusPolicy(Qt::NoFocus);
        L_L[i] = new Clickable_Label(TS_Language);
        L_L[i]->setObjectName(QStringLiteral("L_L%1").arg(i + 1));
        L_L[i]->setGeometry(x + Flag_Side + 8, y, 160, Flag_Side);
        L_L[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Flag and name of a slot act alike. The index is captured by value because the loop
        // variable is gone when a click comes, and LangClick counts from 1.
        for (Clickable_Label* control : {I_L[i], L_L[i]})
            connect(control, &Clickable_Label::clicked, this, [this, i] { LangClick(i + 1); });
    }
    Btn_Prev = new QPushButton(TS_Language);
    Btn_Prev->setObjectName(QStringLiteral("Btn_Prev"));
    Btn_Prev->setGeometry(12, 190, 100, 26);
    Btn_Prev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->setGeometry(120, 190, 237, 26);
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Next = new QPushButton(TS_Language);
    Btn_Next->setObjectName(QStringLiteral("Btn_Next"));
    Btn_Next->setGeometry(365, 190, 100, 26);
    Btn_Next->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Btn_Next->setLayoutDirection(Qt::RightToLeft); // the arrow after the caption
    // addTab makes the tab widget the owner of the page. The caption stays empty until Set_Lang,
    // which finds the tab by its page and not by a fixed number.
    PC_Options->addTab(TS_Language, QString());

    // The other two pages are laid out by their captions, which differ in length from language
    // to language.
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = Check_Box(TS_Con_Options, "CB_En_Con");
    CB_Update = Check_Box(TS_Con_Options, "CB_Update");
    Btn_Check_Update = new QPushButton(TS_Con_Options);
    Btn_Check_Update->setObjectName(QStringLiteral("Btn_Check_Update"));
    Btn_Check_Update->setMinimumSize(220, 30);
    Btn_Check_Update->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setWordWrap(true);
    // Without the keyboard flag the download link in this line could be opened with the mouse
    // only.
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Hidden until a check starts; FormShow hides it again so that an old answer does not greet
    // the next showing.
    LL_Check_Update->hide();
    auto* connection = new QVBoxLayout(TS_Con_Options);
    connection->setContentsMargins(12, 12, 12, 12);
    connection->setSpacing(8);
    connection->addWidget(CB_En_Con);
    // The indent shows that this box depends on the one above: Update_CheckBox enables it only
    // while CB_En_Con is checked.
    connection->addLayout(Indented(CB_Update, 24));
    auto* check_line = new QHBoxLayout;
    check_line->addSpacing(24);
    check_line->addWidget(Btn_Check_Update);
    // A stretch after the button lets it keep its own width; Indented would pull it across the
    // page.
    check_line->addStretch(1);
    connection->addLayout(check_line);
    connection->addLayout(Indented(LL_Check_Update, 24));
    // The stretch at the end takes the spare height, so the rows stay together at the top.
    connection->addStretch(1);
    PC_Options->addTab(TS_Con_Options, QString());

    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = Check_Box(TS_Soft_Settings, "CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = Check_Box(TS_Soft_Settings, "CB_DoubleClick_Auto_Size");
    CB_Keep_Sent_Images = Check_Box(TS_Soft_Settings, "CB_Keep_Sent_Images");
    auto* settings = new QVBoxLayout(TS_Soft_Settings);
    settings->setContentsMargins(12, 12, 12, 12);
    settings->setSpacing(8);
    settings->addWidget(CB_Soft_Set_Jump_Table);
    settings->addWidget(CB_DoubleClick_Auto_Size);
    settings->addWidget(CB_Keep_Sent_Images);
    settings->addStretch(1);
    PC_Options->addTab(TS_Soft_Settings, QString());

    TS_Probe = new QWidget;
    TS_Probe->setObjectName(QStringLiteral("TS_Probe"));
    L_Probe_Timeout = new QLabel(TS_Probe);
    L_Probe_Timeout->setObjectName(QStringLiteral("L_Probe_Timeout"));
    SE_Probe_Timeout = new QSpinBox(TS_Probe);
    SE_Probe_Timeout->setObjectName(QStringLiteral("SE_Probe_Timeout"));
    // A spin box moves a value outside its range to the nearest limit. A stored time-out beyond
    // these limits is therefore shown, and saved with OK, as the limit itself.
    SE_Probe_Timeout->setRange(Application_Settings::Min_Probe_Timeout_Ms, Application_Settings::Max_Probe_Timeout_Ms);
    SE_Probe_Timeout->setSingleStep(100);
    // The buddy lets a shortcut letter in the label's caption move the focus to the field.
    L_Probe_Timeout->setBuddy(SE_Probe_Timeout);
    L_Probe_Port = new QLabel(TS_Probe);
    L_Probe_Port->setObjectName(QStringLiteral("L_Probe_Port"));
    SE_Probe_Port = new QSpinBox(TS_Probe);
    SE_Probe_Port->setObjectName(QStringLiteral("SE_Probe_Port"));
    SE_Probe_Port->setRange(1, 65535);
    L_Probe_Port->setBuddy(SE_Probe_Port);
    L_MIB_Folder = new QLabel(TS_Probe);
    L_MIB_Folder->setObjectName(QStringLiteral("L_MIB_Folder"));
    E_MIB_Folder = new QLineEdit(TS_Probe);
    E_MIB_Folder->setObjectName(QStringLiteral("E_MIB_Folder"));
    L_MIB_Folder->setBuddy(E_MIB_Folder);
    Btn_MIB_Folder = new QPushButton(TS_Probe);
    Btn_MIB_Folder->setObjectName(QStringLiteral("Btn_MIB_Folder"));
    L_MIB_Hint = new QLabel(TS_Probe);
    L_MIB_Hint->setObjectName(QStringLiteral("L_MIB_Hint"));
    L_MIB_Hint->setWordWrap(true);
    auto* folder_line = new QHBoxLayout;
    folder_line->addWidget(E_MIB_Folder, 1);
    folder_line->addWidget(Btn_MIB_Folder);
    auto* probe_form = new QFormLayout;
    probe_form->addRow(L_Probe_Timeout, SE_Probe_Timeout);
    probe_form->addRow(L_Probe_Port, SE_Probe_Port);
    probe_form->addRow(L_MIB_Folder, folder_line);
    auto* probe = new QVBoxLayout(TS_Probe);
    probe->setContentsMargins(12, 12, 12, 12);
    probe->setSpacing(8);
    probe->addLayout(probe_form);
    probe->addWidget(L_MIB_Hint);
    probe->addStretch(1);
    PC_Options->addTab(TS_Probe, QString());

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    // With the width 509, OK covers 293 to 393 and Cancel 401 to 501, which leaves 8 pixels
    // between them and at the right edge.
    Btn_OK->setGeometry(Client_Width - 216, Client_Height - 42, 100, 30);
    Btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(Client_Width - 108, Client_Height - 42, 100, 30);
    Btn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
    // Update_CheckBox works out the enabled states afresh from the current checks, so it needs no
    // word about which box changed.
    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_MIB_Folder, &QPushButton::clicked, this, &TFSoftOptions::Btn_MIB_FolderClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Last, because it writes to every page and measures the finished tab bar.
    Set_Lang();
}

// Runs once from the constructor and again after a language switch, so it may only set texts and
// sizes, not create anything or touch what the user has entered.
void TFSoftOptions::Set_Lang()
{
    const auto t = [this](int i) { return ctx_.Text(i); };
    setWindowTitle(t(Text_Options_Caption));
    P_Title->Set_Description(t(Text_Options_Subtitle));
    // The pages' frame takes the focus on its way to the tabs: a reader names it.
    PC_Options->setAccessibleName(t(Text_Options_Caption));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), t(Text_Options_Language_Tab));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), t(Text_Options_Connection_Tab));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), t(Text_Options_Settings_Tab));
    L_Sel_Lang->setText(t(Text_Selected_Language) + Language_In_Use);
    // Placeholders for the two numbers. Show_Page_Labels puts in the real ones, so it has to run
    // after this method once a list exists.
    L_Page_Lang->setText(t(Text_Page) + QStringLiteral("1") + t(Text_Page_Of) + QStringLiteral("1"));
    Btn_Prev->setText(t(Text_Previous_Page));
    Btn_Next->setText(t(Text_Next_Page));
    CB_En_Con->setText(t(Text_Enable_Internet));
    CB_Update->setText(t(Text_Check_Update_At_Start));
    Btn_Check_Update->setText(t(Text_Check_Update));
    Btn_OK->setText(t(Text_Options_OK));
    Btn_Cancel->setText(t(Text_Options_Cancel));
    CB_Soft_Set_Jump_Table->setText(t(Text_Enter_Jumps_To_Next_Field));
    CB_DoubleClick_Auto_Size->setText(t(Text_Double_Click_Fits_Columns));
    CB_Keep_Sent_Images->setText(t(Text_Keep_Sent_Images));
    CB_Keep_Sent_Images->setToolTip(t(Text_Keep_Sent_Images_Hint));
    CB_Keep_Sent_Images->setAccessibleDescription(t(Text_Keep_Sent_Images_Hint));
    PC_Options->setTabText(PC_Options->indexOf(TS_Probe), t(Text_Probe_Page));
    L_Probe_Timeout->setText(t(Text_Probe_Timeout));
    L_Probe_Port->setText(t(Text_Probe_Port));
    SE_Probe_Port->setToolTip(t(Text_Probe_Port_Hint));
    L_MIB_Folder->setText(t(Text_MIB_Folder));
    Btn_MIB_Folder->setText(t(Text_Browse));
    L_MIB_Hint->setText(t(Text_MIB_Hint));
    // What a screen reader says of each control besides its caption.
    const std::pair<QWidget*, int> hints[] = {
        {Btn_OK, Text_Options_OK_Hint}, {Btn_Cancel, Text_Options_Cancel_Hint},
        {Btn_Check_Update, Text_Check_Update_Hint}, {CB_En_Con, Text_Enable_Internet_Hint},
        {CB_Update, Text_Check_Update_At_Start_Hint}, {Btn_MIB_Folder, Text_Browse_MIB_Folder_Hint},
        {E_MIB_Folder, Text_MIB_Folder_Hint}, {SE_Probe_Timeout, Text_Probe_Timeout_Hint},
        {CB_DoubleClick_Auto_Size, Text_Double_Click_Fits_Columns_Hint},
        {CB_Soft_Set_Jump_Table, Text_Enter_Jumps_To_Next_Field_Hint},
    };
    // Qt reports the tool tip as the accessible description of a widget that has none of its own,
    // so this one text serves the mouse and the screen reader.
    for (const auto& [widget, text] : hints)
        widget->setToolTip(t(text));
    PC_Options->setAccessibleDescription(t(Text_Options_Description));
    const std::pair<QWidget*, int> pages[] = {
        {TS_Language, Text_Language_Page_Hint},
        {TS_Con_Options, Text_Connection_Page_Hint},
        {TS_Soft_Settings, Text_Settings_Page_Hint},
        {TS_Probe, Text_Probe_Page_Hint},
    };
    for (const auto& [page, text] : pages)
        PC_Options->setTabToolTip(PC_Options->indexOf(page), t(text));
    // After the tab captions, since their lengths decide the width.
    Fit_Width();
}

void TFSoftOptions::Fit_Width()
{
    // Every page's tab in view: a language whose tab captions are longer than the English ones
    // widens the dialog instead of hiding the last tab behind scroll arrows.
    const int frame = PC_Options->width() - PC_Options->contentsRect().width() + 8;
    // The 16 is the margin of 8 on both sides. A tab bar that wants 520 with a frame of 12 gives
    // 520 + 12 + 16 = 548, so the dialog grows; one that wants 400 gives 428, and 509 stays.
    const int width = std::max(Client_Width, PC_Options->tabBar()->sizeHint().width() + frame + 16);
    setFixedSize(width, Client_Height);
    // Whatever hangs on the dialog's width is placed again here, as in the constructor. The
    // language slots have fixed places and stay where they are.
    P_Title->setGeometry(0, 0, width, P_Title->height());
    PC_Options->setGeometry(8, 72, width - 16, 250);
    Btn_OK->setGeometry(width - 216, Client_Height - 42, 100, 30);
    Btn_Cancel->setGeometry(width - 108, Client_Height - 42, 100, 30);
}

// A spontaneous event comes from the window system, for example when a minimized window is
// restored. Loading the settings then would throw away what the user has changed but not yet
// confirmed.
void TFSoftOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFSoftOptions::keyPressEvent(QKeyEvent* event)
{
    const auto at = std::find(L_L.begin(), L_L.end(), focusWidget());
    // Keys with a modifier, and keys pressed while no language name has the focus, go on to
    // QDialog, which keeps Escape and Enter working.
    if (at == L_L.end() || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Slots 1 to 3 run down the left column, 4 to 6 down the right one.
    const int slot = static_cast<int>(at - L_L.begin());
    // An arrow that would leave the grid keeps the slot. From index 2, the lowest on the left,
    // Down stays at 2 and Right goes to 5.
    int to = slot;
    switch (event->key()) {
    case Qt::Key_Up: to = slot % 3 > 0 ? slot - 1 : slot; break;
    case Qt::Key_Down: to = slot % 3 < 2 ? slot + 1 : slot; break;
    case Qt::Key_Left: to = slot >= 3 ? slot - 3 : slot; break;
    case Qt::Key_Right: to = slot < 3 ? slot + 3 : slot; break;
    default: QDialog::keyPressEvent(event); return;
    }
    // Slots without a language are hidden and cannot be reached. With four languages on the page,
    // Right from index 1 would lead to the hidden 4, so the focus stays.
    if (!L_L[static_cast<size_t>(to)]->isHidden())
        L_L[static_cast<size_t>(to)]->setFocus(Qt::TabFocusReason);
    // Taken even when the focus did not move, so that the arrow does nothing further in a parent.
    event->accept();
}

// Reloads every control, so changes left by a cancelled showing disappear. Language_In_Use has to
// be set before Create_Lang_List, whose page labels print it, and Update_CheckBox comes last
// because it reads the final checks.
void TFSoftOptions::FormShow()
{
    version_query_.reset();
    Language_In_Use = ctx_.settings.language;
    Create_Lang_List();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    {
        // The enabled states are set once below, from the final check states.
        const QSignalBlocker b1(CB_En_Con), b2(CB_Update), b3(CB_Soft_Set_Jump_Table), b4(CB_DoubleClick_Auto_Size);
        CB_En_Con->setChecked(ctx_.settings.enable_internet);
        CB_Update->setChecked(ctx_.settings.enable_update);
        CB_Soft_Set_Jump_Table->setChecked(ctx_.settings.enable_jump_field_tables);
        CB_DoubleClick_Auto_Size->setChecked(ctx_.settings.Double_Click_Auto_Size);
    }
    // Needs no signal blocker: nothing is connected to this box.
    CB_Keep_Sent_Images->setChecked(ctx_.settings.keep_sent_images);
    SE_Probe_Timeout->setValue(ctx_.settings.probe_timeout_ms);
    SE_Probe_Port->setValue(ctx_.settings.probe_port);
    // Shown with the platform's separators; Btn_OKClick turns them back before storing.
    E_MIB_Folder->setText(QDir::toNativeSeparators(ctx_.settings.mib_folder));
    Update_CheckBox();
}

void TFSoftOptions::Btn_MIB_FolderClick()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, ctx_.Text(Text_Choose_MIB_Folder),
                                                             QDir::fromNativeSeparators(E_MIB_Folder->text()));
    // Cancelling the folder dialog gives an empty string, and the typed folder then stays.
    if (!chosen.isEmpty())
        E_MIB_Folder->setText(QDir::toNativeSeparators(chosen));
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages.clear();
    // Case-sensitive: the name without ".lng" is what Load_Language looks for.
    QFileInfoList entries;
    // The order of the folders is kept on purpose, since the first file of a name wins below.
    // Sorting waits until the files of all folders are together.
    for (const QString& folder : ctx_.workspace.Language_Folders())
        entries += QDir(folder).entryInfoList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::NoSort);
    QSet<QString> seen;
    for (const QFileInfo& entry : entries) {
        // A user's file of a shipped name is the one Load_Language takes: the shipped one gets no slot.
        if (seen.contains(entry.fileName()))
            continue;
        // Noted before the write permission is looked at, so a read-only file in an earlier folder
        // also hides one of the same name in a later folder.
        seen.insert(entry.fileName());
        // A read-only file is one nobody may write, whoever runs the program (root included).
        if (!(entry.permissions() & QFileDevice::WriteOwner))
            continue;
        if (entry.fileName().size() <= 4) // ".lng" alone names no language
            continue;
        SL_Languages << entry.fileName();
    }
    // Names are ordered without regard to case. Two that differ in case alone fall back to the
    // exact comparison, English.lng before english.lng, so the order is the same at each showing
    // although the folders were read unsorted.
    std::sort(SL_Languages.begin(), SL_Languages.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

int TFSoftOptions::Page_Count() const
{
    // Division rounded up: 6 files give 11 / 6 = 1 page, 7 give 12 / 6 = 2, and an empty list
    // gives 0.
    return static_cast<int>((SL_Languages.size() + Slots_Per_Page - 1) / Slots_Per_Page);
}

void TFSoftOptions::Show_Page_Labels()
{
    L_Sel_Lang->setText(ctx_.Text(Text_Selected_Language) + Language_In_Use);
    L_Page_Lang->setText(ctx_.Text(Text_Page) + QString::number(Show_Page) + ctx_.Text(Text_Page_Of)
                         + QString::number(Page_Count()));
}

// The language in a slot of the page shown, or an empty string for a slot without one;
// Update_Lang_Page and LangClick both go by that.
QString TFSoftOptions::Language_Name(int slot) const
{
    // Page 2, slot 3 gives 1 * 6 + 3 - 1 = 8, the ninth file of the sorted list.
    const qsizetype entry = static_cast<qsizetype>(Show_Page - 1) * Slots_Per_Page + slot - 1;
    if (slot < 1 || slot > Slots_Per_Page || entry < 0 || entry >= SL_Languages.size())
        return {};
    // Cuts off ".lng". Something is left over because Create_Lang_List keeps no name of four
    // characters or fewer.
    return SL_Languages[entry].chopped(4);
}

void TFSoftOptions::Update_Lang_Page(int page)
{
    Show_Page = page;
    const int pages = Page_Count();
    Show_Page_Labels();
    Btn_Prev->setVisible(page != 1);
    Btn_Next->setVisible(page != pages);
    for (int k = 1; k <= Slots_Per_Page; ++k) {
        Clickable_Label* picture = I_L[k - 1];
        Clickable_Label* label = L_L[k - 1];
        const QString name = Language_Name(k);
        // An unused slot is cleared as well as hidden, so nothing of the previous page remains in
        // it; keyPressEvent goes by the hidden state.
        if (name.isEmpty()) {
            picture->hide();
            picture->clear();
            label->hide();
            label->clear();
            continue;
        }
        label->setText(name);
        label->show();
        picture->setAccessibleName(name);
        const QPixmap flag = Flag_Picture(ctx_.workspace.Language_Folders(), name);
        picture->setPixmap(flag);
        picture->setVisible(!flag.isNull());
    }
}

// The page moves only while there is one to move to: with 7 languages, Next on page 2 asks whether
// 2 >= 3 and stays.
void TFSoftOptions::Btn_NextClick(QObject* sender)
{
    if (sender == Btn_Next && Page_Count() >= Show_Page + 1)
        ++Show_Page;
    else if (sender == Btn_Prev && Show_Page >= 2)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int slot)
{
    const QString name = Language_Name(slot);
    if (name.isEmpty())
        return;
    if (!ctx_.prompt().Question(ctx_.Text(Text_Change_Language_From) + Language_In_Use + ctx_.Text(Text_Change_Language_To)
                                + name + ctx_.Text(Text_Change_Language_End)))
        return;
    Language_In_Use = name;
    // The setting itself changes only with OK.
    const QString remembered = ctx_.settings.language;
    // Load_Language takes the language from the settings, so they carry the new name for this one
    // call. The old one is put back before a prompt or Change_Language runs, and neither sees the
    // borrowed value.
    ctx_.settings.language = name;
    const Result<void> language = Load_Language(ctx_.texts, ctx_.settings, ctx_.workspace.Language_Folders());
    ctx_.settings.language = remembered;
    if (!language)
        ctx_.prompt().Error(Error_Sentence(language.error(), ctx_.texts));
    if (Change_Language)
        Change_Language();
    else
        Set_Lang();
    // The language switch may have run Set_Lang, which leaves "1" for both page numbers.
    Show_Page_Labels();
}

void TFSoftOptions::Update_CheckBox()
{
    // First, because the next line reads whether CB_Update is enabled. The box keeps its check
    // mark while disabled.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked() && !Check_Running());
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // The dialog stays usable while the server is slow; the line says that a check runs.
    LL_Check_Update->setTextFormat(Qt::PlainText);
    LL_Check_Update->setText(ctx_.Text(Text_Checking));
    LL_Check_Update->show();
    // Holding the query keeps the check alive. The answer comes later from the event loop, so
    // version_query_ is set by then, and Update_CheckBox after it finds the check running and
    // disables the button.
    version_query_ = Check_Version(ctx_.services.http, [this](bool newer) { Show_Check_Answer(newer); });
    Update_CheckBox();
}

void TFSoftOptions::Show_Check_Answer(bool newer)
{
    // Dropped before Update_CheckBox, which otherwise would still see a running check and keep the
    // button disabled. A check that failed also arrives here as false and reads like "no update".
    version_query_.reset();
    if (newer) {
        LL_Check_Update->setTextFormat(Qt::RichText);
        // Both parts are escaped because the label reads them as HTML. They are passed in one arg
        // call, so a "%2" inside the address is not replaced in its turn.
        LL_Check_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(Maker_Download_Url().toHtmlEscaped(), ctx_.Text(Text_New_Version_Available).toHtmlEscaped()));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(ctx_.Text(Text_No_Update_Available));
    }
    LL_Check_Update->show();
    Update_CheckBox();
}

// accept() and reject() both end here, and closing the window counts as reject(), so one reset
// covers every way out.
void TFSoftOptions::done(int result)
{
    version_query_.reset();
    QDialog::done(result);
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString& url)
{
    // The label emits linkActivated and does not open links itself, so the page is opened here by
    // the desktop's own handler.
    QDesktopServices::openUrl(QUrl(url));
}

// Copies the controls into the settings in memory and closes; this method writes no file.
// Accepting comes last, so whoever waits for the dialog finds the settings complete.
void TFSoftOptions::Btn_OKClick()
{
    // A box counts as checked whether or not it is enabled.
    ctx_.settings.language = Language_In_Use;
    ctx_.settings.enable_internet = CB_En_Con->isChecked();
    ctx_.settings.enable_update = CB_Update->isChecked();
    ctx_.settings.enable_jump_field_tables = CB_Soft_Set_Jump_Table->isChecked();
    ctx_.settings.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    ctx_.settings.keep_sent_images = CB_Keep_Sent_Images->isChecked();
    ctx_.settings.probe_timeout_ms = SE_Probe_Timeout->value();
    ctx_.settings.probe_port = SE_Probe_Port->value();
    ctx_.settings.mib_folder = QDir::fromNativeSeparators(E_MIB_Folder->text().trimmed());
    accept();
}
