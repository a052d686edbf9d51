// Language files: one "STRn = text" line per text, in any of the encodings translators use.
#include "workspace/application_settings.h"
#include "workspace/ui_text_table.h"

#include <QFileInfo>

void Read_Language_File(UI_Text_Table& table, const QString& path)
{
    (void)table;
    (void)path; // the format reader comes with the language work
}

void Load_Language(UI_Text_Table& table, Application_Settings& settings, const QString& language_folder)
{
    table.Reset_To_Defaults();
    const QString chosen = language_folder + QLatin1Char('/') + settings.language + QStringLiteral(".lng");
    if (QFileInfo::exists(chosen)) {
        Read_Language_File(table, chosen);
        return;
    }
    settings.language = QStringLiteral("English");
    const QString english = language_folder + QStringLiteral("/English.lng");
    if (QFileInfo::exists(english))
        Read_Language_File(table, english);
}
