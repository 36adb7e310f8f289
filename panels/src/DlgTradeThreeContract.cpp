// The three-key panel follows its contract and its holdings: the picker, the price box and the
// prices on the three buttons, the protective price, a double-clicked position row, the captions
// and amounts the holdings give the buttons, and the margin and commission lines.
#include <ZarnPanels/DlgTradeThree.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Sign handed to SetMaxAmount along with the amount, for the close button as well as the two
// opening ones.
constexpr const char* kOpenable = "≤";

// The captions of the buy, sell and close buttons.
struct Captions {
    const char* buy;
    const char* sell;
    const char* close;
};
constexpr Captions kNeutral{"买 入", "卖 出", "平 仓"};
// With only longs held a buy adds to them, while a sell opens the opposite side and so locks the
// position. kShortOnly mirrors this.
constexpr Captions kLongOnly{"加 多", "锁 仓", "平多仓"};
constexpr Captions kShortOnly{"锁 仓", "加 空", "平空仓"};

} // namespace

void CDlgTradeThree::FillContractCombo(const Json::Value& account)
{
    PanelFamily::FillWidePicker(m_cmbContract, account);
}

void CDlgTradeThree::CallOwnVirtualShared()
{
    OnContractSelChange();
}

void CDlgTradeThree::OnContractSelChange()
{
    PanelFamily::ChangeToPicked(*this, m_cmbContract);
}

void CDlgTradeThree::OnContractEditChangeShared()
{
    PanelFamily::ChangeToTyped(*this, m_cmbContract);
}

// The base class switches the contract first; what follows depends on whether it reports a change.
// A new contract gets its price boxes and hedge list rebuilt and the form settled, while an
// unchanged one can still be a double click on one of its position rows. The answer is true either
// way.
bool CDlgTradeThree::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(record, options, keepText);
    const bool valid = !m_jsContract.isNull();
    if (valid)
        m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    // With a valid but unchanged contract neither branch applies, so the buttons keep the state
    // UpdatePosition gave them.
    for (CZrTradeButton2* button : {&m_btnBuy, &m_btnSell, &m_btnClose}) {
        if (!valid)
            EnableButton(*button, false);
        else if (changed)
            EnableButton(*button, true); // the reset's UpdatePosition settles them
    }

    if (changed) {
        InitPriceEdit();
        FillHedgeCombo();
        PanelFamily::SettleChangedContract(*this, keepText, 0);
        return true;
    }

    // Reached only when the contract stayed the same, since the changed case has already returned.
    if (PanelFamily::IsOwnRowDoubleClick(*this, record, options))
        TakePositionRow(options["RowData"]);
    return true;
}

void CDlgTradeThree::TakePositionRow(const Json::Value& row)
{
    PanelFamily::TakeClosingRow(*this, row, [] {});
}

// The JSON passed in is dropped and replaced by the family's own tag, which names
// "ComboTradePanel" as the target.
void CDlgTradeThree::CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value&)
{
    CZrDlgOrderPanelBase::CallStockChangeInstruct(record, PanelFamily::ComboStockChangeTag());
}

// The picker is filled before the base class has run, so the account comes from the parameter and
// not from m_jsAccount.
void CDlgTradeThree::OnAccountChanged(const Json::Value& account)
{
    FillContractCombo(account);
    CZrDlgOrderPanelBase::OnAccountChanged(account);
}

void CDlgTradeThree::ContractListChanged()
{
    FillContractCombo(m_jsAccount);
}

void CDlgTradeThree::OnDynData()
{
    RefreshPrices();
    ShowMarginText();
    ShowCommissionText();
}

void CDlgTradeThree::InitPriceEdit()
{
    OrderFamily::InitPriceBoxes(*this, m_editPrice, m_editProtectPrice);
}

// One decision drives the three buttons, control 1810 and the protective price box together, so
// they cannot show different modes.
void CDlgTradeThree::UpdateProtectPriceMode()
{
    const bool on = OrderFamily::ProtectPriceModeOn(*this, m_editPrice);
    OrderFamily::ShowProtectPriceMode(on, "三键下单",
                                      {{&m_btnBuy, "买入按钮"}, {&m_btnSell, "卖出按钮"}, {&m_btnClose, "平仓按钮"}},
                                      GetDlgItem(1810), m_editProtectPrice);
}

// Gives the direction of the order that would close: '1' sells longs, '0' buys back shorts, and
// '\0' means no single side can be closed. With 3 long and 0 short it gives '1'; with 3 long and 2
// short it gives '\0' until a row is picked.
char CDlgTradeThree::ClosingDirection() const
{
    // A picked row settles the side even when both are held: a short row ('1' in 112) is closed by
    // buying, as long as something on that side is still closable.
    if (!m_jsSelPosition.isNull()) {
        if (JsonGetString(m_jsSelPosition, "112", "").starts_with('1'))
            return m_iCloseShort != 0 ? '0' : '\0';
        return m_iCloseLong != 0 ? '1' : '\0';
    }
    if (m_iCloseLong > 0 && m_iCloseShort <= 0)
        return '1';
    if (m_iCloseShort > 0 && m_iCloseLong <= 0)
        return '0';
    return '\0';
}

