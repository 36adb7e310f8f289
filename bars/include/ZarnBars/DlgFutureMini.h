#pragma once
// The toolbar's one-row order bar (迷你下单条): a contract picker, the position with its floating
// profit, price and quantity boxes, the openable labels and the buttons 买开, 卖开, 平仓, 反手,
// 全撤 and 查可开, with a lock at the left and a hide button at the far right. A click on the
// long or short part of the position text chooses the side that 平仓 and 反手 work on.
//
//     auto* bar = new CDlgFutureMini(parent);
//     bar->SetAccountID(account);
//     if (!bar->Create(2609, parent)) { delete bar; }
#include <string>

#include <json/value.h>

#include <KVCtrls/SkinButton2.h>
#include <KVCtrls/ZrColorStatic2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>

inline constexpr UINT IDD_FUTURE_MINI = 2609;
// Broadcast when the host's position list changed; the bar shows its positions again.
inline constexpr long MSG_POSITIONS_CHANGED = 58007072;

class CDlgFutureMini : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgFutureMini)

public:
    explicit CDlgFutureMini(CWnd* parent);
    // The order panels' creators' form; the template and the account given are not used.
    CDlgFutureMini(UINT templateId, CWnd* parent, const Json::Value& account = Json::Value());
    ~CDlgFutureMini() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void InitUI() override;
    void SyncPrice(const Json::Value& params) override;
    void LoadTheme() override;
    void OnDynData() override;
    void Resize(UINT type, int cx, int cy) override;
    void OnAccountChanged(const Json::Value& account) override;
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply) override;
    void ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void ContractListChanged() override;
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

    // Orders. False when the form cannot make an order (a percentage of a quantity not yet
    // known); `order` is complete either way.
    bool BuildOrder(Json::Value& order, char direction, char offset);
    void ClosePosition(char side);
    void ResetInputs(int kind);
    void QueryMaxOpenVolume(bool placeholders);
    void LogOrder(const Json::Value& order);

    // Contract and prices.
    void FillContractCombo(const Json::Value& account);
    void InitPriceEdit();
    void RefreshPrices();
    void FillTimeConditionList();

    // Positions and floating profit.
    void CalcPositionProfit();
    void ShowProfitText();
    void OnCloseLongClicked(const Json::Value& part);
    void OnCloseShortClicked(const Json::Value& part);

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnSetFocus(CWnd* oldWnd);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    LRESULT OnRefreshPrices(WPARAM wParam, LPARAM lParam);
    void OnContractSelChange();
    void OnContractEditChange();
    void OnBtnBuy();
    void OnBtnSell();
    void OnBtnClose();
    void OnBtnReverse();
    void OnBtnCancelAll();
    void OnBtnLock();
    void OnBtnHideBar();
    void OnBtnQueryMaxOpen();
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnBuyMaxOpenClicked();
    void OnSellMaxOpenClicked();

    DECLARE_MESSAGE_MAP()

private:
    // A click on the bar leaves the typing in the picker unless it is in one of the two boxes.
    void KeepInputFocus();
    // Sends an open from `button`; resets and logs when the order control sent it.
    void SendOpen(char direction, CWnd& button);
    // A click on the long ('0') or short ('1') text: that side is the one 平仓 and 反手 work on,
    // with its whole closable quantity. Nothing when the side has nothing to close.
    void ChooseCloseSide(char side, int closable, const char* title);
    // Enables (or disables) a button that may not have a window yet.
    static void Enable(CWnd& button, bool on);
    void EnableOrderButtons(bool on);

public:
    CZrStockCombox2 m_cmbContract;        // 2007
    CZrPriceHSpinEdit m_editPrice;        // 1202, inner 1204, on 1802
    CZrAmountHSpinEdit m_editVolume;      // 1203, on 1709
    CSkinButton2 m_btnHide;               // 3006
    CZrColorStatic2 m_stcPosition;        // 1008: long, short, profit
    CZrColorStatic2 m_stcMaxBuy;          // 3113
    CZrColorStatic2 m_stcMaxSell;         // 3114
    CConformFollowBtn m_btnBuy;           // 1901
    CConformFollowBtn m_btnSell;          // 1807
    CConformFollowBtn m_btnClose;         // 2102
    CZrImageButton2 m_btnLock;            // 2003
    CZrImageButton2 m_btnQueryMaxOpen;    // 2505
    CConformFollowBtn m_btnCancelAll;     // 1108
    CConformFollowBtn m_btnReverse;       // 1106
    CZrComboBox2 m_cmbTimeCondition{0};   // 1705, hidden

    double m_dbProfit = 0.0;
    std::string m_strProfit = "  --";
    COLORREF m_clrText = 0;
    int m_iCloseSide = -1; // -1 none, '0' long, '1' short
};
