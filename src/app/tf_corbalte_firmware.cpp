#include "app/tf_corbalte_firmware.h"

#include "report/commissioning_report.h"
#include "workspace/atomic_file.h"
#include "workspace/text_ids.h"

#include "kit/dialog_header.h"
#include "kit/icons.h"
#include "kit/link_label.h"
#include "app/tf_about.h"
#include "app/tf_new_project.h"
#include "app/tf_open_conf.h"
#include "app/tf_soft_options.h"
#include "app/termination_signal.h"
#include "app/version_check.h"
#include "compiler/configuration_image.h"
#include "compiler/image_unpack.h"
#include "editors/tf_par_gen.h"
#include "editors/tf_snmp_manager_access.h"
#include "snmp/mib_modules.h"
#include "update/widgets/tf_boot.h"
#include "update/widgets/update_device.h"
#include "workspace/input_file.h"
#include "workspace/maker_links.h"
#include "workspace/product_identity.h"
#include "workspace/prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTextStream>
#include <QUrl>
#include <algorithm>

namespace {

constexpr int Client_Width = 694;
constexpr int Client_Height = 396;
// The first check comes one minute after the timer starts, later ones every two hours (7,200,000
// ms).
constexpr int First_Check_Ms = 60 * 1000;
constexpr int Later_Checks_Ms = 2 * 60 * 60 * 1000;

QPushButton* Step_Button(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int x, int y, int width)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, width, 36);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(20, 20));
    return b;
}

QPushButton* Icon_Button(QWidget* parent, const char* name, Icon_Kind kind, int x)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 10, 44, 44);
    b->setIcon(Painted_Icon(kind));
    b->setIconSize(QSize(30, 30));
    b->setFlat(true);
    return b;
}

QLabel* Step_Label(QWidget* parent, const char* name, int y)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(16, y, 90, 36);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

} // namespace

