// The fast-mouse panel's controls, its info strip and its position display: the order inputs and
// how they return to a defined state, the side pane's check boxes and combos, the contract picker,
// the closable/held counts with the quick buttons they enable, and the floating profit per side.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <algorithm>
#include <optional>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

using PanelFamily::IsChecked;
using PanelFamily::SameRecord;
using PanelFamily::SetChecked;

namespace {

// The panel's inputs and displays are kept in step with the chosen contract, hedge flag and
// positions. UpdatePosition is the hub: it runs the base's update, hands the hedge flag to the
// grid and refills it, then sets the quick buttons, the counts and the floating profit.
// ResetInputs returns the form to a defined state after a close or a full reset, and calls
// UpdatePosition midway because the quantity it picks next can depend on the closable counts.
// Account changes, fills and pushed prices enter through the hooks at the end.
constexpr const char* kProduct = "期货";

// Labels of the info strip, statics 3423 to 3430 in order.
constexpr const char* kInfoLabels[8] = {"最新 ",       "涨跌 ",   "买开 ",       "卖开 ",
                                        "多可平/持仓 ", "买盈亏 ", "空可平/持仓 ", "卖盈亏 "};
constexpr const char* kUnknown = "--";
// These index both kInfoLabels and m_stcInfo, so a reordered label needs its index changed too.
constexpr int kLast = 0, kChange = 1, kLongPosition = 4, kLongProfit = 5, kShortPosition = 6, kShortProfit = 7;

// COLORREF holds blue, green, red from the high byte down: 0x2122C6 has red C6 and is a red, while
// 0x5F8A0C has green 8A and is a green. Gains are red and losses green, as is usual on Chinese
// markets.
constexpr COLORREF kProfitColour = 0x2122C6;
constexpr COLORREF kLossColour = 0x5F8A0C;

bool IsNonEmptyList(const Json::Value& list) { return list.isArray() && !list.empty(); }

Json::Value ContractFilter(const Json::Value& contract, char hedge)
{
    Json::Value filter = MakeContractKey(contract);
    // A key that is not an object is replaced by an empty one, because a member cannot be set on
    // another kind of JSON value. The filter then holds the hedge flag alone.
    if (!filter.isObject())
        filter = Json::Value(Json::objectValue);
    filter["119"] = std::string(1, hedge);
    return filter;
}

} // namespace

// ---- order inputs

void CFastMousePanelDlg::OnBtnVolume1() { TakeQuickVolume(3402); }
void CFastMousePanelDlg::OnBtnVolume2() { TakeQuickVolume(3403); }
void CFastMousePanelDlg::OnBtnVolume3() { TakeQuickVolume(3404); }
void CFastMousePanelDlg::OnBtnVolume4() { TakeQuickVolume(3405); }
void CFastMousePanelDlg::OnBtnVolume5() { TakeQuickVolume(3406); }

// The button's caption is the stored quantity: InitUI writes the configured number there, and it
// is read back here, so the caption must stay a plain number.
void CFastMousePanelDlg::TakeQuickVolume(int buttonId)
{
    CString caption;
    if (CWnd* button = GetDlgItem(buttonId))
        button->GetWindowText(caption);
    PanelFamily::SetQuantity(m_editVolume, TextToInt(caption.GetString()));
    SelectQuantity();
}

void CFastMousePanelDlg::SelectQuantity()
{
    if (m_editVolume.GetSafeHwnd() == nullptr)
        return;
    // Selects the whole text, so that typing at once replaces the quantity.
    m_editVolume.SetSel(0, -1, 0);
    m_editVolume.SetFocus();
}

int CFastMousePanelDlg::DefaultVolume(bool open)
{
    return GetZRXConfigSvc()->GetDefaultVolume(kProduct, m_jsContract, open ? 1 : 0);
}

int CFastMousePanelDlg::LargerClosable() const { return std::max(m_iCloseLong, m_iCloseShort); }

void CFastMousePanelDlg::ShowQuantity(int quantity)
{
    // A quantity of 0 means that no default was found and nothing is closable; the field shows 1
    // then.
    PanelFamily::SetQuantity(m_editVolume, quantity == 0 ? 1 : quantity);
}

void CFastMousePanelDlg::OnBtnAutoOpenClose()
{
    const bool manual = !IsChecked(m_btnAuto);
    m_btnOpen.EnableWindow(manual);
    m_btnClose.EnableWindow(manual);
    // Both are cleared first. In automatic mode they stay cleared and disabled and the quantity is
    // left as it is; in manual mode open is checked again below and its default quantity shown.
    SetChecked(m_btnOpen, false);
    SetChecked(m_btnClose, false);
    if (!manual)
        return;
    SetChecked(m_btnOpen, true);
    ShowQuantity(DefaultVolume(true));
}

