// Values that spreadsheets like to change: leading zeros, long digit strings, OIDs and fractions
// that look like numbers or dates, formulas, blanks at the ends, separators, line breaks and
// characters beyond Latin-1. Every field of the table takes each of them somewhere.
#pragma once

#include "format/snmp_request_table.h"

#include <QStringList>

inline const QStringList& Awkward_Values()
{
    static const QStringList values = {
        QStringLiteral("007"), QStringLiteral("05000"), QStringLiteral("12345678901234567890"), QStringLiteral("1.10"),
        QStringLiteral("1.3.6"), QStringLiteral("3/4"), QStringLiteral("1E5"), QStringLiteral("=1+1"), QStringLiteral("+1"),
        QStringLiteral("-1"), QStringLiteral("@x"), QStringLiteral("=HYPERLINK(\"http://127.0.0.1/\";\"x\")"),
        QStringLiteral("  lead"), QStringLiteral("trail  "), QStringLiteral("   "), QStringLiteral("say \"hi\""),
        QStringLiteral("a;b"), QStringLiteral("a,b"), QStringLiteral("tab\there"), QStringLiteral("two\nlines"),
        QStringLiteral("\u00E0\u00E8\u00EC"), QStringLiteral("\u20AC 5"), QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"),
        QStringLiteral("\u4E2D\u6587\u5B57"), QStringLiteral("\U0001F600 emoji"), QString(), QStringLiteral("TRUE"),
        QStringLiteral("1/2/2003"), QStringLiteral("'quote"), QStringLiteral("_x0041_"), QStringLiteral("0.000001"),
    };
    return values;
}

// Row n of the awkward table; its IP Address is never blank, so 900 rows are one leading run.
inline SNMP_Request Awkward_Row(int n)
{
    const QStringList& values = Awkward_Values();
    SNMP_Request row;
    for (int f = 0; f < SNMP_Field_Count; ++f)
        row.field[static_cast<size_t>(f)] = values[(n + f * 7) % values.size()];
    if (row[SNMP_Field::IP_Address].trimmed().isEmpty())
        row[SNMP_Field::IP_Address] = QStringLiteral("10.0.%1.%2").arg(n / 250).arg(n % 250 + 1);
    return row;
}

// The table as an import gives it back: a check box that does not say Y or N as the editor's paste
// would (TRUE, " y"...) reads as the paste reads it; a blank one stays as it is.
inline SNMP_Request_Table Check_Boxes_As_Pasted(SNMP_Request_Table table)
{
    for (SNMP_Request& row : table.rows)
        for (int f = 0; f < SNMP_Field_Count; ++f)
            if (SNMP_Field_Editor(f) == Grid_Editor::Check_Box && !row.field[static_cast<size_t>(f)].trimmed().isEmpty())
                row.field[static_cast<size_t>(f)] = SNMP_Normalized_Value(f, row.field[static_cast<size_t>(f)]);
    return table;
}

inline SNMP_Request_Table Awkward_Table()
{
    SNMP_Request_Table table;
    for (int r = 0; r < SNMP_Table_Rows; ++r)
        table.rows[static_cast<size_t>(r)] = Awkward_Row(r);
    return table;
}
