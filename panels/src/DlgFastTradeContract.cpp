// The fast panel follows its contract: the picker, the price box and the prices on the trade
// buttons, the protective price, the openable labels, a double-clicked position row, the hedge
// list, the margin and commission lines, the pushes and settings, and the resets of the form.
#include <ZarnPanels/DlgFastTrade.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

void CDlgFastTrade::FillContractCombo(const Json::Value& account)
{
    PanelFamily::FillWidePicker(m_cmbContract, account);
}

// Runs for a pick from the list and also from KeyUpOrDown, which has just written the typed code
// into the picker.
void CDlgFastTrade::OnContractSelChange()
{
    PanelFamily::ChangeToPicked(*this, m_cmbContract);
}

void CDlgFastTrade::OnContractEditChange()
{
    PanelFamily::ChangeToTyped(*this, m_cmbContract);
}

// The base class switches the contract first, and its result chooses the path. A changed contract
// gets new price boxes, a new hedge list and a settled form; otherwise only a double-clicked row
// of the panel's own contract is taken up. The result is true either way.
bool CDlgFastTrade::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    const bool valid = !m_jsContract.isNull();
    if (valid) {
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    } else {
        // Without a contract the trade, close and reverse buttons are disabled, while cancel-all
        // is left as it is. The window test covers buttons that are not bound yet.
        for (CWnd* button : {static_cast<CWnd*>(&m_btnBuy), static_cast<CWnd*>(&m_btnSell),
                             static_cast<CWnd*>(&m_btnCloseAll), static_cast<CWnd*>(&m_btnReverse),
                             static_cast<CWnd*>(&m_btnCloseShort), static_cast<CWnd*>(&m_btnCloseLong)})
            if (button->GetSafeHwnd() != nullptr)
                button->EnableWindow(FALSE);
    }

    if (changed) {
        InitPriceEdit();
        FillHedgeCombo();
        PanelFamily::SettleChangedContract(*this, keepText, 0);
        return true;
    }

    // A row of no known side cannot say what 反手 reverses either.
    if (PanelFamily::IsOwnRowDoubleClick(*this, record, options))
        PanelFamily::TakeClosingRow(*this, options["RowData"], [] {});
    return true;
}

void CDlgFastTrade::OnAccountChanged(const Json::Value& account)
{
    // Filled from the argument, so the list does not depend on m_jsAccount being up to date before
    // the base call.
    FillContractCombo(account);
    CZrDlgOrderPanelBase::OnAccountChanged(account);
}

void CDlgFastTrade::ContractListChanged()
{
    FillContractCombo(m_jsAccount);
}

void CDlgFastTrade::OnDynData()
{
    ShowCommissionText();
    RefreshPrices();
    ShowMarginText();
}

void CDlgFastTrade::InitPriceEdit()
{
    OrderFamily::InitPriceBoxes(*this, m_editPrice, m_editProtectPrice);
}

// Keeps no state of its own here: the mode is worked out again on each call, so this must run
// whenever the price box may have changed its price mode.
void CDlgFastTrade::UpdateProtectPriceMode()
{
    const bool on = OrderFamily::ProtectPriceModeOn(*this, m_editPrice);
    OrderFamily::ShowProtectPriceMode(on, "快感下单", {{&m_btnBuy, "买入按钮"}, {&m_btnSell, "卖出按钮"}},
                                      GetDlgItem(1810), m_editProtectPrice);
}

void CDlgFastTrade::RefreshPrices()
{
    const std::optional<OrderFamily::SidePrices> prices =
        OrderFamily::ShowSidePrices(*this, m_editPrice, m_editProtectPrice, m_btnBuy, m_btnSell);
    if (!prices)
        return;
    // While the protective price is shown, the price box's stepping start is left alone; the side
    // prices have been shown by then.
    if (OrderFamily::ProtectiveShown(m_editProtectPrice))
        return;

    // The side that closes is set last, so the box steps from the price that closes.
    OrderFamily::StepFromClosingSide(*this, m_editPrice, *prices);
}

void CDlgFastTrade::SyncPrice(const Json::Value& params)
{
    OrderFamily::FollowPushedPrice(*this, params);
}

LRESULT CDlgFastTrade::OnRefreshPrices(WPARAM wParam, LPARAM)
{
    OrderFamily::FollowPriceBoxChange(*this, reinterpret_cast<HWND>(wParam));
    return 0;
}

LRESULT CDlgFastTrade::OnRefreshPricesAndMaxOpen(WPARAM, LPARAM)
{
    // The order matters: RefreshPrices tests whether the protective price is shown, which this
    // call settles first. The last call passes false, so the openable quantities on show stay
    // until the reply.
    UpdateProtectPriceMode();
    RefreshPrices();
    FillTimeConditionList();
    QueryMaxOpenVolume(false);
    return 0;
}

