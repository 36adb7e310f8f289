// The traditional panel follows its contract: the picker, the price from quotes and from the
// quote window, the openable and closable quantities, a double-clicked position, the margin and
// commission lines and the hedge list.
#include <ZarnPanels/DlgTradeNormal.h>

#include <cfloat>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/OrderFamily.h>
#include <ZarnPanels/PanelWindowMessages.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

using PanelFamily::IsChecked;
using PanelFamily::SameRecord;
using PanelFamily::SetChecked;

void CDlgTradeNormal::FillContractCombo(const Json::Value& account)
{
    PanelFamily::FillContractPicker(m_cmbContract, account);
}

void CDlgTradeNormal::OnContractSelChange()
{
    PanelFamily::ChangeToPicked(*this, m_cmbContract);
}

void CDlgTradeNormal::OnContractEditChange()
{
    PanelFamily::ChangeToTyped(*this, m_cmbContract);
}

// Returns true in all cases; whether the base switched contracts only picks the branch. A real
// change sets the price editor up for the new contract and resets the form, and returns before the
// double-click test, so that branch is reached only while the contract stays the same.
bool CDlgTradeNormal::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    const bool valid = !m_jsContract.isNull();
    // Text that resolves to no contract stays in the picker, so a half-typed code is not wiped.
    if (valid)
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    EnableOrderButtons(valid);

    if (changed) {
        // RefreshPrices leaves the field alone while text is selected or m_bKeepPrice is set. Both
        // are cleared here, or the previous contract's price would stay in place.
        PanelFamily::ClearSelection(m_editPrice);
        m_bKeepPrice = false;
        FillHedgeCombo();
        if (valid) {
            Handle<ZRXContractI> catalogue = GetZRXContractSvc();
            m_editPrice.SetDeci(m_iDeci);
            m_editPrice.SetIncrease(m_dbPriceTick);
            // Without the catalogue service a minus sign is refused.
            m_editPrice.AllowMinus(catalogue != nullptr && catalogue->AllowsNegativePrice(m_jsContract));
        }
        // In ResetInputs mode 3 is a full reset that leaves the buy or sell choice as it was,
        // where mode 0 goes back to buy.
        PanelFamily::SettleChangedContract(*this, keepText, 3);
        return true;
    }

    // A double-click on a row of the contract already shown means "close this position". The
    // engine is asked for the active panel so that other open panels do not take the row as well.
    if (valid && SameRecord(record, m_stkCur) && options.isObject() && JsonGetBool(options, "ListDblClicked", false)) {
        Handle<ZRXEngineI> engine = GetZRXEngineSvc();
        if (engine != nullptr && engine->IsActivePanelWindow(GetSafeHwnd()))
            TakePositionRow(options["RowData"]);
    }
    return true;
}

// Turns the form into the order that closes the row. Row, radios and hedge flag must be set before
// UpdatePosition, which tests the row against the close-today radio and puts the form back to an
// open when the row is not usable.
void CDlgTradeNormal::TakePositionRow(const Json::Value& row)
{
    // A row of no known side cannot say which way to close it; it is not taken.
    const std::optional<char> direction = PanelFamily::ClosingDirection(row);
    if (!direction)
        return;
    m_jsSelPosition = row;
    m_bSelPosition = true;
    SetChecked(m_btnBuy, *direction == '0');
    SetChecked(m_btnSell, *direction == '1');
    // Offset '2' checks close-today and '1' checks close. With another code no radio is left
    // checked, GetOffsetFlag gives NUL and BuildOrder refuses the order.
    const char offset = PanelFamily::ClosingOffset(row);
    SetChecked(m_btnOpen, false);
    SetChecked(m_btnCloseToday, offset == '2');
    SetChecked(m_btnClose, offset == '1');
    const std::string hedge = JsonGetString(row, "119", "");
    // A row without a hedge code keeps the panel's present flag.
    if (!hedge.empty())
        m_cHedgeFlag = hedge[0];
    ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);
    ShowOrderButtons();
    QueryMaxOpenVolume(false);
    UpdatePosition();
    PanelFamily::SetQuantity(m_editVolume, PanelFamily::RowInt(row, "137"));
    PanelFamily::ClearSelection(m_editPrice);
    m_bKeepPrice = false;
    // Must run before the text is selected below, because a selection makes RefreshPrices return
    // early. Selecting the whole price lets typing replace it and holds off quote updates
    // meanwhile.
    RefreshPrices();
    if (IsWindowVisible()) {
        m_editPrice.SetFocus();
        m_editPrice.SetSel(0, -1);
    }
}

