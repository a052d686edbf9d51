// Export and Import of the request table from the editor: a workbook or a CSV file, by its name.
#pragma once

#include <QObject>
#include <QString>

class App_Context;
class SNMP_Table_Editor;

class Request_Spreadsheets : public QObject {
    Q_OBJECT
public:
    Request_Spreadsheets(App_Context& context, SNMP_Table_Editor& editor, QObject* parent = nullptr);

    // Ask for the file, then Export_To / Import_From it.
    void Export();
    void Import();
    // Writes the table to `path`: a name ending in .xlsx gets a workbook, any other CSV (formulas
    // protected when asked). Says why when it cannot.
    bool Export_To(const QString& path, bool protect_formulas = false);
    // Replaces the table with the file at `path` in one step, and says what the reading changed.
    bool Import_From(const QString& path);

private:
    App_Context& ctx_;
    SNMP_Table_Editor& editor_;
};
