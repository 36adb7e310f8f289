#pragma once
// The base of every order panel. It follows one contract and keeps the panel's trading state
// (account, hedge flag, contract and quote, openable and closable quantities, rates, selected
// position row, lock and layout flags), takes the centre messages and quotes over to the
// user-interface thread and calls the panel's hooks there, answers the max-open, margin and
// commission queries through hooks, and prices a side by price mode (GetPrice).
//
//     class CDlgTradeNormal : public CZrDlgOrderPanelBase {
//         bool OnChangeStock(const Zarn::STKPTR& s, const Json::Value& o, bool keep) override
//         {
//             bool changed = CZrDlgOrderPanelBase::OnChangeStock(s, o, keep);  // base first
//             ...
//         }
//     };
//
// Which message reaches which hook, and in which order the hooks run at creation:
// kvctrls/README.md.
#include <atomic>
#include <cstdint>
#include <string>

#include <json/value.h>

#include <KVCtrls/AutoDisablePanelSlave.h>
#include <KVCtrls/ConformFollowDlg.h>
#include <KVCtrls/OrderUniformControl.h>
#include <KVCtrls/PriceBook.h>
#include <KVCtrls/QuoteReceiver.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

class CZrDlgOrderPanelBase : public CConformFollowDlg,
                             public COrderUniformControl,
                             public Zarn::Kernel::QuoteReceiver,
                             public CAutoDisablePanelSlave {
public:
    CZrDlgOrderPanelBase(UINT templateId, CWnd* parent, const Json::Value& params = Json::Value());
    ~CZrDlgOrderPanelBase() override;

    // Dialog hooks, in declaration order (the ones CZrDlgOperate2 declares come first there).
    BOOL OnInitDialog() override;
    BOOL PreTansMsg(MSG* msg) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ChangeStock(const Zarn::STKPTR& record, const Json::Value& options) override;
    void CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value& params) override;
    virtual void OnDynData();
    virtual void SubscribeMsg();
    virtual void OnAccountChanged(const Json::Value& account);
    virtual bool OnMarginRate(const Json::Value& request, const Json::Value& reply);
    virtual bool OnCommissionRate(const Json::Value& request, const Json::Value& reply);
    virtual bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply);
    virtual void ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra);
    virtual bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText);
    virtual bool OnPosChanged(const Json::Value& data);
    virtual void UpdatePosition();
    virtual void MarginRateCB();
    virtual void ContractListChanged();
    virtual void PositionListOrdered(const Json::Value& row);
    virtual void OnLockUnlock();
    virtual void ChangingAccount(const Json::Value& account);

    // The quote callback of the receiver: a tick of the followed contract (any thread).
    void OnDynData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    // Centre deliveries (centre thread): they are only handed over to the UI thread.
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

    // The price of one side for a price mode; DBL_MAX when the side has none. Also written to
    // `price`. See KVCtrls::SidePrice for the arguments.
    double GetPrice(char direction, const std::string& priceText, const std::string& modeCode, int maxLevels,
                    int volume, double& price, bool fallbackToLast);
    double GetPrice(wchar_t direction, const std::string& priceText, const std::string& modeCode, int maxLevels,
                    int volume, double& price, bool fallbackToLast)
    {
        return GetPrice(static_cast<char>(direction), priceText, modeCode, maxLevels, volume, price,
                        fallbackToLast);
    }
    // Asks for the openable quantities; the answer reaches OnQueryMaxOpenCB later.
    void QueryMaxOpen(const std::string& priceText, const std::string& modeCode);
    void QueryMarginRate();
    void QueryCommissionRate();
    // Re-arranges the panel after a work-mode change: Resize with the current client size.
    virtual void ReLayout();

    // The book of the current quote, as GetPrice reads it.
    const KVCtrls::PriceBook& Book() const { return m_book; }

    // State (README: "State").
    char m_cHedgeFlag = '1';
    char m_cDefaultHedgeFlag = '1';
    Json::Value m_jsContractInfo;
    bool m_bHasQuote = false;
    Zarn::Interface::QuoteSnapshot m_quote; // the host's quote record of the contract
    double m_dbPriceTick = 0.0;
    int m_iDeci = 2;
    int m_iPriceScale = 1;
    int m_iLastPrice = 0;
    int m_iRefPrice1 = 0;
    int m_iRefPrice2 = 0;
    double m_dbMultiplier = 0.0;
    std::string m_strDefPriceMode = "1";
    int m_iMaxOpenBuy = -1;
    int m_iMaxOpenSell = -1;
    int m_iHoldLong = 0;
    int m_iHoldShort = 0;
    int m_iCloseLong = 0;
    int m_iCloseShort = 0;
    int m_iCloseTodayLong = 0;
    int m_iCloseTodayShort = 0;
    double m_dbMarginRatio = 0.0;
    double m_dbCommission[6] = {};
    bool m_bShowCommission = true;
    Json::Value m_jsSelPosition;
    bool m_bSelPosition = false;
    bool m_bLocked = false;
    bool m_bClassicalLayout = false;
    Zarn::Utility::Handle<Zarn::Utility::Shared> m_hWndSettings; // the hosting content window

protected:
    const Json::Value& PanelAccount() const override { return m_jsAccount; }
    std::string PriceTextFor(const Json::Value& order) override;
    void OnHooksInitialised() override;

public:
    // Message handlers, public so that derived maps can name them.
    LRESULT OnZarnMsg(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* oldWnd);
    void OnDestroy();
    int OnCreate(LPCREATESTRUCT create);
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    void Route(const msg_item_s& item);
    void Deliver(const Json::Value& posted);
    // Reads the current contract's quote snapshot into the state and the book.
    void TakeQuote();
    void ClearContract();
    // Fills the held and closable quantities from the engine's positions.
    void QueryPositions();
    bool IsCurrent(const Json::Value& record) const;
    // {"54", "63", "119"} of the current contract.
    Json::Value ContractRequest() const;
    // Asks the engine and posts the answer to the window as `kind`.
    void Ask(const char* kind, const Json::Value& request,
             void (Zarn::Interface::OrderGatewayI::*query)(Json::Value&, const Json::Value&, const Json::Value&));

    KVCtrls::PriceBook m_book;
    std::atomic<HWND> m_hOwnWnd{nullptr}; // read by centre threads
};
