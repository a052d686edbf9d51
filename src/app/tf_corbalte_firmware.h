// The main window: the numbered steps, the open configuration, start-up and close.
#pragma once

#include "workspace/app_context.h"
#include "workspace/http_client.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <utility>
#include <vector>

class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFSNMPManagerAccess;
class TFBoot;
class Dialog_Header;

class TFCorbalteFirmWare : public QWidget {
    Q_OBJECT
public:
    // Runs FormCreate: workspace, settings, texts, the remembered project.
    explicit TFCorbalteFirmWare(App_Context& context, QWidget* parent = nullptr);
    ~TFCorbalteFirmWare() override;

    // Creates every dialog once, in the order their texts must be read.
    void Create_Dialogs();

    void Set_Lang();
    void Change_Language();
    void Btn_Click(QObject* sender);
    void Create_New_Project();
    // A file chooser for the image, then the name as Create_New_Project asks it.
    void New_From_Image();
    void Open_Configuration();
    void Save_Report();
    // Starts a version check; the link follows its answer when it comes.
    void Timer_UpdateTimer();
    // Enables Timer_Update exactly when both Internet flags are on.
    void Update_Timer_State();

protected:
    void showEvent(QShowEvent* event) override;   // FormShow
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    Dialog_Header* P_Title;
    QLabel* LL_Update;
    QPushButton* Btn_Info;
    QPushButton* Btn_Opz;
    QPushButton* Btn_Close;
    QLabel* L_Begin;
    QLabel* L_Name_Conf;
    QLabel* L_Name_Conf_L2;
    QLabel* L_Step_1;
    QLabel* L_Step_2;
    QLabel* L_Step_3;
    QLabel* L_Step_4;
    QPushButton* Btn_New;
    QPushButton* Btn_Open;
    QPushButton* Btn_New_From_Image;
    QPushButton* Btn_Prm_Gen;
    QPushButton* Btn_SNMP_Manager_Access;
    QPushButton* Btn_CreateBin;
    QPushButton* Btn_Report;
    QLabel* L_Velmora;
    QTimer* Timer_Update;

    TFNew_Project* FNew_Project = nullptr;
    TFOpenConf* FOpenConf = nullptr;
    TFAbout* FAbout = nullptr;
    TFSoftOptions* FSoftOptions = nullptr;
    TFParGen* FParGen = nullptr;
    TFSNMPManagerAccess* FSNMPManagerAccess = nullptr;
    TFBoot* FBoot = nullptr;

    // The key of each step and icon button.
    std::vector<std::pair<QPushButton*, QKeySequence>> Button_Keys() const;
    void Show_Open_Configuration_Labels();
    void Show_No_Configuration_Labels();
    void Open_Link(const QString& url);

    App_Context& ctx_;
    std::unique_ptr<Http_Query> version_query_;
};
