/*
 * Drives a receiver through a fake kernel and a real window on one thread. A payload delivered at
 * a fake centre passes through the receiver's handler into OnZarnNotify, which stores it with
 * PostItem and posts a message to the window. The test then takes the payload back with the wParam
 * and lParam that the window recorded. Deliver has run the callback by the time it returns, so its
 * effects are checked at once, while posted messages need PumpUntil first.
 */
#include <gtest/gtest.h>

#include <vector>

#include <ZarnFrame/MsgReceiver.h>

#include "../ParseJson.h"

#include "FakeKernel.h"
#include "TestWindow.h"

namespace {

using Zarn::Kernel::MsgReceiver;
using Zarn::Utility::MakeShared;
using namespace ZarnTest;

constexpr std::uint32_t kStepData = 58007160;

// One recorded callback, with the values copied so that they can be compared after the call has
// returned.
struct Delivery {
    std::uint32_t id;
    Json::Value data;
    Json::Value extra;
    bool ex;
};

// Records what reaches it on the centre's thread, and hands the item over to its window.
class RecordingReceiver : public MsgReceiver {
public:
    // Detaches while deliveries and posted still exist. By the time the base destructor runs,
    // those members are destroyed and the overrides can no longer be reached.
    ~RecordingReceiver() override { DetachHandler(); }

    void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override
    {
        deliveries.push_back({id, data, extra, true});
    }
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override
    {
        deliveries.push_back({id, data, extra, false});
        // Without a window a delivery is only recorded. The id cast loses nothing here: 58007160
        // is well below the 32-bit signed limit of 2147483647.
        if (window != nullptr)
            posted.push_back(PostItem(window, static_cast<std::int32_t>(id), data));
    }

    using MsgReceiver::m_itemPool;
    using MsgReceiver::m_jsonPool;
    using MsgReceiver::m_textPool;

