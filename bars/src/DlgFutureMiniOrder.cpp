// The toolbar bar's orders: buy and sell to open, close with its choice of side, reverse and
// cancel all, the reset of the inputs after an order, the maximum-openable query and the
// operation log line of each order sent.
#include <ZarnBars/DlgFutureMini.h>

#include <ZarnBars/DlgPingConform.h>
#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/FamilyHandlers.h>
#include <ZarnPanels/FamilyTradeButtons.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// The first character of a text member, NUL when it is absent, empty or not a text.
char FirstOf(const Json::Value& row, const char* key)
{
    const std::string text = JsonGetString(row, key, "");
    return text.empty() ? '\0' : text[0];
}

} // namespace

// Fills an order for opening and closing alike. A false result means the quantity could not be
// set, and the order must then be dropped.
bool CDlgFutureMini::BuildOrder(Json::Value& order, char direction, char offset)
{
    order = OrderFamily::NewOrder(*this);
    order["117"] = std::string(1, offset);
    order["112"] = std::string(1, direction);
    const bool box = m_editPrice.GetSafeHwnd() != nullptr;
    // The mode is empty for a missing box, and an empty mode is also how a price typed by hand is
    // told from a price mode further down.
    const std::string mode = box ? m_editPrice.GetCurData() : std::string();
    order["40"] = mode;

    if (!OrderFamily::SetBookPriceOfMarketMode(order, *this, mode, direction)) {
        // The box's text goes as it is under a price mode; typed by hand, only a number does.
        const std::string typed = box ? m_editPrice.GetText() : std::string();
        // With an empty mode, "3500.5" is sent as typed and "abc" becomes an empty price. With a
        // mode set, the text is not tested.
        order["129"] = !mode.empty() || IsNumeric(typed) ? typed : std::string();
    }

    OrderFamily::SetCommonMembers(order, *this, m_cmbTimeCondition);
    // A chosen row closes under its own hedge flag. This stands after SetCommonMembers so that the
    // row's value is the one that remains.
    if (!m_jsSelPosition.isNull())
        order["119"] = JsonGetString(m_jsSelPosition, "119", "");
    const int base = OrderFamily::PercentBase(OrderFamily::PercentRule::OpenOrClosableOfDirection, *this, offset,
                                              direction, false);
    return OrderFamily::SetQuantityMember(order, m_editVolume, base);
}

void CDlgFutureMini::SendOpen(char direction, CWnd& button)
{
    Json::Value order;
    // A percentage of a quantity not yet known is no quantity at all.
    if (!BuildOrder(order, direction, '0'))
        return;
    if (!OrderFamily::SendOrder(*this, order, button.GetSafeHwnd()))
        return;
    // The reset clears the bar and not the local order, so the log line below still shows what was
    // sent.
    ResetInputs(1);
    LogOrder(order);
}

void CDlgFutureMini::OnBtnBuy()
{
    SendOpen('0', m_btnBuy);
}

void CDlgFutureMini::OnBtnSell()
{
    SendOpen('1', m_btnSell);
}

// Settles which held side to close, in falling priority: the side chosen on the position text, the
// side of the selected row, then whichever side has something to close. With both sides closable
// the user is asked; with neither, nothing is sent.
void CDlgFutureMini::OnBtnClose()
{
    char side = '\0';
    // The field is -1 when no side is chosen, so it is compared with both codes before it is cast
    // to a character.
    if (m_iCloseSide == '0' || m_iCloseSide == '1') {
        side = static_cast<char>(m_iCloseSide);
    } else if (!m_jsSelPosition.isNull()) {
        side = FirstOf(m_jsSelPosition, "112");
    } else if (m_iCloseLong > 0 && m_iCloseShort > 0) {
        CRect button;
        m_btnClose.GetWindowRect(&button);
        CDlgPingConform chooser(this);
        chooser.m_nMode = 0;
        chooser.m_strCaption = "平仓确认";
        // The question opens under the middle of the button: a left edge of 400 and a width of 60
        // give x = 430.
        chooser.m_nAnchorX = button.left + button.Width() / 2;
        chooser.m_nAnchorY = button.bottom;
        // The answer 1 picks the long and 0 the short; any other result closes nothing.
        const INT_PTR chosen = chooser.DoModal();
        if (chosen == 1)
            side = '0';
        else if (chosen == 0)
            side = '1';
        else
            return;
    } else if (m_iCloseLong > 0) {
        side = '0';
    } else if (m_iCloseShort > 0) {
        side = '1';
    } else {
        return;
    }
    ClosePosition(side);
}

void CDlgFutureMini::ClosePosition(char side)
{
    // The side names what is held, and the order goes the other way: '0', a long, is closed by a
    // sell with direction '1'.
    const char direction = side == '0' ? '1' : '0';
    char offset = '1';
    if (!m_jsSelPosition.isNull()) {
        // A selected row decides the offset through its member 742, and an empty answer falls back
        // to '1'. Without a row the configured offset applies, and '1' again if there are no
        // settings.
        const std::string flag = CloseFlagForPosition(JsonGetString(m_jsSelPosition, "742", ""));
        offset = flag.empty() ? '1' : flag[0];
    } else if (Handle<ZRXConfigI> config = GetZRXConfigSvc()) {
        offset = static_cast<char>(config->GetDefaultCloseOffset("期货"));
    }
    Json::Value order;
    if (!BuildOrder(order, direction, offset))
        return;
    if (!OrderFamily::SendOrder(*this, order, m_btnClose.GetSafeHwnd()))
        return;
    // Must follow BuildOrder, since the reset forgets the row that gave the offset and the hedge
    // flag.
    ResetInputs(2);
    LogOrder(order);
}

