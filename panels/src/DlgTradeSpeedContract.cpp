// The lightning panel follows its contract: the picker, the price box and the prices on the
// trade buttons, the protective price, a double-clicked position row, the quantities on the
// buttons, the margin and commission lines and the hedge list.
#include <ZarnPanels/DlgTradeSpeed.h>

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
using PanelFamily::IsChecked;
using PanelFamily::SetChecked;

namespace {

// Keeps the lightning panel's trade buttons, prices and lists in step with its contract and
// positions. A contract change goes through the base class, then sets up the price boxes and the
// hedge list before the form is settled. The offset radios and the auto box decide whether the
// buttons show openable or closable amounts, and UpdatePosition is where that choice is made.
// Openable amounts arrive later through OnQueryMaxOpenCB, which shows them only while open is
// still checked.
constexpr const char* kOpenable = "≤";
constexpr const char* kClosable = "可平 ";
// Used when the amounts cover today's positions alone.
constexpr const char* kClosableToday = "可平今 ";

} // namespace

void CDlgTradeSpeed::FillContractCombo(const Json::Value& account)
{
    PanelFamily::FillWidePicker(m_cmbContract, account);
}

// The message map sends the picker's selection change here, and the call is passed on to
// OnContractSelChange.
void CDlgTradeSpeed::CallOwnVirtualShared()
{
    OnContractSelChange();
}

void CDlgTradeSpeed::OnContractSelChange()
{
    PanelFamily::ChangeToPicked(*this, m_cmbContract);
}

void CDlgTradeSpeed::OnContractEditChange()
{
    PanelFamily::ChangeToTyped(*this, m_cmbContract);
}

// Returns true whether or not the contract changed; the base result only selects the work done
// here.
bool CDlgTradeSpeed::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    const bool valid = !m_jsContract.isNull();
    if (valid)
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());

    if (changed) {
        // The price boxes and the hedge list are set up for the new contract before the form is
        // settled on it.
        InitPriceEdit();
        FillHedgeCombo();
        PanelFamily::SettleChangedContract(*this, keepText, 0);
        return true;
    }

    // A double click on a row of the present contract changes no contract, so it is picked up
    // after the branch above.
    if (PanelFamily::IsOwnRowDoubleClick(*this, record, options))
        TakePositionRow(options["RowData"]);
    return true;
}

void CDlgTradeSpeed::TakePositionRow(const Json::Value& row)
{
    // The shared helper takes the row and calls back to set the offset radios. The lambda holds
    // the row by reference, so it must run before the helper returns.
    PanelFamily::TakeClosingRow(*this, row, [this, &row] {
        // In auto mode the radios are left as they are.
        if (IsAuto())
            return;
        const char offset = PanelFamily::ClosingOffset(row);
        SetChecked(m_btnOpen, false);
        SetChecked(m_btnCloseToday, offset == '2');
        SetChecked(m_btnClose, offset == '1');
    });
}

void CDlgTradeSpeed::CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value&)
{
    CZrDlgOrderPanelBase::CallStockChangeInstruct(record, PanelFamily::ComboStockChangeTag());
}

void CDlgTradeSpeed::OnAccountChanged(const Json::Value& account)
{
    // Uses the argument because the base class learns of the new account on the next line.
    FillContractCombo(account);
    CZrDlgOrderPanelBase::OnAccountChanged(account);
}

void CDlgTradeSpeed::ContractListChanged()
{
    FillContractCombo(m_jsAccount);
}

void CDlgTradeSpeed::OnDynData()
{
    RefreshPrices();
    ShowMarginText();
    ShowCommissionText();
}

void CDlgTradeSpeed::InitPriceEdit()
{
    OrderFamily::InitPriceBoxes(*this, m_editPrice, m_editProtectPrice);
}

// Works out the mode from the price box and hands the result on, so it is called again whenever
// the buttons get new looks.
void CDlgTradeSpeed::UpdateProtectPriceMode()
{
    const bool on = OrderFamily::ProtectPriceModeOn(*this, m_editPrice);
    OrderFamily::ShowProtectPriceMode(on, "闪电下单", {{&m_btnBuy, "买入按钮"}, {&m_btnSell, "卖出按钮"}},
                                      GetDlgItem(1810), m_editProtectPrice);
}

void CDlgTradeSpeed::RefreshPrices()
{
    OrderFamily::ShowSidePrices(*this, m_editPrice, m_editProtectPrice, m_btnBuy, m_btnSell);
}

void CDlgTradeSpeed::SyncPrice(const Json::Value& params)
{
    OrderFamily::FollowPushedPrice(*this, params);
}

// Asks for the openable amounts, but only while open is checked. When closing, the buttons carry
// closable amounts that must not be overwritten.
void CDlgTradeSpeed::QueryMaxOpenVolume(bool resetAmounts)
{
    if (!IsChecked(m_btnOpen))
        return;
    // Clears the old numbers until the answer comes.
    if (resetAmounts)
        SetAmounts(-1, -1, kOpenable);
    OrderFamily::QueryMaxOpenAt(*this, m_editPrice);
}

