// Makes Italian the configurator's language in a data folder, as the options dialog would: the
// shipped Italian.lng in its LANGUAGE folder and Corbalt.xml naming it. Gives the texts the program
// then speaks.
#pragma once

#include "workspace/application_settings.h"
#include "workspace/result.h"
#include "workspace/ui_text_table.h"

#include <QDir>
#include <QFile>
#include <QString>

inline Result<UI_Text_Table> Choose_Italian(const QString& data_folder)
{
    const QString language = data_folder + QStringLiteral("/LANGUAGE");
    const QString file = language + QStringLiteral("/Italian.lng");
    if (!QDir().mkpath(language) || !QFile::copy(QStringLiteral(SW_SOURCE_DIR "/LANGUAGE/Italian.lng"), file))
        return Error{file, 0, 0, QStringLiteral("not copied")};
    Application_Settings settings;
    settings.language = QStringLiteral("Italian");
    if (Result<void> saved = Save_Setting(settings, data_folder + QStringLiteral("/Corbalt.xml")); !saved)
        return saved.error();
    UI_Text_Table italian;
    if (Result<void> loaded = Load_Language(italian, settings, language); !loaded)
        return loaded.error();
    return italian;
}
