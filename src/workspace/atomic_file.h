// Files are replaced whole or not at all: a failed save never destroys the previous file.
#pragma once

#include <QByteArray>
#include <QString>

// Writes to a temporary file beside `path` and renames it over the old one.
// On failure returns false and puts the system's description in *error.
bool Write_File_Atomically(const QString& path, const QByteArray& bytes, QString* error);
