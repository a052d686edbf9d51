// The suggestions that the request editor's Community Name list offers.
#pragma once

#include <QString>
#include <QStringList>

// Shipped when the data folder holds no Community_Names.xml.
QStringList Factory_Community_Names();

// Community_Names.xml: a root element with one <Name> element per
// suggestion, in order; blank names are skipped. A missing or unreadable file gives the factory
// suggestions, without a message: the list only helps typing, any name may still be typed.
QStringList Load_Community_Names(const QString& file);
