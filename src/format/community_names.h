// The suggestions that the request editor's Community Name list offers.
#pragma once

#include "workspace/result.h"

#include <QString>
#include <QStringList>

// Shipped when the data folder holds no Community_Names.xml.
QStringList Factory_Community_Names();

// Community_Names.xml: a root element with one <Name> element per suggestion, in order; blank names
// are skipped. A missing file, or one whose first node is no element, gives the factory suggestions;
// a file that cannot be read gives its error (the caller falls back to the factory suggestions).
Result<QStringList> Load_Community_Names(const QString& file);
