// The embedded panel's counts and states: the openable and closable counts, which buttons the
// holdings enable and what the trade buttons read while a row is chosen, and the information
// line with the newest cancellable order or the margin of one contract.
#include <ZarnBars/DlgTradeEmbedded.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Turns the holdings, orders and contract the panel keeps into button states and label texts. A
// position change runs through UpdatePosition, which redraws the information line, lets the base
// class do its part, sets the buttons and then rewrites the counts; a max-open reply rewrites the
// counts alone. m_bOrderShown settles who owns the information line: while an order is on it, the
// margin text keeps away. With no contract the counts stay at dashes and the buttons set here are
// disabled.
constexpr int kInfoParts = 5;

char32_t FirstCode(const std::string& text)
{
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended where
    // char is signed: 0xB0 stays 0xB0. An empty field gives U'\0'.
    return text.empty() ? U'\0' : static_cast<char32_t>(static_cast<unsigned char>(text[0]));
}

COLORREF Colour(const char* item, COLORREF fallback)
{
    // The local copy of the default is handed over to be overwritten, so it remains the answer if
    // nothing is written.
    ThemeColor(fallback, item);
    return fallback;
}

} // namespace

void CDlgTradeEmbedded::QueryMaxOpenVolume(bool placeholders)
{
    // Blanks the open counts before asking, so that older figures are not read as the answer to
    // this query; with false the present text stays.
    if (placeholders) {
        m_stcOpenBuy.SetPartText(0, "买开 --");
        m_stcOpenSell.SetPartText(0, "卖开 --");
    }
    OrderFamily::QueryMaxOpenAt(*this, m_editPrice);
}

void CDlgTradeEmbedded::OnBtnQueryMaxOpen()
{
    QueryMaxOpenVolume(false);
}

bool CDlgTradeEmbedded::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& reply)
{
    // The base class goes first because ShowMaxOpenCounts reads the panel's members, not the
    // reply.
    CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, reply);
    ShowMaxOpenCounts();
    return true;
}

void CDlgTradeEmbedded::ShowMaxOpenCounts()
{
    m_stcOpenBuy.SetPartText(0, "买开 --");
    m_stcOpenSell.SetPartText(0, "卖开 --");
    m_stcCloseShort.SetPartText(0, "可平 --");
    m_stcCloseLong.SetPartText(0, "可平 -- ");
    if (m_jsContract.isNull())
        return;
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    const bool today = contracts != nullptr && contracts->IsShfeStyleContract(m_jsContract);
    // Before the first answer the openable quantities are not known.
    if (m_iMaxOpenBuy >= 0)
        m_stcOpenBuy.SetPartText(0, FormatText("买开≤%d ", m_iMaxOpenBuy));
    m_stcCloseShort.SetPartText(0, OrderFamily::ClosableText(true, today, m_iCloseShort, m_iCloseTodayShort));
    if (m_iMaxOpenSell >= 0)
        m_stcOpenSell.SetPartText(0, FormatText("卖开≤%d ", m_iMaxOpenSell));
    m_stcCloseLong.SetPartText(0, OrderFamily::ClosableText(true, today, m_iCloseLong, m_iCloseTodayLong));
}

bool CDlgTradeEmbedded::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

void CDlgTradeEmbedded::UpdatePosition()
{
    ShowInfoLine();
    CZrDlgOrderPanelBase::UpdatePosition();
    const bool valid = !m_jsContract.isNull();
    // Copies taken after the base update, so the rules below judge by one set of numbers even if
    // dropping the row changes the members.
    const int closeLong = m_iCloseLong;
    const int closeShort = m_iCloseShort;

    bool working = false;
    if (valid) {
        // Asks with the hedged key, where ShowInfoLine asks for every hedge flag, so the line may
        // show an order that does not enable this button.
        const Json::Value orders = OrderFamily::CancellableOrders(*this, OrderFamily::HedgedContractKey(*this));
        working = orders.isArray() && !orders.empty();
    }
    Enable(m_btnCancelAll, valid && working);
    Enable(m_btnBuy, valid);
    Enable(m_btnSell, valid);
    // The buttons and titles start from the state without a chosen row; the branch below changes
    // them only while that row still has something to close.
    ShowTradeTitles(false);
    // Reversing needs one side held, not both and not neither.
    Enable(m_btnReverse, valid && ((closeLong > 0) != (closeShort > 0)));

    if (!m_jsSelPosition.isNull()) {
        // A long row is closed by selling. With a long row chosen and closeLong at 3, the buy
        // button is disabled and sell stays enabled; with closeLong at 0 the row is dropped and
        // the maximum is asked for again.
        const bool longRow = JsonGetString(m_jsSelPosition, "112", "").starts_with('0');
        if ((longRow ? closeLong : closeShort) <= 0) {
            PanelFamily::ForgetPosition(*this);
            QueryMaxOpenVolume(false);
        } else {
            Enable(longRow ? static_cast<CWnd&>(m_btnBuy) : static_cast<CWnd&>(m_btnSell), false);
            ShowTradeTitles(true);
            // With a row chosen, reversing is allowed even when both sides are held, which the
            // rule above refuses.
            Enable(m_btnReverse, valid);
        }
    }
    Enable(m_btnCloseAll, valid && (closeLong > 0 || closeShort > 0));
    ShowMaxOpenCounts();
    RefreshPrices();
}

