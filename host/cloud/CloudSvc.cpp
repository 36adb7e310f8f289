/*
 * Answers cloud-account questions from the trading engine's current account, read afresh on each
 * call, so no login state is kept here. Customer and user ids are that account's id with a prefix:
 * "1001" gives "C1001" and "U1001".
 */
#include "CloudSvc.h"

namespace Zarn::Host {

CloudSvc::CloudSvc(std::shared_ptr<TradingCore> core) : ServiceBase("CloudService"), m_core(std::move(core)) {}

std::string CloudSvc::CurrentAccountId() const
{
    Json::Value account = m_core->Engine->CurrentAccount();
    // Anything but an object, or one without an id, counts as logged out.
    return account.isObject() ? account["AccountID"].asString() : std::string();
}

int CloudSvc::IsCloudLoggedIn() { return CurrentAccountId().empty() ? 0 : 1; }

void CloudSvc::GetBoundAccount(std::string& binding, const Json::Value& eaccountId)
{
    binding = m_core->Conditions->BindingOf(eaccountId);
}

void CloudSvc::GetCustomerId(std::string& id)
{
    std::string account = CurrentAccountId();
    id = account.empty() ? std::string() : "C" + account;
}

void CloudSvc::GetVersionText(std::string& version) { version = "1.0.0"; }

void CloudSvc::GetCloudUser(Json::Value& user)
{
    user = Json::Value(Json::objectValue);
    std::string account = CurrentAccountId();
    if (!account.empty())
        user["userId"] = "U" + account;
}

} // namespace Zarn::Host