    HWND window = nullptr;
    std::vector<Delivery> deliveries;
    // Results of PostItem in call order; it stays empty while window is null.
    std::vector<bool> posted;
};

class MsgReceiverTest : public ::testing::Test {
protected:
    MsgReceiverTest() { kernel->normal = MakeShared<FakeCentre>(); kernel->highPerformance = MakeShared<FakeCentre>(); }

    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    // Declared after kernel because it is built from its raw pointer; destruction runs in reverse,
    // so the scope ends while the kernel is still alive.
    KernelScope scope{kernel.GetRaw()};
};

TEST_F(MsgReceiverTest, DeliveriesReachTheReceiverUntilItIsDetached)
{
    auto receiver = std::make_unique<RecordingReceiver>();
    Handle<Zarn::Kernel::MsgHandler> handler = receiver->GetMsgHandler();
    ASSERT_NE(handler, nullptr);
    handler->SubscribeNormal(kStepData);
    handler->SubscribeHighPerformance(9);

    Json::Value data("body"), extra(3);
    kernel->normal->Deliver(kStepData, data, extra);
    // Calls the handler directly instead of through a centre; this is the delivery expected with
    // ex set.
    handler->OnZarnNotifyEx(9, data, extra);
    ASSERT_EQ(receiver->deliveries.size(), 2u);
    EXPECT_EQ(receiver->deliveries[0].id, kStepData);
    EXPECT_EQ(receiver->deliveries[0].data, data);
    EXPECT_EQ(receiver->deliveries[0].extra, extra);
    EXPECT_FALSE(receiver->deliveries[0].ex);
    EXPECT_TRUE(receiver->deliveries[1].ex);

    receiver->DetachHandler();
    EXPECT_EQ(receiver->GetMsgHandler(), nullptr);
    EXPECT_EQ(kernel->normal->SubscriberCount(kStepData), 0u) << "the detach unsubscribes everything";
    EXPECT_EQ(kernel->highPerformance->SubscriberCount(9), 0u);
    receiver->DetachHandler(); // a second detach does nothing

    // The handler outlives the receiver; what still reaches it is dropped.
    handler->OnZarnNotify(kStepData, data, extra);
    EXPECT_EQ(receiver->deliveries.size(), 2u);
    // The destructor detaches once more. The two calls after it only have to return, as there is
    // no receiver left to inspect.
    receiver.reset();
    handler->OnZarnNotify(kStepData, data, extra);
    handler->OnZarnNotifyEx(kStepData, data, extra);
}

TEST_F(MsgReceiverTest, APooledNotificationReachesTheWindowThread)
{
    TestWindow window;
    RecordingReceiver receiver;
    receiver.window = window.Hwnd();
    receiver.GetMsgHandler()->SubscribeNormal(kStepData);

    Json::Value reply(Json::arrayValue);
    reply.append("data");
    reply.append("extra");
    kernel->normal->Deliver(kStepData, reply);
    // The message waits in this thread's queue until the pump dispatches it to the window
    // procedure, so Posted() is empty before this.
    ASSERT_TRUE(window.PumpUntil([&] { return !window.Posted().empty(); }));

    const PostedMsg& got = window.Posted().front();
    EXPECT_EQ(got.message, WM_POSTED_PLATFORM_MSG);
    msg_item_s item;
    // The wParam identifies the pool and the lParam carries the serial of the item in it; both are
    // needed to find the payload.
    ASSERT_TRUE(receiver.TakeItem(got.wParam, got.lParam, item));
    EXPECT_EQ(item.id, static_cast<std::int32_t>(kStepData));
    // The two-element array arrives whole as the item's data; it is not split into data and extra.
    EXPECT_EQ(item.data, reply);
    EXPECT_FALSE(receiver.TakeItem(got.wParam, got.lParam, item)) << "taken once";
}

TEST_F(MsgReceiverTest, ANotificationForADeadWindowIsDropped)
{
    TestWindow window;
    RecordingReceiver receiver;
    receiver.window = window.Hwnd();
    receiver.GetMsgHandler()->SubscribeNormal(kStepData);
    // The receiver keeps the old handle value, so the delivery below tries to post to a window
    // that no longer exists.
    window.Destroy();

    kernel->normal->Deliver(kStepData, Json::Value(1));
    ASSERT_EQ(receiver.posted.size(), 1u);
    EXPECT_FALSE(receiver.posted[0]);
    // A refused post must take its item out again, since no message will ever come to collect it.
    EXPECT_EQ(receiver.m_itemPool.Size(), 0u);
}

TEST_F(MsgReceiverTest, TakingNeedsOneOfTheReceiversOwnPools)
{
    TestWindow window;
    RecordingReceiver receiver, other;
    ASSERT_TRUE(receiver.PostItem(window.Hwnd(), 1, Json::Value("item")));
    ASSERT_TRUE(receiver.PostText(window.Hwnd(), "text"));
    ASSERT_TRUE(receiver.PostJson(window.Hwnd(), Json::Value(2.5)));
    ASSERT_TRUE(window.PumpUntil([&] { return window.Posted().size() == 3; }));
    // A copy, in posting order: 0 is the item, 1 the text and 2 the JSON value.
    const auto posted = window.Posted();

    msg_item_s item;
    std::string text;
    Json::Value json;
    // A message naming another pool, another receiver's pool or a serial out of range finds
    // nothing and touches nothing.
    EXPECT_FALSE(receiver.TakeItem(posted[1].wParam, posted[0].lParam, item));
    // The pair is valid for receiver, but other has posted nothing and does not own the pool named
    // by the wParam.
    EXPECT_FALSE(other.TakeItem(posted[0].wParam, posted[0].lParam, item));
    EXPECT_FALSE(receiver.TakeItem(posted[0].wParam, -1, item));
    // The value is 1099511627776, whose low 32 bits are all zero, so it has to be refused by its
    // full width and not cut down to a serial first.
    EXPECT_FALSE(receiver.TakeItem(posted[0].wParam, LPARAM(1) << 40, item));
    EXPECT_FALSE(receiver.TakeText(posted[2].wParam, posted[1].lParam, text));

    // Succeeds only because none of the five refused takes above consumed anything.
    ASSERT_TRUE(receiver.TakeItem(posted[0].wParam, posted[0].lParam, item));
    EXPECT_EQ(item.data, Json::Value("item"));
    ASSERT_TRUE(receiver.TakeText(posted[1].wParam, posted[1].lParam, text));
    EXPECT_EQ(text, "text");
    ASSERT_TRUE(receiver.TakeJson(posted[2].wParam, posted[2].lParam, json));
    EXPECT_EQ(json, Json::Value(2.5));
}

// A handed-back item lends its memory to the next take on this thread, whichever receiver
// takes it; a take that finds nothing leaves the caller's item and the handed-back memory alone.
TEST_F(MsgReceiverTest, AHandedBackItemIsRefilledWithTheNextPayload)
{
    TestWindow window;
    RecordingReceiver receiver, other;
    const Json::Value first = ParseJson(R"([{"54":"SHFE","63":"rb2505","129":"3521.0"},null])");
    const Json::Value second = ParseJson(R"([{"54":"SHFE","63":"rb2505","129":"3522.0"},null])");
    // The first two payloads differ only in "129" (3521.0 and 3522.0), while this one is an object
    // instead of an array, so leftovers from reused memory would show up in the comparisons.
    const Json::Value third = ParseJson(R"({"other":[1,2]})");
    ASSERT_TRUE(receiver.PostItem(window.Hwnd(), 1, first));
    ASSERT_TRUE(receiver.PostItem(window.Hwnd(), 2, second));
    ASSERT_TRUE(other.PostItem(window.Hwnd(), 3, third));
    ASSERT_TRUE(receiver.PostJson(window.Hwnd(), first));
    ASSERT_TRUE(receiver.PostJson(window.Hwnd(), third));
    ASSERT_TRUE(window.PumpUntil([&] { return window.Posted().size() == 5; }));
    // Indices follow the posting order: 0 and 1 are receiver's items, 2 is other's item, 3 and 4
    // are receiver's JSON values.
    const auto posted = window.Posted();

    msg_item_s item;
    ASSERT_TRUE(receiver.TakeItem(posted[0].wParam, posted[0].lParam, item));
    EXPECT_EQ(item.data, first);
    // Gives the item up by move; it is not read again afterwards.
    MsgReceiver::ReturnItem(std::move(item));

    msg_item_s untouched{9, Json::Value("mine")};
    EXPECT_FALSE(receiver.TakeItem(posted[0].wParam, posted[0].lParam, untouched)) << "already taken";
    EXPECT_EQ(untouched.id, 9);
    EXPECT_EQ(untouched.data, Json::Value("mine"));
    msg_item_s empty;
    EXPECT_FALSE(receiver.TakeItem(posted[0].wParam, posted[0].lParam, empty));
    EXPECT_TRUE(empty.data.isNull()) << "the handed-back memory is not given to a failed take";

    msg_item_s next;
    ASSERT_TRUE(receiver.TakeItem(posted[1].wParam, posted[1].lParam, next));
    EXPECT_EQ(next.id, 2);
    // Must show 3522.0 and nothing of the first payload, whose memory was handed back before this
    // take.
    EXPECT_EQ(next.data, second);
    MsgReceiver::ReturnItem(std::move(next));
    msg_item_s fromOther;
    // ReturnItem is static and tied to no receiver, so memory from receiver's item may serve here,
    // now changing from an array to an object.
    ASSERT_TRUE(other.TakeItem(posted[2].wParam, posted[2].lParam, fromOther));
    EXPECT_EQ(fromOther.id, 3);
    EXPECT_EQ(fromOther.data, third);

    Json::Value json;
    ASSERT_TRUE(receiver.TakeJson(posted[3].wParam, posted[3].lParam, json));
    EXPECT_EQ(json, first);
    MsgReceiver::ReturnJson(std::move(json));
    Json::Value json2;
    ASSERT_TRUE(receiver.TakeJson(posted[4].wParam, posted[4].lParam, json2));
    EXPECT_EQ(json2, third);
}

TEST_F(MsgReceiverTest, WithoutCentresAReceiverStillWorks)
{
    // Cleared before the receiver is created, so it never sees a centre; subscribing then leaves
    // no subscription, and detaching has nothing to undo.
    kernel->normal = nullptr;
    kernel->highPerformance = nullptr;
    RecordingReceiver receiver;
    receiver.GetMsgHandler()->SubscribeNormal(kStepData);
    EXPECT_FALSE(receiver.GetMsgHandler()->IsSubscribedNormal(kStepData));
    receiver.DetachHandler();
}

} // namespace