void CFastMousePanelDlg::OnRadioOpen() { ShowQuantity(DefaultVolume(IsChecked(m_btnOpen))); }

void CFastMousePanelDlg::OnRadioClose()
{
    int quantity = DefaultVolume(IsChecked(m_btnOpen));
    // A configured default wins. Without one the larger closable side is offered: with 3 long and
    // 5 short the field shows 5, and with neither it shows 1.
    if (quantity == 0)
        quantity = LargerClosable();
    ShowQuantity(quantity);
}

// Mode 0 resets everything. Mode 1 puts back the open and close buttons but keeps the hedge flag.
// Mode 2, used after a close, puts back the hedge flag, and touches the buttons only if the user's
// setting asks for cleared prices.
void CFastMousePanelDlg::ResetInputs(int mode)
{
    PanelFamily::ForgetPosition(*this);
    if (mode == 0 || mode == 2) {
        // Put back before UpdatePosition below, which passes this flag to the grid and to the
        // order and position queries.
        m_cHedgeFlag = m_cDefaultHedgeFlag;
        ZRUI_ChangeHedge(&m_cmbHedge, m_cHedgeFlag);
    }

    // After a close the form goes back only where the user asked for cleared prices.
    const auto clearAfterClose = [&] { return mode > 1 && GetZRXConfigSvc()->GetClearPriceAfterOrder(kProduct); };
    if (mode == 0 || IsChecked(m_chkAutoCenter) || clearAfterClose())
        m_wndGrid.CenterOnPrice(CFastMouseGrid::kUnknownPrice);
    if (mode == 0 || mode == 1 || clearAfterClose()) {
        // Open is checked only in manual mode, the same rule as in OnBtnAutoOpenClose.
        SetChecked(m_btnOpen, !IsChecked(m_btnAuto));
        SetChecked(m_btnClose, false);
    }

    // Has to stand between the hedge flag and the quantity: it works with the flag just restored,
    // and LargerClosable below should read the counts after this update.
    UpdatePosition();

    if (IsChecked(m_chkResetVolume) || mode == 0) {
        const bool openChecked = IsChecked(m_btnOpen);
        // Automatic mode takes the opening default, but because open is not checked then, a
        // default of 0 still falls back to the closable count. With automatic on, default 0 and 3
        // and 5 closable, the field shows 5.
        int quantity = DefaultVolume(openChecked || IsChecked(m_btnAuto));
        if (!openChecked && quantity == 0)
            quantity = LargerClosable();
        ShowQuantity(quantity);
    }

    FillTimeConditionList();
    QueryMaxOpenVolume();
}

// ---- side pane

void CFastMousePanelDlg::OnBtnCenterPrice() { m_wndGrid.CenterOnPrice(CFastMouseGrid::kUnknownPrice); }

void CFastMousePanelDlg::OnChkAutoCenter()
{
    // The grid keeps its own copy of the setting. Switching it on centres at once; switching it
    // off leaves the ladder where it is.
    m_wndGrid.m_autoCenter = IsChecked(m_chkAutoCenter);
    if (m_wndGrid.m_autoCenter)
        m_wndGrid.CenterOnPrice(CFastMouseGrid::kUnknownPrice);
}

void CFastMousePanelDlg::OnChkNoConfirm() { m_bNoConfirm = IsChecked(m_chkNoConfirm); }

void CFastMousePanelDlg::OnClickModeSelChange()
{
    const int selected = m_cmbClickMode.GetSafeHwnd() != nullptr ? m_cmbClickMode.GetCurSel() : CB_ERR;
    // A missing list or no selection gives CB_ERR, which counts as 1, the double click, just as
    // InitUI treats a stored value other than 0.
    m_wndGrid.m_clickMode = selected == 0 ? 0 : 1;
}

void CFastMousePanelDlg::OnHedgeSelChange()
{
    // Without a selection the list has no flag to give; the error value would travel with the
    // next order as its hedge flag.
    const char hedge = PanelFamily::SelectedHedge(m_cmbHedge);
    if (hedge == '\0')
        return;
    m_cHedgeFlag = hedge;
    UpdatePosition();
}

void CFastMousePanelDlg::OnBtnLock()
{
    m_bLocked = !m_bLocked;
    PanelFamily::ShowLockFace(m_btnLock, m_bLocked);
}

// ---- contract picker

void CFastMousePanelDlg::FillContractCombo() { PanelFamily::FillWidePicker(m_cmbContract, m_jsAccount); }

