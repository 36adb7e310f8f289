// The queue: ordering of posted, paint and timer messages, limits, nested loops, the manual
// clock and exceptions thrown by procedures.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

#include <stdexcept>

using Zarn::Platform::TestSupport::RecordingClass;
using Zarn::Platform::TestSupport::Seen;
namespace T = Zarn::Platform::Testing;

namespace {

// Drives the message queue with posted messages, timers, nested loops and throwing handlers, and
// reads the outcome from a RecordingClass that logs what its windows receive. The fixture sets the
// clock by hand, so timers come due when a test moves the time. It also arms a wait guard, which
// ends a GetMessage that would otherwise wait for a message nobody posts. Tests drain the queue or
// clear the record before the step they measure, so that window creation does not blur the result.
constexpr UINT kPing = WM_APP + 1;
constexpr UINT kOuterDone = WM_APP + 2;
constexpr UINT kInnerDone = WM_APP + 3;

// Keeps the messages of the listed kinds in their order of arrival, so a test can compare that
// order without naming everything else a window receives.
std::vector<UINT> Messages(const RecordingClass& rec, std::initializer_list<UINT> keep)
{
    std::vector<UINT> out;
    for (const Seen& s : rec.seen) {
        if (std::find(keep.begin(), keep.end(), s.message) != keep.end())
            out.push_back(s.message);
    }
    return out;
}

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        T::UseManualClock(1000);
        T::SetMessageWaitGuard(2000);
        // Drains what an earlier test may have left in the queue, so it cannot reach this test's
        // loops.
        T::PumpUntilIdle();
    }
    void TearDown() override
    {
        // Leftovers are drained while the manual clock and the guard still apply; only then are
        // both switched off.
        T::PumpUntilIdle();
        T::SetMessageWaitGuard(0);
        T::UseRealClock();
    }
    RecordingClass rec;
};

TEST_F(MessageQueue, PaintAndTimerComeAfterPostedMessages)
{
    HWND w = rec.Create(nullptr, {0, 0, 50, 50});
    T::PumpUntilIdle();
    // The timer is due at 1000 + 100 = 1100, so setting the clock to 2000 below makes it overdue
    // before the two pings are posted.
    SetTimer(w, 7, 100, nullptr);
    T::AdvanceClock(0);
    rec.Clear();
    InvalidateRect(w, nullptr, TRUE);
    // The timer is due before anything is posted; it still waits for the posted messages.
    T::UseManualClock(2000);
    PostMessage(w, kPing, 1, 0);
    PostMessage(w, kPing, 2, 0);
    T::PumpUntilIdle();
    auto order = Messages(rec, {kPing, WM_PAINT, WM_TIMER});
    // More messages may follow; the first four are enough to settle the order.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], kPing);
    EXPECT_EQ(order[1], kPing);
    EXPECT_EQ(order[2], WM_PAINT);
    EXPECT_EQ(order[3], WM_TIMER);
    EXPECT_EQ(rec.Of(kPing)[0].wParam, 1u);
    DestroyWindow(w);
}

TEST_F(MessageQueue, PostToDeadWindowFailsAndQueuedOnesAreDropped)
{
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    EXPECT_TRUE(PostMessage(w, kPing, 0, 0));
    DestroyWindow(w);
    EXPECT_FALSE(PostMessage(w, kPing, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    rec.Clear();
    T::PumpUntilIdle();
    EXPECT_TRUE(rec.Of(kPing).empty()); // the one queued before the end never arrives
}

TEST_F(MessageQueue, PostFailsPastTheQueueLimit)
{
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    T::PumpUntilIdle();
    std::size_t accepted = 0;
    // The extra 5 ends the loop even if no limit were applied. wParam carries the running index,
    // so the last accepted message holds kMaxQueuedMessages - 1.
    while (accepted < kMaxQueuedMessages + 5 && PostMessage(w, kPing, accepted, 0))
        ++accepted;
    EXPECT_EQ(accepted, kMaxQueuedMessages);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
    rec.Clear();
    // The pump's own cap lies above the queue limit, so the returned count is what was really
    // queued and not the cap.
    EXPECT_EQ(T::PumpUntilIdle(kMaxQueuedMessages + 100), kMaxQueuedMessages);
    EXPECT_TRUE(PostMessage(w, kPing, 0, 0)); // room again once drained
    // The ping just posted has not been dispatched yet, so the last one recorded is still the
    // final one of the full queue.
    EXPECT_EQ(rec.Of(kPing).back().wParam, kMaxQueuedMessages - 1);
    DestroyWindow(w);
}

TEST_F(MessageQueue, TimerFiresOnlyWhenTheManualClockPassesIt)
{
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    SetTimer(w, 1, 500, nullptr);
    SetTimer(w, 2, 200, nullptr);
    rec.Clear();
    // One short of the 200 that timer 2 needs; the next step of 1 reaches it exactly.
    T::AdvanceClock(199);
    EXPECT_TRUE(rec.Of(WM_TIMER).empty());
    T::AdvanceClock(1);
    ASSERT_EQ(rec.Of(WM_TIMER).size(), 1u);
    EXPECT_EQ(rec.Of(WM_TIMER)[0].wParam, 2u);
    T::AdvanceClock(400); // to 600: timer 2 at 400 and 600, timer 1 at 500, in time order
    std::vector<WPARAM> ids;
    for (const Seen& s : rec.Of(WM_TIMER))
        ids.push_back(s.wParam);
    // The record was not cleared, so the list starts with the firing at 200, followed by those at
    // 400, 500 and 600.
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2, 1, 2}));
    KillTimer(w, 2);
    rec.Clear();
    T::AdvanceClock(1000);
    for (const Seen& s : rec.Of(WM_TIMER))
        EXPECT_EQ(s.wParam, 1u);
    // The clock went from 600 to 1600, and timer 1 with its period of 500 came due at 1000 and
    // 1500.
    EXPECT_EQ(rec.Of(WM_TIMER).size(), 2u);
    DestroyWindow(w);
}