// Only asks; the figures arrive in OnQueryMaxOpenCB. With resetLabels the labels go back to "--"
// first, so old figures are not taken for the answer to the new question.
void CDlgFastTrade::QueryMaxOpenVolume(bool resetLabels)
{
    if (resetLabels) {
        SetLabel(m_stcOpenBuy, "买开 --");
        SetLabel(m_stcOpenSell, "卖开 --");
    }
    OrderFamily::QueryMaxOpenAt(*this, m_editPrice);
}

bool CDlgFastTrade::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // A reply the base class turns down leaves the labels as they are. After an accepted one, a
    // buy quantity of 12 shows as "买开≤12".
    if (!CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply))
        return true;
    SetLabel(m_stcOpenBuy, "买开≤" + std::to_string(m_iMaxOpenBuy));
    SetLabel(m_stcOpenSell, "卖开≤" + std::to_string(m_iMaxOpenSell));
    return true;
}

void CDlgFastTrade::SetLabel(CZrColorStatic2& label, const std::string& text)
{
    if (label.GetSafeHwnd() != nullptr)
        label.SetPartText(0, text);
}

void CDlgFastTrade::ShowMarginText()
{
    OrderFamily::ShowMarginLine(m_stcMargin, *this);
}

void CDlgFastTrade::MarginRateCB()
{
    ShowMarginText();
}

bool CDlgFastTrade::OnCommissionRate(const Json::Value& request, const Json::Value& reply)
{
    if (CZrDlgOrderPanelBase::OnCommissionRate(request, reply))
        ShowCommissionText();
    return true;
}

void CDlgFastTrade::ShowCommissionText()
{
    OrderFamily::ShowCommissionLine(m_stcCommission, *this);
}

void CDlgFastTrade::FillHedgeCombo()
{
    PanelFamily::FillHedgeList(m_cmbHedge, m_jsContract, m_cHedgeFlag);
}

void CDlgFastTrade::OnHedgeSelChange()
{
    const char hedge = PanelFamily::SelectedHedge(m_cmbHedge);
    if (hedge == '\0')
        return;
    // Stored before the calls below, which work from the panel's own flag. Both text lines are
    // redrawn at once, and again from OnCommissionRate and MarginRateCB when the answers arrive.
    m_cHedgeFlag = hedge;
    QueryMaxOpenVolume(false);
    UpdatePosition();
    QueryCommissionRate();
    ShowCommissionText();
    QueryMarginRate();
    ShowMarginText();
}

void CDlgFastTrade::OnUserCfgChanged()
{
    // Copied before the base call, which may replace the flag, so TakeUserSettings still gets the
    // former one.
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    PanelFamily::TakeUserSettings(*this, hedge, m_stcMargin, m_stcCommission, m_editPrice);
    ResetInputs(0);
}

bool CDlgFastTrade::UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                      const Json::Value& items, bool flag)
{
    // The base result is not used here, unlike in UpdateTradeItems: prices and position are
    // refreshed after each call.
    CZrDlgOrderPanelBase::UpdateCancelItems(hwnd, data, extra, items, flag);
    RefreshPrices();
    UpdatePosition();
    return true;
}

bool CDlgFastTrade::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                     const Json::Value& trade, bool flag)
{
    if (!CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag))
        return false;
    if (PanelFamily::IsClosingFillForActivePanel(*this, trade))
        ResetInputs(0);
    return true;
}

void CDlgFastTrade::PositionListOrdered(const Json::Value& row)
{
    // Mode 2 treats the order like a sent close, so prices, quantity and price mode are reset only
    // as far as the settings say.
    if (PanelFamily::IsOwnContractRow(*this, row))
        ResetInputs(2);
}

void CDlgFastTrade::FillTimeConditionList()
{
    OrderFamily::FillTimeConditionList(m_cmbTimeCondition, m_editPrice, *this);
}

char CDlgFastTrade::GetTimeCondition(char& timeCode) const
{
    return OrderFamily::ReadTimeCondition(m_cmbTimeCondition, timeCode);
}

// Whatever the mode, the position and close side are forgotten and the time-in-force list,
// position and openable quantities are renewed. Mode 2 without settings does just that and leaves
// prices, quantity and price mode alone.
void CDlgFastTrade::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    m_nCloseSide = -1;
    // Done before the position update and the query at the end, so that they follow the default
    // hedge flag.
    if (mode == 0)
        PanelFamily::ShowDefaultHedge(*this, m_cmbHedge);
    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(mode);
    if (reset.prices) {
        m_btnBuy.SetMoneyText(OrderFamily::kNoPrice);
        m_btnSell.SetMoneyText(OrderFamily::kNoPrice);
    }
    if (reset.quantity)
        PanelFamily::SetQuantity(m_editVolume, OrderFamily::DefaultOpenQuantity(*this));
    // A protective price belongs to the mode and contract it was asked for.
    if (reset.priceMode && OrderFamily::ShowDefaultPriceMode(*this, m_editPrice))
        UpdateProtectPriceMode();
    // Must follow the price mode reset, because the list offers what the shown mode allows.
    FillTimeConditionList();
    UpdatePosition();
    QueryMaxOpenVolume(true);
}
