// Files are replaced whole or not at all: a failed save never destroys the previous file.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QString>

// A character device at the path: a file the user named may be one (a terminal, a pipe's end), a
// project's own file never is, and writing into it would keep nothing.
enum class Device_Target { Written_Into, Refused };

// Writes to a temporary file beside `path` and renames it over the old one. A failure names
// `path` as the error's file, with the system's description as its text. A folder, a FIFO or a
// socket at the path is refused, and so is a device unless it is to be written into.
Result<void> Write_File_Atomically(const QString& path, const QByteArray& bytes,
                                   Device_Target devices = Device_Target::Written_Into);
