// The request editor's marks from the MIB modules: their objects are read off the GUI thread, once
// per editor and MIB folder, and each cell is then checked as it is drawn.
#pragma once

#include "snmp/mib_objects.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class MIB_Checks;
class UI_Text_Table;
struct SNMP_Request;

class MIB_Row_Checks : public QObject {
    Q_OBJECT
public:
    MIB_Row_Checks(const UI_Text_Table& texts, QObject* parent = nullptr);
    ~MIB_Row_Checks() override;

    // Starts reading the modules of net-snmp's path and `folders` and returns at once; Ready follows.
    // The same folders again read nothing; no folder checks nothing (the standard modules alone know
    // no device's objects).
    void Load(const QStringList& folders);

    // Why the cell of an enabled row does not fit the MIB objects; empty while
    // they are being read.
    QString Warning(const SNMP_Request& row, int field) const;

signals:
    // The objects of the last Load are in: the marks may have changed.
    void Ready();

private:
    using Objects = std::shared_ptr<const MIB_Objects>;
    void Take(const Objects& objects);

    const UI_Text_Table& texts_;
    std::optional<QStringList> folders_;
    Objects objects_;
    std::unique_ptr<MIB_Checks> checks_;
    QFutureWatcher<Objects> watcher_;
};
