// Walks an agent's subtree on net-snmp's owner thread without blocking the caller's event loop.
#pragma once

#include "snmp/snmp_object.h"
#include "snmp/walk_request.h"
#include "workspace/result.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Agent_Walker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a walk and returns at once; a walk still running is stopped first.
    virtual void Start(const Walk_Request& request) = 0;
    // Ends the walk at once: no Objects_Found of it comes after; Finished(Stopped) is emitted.
    virtual void Stop() = 0;
    virtual bool Running() const = 0;

signals:
    // Batches of what arrived since the last one, a few per second at most.
    void Objects_Found(const std::vector<SNMP_Object>& objects);
    void Progress(int found);
    // `detail`: the offending OID, the agent's error, net-snmp's message or a reason of our own, for
    // the text table to say; its text is empty for Stopped, and for Done unless the subtree held
    // nothing (net-snmp's words for that: no such object, past the end of the view...).
    void Finished(Walk_End end, const Error& detail);
};

std::unique_ptr<Agent_Walker> Make_Net_SNMP_Walker(QObject* parent = nullptr);

struct Walk_Result {
    std::vector<SNMP_Object> objects;
    Walk_End end = Walk_End::Done;
    Error detail;
};

// Walks to the end on the owner thread and waits: for the command line and benchmarks.
Walk_Result Walk_And_Wait(const Walk_Request& request);

// Walks and hands each answer's objects to `batch` as they arrive, on net-snmp's owner thread (so
// `batch` must not wait for the engine): memory stays flat however large the subtree, and a slow
// reader slows the walk. When `stop_fd` (-1 for none) becomes readable the walk is stopped and the
// end is Stopped; every object that arrived before was handed on. The result holds no objects.
using Walk_Batch = std::function<void(std::vector<SNMP_Object>&&)>;
Walk_Result Walk_Streaming(const Walk_Request& request, const Walk_Batch& batch, int stop_fd = -1);
