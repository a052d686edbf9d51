// What the engine's thread leaves for an object on another thread (the prober's rows, the walker's
// objects), handed on in batches: one wake-up per batch, not one event per item, so that a probe of
// 900 rows does not queue 900 events in front of the user's keys, and one batch per interval at most.
#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

template <class Item, class End>
class Batch_Inbox {
public:
    // `flush` runs on `owner`'s thread when a batch is due; it calls Take. With `end_at_once` the end
    // of a run is handed on as it comes, else it waits for the interval like any item.
    Batch_Inbox(QObject* owner, int interval_ms, bool end_at_once, std::function<void()> flush)
        : owner_(owner), interval_ms_(interval_ms), end_at_once_(end_at_once), flush_(std::move(flush))
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, owner_, [this] { flush_(); });
        since_flush_.start();
    }

    // On the owner's thread.

    // Takes the items of a new run from now on and returns its number; drops what is here.
    uint64_t Open()
    {
        const std::lock_guard lock(mutex_);
        number_ = next_number_++;
        Clear();
        return number_;
    }

    // Takes no more; drops what is here.
    void Close()
    {
        {
            const std::lock_guard lock(mutex_);
            number_ = 0;
            Clear();
        }
        timer_.stop();
    }

    struct Batch {
        std::vector<Item> items;
        bool finished = false;
        End end{};
    };
    // What came since the last batch, and whether the run has ended; nothing once closed.
    std::optional<Batch> Take()
    {
        Batch batch;
        {
            const std::lock_guard lock(mutex_);
            if (number_ == 0)
                return std::nullopt;
            batch.items.swap(items_);
            batch.finished = finished_;
            batch.end = end_;
            woken_ = false;
        }
        timer_.stop();
        since_flush_.restart();
        return batch;
    }

    // Hands on what came: `items` with the batch, if any, then `ended` with the end when the run
    // `running` (the engine's id, 0 when none runs) has ended, which sets `running` to 0. A slot
    // of `items` may have stopped the run or started the next one: then its end is not said.
    template <class On_Items, class On_End>
    void Hand_On(uint64_t& running, On_Items items, On_End ended)
    {
        const uint64_t run = running;
        if (!run)
            return;
        std::optional<Batch> batch = Take();
        if (!batch)
            return;
        if (!batch->items.empty())
            items(batch->items);
        if (batch->finished && running == run) {
            Close();
            running = 0;
            ended(batch->end);
        }
    }

    // On the engine's thread: what run `number` found, and how it ended. What comes for a run that
    // is closed, or that another one followed, is dropped here.

    void Add(uint64_t number, std::vector<Item>&& items)
    {
        const std::lock_guard lock(mutex_);
        if (number_ != number)
            return;
        if (items_.empty())
            items_ = std::move(items);
        else
            items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        Wake();
    }

    void Add(uint64_t number, const Item& item)
    {
        const std::lock_guard lock(mutex_);
        if (number_ != number)
            return;
        items_.push_back(item);
        Wake();
    }

    void Finish(uint64_t number, End end)
    {
        const std::lock_guard lock(mutex_);
        if (number_ != number)
            return;
        finished_ = true;
        end_ = std::move(end);
        Wake();
    }

private:
    void Clear()
    {
        items_ = {};
        finished_ = false;
        end_ = End{};
        woken_ = false;
    }

    // Under the lock. One wake-up is on its way until Take: it takes everything in here.
    void Wake()
    {
        if (!std::exchange(woken_, true))
            QMetaObject::invokeMethod(owner_, [this] { Woken(); }, Qt::QueuedConnection);
    }

    void Woken()
    {
        if (end_at_once_) {
            bool finished = false;
            {
                const std::lock_guard lock(mutex_);
                finished = finished_;
            }
            if (finished) {
                flush_();
                return;
            }
        }
        if (timer_.isActive())
            return;
        const qint64 wait = interval_ms_ - since_flush_.elapsed();
        if (wait <= 0)
            flush_();
        else
            timer_.start(static_cast<int>(wait));
    }

    QObject* owner_;
    const int interval_ms_;
    const bool end_at_once_;
    std::function<void()> flush_;
    QTimer timer_;
    QElapsedTimer since_flush_;

    std::mutex mutex_;
    uint64_t number_ = 0; // the run whose items are taken; 0 takes none
    uint64_t next_number_ = 1;
    std::vector<Item> items_;
    bool finished_ = false;
    End end_{};
    bool woken_ = false;
};
