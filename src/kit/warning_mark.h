// The one colour that marks a value the device will not receive as typed, in every editor.
#pragma once

#include <QColor>

inline const QColor Warning_Mark_Colour(0xFF, 0xE8, 0x70); // yellow
