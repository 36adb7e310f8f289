/*
 * Puts recording and overridable doubles between the code under test and the host's engine, cloud
 * and contract catalogue. SetUp starts the host, takes each of the three services out of it, wraps
 * it in its double and registers the double under the kernel the tested code uses. A call is noted
 * or refused by the double and otherwise passed on to the wrapped service, so host state keeps
 * changing as usual. Switches such as `bound` are read at each call, so a test can flip them
 * midway. TearDown drops the fixture's handles before it stops the host.
 */
#pragma once
// The cloud condition-order requests against the stand-in host: logged in, the engine's cloud
// requests and condition-order controls written down, the cloud and the contract catalogue
// standing in front of the host's own so that a test can take the cloud's login, an account's
// binding or a contract's information away, and every message box answered and recorded.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../support/HostFixture.h"
#include "../support/StandInService.h"
#include "../panels/RecordingEngine.h"

namespace CloudTesting {

using Zarn::Utility::Handle;

// Both overrides write the call down first and then forward it, so a request the host refuses is
// recorded as well, and the caller still gets the host's own result.
class CloudRecordingEngine : public PanelTesting::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;

    struct CloudCall {
        Json::Value account;
        std::string name;
        // Carries the order document as compact text under "conditionValue"; LastDocument unpacks
        // it.
        Json::Value wrapper;
        std::string id;
        HWND owner = nullptr;
    };
    struct Control {
        // The number as the caller sent it. In the dialog tests, 1 pauses an order and 2 deletes
        // it.
        int op;
        int conditionId;
    };
    std::vector<CloudCall> cloudCalls;
    std::vector<Control> controls;

    int CloudRequest(const Json::Value& a, const std::string& n, const Json::Value& w, const std::string& t,
                     const Json::Value& r, HWND o, Json::Value& out) override
    {
        // The braces fill CloudCall by position, so the order here must match its fields. The
        // arguments are copied, because the references may not outlive the call. The fifth
        // argument, `r`, is forwarded but not kept.
        cloudCalls.push_back({a, n, w, t, o});
        return RecordingEngine::CloudRequest(a, n, w, t, r, o, out);
    }
    int ControlConditionOrder(const Json::Value& a, int op, int id, HWND o) override
    {
        controls.push_back({op, id});
        return RecordingEngine::ControlConditionOrder(a, op, id, o);
    }
};

// The host's cloud, with its login and the binding of every account overridable.
class StandInCloud : public TestSupport::StandInService<Zarn::Interface::CloudServiceI> {
public:
    using StandInService::StandInService;

    // True does not force a login: the host is still asked and may say no. Only false overrides
    // it, with 0.
    bool loggedIn = true;
    bool bound = true;

    int IsCloudLoggedIn() override { return loggedIn ? m_real->IsCloudLoggedIn() : 0; }
    void GetBoundAccount(std::string& binding, const Json::Value& id) override
    {
        // Cleared before the check, so an unbound account gives an empty binding and not whatever
        // the caller's string held before.
        binding.clear();
        if (bound)
            m_real->GetBoundAccount(binding, id);
    }
    void GetCustomerId(std::string& id) override { m_real->GetCustomerId(id); }
    void GetVersionText(std::string& version) override { m_real->GetVersionText(version); }
    void GetCloudUser(Json::Value& user) override { m_real->GetCloudUser(user); }
};

// The host's catalogue, except that the account's catalogue lacks the contracts in `unknown`
// and the lookup by code those in `unfindable`.
class StandInContracts : public TestSupport::StandInService<Zarn::Interface::ZRXContractI> {
public:
    using StandInService::StandInService;

    // The two sets work apart from each other: this one is matched against a record's ZRCode in
    // GetAccountContractInfo, the other against the text given to FindContract. A code listed here
    // alone can still be found by FindContract.
    std::set<std::string> unknown;
    std::set<std::string> unfindable;

