#pragma once
// The order panel the host embeds in its quote windows (行情内嵌下单板): the large trade buttons
// 买入 and 卖出 showing the price each side would trade at, quantity and price boxes above them,
// the openable and closable counts between them, 全平, 全撤, 反手, 查, 复, the check box 自动 and
// an information line with the newest cancellable order or the margin of one contract. It follows
// only the contract of the window it sits in.
//
//     auto* panel = new CDlgTradeEmbedded(parent, Json::Value());
//     panel->SetAccountID(account);
//     if (!panel->Create(IDD_TRADE_EMBEDDED, parent)) { delete panel; }
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrTradeButton2.h>

inline constexpr UINT IDD_TRADE_EMBEDDED = 2906;

class CDlgTradeEmbedded : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgTradeEmbedded)

public:
    CDlgTradeEmbedded(CWnd* parent, const Json::Value& params);
    // The order panels' creators' form; the template given is not used.
    CDlgTradeEmbedded(UINT templateId, CWnd* parent, const Json::Value& params = Json::Value());
    ~CDlgTradeEmbedded() override;

    void InitUI() override;
    int KeyUpOrDown(UINT key) override;
    void SyncPrice(const Json::Value& params) override;
    void LoadTheme() override;
    void OnDynData() override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void MarginRateCB() override;
    void PositionListOrdered(const Json::Value& row) override;
    virtual void ShowMarginText();
    void OnUserCfgChanged() override;
    bool UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& items,
                           bool flag) override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;

    // Contract and prices.
    void InitPriceEdit();
    void RefreshPrices();

    // Orders. False when the form cannot make an order (a percentage of a quantity not yet
    // known); `order` is complete either way.
    bool BuildOrder(Json::Value& order, char direction);
    // 0 full reset, 1 after a sent order, 2 after a sent close-all or reverse.
    void ResetInputs(int mode);
    void FillTimeConditionList();
    char GetTimeCondition(char& timeCode) const;

    // Counts and the information line.
    void QueryMaxOpenVolume(bool placeholders);
    void ShowMaxOpenCounts();
    void ShowInfoLine();
    void ClearInfoLine();

    // -1 none; '0' or '1' after a double-click on the closable long or short count.
    int CloseSide() const { return m_iCloseSide; }
    bool OrderShown() const { return m_bOrderShown; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    LRESULT OnPriceFromClick(WPARAM wParam, LPARAM lParam);
    void OnBtnAutoOpenClose();
    void OnBtnBuy();
    void OnBtnSell();
    void OnBtnReverse();
    void OnBtnCloseAll();
    void OnBtnCancelAll();
    void OnBtnQueryMaxOpen();
    void OnBtnReset();
    void OnBuyMaxOpenClicked();
    void OnSellMaxOpenClicked();
    void OnShortClosableClicked();
    void OnLongClosableClicked();

    DECLARE_MESSAGE_MAP()

private:
    void Send(char direction, CWnd& button);
    // A double-click on a closable count: `side` ('0' long, '1' short) with its whole quantity.
    void ChooseCloseSide(char side, int closable);
    // 1901 "平空" and 1807 "平多" while closing by hand; 买入 and 卖出 otherwise or under 自动.
    void ShowTradeTitles(bool closing);
    static void Enable(CWnd& control, bool on);

public:
    CZrPriceHSpinEdit m_editPrice;        // 1202, inner 1204, on 1802
    CZrAmountHSpinEdit m_editVolume;      // 1203, inner 2709, on 1709
    CZrTradeButton2 m_btnBuy;             // 1901
    CZrTradeButton2 m_btnSell;            // 1807
    CZrImageButton2 m_btnReverse;         // 3008
    CZrImageButton2 m_btnCloseAll;        // 3007
    CZrImageButton2 m_btnCancelAll;       // 3003
    CZrImageButton2 m_btnReset;           // 1804
    CZrImageButton2 m_btnQueryMaxOpen;    // 1803
    CZrColorStatic2 m_stcOpenBuy;         // 1808
    CZrColorStatic2 m_stcOpenSell;        // 1902
    CZrColorStatic2 m_stcCloseShort;      // 3004
    CZrColorStatic2 m_stcCloseLong;       // 3005
    CZrButton2 m_btnAuto;                 // 1707 自动
    CZrColorStatic2 m_stcInfo;            // 3006
    CZrComboBox2 m_cmbTimeCondition{0};   // 1705, hidden

private:
    bool m_bOrderShown = false;
    int m_iCloseSide = -1; // -1 none, '0' long, '1' short
};
