#pragma once
// The caches behind the host-service accessors (ZarnFrame/ServiceAccess.h). Each accessor owns one
// ServiceCache; every cache holds a counted handle, never a raw pointer, so nothing it keeps
// can dangle, and every cache is emptied when the kernel goes or ReleaseServiceCaches runs.
#include <mutex>
#include <string>
#include <utility>

#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnUtility/Handle.h>

Zarn::Utility::Handle<Zarn::Interface::KernelI> GetKernel();
Zarn::Utility::Handle<Zarn::Interface::APIMgrI> GetAPIMgrSvc();

namespace Zarn::Kernel {

// Where a cache looks its object up.
enum class ServiceSource { Object, MsgCenter, Service };

// Kept: held while the kernel allows caching, looked up afresh (and the cache emptied) while
// it does not. FillOnce: held from the first success on, whatever the kernel answers.
enum class CacheForm { Kept, FillOnce };

class ServiceCacheBase {
public:
    ServiceCacheBase();
    virtual ~ServiceCacheBase();
    ServiceCacheBase(const ServiceCacheBase&) = delete;
    ServiceCacheBase& operator=(const ServiceCacheBase&) = delete;

    // Drops what the cache holds (outside its lock: the release may call into the host).
    virtual void Clear() = 0;
};

// Empties every cache of every accessor.
void ReleaseAllCaches();

// The looked-up object before the cast: a kernel object, a centre or a registered service.
Utility::Handle<Utility::Shared> LookUpObject(Interface::KernelI& kernel, ServiceSource source, const std::string& name);
Utility::Handle<Interface::ServiceInterfaceI> LookUpService(Interface::APIMgrI& apis, const std::string& id);

template <class I>
class ServiceCache final : public ServiceCacheBase {
public:
    // `name` is the object's name, or for a service the name after "Zarn.Platform.Service.".
    ServiceCache(ServiceSource source, std::string name, CacheForm form)
        : m_source(source),
          m_name(source == ServiceSource::Service ? Interface::kServicePrefix + name : std::move(name)),
          m_form(form)
    {
    }

    Utility::Handle<I> Get()
    {
        Utility::Handle<Interface::KernelI> kernel = ::GetKernel();
        if (kernel == nullptr)
            return {};
        Utility::Handle<Interface::APIMgrI> apis;
        if (m_source == ServiceSource::Service) {
            apis = ::GetAPIMgrSvc();
            if (apis == nullptr)
                return {};
        }
        if (m_form == CacheForm::Kept && !kernel->IsCachingAllowed()) {
            Clear();
            return LookUp(*kernel, apis.GetRaw());
        }
        if (Utility::Handle<I> cached = Cached())
            return cached;
        Utility::Handle<I> found = LookUp(*kernel, apis.GetRaw());
        return found == nullptr ? found : Store(std::move(found));
    }
    void Clear() override
    {
        Utility::Handle<I> dropped;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            dropped = std::move(m_cached);
        }
    }

private:
    Utility::Handle<I> Cached()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cached;
    }

    // The first filler wins, so racing threads all answer the same object.
    Utility::Handle<I> Store(Utility::Handle<I> found)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cached == nullptr)
            m_cached = std::move(found);
        return m_cached;
    }

    Utility::Handle<I> LookUp(Interface::KernelI& kernel, Interface::APIMgrI* apis) const
    {
        if (m_source == ServiceSource::Service)
            return Utility::DynamicCast<I>(LookUpService(*apis, m_name));
        return Utility::DynamicCast<I>(LookUpObject(kernel, m_source, m_name));
    }

    const ServiceSource m_source;
    const std::string m_name;
    const CacheForm m_form;
    std::mutex m_mutex;
    Utility::Handle<I> m_cached;
};

} // namespace Zarn::Kernel