    void GetExchangeMap(Zarn::Interface::TextMap& o, const Json::Value& a) override { m_real->GetExchangeMap(o, a); }
    void GetProductMap(Zarn::Interface::TextListMap& o, const Json::Value& a) override { m_real->GetProductMap(o, a); }
    void GetContractMap(Zarn::Interface::TextListMap& o, const Json::Value& a) override { m_real->GetContractMap(o, a); }
    bool FindContract(Json::Value& o, const Json::Value& a, const std::string& t) override
    {
        // Noted before the refusal below, so a lookup that is made to fail also shows up in the
        // list.
        findCalls.push_back(t);
        if (unfindable.count(t) != 0) {
            // The output is reset to null along with the false, so a caller that ignores the
            // result cannot go on with an earlier contract.
            o = Json::Value();
            return false;
        }
        return m_real->FindContract(o, a, t);
    }
    bool GetContractInfo(Json::Value& o, const Json::Value& c) override { return m_real->GetContractInfo(o, c); }
    bool GetStockPtr(Zarn::STKPTR& o, const Json::Value& a, const Json::Value& c) override
    {
        return m_real->GetStockPtr(o, a, c);
    }
    bool GetAccountContractInfo(Json::Value& o, const Json::Value& a, const Zarn::STKPTR& s) override
    {
        if (unknown.count(s.ZRCode) != 0) {
            o = Json::Value();
            return false;
        }
        return m_real->GetAccountContractInfo(o, a, s);
    }
    std::shared_ptr<const Zarn::Interface::ContractDetail> GetContractDetail(const Zarn::STKPTR& s) override
    {
        return m_real->GetContractDetail(s);
    }
    int GetQuoteSnapshot(const Zarn::STKPTR& s, Zarn::Interface::QuoteSnapshot& o) override
    {
        return m_real->GetQuoteSnapshot(s, o);
    }
    bool AllowsNegativePrice(const Json::Value& c) override { return m_real->AllowsNegativePrice(c); }
    bool IsShfeStyleContract(const Json::Value& c) override { return m_real->IsShfeStyleContract(c); }
    bool IsIneContract(const Json::Value& c) override { return m_real->IsIneContract(c); }
    bool IsArbitrageAllowed(const Json::Value& c) override { return m_real->IsArbitrageAllowed(c); }
    bool IsAutoExerciseOption(const Json::Value& c) override { return m_real->IsAutoExerciseOption(c); }
    bool IsDceSelfHedgeContract(const Json::Value& c) override { return m_real->IsDceSelfHedgeContract(c); }
    bool IsSameContract(const Json::Value& a, const Json::Value& b) override { return m_real->IsSameContract(a, b); }
    int GetPriceEditKind(const Json::Value& c, const Zarn::STKPTR& s) override { return m_real->GetPriceEditKind(c, s); }
    int GetContractState(const Zarn::STKPTR& s) override { return m_real->GetContractState(s); }
    bool GetRelatedKey(Json::Value& o, const Zarn::STKPTR& s) override { return m_real->GetRelatedKey(o, s); }
    bool GetProductName(std::string& o, const Json::Value& e, int k, const std::string& p) override
    {
        return m_real->GetProductName(o, e, k, p);
    }

    std::vector<std::string> findCalls; // the texts FindContract was asked for
};

