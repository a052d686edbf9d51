// Add from Agent...: opens the dialog with the current row's agent and puts the objects ticked in it
// after the current row, in one step, each asking for a look at its Position (and at a Type it
// kept), naming the rows that repeat a request.
#pragma once

#include "snmp/picked_rows.h"

#include <QObject>
#include <vector>

class App_Context;
class Grid_Table_View;
class SNMP_Table_Editor;

class Rows_From_Agent : public QObject {
    Q_OBJECT
public:
    // The dialog opens over `window`.
    Rows_From_Agent(App_Context& context, SNMP_Table_Editor& editor, Grid_Table_View& view, QWidget& window);

    void Add_From_Agent();
    // The objects picked, as rows after the current one in one step; says how many found no room.
    void Add_Picked_Rows(const std::vector<Picked_Row>& picked);

private:
    // For each picked row, the row of the table (rows index) or the earlier picked row it repeats
    // as a request; -1 for none.
    struct Row_Twin {
        int table_row = -1;
        int picked = -1;
    };
    std::vector<Row_Twin> Repeated_Requests(const std::vector<Picked_Row>& picked) const;

    App_Context& ctx_;
    SNMP_Table_Editor& editor_;
    Grid_Table_View& view_;
    QWidget& window_;
};