bool CDlgTradeSpeed::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // The base call stands first so that it handles the reply even when open is not checked. A
    // late answer then does not replace closable amounts on the buttons, and UpdatePosition can
    // show the stored values later.
    if (CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply) && IsChecked(m_btnOpen))
        SetAmounts(m_iMaxOpenBuy, m_iMaxOpenSell, kOpenable);
    return true;
}

// Decides what the buttons show and which are enabled. A selected row comes first, then the offset
// radios, and auto mode has the last word on the amounts.
void CDlgTradeSpeed::UpdatePosition()
{
    CZrDlgOrderPanelBase::UpdatePosition();
    const bool valid = !m_jsContract.isNull();
    EnableTradeButtons(valid, valid);
    const bool today = IsChecked(m_btnCloseToday);

    if (!m_jsSelPosition.isNull() && !OrderFamily::PositionRowUsable(*this, m_jsSelPosition, today)) {
        PanelFamily::ForgetPosition(*this);
        // Open has to be checked before the query below, which returns at once otherwise.
        SetChecked(m_btnOpen, true);
        SetChecked(m_btnClose, false);
        SetChecked(m_btnCloseToday, false);
        QueryMaxOpenVolume(false); // the openable amounts come with the answer
    } else if (!m_jsSelPosition.isNull()) {
        // Only the button that closes the row stays usable.
        const bool longRow = JsonGetString(m_jsSelPosition, "112", "").starts_with('0');
        SetAmounts(OrderFamily::ClosableOfSide(*this, today, true), OrderFamily::ClosableOfSide(*this, today, false),
                   IsChecked(m_btnClose) ? kClosable : kClosableToday);
        // A long row is closed by selling: with "112" starting with '0', buy is disabled and sell
        // stays enabled if the contract is valid.
        EnableTradeButtons(valid && !longRow, valid && longRow);
    } else if (IsChecked(m_btnOpen)) {
        SetAmounts(m_iMaxOpenBuy, m_iMaxOpenSell, kOpenable);
    } else {
        // With close checked, !close is false and the general amounts are asked for; otherwise
        // today's amounts are shown under the matching prefix.
        const bool close = IsChecked(m_btnClose);
        const char* prefix = close ? kClosable : kClosableToday;
        if (valid)
            SetAmounts(OrderFamily::ClosableOfSide(*this, !close, true), OrderFamily::ClosableOfSide(*this, !close, false),
                       prefix);
        else
            SetAmounts(-1, -1, prefix);
    }
    // Runs after the branches above to replace their amounts, while the enabled state they set
    // remains. Buying closes short positions, so with 3 short and 7 long closable the buy button
    // shows 3 and the sell button 7.
    if (IsAuto()) {
        if (valid)
            SetAmounts(m_iCloseShort, m_iCloseLong, kClosable);
        else
            SetAmounts(-1, -1, kClosable);
    }
    RefreshPrices();
}

bool CDlgTradeSpeed::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

void CDlgTradeSpeed::PositionListOrdered(const Json::Value& row)
{
    // An order from the position list resets the form only if its row belongs to this panel's
    // contract.
    if (PanelFamily::IsOwnContractRow(*this, row))
        ResetInputs(2);
}

bool CDlgTradeSpeed::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                      const Json::Value& trade, bool flag)
{
    if (!CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag))
        return false;
    // A closing fill may use up the position the form was filled for, so the active panel gets a
    // full reset.
    if (PanelFamily::IsClosingFillForActivePanel(*this, trade))
        ResetInputs(0);
    return true;
}

void CDlgTradeSpeed::ShowMarginText()
{
    OrderFamily::ShowMarginLine(m_stcMargin, *this);
}

void CDlgTradeSpeed::MarginRateCB()
{
    ShowMarginText();
}

bool CDlgTradeSpeed::OnCommissionRate(const Json::Value& request, const Json::Value& reply)
{
    // The line is redrawn only if the base accepts the reply; true is returned in both cases.
    if (CZrDlgOrderPanelBase::OnCommissionRate(request, reply))
        ShowCommissionText();
    return true;
}

void CDlgTradeSpeed::ShowCommissionText()
{
    OrderFamily::ShowCommissionLine(m_stcCommission, *this);
}

void CDlgTradeSpeed::FillHedgeCombo()
{
    PanelFamily::FillHedgeList(m_cmbHedge, m_jsContract, m_cHedgeFlag);
}

void CDlgTradeSpeed::OnHedgeSelChange()
{
    const char hedge = PanelFamily::SelectedHedge(m_cmbHedge);
    // No usable selection leaves the present flag and its rates untouched.
    if (hedge == '\0')
        return;
    m_cHedgeFlag = hedge;
    HedgeChanged();
}

// Renews what depends on the hedge flag. The openable query does nothing while closing, and
// UpdatePosition then refreshes the closable amounts.
void CDlgTradeSpeed::HedgeChanged()
{
    QueryMarginRate();
    ShowMarginText();
    QueryMaxOpenVolume(false);
    UpdatePosition();
    QueryCommissionRate();
    ShowCommissionText();
}

void CDlgTradeSpeed::OnUserCfgChanged()
{
    // The flag from before the base call is handed to TakeUserSettings, as the base may have
    // changed m_cHedgeFlag by then.
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    PanelFamily::TakeUserSettings(*this, hedge, m_stcMargin, m_stcCommission, m_editPrice);
    ResetInputs(0);
}
