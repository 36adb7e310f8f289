#include <ZarnHost/ActivityManager.h>

#include <algorithm>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Utility::Handle;

void ActivityManager::RegisterActivity(Handle<ContentWindowI> window, std::int32_t kind, std::int32_t)
{
    if (window == nullptr)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_activities.push_back(Activity{window, kind});
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "activity";
        event["op"] = "Register";
        event["type"] = window->GetTypeName();
        event["activity"] = kind;
        m_transcript->Record(std::move(event));
    }
}

void ActivityManager::UnregisterActivity(Handle<ContentWindowI> window, std::int32_t)
{
    // Declared outside the locked block: it keeps the window referenced for GetTypeName below and
    // lets it go without the mutex held.
    std::vector<Activity> removed;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_activities.begin(), m_activities.end(),
                               [&](const Activity& a) { return a.window.GetRaw() == window.GetRaw(); });
        if (it == m_activities.end())
            return;
        removed.push_back(std::move(*it));
        m_activities.erase(it);
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "activity";
        event["op"] = "Unregister";
        event["type"] = removed.front().window->GetTypeName();
        m_transcript->Record(std::move(event));
    }
}

std::vector<Handle<ContentWindowI>> ActivityManager::Windows() const
{
    std::vector<Handle<ContentWindowI>> windows;
    std::lock_guard lock(m_mutex);
    for (const Activity& a : m_activities)
        windows.push_back(a.window);
    return windows;
}

void ActivityManager::Clear()
{
    // Declared before the lock and so destroyed after it, which releases the windows with the
    // mutex free.
    std::vector<Activity> activities;
    std::lock_guard lock(m_mutex);
    activities.swap(m_activities);
}

} // namespace Zarn::Host
