// The list of condition orders at one price: its frame, layout, loading and refresh. The
// buttons' actions are in DlgConditionAllActions.cpp.
#include <ZarnFastMouse/DlgConditionAll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <KVCtrls/ZRUI.h>
#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>

namespace {

// Shows the condition orders of one account and contract that fit one price row and side, and
// keeps them current while the window is open. LoadConditions queries and filters the orders, and
// AddRow stores the condition id as item data, which the sort and RowConditionId read back. A
// change notice reaches OnZarnNotify, which posts a message instead of touching the list;
// OnRefreshMsg then reloads and restores the selection by id. m_notifyLock guards the window
// handle and account id that OnInitDialog shares with the notice handler.
constexpr int kList = 3427;
constexpr const char* kModule = "快鼠下单板";

struct Column {
    const char* title;
    int width;
};
// The order here fixes the column numbers AddRow writes to, so a column moved here must be moved
// there too.
constexpr Column kColumns[] = {
    {"序号", 70}, {"合约", 70}, {"状态", 90}, {"数量", 90}, {"价格", 90}, {"自动止损止盈", 95},
};

// The six action buttons in the order they stand on the right, and their tops (times the scale).
struct ActionPlace {
    int id;
    double top;
};
constexpr ActionPlace kActions[] = {
    {3430, 30}, {3432, 70}, {3429, 110}, {3433, 150}, {3428, 190}, {3431, 230},
};

// One null with static lifetime lets functions that return a reference answer "absent" without
// pointing at a temporary.
const Json::Value& NullValue()
{
    static const Json::Value null;
    return null;
}

const Json::Value& MemberOf(const Json::Value& object, const char* key)
{
    // Because a non-object gives null instead of failing, calls can be nested without tests in
    // between. find also adds nothing to the object it searches.
    if (!object.isObject())
        return NullValue();
    const Json::Value* member = object.find(key, key + std::strlen(key));
    return member != nullptr ? *member : NullValue();
}

int CALLBACK CompareConditionIds(LPARAM first, LPARAM second, LPARAM)
{
    // The arguments are the items' data, not row numbers, so rows end up in ascending order of
    // condition id.
    return static_cast<int>(first) > static_cast<int>(second) ? 1 : -1;
}

// "开多仓%d手" and the rest: what the order does to the position, by its own direction.
std::string VolumeText(const Json::Value& order)
{
    // Closing reverses the wording: OffsetFlag "6", Direction "0" and Volume 3 give 平空仓3手, since
    // buying closes a short position. An absent flag counts as closing, an absent direction as
    // selling.
    const bool open = JsonGetString(order, "OffsetFlag", "") == "0";
    const bool buy = JsonGetString(order, "Direction", "") == "0";
    const char* format = open ? (buy ? "开多仓%d手" : "开空仓%d手") : (buy ? "平空仓%d手" : "平多仓%d手");
    char text[64];
    std::snprintf(text, sizeof text, format, JsonGetInt(order, "Volume", 0));
    return text;
}

} // namespace

std::string ConditionStatusText(int status)
{
    static constexpr const char* kTexts[] = {"新建单", "初始化中", "正在执行", "已暂停", "已触发",
                                             "已完成", "已删除", "执行错误", "网络异常", "无效单"};
    // The table starts at status 20, so 22 reads entry 2, 正在执行. The range must stay in step with
    // the ten entries.
    if (status >= 20 && status <= 29)
        return kTexts[status - 20];
    return "未知单";
}

int ConditionStatusOf(const Json::Value& record)
{
    const Json::Value& status = MemberOf(record, "Status");
    // The status can be text or a number. Text without leading digits, a missing member and other
    // kinds give 0, which shows as 未知单 and is not live.
    if (status.isString())
        return std::atoi(status.asCString());
    return status.isIntegral() ? JsonGetInt(record, "Status", 0) : 0;
}

bool IsLiveConditionStatus(const Json::Value& record)
{
    const int status = ConditionStatusOf(record);
    // These are 新建单 to 已暂停, so a paused order stays in the list while a triggered or finished one
    // drops out.
    return status >= 20 && status <= 23;
}

const Json::Value& ConditionOrderOf(const Json::Value& record)
{
    // Follows the nesting BuildDocument writes. A break at any level gives null, which
    // LoadConditions tests for.
    return MemberOf(MemberOf(MemberOf(record, "OrderAction"), "SmartOrder"), "Order");
}

