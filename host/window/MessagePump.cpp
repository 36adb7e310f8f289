#include <ZarnHost/MessagePump.h>

#include <ZarnHost/ApiManager.h>
#include <ZarnHost/ContentWindowService.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Interface::ServiceInterfaceI;
using Zarn::Interface::ZRXI;
using Zarn::Utility::Handle;

namespace {

bool Holds(HWND ancestor, HWND hwnd)
{
    return ancestor != nullptr && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

} // namespace

MessagePump::MessagePump(ApiManager& apis, ContentWindowService& contentWindows)
    : m_apis(apis), m_contentWindows(contentWindows)
{
    // The modal loops of this thread (the host's and its guests' dialogs and message boxes)
    // hand their messages to the guests as the host's own loops do.
    m_filter = SetMessageFilter([this](int code, MSG* msg) {
        return code == MSGF_DIALOGBOX && msg != nullptr && PreTranslate(*msg) ? TRUE : FALSE;
    });
}

MessagePump::~MessagePump()
{
    UnhookMessageFilter(m_filter);
}

bool MessagePump::PreTranslate(MSG& msg)
{
    // The page's window that holds the message first, then the components at large.
    if (msg.hwnd != nullptr)
        for (const Handle<ContentWindowI>& window : m_contentWindows.Windows())
            if (Holds(window->GetHwnd(), msg.hwnd) && window->PreTranslateMessage(&msg))
                return true;
    for (const Handle<ServiceInterfaceI>& service : m_apis.Services())
        if (auto component = Zarn::Utility::DynamicCast<ZRXI>(service))
            if (component->PreTranslateMessage(&msg))
                return true;
    // The host's application object: the windows' own objects, from the message's window up.
    return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
}

void MessagePump::Deliver(MSG& msg)
{
    if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Here, between messages, no guest is in the middle of a call on a window it dropped.
    m_contentWindows.ReleaseUnheld();
    if (HWND focus = GetFocus(); focus != m_lastFocus) {
        m_lastFocus = focus;
        if (m_focusObserver && focus != nullptr)
            m_focusObserver(focus);
    }
}

void MessagePump::SetFocusObserver(std::function<void(HWND)> observer)
{
    m_focusObserver = std::move(observer);
}

std::size_t MessagePump::DeliverWaiting(std::size_t guard)
{
    return Zarn::Platform::Testing::PumpUntilIdle([this](MSG& msg) { Deliver(msg); }, guard);
}

} // namespace Zarn::Host
