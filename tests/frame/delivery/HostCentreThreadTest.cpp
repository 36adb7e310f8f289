// Receivers on the host's own centres: each centre delivers on its own thread and its
// Unsubscribe waits for a delivery in progress, while the window thread creates and destroys
// receivers. Nothing may deadlock, and a live receiver gets each centre's stream in order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <ZarnFrame/MsgReceiver.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Kernel.h>
#include <ZarnHost/MsgCentre.h>

#include "TestWindow.h"

namespace {

using Zarn::Host::MsgCentre;
using Zarn::Kernel::MsgReceiver;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;
using namespace ZarnTest;

constexpr std::uint32_t kNormalId = 58007072;
constexpr std::uint32_t kHighPerformanceId = 10000434;
// Together 40 * 40 = 1600 notifications for each centre.
constexpr int kRounds = 40;
constexpr int kPerRound = 40;

// OnZarnNotify runs on the centres' threads and posts; the window hook runs on the window's thread
// and takes. Both centres may post at once, so the accepted and refused counts are atomic, while
// the plain fields belong to the window's thread.
class OrderedReceiver : public MsgReceiver {
public:
    OrderedReceiver()
    {
        m_window.SetHook([this](UINT message, WPARAM wParam, LPARAM lParam) {
            msg_item_s item;
            // An item that cannot be taken is not counted here. Drain notices it, because m_taken
            // then stays below m_accepted.
            if (message != WM_POSTED_PLATFORM_MSG || !TakeItem(wParam, lParam, item))
                return;
            int centre = item.data["c"].asInt(), n = item.data["n"].asInt();
            // Only a repeat or a step back counts, not a gap: a receiver created late may well
            // start at n = 80, which is above the initial -1.
            if (n <= m_lastTaken[centre])
                ++m_outOfOrder;
            m_lastTaken[centre] = n;
            ++m_taken;
        });
        // Subscribing comes last, since a centre's thread may call OnZarnNotify at once and the
        // hook must be in place by then.
        GetMsgHandler()->SubscribeNormal(kNormalId);
        GetMsgHandler()->SubscribeHighPerformance(kHighPerformanceId);
    }
    ~OrderedReceiver() override
    {
        // Detaching first keeps the centres from posting to a destroyed window. After Drain this
        // is a second DetachHandler call, so it must stay repeatable.
        DetachHandler();
        m_window.Destroy();
    }

    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        if (PostItem(m_hwnd, static_cast<std::int32_t>(id), data))
            m_accepted.fetch_add(1);
        else
            m_refused.fetch_add(1);
    }

    void Drain(MessagePump& pump)
    {
        DetachHandler(); // waits for the centres' deliveries to this receiver
        // Read only after detaching, when the count is final; an earlier reading could miss a
        // hand-over still being posted.
        const int accepted = m_accepted;
        ASSERT_TRUE(pump.Until([&] { return m_taken >= accepted; }));
        EXPECT_EQ(m_taken, accepted);
        EXPECT_EQ(m_refused, 0);
        EXPECT_EQ(m_outOfOrder, 0);
    }

private:
    TestWindow m_window;
    // Initialised from m_window, so it must stay declared after it.
    const HWND m_hwnd = m_window.Hwnd();
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_refused{0};
    int m_taken = 0;
    int m_outOfOrder = 0;
    // Indexed by "c": 0 for the normal centre, 1 for the high-performance one. Order is promised
    // within a centre, not between the two.
    int m_lastTaken[2] = {-1, -1};
};

TEST(HostCentreThreadTest, ReceiversComeAndGoWhileBothCentresDeliver)
{
    auto kernel = MakeShared<Zarn::Host::Kernel>();
    kernel->SetCachingAllowed(false);
    Handle<MsgCentre> normal = MakeShared<MsgCentre>(Zarn::Interface::kNormalMsgCenter, MsgCentre::Delivery::OwnThread);
    Handle<MsgCentre> hp = MakeShared<MsgCentre>(Zarn::Interface::kHighPerformanceMsgCenter, MsgCentre::Delivery::OwnThread);
    kernel->SetMsgCenter(Zarn::Interface::kNormalMsgCenter, Handle<Zarn::Utility::Shared>(static_cast<Zarn::Interface::MsgCenterI*>(normal.GetRaw())));
    kernel->SetMsgCenter(Zarn::Interface::kHighPerformanceMsgCenter, Handle<Zarn::Utility::Shared>(static_cast<Zarn::Interface::MsgCenterI*>(hp.GetRaw())));
    // Must precede the first receiver, whose constructor already subscribes.
    SetKernel(kernel.GetRaw());

    std::atomic<int> round{0};
    std::atomic<bool> stop{false};
    std::thread host([&] {
        for (int n = 0; n < kRounds * kPerRound && !stop; ++n) {
            // Round 0 lets n run from 0 to 39; n = 40 waits for round 1. Sending is thus spread
            // over the whole loop instead of finishing before receivers come and go.
            while (n >= (round + 1) * kPerRound && !stop)
                std::this_thread::yield();
            Json::Value data;
            data["n"] = n;
            data["c"] = 0;
            normal->Notify(kNormalId, data, 0);
            data["c"] = 1;
            hp->Notify(kHighPerformanceId, data, 0);
        }
    });

    MessagePump pump(std::chrono::steady_clock::now() + std::chrono::seconds(240));
    std::deque<std::unique_ptr<OrderedReceiver>> live;
    int retired = 0;
    for (int r = 0; r < kRounds; ++r) {
        round = r;
        live.push_back(std::make_unique<OrderedReceiver>());
        pump.Idle();
        // From r = 3 on, each round retires the oldest of four receivers, 37 in all: 18 are
        // drained in even rounds, 19 are simply destroyed.
        if (live.size() > 3) {
            if (r % 2 == 0)
                live.front()->Drain(pump);
            live.pop_front(); // the other half goes with hand-overs still queued
            ++retired;
        }
    }
    round = kRounds;
    host.join();
    // Joining the sender first means no new work can arrive, so idle centres stay idle. The pump
    // keeps running because receivers are still being posted to.
    ASSERT_TRUE(pump.Until([&] { return normal->IsIdle() && hp->IsIdle(); }));
    for (auto& receiver : live)
        receiver->Drain(pump);
    // Receivers go while the kernel is still set, as their destructors detach from its centres.
    live.clear();
    EXPECT_GT(retired, 0);

    SetKernel(nullptr);
    normal->Stop();
    hp->Stop();
    kernel->Clear();
}

} // namespace
