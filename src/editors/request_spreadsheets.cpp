#include "editors/request_spreadsheets.h"

#include "editors/engine/snmp_table_editor.h"
#include "format/snmp_csv.h"
#include "format/snmp_validation.h"
#include "format/snmp_workbook.h"
#include "workspace/app_context.h"
#include "workspace/prompt.h"
#include "workspace/text_ids.h"

#include <QDir>
#include <QFileInfo>

Request_Spreadsheets::Request_Spreadsheets(App_Context& context, SNMP_Table_Editor& editor, QObject* parent)
    : QObject(parent), ctx_(context), editor_(editor)
{
    setObjectName(QStringLiteral("Request_Spreadsheets"));
}

void Request_Spreadsheets::Export()
{
    const Prompt::Save_Choice choice = ctx_.prompt().Save_File_With_Option(
        ctx_.Text(Text_Export_Title), ctx_.Text(Text_Workbook_Filter) + QLatin1String(";;") + ctx_.Text(Text_Csv_Utf8_Filter),
        QFileInfo(ctx_.files.snmp_agent).dir().filePath(QStringLiteral("SNMP_Agent.xlsx")), ctx_.Text(Text_Protect_Formulas), false);
    if (!choice.path.isEmpty())
        Export_To(choice.path, choice.option);
}

void Request_Spreadsheets::Import()
{
    const QString path = ctx_.prompt().Open_File(ctx_.Text(Text_Import_Title), ctx_.Text(Text_Import_Filter));
    if (!path.isEmpty())
        Import_From(path);
}

bool Request_Spreadsheets::Export_To(const QString& path, bool protect_formulas)
{
    const bool workbook = Is_Workbook_Name(path);
    const Result<void> saved = workbook ? Save_SNMP_Table_Workbook(editor_.Table(), path, ctx_.texts)
                                        : Save_SNMP_Table_Csv(editor_.Table(), path, protect_formulas);
    if (saved)
        return true;
    ctx_.prompt().Error(ctx_.Text(workbook ? Text_Workbook_Not_Saved : Text_Csv_Not_Saved)
                        + Error_Sentence(saved.error(), ctx_.texts));
    return false;
}

bool Request_Spreadsheets::Import_From(const QString& path)
{
    Result<Imported_Table> read = Read_SNMP_Table_File(path, ctx_.texts);
    if (!read) {
        ctx_.prompt().Error(ctx_.Text(Text_Not_Imported) + Error_Sentence(read.error(), ctx_.texts));
        return false;
    }
    // The OK would refuse the table: said now, at the file's own line and cell.
    const auto checked = Controllo_dati(read->table, ctx_.texts);
    const QString message = !checked ? read->message + QStringLiteral("\n\n") + ctx_.Text(Text_Import_Check_Fails)
                                           + Error_Line(Imported_Place(*read, path, checked.error().row, checked.error().field, checked.error().Text(), ctx_.texts))
                                     : read->message;
    editor_.Import(std::move(read->table));
    ctx_.prompt().Information(message);
    return true;
}
