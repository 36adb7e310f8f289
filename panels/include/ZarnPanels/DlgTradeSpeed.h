#pragma once
// The lightning order panel (闪电下单): two large trade buttons, 买入 and 卖出, each showing the
// price it sends and the quantity it can trade, and sending at once (after the order control's
// confirmation). The offset comes from the radios 开仓, 平仓, 平今 or from 自动, which leaves it
// to the engine; a market price mode on a contract with the close-today distinction asks for a
// protective price, which then stands on both buttons.
//
//     auto* panel = new CDlgTradeSpeed(2902, parent);
//     panel->SetAccountID(account);                 // the constructor's account is not used
//     if (!panel->Create(2902, parent)) { delete panel; }
#include <json/value.h>

#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrControlSet2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <KVCtrls/ZrTradeButton2.h>

class CDlgTradeSpeed : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgTradeSpeed)

public:
    CDlgTradeSpeed(UINT templateId, CWnd* parent, const Json::Value& account = Json::Value());
    ~CDlgTradeSpeed() override;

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

    // Order JSON, offset, time in force and send.
    // False when the form cannot make an order (a percentage of an amount not yet known);
    // `order` is complete either way.
    bool BuildOrder(Json::Value& order, char direction);
    // '3' with 自动 checked; else the checked radio ('0', '1', '2'), the others unchecked, and '0'
    // when none is.
    char GetOffsetFlag();
    void FillTimeConditionList();
    char GetTimeCondition(char& timeCode) const;

    // Contract, prices, quantities and texts.
    void InitPriceEdit();
    void FillContractCombo(const Json::Value& account);
    void RefreshPrices();
    void UpdateProtectPriceMode();
    void ShowOffsetRadios();
    void QueryMaxOpenVolume(bool resetAmounts);
    void FillHedgeCombo();
    void ShowMarginText();
    void ShowCommissionText();

protected:
    void DoDataExchange(CDataExchange* dx) override;

    // Handlers of the message map.
    void OnSetFocus(CWnd* oldWnd);
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnReloadSettingsShared(WPARAM wParam, LPARAM lParam);
    LRESULT OnLockStateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnPriceFromClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnHedgeFlagMsgShared(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPricesAndMaxOpen(WPARAM wParam, LPARAM lParam);
    void CallOwnVirtualShared();
    void OnContractEditChange();
    void OnHedgeSelChange();
    void OnBtnBuy();
    void OnBtnSell();
    void OnOffsetRadio();
    void OnBtnAutoOpenClose();
    void OnBtnQueryMaxOpen();
    void OnBtnResetShared();
    void OnBtnRequestQuoteShared();
    void OnBtnLock();
    void OnBnClickedButtonDrawLineOrder();
    void OnBtnCloudCondition();

    DECLARE_MESSAGE_MAP()

private:
    // Builds the order of `direction` and hands it over with `button` as its owner.
    void SendFrom(char direction, CZrTradeButton2& button);
    // Takes a double-clicked position row of the current contract into the form.
    void TakePositionRow(const Json::Value& row);
    // The hedge flag changed: ask again for what depends on it.
    void HedgeChanged();
    // The quantity after an offset choice: the configured default, else 1 for an open and the
    // larger closable side for a close.
    void ApplyOffsetQuantity(bool open);
    void SetAmounts(int buy, int sell, const char* prefix);
    void EnableTradeButtons(bool buy, bool sell);
    bool IsAuto() const;

public:
    CZrTradeButton2 m_btnBuy;              // 1901
    CZrTradeButton2 m_btnSell;             // 1807
    CZrPriceHSpinEdit m_editPrice;         // 1202, inner 1204
    CZrPriceVSpinEdit m_editProtectPrice;  // 4031, inner 4032
    CZrAmountHSpinEdit m_editVolume;       // 1203, inner 2709
    CZrColorStatic2 m_stcCommission;       // 3112
    CZrColorStatic2 m_stcMargin;           // 3106
    CZrImageButton2 m_btnLock;             // 2003
    CZrImageButton2 m_btnReset;            // 1804
    CZrStockCombox2 m_cmbContract;         // 1609
    CZrImageButton2 m_btnQueryMaxOpen;     // 1803
    CZrImageButton2 m_btnRequestQuote;     // 1805
    CZrButton2 m_btnOpen;                  // 1304
    CZrButton2 m_btnClose;                 // 1401
    CZrButton2 m_btnAuto;                  // 1707
    CZrButton2 m_btnCloseToday;            // 1407
    CZrImageButton2 m_btnCloudCondition;   // 2509
    CZrImageButton2 m_btnDrawLine;         // 2508
    CZrControlSet2 m_setOffsetA;           // 开仓, 平仓
    CZrControlSet2 m_setOffsetB;           // 开仓, 平仓, 平今
    CZrComboBox2 m_cmbHedge{0};            // 3445
    CZrComboBox2 m_cmbTimeCondition{0};    // 1705

private:
    CFont m_fontAmount; // the trade buttons' amount font, scaled for the screen
};
