#pragma once
// "Zarn.Platform.Service.CloudService": the cloud side of condition orders. The stand-in cloud
// is logged in while a trading account is, and binds every logged-in account.
#include <memory>

#include <ZarnInterface/CloudServiceI.h>

#include <ZarnHost/ServiceBase.h>
#include "../engine/TradingCore.h"

namespace Zarn::Host {

class CloudSvc : public ServiceBase, public Zarn::Interface::CloudServiceI {
public:
    explicit CloudSvc(std::shared_ptr<TradingCore> core);

    int IsCloudLoggedIn() override;
    void GetBoundAccount(std::string& binding, const Json::Value& eaccountId) override;
    void GetCustomerId(std::string& id) override;
    void GetVersionText(std::string& version) override;
    void GetCloudUser(Json::Value& user) override;

private:
    std::string CurrentAccountId() const;
    std::shared_ptr<TradingCore> m_core;
};

} // namespace Zarn::Host
