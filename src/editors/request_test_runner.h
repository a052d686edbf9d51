// Test Requests (F5): sends rows to their agents as the converter would, shows the outcome in the
// results pane under the table and colours the row numbers until a row is edited.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>

class App_Context;
class Grid_Table_View;
class Probe_Results_Pane;
class SNMP_Table_Editor;
class SNMP_Table_Model;

class Request_Test_Runner : public QObject {
    Q_OBJECT
public:
    // The results pane is made in `window`, for the caller to lay out (beside the table in a
    // splitter, whose share it takes when it first shows); the window grows to make room for it.
    Request_Test_Runner(App_Context& context, SNMP_Table_Editor& editor, SNMP_Table_Model& model, Grid_Table_View& view,
                        QWidget& window);

    Probe_Results_Pane& Pane() const { return *pane_; }
    void Set_Lang();
    // A new showing: no results, no colours.
    void Reset();
    // Sends the selected rows (all enabled rows when one cell is selected) and shows the outcome.
    // Does nothing without a prober.
    void Run();
    // Escape: stops a running test as the pane's Stop button does.
    void Stop();
    // The editor closes: a running test is cancelled.
    void Cancel();

private:
    App_Context& ctx_;
    SNMP_Table_Editor& editor_;
    SNMP_Table_Model& model_;
    Grid_Table_View& view_;
    QWidget& window_;
    Probe_Results_Pane* pane_;
    // Row numbers coloured by the last test's outcome, by rows index, until the row is edited.
    QHash<int, QColor> row_colours_;
};