bool ConditionFitsRow(const Json::Value& record, double price, double tick, int side)
{
    const Json::Value& conditions = MemberOf(record, "ConditionList");
    const Json::Value& first = conditions.isArray() && !conditions.empty() ? conditions[0u] : NullValue();
    const Json::Value& value = MemberOf(MemberOf(first, "Price"), "Value");
    const double trigger = value.isNumeric() ? static_cast<double>(value.asFloat()) : 0.0;
    // Both bounds are strict: with price 3500 and tick 1, a trigger of 3500.4 fits, while 3500.5
    // fits neither this row nor the next. A tick of 0 matches nothing, and the negated form also
    // turns away NaN.
    if (!(trigger > price - tick * 0.5 && trigger < price + tick * 0.5))
        return false;
    const Json::Value& order = ConditionOrderOf(record);
    int wanted = side;
    // The row's side names a position, so a closing order must trade the other way: for side '0',
    // OffsetFlag "6" needs Direction "1".
    if (JsonGetString(order, "OffsetFlag", "") != "0")
        wanted = side == '0' ? '1' : side == '1' ? '0' : side;
    return JsonGetString(order, "Direction", "") == std::string(1, static_cast<char>(wanted));
}

IMPLEMENT_DYNAMIC(CDlgConditionAll, CShadowDlg)

CDlgConditionAll::CDlgConditionAll(CWnd* parent)
    : CShadowDlg(IDD_CONDITION_ORDERS_AT_PRICE, parent), m_chrome(m_dbDpiScale)
{
    // Subscribing this early means a notice can come before the window exists; OnZarnNotify drops
    // it when m_hNotifyWnd is null.
    if (auto handler = GetMsgHandler())
        handler->SubscribeNormal(Zarn::Interface::kMsgConditionOrdersChanged);
}

CDlgConditionAll::~CDlgConditionAll()
{
    // First: no delivery may reach a half-destroyed dialog.
    DetachHandler();
}

const AFX_MSGMAP* CDlgConditionAll::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgConditionAll;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &T::OnSize>(),
        OnWm<WM_PAINT, &T::OnPaint>(),
        OnWm<WM_ERASEBKGND, &T::OnEraseBkgnd>(),
        OnWm<WM_LBUTTONDOWN, &T::OnCaptionDrag>(),
        OnWm<WM_GETMINMAXINFO, &T::OnGetMinMaxInfo>(),
        OnBnClicked<3430, &T::OnBtnAdd>(),
        OnBnClicked<3432, &T::OnBtnModify>(),
        OnBnClicked<3429, &T::OnBtnPause>(),
        OnBnClicked<3433, &T::OnBtnStart>(),
        OnBnClicked<3428, &T::OnBtnDelete>(),
        OnBnClicked<3431, &T::OnBtnDeleteAll>(),
        OnBnClicked<3408, &T::OnBtnClose>(),
        OnNotifyCode<static_cast<int>(NM_DBLCLK), kList, &T::OnListDblClk>(),
        OnWm<WM_CTLCOLOR, &T::OnCtlColor>(),
        OnMessage<WM_CONDITIONS_REFRESH, &T::OnRefreshMsg>(),
    };
    static constexpr AFX_MSGMAP map{&CShadowDlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgConditionAll::DoDataExchange(CDataExchange* dx)
{
    CShadowDlg::DoDataExchange(dx);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, 3430, m_btnAdd);
    DDX_Control(dx, 3408, m_btnClose);
    DDX_Control(dx, 3429, m_btnPause);
    DDX_Control(dx, 3433, m_btnStart);
    DDX_Control(dx, 3432, m_btnModify);
    DDX_Control(dx, 3428, m_btnDelete);
    DDX_Control(dx, kList, m_wndListOrder);
    DDX_Control(dx, 3431, m_btnDeleteAll);
}

