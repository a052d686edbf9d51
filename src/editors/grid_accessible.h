// A screen reader's view of the request grid. Qt's own reads a check box cell as a plain cell whose
// check state this desktop's bridge does not pass on, and offers "Toggle" (a selection switch) on
// every cell. Here a check box cell is a check box with its state, and it alone has an action,
// which ticks or clears it as Space does.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: the interface of a Grid_Table_View.
QAccessibleInterface* Grid_Accessible_Factory(const QString& class_name, QObject* object);
