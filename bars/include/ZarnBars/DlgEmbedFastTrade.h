#pragma once
// The fast pad embedded in the host's quote window: quantity and price boxes, the two large
// buttons 买开 and 卖开 showing the price each side would trade at, the openable quantity above
// each, the held positions with their floating profit below, a right column of close buttons
// (平仓, 平多, 平空, 反手: at most two shown), 全平 and 全撤, and a bottom line with the newest
// working order of the contract or the margin of one contract. It always trades the contract of
// its quote window: it has no picker, hedge list or lock.
//
//     auto* pad = new CDlgEmbedFastTrade(nullptr, Json::Value());
//     if (!pad->Create(IDD_EMBED_FAST_TRADE, page)) { delete pad; }
#include <initializer_list>
#include <string>

#include <json/value.h>

#include <KVCtrls/ZRColorButton.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <ZarnPanels/FamilyControls.h>

inline constexpr UINT IDD_EMBED_FAST_TRADE = 4027;

class CDlgEmbedFastTrade : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgEmbedFastTrade)

public:
    // Both arguments are ignored: the pad takes its account and contract from its creator.
    CDlgEmbedFastTrade(void* owner, const Json::Value& params);
    ~CDlgEmbedFastTrade() override;

    BOOL PreTansMsg(MSG* msg) override;
    void InitUI() override;
    int KeyUpOrDown(UINT key) override;
    void SyncPrice(const Json::Value& params) override;
    void LoadTheme() override;
    void OnDynData() override;
    void SubscribeMsg() override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void MarginRateCB() override;
    void PositionListOrdered(const Json::Value& row) override;
    void OnUserCfgChanged() override;
    bool UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& items,
                           bool flag) override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;
    void OnDynDataEx(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnTickData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnStatData(const Zarn::STKPTR& record, const Json::Value& extra) override;
    void OnStatusData(const Zarn::STKPTR& record, const Json::Value& extra) override;

    // Order JSON of `direction` ('0' buy, '1' sell) and `offset`. False when the form cannot make
    // an order (a percentage of an openable quantity not yet known); `order` is complete either way.
    bool BuildOrder(Json::Value& order, char direction, char offset);
    void FillTimeConditionList();
    char GetTimeCondition(char& timeCode) const;
    void InitPriceEdit();
    void RefreshPrices();
    void QueryMaxOpenVolume(bool resetLabels);
    // 0 full reset, 1 after a sent open, 2 after a sent close, reverse or close-all.
    void ResetInputs(int mode);
    void ShowCommissionText();
    // The bottom line: the newest cancellable order of the contract, else the margin of one lot.
    void ShowInfoLine();
    void ShowPositionText();
    // 平多 onto the place of 平仓 (top of the column) or of 反手 (below it).
    void MoveCloseLongToClosePlace();
    void MoveCloseLongToReversePlace();

    // -1 none; '0' or '1' after the long or short position line was double-clicked.
    int CloseSide() const { return m_nCloseSide; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPricesAndMaxOpen(WPARAM wParam, LPARAM lParam);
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
    void OnBtnReset();
    void OnBtnQueryMaxOpen();

    DECLARE_MESSAGE_MAP()

private:
    bool Send(char direction, char offset, HWND owner);
    void EnableOpenButtons(bool enable);
    void SetLabel(CZrColorStatic2& label, const std::string& text);
    PanelFamily::OneClickButtons OneClick();

public:
    CZrColorStatic2 m_stcOpenBuy;    // 1808
    CZrColorStatic2 m_stcOpenSell;   // 1902
    CZrColorStatic2 m_stcLong;       // 1809
    CZrColorStatic2 m_stcShort;      // 1903
    CZrColorStatic2 m_stcInfo;       // 3106
    CZrColorStatic2 m_stcCommission; // 3112
    CZrColorStatic2 m_stcVolume;     // 1708
    CZrColorStatic2 m_stcPrice;      // 1801
    CZrAmountHSpinEdit m_editVolume; // 1203, inner 2709
    CZrPriceHSpinEdit m_editPrice;   // 1202, inner 1204
    CZrImageButton2 m_btnReset;      // 1804
    CZrImageButton2 m_btnQueryMaxOpen; // 1803
    CConformFollowColorBtn m_btnCancelAll;  // 3003
    CConformFollowColorBtn m_btnBuy;        // 1901
    CConformFollowColorBtn m_btnSell;       // 1807
    CConformFollowColorBtn m_btnClosePlace; // 3006
    CConformFollowColorBtn m_btnCloseAll;   // 3007
    CConformFollowColorBtn m_btnReverse;    // 3008
    CConformFollowColorBtn m_btnCloseShort; // 4019
    CConformFollowColorBtn m_btnCloseLong;  // 4020
    CZrComboBox2 m_cmbTimeCondition{0};     // 1705

private:
    int m_nCloseSide = -1;
    CFont m_fontButtons; // 买开 and 卖开's caption font, scaled for the screen
};