// For a close, BuildOrder takes the price from the buy or sell button that matches the direction.
// The close button has to repeat that same text, or the user would see one price and send another.
void CDlgTradeThree::RefreshPrices()
{
    const std::optional<OrderFamily::SidePrices> prices =
        OrderFamily::ShowSidePrices(*this, m_editPrice, m_editProtectPrice, m_btnBuy, m_btnSell);
    // Without side prices the close button keeps the text it had.
    if (!prices)
        return;
    // A protective or typed price stands on every button; a price mode's is the closing side's.
    std::string close = prices->buy;
    if (!OrderFamily::ProtectiveShown(m_editProtectPrice) && !IsNumeric(m_editPrice.GetText())) {
        const char direction = ClosingDirection();
        // Under a price mode with only longs held the direction is '1', so the sell price is
        // shown. With both sides held and no row picked there is no direction, and the button
        // shows no price.
        close = direction == '0' ? prices->buy : direction == '1' ? prices->sell : OrderFamily::kNoPrice;
    }
    m_btnClose.SetMoneyText(close);
}

void CDlgTradeThree::SyncPrice(const Json::Value& params)
{
    OrderFamily::FollowPushedPrice(*this, params);
}

// The flag is ignored: the query goes out the same way whatever the caller passes.
void CDlgTradeThree::QueryMaxOpenVolume(bool)
{
    OrderFamily::QueryMaxOpenAt(*this, m_editPrice);
}

bool CDlgTradeThree::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // The amounts are shown only for a reply the base class accepts. BuildOrder uses the same two
    // members as the base for an open's percentage quantity.
    if (CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply)) {
        m_btnBuy.SetMaxAmount(m_iMaxOpenBuy, kOpenable);
        m_btnSell.SetMaxAmount(m_iMaxOpenSell, kOpenable);
    }
    return true;
}

// Brings the buttons in line with the holdings. The base class goes first because the closable
// counts are read afterwards; then come the picked row, the enabled states, the amounts, the
// captions and last the prices.
void CDlgTradeThree::UpdatePosition()
{
    CZrDlgOrderPanelBase::UpdatePosition();
    // A row that is no longer usable must go before the flags below are taken from it.
    if (!m_jsSelPosition.isNull() && !OrderFamily::PositionRowUsable(*this, m_jsSelPosition, false))
        PanelFamily::ForgetPosition(*this);
    const bool valid = !m_jsContract.isNull();
    const bool row = !m_jsSelPosition.isNull();
    const bool longRow = row && JsonGetString(m_jsSelPosition, "112", "").starts_with('0');
    // A picked position is closed, not added to.
    const bool open = valid && !(row && PanelFamily::RowInt(m_jsSelPosition, "137") > 0);
    // Both opening buttons need a contract and no picked row with a positive quantity in 137; a
    // row with 0 there leaves them enabled.
    EnableButton(m_btnBuy, open);
    EnableButton(m_btnSell, open);

    const bool heldLong = m_iCloseLong > 0;
    const bool heldShort = m_iCloseShort > 0;
    // Negative values are markers: -1 for no contract, -2 for both sides held with no row picked.
    // With 5 long and 3 short, no row gives -2, a long row 5 and a short row 3.
    int closable = -1;
    if (valid && row)
        closable = longRow ? m_iCloseLong : m_iCloseShort;
    else if (valid)
        closable = heldLong && heldShort ? -2 : heldLong ? m_iCloseLong : m_iCloseShort;
    m_btnClose.SetMaxAmount(closable, kOpenable);
    // Only 0 or a missing contract disables the button. At -2 it stays enabled, so that a press
    // reaches OnBtnClose and its message asking for a row.
    EnableButton(m_btnClose, valid && closable != 0);

    Captions captions = kNeutral;
    // With both sides held, buy and sell keep their neutral captions and only the close button is
    // named, after the picked row's side.
    if (heldLong && heldShort) {
        if (row)
            captions.close = longRow ? kLongOnly.close : kShortOnly.close;
    } else if (heldLong) {
        captions = kLongOnly;
    } else if (heldShort) {
        captions = kShortOnly;
    }
    m_btnBuy.SetImageText(captions.buy);
    m_btnSell.SetImageText(captions.sell);
    m_btnClose.SetImageText(captions.close);
    // Comes last because the close price depends on ClosingDirection, which reads the counts and
    // the row settled above.
    RefreshPrices();
}

bool CDlgTradeThree::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

// An order placed from the position list for this contract resets the form with mode 2, just as
// the panel's own close does.
void CDlgTradeThree::PositionListOrdered(const Json::Value& row)
{
    if (PanelFamily::IsOwnContractRow(*this, row))
        ResetInputs(2);
}

bool CDlgTradeThree::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                      const Json::Value& trade, bool flag)
{
    if (!CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag))
        return false;
    // A closing fill gets the full reset, default hedge flag included.
    if (PanelFamily::IsClosingFillForActivePanel(*this, trade))
        ResetInputs(0);
    return true;
}