TEST_F(MessageQueue, NestedLoopsEndInOrder)
{
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    std::vector<std::string> trace;
    // The stop message is taken off the queue and not dispatched. GetMessage giving 0 for WM_QUIT
    // or -1 for the guard ends the loop as "failed", so a broken order shows up in the trace.
    auto loopUntil = [&](UINT stop, const char* name) {
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == stop) {
                trace.push_back(std::string("end ") + name);
                return;
            }
            DispatchMessage(&msg);
        }
        trace.push_back(std::string("failed ") + name);
    };
    // This handler runs inside the outer loop's DispatchMessage. It posts the inner stop message
    // first; in the reverse order the inner loop would take kOuterDone and dispatch it to the
    // window, and the outer loop would wait in vain.
    rec.On(kPing, [&](HWND, WPARAM, LPARAM) -> LRESULT {
        trace.push_back("inner starts");
        PostMessage(w, kInnerDone, 0, 0);
        PostMessage(w, kOuterDone, 0, 0);
        loopUntil(kInnerDone, "inner");
        return 0;
    });
    PostMessage(w, kPing, 0, 0);
    loopUntil(kOuterDone, "outer");
    EXPECT_EQ(trace, (std::vector<std::string>{"inner starts", "end inner", "end outer"}));
    EXPECT_FALSE(T::MessageWaitGuardFired());
    DestroyWindow(w);
}

TEST_F(MessageQueue, QuitEndsTheLoopAfterPostedMessages)
{
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    // Quitting is requested before the ping is posted, yet the ping is still delivered: WM_QUIT is
    // held back until the posted messages are gone. Its wParam carries the exit code.
    PostQuitMessage(3);
    PostMessage(w, kPing, 0, 0);
    MSG msg;
    int got = 0;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        DispatchMessage(&msg);
        ++got;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(rec.Of(kPing).size(), 1u);
    DestroyWindow(w);
}

TEST_F(MessageQueue, WaitGuardTurnsAMissingMessageIntoAFailure)
{
    // SetUp emptied the queue, so nothing can arrive. The short guard ends the wait, and -1 also
    // stops loops that test for a result above 0.
    T::SetMessageWaitGuard(20);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1);
    EXPECT_TRUE(T::MessageWaitGuardFired());
}

TEST_F(MessageQueue, ExceptionInAProcedureIsLoggedAndReturnsZero)
{
    std::vector<std::string> lines;
    Zarn::Platform::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    rec.On(kPing, [](HWND, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("handler broke"); });
    // The handler throws once for a sent and once for a posted message, which accounts for the two
    // log lines expected below.
    EXPECT_EQ(SendMessage(w, kPing, 0, 0), 0);
    PostMessage(w, kPing, 0, 0);
    EXPECT_NO_THROW(T::PumpUntilIdle());
    Zarn::Platform::SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("handler broke"), std::string::npos);
    EXPECT_TRUE(IsWindow(w));
    DestroyWindow(w);
}

TEST_F(MessageQueue, TranslateMessageMakesCharactersFromKeys)
{
    HWND w = rec.Create(nullptr, {0, 0, 10, 10});
    // Typed keys go to the window with the focus; without this the window would record no
    // characters.
    SetFocus(w);
    T::PumpUntilIdle();
    rec.Clear();
    T::TypeText("aB1中");
    T::PumpUntilIdle();
    std::vector<WPARAM> chars;
    for (const Seen& s : rec.Of(WM_CHAR))
        chars.push_back(s.wParam);
    // 0x4E2D is the UTF-16 code of 中. It arrives as one WM_CHAR although the typed text holds it
    // as three UTF-8 bytes.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'B', '1', 0x4E2D}));
    // Each character arrives right after its key press, before the key is released.
    auto order = Messages(rec, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], WM_KEYDOWN);
    EXPECT_EQ(order[1], WM_CHAR);
    EXPECT_EQ(order[2], WM_KEYUP);
    DestroyWindow(w);
}

TEST_F(MessageQueue, PeekWithFiltersLeavesOtherMessages)
{
    HWND a = rec.Create(nullptr, {0, 0, 10, 10});
    HWND b = rec.Create(nullptr, {0, 0, 10, 10});
    // Removes creation messages, which the unfiltered peeks below could otherwise return in place
    // of the pings.
    T::PumpUntilIdle();
    PostMessage(a, kPing, 1, 0);
    PostMessage(b, kPing, 2, 0);
    PostMessage(b, kOuterDone, 3, 0);
    MSG msg;
    // The filter reaches past two older pings, and PM_NOREMOVE leaves the match where it was.
    ASSERT_TRUE(PeekMessage(&msg, b, kOuterDone, kOuterDone, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    // A range of 0 to 0 admits every message kind, so this takes the oldest one for `b` and leaves
    // the still older ping for `a`.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    DestroyWindow(a);
    DestroyWindow(b);
}

} // namespace