class CloudFixture : public TestSupport::HostFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion inside StartHost returns only from StartHost. The wrapper ends SetUp
        // too, which would otherwise go on to use a host that did not start.
        ASSERT_NO_FATAL_FAILURE(StartHost());

        engine = new CloudRecordingEngine(TakeService<Zarn::Interface::ZRXEngineI>("ZRXEngine"));
        host->Apis().RegisterService(engine);
        cloud = new StandInCloud(TakeService<Zarn::Interface::CloudServiceI>("CloudService"));
        host->Apis().RegisterService(cloud);
        // Kept in a handle of its own so that Record can ask the catalogue directly, untouched by
        // `unknown` and `unfindable` and without adding entries to `findCalls`.
        realContracts = TakeService<Zarn::Interface::ZRXContractI>("ZRXContract");
        contracts = new StandInContracts(realContracts);
        host->Apis().RegisterService(contracts);
        // Follows the three registrations, so the kernel is handed over with the doubles already
        // in place.
        SetKernel(host->KernelHandle().GetRaw());
        engine->GetCurrentAccount(account);

        // Drops anything recorded up to here, so that a test counts its boxes from zero.
        boxes.clear();
        // Every modal window is written down and answered alike.
        AnswerModals([this](const ModalInfo& info) -> std::optional<INT_PTR> {
            boxes.push_back(info);
            // Read anew for each window, so a test can change `boxAnswer` between two clicks.
            return boxAnswer;
        });
        ownerWindow = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                     nullptr, nullptr);
        owner = CWnd::FromHandle(ownerWindow);
    }

    void TearDown() override
    {
        // `owner` only wraps this handle, so the window is destroyed once, through the handle
        // itself.
        DestroyWindow(ownerWindow);
        engine = nullptr;
        cloud = nullptr;
        contracts = nullptr;
        realContracts = nullptr;
        StopHost();
    }

    Zarn::STKPTR Record(const std::string& code) const
    {
        return TestSupport::ContractRecord(*realContracts.GetRaw(), account, code);
    }

    // A trade at `last`, with one level each side around it.
    void PushLast(const std::string& exchange, const std::string& code, double last, double tick)
    {
        // For last 3200 and tick 1 the levels are 3199 and 3201. A failed assertion leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(TestSupport::PushQuote(*host, exchange, code, last - tick, last + tick, last));
        Settle();
    }

    // The centres delivered and the window's queue run until both are quiet, giving up silently.
    void Settle()
    {
        // The window queue is pumped only in a round where both centres had nothing to deliver,
        // and a pumped message starts another round, since it may have given the centres new work.
        // The limit of 100 keeps two sides that feed each other from hanging the test.
        for (int round = 0; round < 100; ++round) {
            const std::size_t delivered = host->Normal().Drain(1000) + host->HighPerformance().Drain(1000);
            if (delivered == 0 && Zarn::Platform::Testing::PumpUntilIdle() == 0)
                return;
        }
    }

    void SetSetting(const std::string& section, const std::string& key, const Json::Value& value)
    {
        Json::Value stored;
        host->Config().GetSection(section, stored, 0);
        // A section that is absent or not an object starts as an empty object. Otherwise its other
        // keys are read, kept and written back with the changed one.
        if (!stored.isObject())
            stored = Json::Value(Json::objectValue);
        stored[key] = value;
        host->Config().SetSection(section, stored);
    }
    void SetDrawOrderSetting(const std::string& key, const Json::Value& value) { SetSetting("画线下单设置", key, value); }
    void SetOverPriceTicks(int ticks)
    {
        // Built from nothing, so the whole "期货" entry is replaced and any other key it held is
        // lost.
        Json::Value futures;
        futures["超价跳数"] = ticks;
        SetSetting("产品参数", "期货", futures);
    }
    // Automatic stop parameters for every account on the contract and side ("0", "1").
    void SetAutoStop(const std::string& code, const std::string& side, const Json::Value& positionStop)
    {
        Json::Value byDefault;
        host->Config().GetSection("自动止损", byDefault, 0);
        // The existing defaults are the starting point, so calls for several contracts or sides
        // add up. For "rb2505" and "0" the value ends at 自动止损, 默认, rb2505, 0, PositionStop.
        byDefault = byDefault.isObject() ? byDefault["默认"] : Json::Value(Json::objectValue);
        byDefault[code][side]["PositionStop"] = positionStop;
        SetSetting("自动止损", "默认", byDefault);
    }

    static ConditionOrderParam Param(char direction, double trigger, int amount, bool close = false)
    {
        ConditionOrderParam p;
        p.iAmount = amount;
        p.iDestDirect = direction;
        p.fRealPrice = trigger;
        p.bClosePosition = close;
        // The same hedge flag for every order built here; a test that needs another changes the
        // returned value.
        p.chHedgeFlag = u'1';
        return p;
    }

    static Json::Value Parse(const std::string& text)
    {
        Json::Value out;
        Json::Reader().parse(text, out);
        return out;
    }

    // The document of the last cloud request.
    Json::Value LastDocument() const
    {
        return engine->cloudCalls.empty() ? Json::Value()
                                          : Parse(engine->cloudCalls.back().wrapper["conditionValue"].asString());
    }
    // Returns a reference into `document`, so keep the result of LastDocument in a variable while
    // using it. As the document is const, a missing step gives null and adds nothing.
    static const Json::Value& OrderOf(const Json::Value& document)
    {
        return document["OrderAction"]["SmartOrder"]["Order"];
    }

    // The WriteLog records of that code, in order.
    std::vector<Json::Value> Logs(int code) const
    {
        std::vector<Json::Value> out;
        for (const std::string& line : host->Log().Lines()) {
            Json::Value entry = Parse(line);
            if (entry["op"] == "WriteLog" && entry["code"] == code)
                out.push_back(entry);
        }
        return out;
    }

    // Every condition order of the account, as the host keeps them.
    Json::Value Book() const
    {
        Json::Value list;
        // The empty object names no ConditionID, so the query is not narrowed to one order.
        engine->QueryRecords(list, account, Json::Value("ConditionOrder"), Json::Value(Json::objectValue));
        return list;
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        // Title and text are joined by a colon, as in "提示:必须选择至少一个条件单!", so one comparison checks
        // both and the order of the boxes.
        for (const auto& box : boxes)
            out.push_back(box.title + ":" + box.text);
        return out;
    }

    Handle<CloudRecordingEngine> engine;
    Handle<StandInCloud> cloud;
    Handle<StandInContracts> contracts;
    Handle<Zarn::Interface::ZRXContractI> realContracts;
    HWND ownerWindow = nullptr;
    CWnd* owner = nullptr;
};

} // namespace CloudTesting
