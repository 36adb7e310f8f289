// The toolbar bar's position: the position text with its clickable long and short parts and the
// floating profit, the enabling and title of the order buttons, the side a click chooses and the
// maximum-openable labels.
#include <ZarnBars/DlgFutureMini.h>

#include <cmath>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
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

// Rebuilds the bar's position display from the counts in the panel and the position rows of the
// engine. Position pushes and cancel updates both end in UpdatePosition, which lets the base class
// run first, then sets buttons, texts and the close title, and last the profit. CalcPositionProfit
// leaves its result in m_dbProfit and m_strProfit, and ShowProfitText paints those two, so they
// must run in that order. Clicks on the long or short part go through ChooseCloseSide, whose
// button states hold until UpdatePosition next sets them again.
constexpr const char* kNoProfit = "  --";
// A profit closer to zero than this counts as zero, so ShowProfitText keeps the plain text colour
// for it.
constexpr double kZero = 1e-12;

// A decimal member of a host record, as text or number; 0 when it is neither.
double RowDouble(const Json::Value& row, const char* key)
{
    // The object test must come first: JsonCpp's isMember and operator[] with a name do not accept
    // arrays, strings or numbers.
    if (!row.isObject() || !row.isMember(key))
        return 0.0;
    const Json::Value& value = row[key];
    if (value.isString())
        return TextToDouble(value.asString());
    return value.isNumeric() ? value.asDouble() : 0.0;
}

} // namespace

void CDlgFutureMini::UpdatePosition()
{
    // Both parts are cleared first because the branches below write only those that apply; after a
    // short-only position, for example, part 0 must not keep an old long text.
    m_stcPosition.SetPartText(0, "");
    m_stcPosition.SetPartText(1, "");
    CZrDlgOrderPanelBase::UpdatePosition();
    const bool valid = !m_jsContract.isNull();
    const int closeLong = m_iCloseLong;
    const int closeShort = m_iCloseShort;

    const Json::Value working =
        valid ? OrderFamily::CancellableOrders(*this, OrderFamily::HedgedContractKey(*this)) : Json::Value();
    Enable(m_btnCancelAll, valid && working.isArray() && !working.empty());
    Enable(m_btnBuy, valid);
    Enable(m_btnSell, valid);
    // Without a selected row, a reversal needs exactly one closable side: 3 long and 0 short
    // enables it, while 3 and 2, or 0 and 0, do not.
    Enable(m_btnReverse, valid && ((closeLong > 0) != (closeShort > 0)));

    // A selected row whose side has nothing left to close is dropped.
    if (!m_jsSelPosition.isNull()) {
        // A leading '0' marks a long row; anything else, including a missing member, is checked
        // against the short count.
        const bool longRow = JsonGetString(m_jsSelPosition, "112", "").starts_with('0');
        if ((longRow ? closeLong : closeShort) <= 0)
            PanelFamily::ForgetPosition(*this);
        else
            Enable(m_btnReverse, valid);
    }
    int side = -1;
    // Tested again because the row may just have been dropped. While one is still selected,
    // opening is blocked and the close button follows the row's side.
    if (!m_jsSelPosition.isNull()) {
        Enable(m_btnBuy, false);
        Enable(m_btnSell, false);
        const std::string direction = JsonGetString(m_jsSelPosition, "112", "");
        // The cast through unsigned char keeps the code non-negative, so no character can be
        // mistaken for -1, which means that no side is set.
        side = direction.empty() ? -1 : static_cast<unsigned char>(direction[0]);
    }

    if (!valid) {
        m_stcPosition.SetPartText(0, "--");
    } else if (m_iHoldLong <= 0 && m_iHoldShort <= 0) {
        m_stcPosition.SetPartText(0, "没有持仓");
    } else {
        // The text gives closable before held: 5 held with 3 closable reads 3/5. Both parts can be
        // filled at once.
        if (m_iHoldLong > 0)
            m_stcPosition.SetPartText(0, FormatText("持多仓 %d/%d ", closeLong, m_iHoldLong));
        if (m_iHoldShort > 0)
            m_stcPosition.SetPartText(1, FormatText("持空仓 %d/%d ", closeShort, m_iHoldShort));
    }

    int closable = 0;
    const char* title = "平仓";
    if (side == '0') {
        closable = closeLong;
        title = "平多";
    } else if (side != -1) {
        closable = closeShort;
        if (side == '1')
            title = "平空";
    } else if (closeLong > 0 && closeShort > 0) {
        // With both sides closable and no row selected, 1 is only a non-zero mark that enables the
        // button, not a quantity; the title stays the neutral one.
        closable = 1;
    } else if (closeLong > 0) {
        closable = closeLong;
        title = "平多";
    } else {
        closable = closeShort;
        if (closeShort > 0)
            title = "平空";
    }
    Enable(m_btnClose, valid && closable != 0);
    if (m_btnClose.GetSafeHwnd() != nullptr)
        m_btnClose.SetWindowText(title);

    // Profit comes last, after the base update, and is painted even when the calculation stops
    // early, so that an old figure is replaced by the placeholder.
    CalcPositionProfit();
    ShowProfitText();
}

