/*
 * Walks the rows both tables keep and records the cells that differ, then renders that one result
 * either as text for a reader or as JSON. Secret values are dropped while comparing, so neither
 * rendering has them to show. Rows that only the longer table keeps get no entry of their own:
 * both renderings express them through the two row counts.
 */
#include "format/snmp_table_comparison.h"

#include "workspace/text_ids.h"
#include "workspace/ui_text_table.h"

#include <QJsonArray>

namespace {

// A community is as secret as the passwords: it lets anyone read the agent.
bool Is_Secret(SNMP_Field field)
{
    return field == SNMP_Field::Community_String || Is_Password_Field(field);
}

// Works on a copy because replace edits the string in place. A value a"b comes out as "a\"b", so
// its own quotes stay distinct from the enclosing ones.
QString Quoted(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\\\"")) + QLatin1Char('"');
}

} // namespace

Table_Comparison Compare_Tables(const SNMP_Request_Table& old_table, const SNMP_Request_Table& new_table)
{
    Table_Comparison c;
    c.old_rows = old_table.Leading_Run();
    c.new_rows = new_table.Leading_Run();
    // With runs of 5 and 3 rows, only the first 3 are compared; text after a table's leading run
    // never counts as a difference.
    const int both = std::min(c.old_rows, c.new_rows);
    for (int r = 0; r < both; ++r) {
        const SNMP_Request& a = old_table.rows[static_cast<size_t>(r)];
        const SNMP_Request& b = new_table.rows[static_cast<size_t>(r)];
        if (a == b)
            continue;
        Row_Difference d{r + 1, {}};
        for (int f = 0; f < SNMP_Field_Count; ++f) {
            const auto field = static_cast<SNMP_Field>(f);
            if (a[field] == b[field])
                continue;
            // The change itself is still recorded, so a table that differs only in a password is
            // not reported as the same.
            if (Is_Secret(field))
                d.cells.push_back({field, {}, {}, true});
            else
                d.cells.push_back({field, a[field], b[field], false});
        }
        c.changed.push_back(std::move(d));
    }
    return c;
}

QString Table_Comparison_Report(const Table_Comparison& c, const UI_Text_Table& texts)
{
    QString t = texts[Text_Tables_Heading] + QLatin1Char('\n');
    if (c.Same())
        return t + QStringLiteral("  ") + texts[Text_Tables_Same] + QLatin1Char('\n');
    for (const Row_Difference& d : c.changed) {
        QStringList cells;
        for (const Cell_Change& cell : d.cells) {
            const QString title = texts[SNMP_Field_Title(static_cast<int>(cell.field))];
            cells << (cell.secret ? title + QStringLiteral(": ") + texts[Text_Secret_Changed]
                                  : title + QStringLiteral(": ") + Quoted(cell.old_value) + QStringLiteral(" -> ")
                                        + Quoted(cell.new_value));
        }
        t += QStringLiteral("  ") + texts[Text_Row_Numbered].arg(d.row) + QStringLiteral(": ")
             + cells.join(QStringLiteral("; ")) + QLatin1Char('\n');
    }
    // At most one of these two loops runs. With 5 old and 3 new rows, r takes 3 and 4, which names
    // rows 4 and 5.
    for (int r = c.new_rows; r < c.old_rows; ++r)
        t += QStringLiteral("  ") + texts[Text_Row_Only_Old].arg(r + 1) + QLatin1Char('\n');
    for (int r = c.old_rows; r < c.new_rows; ++r)
        t += QStringLiteral("  ") + texts[Text_Row_Only_New].arg(r + 1) + QLatin1Char('\n');
    return t;
}

QJsonObject Table_Comparison_Json(const Table_Comparison& c)
{
    QJsonArray changed;
    for (const Row_Difference& d : c.changed) {
        QJsonArray cells;
        for (const Cell_Change& cell : d.cells) {
            QJsonObject o{{QStringLiteral("field"), QLatin1String(SNMP_Field_Name(cell.field))}};
            // A secret cell has no "old" or "new" key, which keeps a withheld value apart from an
            // empty one.
            if (cell.secret)
                o[QStringLiteral("secret")] = true;
            else {
                o[QStringLiteral("old")] = cell.old_value;
                o[QStringLiteral("new")] = cell.new_value;
            }
            cells.append(o);
        }
        changed.append(QJsonObject{{QStringLiteral("row"), d.row}, {QStringLiteral("cells"), cells}});
    }
    // "same" can be false while "changed" is empty: then only the row counts differ.
    return QJsonObject{
        {QStringLiteral("same"), c.Same()},
        {QStringLiteral("old_rows"), c.old_rows},
        {QStringLiteral("new_rows"), c.new_rows},
        {QStringLiteral("changed"), changed},
    };
}
