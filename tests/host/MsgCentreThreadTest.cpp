// Message centres delivering on their own threads: order, threads, and unsubscribing while a
// delivery to that handler is running.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <ZarnHost/MsgCentre.h>
#include <ZarnUtility/Handle.h>

#include "RecordingHandler.h"

namespace {

using Zarn::Host::MsgCentre;
using Zarn::Host::Testing::RecordingHandler;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

// A one-shot gate a delivery can wait on.
class Gate {
public:
    void Open()
    {
        // The flag changes under the mutex, so a waiter cannot test it, find it false and go to
        // sleep just after the notification has passed.
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate handles an Open that came before the Wait as well as spurious wake-ups.
        // Since m_open is not set back, later waits return at once.
        m_changed.wait(lock, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

TEST(MsgCentreThreads, EachCentreDeliversOnItsOwnThreadInSendingOrder)
{
    MsgCentre normal("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    MsgCentre fast("Zarn.MsgCenter.HighPerformance", MsgCentre::Delivery::OwnThread);
    auto a = MakeShared<RecordingHandler>();
    auto b = MakeShared<RecordingHandler>();
    normal.Subscribe(1, a);
    fast.Subscribe(1, b);
    constexpr int kCount = 2000;
    // A single thread sends to both centres in turn, so each centre has one well-defined sending
    // order to be compared with the order of arrival.
    std::thread sender([&] {
        for (int i = 0; i < kCount; ++i) {
            normal.Notify(1, i, 0);
            fast.Notify(1, i, 0);
        }
    });
    // Joining first guarantees that all messages are queued before WaitIdle is called. Otherwise a
    // centre could be idle for a moment between two sends and the wait would end too early.
    sender.join();
    normal.WaitIdle();
    fast.WaitIdle();

    for (const auto* handler : {a.GetRaw(), b.GetRaw()}) {
        const auto received = handler->ReceivedSoFar();
        ASSERT_EQ(received.size(), static_cast<std::size_t>(kCount));
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(received[i].data.asInt(), i);
        EXPECT_NE(received.front().thread, std::this_thread::get_id());
        EXPECT_NE(received.front().thread, sender.get_id());
        EXPECT_EQ(received.front().thread, received.back().thread);
    }
    // Both handlers got the same numbers from the same sender, so differing thread ids show that
    // the centres do not share a delivery thread.
    EXPECT_NE(a->ReceivedSoFar().front().thread, b->ReceivedSoFar().front().thread);
}

TEST(MsgCentreThreads, UnsubscribeWaitsOutADeliveryInProgress)
{
    MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    auto handler = MakeShared<RecordingHandler>();
    // The first gate tells the test that the callback has begun, and the second holds the callback
    // there until the test lets it finish.
    Gate entered, release;
    std::atomic<bool> unsubscribed{false};
    std::atomic<bool> finishedBeforeUnsubscribeReturned{false};
    handler->onNotify = [&](std::uint32_t, const Json::Value&) {
        entered.Open();
        release.Wait();
        // Runs as the last step of the delivery. The flag it reads is set after Unsubscribe
        // returns, so finding it still false means that the delivery ended first.
        finishedBeforeUnsubscribeReturned = !unsubscribed.load();
    };
    centre.Subscribe(3, handler);
    centre.Notify(3, 1, 0);
    entered.Wait();

    std::thread unsubscriber([&] {
        centre.Unsubscribe(3, handler);
        unsubscribed = true;
    });
    // Once the subscription is gone the unsubscriber is waiting for the delivery; give a faulty
    // centre every chance to let it return early.
    for (int guard = 0; guard < 1000000 && centre.SubscriberCount(3) != 0; ++guard)
        std::this_thread::yield();
    for (int spin = 0; spin < 10000 && !unsubscribed; ++spin)
        std::this_thread::yield();
    // The callback is still held at its gate, so an Unsubscribe that waits for running deliveries
    // cannot have returned yet.
    EXPECT_FALSE(unsubscribed.load());
    // The gate must open before the join: the unsubscriber waits for the callback and the callback
    // waits for this gate, so the other order would hang.
    release.Open();
    unsubscriber.join();
    EXPECT_TRUE(finishedBeforeUnsubscribeReturned.load());

    // With the subscription gone this message has no receiver, and the handler's total stays at
    // the one delivery it was held in.
    centre.Notify(3, 2, 0);
    centre.WaitIdle();
    EXPECT_EQ(handler->ReceivedSoFar().size(), 1u);
}

TEST(MsgCentreThreads, HandlerUnsubscribingItselfOnTheCentreThreadDoesNotDeadlock)
{
    MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    auto handler = MakeShared<RecordingHandler>();
    // Unsubscribe is called here from within the delivery it would normally wait for. It must
    // recognise its own delivery thread, since waiting there could not end. Message 2 then finds
    // no subscriber.
    handler->onNotify = [&](std::uint32_t, const Json::Value&) { centre.Unsubscribe(3, handler); };
    centre.Subscribe(3, handler);
    centre.Notify(3, 1, 0);
    centre.Notify(3, 2, 0);
    centre.WaitIdle();
    EXPECT_EQ(handler->ReceivedSoFar().size(), 1u);
}

TEST(MsgCentreThreads, HandlerMayBeDroppedOnceUnsubscribeReturns)
{
    MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    std::atomic<int> calls{0};
    std::thread sender;
    {
        auto handler = MakeShared<RecordingHandler>();
        handler->onNotify = [&](std::uint32_t, const Json::Value&) { ++calls; };
        centre.Subscribe(4, handler);
        sender = std::thread([&] {
            for (int i = 0; i < 500; ++i)
                centre.Notify(4, i, 0);
        });
        // Waits for a first delivery so that Unsubscribe is called after deliveries have begun,
        // with the sender possibly still adding messages. The bound keeps a centre that delivers
        // nothing from hanging the test.
        for (int guard = 0; guard < 10000000 && calls.load() == 0; ++guard)
            std::this_thread::yield();
        ASSERT_GT(calls.load(), 0) << "no delivery arrived";
        centre.Unsubscribe(4, handler);
        // Read after Unsubscribe has returned, when no delivery to this handler may be running or
        // start, so the number is already final even if the sender has messages left to queue.
        const int seen = calls.load();
        // The sender must finish and the queue must empty before the count is compared, or a late
        // delivery could slip in after the check.
        sender.join();
        centre.WaitIdle();
        EXPECT_EQ(calls.load(), seen); // nothing after Unsubscribe returned
    }
    EXPECT_GT(calls.load(), 0);
}

TEST(MsgCentreThreads, AHeldCentreQueuesUntilReleased)
{
    MsgCentre centre("Zarn.MsgCenter.Normal", MsgCentre::Delivery::OwnThread);
    auto handler = MakeShared<RecordingHandler>();
    centre.Subscribe(6, handler);
    // The hold is set before the first message, so the delivery thread has no chance to take one
    // and all three must still be pending below.
    centre.SetHeld(true);
    for (int i = 0; i < 3; ++i)
        centre.Notify(6, i, 0);
    centre.WaitIdle(); // returns at once while held
    EXPECT_TRUE(handler->ReceivedSoFar().empty());
    EXPECT_EQ(centre.Pending(), 3u);
    centre.SetHeld(false);
    centre.WaitIdle();
    ASSERT_EQ(handler->ReceivedSoFar().size(), 3u);
    EXPECT_EQ(handler->ReceivedSoFar()[2].data.asInt(), 2);
}

} // namespace
