// Centre threads deliver a bounded stream of notifications while the user-interface thread
// creates receivers, lets them run, and destroys them: some after draining what was handed to
// them, some abruptly with hand-overs still queued for their windows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <ZarnFrame/MsgReceiver.h>

#include "FakeKernel.h"
#include "TestWindow.h"

namespace {

using Zarn::Kernel::MsgReceiver;
using Zarn::Utility::MakeShared;
using namespace ZarnTest;

constexpr std::uint32_t kNormalId = 58007072;
constexpr std::uint32_t kHighPerformanceId = 10000434;
constexpr int kSenders = 4; // two on each centre
constexpr int kRounds = 60;
constexpr int kPerRound = 50;
constexpr int kPerSender = kRounds * kPerRound;
constexpr std::size_t kLive = 5;
constexpr auto kGuard = std::chrono::seconds(240);

struct Note {
    int sender;
    int seq;
    friend bool operator==(const Note&, const Note&) = default;
};

struct Counters {
    std::atomic<long> posted{0};
    std::atomic<int> deadHookCalls{0};
};

class StressReceiver : public MsgReceiver {
public:
    explicit StressReceiver(Counters& counters) : m_counters(counters)
    {
        m_window.SetHook([this](UINT message, WPARAM wParam, LPARAM lParam) { OnPosted(message, wParam, lParam); });
        auto handler = GetMsgHandler();
        handler->SubscribeNormal(kNormalId);
        handler->SubscribeHighPerformance(kHighPerformanceId);
    }

    ~StressReceiver() override
    {
        DetachHandler();
        m_window.Destroy();
    }

    // Centre threads.
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        Note note{data["s"].asInt(), data["n"].asInt()};
        if (PostItem(m_hwnd, static_cast<std::int32_t>(id), data)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_accepted.push_back(note);
            m_counters.posted.fetch_add(1);
        } else {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_refused;
        }
    }

    // The user-interface thread.
    void OnPosted(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (m_windowGone)
            m_counters.deadHookCalls.fetch_add(1);
        if (message != WM_POSTED_PLATFORM_MSG)
            return;
        msg_item_s item;
        if (!TakeItem(wParam, lParam, item)) {
            ++m_missing;
            return;
        }
        std::int32_t serial = static_cast<std::int32_t>(lParam);
        if (serial <= m_lastSerial)
            ++m_outOfOrder;
        m_lastSerial = serial;
        m_taken.push_back({item.data["s"].asInt(), item.data["n"].asInt()});
    }

    // Drain: no delivery may arrive after this, so what was accepted is final; every accepted
    // item must then reach the window, once and in order.
    void Drain(MessagePump& pump)
    {
        DetachHandler();
        std::size_t expected = Accepted().size();
        ASSERT_TRUE(pump.Until([&] { return m_taken.size() >= expected; })) << "hand-overs lost";
        pump.Idle();
        EXPECT_EQ(m_taken.size(), expected) << "a hand-over arrived twice";
        EXPECT_EQ(m_missing, 0);
        EXPECT_EQ(m_outOfOrder, 0);
        EXPECT_EQ(Refused(), 0) << "a live window refused a hand-over";
        for (int s = 0; s < kSenders; ++s)
            EXPECT_EQ(OfSender(m_taken, s), OfSender(Accepted(), s)) << "sender " << s;
    }

    // Abrupt: the window goes first, with hand-overs still queued; none may reach it while the
    // receiver lives on.
    void DestroyWindowFirst()
    {
        m_windowGone = true;
        m_window.Destroy();
        DetachHandler();
    }

private:
    std::vector<Note> Accepted()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_accepted;
    }
    int Refused()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_refused;
    }
    static std::vector<int> OfSender(const std::vector<Note>& notes, int sender)
    {
        std::vector<int> seqs;
        for (const Note& n : notes)
            if (n.sender == sender)
                seqs.push_back(n.seq);
        return seqs;
    }

    Counters& m_counters;
    TestWindow m_window;
    const HWND m_hwnd = m_window.Hwnd();
    std::mutex m_mutex;
    std::vector<Note> m_accepted; // centre threads
    int m_refused = 0;
    std::vector<Note> m_taken; // the window's thread from here on
    int m_missing = 0;
    int m_outOfOrder = 0;
    std::int32_t m_lastSerial = 0;
    bool m_windowGone = false;
};

TEST(DeliveryStressThreadTest, LiveReceiversGetEveryNotificationOnceAndInOrder)
{
    Handle<FakeKernel> kernel = MakeShared<FakeKernel>();
    kernel->normal = MakeShared<FakeCentre>();
    kernel->highPerformance = MakeShared<FakeCentre>();
    KernelScope scope(kernel.GetRaw());
    Counters counters;
    const auto deadline = std::chrono::steady_clock::now() + kGuard;

    // The stream is paced by the window thread's rounds: in round r a sender may send its
    // messages up to (r + 1) * kPerRound, so every round's creating and destroying races sends.
    std::atomic<int> round{0};
    std::atomic<int> sent[kSenders] = {};
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            FakeCentre& centre = s % 2 == 0 ? *kernel->normal : *kernel->highPerformance;
            std::uint32_t id = s % 2 == 0 ? kNormalId : kHighPerformanceId;
            for (int n = 0; n < kPerSender && !stop; ++n) {
                while (n >= (round + 1) * kPerRound && !stop)
                    std::this_thread::yield();
                Json::Value data;
                data["s"] = s;
                data["n"] = n;
                centre.Deliver(id, data);
                sent[s] = n + 1;
            }
        });
    auto sendersReach = [&](int count) {
        for (auto& n : sent)
            if (n < count)
                return false;
        return true;
    };

    MessagePump pump(deadline);
    std::deque<std::unique_ptr<StressReceiver>> live;
    std::vector<std::unique_ptr<StressReceiver>> windowless;
    int drained = 0, abrupt = 0;
    for (int r = 0; r < kRounds; ++r) {
        round = r;
        if (live.size() < kLive)
            live.push_back(std::make_unique<StressReceiver>(counters));
        pump.Idle();
        if (live.size() == kLive || r % 7 == 6) {
            std::unique_ptr<StressReceiver> oldest = std::move(live.front());
            live.pop_front();
            if (r % 3 == 0) {
                oldest->DestroyWindowFirst();
                windowless.push_back(std::move(oldest));
                ++abrupt;
            } else {
                oldest->Drain(pump);
                ++drained;
            }
        }
        if (!pump.Until([&] { return sendersReach((r + 1) * kPerRound); }))
            break;
    }
    stop = !sendersReach(kPerSender);
    for (auto& t : senders)
        t.join();
    ASSERT_FALSE(stop) << "the run did not finish in time";
    while (!live.empty()) {
        live.front()->Drain(pump);
        live.pop_front();
        ++drained;
    }
    pump.Idle();

    EXPECT_EQ(counters.deadHookCalls, 0) << "a hand-over reached a destroyed window";
    windowless.clear(); // their pools still hold what never reached the window
    EXPECT_GT(drained, 0);
    EXPECT_GT(abrupt, 0);
    EXPECT_GT(counters.posted, 0);
}

} // namespace