TFCorbalteFirmWare::TFCorbalteFirmWare(App_Context& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("FCorbalteFirmWare"));
    // 1. The text table starts from the defaults until the language is loaded.
    ctx_.texts.Reset_To_Defaults();

    // 2. The controls.
    setFixedSize(Client_Width, Client_Height);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    P_Title = new Dialog_Header(this, 70);
    P_Title->setGeometry(0, 0, Client_Width, 70);

    LL_Update = new Link_Label(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    // Between the subtitle and the icon buttons; a long text takes a second or third line there.
    LL_Update->setGeometry(344, 8, 196, 54);
    LL_Update->setWordWrap(true);
    LL_Update->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &TFCorbalteFirmWare::Open_Link);

    Btn_Info = Icon_Button(this, "Btn_Info", Icon_Kind::Info, 546);
    Btn_Opz = Icon_Button(this, "Btn_Opz", Icon_Kind::Options, 594);
    Btn_Close = Icon_Button(this, "Btn_Close", Icon_Kind::Close, 642);

    L_Begin = Step_Label(this, "L_Begin", 88);
    auto* conf_box = new QFrame(this);
    conf_box->setObjectName(QStringLiteral("P_Name_Conf"));
    conf_box->setGeometry(120, 84, 560, 48);
    conf_box->setFrameShape(QFrame::StyledPanel);
    L_Name_Conf = new QLabel(conf_box);
    L_Name_Conf->setObjectName(QStringLiteral("L_Name_Conf"));
    L_Name_Conf->setGeometry(10, 4, 540, 18);
    L_Name_Conf_L2 = new QLabel(conf_box);
    L_Name_Conf_L2->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    L_Name_Conf_L2->setGeometry(10, 24, 540, 18);
    QFont name_font = L_Name_Conf_L2->font();
    name_font.setBold(true);
    L_Name_Conf_L2->setFont(name_font);

    L_Step_1 = Step_Label(this, "L_Step_1", 150);
    L_Step_2 = Step_Label(this, "L_Step_2", 200);
    L_Step_3 = Step_Label(this, "L_Step_3", 250);
    L_Step_4 = Step_Label(this, "L_Step_4", 300);
    Btn_New = Step_Button(this, "Btn_New", QStyle::SP_FileIcon, 120, 150, 164);
    Btn_Open = Step_Button(this, "Btn_Open", QStyle::SP_DirOpenIcon, 288, 150, 158);
    Btn_New_From_Image = Step_Button(this, "Btn_New_From_Image", QStyle::SP_DriveHDIcon, 450, 150, 230);
    Btn_Prm_Gen = Step_Button(this, "Btn_Prm_Gen", QStyle::SP_ComputerIcon, 120, 200, 200);
    Btn_SNMP_Manager_Access = Step_Button(this, "Btn_SNMP_Manager_Access", QStyle::SP_FileDialogDetailedView, 120, 250, 200);
    Btn_CreateBin = Step_Button(this, "Btn_CreateBin", QStyle::SP_ArrowUp, 120, 300, 200);
    Btn_Report = Step_Button(this, "Btn_Report", QStyle::SP_FileDialogContentsView, 330, 300, 158);

    L_Velmora = new Link_Label(this);
    L_Velmora->setObjectName(QStringLiteral("L_Velmora"));
    L_Velmora->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Velmora->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(Maker_Home_Url(), QString::fromLatin1(Maker_Host)));
    // Only the address opens the page, and the label shows the hand itself over it alone: the
    // label is as wide as the address, against the right edge of the Step 4 row.
    const int velmora_width = std::min(L_Velmora->sizeHint().width(), 250);
    L_Velmora->setGeometry(680 - velmora_width, 300, velmora_width, 36);
    connect(L_Velmora, &QLabel::linkActivated, this, &TFCorbalteFirmWare::Open_Link);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator"));
    separator->setGeometry(8, 352, Client_Width - 16, 2);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    for (QPushButton* b : {Btn_Info, Btn_Opz, Btn_Close, Btn_New, Btn_Open, Btn_New_From_Image, Btn_Prm_Gen,
                           Btn_SNMP_Manager_Access, Btn_CreateBin, Btn_Report})
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    // A key for each step and icon, wherever the focus is in the window. A button's own shortcut
    // would be replaced by the mnemonic of each caption it is given, so the window holds the keys.
    for (const auto& [button, key] : Button_Keys()) {
        auto* press = new QAction(this);
        press->setObjectName(button->objectName() + QStringLiteral("_Key"));
        press->setShortcut(key);
        press->setShortcutContext(Qt::WindowShortcut);
        addAction(press);
        connect(press, &QAction::triggered, button, [b = button] {
            if (b->isVisible() && b->isEnabled())
                b->click();
        });
    }

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(First_Check_Ms);
    connect(Timer_Update, &QTimer::timeout, this, &TFCorbalteFirmWare::Timer_UpdateTimer);

    // 3. Workspace, settings, texts of the chosen language and the remembered configuration.
    // The texts are the built-in ones when the language file is refused, so its message needs no translation.
    const QString refused_language = Start_Up(ctx_);
    Use_Shipped_MIB_Folder(ctx_.workspace.shipped_mib_folder);

    // 4. The version check runs only while the user allows both.
    Update_Timer_State();

    // 5. Identity.
    setWindowTitle(QString::fromLatin1(Window_Title));
    P_Title->Set_Description(QString::fromLatin1(Software_Description));

    if (!refused_language.isEmpty())
        ctx_.prompt().Error(refused_language);
    Set_Lang();
}

TFCorbalteFirmWare::~TFCorbalteFirmWare() = default;

