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

constexpr const char* kPagePlace = "页面";
constexpr const char* kComponentPlace = "组件";

#ifdef ZARN_HOST_HAS_PLATFORM
void FillPage(ContentWindowI& window, HWND page)
{
    RECT client{};
    if (page == nullptr || !GetClientRect(page, &client))
        return;
    window.Move(0, 0, client.right - client.left, client.bottom - client.top);
}
#else
void FillPage(ContentWindowI&, HWND) {}
#endif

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
    // Declared before the lock and so destroyed after the unlock: this reference is not dropped
    // under m_mutex.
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
    return Create(type, params, false, nullptr, nullptr);
}

Handle<ContentWindowI> ContentWindowService::OpenInPage(const std::string& type, const ParamMap& params,
                                                        const Json::Value& data)
{
    HWND page = nullptr;
    Handle<ContentWindowI> window = Create(type, params, true, data.isObject() ? &data : nullptr, &page);
    if (window == nullptr)
        return window;
    FillPage(*window, page);
    window->Show(true);
    // The window applies its persistent data now that it is in place (a tab host shows the
    // panel it keeps as selected).
    window->ExecuteCommand("UpdateWindowData", ParamMap());
    return window;
}

std::string ContentWindowService::KeptKey(const std::string& type, bool inPage) const
{
    // Called under the lock.
    std::string key = type;
    key.append("@").append(inPage ? kPagePlace : kComponentPlace);
    int same = 0;
    for (const Window& w : m_windows)
        if (w.inPage == inPage && w.window->IsTypeName(type))
            ++same;
    if (same > 0)
        key.append("#").append(std::to_string(same + 1));
    return key;
}

Handle<ContentWindowI> ContentWindowService::Create(const std::string& type, const ParamMap& params, bool inPage,
                                                    const Json::Value* data, HWND* placedIn)
{
    std::vector<Handle<ContentWindowProviderI>> providers;
    DataUnits units;
    KeptData kept;
    HWND page = nullptr;
    std::string keptKey;
    {
        std::lock_guard lock(m_mutex);
        providers = m_providers;
        units = m_units;
        kept = m_kept;
        page = m_page;
        keptKey = KeptKey(type, inPage);
    }
    ParamMap creation = params;
    creation.try_emplace("Type", type);
    // A page the caller names (the host's own frames) takes the window; otherwise the main page.
    if (HWND named = NamedPage(creation); named != nullptr)
        page = named;
    else if (page != nullptr)
        creation.try_emplace("PageHwnd", std::to_string(HwndToId(page)));
    Window made;
    made.inPage = inPage;
    made.page = page;
    if (placedIn != nullptr)
        *placedIn = page;
    if (units.make) {
        // Units the caller names are its own; the host makes the others.
        if (creation.find("PersistentDataID") == creation.end()) {
            Json::Value first = data != nullptr ? *data : kept.load ? kept.load(keptKey) : Json::Value();
            if (!first.isObject())
                first = Json::Value(Json::objectValue);
            if (std::string id = units.make(first); !id.empty()) {
                creation["PersistentDataID"] = id;
                made.units.push_back(id);
                made.persistentUnit = id;
                made.keptKey = keptKey;
            }
        }
        if (creation.find("TransientDataID") == creation.end())
            if (std::string id = units.make(Json::Value(Json::objectValue)); !id.empty()) {
                creation["TransientDataID"] = id;
                made.units.push_back(id);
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
        made.window = window;
        std::lock_guard lock(m_mutex);
        m_windows.push_back(std::move(made));
    } else {
        made.persistentUnit.clear(); // nothing of it is worth keeping
        Forget(made);
    }
    Record("Create", type, window != nullptr);
    return window;
}

void ContentWindowService::SetDataUnits(DataUnits units)
{
    std::lock_guard lock(m_mutex);
    m_units = std::move(units);
}

void ContentWindowService::SetKeptData(KeptData kept)
{
    std::lock_guard lock(m_mutex);
    m_kept = std::move(kept);
}

void ContentWindowService::Keep(const Window& window)
{
    DataUnits units;
    KeptData kept;
    {
        std::lock_guard lock(m_mutex);
        units = m_units;
        kept = m_kept;
    }
    if (window.persistentUnit.empty() || !units.read || !kept.save)
        return;
    const Json::Value value = units.read(window.persistentUnit);
    if (!value.isObject())
        return;
    // An empty unit is worth a line in the settings only to replace what was kept before.
    if (value.empty() && (!kept.load || kept.load(window.keptKey).isNull()))
        return;
    kept.save(window.keptKey, value);
}

void ContentWindowService::Forget(const Window& window)
{
    DataUnits units;
    {
        std::lock_guard lock(m_mutex);
        units = m_units;
    }
    if (units.remove)
        for (const std::string& id : window.units)
            units.remove(id);
}

void ContentWindowService::SetPageWindow(HWND page)
{
    std::lock_guard lock(m_mutex);
    m_page = page;
}

void ContentWindowService::PlacePageWindows()
{
    std::vector<Handle<ContentWindowI>> placed;
    HWND page = nullptr;
    {
        std::lock_guard lock(m_mutex);
        page = m_page;
        for (const Window& w : m_windows)
            if (w.inPage && w.page == page)
                placed.push_back(w.window);
    }
    for (const auto& window : placed)
        FillPage(*window, page);
}

void ContentWindowService::ReleaseUnheld()
{
    std::vector<Window> released;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            // One still in its page stays there; one its caller took out and let go is done.
            if (!it->inPage && it->window->GetRef() == 1 && it->window->GetParent() != it->page) {
                released.push_back(std::move(*it));
                it = m_windows.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Its caller closed it already; only its data is kept and its last reference dropped here.
    for (Window& w : released) {
        const std::string type = w.window->GetTypeName();
        Keep(w);
        Forget(w);
        w.window = nullptr;
        Record("Release", type, true);
    }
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
    closed.window->ExecuteCommand("SaveParam", ParamMap());
    Keep(closed);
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
        it->window->ExecuteCommand("SaveParam", ParamMap());
        Keep(*it);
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

void ContentWindowService::Record(const char* op, const std::string& type, bool created)
{
    if (m_transcript == nullptr)
        return;
    Json::Value event;
    event["kind"] = "contentWindow";
    event["op"] = op;
    event["type"] = type;
    if (std::string(op) == "Create")
        event["created"] = created;
    m_transcript->Record(std::move(event));
}

} // namespace Zarn::Host
