#include <ZarnHost/ApiManager.h>

#include <algorithm>

namespace Zarn::Host {

using Zarn::Interface::ServiceInterfaceI;
using Zarn::Utility::Handle;

bool ApiManager::RegisterService(Handle<ServiceInterfaceI> service)
{
    if (service == nullptr)
        return false;
    const std::string name = service->GetName();
    std::lock_guard lock(m_mutex);
    // emplace leaves an existing entry alone, so a second service of the same name is refused and
    // m_order holds no name twice.
    if (name.empty() || !m_services.emplace(name, service).second)
        return false;
    m_order.push_back(name);
    return true;
}

bool ApiManager::UnregisterService(Handle<ServiceInterfaceI> service)
{
    if (service == nullptr)
        return false;
    const std::string name = service->GetName();
    Handle<ServiceInterfaceI> released;
    std::lock_guard lock(m_mutex);
    auto it = m_services.find(name);
    // The name alone is not enough: another object reporting the same name must not remove the
    // registered one.
    if (it == m_services.end() || it->second.GetRaw() != service.GetRaw())
        return false;
    // Released after the lock: a service's destructor may call back into the registry.
    released = std::move(it->second);
    m_services.erase(it);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), name), m_order.end());
    return true;
}

void ApiManager::QueryService(Handle<ServiceInterfaceI>& service, const std::string& id, std::int32_t)
{
    std::lock_guard lock(m_mutex);
    auto it = m_services.find(id);
    // An unknown id overwrites the caller's handle with an empty one.
    service = it != m_services.end() ? it->second : Handle<ServiceInterfaceI>();
}

std::vector<Handle<ServiceInterfaceI>> ApiManager::Services() const
{
    std::lock_guard lock(m_mutex);
    std::vector<Handle<ServiceInterfaceI>> services;
    services.reserve(m_order.size());
    for (const std::string& name : m_order)
        services.push_back(m_services.at(name));
    return services;
}

void ApiManager::Clear()
{
    std::vector<Handle<ServiceInterfaceI>> released;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
            released.push_back(std::move(m_services[*it]));
        m_services.clear();
        m_order.clear();
    }
    // Released one at a time from the front, because a vector does not promise the order in which
    // it destroys its elements.
    while (!released.empty())
        released.erase(released.begin());
}

} // namespace Zarn::Host
