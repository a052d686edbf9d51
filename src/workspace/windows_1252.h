// The code page older Windows programs write text in, for the files that come from them.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; Qt without ICU has no decoder for it. The
// five bytes Windows leaves undefined keep their Latin-1 (control) meaning, as Windows maps them.
QString From_Windows_1252(QByteArrayView bytes);

// The UTF-8 text that a spreadsheet showed as Windows-1252 characters ("CaffÃ¨" for "Caffè"), read
// back; none when the characters are no such reading. The five bytes Windows leaves undefined may
// stand as their control characters or, as LibreOffice shows them, as U+F181 and the like.
std::optional<QString> Undo_Windows_1252_Reading(QStringView text);
