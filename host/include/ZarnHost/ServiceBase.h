#pragma once
// The host's implementation of the service base: a name and instance 1. Each host service
// derives from it and from its own interface.
//
//     class ThemeService : public ServiceBase, public Zarn::Interface::ThemeSvcI { ... };
//     ThemeService() : ServiceBase("ThemeSvc") {}      // "Zarn.Platform.Service.ThemeSvc"
#include <string>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Host {

class ServiceBase : public virtual Zarn::Interface::ServiceInterfaceI {
public:
    std::string GetName() const override { return m_name; }
    std::string GetInstanceName() const override { return m_name + "." + std::to_string(m_instance); }
    std::int32_t GetInstanceNo() const override { return m_instance; }
    Zarn::Interface::ParamMap GetProperties() const override { return {}; }
    void Start() override {}
    void Stop() override {}

protected:
    // `shortName` is the part after "Zarn.Platform.Service.".
    explicit ServiceBase(const std::string& shortName, std::int32_t instance = 1)
        : m_name(Zarn::Interface::kServicePrefix + shortName), m_instance(instance)
    {
    }

private:
    std::string m_name;
    std::int32_t m_instance;
};

} // namespace Zarn::Host
