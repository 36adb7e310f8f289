#pragma once
// The host's account service with a window on the requests by step identifier: every call goes
// to the real account objects, each SendStepRequest is written down, and a test may replace the
// per-exchange records or the request number an account answers with.
#include <optional>
#include <vector>

#include <json/value.h>

#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnUtility/Handle.h>

#include "../support/StandInService.h"

namespace OptionsTesting {

struct StepRequest {
    Json::Value step;
    Json::Value items;
};

struct AccountScript {
    std::vector<StepRequest> requests;
    std::optional<Json::Value> exchangeAccounts; // answered instead of the account's own
    bool dropRequestNumber = false;              // the out value of a send carries no "5"
};

class RecordingAccount : public Zarn::Interface::EntityAccountI {
public:
    RecordingAccount(Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> real, AccountScript& script)
        : m_real(real), m_script(script)
    {
    }
    int QueryConditionOrders(Json::Value& out, const Json::Value& r, int a, int b) override
    {
        return m_real->QueryConditionOrders(out, r, a, b);
    }
    int GetExchangeAccounts(Json::Value& out, const Json::Value& account) override
    {
        if (m_script.exchangeAccounts) {
            out = *m_script.exchangeAccounts;
            return static_cast<int>(out.size());
        }
        return m_real->GetExchangeAccounts(out, account);
    }
    int SendStepRequest(Json::Value& out, const Json::Value& step, const Json::Value& items,
                        const Json::Value& extra) override
    {
        m_script.requests.push_back({step, items});
        const int number = m_real->SendStepRequest(out, step, items, extra);
        if (m_script.dropRequestNumber)
            out.removeMember("5");
        return number;
    }
    int GetAccountInfo(Json::Value& out, const std::string& what) override { return m_real->GetAccountInfo(out, what); }

private:
    Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> m_real;
    AccountScript& m_script;
};

class RecordingAccounts : public TestSupport::StandInService<Zarn::Interface::EntityAccountMgrI> {
public:
    RecordingAccounts(Zarn::Utility::Handle<Zarn::Interface::EntityAccountMgrI> real, AccountScript& script)
        : StandInService(real), m_script(script)
    {
    }

    bool GetAccount(Zarn::Utility::Handle<Zarn::Interface::EntityAccountI>& account, const Json::Value& id) override
    {
        Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> real;
        if (!m_real->GetAccount(real, id)) {
            account = nullptr;
            return false;
        }
        account = new RecordingAccount(real, m_script);
        return true;
    }

private:
    AccountScript& m_script;
};

} // namespace OptionsTesting
