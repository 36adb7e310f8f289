#pragma once
// "Zarn.Platform.Service.ZRXEngine": the trading engine as the add-in and the control library
// reach it (ZRXEngineI for the panels, OrderGatewayI for the order control).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include <ZarnHost/ServiceBase.h>
#include "TradingCore.h"

namespace Zarn::Host {

class ZRXEngineSvc : public ServiceBase, public Zarn::Interface::ZRXEngineI, public Zarn::Interface::OrderGatewayI {
public:
    // The core must already have its engine and condition book, because the methods use both
    // without a null check.
    explicit ZRXEngineSvc(std::shared_ptr<TradingCore> core);

    // ZRXEngineI
    void GetCurrentAccount(Json::Value& account) override;
    using ZRXEngineI::GetCurrentAccount;
    int GetLoginType(const Json::Value& account) override;
    bool IsTradeConnected(const Json::Value& account) override;
    bool IsTradingLocked() override;
    void SetTradingLocked(bool locked) override;
    // Named flags live in this object and are not passed on to the engine, so setting one does not
    // change how orders are handled.
    void SetNamedFlag(const std::string& name, int value) override;
    int GetNamedFlag(const std::string& name) override;
    // When it refuses, the notice runs on the calling thread before false is returned.
    bool CheckRequestAllowed(const Json::Value& account, HWND owner) override;
    void GetTimeText(std::string& out) override;
    void GetTradeDate(std::string& out, const Json::Value& account) override;
    // scope and account do not affect the lookup, which goes by section and key alone.
    int ReadProfileString(const std::string& section, const std::string& key, const std::string& def,
                          std::string& out, std::size_t size, int scope, const Json::Value& account) override;
    int QueryTradingCodes(Json::Value& out, const Json::Value& account, const Json::Value& key) override;
    int SplitOrder(Json::Value& out, const Json::Value& account, const Json::Value& request, int kind) override;
    int QueryOrders(Json::Value& out, const Json::Value& account, const Json::Value& filter, const Json::Value& options) override;
    int QueryPositions(Json::Value& out, const Json::Value& account, const Json::Value& filter, const Json::Value& options) override;
    int QueryFunds(Json::Value& out, const Json::Value& account, const Json::Value& options) override;
    int GetTimeConditionMask(const std::string& priceMode, const Json::Value& contract, const Zarn::STKPTR& stk) override;
    // extra and flags are not used. The result is the engine's request number, by which the later
    // step data can be matched.
    int SendRequest(Json::Value& out, const Json::Value& account, int step, const Json::Value& items,
                    const Json::Value& extra, int flags) override;
    void RequestForQuote(Json::Value& out, const Json::Value& account, const Json::Value& key, HWND owner) override;
    bool CheckConditionGate(const Json::Value& account, HWND owner) override;
    bool IsConditionOrderSupported(const std::string& contractCode) override;
    void OpenCloudConditionOrder(const Json::Value& account, const Json::Value& order, HWND owner) override;
    // id is read for "ModifyConditionOrder" and ignored for "AddConditionOrder"; extra and owner
    // are not used.
    int CloudRequest(const Json::Value& account, const std::string& name, const Json::Value& wrapper,
                     const std::string& id, const Json::Value& extra, HWND owner, Json::Value& reply) override;
    int ControlConditionOrder(const Json::Value& account, int op, int conditionId, HWND owner) override;
    int QueryRecords(Json::Value& out, const Json::Value& account, const Json::Value& kind, const Json::Value& request) override;
    void AttachPanelWindow(HWND panel) override;
    // Returns the panel that is active after the removal, not the one removed; null means that
    // none is active.
    HWND DetachPanelWindow(HWND panel) override;
    void SetActivePanelWindow(HWND panel) override;
    bool IsActivePanelWindow(HWND panel) override;
    void NotifyPanelShown(HWND panel) override;

    // Host side. The order-panel windows attached now.
    std::vector<HWND> PanelWindows() const;
    // The user works in `chain` (the focused window and its ancestors up to `root`, a window
    // registered with the host): `root` becomes the active order panel, and while it stays so
    // every window of the chain counts as active too (the panel of a tab host or a frame that
    // the user works in).
    void SetWorkedIn(HWND root, std::vector<HWND> chain);

    // OrderGatewayI
    std::int32_t InsertOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order, HWND owner) override;
    std::int32_t CancelOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order, HWND owner) override;
    void QueryMaxOpen(Json::Value& reply, const Json::Value& account, const Json::Value& request) override;
    void QueryMarginRate(Json::Value& reply, const Json::Value& account, const Json::Value& request) override;
    void QueryCommissionRate(Json::Value& reply, const Json::Value& account, const Json::Value& request) override;
    bool CheckTradePassword(const Json::Value& account, const std::string& password) override;

    // The condition-order editor requests the host was asked to open (it has no editor window).
    std::vector<Json::Value> OpenedConditionEditors() const;
    // How the host tells the user why it refused a request (CheckRequestAllowed, CheckConditionGate).
    using UserNotice = std::function<void(HWND owner, const std::string& text)>;
    // Replaces the previous handler. With an empty function, refusals still return false but
    // nobody is told.
    void SetUserNotice(UserNotice notice);

private:
    // Must be called without m_mutex held, since it takes that mutex to copy the notice.
    bool Allowed(const Json::Value& account, HWND owner);

    std::shared_ptr<TradingCore> m_core;
    UserNotice m_notice;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_flags;
    std::map<std::string, std::string> m_profile; // "section/key" -> text
    std::vector<HWND> m_panels;
    HWND m_activePanel = nullptr;
    HWND m_workedRoot = nullptr;
    std::vector<HWND> m_workedChain;
    // In the order the requests were made; callers receive a copy, so they can read it without the
    // lock.
    std::vector<Json::Value> m_openedEditors;
};

} // namespace Zarn::Host
