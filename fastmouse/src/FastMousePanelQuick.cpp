// Quick position actions (lock, reverse, close all, cancel all), refresh, reset and the info
// strip's double-clicks.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>

using Zarn::Utility::Handle;

namespace {

// The position queries behind the refresh button, answered later as step data.
inline constexpr int STEP_6012 = 6012;
inline constexpr int STEP_6013 = 6013;
inline constexpr int STEP_6014 = 6014;
inline constexpr int STEP_6019 = 6019;

inline constexpr const char* kPanelModule = "快鼠下单板";

// The lock, close and reverse calls take a list of filters, so a single one is wrapped. Cancelling
// takes the filter bare.
Json::Value ItemsOf(const Json::Value& filter)
{
    Json::Value items(Json::arrayValue);
    items.append(filter);
    return items;
}

} // namespace

Json::Value CFastMousePanelDlg::QuickContractFilter() const
{
    Json::Value filter = MakeContractKey(m_jsContract);
    // A null result is the sign for "no contract" that QuickQuery tests. Setting a member on the
    // null value would turn it into an object and lose that sign.
    if (filter.isNull())
        return filter;
    // No direction is named, so both sides of the contract match until a caller narrows the
    // filter.
    filter["119"] = std::string(1, m_cHedgeFlag);
    return filter;
}

// Answers with an array in every case, so callers can test empty() and loop without looking at the
// type. A missing contract and an empty answer look the same to them.
Json::Value CFastMousePanelDlg::QuickQuery(const Json::Value& filter, bool orders) const
{
    Json::Value list(Json::arrayValue);
    // Without a contract the filter would name every contract of the account: nothing to act on.
    if (filter.isNull())
        return list;
    Handle<Zarn::Interface::ZRXEngineI> engine = GetZRXEngineSvc();
    if (orders) {
        Json::Value options(Json::objectValue);
        options["CanBeCancelled"] = true;
        engine->QueryOrders(list, m_jsAccount, filter, options);
    } else {
        engine->QueryPositions(list, TradeAccount(), filter, Json::Value());
    }
    // Whatever else the engine left in the list, such as null, becomes an empty array.
    return list.isArray() ? list : Json::Value(Json::arrayValue);
}

// The format needs exactly one %s, which takes member 63 of the filter.
void CFastMousePanelDlg::QuickNotice(const char* format, const Json::Value& filter)
{
    ZRUI_MsgBox(this, FormatText(format, JsonGetString(filter, "63", "").c_str()), "提示", 0, 0x40);
}

void CFastMousePanelDlg::OnBtnRefresh()
{
    // A click refused for coming too soon is logged and changes nothing else.
    if (!ZRUI_CheckLimitFrequency(this, m_jsAccount, 1)) {
        const std::string text = std::string("刷新功能|持仓").append("|因过于频繁被拒|");
        WriteLog2(10, text, "", "");
        WriteLog(10, m_jsAccount, text, "", "");
        return;
    }
    QueryMaxOpenVolume();
    if (!m_jsAccount.isNull()) {
        Handle<Zarn::Interface::ZRXEngineI> engine = GetZRXEngineSvc();
        for (int step : {STEP_6012, STEP_6013, STEP_6014, STEP_6019}) {
            Json::Value out;
            engine->SendRequest(out, m_jsAccount, step, Json::Value(), Json::Value(), 0);
        }
    }
    // The requests above are answered later, so these fills show the data already at hand rather
    // than the new answers.
    m_wndGrid.FillHang();
    m_wndGrid.FillPositions();
    m_wndGrid.FillConditions();
    m_wndGrid.m_repaintNeeded = true;
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.Invalidate(FALSE);
    const std::string text = std::string("刷新功能|持仓").append("|已执行|");
    WriteLog2(10, text, "", "");
    WriteLog(10, m_jsAccount, text, "", "");
}

void CFastMousePanelDlg::DoQuickLock()
{
    WriteLog(14, m_jsAccount, "CFastMousePanelDlg::DoQuickLock", "", kPanelModule);
    const Json::Value filter = QuickContractFilter();
    // A null filter gives an empty list as well, so a panel without a contract stops here before
    // the lock call is reached.
    if (QuickQuery(filter, false).empty()) {
        QuickNotice("合约（%s)没有持仓，锁仓操作终止！", filter);
        return;
    }
    if (LockPositionWithConformProcess(ItemsOf(filter), CloseOptions(), 2, GetSafeHwnd(), 0x10111) == 0)
        ResetInputs(1);
}