void CDlgFutureMini::OnBtnReverse()
{
    Json::Value item = OrderFamily::HedgedContractKey(*this);
    // The side comes from the selected row, or else from the side chosen on the position text.
    // With neither, the item has no member 112 and names just the contract and hedge flag.
    if (!m_jsSelPosition.isNull())
        item["112"] = m_jsSelPosition["112"];
    else if (m_iCloseSide == '0' || m_iCloseSide == '1')
        item["112"] = std::string(1, static_cast<char>(m_iCloseSide));
    if (OrderFamily::ReversePosition(*this, item, m_btnReverse.GetSafeHwnd()))
        ResetInputs(2);
}

void CDlgFutureMini::OnBtnCancelAll()
{
    CancelAllOrderByStockWithConformProcess(OrderFamily::HedgedContractKey(*this), m_btnCancelAll.GetSafeHwnd());
}

// The kinds match the callers: 1 after an opening order, 2 after a close or reverse, 0 for a new
// contract, changed settings or a closing fill. The row, hedge flag and chosen side are dropped in
// all of them; the rest depends on PartsToReset.
void CDlgFutureMini::ResetInputs(int kind)
{
    PanelFamily::ForgetPosition(*this);
    m_cHedgeFlag = m_cDefaultHedgeFlag;
    m_iCloseSide = -1;

    const OrderFamily::ResetParts reset = OrderFamily::PartsToReset(kind);
    // Without settings the bar keeps its quantity, even on a full reset.
    if (reset.quantity && GetZRXConfigSvc() != nullptr)
        PanelFamily::SetQuantity(m_editVolume, OrderFamily::DefaultOpenQuantity(*this));
    if (reset.priceMode)
        OrderFamily::ShowDefaultPriceMode(*this, m_editPrice);
    if (reset.prices)
        UpdatePosition();
    // Waits for the price mode above, because the list is filled with the price box as input.
    FillTimeConditionList();
    QueryMaxOpenVolume(true);
}

// The placeholders remove quantities that no longer apply before the query. A query by button
// passes false, so the figures on show are not blanked first.
void CDlgFutureMini::QueryMaxOpenVolume(bool placeholders)
{
    if (placeholders) {
        m_stcMaxBuy.SetPartText(0, "买开 --");
        m_stcMaxSell.SetPartText(0, "卖开 --");
    }
    OrderFamily::QueryMaxOpenAt(*this, m_editPrice);
}

void CDlgFutureMini::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume(false);
}

bool CDlgFutureMini::UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                      const Json::Value& trade, bool flag)
{
    const bool mine = CZrDlgOrderPanelBase::UpdateTradeItems(hwnd, data, extra, trade, flag);
    // A closing fill returns the bar to its defaults.
    if (mine && PanelFamily::IsClosingFill(trade))
        ResetInputs(0);
    return mine;
}

void CDlgFutureMini::PositionListOrdered(const Json::Value& row)
{
    // Orders from the position list on another contract leave the bar's inputs alone.
    if (PanelFamily::IsOwnContractRow(*this, row))
        ResetInputs(2);
}

void CDlgFutureMini::OnUserCfgChanged()
{
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    if (Handle<ZRXConfigI> config = GetZRXConfigSvc())
        m_editPrice.SetWorkMode(config->GetPriceEditWorkMode());
    // Runs after the base has handled the new settings, so the defaults are put in last and
    // replace what was typed.
    ResetInputs(0);
}

// Writes one line with fields parted by bars: the code, the texts for direction, offset and hedge
// flag, then price and quantity as sent. An order with 129 = "3500" and 130 = "2" ends in
// |3500|2|手动|迷你下单条|迷你下单条.
void CDlgFutureMini::LogOrder(const Json::Value& order)
{
    const auto text = [&order](const char* key) { return JsonGetString(order, key, ""); };
    const auto first = [&text](const char* key) {
        const std::string value = text(key);
        // The step through unsigned char matters where char is signed: the byte 0xD6 would
        // otherwise widen to 0xFFFFFFD6 and not to 0xD6.
        return value.empty() ? U'\0' : static_cast<char32_t>(static_cast<unsigned char>(value[0]));
    };
    std::string line;
    line.append(text("63")).append("|");
    line.append(DirectionText(first("112"))).append("|");
    line.append(OffsetFlagText(first("117"))).append("|");
    line.append(HedgeFlagText(first("119"))).append("|");
    line.append(text("129")).append("|");
    line.append(text("130")).append("|");
    line.append("手动|迷你下单条|迷你下单条");
    // The full order goes along as compact JSON, so members not named in the line can still be
    // found in the log.
    WriteLog(3002, m_jsAccount, line, JsonToCompactText(order), "");
}
