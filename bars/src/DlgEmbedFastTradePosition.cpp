// The embedded fast pad's positions: the held quantities and their floating profit on the two
// lines, the close column arranged by what is held (平多 moving between the top place and the
// place of 反手), a side chosen by double-clicking its line, and the openable quantities taken
// by a double-click.
#include <ZarnBars/DlgEmbedFastTrade.h>

#include <cstdlib>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyContract.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// A price member of a position row, given as text or as a number.
double RowPrice(const Json::Value& row, const char* key)
{
    // A missing member comes back as null, which is neither number nor text, and so gives 0.0.
    const Json::Value value = JsonGetValue(row, key, Json::Value());
    if (value.isNumeric())
        return value.asDouble();
    return value.isString() ? TextToDouble(value.asString()) : 0.0;
}

} // namespace

void CDlgEmbedFastTrade::MoveCloseLongToClosePlace()
{
    PanelFamily::MoveOnto(*this, m_btnCloseLong, m_btnClosePlace);
}

void CDlgEmbedFastTrade::MoveCloseLongToReversePlace()
{
    PanelFamily::MoveOnto(*this, m_btnCloseLong, m_btnReverse);
}

void CDlgEmbedFastTrade::EnableOpenButtons(bool enable)
{
    PanelFamily::EnableEach({&m_btnBuy, &m_btnSell}, enable);
}

// The values are matched by position, so this order has to stay that of the members of
// OneClickButtons.
PanelFamily::OneClickButtons CDlgEmbedFastTrade::OneClick()
{
    return {m_btnBuy,        m_btnSell,    m_btnClosePlace, m_btnCloseLong,
            m_btnCloseShort, m_btnReverse, m_btnCloseAll,   m_btnCancelAll};
}

// The steps depend on their order: the base goes first, then the chosen row is checked against the
// closable quantities, then the text and the buttons are set from the outcome, and the prices come
// last.
void CDlgEmbedFastTrade::UpdatePosition()
{
    CZrDlgOrderPanelBase::UpdatePosition();
    // Positions can be reported while the pad has no bound controls or no window, and then there
    // is nothing to arrange.
    if (!m_bControlsBound || m_btnBuy.GetSafeHwnd() == nullptr)
        return;
    const bool valid = !m_jsContract.isNull();
    EnableOpenButtons(valid);

    bool cancellable = false;
    if (valid) {
        const Json::Value orders = OrderFamily::CancellableOrders(*this, OrderFamily::HedgedContractKey(*this));
        // A null or scalar answer counts as no orders, and so does an empty list, so 全撤 is enabled
        // just when there is something to cancel.
        cancellable = (orders.isArray() || orders.isObject()) && !orders.empty();
    }
    m_btnCancelAll.EnableWindow(cancellable ? TRUE : FALSE);

    if (!m_jsSelPosition.isNull()) {
        const std::string side = JsonGetString(m_jsSelPosition, "112", "");
        const bool longRow = !side.empty() && side[0] == '0';
        const bool shortRow = !side.empty() && side[0] == '1';
        // The row is dropped once its own side has nothing left to close. A long row with
        // m_iCloseLong 0 and m_iCloseShort 3 is forgotten and the openable quantity queried again;
        // with m_iCloseLong 2 it stays and m_iCloseShort is set to 0.
        if ((m_iCloseLong <= 0 && m_iCloseShort <= 0) || (longRow && m_iCloseLong <= 0) ||
            (shortRow && m_iCloseShort <= 0)) {
            PanelFamily::ForgetPosition(*this);
            QueryMaxOpenVolume(false);
        } else {
            // Only the row's side is closed: the other side counts as flat for this update.
            if (longRow)
                m_iCloseShort = 0;
            else if (shortRow)
                m_iCloseLong = 0;
        }
    }
    // Tested again because the block above may have dropped the row. As long as a row is chosen,
    // the pad is set for closing and opening is blocked.
    if (!m_jsSelPosition.isNull())
        EnableOpenButtons(false);

    ShowPositionText();

    // Arranged after the unselected side was set to 0, so a chosen long row counts as the sole
    // holding here even if a short is held as well.
    const PanelFamily::OneClickButtons buttons = OneClick();
    if (!PanelFamily::ArrangeByHoldings(*this, buttons)) {
        // Nothing held: the disabled 平仓 and 反手 keep the column's places.
        PanelFamily::ArrangeButtons(
            *this, {&m_btnClosePlace, &m_btnReverse}, {&m_btnCloseShort, &m_btnCloseLong}, {},
            {&m_btnClosePlace, &m_btnReverse, &m_btnCloseShort, &m_btnCloseLong, &m_btnCloseAll});
        // A flat contract with no chosen row must stay open for new orders.
        if (m_jsSelPosition.isNull())
            EnableOpenButtons(valid);
    }
    PanelFamily::RedrawOneClick(buttons);
    // The prices wait until the closing side is settled, because RefreshPrices steps the box from
    // that side.
    RefreshPrices();
}