void CFastMousePanelDlg::OnContractSelChange()
{
    m_iRefPrice = 0;
    PanelFamily::ChangeToPicked(*this, m_cmbContract);
}

void CFastMousePanelDlg::OnContractEditChange() { PanelFamily::ChangeToTyped(*this, m_cmbContract); }

void CFastMousePanelDlg::ContractListChanged() { FillContractCombo(); }

// ---- info strip and positions

void CFastMousePanelDlg::UpdateInfoStrip()
{
    for (int i = 0; i < 8; ++i) {
        m_stcInfo[i].SetPartText(0, kInfoLabels[i]);
        m_stcInfo[i].SetPartText(1, kUnknown);
    }
    // These four are drawn in colour, so their colour is set back along with the text; otherwise a
    // gain or loss colour could outlast its value.
    for (int i : {kLast, kChange, kLongProfit, kShortProfit})
        m_stcInfo[i].SetColorText(1, kUnknown, m_clrFlat);
    m_wndGrid.BuildPlaceholderRows();
    PanelFamily::SetQuantity(m_editVolume, 1);
    m_iRefPrice = 0;
}

void CFastMousePanelDlg::UpdatePosition()
{
    // The closable and held counts read further down are not worked out in this method, so the
    // base's part comes first.
    CZrDlgOrderPanelBase::UpdatePosition();
    // The grid has its own hedge flag, which must be current before it fills its orders and
    // positions.
    m_wndGrid.m_hedgeFlag = m_cHedgeFlag;
    m_wndGrid.FillHang();
    m_wndGrid.FillPositions();
    m_wndGrid.m_repaintNeeded = true;
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.Invalidate(FALSE);

    const bool valid = m_bContractValid;
    Json::Value options(Json::objectValue);
    options["CanBeCancelled"] = true;
    Json::Value orders;
    GetZRXEngineSvc()->QueryOrders(orders, m_jsAccount, ContractFilter(m_jsContract, m_cHedgeFlag), options);

    // A selected position decides by its own field "137". Without one, exactly one side must be
    // closable: 3 and 0 qualifies, while 3 and 2 or 0 and 0 does not, since the side to reverse
    // would be unclear or absent.
    const bool reversible = !m_jsSelPosition.isNull() ? PanelFamily::RowInt(m_jsSelPosition, "137") > 0
                                                      : (m_iCloseLong > 0) != (m_iCloseShort > 0);
    m_btnCancelAll.EnableWindow(valid && IsNonEmptyList(orders));
    m_btnOpposite.EnableWindow(valid && reversible);
    m_btnCloseAll.EnableWindow(valid && (m_iCloseLong > 0 || m_iCloseShort > 0));
    // Needs unequal holdings: 5 against 3 enables the button, 4 against 4 does not.
    m_btnQuickLock.EnableWindow(valid && m_iHoldLong != m_iHoldShort);

    m_stcInfo[kLongPosition].SetPartText(0, kInfoLabels[kLongPosition]);
    m_stcInfo[kLongPosition].SetPartText(1, FormatText("%d/%d", m_iCloseLong, m_iHoldLong));
    m_stcInfo[kShortPosition].SetPartText(0, kInfoLabels[kShortPosition]);
    m_stcInfo[kShortPosition].SetPartText(1, FormatText("%d/%d", m_iCloseShort, m_iHoldShort));

    // Reckoned again from the stored quote, so a change of position or hedge flag shows without
    // waiting for the next quote.
    UpdateProfitInfo(m_quote);
}

void CFastMousePanelDlg::UpdateProfitInfo(const Zarn::Interface::QuoteSnapshot& quote)
{
    Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
    if (advance == nullptr)
        return;

    // An empty sum means there is nothing to reckon and shows as "--"; a sum of zero is a real
    // result and shows as a number. Contracts that allow negative prices keep both sums empty.
    std::optional<double> longSum;
    std::optional<double> shortSum;
    if (!GetZRXContractSvc()->AllowsNegativePrice(m_jsContract)) {
        // The reference is the previous settlement price if derived data exists for the contract,
        // and the previous close otherwise. With both the last price and the reference at 0 there
        // is no price to work from.
        const std::int32_t ref = advance->HasDerivedData(m_stkCur) ? quote.PreSettlePrice : quote.PreClosePrice;
        // A scale that is not positive cannot turn price units into a price.
        if ((quote.LastPrice != 0 || ref != 0) && m_iPriceScale > 0)
            SumFloatingProfit(static_cast<double>(advance->NormalizePrice(quote.LastPrice, ref)) / m_iPriceScale,
                              longSum, shortSum);
    }
    ShowProfit(m_stcInfo[kLongProfit], longSum);
    ShowProfit(m_stcInfo[kShortProfit], shortSum);
}

