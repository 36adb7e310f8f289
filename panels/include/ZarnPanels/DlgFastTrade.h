#pragma once
// The fast order panel (快感下单): two large trade buttons, 买开 and 卖开, each showing the price
// it sends, the openable quantity above each and the held position below, and one-click position
// buttons (平多, 平空, 平仓, 反手, 全平, 全撤). Only one of 平仓, 平多 and 平空 stands on the close
// place; with both sides held 平多 takes the reverse place instead of 反手.
//
//     auto* panel = new CDlgFastTrade(4026, tabHost, account);
//     if (!panel->Create(4026, tabHost)) { delete panel; }
#include <initializer_list>

#include <json/value.h>

#include <KVCtrls/ZRColorButton.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <KVCtrls/ZrTradeButton2.h>
#include <ZarnPanels/FamilyControls.h>

class CDlgFastTrade : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgFastTrade)

public:
    CDlgFastTrade(UINT templateId, CWnd* parent, const Json::Value& account = Json::Value());
    ~CDlgFastTrade() override;

    BOOL OnInitDialog() override;
    BOOL PreTansMsg(MSG* msg) override;
    void InitUI() override;
    int KeyUpOrDown(UINT key) override;
    void SyncPrice(const Json::Value& params) override;
    void LoadTheme() override;
    void OnDynData() override;
    void SubscribeMsg() override;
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
    bool UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& items,
                           bool flag) override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;

    // Order JSON of `direction` ('0' buy, '1' sell) and `offset`. False when the form cannot make
    // an order (a percentage of an openable quantity not yet known); `order` is complete either way.
    bool BuildOrder(Json::Value& order, char direction, char offset);
    void FillTimeConditionList();
    char GetTimeCondition(char& timeCode) const;

    void InitPriceEdit();
    void FillContractCombo(const Json::Value& account);
    void FillHedgeCombo();
    void RefreshPrices();
    void UpdateProtectPriceMode();
    void QueryMaxOpenVolume(bool resetLabels);
    // 0 full reset, 1 after a sent open, 2 after a sent close, reverse or close-all.
    void ResetInputs(int mode);
    void ShowMarginText();
    void ShowCommissionText();
    // 平多 onto the close place (where 平仓 stands) or onto the reverse place (where 反手 stands).
    void MoveCloseLongToClosePlace();
    void MoveCloseLongToReversePlace();

    // -1 none; '0' or '1' after the long or short position label was double-clicked.
    int CloseSide() const { return m_nCloseSide; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnShowWindow(BOOL show, UINT status);
    void OnSetFocus(CWnd* oldWnd);
    void OnContractSelChange();
    void OnContractEditChange();
    void OnHedgeSelChange();
    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPricesAndMaxOpen(WPARAM wParam, LPARAM lParam);
    LRESULT OnReloadSettingsShared(WPARAM wParam, LPARAM lParam);
    void OnBtnQuickVolume(UINT id);
    void OnClosePlace();
    void OnBuyMaxOpenClicked();
    void OnSellMaxOpenClicked();
    void OnLongClosableClicked();
    void OnShortClosableClicked();

    void OnBtnBuy();
    void OnBtnSell();
    void OnBtnCloseLong();
    void OnBtnCloseShort();
    void OnBtnReverse();
    void OnBtnCloseAll();
    void OnBtnCancelAll();
    void OnBtnCloudCondition();
    void OnBtnLock();
    void OnBtnRequestQuote();
    void OnBtnReset();
    void OnBtnQueryMaxOpen();

    DECLARE_MESSAGE_MAP()

private:
    // Builds and sends an order; true when the order control sent it.
    bool Send(char direction, char offset, HWND owner);
    void EnableTradeButtons(bool enable);
    void SetLabel(CZrColorStatic2& label, const std::string& text);
    PanelFamily::OneClickButtons OneClick();

public:
    CZrStockCombox2 m_cmbContract;        // 1609
    CZrImageButton2 m_btnLock;            // 2003
    CZrComboBox2 m_cmbHedge{0};           // 1704
    CZrComboBox2 m_cmbTimeCondition{0};   // 1705
    CZrImageButton2 m_btnCloudCondition;  // 2509
    CZrPriceHSpinEdit m_editPrice;        // 1202, inner 1204
    CZrPriceVSpinEdit m_editProtectPrice; // 4031, inner 4032
    CZrAmountHSpinEdit m_editVolume;      // 1203, inner 2709
    CZrColorStatic2 m_stcOpenBuy;         // 1808
    CZrColorStatic2 m_stcOpenSell;        // 1902
    CZrColorStatic2 m_stcLong;            // 1809
    CZrColorStatic2 m_stcShort;           // 1903
    CZrTradeButton2 m_btnBuy;             // 1901
    CZrTradeButton2 m_btnSell;            // 1807
    CConformFollowColorBtn m_btnCloseAll;   // 3007
    CConformFollowColorBtn m_btnCancelAll;  // 3003
    CConformFollowColorBtn m_btnClosePlace; // 3006
    CConformFollowColorBtn m_btnCloseShort; // 4019
    CConformFollowColorBtn m_btnCloseLong;  // 4020
    CConformFollowColorBtn m_btnReverse;    // 3008
    CZRColorButton m_btnQueryMaxOpen;     // 1803
    CZRColorButton m_btnReset;            // 1804
    CZRColorButton m_btnRequestQuote;     // 1805
    CZrColorStatic2 m_stcMargin;          // 3106
    CZrColorStatic2 m_stcCommission;      // 3112
    CZRColorButton m_btnQuick[5];         // 4021-4025

private:
    int m_nCloseSide = -1;
    CFont m_fontButtons; // the trade buttons' caption font, scaled for the screen
};
