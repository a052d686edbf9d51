#include "editors/mib_row_checks.h"

#include "snmp/mib_checks.h"
#include "snmp/off_gui_thread.h"

MIB_Row_Checks::MIB_Row_Checks(const UI_Text_Table& texts, QObject* parent) : QObject(parent), texts_(texts)
{
    connect(&watcher_, &QFutureWatcher<Objects>::finished, this, [this] {
        // A result of an earlier Load that a later one replaced is not taken.
        if (watcher_.future().resultCount() > 0)
            Take(watcher_.future().result());
    });
}

MIB_Row_Checks::~MIB_Row_Checks()
{
    // A reading on its way must not run on into the end of the program, where net-snmp goes.
    watcher_.waitForFinished();
}

void MIB_Row_Checks::Load(const QStringList& folders)
{
    if (folders_ == folders)
        return;
    folders_ = folders;
    checks_.reset();
    objects_.reset();
    if (folders.isEmpty()) {
        watcher_.setFuture(QFuture<Objects>());
        emit Ready();
        return;
    }
    watcher_.setFuture(Read_Off_GUI_Thread([folders]() -> Objects {
        return std::make_shared<const MIB_Objects>(Read_MIB_Objects(folders, false));
    }));
}

void MIB_Row_Checks::Take(const Objects& objects)
{
    objects_ = objects;
    checks_ = std::make_unique<MIB_Checks>(objects_->objects);
    checks_->Set_Not_Linked(MIB_Not_Linked_Line(*objects_, texts_));
    emit Ready();
}

QString MIB_Row_Checks::Warning(const SNMP_Request& row, int field) const
{
    return checks_ ? checks_->Cell_Warning(row, field, texts_) : QString();
}
