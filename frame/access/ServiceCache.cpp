#include "ServiceCache.h"

#include <algorithm>
#include <vector>

namespace Zarn::Kernel {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<ServiceCacheBase*> caches;
};

// Never destroyed: caches of every translation unit register here during static
// initialisation and leave during static destruction, in any order.
Registry& Caches()
{
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

ServiceCacheBase::ServiceCacheBase()
{
    Registry& registry = Caches();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.caches.push_back(this);
}

ServiceCacheBase::~ServiceCacheBase()
{
    Registry& registry = Caches();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.caches.erase(std::remove(registry.caches.begin(), registry.caches.end(), this), registry.caches.end());
}

Utility::Handle<Utility::Shared> LookUpObject(Interface::KernelI& kernel, ServiceSource source, const std::string& name)
{
    Utility::Handle<Utility::Shared> object;
    if (source == ServiceSource::MsgCenter)
        kernel.QueryMsgCenter(object, name);
    else
        kernel.QueryObject(object, name);
    return object;
}

Utility::Handle<Interface::ServiceInterfaceI> LookUpService(Interface::APIMgrI& apis, const std::string& id)
{
    Utility::Handle<Interface::ServiceInterfaceI> service;
    apis.QueryService(service, id, 1);
    return service;
}

void ReleaseAllCaches()
{
    // Copied out first: a release may call into the host, which must not find the list locked.
    std::vector<ServiceCacheBase*> caches;
    {
        Registry& registry = Caches();
        std::lock_guard<std::mutex> lock(registry.mutex);
        caches = registry.caches;
    }
    for (ServiceCacheBase* cache : caches)
        cache->Clear();
}

} // namespace Zarn::Kernel
