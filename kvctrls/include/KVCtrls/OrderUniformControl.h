#pragma once
// The order control: every order, cancellation, close, lock, reverse and price modification of
// a panel leaves through it. It asks the user to confirm (flag 0x100), hands the requests to the
// host's trading engine and answers with the engine's verdict:
//
//     int r = InsertOrderWithConfirmProcess(order, buttonWnd, 1, 0x10111, false);
//     if (r == 0) ResetInputs(1);              // sent; 1 = the user cancelled, -1 = refused
//
// Results: insert, lock and reverse give 0 when sent; a close gives true when sent; a
// modification gives non-zero when done; a cancellation by filter gives a bit mask (1 some
// sent, 4 some not cancellable). Every call is recorded (KVCtrls/OrderCallLog.h).
//
// The control is a base of the order-panel base; its hooks are called by that base on the
// user-interface thread, except StepFuncIdFilter, which may run on a centre thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <json/value.h>

#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/WinTypes.h>

// Flag bits of the order control's operations; the panels pass 0x10111 or 0x10011.
inline constexpr int ORDER_FLAG_CONFIRM = 0x100;

class COrderUniformControl {
public:
    explicit COrderUniformControl(const Json::Value& account = Json::Value());
    virtual ~COrderUniformControl();
    COrderUniformControl(const COrderUniformControl&) = delete;
    COrderUniformControl& operator=(const COrderUniformControl&) = delete;

    // Hooks (order-control table), in declaration order.
    // Re-reads the no-confirm flag ("期货下单设置" / "下单无需确认").
    virtual void OnUserCfgChanged();
    virtual void OnGlobalCfgChanged();
    // Which centre messages reach the panel: every message but step data passes; step data
    // passes when it answers a request this control sent. May run on a centre thread.
    virtual bool StepFuncIdFilter(long id, const Json::Value& data);
    // A step reply for the panel: forgets the request number it answers. Returns true.
    virtual bool OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data);
    // A working-order push: true when it concerns the current contract.
    virtual bool UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                   const Json::Value& items, bool flag);
    // A fill push: true when it concerns the current contract.
    virtual bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                  const Json::Value& trade, bool flag);

    int InsertOrderWithConfirmProcess(const Json::Value& order, HWND owner, int kind, int flags, bool fromLadder);
    int ModifyOrderWithConformProcess(const std::string& prompt, const Json::Value& orders, const Json::Value& newOrder,
                                      const Json::Value& options, HWND owner, int mode, int flags);
    int CancelOrderByFilterWithConformProcess(const Json::Value& orders, HWND owner, int flags);
    void CancelAllOrderByStockWithConformProcess(const Json::Value& filter, HWND owner);
    bool ClosePositionByAvaliableWithConform(const Json::Value& items, const Json::Value& options, int kind,
                                             HWND owner, int flags);
    int LockPositionWithConformProcess(const Json::Value& items, const Json::Value& options, int kind, HWND owner,
                                       int flags);
    int ReversePositionWithConformProcess(const Json::Value& items, const Json::Value& options, int kind,
                                          HWND owner, int flags);
    bool IsTradeConnected(HWND owner);

    // Drops the current contract (contract value null, not valid).
    void InitMemberData();

    // The account the control trades for: its own value when set, else the panel's.
    const Json::Value& TradeAccount() const;

    Json::Value m_jsOrderAccount;          // the control's own account value (null: the panel's)
    bool m_bNoConfirm = false;              // skip confirmations ("下单无需确认")
    std::map<std::string, std::string> m_mapPending; // request number -> "1", shared with the panels

    // The current contract, which the order-panel base keeps here.
    Zarn::STKPTR m_stkCur;
    Json::Value m_jsContract;               // {"ExchangeCode", "ContractCode", "54", "63"}; null when none
    bool m_bContractValid = false;

protected:
    // The panel's account value; the order-panel base answers its own.
    virtual const Json::Value& PanelAccount() const;
    // The price text a close or reverse order carries for a price mode; "" lets the engine price it.
    virtual std::string PriceTextFor(const Json::Value& order);

private:
    bool Asks(int flags) const;
    // The trading account's "撤单无需确认": a cancel-all goes without the question.
    bool CancelNeedsNoConfirmation() const;
    // Shows the confirmation when the flags ask for one; records the answer.
    bool Confirm(HWND owner, int flags, const std::string& title, const std::string& text, Json::Value& record);
    struct Outcome {
        int sent = 0;
        int refused = 0;
        std::string text; // the first refusal's reason
        Json::Value replies = Json::Value(Json::arrayValue);
    };
    // Each request to the engine; the taken ones are remembered for their step replies.
    Outcome SendOrders(const Json::Value& orders, HWND owner);
    Outcome CancelOrders(const Json::Value& orders, HWND owner);
    void Tally(Outcome& outcome, int code, const Json::Value& reply, const char* fallback);
    // A box "错误" with the first refusal's reason.
    void ShowRefusal(HWND owner, const Outcome& outcome);
    void Remember(const Json::Value& reply);
    Json::Value PositionsFor(const Json::Value& items);
    Json::Value WorkingOrdersFor(const Json::Value& filter);
    // The working orders a modification withdraws.
    Json::Value ReplacedOrders(const Json::Value& filters, bool wholeFilters);
    // A close, lock or reverse: 0 sent, 1 nothing to do or cancelled, -1 refused.
    int PositionAction(const char* call, const char* title, const char* question, const Json::Value& items,
                       const Json::Value& options, int kind, HWND owner, int flags,
                       Json::Value (*build)(const Json::Value&, const Json::Value&), Json::Value& record);

    std::mutex m_sentLock;                // StepFuncIdFilter reads on a centre thread
    std::set<std::string> m_sentRequests; // request numbers of requests this control sent
};
