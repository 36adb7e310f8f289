// Message centre behaviour with delivery on the test's own thread (Drain).
#include <stdexcept>

#include <gtest/gtest.h>

#include <ZarnHost/MsgCentre.h>
#include <ZarnUtility/Handle.h>

#include "RecordingHandler.h"

namespace {

using Zarn::Host::MsgCentre;
using Zarn::Host::Testing::RecordingHandler;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

// ReceivedSoFar returns a copy made under the handler's lock, so the loop walks a snapshot. Bodies
// come out in arrival order, repeats included, and the tests compare them with the order of
// sending.
std::vector<int> Bodies(const RecordingHandler& handler)
{
    std::vector<int> bodies;
    for (const auto& r : handler.ReceivedSoFar())
        bodies.push_back(r.data.asInt());
    return bodies;
}

// Gives each test a new centre in Manual mode and one handler with no subscription yet. Nothing
// reaches the handler until the test calls Drain, which is what makes the queue's state between
// calls observable.
class ManualCentre : public ::testing::Test {
protected:
    MsgCentre centre{"Zarn.MsgCenter.Normal", MsgCentre::Delivery::Manual};
    Handle<RecordingHandler> handler = MakeShared<RecordingHandler>();
};

TEST_F(ManualCentre, DeliversInSendingOrderOnlyWhenDrained)
{
    centre.Subscribe(7, handler);
    centre.Subscribe(8, handler);
    centre.Notify(7, 1, 0);
    centre.Broadcast(8, 2, 0);
    centre.Signal(7, 3, 0);
    centre.Notify(9, 4, 0); // nobody listens
    EXPECT_TRUE(handler->ReceivedSoFar().empty());
    // Drain counts messages taken off the queue, not deliveries. The message for id 9 has no
    // subscriber yet is counted, so the result is 4 while three bodies arrive.
    EXPECT_EQ(centre.Drain(), 4u);
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{1, 2, 3}));
    for (const auto& r : handler->ReceivedSoFar())
        EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(ManualCentre, SubscribingTwiceDeliversTwiceAndUnsubscribeRemovesOne)
{
    centre.Subscribe(7, handler);
    centre.Subscribe(7, handler);
    centre.Notify(7, 1, 0);
    centre.Drain();
    // Subscriptions are counted, not merged. Message 1 reaches the handler twice, this call takes
    // away one of the two entries, and message 2 then arrives once, which gives 1, 1, 2.
    centre.Unsubscribe(7, handler);
    centre.Notify(7, 2, 0);
    centre.Drain();
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{1, 1, 2}));
}

TEST_F(ManualCentre, QueuedSignalIsReplacedByTheNewerStateNotifyIsNot)
{
    centre.Subscribe(7, handler);
    centre.Subscribe(8, handler);
    centre.Signal(7, 1, 0);
    centre.Notify(8, 10, 0);
    centre.Signal(7, 2, 0);
    centre.Notify(8, 11, 0);
    centre.Drain();
    // The signal keeps its place in the queue with the newest body.
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{2, 10, 11}));
    // The earlier signal has left the queue by now, so there is nothing to replace and this one is
    // queued and delivered on its own.
    centre.Signal(7, 3, 0);
    centre.Drain();
    EXPECT_EQ(Bodies(*handler).back(), 3);
}

TEST_F(ManualCentre, BroadcastReachesThePeerCentreNotifyDoesNot)
{
    MsgCentre peer("Zarn.MsgCenter.HighPerformance", MsgCentre::Delivery::Manual);
    // The link is a plain pointer in each direction. With both set, a broadcast that bounced back
    // would show up as a second 2 in the sender's list.
    centre.SetPeer(&peer);
    peer.SetPeer(&centre);
    auto other = MakeShared<RecordingHandler>();
    peer.Subscribe(5, other);
    centre.Subscribe(5, handler);
    centre.Notify(5, 1, 0);
    centre.Broadcast(5, 2, 0);
    centre.Drain();
    peer.Drain();
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{1, 2}));
    EXPECT_EQ(Bodies(*other), (std::vector<int>{2}));
    // The peer is a local and dies before the fixture's centre, so both links are cut while both
    // centres still exist.
    centre.SetPeer(nullptr);
    peer.SetPeer(nullptr);
}

TEST_F(ManualCentre, HandlerUnsubscribingItselfDuringDeliveryGetsNothingMore)
{
    // The order of subscription matters: this handler has to run first so that its action can
    // remove the later one before that one's turn.
    centre.Subscribe(7, handler);
    auto later = MakeShared<RecordingHandler>();
    centre.Subscribe(7, later);
    handler->onNotify = [&](std::uint32_t, const Json::Value&) {
        centre.Unsubscribe(7, handler); // must not wait for itself
        centre.Unsubscribe(7, later);   // taken out before its turn in this very delivery
    };
    centre.Notify(7, 1, 0);
    centre.Notify(7, 2, 0);
    centre.Drain();
    // Message 1 was delivered to this handler before the removal took effect. Message 2 was
    // already queued, but its receivers are looked up at delivery time, when none are left.
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{1}));
    EXPECT_TRUE(later->ReceivedSoFar().empty());
    EXPECT_EQ(centre.SubscriberCount(7), 0u);
}

