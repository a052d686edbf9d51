// The inbox between the engine's thread and the prober's or walker's: what comes for a run that was
// closed or replaced never reaches the object, and a slot that starts the next run while a batch is
// handed on does not get the old run's end.
#include "snmp/batch_inbox.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Batch_Inbox, hands_on_only_the_running_runs_items_and_end)
{
    QObject owner;
    std::vector<int> taken;
    std::vector<int> ends;
    uint64_t running = 0;
    uint64_t next = 0;
    QEventLoop handed_on;
    Batch_Inbox<int, int>* inbox_of_flush = nullptr;
    Batch_Inbox<int, int> inbox(&owner, 0, true, [&] {
        inbox_of_flush->Hand_On(
            running,
            [&](const std::vector<int>& items) {
                taken.insert(taken.end(), items.begin(), items.end());
                if (next == 0) {
                    // A slot starts the next run before the first one's end is said.
                    next = inbox_of_flush->Open();
                    running = 200;
                }
            },
            [&](int end) { ends.push_back(end); });
        handed_on.quit();
    });
    inbox_of_flush = &inbox;
    const auto wait = [&] {
        QTimer::singleShot(5000, &handed_on, &QEventLoop::quit);
        handed_on.exec();
    };

    uint64_t first = inbox.Open();
    running = 100;
    inbox.Close(); // a cancelled run: what it still sends is dropped
    std::thread([&] { inbox.Add(first, 1); }).join();
    first = inbox.Open();
    std::thread([&] {
        inbox.Add(first, std::vector<int>{2, 3});
        inbox.Finish(first, 10);
    }).join();
    wait();
    EXPECT_EQ(taken, (std::vector<int>{2, 3}));
    EXPECT_TRUE(ends.empty()) << "the end of a run the slot replaced";
    EXPECT_EQ(running, 200u);

    std::thread([&] {
        inbox.Add(first, 4); // late, of the replaced run
        inbox.Add(next, 5);
        inbox.Finish(next, 20);
    }).join();
    wait();
    EXPECT_EQ(taken, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(ends, std::vector<int>{20});
    EXPECT_EQ(running, 0u);
}
