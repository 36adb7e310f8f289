#pragma once
// The service registry, found through the kernel under "Zarn.Platform.Service.APIMgr".
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <ZarnInterface/APIMgrI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class ApiManager : public Zarn::Interface::APIMgrI {
public:
    bool RegisterService(Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI> service) override;
    bool UnregisterService(Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI> service) override;
    void QueryService(Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI>& service, const std::string& id,
                      std::int32_t instance) override;

    // Host side: the typed lookup the host's own code uses.
    template <class T>
    Zarn::Utility::Handle<T> Find(const std::string& id)
    {
        Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI> service;
        QueryService(service, id, 1);
        return Zarn::Utility::DynamicCast<T>(service);
    }
    // Every registered service, oldest first.
    std::vector<Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI>> Services() const;
    // Drops every service, newest first.
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI>> m_services;
    std::vector<std::string> m_order;
};

} // namespace Zarn::Host
