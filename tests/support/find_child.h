// Reaches a control inside a window by the object name the window gave it.
#pragma once

#include <QObject>
#include <QString>

// A missing or renamed control stops the test at once, naming it, rather than at a null pointer.
template <class T>
T* Child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no %s", qPrintable(parent.objectName()), name);
    return found;
}
