// A display serving the UI thread's waits, seen from the window system: a stand-in display that
// feeds input at chosen moments and records what it was asked to present.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Display.h>
#include <ZarnPlatform/Testing.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/eventfd.h>

#include <atomic>
#include <deque>
#include <functional>
#include <thread>

using Zarn::Platform::TestSupport::RecordingClass;
namespace P = Zarn::Platform;
namespace L = Zarn::Platform::DisplayLink;
namespace T = Zarn::Platform::Testing;

namespace {

// Each step runs at one Wait, in order, as a person's hand would arrive while the thread waits.
struct StandIn final : P::Display {
    // Steps are taken from the front, one for each Wait. When none is left, Wait blocks on the
    // wake descriptor instead.
    std::deque<std::function<void()>> steps;
    std::atomic<int> waits{0};
    bool finiteDeadline = false;
    std::vector<std::vector<cairo_rectangle_int_t>> damage; // per Present that found any

    bool Serve() override { return false; }
    void Wait(int wakeFd, std::chrono::steady_clock::time_point deadline) override
    {
        ++waits;
        // time_point::max() stands for "no deadline". The flag stays true once any Wait has been
        // given a nearer one, so a test can ask afterwards.
        finiteDeadline = finiteDeadline || deadline != std::chrono::steady_clock::time_point::max();
        if (!steps.empty()) {
            // The step leaves the queue before it runs. Should it lead to another Wait, that one
            // finds the next step and not this one again.
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            return;
        }
        // With no step left the wait lasts at most 50 ms, whatever the deadline. The caller gets
        // control back even if nothing arrives and can look at its timers again.
        pollfd fd{wakeFd, POLLIN, 0};
        poll(&fd, 1, 50);
        eventfd_t drained;
        // Reading consumes the wake signal. Left unread, it would keep the descriptor readable and
        // the next poll would return at once.
        eventfd_read(wakeFd, &drained);
    }
    void Present() override
    {
        for (const L::TopLevel& t : L::TopLevels()) {
            // The picture's surface and damage region belong to this code once taken, so both are
            // released below. The damage may be null, which means nothing changed; such a picture
            // adds no entry.
            L::Picture p = L::TakePicture(t.hwnd);
            if (p.damage) {
                std::vector<cairo_rectangle_int_t> rects(static_cast<std::size_t>(cairo_region_num_rectangles(p.damage)));
                for (std::size_t i = 0; i < rects.size(); ++i)
                    cairo_region_get_rectangle(p.damage, static_cast<int>(i), &rects[i]);
                damage.push_back(rects);
                cairo_region_destroy(p.damage);
            }
            cairo_surface_destroy(p.surface);
        }
    }
};

class DisplayWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        T::ResetInput();
        auto made = std::make_unique<StandIn>();
        // The raw pointer is taken before ownership moves to AttachDisplay. It only observes, and
        // is good for as long as the display stays attached.
        display = made.get();
        P::AttachDisplay(std::move(made));
        T::SetMessageWaitGuard(5000); // a message that never comes fails the test
    }
    void TearDown() override
    {
        T::SetMessageWaitGuard(0);
        P::DetachDisplay();
        T::PumpUntilIdle();
    }
    // Runs the thread's loop until `done` holds (each message dispatched), as the host's does.
    void LoopUntil(const std::function<bool()>& done)
    {
        MSG msg;
        // The condition is tested before GetMessage, so no further message is waited for once it
        // holds. WM_QUIT (0) and an error (-1) end the loop as well.
        while (!done() && GetMessage(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // An ASSERT in a helper leaves only the helper. The test that called LoopUntil carries on
        // with its own checks after a failure here.
        ASSERT_FALSE(T::MessageWaitGuardFired());
    }
    POINT Screen(HWND hwnd, POINT client)
    {
        ClientToScreen(hwnd, &client);
        return client;
    }
    StandIn* display = nullptr;
    RecordingClass rec;
};

TEST_F(DisplayWait, APostFromAnotherThreadEndsTheDisplaysWait)
{
    HWND w = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP);
    std::thread poster([w] {
        // The pause gives the loop time to enter the display's wait before the post, so that the
        // post has a wait to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessage(w, WM_APP, 7, 0);
    });
    LoopUntil([&] { return !rec.Of(WM_APP).empty(); });
    // The thread must be joined before its object goes out of scope, or std::terminate is called.
    poster.join();
    EXPECT_EQ(rec.Of(WM_APP).at(0).wParam, 7u);
    EXPECT_GE(display->waits.load(), 1);
    DestroyWindow(w);
}

