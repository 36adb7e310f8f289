#include <ZarnHost/InstructService.h>

#include <algorithm>

#include <ZarnHost/Transcript.h>

namespace Zarn::Host {

using Zarn::Interface::InstructProviderI;
using Zarn::Interface::ParamMap;
using Zarn::Utility::Handle;

namespace {

Json::Value MapToJson(const ParamMap& map)
{
    Json::Value value(Json::objectValue);
    for (const auto& [key, text] : map)
        value[key] = text;
    return value;
}

} // namespace

InstructService::InstructService(Transcript* transcript) : ServiceBase("InstructSvc"), m_transcript(transcript) {}

void InstructService::RegisterProvider(Handle<InstructProviderI> provider, const ParamMap& options)
{
    if (provider == nullptr)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_providers.push_back(Provider{provider, options});
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "instructProvider";
        event["op"] = "Register";
        event["options"] = MapToJson(options);
        m_transcript->Record(std::move(event));
    }
}

// Matches by object identity and removes one entry, the first. The options are only recorded and
// play no part in the match; an unknown provider returns without a transcript event.
void InstructService::UnregisterProvider(Handle<InstructProviderI> provider, const ParamMap& options)
{
    // Lives outside the locked block, so the provider reference it takes over is released after
    // the unlock.
    std::vector<Provider> removed;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_providers.begin(), m_providers.end(),
                               [&](const Provider& p) { return p.provider.GetRaw() == provider.GetRaw(); });
        if (it == m_providers.end())
            return;
        removed.push_back(std::move(*it));
        m_providers.erase(it);
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "instructProvider";
        event["op"] = "Unregister";
        event["options"] = MapToJson(options);
        m_transcript->Record(std::move(event));
    }
}

// The return value tells whether someone handled the name, not what came of it: a host instruct
// that answers null still gives true, while an unknown name gives false and a null result.
bool InstructService::Execute(Json::Value& result, const std::string& name, const Json::Value& params,
                              const Json::Value& extra)
{
    result = Json::Value();
    HostInstruct hostInstruct;
    std::vector<Provider> providers;
    {
        std::lock_guard lock(m_mutex);
        // A host instruct hides providers that list the same name, so the provider list is copied
        // only when there is none.
        if (auto it = m_hostInstructs.find(name); it != m_hostInstructs.end())
            hostInstruct = it->second;
        else
            providers = m_providers;
    }
    bool found = false;
    if (hostInstruct) {
        result = hostInstruct(params, extra);
        found = true;
    } else {
        for (const Provider& p : providers) {
            // The list is fetched on every search, so a provider may change it between calls. A
            // null list counts as empty.
            auto list = p.provider->GetInstructs();
            const bool lists = list && std::any_of(list->begin(), list->end(), [&](const ParamMap& entry) {
                auto it = entry.find("Instruct");
                return it != entry.end() && it->second == name;
            });
            if (lists) {
                result = p.provider->Execute(name, params, extra);
                found = true;
                break;
            }
        }
    }
    if (m_transcript != nullptr) {
        Json::Value event;
        event["kind"] = "instruct";
        event["name"] = name;
        event["params"] = params;
        event["extra"] = extra;
        event["found"] = found;
        event["result"] = result;
        m_transcript->Record(std::move(event));
    }
    return found;
}

// An empty function removes the name, after which a provider that lists it is reached again.
void InstructService::SetHostInstruct(const std::string& name, HostInstruct instruct)
{
    std::lock_guard lock(m_mutex);
    if (instruct)
        m_hostInstructs[name] = std::move(instruct);
    else
        m_hostInstructs.erase(name);
}

std::vector<ParamMap> InstructService::ListInstructs() const
{
    std::vector<Provider> providers;
    {
        std::lock_guard lock(m_mutex);
        providers = m_providers;
    }
    std::vector<ParamMap> listed;
    for (const Provider& p : providers)
        if (auto list = p.provider->GetInstructs())
            listed.insert(listed.end(), list->begin(), list->end());
    return listed;
}

void InstructService::Clear()
{
    std::vector<Provider> providers;
    std::map<std::string, HostInstruct> instructs;
    // Declared last and so released first: the swapped-out providers and functions are destroyed
    // after the unlock, and their destructors may call this service.
    std::lock_guard lock(m_mutex);
    providers.swap(m_providers);
    instructs.swap(m_hostInstructs);
}

std::size_t InstructService::ProviderCount() const
{
    std::lock_guard lock(m_mutex);
    return m_providers.size();
}

} // namespace Zarn::Host
