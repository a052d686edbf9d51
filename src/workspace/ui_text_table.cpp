/*
 * Fills all Size entries from the built-in texts, so a reset also wipes whatever Set had stored
 * earlier.
 */
#include "workspace/ui_text_table.h"

#include "workspace/application_settings.h"

UI_Text_Table::UI_Text_Table()
{
    Reset_To_Defaults();
}

void UI_Text_Table::Reset_To_Defaults()
{
    texts_.assign(Size, QString());
    for (int i = 0; i < Size; ++i)
        texts_[static_cast<size_t>(i)] = Default_UI_Text(i);
    Language_Version = QStringLiteral("NO VER.");
}
