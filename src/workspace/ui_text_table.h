// Every visible text by its fixed index: English defaults overlaid by a language file.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <QStringList>
#include <vector>

struct Application_Settings;

class UI_Text_Table {
public:
    static constexpr int Size = 1400;

    UI_Text_Table(); // holds the defaults
    void Reset_To_Defaults();

    // Index must lie in 0..Size-1; the indexes are constants of the dialogs.
    const QString& operator[](int index) const { return texts_[static_cast<size_t>(index)]; }
    void Set(int index, const QString& text) { texts_[static_cast<size_t>(index)] = text; }

    QString Language_Version = QStringLiteral("NO VER.");

private:
    std::vector<QString> texts_;
};

// The built-in English text of an index (a single blank for an index no block uses).
QString Default_UI_Text(int index);

// Rebuilds the table for settings.language from the LANGUAGE folder; falls back to English.lng,
// then to the defaults, setting settings.language to "English" when the chosen file is missing.
// A file that is there but refused (not a regular file, too big, unreadable) counts as missing,
// and the error names it; the table then holds the fallback all the same, so the program goes on
// with it and only says why. When English.lng is refused as well, its line follows in the text.
Result<void> Load_Language(UI_Text_Table& table, Application_Settings& settings, const QString& language_folder);
// The same over several folders, the first holding a file of that name winning (the user's
// folder before the shipped one).
Result<void> Load_Language(UI_Text_Table& table, Application_Settings& settings, const QStringList& language_folders);

// Overlays one language file on the table as it stands (no reset). A file that cannot be read is
// the error's file, with the table left as it was.
Result<void> Read_Language_File(UI_Text_Table& table, const QString& path);