TEST_F(ManualCentre, MessagesSentDuringADeliveryComeAfterItInOrder)
{
    centre.Subscribe(7, handler);
    handler->onNotify = [&](std::uint32_t, const Json::Value& data) {
        if (data.asInt() == 1) {
            centre.Notify(7, 3, 0);
            // The outer Drain is still delivering message 1 here. If the nested call delivered
            // anything, 2 and 3 would arrive inside the delivery of 1.
            EXPECT_EQ(centre.Drain(), 0u); // a nested drain must not overtake message 2
        }
    };
    centre.Notify(7, 1, 0);
    centre.Notify(7, 2, 0);
    // Message 3 was added while the drain was running and is still counted, behind message 2 which
    // was queued earlier.
    EXPECT_EQ(centre.Drain(), 3u);
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{1, 2, 3}));
}

TEST_F(ManualCentre, AThrowingHandlerIsReportedAndTheOthersStillGetTheMessage)
{
    std::vector<std::string> reports;
    centre.SetErrorReporter([&](const std::string& text) { reports.push_back(text); });
    auto thrower = MakeShared<RecordingHandler>();
    thrower->onNotify = [](std::uint32_t, const Json::Value&) { throw std::runtime_error("boom"); };
    // The throwing handler is subscribed first, so its exception comes before the other handler's
    // turn and would cut it off if it escaped the delivery loop.
    centre.Subscribe(7, thrower);
    centre.Subscribe(7, handler);
    centre.Notify(7, 1, 0);
    centre.Drain();
    EXPECT_EQ(Bodies(*handler), (std::vector<int>{1}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("boom"), std::string::npos);
}

TEST_F(ManualCentre, DrainStopsAtItsLimitSoASelfFeedingHandlerCannotHang)
{
    centre.Subscribe(7, handler);
    handler->onNotify = [&](std::uint32_t, const Json::Value& data) { centre.Notify(7, data.asInt() + 1, 0); };
    centre.Notify(7, 0, 0);
    // Every delivery queues one more message, so the queue does not run dry. Bodies 0 to 49 use up
    // the limit of 50, and body 50 stays behind as the one pending message.
    EXPECT_EQ(centre.Drain(50), 50u);
    EXPECT_EQ(centre.Pending(), 1u);
}

TEST_F(ManualCentre, TheStepAfterAMessageRunsOnceEveryHandlerHadIt)
{
    std::vector<std::string> seen;
    auto second = MakeShared<RecordingHandler>();
    handler->onNotify = [&](std::uint32_t, const Json::Value&) { seen.push_back("first"); };
    second->onNotify = [&](std::uint32_t, const Json::Value&) {
        seen.push_back("second");
        centre.Notify(8, 2, 0); // sent from a delivery: after the step
    };
    centre.Subscribe(7, handler);
    centre.Subscribe(7, second);
    centre.Subscribe(8, handler);
    centre.NotifyThen(7, 1, [&] { seen.push_back("then"); });
    EXPECT_TRUE(seen.empty());
    centre.Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "then", "first"}));

    // A throwing step is reported like a throwing handler; a stopped centre never runs it.
    std::vector<std::string> reports;
    centre.SetErrorReporter([&](const std::string& text) { reports.push_back(text); });
    centre.NotifyThen(9, 0, [] { throw std::runtime_error("late"); });
    centre.Drain();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("late"), std::string::npos);
    bool ran = false;
    centre.NotifyThen(7, 3, [&] { ran = true; });
    centre.Stop();
    centre.Drain();
    EXPECT_FALSE(ran);
}

TEST_F(ManualCentre, StoppedCentreDropsMessagesAndReleasesHandlers)
{
    centre.Subscribe(7, handler);
    // One reference belongs to the fixture and one to the subscription. Stop has to give back the
    // second, so the count falls to 1 without an Unsubscribe.
    EXPECT_EQ(handler->GetRef(), 2);
    centre.Notify(7, 1, 0);
    centre.Stop();
    EXPECT_EQ(handler->GetRef(), 1);
    centre.Notify(7, 2, 0);
    // Covers both cases at once: message 1 was queued before Stop and discarded by it, and message
    // 2 was sent afterwards and not accepted.
    EXPECT_EQ(centre.Drain(), 0u);
    EXPECT_TRUE(handler->ReceivedSoFar().empty());
}

} // namespace
