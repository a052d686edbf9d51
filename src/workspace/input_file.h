// Reading a whole file the user supplies without trusting what lies at its path.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QString>

// Far above any real file (a full 900-row request table is about 300 KB), low enough that a
// mistaken or hostile file cannot exhaust memory.
inline constexpr qint64 Project_File_Limit = 64 * 1024 * 1024;
inline constexpr qint64 Language_File_Limit = 16 * 1024 * 1024;

// The bytes, or why not with the file named.
using Input_Bytes = Result<QByteArray>;

// The bytes of `path`, which must be a regular file (a link to one is fine) of at most `max_size`
// bytes. Anything else (a folder, a device, a FIFO) is refused before it is read, and nothing here
// can block: a FIFO swapped in after the first look is caught once it is open.
Input_Bytes Read_Input_File(const QString& path, qint64 max_size);

// Same, for a file that has exactly `size` bytes; any other length is refused from the size alone.
Input_Bytes Read_Input_File_Of_Size(const QString& path, qint64 size);
