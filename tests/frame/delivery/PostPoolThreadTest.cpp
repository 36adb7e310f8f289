// Producers racing on one pool: serials are drawn and window messages posted under lock A, so
// the window sees each pool's messages in serial order and finds every item once.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <ZarnFrame/PostPool.h>

#include "TestWindow.h"

namespace {

using namespace ZarnTest;

TEST(PostPoolThreadTest, RacingProducersReachTheWindowInSerialOrder)
{
    constexpr int kProducers = 3;
    constexpr int kEach = 3000; // all of them together stay below the queue's limit
    TestWindow window;
    CPostPool<int> pool;

    int outOfOrder = 0, missing = 0;
    std::int32_t last = 0;
    std::vector<int> taken;
    window.SetHook([&](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_POSTED_PLATFORM_MSG || !pool.IsPool(wParam))
            return;
        if (lParam <= last)
            ++outOfOrder;
        last = static_cast<std::int32_t>(lParam);
        int value = 0;
        if (pool.Take(static_cast<std::int32_t>(lParam), value))
            taken.push_back(value);
        else
            ++missing;
    });

    std::atomic<int> refused{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i)
                if (pool.PostTo(window.Hwnd(), p * kEach + i) == 0)
                    ++refused;
        });
    ASSERT_TRUE(window.PumpUntil([&] { return taken.size() + refused >= std::size_t(kProducers * kEach); }));
    for (auto& t : producers)
        t.join();
    window.Pump().Idle();

    EXPECT_EQ(refused, 0);
    EXPECT_EQ(outOfOrder, 0) << "window messages overtook each other";
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(std::set<int>(taken.begin(), taken.end()).size(), std::size_t(kProducers * kEach));
    EXPECT_EQ(pool.Size(), 0u);
}

} // namespace
