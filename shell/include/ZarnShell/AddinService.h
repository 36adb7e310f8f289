#pragma once
// The add-in's own service, "Zarn.Platform.Service.ZRXAddinFuture" instance 1: the host docks
// the add-in's panels through CallFunc and passes its message pre-translation on.
#include <map>
#include <string>

#include <ZarnFrame/ServiceInterface.h>
#include <ZarnInterface/ZRXAddinFutureI.h>

namespace Zarn::Service {

class ZRXAddinFutureInterface : public Zarn::Interface::ZRXAddinFutureI, public Zarn::Kernel::ServiceInterface {
public:
    ZRXAddinFutureInterface();

    std::map<std::string, std::string>& GetExchangeMap(std::map<std::string, std::string>& exchanges,
                                                       const Json::Value& selector) override;

    std::int32_t CallFunc(ZRXTemplate::FuncRequest* request, const Json::Value& account, const Json::Value& placement,
                          const Json::Value& extra) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void GetComponentInfo(Json::Value& info) override;
};

} // namespace Zarn::Service