void CFastMousePanelDlg::OnBtnCloseAll()
{
    const Json::Value filter = QuickContractFilter();
    const Json::Value positions = QuickQuery(filter, false);
    if (positions.empty()) {
        QuickNotice("合约（%s)没有持仓，平仓操作终止！", filter);
        return;
    }
    // Positions can exist with nothing left to close, so the closable volumes are added up: rows
    // of 3 and 2 give 5 and go on, rows of 0 and 0 end with the notice.
    long long closable = 0;
    for (const Json::Value& position : positions)
        closable += PanelFamily::RowInt(position, "137");
    if (closable == 0) {
        QuickNotice("合约（%s)可用持仓为0，平仓操作终止！", filter);
        return;
    }
    const Json::Value options = CloseOptions();
    LogOperation("快鼠全平平仓", JsonToCompactText(filter));
    // Here a nonzero answer resets the form, while the lock and reverse calls do so on 0; the two
    // tests cannot be swapped.
    if (ClosePositionByAvaliableWithConform(ItemsOf(filter), options, 2, GetSafeHwnd(), 0x10111))
        ResetInputs(2);
}

void CFastMousePanelDlg::OnBtnOpposite()
{
    WriteLog(14, m_jsAccount, "CFastMousePanelDlg::OnBtnOpposite", "", kPanelModule);
    Json::Value filter = QuickContractFilter();
    // A selected position row reverses only its own side.
    if (!filter.isNull() && m_bSelPosition && m_jsSelPosition.isMember("112"))
        filter["112"] = m_jsSelPosition["112"];
    // The query uses the narrowed filter too, so a selected side without positions ends with the
    // notice even when the other side has some.
    if (QuickQuery(filter, false).empty()) {
        QuickNotice("合约（%s)没有持仓，反手操作终止！", filter);
        return;
    }
    // The order control answers 0 once the reversal was sent; a cancelled or refused one keeps the
    // form as the user left it.
    if (ReversePositionWithConformProcess(ItemsOf(filter), CloseOptions(), 2, m_btnOpposite.GetSafeHwnd(),
                                          0x10111) == 0)
        ResetInputs(2);
}

void CFastMousePanelDlg::OnBtnCancelAll()
{
    const Json::Value filter = QuickContractFilter();
    // Passing true asks for orders that can still be cancelled, so a contract whose orders are all
    // finished gets the notice as well.
    if (QuickQuery(filter, true).empty()) {
        QuickNotice("合约（%s)没有可撤委托，撤单操作终止！", filter);
        return;
    }
    CancelAllOrderByStockWithConformProcess(filter, m_btnCancelAll.GetSafeHwnd());
}

void CFastMousePanelDlg::OnBtnReset()
{
    ResetInputs(0);
}

// Closes one side of the contract, '0' for long and '1' for short. The conditions are checked
// before the confirming call, so the user is not asked about a close that has nothing to act on.
void CFastMousePanelDlg::CloseSideByDoubleClick(char side)
{
    if (!m_bContractValid || !IsTradeConnected(GetSafeHwnd()))
        return;
    // The counts the panel already holds decide here; OnBtnCloseAll queries the positions and adds
    // them up instead.
    if ((side == '0' ? m_iCloseLong : m_iCloseShort) <= 0) {
        ZRUI_MsgBox(this, "没有可平持仓！", "提示", 0, 0x40);
        return;
    }
    // SideFilter adds the direction to contract and hedge flag, which keeps the other side's
    // positions out of the close.
    const Json::Value filter = SideFilter(side);
    if (filter.isNull())
        return;
    const Json::Value options = CloseOptions();
    LogOperation(side == '0' ? "快鼠持仓信息多仓双击平仓" : "快鼠持仓信息空仓双击平仓", JsonToCompactText(filter));
    if (ClosePositionByAvaliableWithConform(ItemsOf(filter), options, 2, GetSafeHwnd(), 0x10111))
        ResetInputs(2);
}

void CFastMousePanelDlg::OnLongPositionClicked()
{
    CloseSideByDoubleClick('0');
}

void CFastMousePanelDlg::OnShortPositionClicked()
{
    CloseSideByDoubleClick('1');
}

void CFastMousePanelDlg::TakeMaxOpen(int quantity)
{
    // A maximum of 0 or less leaves both the quantity and the offset choice as the user set them.
    if (quantity <= 0)
        return;
    m_editVolume.SetValue(quantity);
    // A maximum to open must not go out as a close. With Auto checked, Open is cleared and
    // GetOffsetFlag answers '3'; otherwise Open is checked and it answers '0'. Close is cleared in
    // both cases.
    m_btnOpen.SetCheck(m_btnAuto.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    m_btnClose.SetCheck(BST_UNCHECKED);
}

void CFastMousePanelDlg::OnBuyMaxOpenClicked()
{
    TakeMaxOpen(m_iMaxOpenBuy);
}

void CFastMousePanelDlg::OnSellMaxOpenClicked()
{
    TakeMaxOpen(m_iMaxOpenSell);
}

void CFastMousePanelDlg::OnLongLabelClicked()
{
    OnLongPositionClicked();
}

void CFastMousePanelDlg::OnShortLabelClicked()
{
    OnShortPositionClicked();
}
