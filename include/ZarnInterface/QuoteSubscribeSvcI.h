#pragma once
// The host's quote subscription, "Zarn.Platform.Service.QuoteSubscribeSvc": Refresh makes the
// host subscribe again what the open windows show.
#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Interface {

class QuoteSubscribeSvcI : public virtual ServiceInterfaceI {
public:
    virtual void Refresh(const Json::Value& what) = 0;
};

} // namespace Zarn::Interface
