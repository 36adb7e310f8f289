#pragma once
// The modal list of the account's live cloud condition orders at one ladder price and side,
// from which the user creates, modifies, pauses, starts and deletes them. The list reloads after
// its own actions and whenever the platform says the account's condition orders changed.
//
//     CDlgConditionAll dialog(this);
//     dialog.m_row = *row;
//     dialog.m_vContract = contract;  dialog.m_jsAccount = account;  dialog.m_iDestDirect = '0';
//     ...
//     dialog.DoModal();
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <json/value.h>

#include <KVCtrls/ShadowDlg.h>
#include <KVCtrls/SkinButton2.h>
#include <KVCtrls/ZrImageButton2.h>
#include <ZarnFastMouse/DlgConditionChrome.h>
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/FastMouseback.h>
#include <ZarnFrame/MsgReceiver.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnInterface/ZRXContractI.h>

inline constexpr UINT IDD_CONDITION_ORDERS_AT_PRICE = 3308;
// Posted by the list to itself when the account's condition orders changed.
inline constexpr UINT WM_CONDITIONS_REFRESH = 40032;

// The text of a condition order's status code ("Status" read as an integer).
std::string ConditionStatusText(int status);

// Readers of the condition-order records the account answers with.
// "Status" as a leading integer (a text or a number); 0 when absent.
int ConditionStatusOf(const Json::Value& record);
// New, initialising, running or paused: the orders the list shows.
bool IsLiveConditionStatus(const Json::Value& record);
// "OrderAction"."SmartOrder"."Order"; null when a level is missing.
const Json::Value& ConditionOrderOf(const Json::Value& record);
// The trigger lies strictly within half a tick of the row's price, and the order's direction
// fits the ladder side: the side itself for an opening order, the other side for a closing one.
bool ConditionFitsRow(const Json::Value& record, double price, double tick, int side);

class CDlgConditionAll : public CShadowDlg, public Zarn::Kernel::MsgReceiver {
    DECLARE_DYNAMIC(CDlgConditionAll)

public:
    explicit CDlgConditionAll(CWnd* parent);
    ~CDlgConditionAll() override;

    BOOL OnInitDialog() override;
    // A centre thread: only compares the account and posts WM_CONDITIONS_REFRESH.
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

    // Rebuilds the rows from the account's condition orders of the contract.
    void LoadConditions();

    CSkinButton2 m_btnClose; // 3408
    CListCtrl m_wndListOrder; // 3427
    CZrImageButton2 m_btnAdd;       // 3430 "新建"
    CZrImageButton2 m_btnPause;     // 3429 "暂停"
    CZrImageButton2 m_btnStart;     // 3433 "启动"
    CZrImageButton2 m_btnCancel;    // 2 "关闭"
    CZrImageButton2 m_btnDelete;    // 3428 "删除"
    CZrImageButton2 m_btnModify;    // 3432 "修改"
    CZrImageButton2 m_btnDeleteAll; // 3431 "删除全部"
    bool m_bInitialized = false;

    // Filled by the opener.
    FastMouseGridRow m_row;
    std::string m_strCaption;
    std::shared_ptr<const Zarn::Interface::ContractDetail> m_pContractDetail;
    Zarn::STKPTR m_stkContract;
    Json::Value m_vContract;
    Json::Value m_jsAccount;
    std::int32_t m_iDestDirect = 0; // '0' long side, '1' short side
    double m_dbPriceStep = 0.0;
    IFastMouseback* m_pFastMouseback = nullptr;
    // What a new order from the list is sent with, since the list holds no hedge flag of its own.
    char16_t m_chHedgeFlag = u'1';
    // The price column's decimals when the catalogue gives no contract detail.
    int m_iPriceDecimals = 0;

public:
    // Message handlers, public so that the map can name them.
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnCaptionDrag(UINT flags, CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnBtnAdd();
    void OnBtnModify();
    void OnBtnPause();
    void OnBtnStart();
    void OnBtnDelete();
    void OnBtnDeleteAll();
    void OnBtnClose();
    void OnListDblClk(NMHDR* header, LRESULT* result);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnRefreshMsg(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void LoadTheme();
    bool Gate();
    // The focused row when it is selected, else -1.
    int FocusedSelectedRow() const;
    int RowConditionId(int row) const;
    void ControlRow(int op, int row, const char* title);
    bool IsShfeContract() const;
    int LoginType() const;
    void AddRow(const Json::Value& order, const std::string& priceText);

    ConditionDlgChrome m_chrome;
    // What OnZarnNotify compares and posts to, copied once the dialog exists.
    mutable std::mutex m_notifyLock;
    Json::Value m_jsNotifyAccountId;
    HWND m_hNotifyWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
