#pragma once
// "Zarn.Platform.Service.EntityAccountMgr" and the account objects it hands out.
#include <memory>
#include <string>

#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/EntityAccountMgrI.h>

#include <ZarnHost/ServiceBase.h>
#include "TradingCore.h"

namespace Zarn::Host {

class EntityAccount : public Zarn::Interface::EntityAccountI {
public:
    EntityAccount(std::shared_ptr<TradingCore> core, std::string accountId);

    int QueryConditionOrders(Json::Value& out, const Json::Value& request, int reserved1, int reserved2) override;
    int GetExchangeAccounts(Json::Value& out, const Json::Value& account) override;
    int SendStepRequest(Json::Value& out, const Json::Value& step, const Json::Value& items, const Json::Value& extra) override;
    int GetAccountInfo(Json::Value& out, const std::string& what) override;

private:
    // The account value this object stands for; requests go out for it, whatever account a
    // caller passes, so one account object never acts for another account.
    Json::Value Account() const;

    std::shared_ptr<TradingCore> m_core;
    std::string m_accountId;
};

class EntityAccountMgrSvc : public ServiceBase, public Zarn::Interface::EntityAccountMgrI {
public:
    explicit EntityAccountMgrSvc(std::shared_ptr<TradingCore> core);

    bool GetAccount(Zarn::Utility::Handle<Zarn::Interface::EntityAccountI>& account, const Json::Value& eaccountId) override;

private:
    std::shared_ptr<TradingCore> m_core;
};

} // namespace Zarn::Host