// The caller's options are dropped; the base gets the tag that names "ComboTradePanel" as the
// target instead.
void CDlgTradeNormal::CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value&)
{
    CZrDlgOrderPanelBase::CallStockChangeInstruct(record, PanelFamily::ComboStockChangeTag());
}

void CDlgTradeNormal::OnAccountChanged(const Json::Value& account)
{
    FillContractCombo(account);
    CZrDlgOrderPanelBase::OnAccountChanged(account);
}

void CDlgTradeNormal::ContractListChanged()
{
    FillContractCombo(m_jsAccount);
}

void CDlgTradeNormal::OnDynData()
{
    RefreshPrices();
    ShowMarginText();
    ShowCommissionText();
}

// Runs on each quote, so it must not disturb someone editing. The test for a missing contract or
// quote comes first and empties the field even when the price is kept or selected.
void CDlgTradeNormal::RefreshPrices()
{
    if (m_editPrice.GetSafeHwnd() == nullptr)
        return;
    if (m_stkCur.MarketID < 0 || !m_bHasQuote) {
        m_editPrice.SetWindowText("");
        return;
    }
    if (m_bKeepPrice || m_editPrice.HasSelection())
        return;
    double price = 0;
    GetPrice(GetDirection(), "", m_strDefPriceMode, 0, 1, price, false);
    // DBL_MAX stands for "no price" and is shown as 0, not as a number of some three hundred
    // digits.
    if (price == DBL_MAX)
        price = 0;
    const std::string text = DoubleToText(price, m_iDeci);
    if (m_editPrice.GetText() == text)
        return; // most quotes leave the price as it is: nothing to redraw
    // Replacing the text moves the caret, so its position is put back. There is no selection at
    // this point, so the start alone is enough.
    int start = 0;
    int end = 0;
    m_editPrice.GetSel(start, end);
    m_editPrice.SetWindowText(text.c_str());
    m_editPrice.SetSel(start, start);
}

// Takes contract and price pushed from the quote window. The contract goes first, since
// OnChangeStock clears m_bKeepPrice and would release a price set before it.
void CDlgTradeNormal::SyncPrice(const Json::Value& params)
{
    const Zarn::STKPTR pushed = PanelFamily::PushedRecord(params);
    if (!SameRecord(pushed, m_stkCur))
        OnChangeStock(pushed, Json::Value(), false);
    // The switch may not have taken place; a price for another contract must not land in this
    // form.
    if (!SameRecord(pushed, m_stkCur) || m_stkCur.MarketID < 0)
        return;

    // An OrderPrice of 0, or none, means that only the contract was pushed; the price then comes
    // from the default price mode. Any other value is held against later quotes by m_bKeepPrice.
    const int orderPrice = JsonGetInt(params, "OrderPrice", 0);
    std::string text;
    if (orderPrice != 0) {
        m_bKeepPrice = true;
        text = PanelFamily::PushedPriceText(*this, orderPrice);
    } else {
        double price = 0;
        GetPrice(GetDirection(), "", m_strDefPriceMode, 0x7FFFFFFF, 1, price, false);
        text = DoubleToText(price == DBL_MAX ? 0.0 : price, m_iDeci);
    }
    m_editPrice.SetWindowText(text.c_str());
    // The time-in-force list is built from the price field, so it is refilled after the text has
    // changed.
    FillTimeConditionList();
}

// Only sends the query; the number reaches the label in OnQueryMaxOpenCB. The placeholder covers
// the old number until then.
void CDlgTradeNormal::QueryMaxOpenVolume(bool showPlaceholder)
{
    if (showPlaceholder)
        m_stcMaxOpen.SetColorText(0, OrderFamily::OpenableText(-1), 0);
    QueryMaxOpen(m_editPrice.GetSafeHwnd() != nullptr ? m_editPrice.GetText() : std::string(), "1");
}

bool CDlgTradeNormal::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    if (!CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply))
        return true;
    // The side is read when the reply arrives, not when the query was sent, so the label follows a
    // direction changed in between.
    m_stcMaxOpen.SetColorText(0, OrderFamily::OpenableText(IsChecked(m_btnBuy) ? m_iMaxOpenBuy : m_iMaxOpenSell), 0);
    return true;
}

