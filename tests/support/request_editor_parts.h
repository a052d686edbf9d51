// The request editor's parts, reached by the object names the dialog gives them.
#pragma once

#include "support/find_child.h"

#include "editors/block_commands.h"
#include "editors/engine/snmp_table_editor.h"
#include "editors/find_bar.h"
#include "editors/grid_table_view.h"
#include "editors/request_spreadsheets.h"
#include "editors/request_test_runner.h"
#include "editors/rows_from_agent.h"
#include "editors/snmp_delegates.h"
#include "editors/snmp_table_model.h"
#include "editors/view_text_grid.h"

#include "editors/oid_hints.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QStyleOptionViewItem>
#include <memory>

inline Grid_Table_View& Editor_View(const QObject& dialog) { return *Child<Grid_Table_View>(dialog, "ACG_SNMP"); }
inline SNMP_Table_Model& Editor_Model(const QObject& dialog) { return *Child<SNMP_Table_Model>(dialog, "SNMP_Table_Model"); }
inline SNMP_Table_Editor& Editor_Engine(const QObject& dialog) { return *Child<SNMP_Table_Editor>(dialog, "SNMP_Table_Editor"); }
// The row operations' view of the table, as the dialog's own.
inline View_Text_Grid Editor_Grid(const QObject& dialog) { return View_Text_Grid(Editor_View(dialog)); }
inline Block_Commands& Editor_Block_Commands(const QObject& dialog) { return *Child<Block_Commands>(dialog, "Block_Commands"); }
inline Find_Bar& Editor_Find_Bar(const QObject& dialog) { return *Child<Find_Bar>(dialog, "Find_Bar"); }
inline Request_Spreadsheets& Editor_Spreadsheets(const QObject& dialog)
{
    return *Child<Request_Spreadsheets>(dialog, "Request_Spreadsheets");
}
inline Request_Test_Runner& Editor_Test_Runner(const QObject& dialog)
{
    return *Child<Request_Test_Runner>(dialog, "Request_Test_Runner");
}
inline Rows_From_Agent& Editor_Rows_From_Agent(const QObject& dialog) { return *Child<Rows_From_Agent>(dialog, "Rows_From_Agent"); }

// The entries the list of a column offers, from the editor its delegate makes for the first row.
inline QStringList Editor_List_Entries(const QObject& dialog, SNMP_Field field)
{
    Grid_Table_View& view = Editor_View(dialog);
    const QModelIndex index = view.model()->index(0, static_cast<int>(field));
    const std::unique_ptr<QWidget> editor(view.itemDelegateForIndex(index)->createEditor(nullptr, QStyleOptionViewItem(), index));
    QStringList entries;
    if (const auto* combo = qobject_cast<const QComboBox*>(editor.get()))
        for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
}

// The hint of an OID text once its translation has come back; none after ten seconds.
inline std::optional<QString> Wait_For_Hint(OID_Hints& hints, const QString& text)
{
    const QDeadlineTimer deadline(10000);
    std::optional<QString> hint = hints.Hint(text);
    while (!hint && !deadline.hasExpired()) {
        QEventLoop wait;
        QObject::connect(&hints, &OID_Hints::Arrived, &wait, &QEventLoop::quit);
        QTimer::singleShot(deadline.remainingTime(), &wait, &QEventLoop::quit);
        wait.exec();
        hint = hints.Hint(text);
    }
    return hint;
}
