// net-snmp's state belongs to one thread: jobs reach it from any thread, a job that calls again runs
// at once instead of waiting for itself, and MIB code run anywhere else stops a Debug build.
#include "snmp/mib_modules.h"
#include "snmp/mib_translator.h"
#include "snmp/net_snmp_owner.h"
#include "snmp/net_snmp_thread.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

TEST(Net_SNMP_Thread, runs_the_jobs_of_every_thread_on_the_owner_in_the_order_each_left_them)
{
    Net_SNMP_Thread& owner = Net_SNMP_Thread::Instance();
    std::mutex mutex;
    std::vector<std::pair<int, int>> ran; // poster, job
    bool all_on_owner = true;
    std::vector<std::thread> posters;
    for (int poster = 0; poster < 4; ++poster)
        posters.emplace_back([&, poster] {
            for (int job = 0; job < 50; ++job)
                owner.Post([&, poster, job] {
                    const std::lock_guard lock(mutex);
                    all_on_owner = all_on_owner && On_Net_SNMP_Owner_Thread();
                    ran.emplace_back(poster, job);
                });
        });
    for (std::thread& t : posters)
        t.join();
    bool nested_ran = false;
    owner.Call([&] { owner.Call([&] { nested_ran = true; }); });

    EXPECT_FALSE(On_Net_SNMP_Owner_Thread());
    EXPECT_TRUE(nested_ran);
    const std::lock_guard lock(mutex);
    EXPECT_TRUE(all_on_owner);
    ASSERT_EQ(ran.size(), 200u);
    std::vector<int> next(4, 0);
    for (const auto& [poster, job] : ran)
        EXPECT_EQ(job, next[static_cast<size_t>(poster)]++) << "poster " << poster;
}

TEST(Net_SNMP_Owner_DeathTest, mib_code_called_off_the_owner_thread_stops_a_debug_build)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "the check is the Debug build's";
#else
    // The owner thread is running in this process: the child starts afresh rather than fork it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Net_SNMP_Thread::Instance().Call([] {});
    EXPECT_DEATH(Read_All_MIB_Modules(), "Read_All_MIB_Modules: net-snmp's state used off its owner thread");
    EXPECT_DEATH(Translate_OID_On_Owner_Thread(QStringLiteral("sysDescr.0"), {}),
                 "Translate_OID_On_Owner_Thread: net-snmp's state used off its owner thread");
    EXPECT_DEATH(Load_MIB_Modules({}), "Load_MIB_Modules: net-snmp's state used off its owner thread");
    // On the owner thread the same calls run.
    bool ran = false;
    Net_SNMP_Thread::Instance().Call([&] {
        Read_All_MIB_Modules();
        Load_MIB_Modules({});
        [[maybe_unused]] const auto translated = Translate_OID_On_Owner_Thread(QStringLiteral("1.3.6.1.2.1.1.1.0"), {});
        ran = true;
    });
    EXPECT_TRUE(ran);
#endif
}
