/*
 * The tests check that one thread can take the lock repeatedly, that other threads get it only
 * after as many unlocks, and that nested guards protect a shared counter.
 */
#include "ZarnUtility/RecursiveLock.h"

#include <thread>

#include <gtest/gtest.h>

using Zarn::Utility::RecursiveLock;

namespace {

TEST(RecursiveLockTest, HolderMayReenterAndOthersWaitForTheLastLeave)
{
    RecursiveLock lock;
    lock.Lock();
    lock.Lock();
    EXPECT_EQ(lock.Depth(), 2);
    // Starts true, so the first false must have come from the other thread's TryLock.
    bool otherGot = true;
    std::thread([&] { otherGot = lock.TryLock(); }).join();
    EXPECT_FALSE(otherGot);
    lock.Unlock();
    std::thread([&] { otherGot = lock.TryLock(); }).join();
    EXPECT_FALSE(otherGot) << "still held once";
    lock.Unlock();
    EXPECT_EQ(lock.Depth(), 0);
    std::thread([&] {
        otherGot = lock.TryLock();
        if (otherGot)
            lock.Unlock();
    }).join();
    EXPECT_TRUE(otherGot);
}

TEST(RecursiveLockTest, CountsStayExactUnderContention)
{
    RecursiveLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                RecursiveLock::Guard outer(lock);
                // The second guard re-enters on every pass; 4 threads times 10000 passes must give
                // exactly 40000.
                RecursiveLock::Guard inner(lock);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 40000);
}

} // namespace
