#include "editors/rows_from_agent.h"

#include "editors/engine/snmp_table_editor.h"
#include "editors/grid_table_view.h"
#include "editors/oid_hints.h"
#include "format/snmp_reading.h"
#include "format/snmp_validation.h"
#include "snmp/widgets/add_from_agent_dialog.h"
#include "workspace/app_context.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <algorithm>

Rows_From_Agent::Rows_From_Agent(App_Context& context, SNMP_Table_Editor& editor, Grid_Table_View& view, QWidget& window)
    : QObject(&window), ctx_(context), editor_(editor), view_(view), window_(window)
{
    setObjectName(QStringLiteral("Rows_From_Agent"));
}

void Rows_From_Agent::Add_From_Agent()
{
    view_.Commit_Edit();
    const int row = std::max(view_.currentIndex().row(), 0);
    Add_From_Agent_Dialog dialog(ctx_.texts, ctx_.services.walker, &window_);
    dialog.Set_Agent(editor_.Table().rows[static_cast<size_t>(row)], ctx_.settings.probe_port,
                     ctx_.settings.probe_timeout_ms);
    dialog.Set_MIB_Folders(Editor_MIB_Folders(ctx_.settings));
    if (dialog.exec() != QDialog::Accepted)
        return;
    Add_Picked_Rows(dialog.Picked(editor_.Table().rows[static_cast<size_t>(row)]));
}

void Rows_From_Agent::Add_Picked_Rows(const std::vector<Picked_Row>& picked)
{
    if (picked.empty())
        return;
    const int row = std::max(view_.currentIndex().row(), 0);
    // Rows that all wrote the current row's place would overwrite each other's data in the device.
    std::vector<Picked_Row> placed = picked;
    const QString& current_position = editor_.Table().rows[static_cast<size_t>(row)][SNMP_Field::Position];
    Take_Free_Positions(placed, editor_.Table(),
                        current_position.trimmed().isEmpty() ? -1 : Read_Number(SNMP_Field::Position, current_position));
    std::vector<SNMP_Added_Row> rows;
    rows.reserve(placed.size());
    const QString position = ctx_.Text(Text_Position_To_Review);
    const std::vector<Row_Twin> twins = Repeated_Requests(placed);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Picked_Row& p = placed[i];
        SNMP_Added_Row& added = rows.emplace_back();
        added.row = p.row;
        added.review.emplace_back(SNMP_Field::Position, position);
        if (!p.kept_type_syntax.isEmpty())
            added.review.emplace_back(SNMP_Field::Type, ctx_.Text(Text_Type_Kept) + p.kept_type_syntax);
        if (twins[i].table_row >= 0 || twins[i].picked >= 0)
            added.review.emplace_back(SNMP_Field::OID, ctx_.Text(Text_Repeats_Hint));
    }
    const SNMP_Rows_Added done = editor_.Insert_Rows_After(row, rows);
    if (done.left_out > 0)
        ctx_.prompt().Warning(ctx_.Text(Text_Rows_Left_Out) + QString::number(done.left_out));
    // Named by their numbers after the insertion, the twin in the table as it moved down.
    QStringList pairs;
    for (int i = 0; i < done.added; ++i) {
        const Row_Twin& twin = twins[static_cast<size_t>(i)];
        int other = -1;
        if (twin.table_row >= 0)
            other = twin.table_row < done.first ? twin.table_row : twin.table_row + done.added;
        else if (twin.picked >= 0)
            other = done.first + twin.picked;
        if (other >= 0)
            pairs << ctx_.Text(Text_Repeats_Row) + QString::number(done.first + i + 1) + ctx_.Text(Text_Repeats_As)
                         + QString::number(other + 1);
    }
    if (!pairs.isEmpty())
        ctx_.prompt().Warning(ctx_.Text(Text_Repeats_Message) + pairs.join(QStringLiteral(", ")));
}

std::vector<Rows_From_Agent::Row_Twin> Rows_From_Agent::Repeated_Requests(const std::vector<Picked_Row>& picked) const
{
    // Against the rows a save writes, then against the objects picked before it (the same object
    // ticked on both tabs).
    const SNMP_Request_Table& table = editor_.Table();
    const int run = table.Leading_Run();
    std::vector<Row_Twin> twins(picked.size());
    for (size_t i = 0; i < picked.size(); ++i) {
        for (int r = 0; r < run && twins[i].table_row < 0; ++r)
            if (Same_Request(table.rows[static_cast<size_t>(r)], picked[i].row))
                twins[i].table_row = r;
        for (size_t q = 0; q < i && twins[i].table_row < 0 && twins[i].picked < 0; ++q)
            if (Same_Request(picked[q].row, picked[i].row))
                twins[i].picked = static_cast<int>(q);
    }
    return twins;
}
