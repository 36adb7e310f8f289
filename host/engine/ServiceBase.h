#pragma once
// The ServiceInterfaceI part every host service shares: its registered name and one instance.
#include <string>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Host {

template <class Interface>
class ServiceBase : public Interface {
public:
    explicit ServiceBase(const std::string& shortName)
        : m_name(std::string(Zarn::Interface::kServicePrefix) + shortName) {}

    std::string GetName() const override { return m_name; }
    std::string GetInstanceName() const override { return m_name + ".1"; }
    std::int32_t GetInstanceNo() const override { return 1; }
    Zarn::Interface::ParamMap GetProperties() const override { return {}; }
    void Start() override {}
    void Stop() override {}

private:
    std::string m_name;
};

} // namespace Zarn::Host
