#pragma once
// The host kernel: named objects (the API manager), data units under GUID identifiers and the
// two message centres. Tests may forbid handle caching to exercise the accessors' refetching.
#include <map>
#include <mutex>
#include <string>

#include <ZarnInterface/KernelI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

class Kernel : public Zarn::Interface::KernelI {
public:
    bool RegisterDataUnit(const std::string& id, Zarn::Utility::Handle<Zarn::Utility::Shared> unit) override;
    bool UnregisterDataUnit(const std::string& id) override;
    void QueryObject(Zarn::Utility::Handle<Zarn::Utility::Shared>& object, const std::string& name) override;
    bool IsCachingAllowed() override;
    void QueryMsgCenter(Zarn::Utility::Handle<Zarn::Utility::Shared>& centre, const std::string& name) override;

    // Host side.
    void SetObject(const std::string& name, Zarn::Utility::Handle<Zarn::Utility::Shared> object);
    void SetMsgCenter(const std::string& name, Zarn::Utility::Handle<Zarn::Utility::Shared> centre);
    void SetCachingAllowed(bool allowed);
    std::size_t DataUnitCount() const;
    // Drops every object, unit and centre so that nothing registered keeps another alive.
    void Clear();

private:
    mutable std::mutex m_mutex;
    bool m_cachingAllowed = true;
    std::map<std::string, Zarn::Utility::Handle<Zarn::Utility::Shared>> m_objects;
    std::map<std::string, Zarn::Utility::Handle<Zarn::Utility::Shared>> m_units;
    std::map<std::string, Zarn::Utility::Handle<Zarn::Utility::Shared>> m_centres;
};

// A new GUID as 36 lower-case hexadecimal characters in groups 8-4-4-4-12.
std::string NewGuidText();

} // namespace Zarn::Host
