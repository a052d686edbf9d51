// "Add from Agent...": walks an agent or browses the loaded MIB modules, and gives the ticked objects
// as request rows. The request editor puts them into the table.
#pragma once

#include "snmp/agent_walker.h"
#include "snmp/mib_objects.h"
#include "snmp/picked_rows.h"

#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QThread;
class QTreeView;
class SNMP_Object_Tree_Model;
class UI_Text_Table;

// The most objects a walk puts into the tree.
inline constexpr size_t Walk_Object_Limit = 200000;

class Add_From_Agent_Dialog : public QDialog {
    Q_OBJECT
public:
    // Without a walker the Agent tab cannot walk; the MIB tab still works.
    Add_From_Agent_Dialog(const UI_Text_Table& texts, Agent_Walker* walker, QWidget* parent = nullptr);
    ~Add_From_Agent_Dialog() override;
    void Set_Lang();

    // The agent, version and credentials of `row`, editable; the port and time-out of the tests.
    void Set_Agent(const SNMP_Request& row, int port, int timeout_ms);
    // The options' MIB folders, for the names of the walk and the MIB tab.
    void Set_MIB_Folders(const QStringList& folders);
    // Reads the MIB modules off the GUI thread (net-snmp's calls block); MIB_Loaded follows.
    // Nothing is read again for the same folders.
    void Load_MIB();
    // Replaced by tests.
    std::function<MIB_Objects(const QStringList&)> Read_MIB = [](const QStringList& folders) {
        return Read_MIB_Objects(folders);
    };
    // Shows the window of every MIB module problem; a test replaces it to look at the window.
    std::function<void(QDialog&)> Show_Details;
    void Show_MIB_Details();
    // The most objects a walk puts into the tree; replaced by tests.
    size_t Object_Limit = Walk_Object_Limit;

    void Walk();
    void Stop();

    Pick_Agent Agent() const;
    // The ticked objects of both tabs, walked ones first, as rows to go after `current`.
    std::vector<Picked_Row> Picked(const SNMP_Request& current) const;

    void done(int result) override;

signals:
    void MIB_Loaded();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Create_Agent_Tab(QWidget* tab);
    void Create_MIB_Tab(QWidget* tab);
    void Version_Changed();
    void Walk_Finished(Walk_End end, const Error& detail);
    void Show_End();
    void Set_Walking(bool walking);
    void Update_Ticked();
    // The MIB objects read, into the MIB tab.
    void Take_MIB();
    void Go_To_Tree(QTreeView* tree);
    // A tree keeps the nodes the user opened across the model's resets; a filter opens all.
    void Follow_Expansion(QTreeView* view, SNMP_Object_Tree_Model* model, QSet<QString>* open);

    const UI_Text_Table& texts_;
    QPointer<Agent_Walker> walker_;
    QStringList mib_folders_;
    QStringList mib_read_for_;
    bool mib_read_ = false;
    bool mib_loading_ = false;
    QFuture<MIB_Objects> mib_reading_;
    QFutureWatcher<MIB_Objects> mib_watcher_;
    int timeout_ms_ = 1000;
    std::optional<Walk_End> last_end_;
    Error last_detail_; // said again in the language chosen next
    bool limit_reached_ = false;

    QTabWidget* Tabs;
    QWidget* Tab_Agent;
    QWidget* Tab_MIB;
    QLabel* L_Address;
    QLineEdit* E_Address;
    QLabel* L_Version;
    QComboBox* CB_Version;
    QLabel* L_Port;
    QSpinBox* SE_Port;
    QLabel* L_Community;
    QLineEdit* E_Community;
    QLabel* L_User;
    QLineEdit* E_User;
    QLabel* L_Level;
    QComboBox* CB_Level;
    QLabel* L_Auth_Mode;
    QComboBox* CB_Auth_Mode;
    QLabel* L_Auth_Pass;
    QLineEdit* E_Auth_Pass;
    QLabel* L_Priv_Mode;
    QComboBox* CB_Priv_Mode;
    QLabel* L_Priv_Pass;
    QLineEdit* E_Priv_Pass;
    QLabel* L_Start;
    QLineEdit* E_Start;
    QPushButton* Btn_Walk;
    QPushButton* Btn_Stop;
    QProgressBar* PB_Walk;
    QLabel* L_Found;
    QLabel* L_End;
    QLabel* L_Agent_Filter;
    QLineEdit* E_Agent_Filter;
    QTreeView* TV_Agent;
    QLabel* L_MIB_Filter;
    QLineEdit* E_MIB_Filter;
    QTreeView* TV_MIB;
    QLabel* L_MIB_Status;
    QPushButton* Btn_MIB_Details;
    QLabel* L_Ticked;
    QDialogButtonBox* Buttons;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    SNMP_Object_Tree_Model* walked_;
    SNMP_Object_Tree_Model* mib_;
    QSet<QString> walked_open_;
    QSet<QString> mib_open_;
    int found_ = 0;
    int mib_count_ = -1;
    MIB_Objects mib_report_; // the modules not linked whole, without the objects
    QList<Error> mib_details_; // said again in the language chosen next
};
