/*
 * Checks which centre and which kind of send each of the two free functions uses, by reading back
 * what the fake centres recorded. Frame state goes out as a Notify and popup closed as a Signal,
 * both at the normal centre, and without that centre or without a kernel the calls do nothing.
 */
#include <gtest/gtest.h>

#include <ZarnFrame/PlatformMsgSend.h>

#include "FakeKernel.h"

namespace {

using Zarn::Utility::MakeShared;
using namespace ZarnTest;

TEST(PlatformMsgSendTest, FrameStateIsNotifiedAndPopupClosedSignalledAtTheNormalCentre)
{
    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    kernel->normal = MakeShared<FakeCentre>();
    kernel->highPerformance = MakeShared<FakeCentre>();
    KernelScope scope(kernel.GetRaw());

    Json::Value state;
    state["CW"] = "CWDlgTradePanel";
    state["State"] = "";
    state["Opt"] = "ShowFrameCW";
    Json::Value closed;
    closed["Action"] = "Expand";
    Zarn::Kernel::PostFrameStateMsg(state);
    Zarn::Kernel::PostPopupClosedMsg(closed);

    const std::vector<SentMsg> sent = kernel->normal->Sent();
    // Exactly one record per call, in call order; the payloads must arrive unchanged and with
    // flags 0.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, "Notify");
    EXPECT_EQ(sent[0].id, 10000011u); // MSG_FRAME_STATE
    EXPECT_EQ(sent[0].data, state);
    EXPECT_EQ(sent[0].flags, 0);
    EXPECT_EQ(sent[1].kind, "Signal");
    EXPECT_EQ(sent[1].id, 58007015u); // MSG_POPUP_CLOSED
    EXPECT_EQ(sent[1].data, closed);
    EXPECT_EQ(sent[1].flags, 0);
    EXPECT_TRUE(kernel->highPerformance->Sent().empty());
}

TEST(PlatformMsgSendTest, NothingIsSentWithoutTheNormalCentre)
{
    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    // Only the high-performance centre exists, which shows that it is not used as a substitute.
    kernel->highPerformance = MakeShared<FakeCentre>();
    {
        // The inner block ends the scope before the last call, while the kernel handle outside
        // stays alive so that its centre can still be inspected.
        KernelScope scope(kernel.GetRaw());
        Zarn::Kernel::PostFrameStateMsg(Json::Value());
        Zarn::Kernel::PostPopupClosedMsg(Json::Value());
    }
    Zarn::Kernel::PostFrameStateMsg(Json::Value()); // no kernel at all
    EXPECT_TRUE(kernel->highPerformance->Sent().empty());
}

} // namespace