TEST_F(DisplayWait, TimersRunOnTheRealClockWhileTheDisplayWaits)
{
    HWND w = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP);
    SetTimer(w, 3, 20, nullptr);
    LoopUntil([&] { return !rec.Of(WM_TIMER).empty(); });
    // A pending timer has to shorten the wait: without a finite deadline a display could sleep
    // past the 20 ms.
    EXPECT_TRUE(display->finiteDeadline);
    KillTimer(w, 3);
    DestroyWindow(w);
}

TEST_F(DisplayWait, APersonsClicksBecomeTheWindowsMessagesWithDoubleClicksTimedAsScripted)
{
    HWND w = rec.Create(nullptr, {50, 50, 250, 150}, WS_POPUP | WS_VISIBLE);
    // PointerInput takes screen points. Client (10, 20) of this borderless window at (50, 50) is
    // screen (60, 70), and must come back as (10, 20) in lParam.
    POINT at = Screen(w, {10, 20});
    display->steps.push_back([at] {
        // Both clicks are fed during a single Wait, so hardly any time passes between them and the
        // second press counts as a double click.
        for (int i = 0; i < 2; ++i) {
            L::PointerInput(L::Pointer::Down, at, 0);
            L::PointerInput(L::Pointer::Up, at, 0);
        }
    });
    // The second release is the last of the four inputs. Once it is seen, both presses have been
    // recorded.
    LoopUntil([&] { return rec.Of(WM_LBUTTONUP).size() == 2; });
    ASSERT_EQ(rec.Of(WM_LBUTTONDOWN).size(), 1u);
    ASSERT_EQ(rec.Of(WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(rec.Of(WM_LBUTTONDBLCLK)[0].lParam, MAKELPARAM(10, 20));
    DestroyWindow(w);
}

TEST_F(DisplayWait, AKeyTypesWhatThePersonsLayoutSaysExceptInControlChords)
{
    // A typed value of 0 means the layout supplied no character, and the key's own is expected.
    // The expected value is the wParam of the one WM_CHAR.
    struct Case {
        const char* what;
        UINT vk;
        char32_t typed;
        bool control;
        WPARAM expected;
    };
    const Case cases[] = {
        {"a layout's letter", VK_OEM_7, U'ä', false, U'ä'},
        {"the key's own character", 'Q', 0, false, 'q'},
        {"a control chord", 'A', U'a', true, 1},
    };
    HWND w = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    SetFocus(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the previous case's WM_KEYUP could satisfy the loop's condition before the
        // new step has run.
        rec.Clear();
        display->steps.push_back([c] {
            if (c.control)
                L::KeyInput(VK_CONTROL, true);
            L::KeyInput(c.vk, true, c.typed);
            L::KeyInput(c.vk, false);
            if (c.control)
                L::KeyInput(VK_CONTROL, false);
        });
        // In a chord Control is released last, so its WM_KEYUP marks the end. Otherwise the key's
        // own release does.
        LoopUntil([&] { return !rec.Of(WM_KEYUP).empty() && rec.Of(WM_KEYUP).back().wParam == (c.control ? VK_CONTROL : c.vk); });
        ASSERT_EQ(rec.Of(WM_CHAR).size(), 1u);
        EXPECT_EQ(rec.Of(WM_CHAR)[0].wParam, c.expected);
    }
    DestroyWindow(w);
}

TEST_F(DisplayWait, CommittedTextReachesTheFocusAsCharacters)
{
    HWND w = rec.Create(nullptr, {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    SetFocus(w);
    // Six bytes of UTF-8 arrive as two WM_CHAR messages, each carrying a whole code point.
    display->steps.push_back([] { L::TextInput("买入"); });
    LoopUntil([&] { return rec.Of(WM_CHAR).size() == 2; });
    EXPECT_EQ(rec.Of(WM_CHAR)[0].wParam, static_cast<WPARAM>(U'买'));
    EXPECT_EQ(rec.Of(WM_CHAR)[1].wParam, static_cast<WPARAM>(U'入'));
    DestroyWindow(w);
}

// Without a display an idle queue ends a drag where the pointer last was; a person's hand may
// rest, so with one the drag goes on until the release.
TEST_F(DisplayWait, ADragByTheCaptionWaitsForThePersonsRelease)
{
    HWND w = rec.Create(nullptr, {100, 100, 300, 250}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    POINT grip = Screen(w, {50, -10});
    display->steps.push_back([grip] {
        L::PointerInput(L::Pointer::Move, grip);
        // The press on the caption starts the window's own move loop. The steps that follow are
        // served from the waits of that loop, not from LoopUntil.
        L::PointerInput(L::Pointer::Down, grip, 0);
    });
    display->steps.push_back([] {}); // the hand rests: the loop waits again
    display->steps.push_back([grip] { L::PointerInput(L::Pointer::Move, POINT{grip.x + 40, grip.y + 25}); });
    display->steps.push_back([grip] { L::PointerInput(L::Pointer::Up, POINT{grip.x + 40, grip.y + 25}, 0); });
    LoopUntil([&] { return !rec.Of(WM_EXITSIZEMOVE).empty(); });
    RECT r;
    GetWindowRect(w, &r);
    // The pointer moved by (40, 25) from the grip, so the corner goes from (100, 100) to (140,
    // 125).
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 125);
    DestroyWindow(w);
}

TEST_F(DisplayWait, AModalLoopIsServedToo)
{
    HWND owner = rec.Create(nullptr, {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE);
    // The first wait brings no input, so the message box's loop has to come back and wait again
    // before Enter arrives.
    display->steps.push_back([] {});
    display->steps.push_back([] {
        L::KeyInput(VK_RETURN, true);
        L::KeyInput(VK_RETURN, false);
    });
    // MessageBox runs its own loop, so LoopUntil isn't needed. Enter chooses the default button,
    // which for MB_OKCANCEL is OK.
    EXPECT_EQ(MessageBox(owner, "确认？", "提示", MB_OKCANCEL), IDOK);
    DestroyWindow(owner);
}

TEST_F(DisplayWait, WhatAWindowDrawsIsPresentedAsItsDamage)
{
    HWND top = rec.Create(nullptr, {10, 10, 210, 110}, WS_POPUP | WS_VISIBLE);
    HWND child = rec.Create(top, {20, 30, 60, 50}, WS_VISIBLE);
    T::PumpUntilIdle(); // the first picture is damaged whole
    ASSERT_FALSE(display->damage.empty());
    ASSERT_EQ(display->damage.back().size(), 1u);
    EXPECT_EQ(display->damage.back()[0].width, 200);
    EXPECT_EQ(display->damage.back()[0].height, 100);

    display->damage.clear();
    InvalidateRect(child, nullptr, TRUE);
    T::PumpUntilIdle();
    ASSERT_EQ(display->damage.size(), 1u);
    ASSERT_EQ(display->damage[0].size(), 1u);
    // Damage is in the top-level window's coordinates. The child's rectangle {20, 30, 60, 50}
    // gives the origin (20, 30) and the size 60 - 20 by 50 - 30.
    cairo_rectangle_int_t r = display->damage[0][0];
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.width, 40);
    EXPECT_EQ(r.height, 20);

    display->damage.clear();
    // Nothing was invalidated since the last picture, so pumping again must not report any damage.
    T::PumpUntilIdle();
    EXPECT_TRUE(display->damage.empty());
    DestroyWindow(top);
}

} // namespace
