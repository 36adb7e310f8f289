/*
 * Takes the real engine's place as a service and forwards to it along two paths: the engine calls
 * through m_real, the order calls through m_gateway. Along the way it stores the key of each quote
 * request and can replace two answers, the active-window one and the time-in-force mask, while the
 * matching field is not negative. A test sets those fields between its steps and reads the list
 * afterwards.
 */
#pragma once
// The host's engine with a window on what the panels ask of it: every call is passed on to the
// real engine, and the requests for quote and the panel-window questions are written down.
#include <vector>

#include <json/value.h>

#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnUtility/Handle.h>

#include "../support/StandInService.h"

namespace PanelTesting {

// The order gateway is a base as well because that interface is found on an engine by
// dynamic_cast, as the constructor does with the real one; a caller can then use the recorder as
// either.
class RecordingEngine : public TestSupport::StandInService<Zarn::Interface::ZRXEngineI>,
                        public Zarn::Interface::OrderGatewayI {
public:
    // The engine passed in has to implement OrderGatewayI too. If it does not, the cast gives a
    // null m_gateway and the order calls below have no object to go to.
    explicit RecordingEngine(Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> engine)
        : StandInService(engine), m_gateway(dynamic_cast<Zarn::Interface::OrderGatewayI*>(engine.GetRaw()))
    {
    }

    // Kept in call order with repeats, so the size is the number of requests made.
    std::vector<Json::Value> quoteRequests; // the contract keys of RequestForQuote
    // When set, the answer of IsActivePanelWindow for every window.
    int activeAnswer = -1;

    // The forwarding methods hand the caller's own output objects through, so the real engine
    // fills them directly and its return values come back unchanged.
    void GetCurrentAccount(Json::Value& a) override { m_real->GetCurrentAccount(a); }
    int GetLoginType(const Json::Value& a) override { return m_real->GetLoginType(a); }
    bool IsTradeConnected(const Json::Value& a) override { return m_real->IsTradeConnected(a); }
    bool IsTradingLocked() override { return m_real->IsTradingLocked(); }
    void SetTradingLocked(bool l) override { m_real->SetTradingLocked(l); }
    void SetNamedFlag(const std::string& n, int v) override { m_real->SetNamedFlag(n, v); }
    int GetNamedFlag(const std::string& n) override { return m_real->GetNamedFlag(n); }
    bool CheckRequestAllowed(const Json::Value& a, HWND o) override { return m_real->CheckRequestAllowed(a, o); }
    void GetTimeText(std::string& out) override { m_real->GetTimeText(out); }
    void GetTradeDate(std::string& out, const Json::Value& a) override { m_real->GetTradeDate(out, a); }
    int ReadProfileString(const std::string& s, const std::string& k, const std::string& d, std::string& out,
                          std::size_t n, int f, const Json::Value& a) override
    {
        return m_real->ReadProfileString(s, k, d, out, n, f, a);
    }
    int QueryTradingCodes(Json::Value& out, const Json::Value& a, const Json::Value& k) override
    {
        return m_real->QueryTradingCodes(out, a, k);
    }
    int SplitOrder(Json::Value& out, const Json::Value& a, const Json::Value& r, int k) override
    {
        return m_real->SplitOrder(out, a, r, k);
    }
    int QueryOrders(Json::Value& out, const Json::Value& a, const Json::Value& f, const Json::Value& o) override
    {
        return m_real->QueryOrders(out, a, f, o);
    }
    int QueryPositions(Json::Value& out, const Json::Value& a, const Json::Value& f, const Json::Value& o) override
    {
        return m_real->QueryPositions(out, a, f, o);
    }
    int QueryFunds(Json::Value& out, const Json::Value& a, const Json::Value& o) override
    {
        return m_real->QueryFunds(out, a, o);
    }
    int GetTimeConditionMask(const std::string& m, const Json::Value& c, const Zarn::STKPTR& s) override
    {
        // 0 is an answer like any other and gives an empty mask; only a negative value asks the
        // real engine. An override ignores the contract and the market data passed.
        return maskAnswer >= 0 ? maskAnswer : m_real->GetTimeConditionMask(m, c, s);
    }
    int SendRequest(Json::Value& out, const Json::Value& a, int s, const Json::Value& i, const Json::Value& e,
                    int f) override
    {
        return m_real->SendRequest(out, a, s, i, e, f);
    }
    void RequestForQuote(Json::Value& out, const Json::Value& a, const Json::Value& k, HWND o) override
    {
        // Noted before the call is passed on, so the key is already in the list if the real engine
        // calls back or throws.
        quoteRequests.push_back(k);
        m_real->RequestForQuote(out, a, k, o);
    }
    bool CheckConditionGate(const Json::Value& a, HWND o) override { return m_real->CheckConditionGate(a, o); }
    bool IsConditionOrderSupported(const std::string& c) override { return m_real->IsConditionOrderSupported(c); }
    void OpenCloudConditionOrder(const Json::Value& a, const Json::Value& o, HWND w) override
    {
        m_real->OpenCloudConditionOrder(a, o, w);
    }
    int CloudRequest(const Json::Value& a, const std::string& n, const Json::Value& w, const std::string& t,
                     const Json::Value& r, HWND o, Json::Value& out) override
    {
        return m_real->CloudRequest(a, n, w, t, r, o, out);
    }
    int ControlConditionOrder(const Json::Value& a, int op, int id, HWND o) override
    {
        return m_real->ControlConditionOrder(a, op, id, o);
    }
    int QueryRecords(Json::Value& out, const Json::Value& a, const Json::Value& k, const Json::Value& r) override
    {
        return m_real->QueryRecords(out, a, k, r);
    }
    void AttachPanelWindow(HWND p) override { m_real->AttachPanelWindow(p); }
    HWND DetachPanelWindow(HWND p) override { return m_real->DetachPanelWindow(p); }
    // Forwarded even while activeAnswer is set, so the real engine still learns of the window and
    // can answer for it once activeAnswer is back at -1.
    void SetActivePanelWindow(HWND p) override { m_real->SetActivePanelWindow(p); }
    bool IsActivePanelWindow(HWND p) override
    {
        // For example, 0 answers no and 1 answers yes whatever window is asked about, while -1
        // leaves the question to the real engine.
        return activeAnswer >= 0 ? activeAnswer != 0 : m_real->IsActivePanelWindow(p);
    }
    void NotifyPanelShown(HWND p) override { m_real->NotifyPanelShown(p); }

    // From here on the calls belong to the order gateway and go through m_gateway. Orders do reach
    // the real engine, so a test sees their effects there and not just a record of them.
    std::int32_t InsertOrder(Json::Value& reply, const Json::Value& a, const Json::Value& o, HWND w) override
    {
        return m_gateway->InsertOrder(reply, a, o, w);
    }
    std::int32_t CancelOrder(Json::Value& reply, const Json::Value& a, const Json::Value& o, HWND w) override
    {
        return m_gateway->CancelOrder(reply, a, o, w);
    }
    void QueryMaxOpen(Json::Value& reply, const Json::Value& a, const Json::Value& r) override
    {
        m_gateway->QueryMaxOpen(reply, a, r);
    }
    void QueryMarginRate(Json::Value& reply, const Json::Value& a, const Json::Value& r) override
    {
        m_gateway->QueryMarginRate(reply, a, r);
    }
    void QueryCommissionRate(Json::Value& reply, const Json::Value& a, const Json::Value& r) override
    {
        m_gateway->QueryCommissionRate(reply, a, r);
    }
    bool CheckTradePassword(const Json::Value& a, const std::string& p) override
    {
        return m_gateway->CheckTradePassword(a, p);
    }

    // Read anew at each GetTimeConditionMask call, so a change counts from the next call on.
    int maskAnswer = -1; // when set, the time-in-force mask for every contract

private:
    // Points to the engine handed to the constructor and owns nothing; it is valid only as long as
    // that engine is kept alive elsewhere.
    Zarn::Interface::OrderGatewayI* m_gateway;
};

} // namespace PanelTesting