// A change the base does not accept ends here, and the buttons and lines keep their state.
bool CDlgEmbedFastTrade::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

void CDlgEmbedFastTrade::ShowPositionText()
{
    if (m_stcLong.GetSafeHwnd() == nullptr || m_stcShort.GetSafeHwnd() == nullptr)
        return;
    COLORREF up = 0x0000FF;
    COLORREF flat = 0x808080;
    COLORREF down = 0x008000;
    ThemeColor(up, "价格涨颜色");
    ThemeColor(flat, "价格平颜色");
    ThemeColor(down, "价格跌颜色");
    m_stcLong.SetPartText(0, "持买 --");
    m_stcLong.SetColorText(1, " --", flat);
    m_stcShort.SetPartText(0, "持卖 --");
    m_stcShort.SetColorText(1, " --", flat);

    double profitLong = 0;
    double profitShort = 0;
    bool negative = false;
    if (!m_jsContract.isNull()) {
        Handle<ZRXContractI> contracts = GetZRXContractSvc();
        negative = contracts != nullptr && contracts->AllowsNegativePrice(m_jsContract);
        // Without the derived data the last price itself values the positions.
        Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc();
        const int reference = advance != nullptr && advance->HasDerivedData(m_stkCur) ? m_iRefPrice2 : m_iRefPrice1;
        if (!negative && (m_iLastPrice != 0 || reference != 0) && m_iPriceScale != 0) {
            const int units = advance != nullptr ? advance->ResolvePrice(m_iLastPrice, reference) : m_iLastPrice;
            const double price = static_cast<double>(units) / m_iPriceScale;
            const Json::Value basisRecord = JsonGetValue(m_jsAccount, "EAccountID", Json::Value());
            const std::string basisText = JsonGetString(basisRecord, "67", "8");
            const int basis = std::atoi(basisText.c_str());
            const char* costField = basis == 0 || basis == 5 ? "139" : "136";
            const int multiplier = PanelFamily::RowInt(m_jsContractInfo, "244");

            Handle<ZRXEngineI> engine = GetZRXEngineSvc();
            Json::Value filter = MakeContractKey(m_jsContract);
            filter["119"] = std::string(1, m_cHedgeFlag);
            Json::Value rows;
            if (engine != nullptr)
                engine->QueryPositions(rows, m_jsAccount, filter, Json::Value());
            if (rows.isArray() || rows.isObject()) {
                for (const Json::Value& row : rows) {
                    const double cost = RowPrice(row, costField);
                    const int quantity = PanelFamily::RowInt(row, "135");
                    const std::string side = JsonGetString(row, "112", "");
                    if (!side.empty() && side[0] == '0')
                        profitLong += (price - cost) * quantity * multiplier;
                    else
                        profitShort += (cost - price) * quantity * multiplier;
                }
            }
        }
    }

    const auto show = [&](CZrColorStatic2& line, const char* format, int held, double profit) {
        if (held <= 0)
            return;
        line.SetPartText(0, FormatText(format, held));
        std::string text(" --");
        if (!negative)
            text = profit > 0 ? FormatText(" +%.2f", profit) : FormatText(" %.2f", profit);
        line.SetColorText(1, text, profit > 1e-12 ? up : (profit < -1e-12 ? down : flat));
        line.ShowWindow(SW_SHOW);
    };
    show(m_stcLong, "持买%d", m_iHoldLong, profitLong);
    show(m_stcShort, "持卖%d", m_iHoldShort, profitShort);
}

void CDlgEmbedFastTrade::OnBuyMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_nCloseSide, m_editVolume, m_iMaxOpenBuy);
}

void CDlgEmbedFastTrade::OnSellMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_nCloseSide, m_editVolume, m_iMaxOpenSell);
}

void CDlgEmbedFastTrade::OnLongClosableClicked()
{
    // '0' names the held side as row member 112 does, and not the order's direction: closing this
    // long sends '1'.
    PanelFamily::ChooseHeldSide(*this, m_nCloseSide, '0', m_editVolume, OneClick());
}

void CDlgEmbedFastTrade::OnShortClosableClicked()
{
    // '1' means the held short, which OnBtnCloseShort closes with direction '0'.
    PanelFamily::ChooseHeldSide(*this, m_nCloseSide, '1', m_editVolume, OneClick());
}
