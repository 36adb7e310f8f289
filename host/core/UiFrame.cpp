/*
 * Keeps the list of open content windows, the main window handle and a handler told of removals.
 * The mutex covers this state, while transcript records and the handler run after it is released,
 * so a handler may call back into the frame. Registering and unregistering are recorded when a
 * transcript is set.
 */
#include <ZarnHost/UiFrame.h>

#include <algorithm>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Utility::Handle;

HWND UiFrame::GetMainWindow()
{
    std::lock_guard lock(m_mutex);
    return m_main;
}

void UiFrame::RegisterWindow(Handle<ContentWindowI> window, const Zarn::Interface::ParamMap&)
{
    if (window == nullptr)
        return;
    {
        std::lock_guard lock(m_mutex);
        // A window registered twice is listed once, though both calls are recorded.
        if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
            m_windows.push_back(window);
    }
    Record("RegisterWindow", window);
}

void UiFrame::UnregisterWindow(Handle<ContentWindowI> window)
{
    Handle<ContentWindowI> removed;
    std::function<void(Handle<ContentWindowI>)> handler;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find(m_windows.begin(), m_windows.end(), window);
        if (it == m_windows.end())
            return;
        removed = std::move(*it);
        m_windows.erase(it);
        // The handler is copied under the lock because SetUnregisterHandler may replace it while
        // the copy runs. An unknown window has already returned above, so a second unregister does
        // not call it again.
        handler = m_onUnregister;
    }
    Record("UnregisterWindow", removed);
    if (handler)
        handler(removed);
}

void UiFrame::SetUnregisterHandler(std::function<void(Handle<ContentWindowI>)> handler)
{
    std::lock_guard lock(m_mutex);
    m_onUnregister = std::move(handler);
}

void UiFrame::SetMainWindow(HWND window)
{
    std::lock_guard lock(m_mutex);
    m_main = window;
}

std::vector<Handle<ContentWindowI>> UiFrame::Windows() const
{
    std::lock_guard lock(m_mutex);
    // Callers get a copy and can walk it while windows come and go.
    return m_windows;
}

void UiFrame::Clear()
{
    // Declared before the lock and therefore destroyed after it: the handles are released with the
    // mutex free. Neither the handler nor the transcript hears of windows dropped this way.
    std::vector<Handle<ContentWindowI>> windows;
    std::lock_guard lock(m_mutex);
    windows.swap(m_windows);
}

void UiFrame::Record(const char* op, const Handle<ContentWindowI>& window)
{
    if (m_transcript == nullptr)
        return;
    Json::Value event;
    event["kind"] = "frame";
    event["op"] = op;
    event["type"] = window->GetTypeName();
    m_transcript->Record(std::move(event));
}

} // namespace Zarn::Host
