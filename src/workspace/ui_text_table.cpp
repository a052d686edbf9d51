#include "workspace/ui_text_table.h"

#include "workspace/application_settings.h"

UI_Text_Table::UI_Text_Table()
{
    Reset_To_Defaults();
}

void UI_Text_Table::Reset_To_Defaults()
{
    // Made once: every table and every reset shares these texts (a language is read over a reset).
    static const std::vector<QString> defaults = [] {
        std::vector<QString> texts(Size);
        for (int i = 0; i < Size; ++i)
            texts[static_cast<size_t>(i)] = Default_UI_Text(i);
        return texts;
    }();
    texts_ = defaults;
    Language_Version = QStringLiteral("NO VER.");
}
