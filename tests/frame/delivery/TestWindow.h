#pragma once
// A bare top-level window of the calling thread for tests of the hand-over: it records the
// application messages it gets (WM_USER and above) and passes them to an optional hook.
//
//     TestWindow window;
//     ::PostMessage(window.Hwnd(), 40001, 1, 2);
//     ASSERT_TRUE(window.PumpUntil([&] { return !window.Posted().empty(); }));
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <ZarnPlatform/Windows.h>

namespace ZarnTest {

struct PostedMsg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Dispatches the calling thread's messages. Every wait carries a deadline, so a message that
// never comes fails the test instead of hanging it.
class MessagePump {
public:
    explicit MessagePump(std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now()
                                                                          + std::chrono::seconds(30))
        : m_deadline(deadline)
    {
    }

    // Dispatches what is waiting now.
    void Idle()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }

    template <class Done>
    bool Until(Done done)
    {
        for (;;) {
            Idle();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > m_deadline)
                return false;
            std::this_thread::yield();
        }
    }

private:
    std::chrono::steady_clock::time_point m_deadline;
};

class TestWindow {
public:
    using Hook = std::function<void(UINT, WPARAM, LPARAM)>;
    static constexpr UINT kFillerMessage = WM_USER + 77;

    TestWindow()
    {
        static const ATOM registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = &TestWindow::Procedure;
            wc.lpszClassName = "ZarnDeliveryTestWindow";
            return ::RegisterClass(&wc);
        }();
        (void)registered;
        m_hwnd = ::CreateWindowEx(0, "ZarnDeliveryTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, this);
    }
    ~TestWindow() { Destroy(); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    void Destroy()
    {
        if (m_hwnd != nullptr && ::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
    }
    void SetHook(Hook hook) { m_hook = std::move(hook); }
    const std::vector<PostedMsg>& Posted() const { return m_posted; }

    MessagePump Pump() const { return MessagePump(); }
    template <class Done>
    bool PumpUntil(Done done) const
    {
        return Pump().Until(done);
    }

    // Fills the thread's queue to its limit with messages this window ignores.
    void FillQueue()
    {
        while (::PostMessage(m_hwnd, kFillerMessage, 0, 0)) {
        }
    }

private:
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
            ::SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (self != nullptr && message >= WM_USER && message != kFillerMessage) {
            self->m_posted.push_back({message, wParam, lParam});
            if (self->m_hook)
                self->m_hook(message, wParam, lParam);
            return 0;
        }
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }

    HWND m_hwnd = nullptr;
    Hook m_hook;
    std::vector<PostedMsg> m_posted;
};

} // namespace ZarnTest
