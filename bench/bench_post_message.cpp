// Posted messages from another thread to a window procedure, against a plain mutex and
// condition-variable queue feeding a function in the same way. Throughput: batches of 1000
// posts, each waited for until handled. Latency: one post at a time, waited for until handled.
#include <ZarnPlatform/Windows.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Times handing work items to another thread in two ways: posted window messages and a locked
// deque with a condition variable. Both receivers bump the shared counter g_handled, and the
// benchmark thread posts, then spins until the counter reaches its own running total. The counter
// is never reset, so each run starts from its current value and relies on every earlier post
// having been counted.
constexpr UINT kWork = WM_APP + 1;
constexpr int kBatch = 1000;

std::atomic<std::uint64_t> g_handled{0};

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kWork:
        g_handled.fetch_add(1, std::memory_order_release);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A UI thread owning one window and running the ordinary message loop.
class WindowThread {
public:
    WindowThread()
    {
        std::promise<HWND> made;
        m_thread = std::thread([&made] {
            WNDCLASS wc;
            wc.lpfnWndProc = &CountingProc;
            wc.lpszClassName = "ZarnBenchCounter";
            RegisterClass(&wc);
            // Posted messages go to the queue of the thread that created the window, so creation
            // and the message loop must share this thread.
            made.set_value(CreateWindowEx(0, "ZarnBenchCounter", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
            MSG msg;
            // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
            while (GetMessage(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        });
        // Blocks until the window has been created, so Post has a handle to use from the first
        // call.
        m_hwnd = made.get_future().get();
    }
    ~WindowThread()
    {
        // DefWindowProc answers WM_CLOSE by destroying the window; WM_DESTROY then posts the quit
        // message that ends the loop and lets join return.
        PostMessage(m_hwnd, WM_CLOSE, 0, 0);
        m_thread.join();
    }
    void Post(WPARAM i)
    {
        while (!PostMessage(m_hwnd, kWork, i, 0))
            std::this_thread::yield(); // the queue is full: let the owner catch up
    }

private:
    std::thread m_thread;
    HWND m_hwnd = nullptr;
};

// The baseline: what a careful engineer writes by hand.
class PlainQueueThread {
public:
    using Handler = void (*)(WPARAM);

    explicit PlainQueueThread(Handler handler) : m_handler(handler)
    {
        m_thread = std::thread([this] {
            for (;;) {
                WPARAM item;
                {
                    std::unique_lock lock(m_mutex);
                    // The predicate is tested before sleeping, so an item posted before the wait
                    // begins is not missed.
                    m_ready.wait(lock, [&] { return !m_items.empty() || m_stop; });
                    // Empty here means m_stop is set; items still queued at shutdown are handled
                    // first.
                    if (m_items.empty())
                        return;
                    item = m_items.front();
                    m_items.pop_front();
                }
                // Runs without the lock, so Post is not held up by the handler.
                m_handler(item);
            }
        });
    }
    ~PlainQueueThread()
    {
        {
            // Setting the flag under the mutex keeps it from slipping between the worker's test
            // and its sleep, which would lose the wake-up.
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_ready.notify_one();
        m_thread.join();
    }
    void Post(WPARAM i)
    {
        {
            std::lock_guard lock(m_mutex);
            m_items.push_back(i);
        }
        m_ready.notify_one();
    }

private:
    Handler m_handler;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<WPARAM> m_items;
    bool m_stop = false;
    std::thread m_thread;
};

void CountItem(WPARAM)
{
    g_handled.fetch_add(1, std::memory_order_release);
}

void WaitHandled(std::uint64_t target)
{
    while (g_handled.load(std::memory_order_acquire) < target)
        std::this_thread::yield();
}

template <class Queue>
void Throughput(benchmark::State& state, Queue& queue)
{
    // With 5000 already handled, the first batch waits for 6000 and the second for 7000.
    std::uint64_t sent = g_handled.load();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            queue.Post(static_cast<WPARAM>(i));
        sent += kBatch;
        WaitHandled(sent);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <class Queue>
void Latency(benchmark::State& state, Queue& queue)
{
    std::uint64_t sent = g_handled.load();
    for (auto _ : state) {
        queue.Post(0);
        WaitHandled(++sent);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PostMessageThroughput(benchmark::State& state)
{
    WindowThread window;
    Throughput(state, window);
}

void BM_PlainQueueThroughput(benchmark::State& state)
{
    PlainQueueThread plain(&CountItem);
    Throughput(state, plain);
}

void BM_PostMessageLatency(benchmark::State& state)
{
    WindowThread window;
    Latency(state, window);
}

void BM_PlainQueueLatency(benchmark::State& state)
{
    PlainQueueThread plain(&CountItem);
    Latency(state, plain);
}

} // namespace

// Wall-clock time is used because the handling happens on another thread, whose CPU time the
// benchmark thread's own would leave out.
BENCHMARK(BM_PostMessageThroughput)->UseRealTime();
BENCHMARK(BM_PlainQueueThroughput)->UseRealTime();
BENCHMARK(BM_PostMessageLatency)->UseRealTime();
BENCHMARK(BM_PlainQueueLatency)->UseRealTime();
BENCHMARK_MAIN();