void CFastMousePanelDlg::SumFloatingProfit(double current, std::optional<double>& longSum,
                                           std::optional<double>& shortSum)
{
    // The account's profit basis ("67") picks the price of a position row it is reckoned from.
    const int basis = TextToInt(JsonGetString(JsonGetValue(m_jsAccount, "EAccountID", Json::Value()), "67", "8"));
    // An account without the field falls back to "8" and so takes "136", as does every basis but 0
    // and 5.
    const char* priceKey = basis == 0 || basis == 5 ? "139" : "136";
    const int multiplier = TextToInt(JsonGetString(m_jsContractInfo, "244", ""));

    Json::Value rows;
    GetZRXEngineSvc()->QueryPositions(rows, m_jsAccount, ContractFilter(m_jsContract, m_cHedgeFlag), Json::Value());
    if (!rows.isArray())
        return;
    for (const Json::Value& row : rows) {
        // At a current price of 3850.5, a row at 3800 with volume 2 and multiplier 10 adds 50.5 *
        // 2 * 10 = 1010 to the long sum, or -1010 to the short one. The first row of a side turns
        // its empty sum into a number.
        const double price = RecordNumber(row, priceKey);
        const double volume = PanelFamily::RowInt(row, "135");
        // Whatever does not start with '0' counts as short, a row without the field included.
        if (JsonGetString(row, "112", "").starts_with('0'))
            longSum = longSum.value_or(0.0) + (current - price) * volume * multiplier;
        else
            shortSum = shortSum.value_or(0.0) + (price - current) * volume * multiplier;
    }
}

void CFastMousePanelDlg::ShowProfit(CZrColorStatic2& label, const std::optional<double>& sum)
{
    if (!sum) {
        label.SetColorText(1, kUnknown, m_clrCaptionText);
        return;
    }
    // Coloured by the value shown, so that a loss under one (-0.50) reads as a loss too.
    const std::string text = DoubleToText(*sum, 2);
    // A sum of -0.004 is shown as zero and therefore takes the profit colour.
    label.SetColorText(1, text, TextToDouble(text) < 0 ? kLossColour : kProfitColour);
}

// ---- hooks of the order-panel base

void CFastMousePanelDlg::OnLockUnlock()
{
    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    if (engine == nullptr)
        return;
    const bool locked = engine->IsTradingLocked();
    if (GetSafeHwnd() != nullptr)
        ShowWindow(locked ? SW_HIDE : SW_SHOWNORMAL);
    // Posted rather than sent, so the dialog closes from its own modal loop, and DoModal returns
    // to the method that opened it as if the user had cancelled. The handle test covers a dialog
    // whose window does not exist yet or is already gone.
    if (locked && m_pModalDlg != nullptr && m_pModalDlg->GetSafeHwnd() != nullptr)
        m_pModalDlg->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CFastMousePanelDlg::OnAccountChanged(const Json::Value& account)
{
    CZrDlgOrderPanelBase::OnAccountChanged(account);
    FillContractCombo();
    RefreshFunds();
    // The grid works with its own copy of the account, so this has to come before the refills
    // below.
    m_wndGrid.m_account = m_jsAccount;
    m_wndGrid.FillHang();
    m_wndGrid.FillPositions();
    RefreshGridConditions();
}

bool CFastMousePanelDlg::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                          const Json::Value& trade, bool flag)
{
    const bool concerned = CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag);
    // Only a closing fill resets the form; other trades that concern the panel leave the user's
    // inputs alone. The base's answer is returned unchanged either way.
    if (concerned && PanelFamily::IsClosingFillForActivePanel(*this, trade))
        ResetInputs(2);
    return concerned;
}

void CFastMousePanelDlg::PositionListOrdered(const Json::Value& row)
{
    // A row of another contract must not disturb the inputs for the one on show.
    if (GetZRXContractSvc()->IsSameContract(row, m_jsContract))
        ResetInputs(2);
}

void CFastMousePanelDlg::SyncPrice(const Json::Value& params)
{
    const Zarn::STKPTR pushed = PanelFamily::PushedRecord(params);
    if (!SameRecord(pushed, m_stkCur))
        OnChangeStock(pushed, Json::Value(), false);
    // Compared again because the change may not have taken effect; a price pushed for another
    // contract must not centre this ladder.
    if (!SameRecord(pushed, m_stkCur))
        return;
    const int price = JsonGetInt(params, "OrderPrice", 0);
    // A pushed price of 0, or none at all, changes the contract without moving the ladder.
    if (price != 0)
        m_wndGrid.CenterOnPrice(GetAdvanceDataSvc()->NormalizePrice(price, 0));
}
