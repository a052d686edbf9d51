#include "editors/mib_row_checks.h"

#include "snmp/mib_checks.h"

#include <QPromise>
#include <QThreadPool>

MIB_Row_Checks::MIB_Row_Checks(const UI_Text_Table& texts, QObject* parent) : QObject(parent), texts_(texts)
{
    connect(&watcher_, &QFutureWatcher<Objects>::finished, this, [this] {
        // A result of an earlier Load that a later one replaced is not taken.
        if (watcher_.future().resultCount() > 0)
            Take(watcher_.future().result());
    });
}

MIB_Row_Checks::~MIB_Row_Checks() = default;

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
    // net-snmp's owner thread runs the reading; this worker only waits for it, so the GUI never does.
    auto promise = std::make_shared<QPromise<Objects>>();
    watcher_.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, folders] {
        promise->addResult(std::make_shared<const MIB_Objects>(Read_MIB_Objects(folders, false)));
        promise->finish();
    });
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
