// Gives every entry of a text table a text naming its index ("<107>"), so a test sees which
// index a dialog shows, whatever the English defaults or a language file say.
#pragma once

#include "workspace/ui_text_table.h"

inline void Name_Every_Text(UI_Text_Table& table)
{
    for (int i = 0; i < UI_Text_Table::Size; ++i)
        table.Set(i, QStringLiteral("<%1>").arg(i));
}

inline QString Indexed_Text(int index)
{
    return QStringLiteral("<%1>").arg(index);
}