// Call once, after the constructor: a second call would replace the pointers while the earlier
// dialogs live on as children of the window. As their parent, the window deletes them.
void TFCorbalteFirmWare::Create_Dialogs()
{
    FNew_Project = new TFNew_Project(ctx_, this);
    FOpenConf = new TFOpenConf(ctx_, this);
    FAbout = new TFAbout(ctx_, this);
    FSoftOptions = new TFSoftOptions(ctx_, this);
    FSoftOptions->Change_Language = [this] { Change_Language(); };
    FParGen = new TFParGen(ctx_, this);
    FSNMPManagerAccess = new TFSNMPManagerAccess(ctx_, this);
    FBoot = new TFBoot(ctx_, this);
}

std::vector<std::pair<QPushButton*, QKeySequence>> TFCorbalteFirmWare::Button_Keys() const
{
    return {
        {Btn_New, QKeySequence(Qt::CTRL | Qt::Key_N)},   {Btn_Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Btn_Prm_Gen, QKeySequence(Qt::CTRL | Qt::Key_2)}, {Btn_SNMP_Manager_Access, QKeySequence(Qt::CTRL | Qt::Key_3)},
        {Btn_CreateBin, QKeySequence(Qt::CTRL | Qt::Key_4)}, {Btn_Info, QKeySequence(Qt::Key_F1)},
        {Btn_Opz, QKeySequence(Qt::CTRL | Qt::Key_Comma)}, {Btn_Close, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {Btn_Report, QKeySequence(Qt::CTRL | Qt::Key_R)},
    };
}

void TFCorbalteFirmWare::Set_Lang()
{
    const auto t = [this](int i) { return ctx_.Text(i); };
    L_Begin->setText(t(Text_Begin));
    L_Step_1->setText(t(Text_Step_1));
    L_Step_2->setText(t(Text_Step_2));
    L_Step_3->setText(t(Text_Step_3));
    L_Step_4->setText(t(Text_Step_4));
    // Icon buttons: a screen reader says the hint, the only words they have.
    for (const auto& [button, hint] : {std::pair{Btn_Info, 12}, std::pair{Btn_Opz, 13}, std::pair{Btn_Close, 14}}) {
        button->setToolTip(t(hint));
        button->setAccessibleName(t(hint));
    }
    Btn_New->setText(t(Text_New_Configuration));
    Btn_Open->setText(t(Text_Open_Configuration));
    Btn_New_From_Image->setText(t(Text_From_Image));
    Btn_New_From_Image->setToolTip(t(Text_From_Image_Hint));
    Btn_CreateBin->setText(t(Text_Update_Device));
    LL_Update->setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(Maker_Download_Url(), t(Text_New_Version_Link).toHtmlEscaped()));
    LL_Update->setAccessibleDescription(t(Text_Download_Link_Description));
    Btn_Prm_Gen->setText(t(Text_Set_Communication));
    Btn_SNMP_Manager_Access->setText(t(Text_SNMP_Manager));
    Btn_New->setToolTip(t(Text_New_Configuration_Hint));
    Btn_Open->setToolTip(t(Text_Open_Configuration_Hint));
    Btn_Prm_Gen->setToolTip(t(Text_Set_Communication_Hint));
    Btn_SNMP_Manager_Access->setToolTip(t(Text_SNMP_Manager_Hint));
    Btn_CreateBin->setToolTip(t(Text_Update_Device_Hint));
    Btn_Report->setText(t(Text_Report_Button));
    Btn_Report->setToolTip(t(Text_Report_Button_Hint));
    // The hints name the keys; the captions stay as they are.
    for (const auto& [button, key] : Button_Keys())
        button->setToolTip(button->toolTip() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
    // The project line is text of the table too; the project's own name is not.
    if (ctx_.Project_Is_Open())
        Show_Open_Configuration_Labels();
    else
        Show_No_Configuration_Labels();
}

void TFCorbalteFirmWare::Change_Language()
{
    Set_Lang();
    if (FNew_Project) FNew_Project->Set_Lang();
    if (FOpenConf) FOpenConf->Set_Lang();
    if (FSoftOptions) FSoftOptions->Set_Lang();
    if (FParGen) FParGen->Set_Lang();
    if (FSNMPManagerAccess) FSNMPManagerAccess->Set_Lang();
    if (FAbout) FAbout->Set_Lang();
}

void TFCorbalteFirmWare::Btn_Click(QObject* sender)
{
    if (sender == Btn_New) {
        Create_New_Project();
    } else if (sender == Btn_Open) {
        Open_Configuration();
    } else if (sender == Btn_New_From_Image) {
        New_From_Image();
    } else if (sender == Btn_Close) {
        close();
    } else if (sender == Btn_Info) {
        if (FAbout) FAbout->exec();
    } else if (sender == Btn_Opz) {
        if (FSoftOptions && FSoftOptions->exec() == QDialog::Accepted) {
            if (const Result<void> saved = Save_Setting(ctx_.settings, ctx_.workspace.settings_file); !saved)
                ctx_.prompt().Error(ctx_.Text(Text_Settings_Not_Saved) + Error_Sentence(saved.error(), ctx_.texts));
            Update_Timer_State();
        }
    } else if (!ctx_.Project_Is_Open()) {
        ctx_.prompt().Error(ctx_.Text(Text_Project_Not_Valid));
    } else if (sender == Btn_Prm_Gen) {
        if (FParGen) FParGen->exec();
    } else if (sender == Btn_SNMP_Manager_Access) {
        if (FSNMPManagerAccess) FSNMPManagerAccess->exec();
    } else if (sender == Btn_CreateBin) {
        if (FBoot) Update_Device(ctx_, *FBoot);
    } else if (sender == Btn_Report) {
        Save_Report();
    }
}

void TFCorbalteFirmWare::Save_Report()
{
    const QString folder = ctx_.open_project_folder;
    const QString suggested = Join_Path(folder, QDir(folder).dirName() + QStringLiteral(".pdf"));
    const QString file = ctx_.prompt().Save_File(ctx_.Text(Text_Report_Save_Title), QStringLiteral("PDF (*.pdf)"), suggested);
    if (file.isEmpty())
        return;
    QStringList mib_folders;
    if (!ctx_.settings.mib_folder.isEmpty())
        mib_folders << ctx_.settings.mib_folder;
    const Result<Commissioning_Report> report =
        Gather_Commissioning_Report(folder, ctx_.workspace.compiler_settings_file, mib_folders, ctx_.texts);
    const Result<void> written =
        report ? Write_File_Atomically(file, Commissioning_Report_Pdf(*report, ctx_.texts, Report_Page_Size(QLocale())))
               : Result<void>(report.error());
    if (written)
        ctx_.prompt().Information(ctx_.Text(Text_Report_Written) + file);
    else
        ctx_.prompt().Error(ctx_.Text(Text_Report_Not_Written) + Error_Sentence(written.error(), ctx_.texts));
}

void TFCorbalteFirmWare::Create_New_Project()
{
    // Only the labels are refreshed here, and they read settings.projectname, so the dialog must
    // have stored the new project before it accepts.
    if (FNew_Project && FNew_Project->exec() == QDialog::Accepted)
        Show_Open_Configuration_Labels();
}

void TFCorbalteFirmWare::New_From_Image()
{
    const QString path = ctx_.prompt().Open_File(ctx_.Text(Text_Choose_Image), ctx_.Text(Text_Image_Files));
    if (path.isEmpty() || !FNew_Project)
        return;
    // The image is proven before a name is asked: a refused one creates nothing.
    const Input_Bytes image = Read_Input_File_Of_Size(path, Image_Size);
    if (!image) {
        ctx_.prompt().Error(Error_Sentence(image.error(), ctx_.texts));
        return;
    }
    const Result<Unpacked_Project> unpacked = Unpack_Image(*image, ctx_.texts);
    if (!unpacked) {
        Error error = unpacked.error();
        error.file = path;
        ctx_.prompt().Error(Error_Sentence(error, ctx_.texts));
        return;
    }
    FNew_Project->Fill_Created_Folder([&](const QString& folder) { return Write_Unpacked_Files(*unpacked, folder); });
    const bool created = FNew_Project->exec() == QDialog::Accepted;
    FNew_Project->Fill_Created_Folder({});
    if (!created)
        return;
    Show_Open_Configuration_Labels();
    ctx_.prompt().Information(ctx_.Text(Text_Unpacked).arg(unpacked->requests) + QStringLiteral(".\n")
                              + ctx_.Text(Text_Not_In_Image) + QLatin1Char('.'));
}

void TFCorbalteFirmWare::Open_Configuration()
{
    // Cancelling leaves the open project and its labels as they were.
    if (!FOpenConf || FOpenConf->exec() != QDialog::Accepted)
        return;
    const QString name = FOpenConf->Name_Conf;
    // A name kept from an earlier showing may name a folder deleted since: opening it would
    // let the next save recreate a half project, so it counts as no choice.
    if (name.isEmpty() || !QDir(ctx_.Project_Folder_Of(name)).exists()) {
        ctx_.Set_Open_Project(name, QString());
        Show_No_Configuration_Labels();
    } else {
        ctx_.Set_Open_Project(name, ctx_.Project_Folder_Of(name));
        Show_Open_Configuration_Labels();
    }
}

// Makes one check, then rearms for two hours later: with the timer first started at 0, checks come
// at 1 minute and at 2 hours 1 minute.
void TFCorbalteFirmWare::Timer_UpdateTimer()
{
    Timer_Update->stop();
    // The result is held until the answer comes, since letting go of a query cancels it. The
    // callback has to run after this assignment: a reset made before it would leave the finished
    // query stored.
    version_query_ = Check_Version(ctx_.services.http, [this](bool newer) {
        version_query_.reset();
        LL_Update->setVisible(newer);
    });
    Timer_Update->setInterval(Later_Checks_Ms);
    Timer_Update->start();
}

// A timer already running is left alone, so accepting the options does not restart its countdown.
// When stopped and started again it uses the interval last set: one minute if no check was made
// yet, two hours afterwards.
void TFCorbalteFirmWare::Update_Timer_State()
{
    const bool on = ctx_.settings.enable_internet && ctx_.settings.enable_update;
    if (!on) {
        Timer_Update->stop();
        // The user has just forbidden the question.
        version_query_.reset();
    }
    else if (!Timer_Update->isActive())
        Timer_Update->start();
}

void TFCorbalteFirmWare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the program's own showing: the window system's (a restore, a desktop switch) keeps the focus.
    if (!event->spontaneous() && Btn_Prm_Gen->isEnabled())
        Btn_Prm_Gen->setFocus();
}

