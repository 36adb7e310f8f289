// The embedded fast pad's bottom line: the newest working order of the contract that can still
// be cancelled (side, offset, price, quantity, status, each in its own colour), or, without one,
// the margin of one contract.
#include <ZarnBars/DlgEmbedFastTrade.h>

#include <cmath>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Fills the bottom line in one pass each time it is called, keeping no state of its own.
// ShowInfoLine blanks the parts, fetches the contract's cancellable orders and lets NewestOrder
// pick one. That order's fields are read by numeric string keys and written part by part, with
// colours looked up afresh, so a theme change shows at the next call. With no order to show, the
// margin text takes the first part.
COLORREF Colour(const char* item, COLORREF fallback)
{
    ThemeColor(fallback, item);
    return fallback;
}

// A missing or empty field gives '\0', so callers can compare the result without checking the
// length.
char FirstChar(const Json::Value& order, const char* key)
{
    const std::string text = JsonGetString(order, key, "");
    return text.empty() ? '\0' : text[0];
}

// The newest order: the greatest date-then-time key; of equal keys the first stays.
const Json::Value* NewestOrder(const Json::Value& orders)
{
    // Returns a pointer into `orders`, so the caller must keep that value alive while using it.
    // The null test lets an order without date and time be chosen when it is the first.
    const Json::Value* newest = nullptr;
    std::string newestKey;
    for (const Json::Value& order : orders) {
        std::string key = JsonGetString(order, "160", "");
        key.append(JsonGetString(order, "159", ""));
        // Keys compare as text, character by character, which follows time only while dates and
        // times have a fixed width.
        if (newest == nullptr || key > newestKey) {
            newest = &order;
            newestKey = key;
        }
    }
    return newest;
}

} // namespace

void CDlgEmbedFastTrade::ShowInfoLine()
{
    if (m_stcInfo.GetSafeHwnd() == nullptr)
        return;
    const COLORREF text = Colour("嵌入式下单板文字颜色", 0);
    // All five parts are blanked first, because the margin fills only part 0 and would otherwise
    // stand beside the rest of an old order.
    for (int part = 0; part < 5; ++part)
        m_stcInfo.SetColorText(part, "", text);

    // Without a contract no key is made and the value stays null, which leads to the margin
    // branch. The local copy also keeps alive the order pointed to below.
    const Json::Value orders =
        m_jsContract.isNull() ? Json::Value() : OrderFamily::CancellableOrders(*this, MakeContractKey(m_jsContract));
    const Json::Value* order = (orders.isArray() || orders.isObject()) ? NewestOrder(orders) : nullptr;
    if (order == nullptr) {
        m_stcInfo.SetColorText(0, OrderFamily::MarginText(*this), text);
        return;
    }

    // Any code other than '0' is shown as a sell.
    const bool buy = FirstChar(*order, "112") == '0';
    m_stcInfo.SetColorText(0, buy ? " 买 " : " 卖 ",
                           buy ? Colour("买入交易下单按钮文字颜色", 0x0000FF) : Colour("卖出交易下单按钮文字颜色", 0x008000));
    // The cast keeps a byte above 127 from turning negative where char is signed.
    std::string offset = OffsetFlagText(static_cast<unsigned char>(FirstChar(*order, "117")));
    offset.append(" ");
    m_stcInfo.SetColorText(1, offset, text);

    const char type = FirstChar(*order, "40");
    const COLORREF flat = Colour("价格平颜色", 0x808080);
    // A market order has no limit price to compare, so the name of its price type stands there in
    // the neutral colour.
    if (IsMarketPriceType(static_cast<unsigned char>(type))) {
        std::string name = PriceTypeText(static_cast<unsigned char>(type));
        name.append(" ");
        m_stcInfo.SetColorText(2, name, flat);
    } else {
        const double price = TextToDouble(JsonGetString(*order, "129", ""));
        std::string shown = DoubleToText(price, m_iDeci);
        shown.append(" ");
        // Only the sign counts: positive takes the rise colour, negative the fall colour, and zero
        // stays neutral.
        const int against = OrderFamily::AgainstLastPrice(*this, price);
        COLORREF colour = flat;
        if (against > 0)
            colour = Colour("价格涨颜色", 0x0000FF);
        else if (against < 0)
            colour = Colour("价格跌颜色", 0x008000);
        m_stcInfo.SetColorText(2, shown, colour);
    }
    std::string quantity = JsonGetString(*order, "130", "");
    quantity.append("手 ");
    m_stcInfo.SetColorText(3, quantity, Colour("数量文字颜色", 0));
    m_stcInfo.SetColorText(4, JsonGetString(*order, "157", ""), text);
}
