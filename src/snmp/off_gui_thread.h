// The one way a window reads MIB objects or translates an OID without waiting for it.
#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

// Runs `read` on a pool worker and returns at once; the future holds its result. The MIB functions
// hand their work to net-snmp's owner thread themselves, so the worker only waits for that thread
// and never touches net-snmp's state.
template <class Read>
auto Read_Off_GUI_Thread(Read read) -> QFuture<decltype(read())>
{
    using Value = decltype(read());
    auto promise = std::make_shared<QPromise<Value>>();
    QFuture<Value> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, read = std::move(read)]() mutable {
        promise->addResult(read());
        promise->finish();
    });
    return future;
}
