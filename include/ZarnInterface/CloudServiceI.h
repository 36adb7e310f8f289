#pragma once
// The cloud condition-order service: its login, the account bound to it and its user.
// The condition orders themselves are kept by the trading engine (ZRXEngineI::CloudRequest,
// ControlConditionOrder, QueryRecords) and queried through EntityAccountI.
#include <string>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>

namespace Zarn::Interface {

class CloudServiceI : public virtual ServiceInterfaceI {
public:
    // 0 = not logged in.
    virtual int IsCloudLoggedIn() = 0;
    // The binding text of a trading account ("EAccountID"); "" when the account is not bound.
    virtual void GetBoundAccount(std::string& binding, const Json::Value& eaccountId) = 0;
    virtual void GetCustomerId(std::string& id) = 0;
    virtual void GetVersionText(std::string& version) = 0;
    // {"userId": text}.
    virtual void GetCloudUser(Json::Value& user) = 0;
};

} // namespace Zarn::Interface
