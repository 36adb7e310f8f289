#pragma once
// The host's pump step, the one place where the host hands its guests a message that one of its
// loops retrieved: the live loop, a script's settling, and every modal loop (through the
// thread's message filter, which the pump installs on the thread that makes it). A message is
// first offered to the content windows whose window holds it (ContentWindowI::PreTranslateMessage),
// then to every registered service with panel functions (ZRXI::PreTranslateMessage), then to
// the pre-translation of the windows' own objects, as the host's application object does; when
// none takes it, it is translated and dispatched.
//
//     MSG msg;
//     while (GetMessage(&msg, nullptr, 0, 0) > 0)
//         host.Pump().Deliver(msg);
#include <cstddef>
#include <functional>

#include <ZarnInterface/WinTypes.h>

struct HHOOK__;

namespace Zarn::Host {

class ApiManager;
class ContentWindowService;

class MessagePump {
public:
    MessagePump(ApiManager& apis, ContentWindowService& contentWindows);
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // True when a guest took the message (it is then neither translated nor dispatched).
    bool PreTranslate(MSG& msg);
    // PreTranslate, then TranslateMessage and DispatchMessage when nobody took it; afterwards
    // the content windows their callers closed are let go.
    void Deliver(MSG& msg);
    // Delivers the calling thread's waiting messages until none is left (at most `guard`);
    // answers the number delivered.
    std::size_t DeliverWaiting(std::size_t guard = 10000);
    // Called after a delivered message moved the keyboard focus, with the window that has it.
    void SetFocusObserver(std::function<void(HWND focus)> observer);

private:
    ApiManager& m_apis;
    ContentWindowService& m_contentWindows;
    HHOOK__* m_filter = nullptr;
    std::function<void(HWND)> m_focusObserver;
    HWND m_lastFocus = nullptr;
};

} // namespace Zarn::Host
