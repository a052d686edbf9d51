// Reading the version the maker's server publishes and comparing it with this program's.
#pragma once

#include "workspace/product_identity.h"

#include <QByteArray>
#include <QString>

// "1.103" and "VER. 1.103" give 1103: the part after the first blank, its characters 1, 3, 4
// and 5 as a decimal number (the second one is skipped whatever it is); -1 when unreadable.
int Conv_Version(const QString& text);

// True only when the reply of the version query names a version newer than `local_version`.
// "VER. 0.000" means the server knows no version and is never compared.
bool Is_Newer_Version(const QByteArray& reply, const QString& local_version = QString::fromLatin1(Software_Version));