void TFCorbalteFirmWare::closeEvent(QCloseEvent* event)
{
    // A settings file that cannot be written never keeps the program from closing.
    if (const Result<void> saved = Save_Setting(ctx_.settings, ctx_.workspace.settings_file); !saved) {
        const QString why = Error_Sentence(saved.error(), ctx_.texts);
        if (property(Closing_On_Signal_Property).toBool())
            QTextStream(stderr) << "sw51820: " << ctx_.Text(Text_Settings_Not_Saved) << why << '\n';
        else
            ctx_.prompt().Warning(ctx_.Text(Text_Settings_Not_Saved) + why);
    }
    event->accept();
}

void TFCorbalteFirmWare::Show_Open_Configuration_Labels()
{
    L_Name_Conf->setText(ctx_.Text(Text_Configuration_Open));
    L_Name_Conf_L2->setText(ctx_.settings.projectname);
}

void TFCorbalteFirmWare::Show_No_Configuration_Labels()
{
    L_Name_Conf->setText(ctx_.Text(Text_No_Configuration_Open));
    L_Name_Conf_L2->setText(ctx_.Text(Text_Use_Step_1));
}

// Serves both rich-text links, the update notice and the address; url is the href written into the
// label that was clicked.
void TFCorbalteFirmWare::Open_Link(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}
