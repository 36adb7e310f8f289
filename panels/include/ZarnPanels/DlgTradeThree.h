#pragma once
// The three-key order panel (三键下单): 买入 and 卖出 always open, the third button closes what is
// held. The captions follow the holdings: long only reads 加 多 / 锁 仓 / 平多仓, short only
// 锁 仓 / 加 空 / 平空仓; with both sides held the close button needs a position row picked in
// the host's list and refuses otherwise. Prices, the protective price, the picker, keys, theme
// and refresh messages are those of the lightning panel.
//
//     auto* panel = new CDlgTradeThree(2903, parent);
//     panel->SetAccountID(account);                 // the constructor's account is not used
//     if (!panel->Create(2903, parent)) { delete panel; }
#include <json/value.h>

#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <KVCtrls/ZrTradeButton2.h>

class CDlgTradeThree : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgTradeThree)

public:
    CDlgTradeThree(UINT templateId, CWnd* parent, const Json::Value& account = Json::Value());
    ~CDlgTradeThree() override;

    BOOL OnInitDialog() override;
    void InitUI() override;
    int KeyUpOrDown(UINT key) override;
    void SyncPrice(const Json::Value& params) override;
    void CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value& params) override;
    void LoadTheme() override;
    void OnDynData() override;
    void Resize(UINT type, int cx, int cy) override;
    void OnAccountChanged(const Json::Value& account) override;
    bool OnCommissionRate(const Json::Value& request, const Json::Value& reply) override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void MarginRateCB() override;
    void ContractListChanged() override;
    void PositionListOrdered(const Json::Value& row) override;
    virtual void OnContractSelChange();
    virtual void ResetInputs(int mode);
    void OnUserCfgChanged() override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;
    void OnDynDataEx(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnTickData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnStatData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnStatusData(const Zarn::STKPTR& record, const Json::Value& extra) override;

    // Order JSON of `direction` ('0' buy, '1' sell) and `offset`, at the price of the button that
    // sends it. False when the form cannot make an order (a percentage of an amount not yet
    // known); `order` is complete either way.
    bool BuildOrder(Json::Value& order, char direction, char offset);
    void FillTimeConditionList();
    char GetTimeCondition(char& timeCode) const;

    // Contract, prices, quantities and texts.
    void InitPriceEdit();
    void FillContractCombo(const Json::Value& account);
    void RefreshPrices();
    void UpdateProtectPriceMode();
    // The openable quantities are always asked for; the amounts stay until the answer.
    void QueryMaxOpenVolume(bool unused = false);
    void FillHedgeCombo();
    void ShowMarginText();
    void ShowCommissionText();

protected:
    void DoDataExchange(CDataExchange* dx) override;

    // Handlers of the message map.
    void OnSetFocusShared(CWnd* oldWnd);
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnReloadSettingsShared(WPARAM wParam, LPARAM lParam);
    LRESULT OnLockStateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnPriceFromClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnHedgeFlagMsgShared(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPricesAndMaxOpen(WPARAM wParam, LPARAM lParam);
    void CallOwnVirtualShared();
    void OnContractEditChangeShared();
    void OnHedgeSelChange();
    void OnBtnBuy();
    void OnBtnSell();
    void OnBtnClose();
    void OnBtnQueryMaxOpen();
    void OnBtnResetShared();
    void OnBtnRequestQuoteShared();
    void OnBtnLock();
    void OnBnClickedButtonDrawLineOrder();
    void OnBtnCloudCondition();

    DECLARE_MESSAGE_MAP()

private:
    // Hands `order` over with `button` as its owner; true when the order control sent it.
    bool Send(const Json::Value& order, CZrTradeButton2& button);
    void SendOpen(char direction, CZrTradeButton2& button);
    // Takes a double-clicked position row of the current contract into the form.
    void TakePositionRow(const Json::Value& row);
    // The hedge flag changed: ask again for what depends on it.
    void HedgeChanged();
    // The order direction of the close button: '1' (sell) closes the long side, '0' (buy) the
    // short one; NUL while it closes no one side (both held and no row picked, or nothing held).
    char ClosingDirection() const;
    void WriteTradeLine() const;
    void EnableButton(CZrTradeButton2& button, bool enabled);

public:
    CZrStockCombox2 m_cmbContract;         // 1609
    CZrTradeButton2 m_btnBuy;              // 1901, opens a long position
    CZrTradeButton2 m_btnSell;             // 1807, opens a short position
    CZrTradeButton2 m_btnClose;            // 3006, closes what is held
    CZrImageButton2 m_btnLock;             // 2003
    CZrPriceHSpinEdit m_editPrice;         // 1202, inner 1204
    CZrPriceVSpinEdit m_editProtectPrice;  // 4031, inner 4032
    CZrAmountHSpinEdit m_editVolume;       // 1203, inner 2709
    CZrImageButton2 m_btnReset;            // 1804
    CZrImageButton2 m_btnQueryMaxOpen;     // 1803
    CZrImageButton2 m_btnRequestQuote;     // 1805
    CZrImageButton2 m_btnCloudCondition;   // 2509
    CZrImageButton2 m_btnDrawLine;         // 2508
    CZrColorStatic2 m_stcCommission;       // 3112
    CZrColorStatic2 m_stcMargin;           // 3106
    CZrComboBox2 m_cmbHedge{0};            // 3445
    CZrComboBox2 m_cmbTimeCondition{0};    // 1705

private:
    CFont m_fontAmount; // the trade buttons' amount font, scaled for the screen
};