// Redraws the closable quantities for the chosen side and then checks that a chosen row can still
// be closed.
void CDlgTradeNormal::UpdatePosition()
{
    CZrDlgOrderPanelBase::UpdatePosition();
    const bool valid = !m_jsContract.isNull();
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    const bool closeToday = catalogue != nullptr && catalogue->IsShfeStyleContract(m_jsContract);
    const bool buying = IsChecked(m_btnBuy);
    m_stcClosable.SetColorText(0,
                               OrderFamily::ClosableText(valid, closeToday, OrderFamily::ClosableOfSide(*this, false, buying),
                                                         OrderFamily::ClosableOfSide(*this, true, buying)),
                               0);
    EnableOrderButtons(valid);

    // Once the chosen row is no longer usable the form returns to an open; otherwise the next
    // order would still go out with a closing offset.
    if (m_jsSelPosition.isNull() || OrderFamily::PositionRowUsable(*this, m_jsSelPosition, IsChecked(m_btnCloseToday)))
        return;
    PanelFamily::ForgetPosition(*this);
    SetChecked(m_btnOpen, true);
    SetChecked(m_btnClose, false);
    SetChecked(m_btnCloseToday, false);
    QueryMaxOpenVolume(false);
}

bool CDlgTradeNormal::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

// An order for another contract leaves the form alone. Mode 2 is the reset that OnBtnOrder uses
// after an order that is not an open.
void CDlgTradeNormal::PositionListOrdered(const Json::Value& row)
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    if (catalogue != nullptr && catalogue->IsSameContract(row, m_jsContract))
        ResetInputs(2);
}

// A closing fill that belongs to the active panel brings a full reset, back to buy and open. Data
// the base does not accept changes nothing here.
bool CDlgTradeNormal::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                       const Json::Value& trade, bool flag)
{
    if (!CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag))
        return false;
    if (PanelFamily::IsClosingFillForActivePanel(*this, trade))
        ResetInputs(0);
    return true;
}

void CDlgTradeNormal::ShowMarginText()
{
    OrderFamily::ShowMarginLine(m_stcMargin, *this);
}

void CDlgTradeNormal::MarginRateCB()
{
    ShowMarginText();
}

// Returns true even when the base turns the reply down; only the redraw depends on it.
bool CDlgTradeNormal::OnCommissionRate(const Json::Value& request, const Json::Value& reply)
{
    if (CZrDlgOrderPanelBase::OnCommissionRate(request, reply))
        ShowCommissionText();
    return true;
}

void CDlgTradeNormal::ShowCommissionText()
{
    OrderFamily::ShowCommissionLine(m_stcCommission, *this);
}

void CDlgTradeNormal::FillHedgeCombo()
{
    PanelFamily::FillHedgeList(m_cmbHedge, m_jsContract, m_cHedgeFlag);
}

void CDlgTradeNormal::OnHedgeSelChange()
{
    // NUL means that no entry is selected; the flag then keeps its value.
    const char hedge = PanelFamily::SelectedHedge(m_cmbHedge);
    if (hedge == '\0')
        return;
    m_cHedgeFlag = hedge;
    HedgeChanged();
}

// Answers 1 whether or not the flag was taken; the rates are asked for only if it was.
LRESULT CDlgTradeNormal::OnSetHedge(WPARAM wParam, LPARAM)
{
    if (PanelFamily::TakeHedgeFlag(*this, m_cmbHedge, wParam))
        HedgeChanged();
    return 1;
}

// Callers set m_cHedgeFlag first, as the queries are made for the new flag. Both lines are redrawn
// at once from what the panel holds, and again when MarginRateCB and OnCommissionRate bring the
// replies.
void CDlgTradeNormal::HedgeChanged()
{
    QueryMarginRate();
    ShowMarginText();
    QueryMaxOpenVolume(false);
    UpdatePosition();
    QueryCommissionRate();
    ShowCommissionText();
}

void CDlgTradeNormal::OnUserCfgChanged()
{
    // Remembered before the base call, which may replace the flag. Only the rates are asked for
    // below, because the closing ResetInputs(0) already queries the openable quantity and updates
    // the position.
    const char hedge = m_cHedgeFlag;
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    if (hedge != m_cHedgeFlag) {
        QueryMarginRate();
        ShowMarginText();
        QueryCommissionRate();
        ShowCommissionText();
    }
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        m_editPrice.SetWorkMode(config->GetPriceEditWorkMode());
    PanelFamily::ClearSelection(m_editPrice);
    m_bKeepPrice = false;
    ResetInputs(0);
}
