#pragma once
// The base of every service registered with the API manager. The manager finds a service by
// `GetName`, e.g. "Zarn.Platform.Service.ZRXEngine"; callers reach the service's own interface
// through DynamicCast from a handle of this type.
#include <cstdint>
#include <string>

#include <ZarnInterface/ParamMap.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class ServiceInterfaceI : public virtual Zarn::Utility::Shared {
public:
    virtual std::string GetName() const = 0;
    // The name, ".", and the instance number in decimal.
    virtual std::string GetInstanceName() const = 0;
    virtual std::int32_t GetInstanceNo() const = 0;
    virtual ParamMap GetProperties() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

// The prefix of every service identifier: "Zarn.Platform.Service." + "ZRXEngine".
inline constexpr const char* kServicePrefix = "Zarn.Platform.Service.";

} // namespace Zarn::Interface
