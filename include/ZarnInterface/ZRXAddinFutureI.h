#pragma once
// The futures add-in's own service, "Zarn.Platform.Service.ZRXAddinFuture", instance 1.
#include <map>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/ZRXI.h>

namespace Zarn::Interface {

class ZRXAddinFutureI : public virtual ServiceInterfaceI, public virtual ZRXI {
public:
    // Fills and returns `exchanges` as the contract service does for the same selector.
    virtual std::map<std::string, std::string>& GetExchangeMap(std::map<std::string, std::string>& exchanges,
                                                               const Json::Value& selector) = 0;
};

} // namespace Zarn::Interface
