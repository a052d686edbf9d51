// The code page older Windows programs write text in, for the files that come from them.
#pragma once

#include <QByteArrayView>
#include <QString>

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; Qt without ICU has no decoder for it. The
// five bytes Windows leaves undefined keep their Latin-1 (control) meaning, as Windows maps them.
QString From_Windows_1252(QByteArrayView bytes);
