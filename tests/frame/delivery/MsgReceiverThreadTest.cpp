// A receiver destroyed on the user-interface thread while a centre thread is delivering to it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <ZarnFrame/MsgReceiver.h>

#include "FakeKernel.h"
#include "TestWindow.h"

namespace {

using Zarn::Kernel::MsgReceiver;
using Zarn::Utility::MakeShared;
using namespace ZarnTest;
using namespace std::chrono_literals;

constexpr std::uint32_t kId = 58007160;

// What the delivery saw; it outlives the receiver.
struct Seen {
    std::promise<void> entered;
    std::promise<void> finish;
    std::atomic<bool> destroying{false};
    std::atomic<bool> detached{false};
    std::atomic<int> deliveries{0};
    bool timedOut = false;
    bool posted = false;
    bool destroyingDuringDelivery = false;
    bool detachedDuringDelivery = false;
};

// Holds its delivery until told to finish.
class SlowReceiver : public MsgReceiver {
public:
    SlowReceiver(HWND window, Seen& seen) : m_window(window), m_seen(seen), m_finish(seen.finish.get_future()) {}
    ~SlowReceiver() override
    {
        m_seen.destroying = true;
        DetachHandler();
        m_seen.detached = true;
    }

    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        if (++m_seen.deliveries > 1)
            return;
        m_seen.entered.set_value();
        m_seen.timedOut = m_finish.wait_for(30s) != std::future_status::ready;
        // The window's thread is inside the destructor now, waiting for this call: posting to
        // it must neither block nor find the receiver half gone.
        m_seen.destroyingDuringDelivery = m_seen.destroying;
        m_seen.posted = PostItem(m_window, static_cast<std::int32_t>(id), data);
        m_seen.detachedDuringDelivery = m_seen.detached;
    }

private:
    HWND m_window;
    Seen& m_seen;
    std::future<void> m_finish;
};

TEST(MsgReceiverThreadTest, DestructionWaitsForTheDeliveryInProgressAndDropsLaterOnes)
{
    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    kernel->normal = MakeShared<FakeCentre>();
    KernelScope scope(kernel.GetRaw());
    TestWindow window;
    Seen seen;

    auto receiver = std::make_unique<SlowReceiver>(window.Hwnd(), seen);
    receiver->GetMsgHandler()->SubscribeNormal(kId);
    // What a centre holds while delivering: the handler outlives the receiver.
    Handle<Zarn::Kernel::MsgHandler> handler = receiver->GetMsgHandler();

    std::thread centre([&] { kernel->normal->Deliver(kId, Json::Value("step")); });
    ASSERT_EQ(seen.entered.get_future().wait_for(30s), std::future_status::ready);

    // Lets the delivery go once the destructor has begun.
    std::thread release([&] {
        while (!seen.destroying)
            std::this_thread::yield();
        seen.finish.set_value();
    });
    receiver.reset(); // waits in the detach until the delivery has finished
    centre.join();
    release.join();

    EXPECT_FALSE(seen.timedOut);
    EXPECT_TRUE(seen.destroyingDuringDelivery);
    EXPECT_TRUE(seen.posted);
    EXPECT_FALSE(seen.detachedDuringDelivery) << "the detach returned while a delivery was running";
    EXPECT_EQ(kernel->normal->SubscriberCount(kId), 0u);

    // A late delivery to the surviving handler finds no owner; the hand-over queued for the
    // window names a pool that is gone and is never taken.
    handler->OnZarnNotify(kId, Json::Value("late"), Json::Value());
    EXPECT_EQ(seen.deliveries, 1);
    window.Pump().Idle();
}

} // namespace
