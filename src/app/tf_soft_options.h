// The options: the language of the user interface, Internet use with the version check, the
// behaviours of the editing tables, and the request test (time-out, MIB folder, port).
#pragma once

#include "workspace/app_context.h"
#include "workspace/http_client.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <array>
#include <functional>
#include <memory>

class Clickable_Label;
class Dialog_Header;

class TFSoftOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int Slots_Per_Page = 6;

    explicit TFSoftOptions(App_Context& context, QWidget* parent = nullptr);
    void Set_Lang();

    // Run after a language switch so every dialog takes the new texts (the main window's
    // Change_Language); when unset, only this dialog follows.
    std::function<void()> Change_Language;

    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    // Both paging buttons: the sender says which way.
    void Btn_NextClick(QObject* sender);
    // slot counts 1 to 6: 1 to 3 down the left column, 4 to 6 down the right one.
    void LangClick(int slot);
    void Update_CheckBox();
    // Starts the version check and returns at once; the answer shows when it comes.
    void Btn_Check_UpdateClick();
    bool Check_Running() const { return version_query_ != nullptr; }
    void LL_Check_UpdateLinkClick(const QString& url);
    void Btn_OKClick();
    // Asks for the MIB folder, starting from the one typed.
    void Btn_MIB_FolderClick();

    int Page_Count() const;

    QStringList SL_Languages;
    int Show_Page = 1;
    QString Language_In_Use;

    // Closing by any way drops a running check: its answer would come to a closed dialog.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The arrow keys move between the language names as in a list of two columns.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Dialog_Header* P_Title;
    QTabWidget* PC_Options;
    QWidget* TS_Language;
    QWidget* TS_Con_Options;
    QWidget* TS_Soft_Settings;
    QLabel* L_Sel_Lang;
    std::array<Clickable_Label*, Slots_Per_Page> I_L{}; // I_L1 .. I_L6, the flags
    std::array<Clickable_Label*, Slots_Per_Page> L_L{}; // L_L1 .. L_L6, the names
    QPushButton* Btn_Prev;
    QLabel* L_Page_Lang;
    QPushButton* Btn_Next;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QCheckBox* CB_Keep_Sent_Images;
    QWidget* TS_Probe;
    QLabel* L_Probe_Timeout;
    QSpinBox* SE_Probe_Timeout;
    QLabel* L_Probe_Port;
    QSpinBox* SE_Probe_Port;
    QLabel* L_MIB_Folder;
    QLineEdit* E_MIB_Folder;
    QPushButton* Btn_MIB_Folder;
    QLabel* L_MIB_Hint;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    void Show_Page_Labels();
    void Fit_Width();
    QString Language_Name(int slot) const;
    void Show_Check_Answer(bool newer);

    App_Context& ctx_;
    std::unique_ptr<Http_Query> version_query_;
};
