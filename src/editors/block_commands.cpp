#include "editors/block_commands.h"

#include "editors/engine/snmp_table_editor.h"
#include "editors/grid_table_view.h"
#include "format/snmp_csv.h"
#include "workspace/app_context.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QUndoStack>

Block_Commands::Block_Commands(App_Context& context, SNMP_Table_Editor& editor, Grid_Table_View& view, QObject* parent)
    : QObject(parent), ctx_(context), editor_(editor), view_(view)
{
    setObjectName(QStringLiteral("Block_Commands"));
}

void Block_Commands::Undo()
{
    view_.Commit_Edit();
    editor_.Stack().undo();
}

void Block_Commands::Redo()
{
    view_.Commit_Edit();
    editor_.Stack().redo();
}

void Block_Commands::Copy()
{
    view_.Commit_Edit();
    const SNMP_Area r = view_.Selected_Rect();
    QApplication::clipboard()->setText(Clipboard_Text(editor_.Document().Block(r.row, r.field, r.rows, r.fields)));
}

void Block_Commands::Cut()
{
    Copy();
    editor_.Cut(view_.Selected_Cells());
}

void Block_Commands::Paste()
{
    Paste_Text(QApplication::clipboard()->text());
}

void Block_Commands::Paste_Text(const QString& text)
{
    view_.Commit_Edit();
    qsizetype all_rows = 0;
    qsizetype all_fields = 0;
    const SNMP_Block pasted = Parse_Clipboard_Text(text, &all_rows, &all_fields);
    const SNMP_Paste_Cut cut = editor_.Paste(pasted, view_.Selected_Cells());
    // The parser keeps only what a table holds: what it left out is cut as well.
    const qsizetype cut_rows = cut.rows + (all_rows - pasted.rows);
    const qsizetype cut_fields = cut.fields + (all_fields - pasted.fields);
    if (cut_rows > 0 || cut_fields > 0)
        ctx_.prompt().Warning(ctx_.Text(Text_Paste_Cut) + QString::number(cut_rows) + ctx_.Text(Text_Paste_Rows)
                              + QString::number(cut_fields) + ctx_.Text(Text_Paste_Fields));
}

void Block_Commands::Clear_Cells()
{
    view_.Commit_Edit();
    editor_.Clear(view_.Selected_Cells());
}

void Block_Commands::Fill_Down()
{
    view_.Commit_Edit();
    editor_.Fill_Down(view_.Selected_Cells());
}

void Block_Commands::Fill_Down_In_Place()
{
    // The fill shows nothing new to go to: the cursor and the highlight stay where the user put them.
    QItemSelectionModel* selection = view_.selectionModel();
    const QModelIndex current = selection->currentIndex();
    const QItemSelection selected = selection->selection();
    Fill_Down();
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selection->select(selected, QItemSelectionModel::ClearAndSelect);
}
