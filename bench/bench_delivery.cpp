// Notifications per second from a centre thread to a panel's hook on the user-interface
// thread: through the receiver's handler, the item pool and WM_POSTED_PLATFORM_MSG, against a
// bare PostMessage that carries a heap copy of the same payload, measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <json/value.h>

#include <ZarnFrame/MsgReceiver.h>
#include <ZarnPlatform/Windows.h>

namespace {

constexpr int kBatch = 2000; // well below the queue's limit
constexpr std::uint32_t kStepData = 58007160;
constexpr UINT kBareMessage = WM_USER + 1;

// A reply's price and order number change from one notification to the next; the rest of it
// (exchange, contract, step) stays.
void Vary(Json::Value& payload, int i)
{
    static const char* const kPrices[] = {"3521.0", "3522.0", "3523.0", "3524.0", "3525.0", "3526.0",
                                          "3527.0", "3528.0"};
    payload[0]["129"] = kPrices[i % 8];
    payload[0]["65"] = i;
}

Json::Value Payload()
{
    Json::Value reply;
    reply["3"] = "56005";
    reply["54"] = "SHFE";
    reply["63"] = "rb2505";
    reply["129"] = "3521.0";
    reply["130"] = "2";
    Json::Value data(Json::arrayValue);
    data.append(reply);
    data.append(Json::Value());
    return data;
}

// A thread that runs one batch of sends each time it is asked.
class Producer {
public:
    explicit Producer(std::function<void()> batch) : m_batch(std::move(batch)), m_thread([this] { Run(); }) {}
    ~Producer()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }
    void Start()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_requested;
        }
        m_cv.notify_one();
    }

private:
    void Run()
    {
        int done = 0;
        for (;;) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cv.wait(lock, [&] { return m_stop || m_requested > done; });
            if (m_stop)
                return;
            lock.unlock();
            m_batch();
            ++done;
        }
    }

    std::function<void()> m_batch;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_requested = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// The panel: a window of this thread whose 40001 handler takes the item and passes it on.
class BenchPanel : public Zarn::Kernel::MsgReceiver {
public:
    BenchPanel()
    {
        static const ATOM registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = &BenchPanel::Procedure;
            wc.lpszClassName = "ZarnBenchPanel";
            return ::RegisterClass(&wc);
        }();
        (void)registered;
        hwnd = ::CreateWindowEx(0, "ZarnBenchPanel", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, this);
    }
    ~BenchPanel() override
    {
        DetachHandler();
        ::DestroyWindow(hwnd);
    }

    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&) override
    {
        PostItem(hwnd, static_cast<std::int32_t>(id), data);
    }

    // The panel's hook.
    void ProcessZarnMsg(const msg_item_s& item)
    {
        benchmark::DoNotOptimize(item.data.size());
        ++handled;
    }

    // The panel's message loop, until `count` notifications have reached the hook.
    void PumpUntil(long count)
    {
        MSG msg;
        while (handled < count && ::GetMessage(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessage(&msg);
    }

    HWND hwnd = nullptr;
    long handled = 0;

private:
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            ::SetWindowLongPtr(hwnd, GWLP_USERDATA,
                               reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<BenchPanel*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (self != nullptr && message == WM_POSTED_PLATFORM_MSG) {
            msg_item_s item;
            if (self->TakeItem(wParam, lParam, item))
                self->ProcessZarnMsg(item);
            ReturnItem(std::move(item));
            return 0;
        }
        if (self != nullptr && message == kBareMessage) {
            std::unique_ptr<Json::Value> data(reinterpret_cast<Json::Value*>(lParam));
            self->ProcessZarnMsg(msg_item_s{static_cast<std::int32_t>(wParam), std::move(*data)});
            return 0;
        }
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
};

void BM_ReceiverPoolHandOver(benchmark::State& state)
{
    BenchPanel panel;
    Json::Value payload = Payload();
    const Json::Value extra;
    auto handler = panel.GetMsgHandler();
    Producer producer([&] {
        for (int i = 0; i < kBatch; ++i) {
            Vary(payload, i);
            handler->OnZarnNotify(kStepData, payload, extra);
        }
    });
    for (auto _ : state) {
        producer.Start();
        panel.PumpUntil(panel.handled + kBatch);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ReceiverPoolHandOver)->UseRealTime();

void BM_BarePostMessage(benchmark::State& state)
{
    BenchPanel panel;
    Json::Value payload = Payload();
    Producer producer([&] {
        for (int i = 0; i < kBatch; ++i) {
            Vary(payload, i);
            ::PostMessage(panel.hwnd, kBareMessage, kStepData, reinterpret_cast<LPARAM>(new Json::Value(payload)));
        }
    });
    for (auto _ : state) {
        producer.Start();
        panel.PumpUntil(panel.handled + kBatch);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BarePostMessage)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
