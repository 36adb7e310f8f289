/*
 * Checks which subscriptions a MsgHandler remembers against what two FakeCentres were actually
 * asked to do. The handler reaches the centres through the kernel that KernelScope installs; as
 * FakeKernel forbids caching, a test can take a centre away or put it back between two calls. The
 * IsSubscribed methods show the handler's memory, the centres' counters show the other side.
 */
#include <gtest/gtest.h>

#include <ZarnFrame/MsgHandler.h>

#include "FakeKernel.h"

namespace {

using Zarn::Kernel::MsgHandler;
using Zarn::Utility::MakeShared;
using namespace ZarnTest;

class MsgHandlerTest : public ::testing::Test {
protected:
    MsgHandlerTest()
    {
        kernel->normal = MakeShared<FakeCentre>();
        kernel->highPerformance = MakeShared<FakeCentre>();
    }

    // Declaration order matters: the scope needs the kernel, and in reverse the handler goes
    // first, then the scope unsets the kernel, then the kernel is released. GoogleTest builds a
    // new fixture for each test, so the counters start at zero.
    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    KernelScope scope{kernel.GetRaw()};
    Handle<MsgHandler> handler = MakeShared<MsgHandler>();
};

TEST_F(MsgHandlerTest, SubscribingTwiceCallsTheCentreTwiceButUnsubscribesOnce)
{
    handler->SubscribeNormal(58007072);
    handler->SubscribeNormal(58007072);
    handler->SubscribeHighPerformance(7);

    EXPECT_EQ(kernel->normal->SubscribeCalls(), 2);
    EXPECT_EQ(kernel->normal->SubscriberCount(58007072), 2u);
    EXPECT_EQ(kernel->highPerformance->SubscriberCount(7), 1u);

    handler->UnsubscribeAll();
    // The identifier is remembered once, so one call is made. FakeCentre removes one entry per
    // call, so one of the two normal entries remains there.
    EXPECT_EQ(kernel->normal->UnsubscribeCalls(), 1);
    EXPECT_EQ(kernel->highPerformance->UnsubscribeCalls(), 1);
    EXPECT_FALSE(handler->IsSubscribedNormal(58007072));
    EXPECT_FALSE(handler->IsSubscribedHighPerformance(7));
    EXPECT_EQ(kernel->highPerformance->SubscriberCount(7), 0u);
}

TEST_F(MsgHandlerTest, WithoutACentreNothingIsSubscribedOrRemembered)
{
    kernel->normal = nullptr;
    kernel->highPerformance = nullptr;
    handler->SubscribeNormal(1);
    handler->SubscribeHighPerformance(2);
    EXPECT_FALSE(handler->IsSubscribedNormal(1));
    EXPECT_FALSE(handler->IsSubscribedHighPerformance(2));

    // Centres that appear later are not asked to undo what never happened.
    kernel->normal = MakeShared<FakeCentre>();
    // New centres start with zero calls, so a single wrongly remembered identifier would show in
    // the counts.
    kernel->highPerformance = MakeShared<FakeCentre>();
    handler->UnsubscribeAll();
    EXPECT_EQ(kernel->normal->UnsubscribeCalls(), 0);
    EXPECT_EQ(kernel->highPerformance->UnsubscribeCalls(), 0);
}

TEST_F(MsgHandlerTest, UnsubscribeAllKeepsTheSetOfAMissingCentre)
{
    handler->SubscribeNormal(1);
    handler->SubscribeHighPerformance(2);
    // Keeps the same centre alive with its subscriber list while the kernel lacks it; a new one
    // would hold no entry for 2 to remove.
    Handle<FakeCentre> hp = kernel->highPerformance;
    kernel->highPerformance = nullptr;

    handler->UnsubscribeAll();
    EXPECT_FALSE(handler->IsSubscribedNormal(1));
    EXPECT_TRUE(handler->IsSubscribedHighPerformance(2));

    // Once the centre is back, the kept identifier is undone there.
    kernel->highPerformance = hp;
    handler->UnsubscribeAll();
    EXPECT_FALSE(handler->IsSubscribedHighPerformance(2));
    EXPECT_EQ(hp->SubscriberCount(2), 0u);
}

TEST_F(MsgHandlerTest, UnsubscribingOneIdentifierLeavesTheOthers)
{
    handler->SubscribeNormal(1);
    handler->SubscribeNormal(2);
    handler->UnsubscribeNormal(1);
    handler->UnsubscribeNormal(99); // never subscribed: the centre is asked, nothing breaks

    EXPECT_FALSE(handler->IsSubscribedNormal(1));
    EXPECT_TRUE(handler->IsSubscribedNormal(2));
    EXPECT_EQ(kernel->normal->SubscriberCount(1), 0u);
    EXPECT_EQ(kernel->normal->SubscriberCount(2), 1u);

    handler->UnsubscribeAll();
    // One call for 1, one for 99, and one from UnsubscribeAll for the remaining 2; identifier 1 is
    // not undone again.
    EXPECT_EQ(kernel->normal->UnsubscribeCalls(), 3);
}

} // namespace
