#pragma once
// The base of the services the add-in registers with the host's API manager.
//
//     class AddinService : public Zarn::Kernel::ServiceInterface, public ZRXI {
//         AddinService() : ServiceInterface("Zarn.Platform.Service.ZRXAddinFuture", 1) {}
//     };
//
// When the object is destroyed it signals the named event called after its instance name
// ("Zarn.Platform.Service.ZRXAddinFuture.1"), if some other party created one, so that whoever
// waits for the service to go away learns of it. The event is never created here.
#include <cstdint>
#include <string>

#include <ZarnInterface/ParamMap.h>
#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Kernel {

class ServiceInterface : public virtual Zarn::Interface::ServiceInterfaceI {
public:
    ServiceInterface(std::string name, std::int32_t instanceNo);
    ServiceInterface(const ServiceInterface&) = delete;
    ServiceInterface& operator=(const ServiceInterface&) = delete;
    ~ServiceInterface() override;

    std::string GetName() const override;
    std::string GetInstanceName() const override;
    std::int32_t GetInstanceNo() const override;
    // What the own GetProperties gives; the base has no properties.
    Zarn::Interface::ParamMap GetProperties() const override;
    void Start() override;
    void Stop() override;

private:
    const std::string m_name;
    const std::int32_t m_instanceNo;
};

} // namespace Zarn::Kernel