BOOL CDlgConditionAll::OnInitDialog()
{
    CShadowDlg::OnInitDialog();
    SetCanResize(true);
    LoadTheme();
    SetWindowText(m_strCaption.c_str());
    m_wndListOrder.SetExtendedStyle(m_wndListOrder.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_wndListOrder.InsertColumn(i, kColumns[i].title, LVCFMT_LEFT, m_chrome.Scaled(kColumns[i].width));
    {
        // Handle and account id are set together and before the first load, so a change that
        // arrives during loading posts a refresh instead of being missed.
        std::lock_guard lock(m_notifyLock);
        m_jsNotifyAccountId = JsonGetValue(m_jsAccount, "EAccountID", Json::Value());
        m_hNotifyWnd = m_hWnd;
    }
    LoadConditions();
    CenterWindow();
    m_bInitialized = true;
    for (CZrImageButton2* button :
         {&m_btnAdd, &m_btnPause, &m_btnStart, &m_btnCancel, &m_btnDelete, &m_btnModify, &m_btnDeleteAll})
        ZRUI_InitBtnWithImage2(button, "系统公共", "直角按钮", 1);
    CRect client;
    GetClientRect(&client);
    // OnSize does not place the list and buttons until m_bInitialized is set, so sizes received
    // earlier left them alone. This posted message brings the first full layout.
    PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

void CDlgConditionAll::LoadTheme()
{
    m_chrome.LoadTheme(m_btnClose);
}

void CDlgConditionAll::LoadConditions()
{
    m_wndListOrder.DeleteAllItems();
    // Null without the account manager or the account: the list stays empty.
    const Json::Value orders = QueryContractConditions(m_jsAccount, m_vContract);
    if (!orders.isNull()) {
        const int decimals = m_pContractDetail ? m_pContractDetail->PriceDecimals : m_iPriceDecimals;
        char price[64];
        // One text serves the whole list: it is the row's price, not the order's own trigger. The
        // clamp limits the decimals to 0 to 15, and snprintf cuts the text at the buffer's size.
        std::snprintf(price, sizeof price, "%.*f", std::clamp(decimals, 0, 15), m_row.priceValue);
        WriteLog(15, m_jsAccount, "CDlgConditionAll::LoadConditions,varCondOrders", JsonToCompactText(orders), kModule);

        std::string listed;
        if (orders.isArray()) {
            for (const Json::Value& order : orders) {
                if (!IsLiveConditionStatus(order) || ConditionOrderOf(order).isNull() ||
                    !ConditionFitsRow(order, m_row.priceValue, m_dbPriceStep, m_iDestDirect))
                    continue;
                // The logged index is the place at insertion; the sort at the end can move the
                // row.
                const int index = m_wndListOrder.GetItemCount();
                AddRow(order, price);
                listed.append("index=").append(std::to_string(index));
                listed.append(",iConditionID=").append(std::to_string(JsonGetInt(order, "ConditionID", -1))).append("\r\n");
            }
        }
        WriteLog(15, m_jsAccount, "CDlgConditionAll::LoadConditions,m_wndListOrder", listed, kModule);
    }
    m_wndListOrder.SortItems(&CompareConditionIds, 0);
}

void CDlgConditionAll::AddRow(const Json::Value& order, const std::string& priceText)
{
    const int id = JsonGetInt(order, "ConditionID", -1);
    const int row = m_wndListOrder.InsertItem(m_wndListOrder.GetItemCount(), std::to_string(id).c_str());
    // Kept in the item, the id moves with its row when the list is sorted. RowConditionId undoes
    // the same casts, which keep a negative id such as -1 intact.
    m_wndListOrder.SetItemData(row, static_cast<DWORD_PTR>(static_cast<LPARAM>(id)));
    const Json::Value& contracts = MemberOf(order, "Contracts");
    const Json::Value& first = contracts.isArray() && !contracts.empty() ? contracts[0u] : NullValue();
    m_wndListOrder.SetItemText(row, 1, JsonGetString(first, "ContractCode", "").c_str());
    m_wndListOrder.SetItemText(row, 2, ConditionStatusText(ConditionStatusOf(order)).c_str());
    m_wndListOrder.SetItemText(row, 3, VolumeText(ConditionOrderOf(order)).c_str());
    m_wndListOrder.SetItemText(row, 4, priceText.c_str());
    m_wndListOrder.SetItemText(row, 5, JsonGetBool(order, "PresetStopPosition", false) ? "是" : "否");
}

int CDlgConditionAll::RowConditionId(int row) const
{
    return static_cast<int>(static_cast<LPARAM>(m_wndListOrder.GetItemData(row)));
}

int CDlgConditionAll::FocusedSelectedRow() const
{
    // The focus can rest on a row that is not selected. Such a row gives -1, the same as no focus,
    // so a caller doesn't act on a row that isn't highlighted.
    const int row = m_wndListOrder.GetNextItem(-1, LVNI_FOCUSED);
    if (row < 0 || (m_wndListOrder.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0)
        return -1;
    return row;
}

void CDlgConditionAll::OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value&)
{
    if (id != Zarn::Interface::kMsgConditionOrdersChanged)
        return;
    // PostMessage returns without waiting for the window, so the lock is held briefly and the list
    // is reloaded in the window's own message handling. A notice whose data is another account's
    // id fails the comparison.
    std::lock_guard lock(m_notifyLock);
    if (m_hNotifyWnd != nullptr && data == m_jsNotifyAccountId)
        ::PostMessage(m_hNotifyWnd, WM_CONDITIONS_REFRESH, 0, 0);
}

LRESULT CDlgConditionAll::OnRefreshMsg(WPARAM, LPARAM)
{
    const int focusedRow = FocusedSelectedRow();
    // Ids are remembered because the reload deletes the rows and can number them differently. The
    // focused one is kept apart, since several rows can be selected at once.
    const int focused = focusedRow >= 0 ? RowConditionId(focusedRow) : 0;
    std::set<int> selected;
    for (int row = m_wndListOrder.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_wndListOrder.GetNextItem(row, LVNI_SELECTED))
        selected.insert(RowConditionId(row));
    LoadConditions();
    // A remembered id that is no longer listed is simply dropped. Testing focusedRow again keeps
    // the placeholder 0 from matching an order whose id is 0.
    for (int row = 0; row < m_wndListOrder.GetItemCount(); ++row) {
        const int id = RowConditionId(row);
        if (selected.count(id) != 0)
            m_wndListOrder.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        if (focusedRow >= 0 && id == focused)
            m_wndListOrder.SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    }
    return 0;
}

void CDlgConditionAll::OnSize(UINT, int, int)
{
    Default();
    m_chrome.Layout(*this, m_btnClose, m_bInitialized);
    if (!m_bInitialized)
        return;
    CRect client;
    GetClientRect(&client);
    // At scale 1, a client area of 600 by 400 puts the button column at 450 and the list at 5, 28
    // with a width of 430 and a height of 367.
    const int right = client.right - m_chrome.Scaled(150);
    m_wndListOrder.MoveWindow(client.left + m_chrome.Scaled(5), client.top + m_chrome.Scaled(28),
                              right - m_chrome.Scaled(15) - (client.left + m_chrome.Scaled(5)),
                              client.bottom - m_chrome.Scaled(5) - (client.top + m_chrome.Scaled(28)));
    for (const ActionPlace& place : kActions) {
        CWnd* button = GetDlgItem(place.id);
        if (button == nullptr)
            continue;
        CRect rect;
        // This rectangle is in screen coordinates, so it supplies just the button's size; the
        // position comes from the table.
        button->GetWindowRect(&rect);
        button->MoveWindow(right, m_chrome.Scaled(place.top), rect.Width(), rect.Height());
    }
    if (m_btnCancel.GetSafeHwnd() != nullptr) {
        CRect rect;
        m_btnCancel.GetWindowRect(&rect);
        // Follows the bottom edge: a client height of 400 gives 355 at scale 1. A height below 250
        // counts as 250, so the top never goes above 205.
        const int top = std::max(static_cast<int>(client.bottom), m_chrome.Scaled(250)) - m_chrome.Scaled(45);
        m_btnCancel.MoveWindow(right, top, rect.Width(), rect.Height());
    }
    Invalidate(FALSE);
}

void CDlgConditionAll::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The minimum uses the same scaling as OnSize, so the fixed margins and the button column
    // still leave the list a positive width.
    info->ptMinTrackSize.x = m_chrome.Scaled(450);
    info->ptMinTrackSize.y = m_chrome.Scaled(330);
}

void CDlgConditionAll::OnPaint()
{
    m_chrome.Paint(*this, m_strCaption);
}

BOOL CDlgConditionAll::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgConditionAll::OnCaptionDrag(UINT, CPoint point)
{
    m_chrome.CaptionDrag(*this, point);
    Default();
}

void CDlgConditionAll::OnBtnClose()
{
    OnCancel();
}

HBRUSH CDlgConditionAll::OnCtlColor(CDC*, CWnd*, UINT kind)
{
    return m_chrome.CtlColor(*this, kind);
}