bool CDlgFutureMini::OnPosChanged(const Json::Value& data)
{
    // A push that the base class does not accept leaves the display untouched.
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

bool CDlgFutureMini::UpdateCancelItems(HWND hwnd, const Json::Value& data, const Json::Value& extra,
                                       const Json::Value& items, bool flag)
{
    CZrDlgOrderPanelBase::UpdateCancelItems(hwnd, data, extra, items, flag);
    UpdatePosition();
    QueryMaxOpenVolume(false);
    return true;
}

void CDlgFutureMini::CalcPositionProfit()
{
    m_dbProfit = 0.0;
    m_strProfit = kNoProfit;
    if (m_jsContractInfo.isNull())
        return;

    int units = 0;
    if (Handle<AdvanceDataSvcI> advance = GetAdvanceDataSvc()) {
        const int reference = advance->HasDerivedData(m_stkCur) ? m_iRefPrice2 : m_iRefPrice1;
        if (m_iLastPrice == 0 && reference == 0)
            return;
        units = advance->ResolvePrice(m_iLastPrice, reference);
    }
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    if (contracts != nullptr && contracts->AllowsNegativePrice(m_jsContract))
        return;
    const double price = m_iPriceScale != 0 ? static_cast<double>(units) / m_iPriceScale : 0.0;

    Handle<ZRXEngineI> engine = GetZRXEngineSvc();
    if (engine == nullptr)
        return;
    Json::Value rows;
    engine->QueryPositions(rows, m_jsAccount, OrderFamily::HedgedContractKey(*this), Json::Value());
    if (rows.isNull())
        return;

    const Json::Value& eaccount = m_jsAccount.isObject() ? m_jsAccount["EAccountID"] : Json::Value::nullSingleton();
    const std::string basisText =
        eaccount.isObject() ? JsonGetString(eaccount, FID_PNL_BASIS, "8") : std::string("8");
    const int basis = TextToInt(basisText);
    const char* costField = basis == 0 || basis == 5 ? FID_PNL_ALT_PRICE : FID_POSITION_PRICE;
    const int multiplier = PanelFamily::RowInt(m_jsContractInfo, FID_CONTRACT_MULTIPLIER);

    double profit = 0.0;
    for (const Json::Value& row : rows) {
        const double cost = RowDouble(row, costField);
        const int held = PanelFamily::RowInt(row, FID_POSITION_VOLUME);
        const bool longRow = JsonGetString(row, "112", "").starts_with('0');
        profit += (longRow ? price - cost : cost - price) * held * multiplier;
    }
    m_dbProfit = profit;
    m_strProfit = "  ";
    m_strProfit.append(DoubleToText(profit, 2));
}

void CDlgFutureMini::ShowProfitText()
{
    COLORREF colour = m_clrText;
    if (std::fabs(m_dbProfit) >= kZero) {
        // A COLORREF is laid out as 0x00BBGGRR, so the starting colours are red for a gain and
        // green for a loss.
        colour = m_dbProfit > kZero ? COLORREF(0x0000C0) : COLORREF(0x00A000);
        ThemeColor(colour, m_dbProfit > kZero ? "工具栏下单条买开按钮文字颜色" : "工具栏下单条卖开按钮文字颜色");
    }
    m_stcPosition.SetColorText(2, m_strProfit, colour);
}

void CDlgFutureMini::OnCloseLongClicked(const Json::Value&)
{
    ChooseCloseSide('0', m_iCloseLong, "平多");
}

void CDlgFutureMini::OnCloseShortClicked(const Json::Value&)
{
    ChooseCloseSide('1', m_iCloseShort, "平空");
}

void CDlgFutureMini::ChooseCloseSide(char side, int closable, const char* title)
{
    // A refused choice returns before any button or title changes.
    if (!PanelFamily::ChooseSide(*this, m_iCloseSide, side, closable, m_editVolume))
        return;
    Enable(m_btnBuy, false);
    Enable(m_btnSell, false);
    Enable(m_btnClose, true);
    if (m_btnClose.GetSafeHwnd() != nullptr)
        m_btnClose.SetWindowText(title);
    Enable(m_btnReverse, true);
}

void CDlgFutureMini::OnBuyMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_iCloseSide, m_editVolume, m_iMaxOpenBuy);
}

void CDlgFutureMini::OnSellMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_iCloseSide, m_editVolume, m_iMaxOpenSell);
}

bool CDlgFutureMini::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // The base handler runs first, so that the labels show the limits as they stand once the reply
    // has been processed.
    CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply);
    m_stcMaxBuy.SetPartText(0, FormatText("买开≤%d", m_iMaxOpenBuy));
    m_stcMaxSell.SetPartText(0, FormatText("卖开≤%d", m_iMaxOpenSell));
    return true;
}
