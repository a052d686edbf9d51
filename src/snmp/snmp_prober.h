// The seam between the program and the agents: runs probes without blocking the event loop.
#pragma once

#include "snmp/probe_options.h"
#include "snmp/probe_request.h"
#include "snmp/probe_result.h"

#include <QObject>
#include <memory>
#include <vector>

class SNMP_Prober : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts probing and returns at once; a probe still running is cancelled first.
    virtual void Start(const std::vector<Probe_Request>& requests, const Probe_Options& options) = 0;
    // Stops at once: no Rows_Done of this probe comes after it; Finished(true) is emitted.
    virtual void Cancel() = 0;
    virtual bool Running() const = 0;

signals:
    // Results come in batches of what arrived since the last one, a few per second at most, so
    // that a window follows a whole table without a relayout per row.
    void Rows_Done(const std::vector<Probe_Result>& results);
    void Progress(int done, int total);
    void Finished(bool cancelled);
};

// Probes with net-snmp; the answers arrive through the event loop of the thread that created it.
std::unique_ptr<SNMP_Prober> Make_Net_SNMP_Prober(QObject* parent = nullptr);
