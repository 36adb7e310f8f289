#pragma once
// The host's trading engine: the logged-in account, orders and their verdicts, working orders,
// positions and funds, requests by step identifier, cloud condition orders, the trading lock and
// the registry of order-panel windows.
//
// Records are JSON objects keyed by decimal field identifiers with text values ("54" exchange,
// "63" contract, "112" direction, "117" offset, "119" hedge, "129" price, "130" volume, ...).
// Every change is announced on the normal message centre (the ids below). Orders enter through
// OrderGatewayI, which the same service implements.
//
//     Json::Value rows;
//     engine->QueryPositions(rows, account, {"54": "SHFE", "63": "au2506", "119": "1"}, Json::Value());
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/WinTypes.h>

namespace Zarn::Interface {

// Messages the engine sends on the normal centre.
inline constexpr std::uint32_t kMsgTrade = 58007023;                 // the trade record
inline constexpr std::uint32_t kMsgConditionOrdersChanged = 58007047; // the account's "EAccountID"
inline constexpr std::uint32_t kMsgAccountSwitched = 58007060;       // the account value
inline constexpr std::uint32_t kMsgFundsChanged = 58007061;          // the funds record
inline constexpr std::uint32_t kMsgPositionsChanged = 58007072;      // {"EAccountID", "54", "63", "Records": [rows]}
inline constexpr std::uint32_t kMsgOrderChanged = 58007073;          // the working-order record
inline constexpr std::uint32_t kMsgStepData = 58007160;              // {"RawContent": [reply record, ...]}
// The stand-in host's own (no other host sends it): the user locked or unlocked trading.
inline constexpr std::uint32_t kMsgTradingLockChanged = 58007090;    // {"Locked": bool}

// Time-in-force bits of GetTimeConditionMask.
inline constexpr int kTimeConditionGFD = 1;
inline constexpr int kTimeConditionFAK = 2;
inline constexpr int kTimeConditionFOK = 4;
inline constexpr int kTimeConditionGIS = 8;

class ZRXEngineI : public virtual ServiceInterfaceI {
public:
    // --- account and session
    // The logged-in account {"EAccountID": {...}, "AccountID", "AccountName", ...}; null when nobody is.
    virtual void GetCurrentAccount(Json::Value& account) = 0;
    Json::Value GetCurrentAccount()
    {
        Json::Value account;
        GetCurrentAccount(account);
        return account;
    }
    virtual int GetLoginType(const Json::Value& account) = 0;
    virtual bool IsTradeConnected(const Json::Value& account) = 0;
    virtual bool IsTradingLocked() = 0;
    virtual void SetTradingLocked(bool locked) = 0;
    virtual void SetNamedFlag(const std::string& name, int value) = 0;
    virtual int GetNamedFlag(const std::string& name) = 0;
    // False when the host refuses a request for the account (nobody logged in, trading locked);
    // the host has told the user itself.
    virtual bool CheckRequestAllowed(const Json::Value& account, HWND owner) = 0;
    virtual void GetTimeText(std::string& out) = 0;
    virtual void GetTradeDate(std::string& out, const Json::Value& account) = 0;
    // Account-scoped settings text; `out` := the stored text cut to `size` - 1 bytes, or `def`.
    virtual int ReadProfileString(const std::string& section, const std::string& key, const std::string& def,
                                  std::string& out, std::size_t size, int scope, const Json::Value& account) = 0;
    // `out` := [{"54", "52", "161"}] for the exchange of the key.
    virtual int QueryTradingCodes(Json::Value& out, const Json::Value& account, const Json::Value& key) = 0;
    // `out` := {"SplitOrder": bool, "SplitOrderEnable": bool, "MaxVolume": int}.
    virtual int SplitOrder(Json::Value& out, const Json::Value& account, const Json::Value& request, int kind) = 0;

    // --- queries
    // Working orders matching the filter; options {"CanBeCancelled": true} keeps only live ones.
    virtual int QueryOrders(Json::Value& out, const Json::Value& account, const Json::Value& filter, const Json::Value& options) = 0;
    // Position rows matching the filter {"54","63"[,"119"][,"112"][,"742"]}.
    virtual int QueryPositions(Json::Value& out, const Json::Value& account, const Json::Value& filter, const Json::Value& options) = 0;
    // `out` := [funds record].
    virtual int QueryFunds(Json::Value& out, const Json::Value& account, const Json::Value& options) = 0;
    // Bits kTimeConditionGFD ... allowed for the price mode on the contract.
    virtual int GetTimeConditionMask(const std::string& priceMode, const Json::Value& contract, const Zarn::STKPTR& stk) = 0;

    // --- requests by step identifier (refresh steps 6012, 6013, 6014, 6019; self-hedge query 6125).
    // `out` := {"5": request number}; the reply arrives as step data.
    virtual int SendRequest(Json::Value& out, const Json::Value& account, int step, const Json::Value& items,
                            const Json::Value& extra, int flags) = 0;
    virtual void RequestForQuote(Json::Value& out, const Json::Value& account, const Json::Value& key, HWND owner) = 0;

    // --- cloud condition orders
    virtual bool CheckConditionGate(const Json::Value& account, HWND owner) = 0;
    virtual bool IsConditionOrderSupported(const std::string& contractCode) = 0;
    // The host's editor for a condition order made from an order JSON.
    virtual void OpenCloudConditionOrder(const Json::Value& account, const Json::Value& order, HWND owner) = 0;
    // name "AddConditionOrder" (id "") or "ModifyConditionOrder" (id the decimal ConditionID).
    virtual int CloudRequest(const Json::Value& account, const std::string& name, const Json::Value& wrapper,
                             const std::string& id, const Json::Value& extra, HWND owner, Json::Value& reply) = 0;
    // op 0 start, 1 pause, 2 delete.
    virtual int ControlConditionOrder(const Json::Value& account, int op, int conditionId, HWND owner) = 0;
    // kind "ConditionOrder": as EntityAccountI::QueryConditionOrders.
    virtual int QueryRecords(Json::Value& out, const Json::Value& account, const Json::Value& kind, const Json::Value& request) = 0;

    // --- order-panel windows: the active one receives the host's hot keys.
    virtual void AttachPanelWindow(HWND panel) = 0;
    // Forgets the window; returns the window to make active next (nullptr when none).
    virtual HWND DetachPanelWindow(HWND panel) = 0;
    virtual void SetActivePanelWindow(HWND panel) = 0;
    virtual bool IsActivePanelWindow(HWND panel) = 0;
    virtual void NotifyPanelShown(HWND panel) = 0;
};

} // namespace Zarn::Interface
