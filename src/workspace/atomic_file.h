// Files are replaced whole or not at all: a failed save never destroys the previous file.
#pragma once

#include "workspace/result.h"

#include <QByteArray>
#include <QString>

// Writes to a temporary file beside `path` and renames it over the old one. A failure names
// `path` as the error's file, with the system's description as its text.
Result<void> Write_File_Atomically(const QString& path, const QByteArray& bytes);