void CDlgTradeEmbedded::ShowInfoLine()
{
    Json::Value shown;
    if (!m_jsContract.isNull()) {
        // Every hedge flag: the filter carries no "119".
        const Json::Value orders = OrderFamily::CancellableOrders(*this, MakeContractKey(m_jsContract));
        std::string newest;
        bool taken = false;
        for (const Json::Value& order : orders) {
            const std::string key = JsonGetString(order, "160", "") + JsonGetString(order, "159", "");
            if (!taken || newest.empty() || key > newest) {
                shown = order;
                newest = key;
                taken = true;
            }
        }
    }
    if (shown.isNull()) {
        ClearInfoLine();
        return;
    }

    m_bOrderShown = true;
    const COLORREF text = Colour("嵌入式下单板文字颜色", 0x202020);
    const COLORREF buy = Colour("买入交易下单按钮文字颜色", 0x0000FF);
    const COLORREF sell = Colour("卖出交易下单按钮文字颜色", 0x008000);
    const COLORREF up = Colour("价格涨颜色", 0x0000FF);
    const COLORREF flat = Colour("价格平颜色", 0x202020);
    const COLORREF down = Colour("价格跌颜色", 0x008000);
    const COLORREF quantity = Colour("数量文字颜色", 0x202020);
    const auto field = [&shown](const char* key) { return JsonGetString(shown, key, ""); };

    const bool buying = field("112").starts_with('0');
    m_stcInfo.SetColorText(0, buying ? " 买 " : " 卖 ", buying ? buy : sell);
    m_stcInfo.SetColorText(1, OffsetFlagText(FirstCode(field("117"))) + " ", text);
    const char32_t priceType = FirstCode(field("40"));
    if (IsMarketPriceType(priceType)) {
        m_stcInfo.SetColorText(2, PriceTypeText(priceType) + " ", flat);
    } else {
        const double limit = TextToDouble(field("129"));
        const int against = OrderFamily::AgainstLastPrice(*this, limit);
        const COLORREF colour = against > 0 ? up : (against < 0 ? down : flat);
        m_stcInfo.SetColorText(2, DoubleToText(limit, m_iDeci) + " ", colour);
    }
    m_stcInfo.SetColorText(3, field("130") + "手 ", quantity);
    m_stcInfo.SetColorText(4, field("157"), text);
    m_stcInfo.Invalidate();
}

void CDlgTradeEmbedded::ClearInfoLine()
{
    // The flag must fall before ShowMarginText is called, which returns at once while it is set
    // and would leave the line empty.
    m_bOrderShown = false;
    for (int part = 0; part < kInfoParts; ++part)
        m_stcInfo.SetPartText(part, "");
    ShowMarginText();
}

void CDlgTradeEmbedded::ShowMarginText()
{
    if (m_bOrderShown)
        return;
    // SetPartText carries no colour, so part 0 first gets the plain text colour in place of the
    // buy or sell colour an order may have left.
    m_stcInfo.SetColorText(0, "", Colour("嵌入式下单板文字颜色", 0x202020));
    m_stcInfo.SetPartText(0, OrderFamily::MarginText(*this));
    m_stcInfo.Invalidate();
}

void CDlgTradeEmbedded::MarginRateCB()
{
    ShowMarginText();
}
