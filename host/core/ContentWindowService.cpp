#include <ZarnHost/ContentWindowService.h>

#include <algorithm>

#include <ZarnHost/Transcript.h>

#ifdef ZARN_HOST_HAS_PLATFORM
#include <ZarnPlatform/Windows.h>
#endif

namespace Zarn::Host {

using Zarn::Interface::ContentWindowI;
using Zarn::Interface::ContentWindowProviderI;
using Zarn::Interface::ParamMap;
using Zarn::Utility::Handle;

namespace {

// The window that "PageHwnd" names, when it is a decimal handle of a live window.
HWND NamedPage(const ParamMap& params)
{
    auto it = params.find("PageHwnd");
    if (it == params.end() || it->second.empty() || it->second.size() > 10 ||
        it->second.find_first_not_of("0123456789") != std::string::npos)
        return nullptr;
    const unsigned long long id = std::stoull(it->second);
    if (id == 0 || id > 0xFFFFFFFFull)
        return nullptr;
    HWND hwnd = HwndFromId(static_cast<std::uint32_t>(id));
#ifdef ZARN_HOST_HAS_PLATFORM
    return IsWindow(hwnd) ? hwnd : nullptr;
#else
    return nullptr;
#endif
}

} // namespace

ContentWindowService::ContentWindowService(Transcript* transcript)
    : ServiceBase("ContentWindowSvc"), m_transcript(transcript)
{
}

void ContentWindowService::RegisterProvider(Handle<ContentWindowProviderI> provider)
{
    if (provider == nullptr)
        return;
    std::lock_guard lock(m_mutex);
    m_providers.push_back(std::move(provider));
}

void ContentWindowService::UnregisterProvider(Handle<ContentWindowProviderI> provider)
{
    Handle<ContentWindowProviderI> removed;
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_providers.begin(), m_providers.end(), provider);
    if (it == m_providers.end())
        return;
    removed = std::move(*it);
    m_providers.erase(it);
}

Handle<ContentWindowI> ContentWindowService::CreateContentWindow(const std::string& type, const ParamMap& params)
{
    std::vector<Handle<ContentWindowProviderI>> providers;
    DataUnitMaker maker;
    HWND page = nullptr;
    {
        std::lock_guard lock(m_mutex);
        providers = m_providers;
        maker = m_dataUnitMaker;
        page = m_page;
    }
    ParamMap creation = params;
    creation.try_emplace("Type", type);
    // A page the caller names (the host's own frames) takes the window; otherwise the main page.
    if (HWND named = NamedPage(creation); named != nullptr)
        page = named;
    else if (page != nullptr)
        creation.try_emplace("PageHwnd", std::to_string(HwndToId(page)));
    std::vector<std::string> units;
    if (maker) {
        for (const char* key : {"PersistentDataID", "TransientDataID"})
            if (creation.find(key) == creation.end())
                if (std::string id = maker(); !id.empty()) {
                    creation[key] = id;
                    units.push_back(id);
                }
    }

    auto lists = [&](const Handle<ContentWindowProviderI>& provider) {
        auto types = provider->GetTypes();
        return types && std::any_of(types->begin(), types->end(), [&](const ParamMap& entry) {
                   auto it = entry.find("Type");
                   return it != entry.end() && it->second == type;
               });
    };
    Handle<ContentWindowI> window;
    for (const auto& provider : providers)
        if (lists(provider) && (window = provider->Create(type, creation)) != nullptr)
            break;
    if (window == nullptr)
        for (const auto& provider : providers)
            if ((window = provider->Create(type, creation)) != nullptr)
                break;

    if (window != nullptr) {
        if (page != nullptr)
            window->SetParent(page);
        std::lock_guard lock(m_mutex);
        m_windows.push_back(Window{window, std::move(units)});
    } else {
        Forget(Window{nullptr, std::move(units)});
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "contentWindow";
        event["op"] = "Create";
        event["type"] = type;
        event["created"] = window != nullptr;
        m_transcript->Record(std::move(event));
    }
    return window;
}

void ContentWindowService::SetDataUnitMaker(DataUnitMaker maker, DataUnitRemover remover)
{
    std::lock_guard lock(m_mutex);
    m_dataUnitMaker = std::move(maker);
    m_dataUnitRemover = std::move(remover);
}

void ContentWindowService::Forget(const Window& window)
{
    DataUnitRemover remover;
    {
        std::lock_guard lock(m_mutex);
        remover = m_dataUnitRemover;
    }
    if (remover)
        for (const std::string& id : window.units)
            remover(id);
}

void ContentWindowService::SetPageWindow(HWND page)
{
    std::lock_guard lock(m_mutex);
    m_page = page;
}

std::vector<Handle<ContentWindowI>> ContentWindowService::Windows() const
{
    std::lock_guard lock(m_mutex);
    std::vector<Handle<ContentWindowI>> windows;
    for (const Window& w : m_windows)
        windows.push_back(w.window);
    return windows;
}

bool ContentWindowService::CloseWindow(const Handle<ContentWindowI>& window)
{
    Window closed;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_windows.begin(), m_windows.end(),
                               [&](const Window& w) { return w.window.GetRaw() == window.GetRaw(); });
        if (it == m_windows.end())
            return false;
        closed = std::move(*it);
        m_windows.erase(it);
    }
    closed.window->Close(ParamMap());
    Forget(closed);
    return true;
}

void ContentWindowService::Clear()
{
    std::vector<Window> windows;
    std::vector<Handle<ContentWindowProviderI>> providers;
    {
        std::lock_guard lock(m_mutex);
        windows.swap(m_windows);
        providers.swap(m_providers);
    }
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        it->window->Close(ParamMap());
        Forget(*it);
    }
}

std::vector<ParamMap> ContentWindowService::ListTypes() const
{
    std::vector<Handle<ContentWindowProviderI>> providers;
    {
        std::lock_guard lock(m_mutex);
        providers = m_providers;
    }
    std::vector<ParamMap> listed;
    for (const auto& provider : providers)
        if (auto types = provider->GetTypes())
            listed.insert(listed.end(), types->begin(), types->end());
    return listed;
}

std::size_t ContentWindowService::ProviderCount() const
{
    std::lock_guard lock(m_mutex);
    return m_providers.size();
}

} // namespace Zarn::Host
