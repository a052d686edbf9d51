// The results of a request test below the table: a line per row, progress and Stop Test.
#pragma once

#include "snmp/widgets/probe_results_model.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QWidget>

class SNMP_Prober;
class UI_Text_Table;

class Probe_Results_Pane : public QWidget {
    Q_OBJECT
public:
    explicit Probe_Results_Pane(const UI_Text_Table& texts, QWidget* parent = nullptr);

    // Shows what `prober` reports from now on; Stop Test stops it. The pane does not own it.
    void Attach(SNMP_Prober* prober);
    // Stops the test running; false when none runs.
    bool Stop_Test();
    void Set_Lang();
    Probe_Results_Model* Model() { return model_; }
    // The port the tests go to, shown beside the progress; the user may change it there.
    void Set_Port(int port);
    int Port() const { return SE_Port->value(); }

signals:
    // The user changed the port in the pane.
    void Port_Changed(int port);
    // A result was double-clicked: the editor goes to that row (index into the table's rows).
    void Row_Activated(int table_row);

private:
    void Started(int total);
    void Ended(bool cancelled);
    // The counts of this run's results, and its newest result in view.
    void Results_Came(const std::vector<Probe_Result>& results);

    const UI_Text_Table& texts_;
    SNMP_Prober* prober_ = nullptr;
    Probe_Results_Model* model_;
    QTableView* TV_Results;
    QProgressBar* PB_Progress;
    QLabel* L_State;
    QLabel* L_Summary;
    QLabel* L_Port;
    QSpinBox* SE_Port;
    QPushButton* Btn_Stop_Test;
    int state_text_ = 0; // the text L_State shows, 0 for none
    bool setting_port_ = false;
};
