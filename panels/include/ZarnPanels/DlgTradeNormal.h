#pragma once
// The traditional order panel (传统下单): a contract picker, direction and offset radios, a
// quantity and a price box, one order button, and lines with the openable and closable
// quantities, the margin and the commission of one contract.
//
//     auto* panel = new CDlgTradeNormal(2905, parent, account);
//     if (!panel->Create(2905, parent)) { delete panel; }
#include <string>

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

class CDlgTradeNormal : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgTradeNormal)

public:
    CDlgTradeNormal(UINT templateId, CWnd* parent, const Json::Value& account);
    ~CDlgTradeNormal() override;

    BOOL OnInitDialog() override;
    void InitUI() override;
    int KeyUpOrDown(UINT key) override;
    void SyncPrice(const Json::Value& params) override;
    void CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value& params) override;
    void LoadTheme() override;
    void OnDynData() override;
    void OnAccountChanged(const Json::Value& account) override;
    bool OnCommissionRate(const Json::Value& request, const Json::Value& reply) override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void MarginRateCB() override;
    void ContractListChanged() override;
    void PositionListOrdered(const Json::Value& row) override;
    void OnUserCfgChanged() override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;
    void OnDynDataEx(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnTickData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnStatData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnStatusData(const Zarn::STKPTR& record, const Json::Value& extra) override;

    // Order JSON, time in force, send and reset.
    // False when the form cannot make an order: no offset or direction, or a percentage of an
    // unknown base. `order` is complete either way, for a caller that wants to see it.
    bool BuildOrder(Json::Value& order, char direction);
    char GetOffsetFlag() const;
    char GetDirection() const;
    void FillTimeConditionList();
    char GetTimeCondition(char& timeCode) const;
    void ResetInputs(int mode);

    // Contract, prices, quantities and texts.
    void FillContractCombo(const Json::Value& account);
    void RefreshPrices();
    void QueryMaxOpenVolume(bool showPlaceholder);
    void ShowMarginText();
    void ShowCommissionText();
    void FillHedgeCombo();

    void ShowOffsetRadios();
    void ApplyDefaultVolume();

    bool m_bKeepPrice = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    // Handlers of the message map.
    LRESULT OnReloadSettingsShared(WPARAM wParam, LPARAM lParam);
    LRESULT OnLockStateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHedge(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    void OnContractEditChange();
    void OnContractSelChange();
    void OnDirectionRadio();
    void OnOffsetRadio();
    void OnBtnOrder();
    void OnBtnQueryMaxOpen();
    void OnBtnReset();
    void OnBtnLock();
    void OnBnClickedButtonDrawLineOrder();
    void OnBtnCloudCondition();
    void OnBtnRequestQuoteShared();
    void OnHedgeSelChange();
    void OnSetFocus(CWnd* oldWnd);
    void OnShowWindow(BOOL show, UINT status);
    void OnMaxOpenClicked();
    void OnClosableClicked();

    DECLARE_MESSAGE_MAP()

private:
    // Shows 1901 with 买入 checked and 1807 with 卖出 checked.
    void ShowOrderButtons();
    void EnableOrderButtons(bool enable);
    // Takes a double-clicked position row of the current contract into the form.
    void TakePositionRow(const Json::Value& row);
    // The hedge flag changed: ask again for what depends on it.
    void HedgeChanged();

public:
    CZrButton2 m_btnBuy;        // 1504
    CZrButton2 m_btnSell;       // 1602
    CZrButton2 m_btnOpen;       // 1304
    CZrButton2 m_btnClose;      // 1401
    CZrButton2 m_btnCloseToday; // 1407
    CZrColorStatic2 m_stcCommission; // 3112
    CZrColorStatic2 m_stcMargin;     // 3106
    CZrColorStatic2 m_stcMaxOpen;    // 1902
    CZrColorStatic2 m_stcClosable;   // 1906
    CZrImageButton2 m_btnLock;       // 2003
    CZrStockCombox2 m_cmbContract;   // 1609
    CZrImageButton2 m_btnCloudCondition; // 2509
    CZrImageButton2 m_btnDrawLine;       // 2508
    CZrImageButton2 m_btnRequestQuote;   // 1805
    CZrTradeButton2 m_btnOrderBuy;       // 1901
    CZrTradeButton2 m_btnOrderSell;      // 1807
    CZrImageButton2 m_btnReset;          // 1804
    CZrImageButton2 m_btnQueryMaxOpen;   // 1803
    CZrPriceHSpinEdit m_editPrice;       // 1202, inner 1204
    CZrAmountHSpinEdit m_editVolume;     // 1203, inner 2709
    CZrControlSet2 m_setOffsetPair;      // 开仓, 平仓
    CZrControlSet2 m_setOffsetTriple;    // 开仓, 平仓, 平今
    CZrComboBox2 m_cmbHedge{0};          // 3445
    CZrComboBox2 m_cmbTimeCondition{0};  // 1705
};
