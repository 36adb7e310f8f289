// Messages across threads: blocking sends answered while the sender waits, posts from other
// threads, and windows that die with messages on the way.
#include "PlatformTestWindows.h"

#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using Zarn::Platform::TestSupport::RecordingClass;
namespace T = Zarn::Platform::Testing;

namespace {

constexpr UINT kAsk = WM_APP + 10;
constexpr UINT kCallBack = WM_APP + 11;
constexpr UINT kStop = WM_APP + 12;
constexpr UINT kCount = WM_APP + 13;

LRESULT CALLBACK WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAsk) {
        // While answering the UI thread, call back into it: it is itself blocked in its
        // SendMessage to us and must handle this meanwhile.
        auto uiWindow = reinterpret_cast<HWND>(lParam);
        LRESULT back = SendMessage(uiWindow, kCallBack, wParam, 0);
        return back + 1;
    }
    if (message == kStop) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Worker {
    std::promise<HWND> ready;
    std::thread thread;

    Worker()
    {
        thread = std::thread([this] {
            WNDCLASS wc;
            wc.lpfnWndProc = &WorkerProc;
            wc.lpszClassName = "ZarnTestWorker";
            RegisterClass(&wc);
            HWND w = CreateWindowEx(0, "ZarnTestWorker", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            ready.set_value(w);
            T::SetMessageWaitGuard(10000);
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0)
                DispatchMessage(&msg);
            DestroyWindow(w);
        });
    }
    ~Worker()
    {
        if (thread.joinable())
            thread.join();
    }
};

TEST(SendMessageThreads, SendAnsweredWhileTheOwnerWaitsInItsOwnSend)
{
    RecordingClass rec;
    HWND ui = rec.Create(nullptr, {0, 0, 10, 10});
    rec.On(kCallBack, [](HWND, WPARAM w, LPARAM) -> LRESULT { return static_cast<LRESULT>(w * 10); });
    Worker worker;
    HWND remote = worker.ready.get_future().get();

    EXPECT_EQ(SendMessage(remote, kAsk, 4, reinterpret_cast<LPARAM>(ui)), 41);
    EXPECT_EQ(rec.Of(kCallBack).size(), 1u);

    PostMessage(remote, kStop, 0, 0);
    worker.thread.join();
    EXPECT_FALSE(IsWindow(remote));
    EXPECT_EQ(SendMessage(remote, kAsk, 1, 0), 0); // a dead window answers nothing
    DestroyWindow(ui);
}

// More posts than the queue holds at once, so the posting side wraps around and meets the
// limit, with pauses long enough for the owner to fall asleep and be woken by the next post.
TEST(SendMessageThreads, PostsFromManyThreadsAllArriveInEachThreadsOrder)
{
    RecordingClass rec;
    HWND ui = rec.Create(nullptr, {0, 0, 10, 10});
    constexpr int kThreads = 4;
    constexpr int kEach = 6000;
    std::vector<std::thread> posters;
    std::atomic<int> deadFailures{0};
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                while (!PostMessage(ui, kCount, static_cast<WPARAM>(t), i)) {
                    if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA) {
                        ++deadFailures;
                        return;
                    }
                    std::this_thread::yield(); // full: let the owner catch up
                }
                if (i % 1500 == 1499)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    T::SetMessageWaitGuard(10000);
    int received = 0;
    MSG msg;
    while (received < kThreads * kEach && GetMessage(&msg, nullptr, 0, 0) > 0) {
        DispatchMessage(&msg);
        if (msg.message == kCount)
            ++received;
    }
    for (auto& p : posters)
        p.join();
    T::SetMessageWaitGuard(0);
    EXPECT_EQ(deadFailures.load(), 0);
    ASSERT_EQ(received, kThreads * kEach);
    std::vector<LPARAM> last(kThreads, -1);
    int outOfOrder = 0;
    for (const auto& s : rec.Of(kCount)) {
        outOfOrder += s.lParam != last[s.wParam] + 1;
        last[s.wParam] = s.lParam;
    }
    EXPECT_EQ(outOfOrder, 0);
    DestroyWindow(ui);
}

TEST(SendMessageThreads, IsWindowAndPostRaceWithDestruction)
{
    RecordingClass rec;
    HWND ui = rec.Create(nullptr, {0, 0, 10, 10});
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    std::thread poster([&] {
        while (!stop.load()) {
            if (IsWindow(ui) && PostMessage(ui, kCount, 0, 0))
                ++posted;
        }
    });
    while (posted.load() < 100)
        std::this_thread::yield();
    DestroyWindow(ui);
    int afterDeath = posted.load();
    std::this_thread::yield();
    stop.store(true);
    poster.join();
    // Once destroyed, no post succeeds, and none of the queued ones is delivered.
    EXPECT_LE(posted.load(), afterDeath + 1);
    rec.Clear();
    T::PumpUntilIdle();
    EXPECT_TRUE(rec.Of(kCount).empty());
}

TEST(SendMessageThreads, SendToAThreadThatEndsReturns)
{
    std::promise<HWND> made;
    std::promise<void> release;
    std::thread owner([&] {
        WNDCLASS wc;
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "ZarnTestIdle";
        RegisterClass(&wc);
        made.set_value(CreateWindowEx(0, "ZarnTestIdle", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
        release.get_future().wait(); // ends without ever reading its queue
    });
    HWND w = made.get_future().get();
    auto answer = std::async(std::launch::async, [&] { return SendMessage(w, kAsk, 0, 0); });
    release.set_value();
    owner.join();
    EXPECT_EQ(answer.get(), 0);
}

} // namespace
