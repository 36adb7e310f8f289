#include "ServiceCache.h"

#include <algorithm>
#include <vector>

namespace Zarn::Kernel {

namespace {

// Caches of every translation unit register here during static initialisation and leave
// during static destruction, in any order. The mutex needs no destruction and the list goes
// with its last cache, so nothing is left behind when the library is unloaded.
std::mutex g_cachesMutex;
std::vector<ServiceCacheBase*>* g_caches = nullptr;

} // namespace

ServiceCacheBase::ServiceCacheBase()
{
    std::lock_guard<std::mutex> lock(g_cachesMutex);
    if (g_caches == nullptr)
        g_caches = new std::vector<ServiceCacheBase*>();
    g_caches->push_back(this);
}

ServiceCacheBase::~ServiceCacheBase()
{
    std::lock_guard<std::mutex> lock(g_cachesMutex);
    if (g_caches == nullptr)
        return;
    g_caches->erase(std::remove(g_caches->begin(), g_caches->end(), this), g_caches->end());
    if (g_caches->empty()) {
        delete g_caches;
        g_caches = nullptr;
    }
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
        std::lock_guard<std::mutex> lock(g_cachesMutex);
        if (g_caches != nullptr)
            caches = *g_caches;
    }
    for (ServiceCacheBase* cache : caches)
        cache->Clear();
}

} // namespace Zarn::Kernel
