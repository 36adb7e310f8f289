/*
 * Gives callers account objects that pass their requests on to the shared trading core.
 * EntityAccountMgrSvc checks the identifier against the engine's accounts and creates an
 * EntityAccount, which builds its own account value for the calls that need one. Service and
 * account objects share ownership of the core, so an account object stays usable after the service
 * is gone.
 */
#include "EntityAccountSvc.h"

#include <algorithm>

namespace Zarn::Host {

EntityAccount::EntityAccount(std::shared_ptr<TradingCore> core, std::string accountId)
    : m_core(std::move(core)), m_accountId(std::move(accountId)) {}

Json::Value EntityAccount::Account() const
{
    Json::Value account(Json::objectValue);
    account["EAccountID"]["AccountID"] = m_accountId;
    return account;
}

int EntityAccount::QueryConditionOrders(Json::Value& out, const Json::Value& request, int, int)
{
    out = m_core->Conditions->Query(Account(), request);
    // The return value is the number of records in the answer, 0 when there are none.
    return static_cast<int>(out.size());
}

int EntityAccount::GetExchangeAccounts(Json::Value& out, const Json::Value&)
{
    out = m_core->Engine->ExchangeAccounts(Account());
    return static_cast<int>(out.size());
}

int EntityAccount::SendStepRequest(Json::Value& out, const Json::Value& step, const Json::Value& items, const Json::Value&)
{
    // Recorded before the check below, so a request with an invalid step number also leaves a
    // trace.
    m_core->RecordStepRequest("EntityAccount", m_accountId, step, items);
    if (!step.isInt()) {
        out = Json::Value(Json::objectValue);
        // The refusal has the code as text under "1" and the message under "2", and the same code
        // is the return value.
        out["1"] = std::to_string(kBadRequest);
        out["2"] = "功能号无效";
        return kBadRequest;
    }
    return m_core->Engine->SendStepRequest(out, Account(), step.asInt(), items);
}

int EntityAccount::GetAccountInfo(Json::Value& out, const std::string& what)
{
    out = m_core->Engine->AccountInfo(m_accountId, what);
    // A null answer from the engine becomes -1; anything else, even an empty object, counts as
    // success.
    return out.isNull() ? -1 : 0;
}

EntityAccountMgrSvc::EntityAccountMgrSvc(std::shared_ptr<TradingCore> core)
    : ServiceBase("EntityAccountMgr"), m_core(std::move(core)) {}

bool EntityAccountMgrSvc::GetAccount(Zarn::Utility::Handle<Zarn::Interface::EntityAccountI>& account,
                                     const Json::Value& eaccountId)
{
    // Cleared first, so a caller's old handle does not survive a failed lookup.
    account = nullptr;
    if (!eaccountId.isObject() || !eaccountId["AccountID"].isString())
        return false;
    std::string id = eaccountId["AccountID"].asString();
    std::vector<std::string> ids = m_core->Engine->AccountIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        return false;
    // Each successful call creates a new object, so two handles for one account are not equal by
    // pointer.
    account = new EntityAccount(m_core, id);
    return true;
}

} // namespace Zarn::Host
