/*
 * Turns position rows into order requests for closing, reversing and locking, and turns orders
 * into the text lines shown before they are sent. The builders read each row through Text and
 * shape their closing or locking orders in OrderFor; ReverseOrders builds on CloseOrders. Nothing
 * is sent from here and no state is kept, so the same rows and options give the same requests.
 */
#include <KVCtrls/OrderRequests.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/TextFormat.h>

#include "TextCat.h"

#include <algorithm>

namespace KVCtrls {

namespace {

// Reads a field as text whether it was stored as text or as a number, so 5 and "5" compare equal.
// A missing field, another type or a record that is not an object gives an empty text.
std::string Text(const Json::Value& record, const char* key)
{
    const Json::Value& v = record.isObject() ? record[key] : Json::Value::nullSingleton();
    return v.isString() ? v.asString() : (v.isNumeric() ? v.asString() : std::string());
}

int Quantity(const Json::Value& row, const char* key)
{
    return TextToInt(Text(row, key));
}

// The cast to unsigned char keeps a byte above 127 from being sign-extended into a huge code; an
// empty text gives 0.
char32_t First(const std::string& text)
{
    return text.empty() ? U'\0' : static_cast<unsigned char>(text[0]);
}

// The contract fields and hedge flag come from the row, the price and price type from the options.
// An absent price stays empty, which lets PositionAction fill it in later.
Json::Value OrderFor(const Json::Value& row, const std::string& direction, const std::string& offset,
                     int volume, const Json::Value& options)
{
    Json::Value order(Json::objectValue);
    order[FID_EXCHANGE] = Text(row, FID_EXCHANGE);
    order[FID_CONTRACT] = Text(row, FID_CONTRACT);
    order[FID_DIRECTION] = direction;
    order[FID_OFFSET_FLAG] = offset;
    const std::string priceType = Text(options, FID_PRICE_TYPE);
    order[FID_PRICE_TYPE] = priceType.empty() ? "1" : priceType;
    order[FID_PRICE] = Text(options, FID_PRICE);
    order[FID_VOLUME] = IntToText(volume);
    const std::string hedge = Text(row, FID_HEDGE_FLAG);
    order[FID_HEDGE_FLAG] = hedge.empty() ? "1" : hedge;
    order[FID_TIME_CONDITION] = "3";
    order[FID_VOLUME_CONDITION] = "1";
    return order;
}

} // namespace

// Exchange and contract must agree. The other three fields narrow the match only when the item
// carries a non-empty value, so an item with just a contract matches both its long and its short
// rows.
bool PositionMatches(const Json::Value& row, const Json::Value& item)
{
    if (!row.isObject() || !item.isObject())
        return false;
    for (const char* key : {FID_EXCHANGE, FID_CONTRACT})
        if (Text(row, key) != Text(item, key))
            return false;
    for (const char* key : {FID_HEDGE_FLAG, FID_DIRECTION, FID_POSITION_DATE})
        if (item.isMember(key) && !Text(item, key).empty() && Text(row, key) != Text(item, key))
            return false;
    return true;
}

Json::Value CloseOrders(const Json::Value& rows, const Json::Value& options)
{
    Json::Value orders(Json::arrayValue);
    if (!rows.isArray())
        return orders;
    for (const Json::Value& row : rows) {
        // The closable quantity is used, not the held one: a row holding 5 with 3 closable gives a
        // close of 3, and a row with none closable gives no order.
        int closable = Quantity(row, FID_CLOSABLE_VOLUME);
        if (closable <= 0)
            continue;
        orders.append(OrderFor(row, OppositeDirection(Text(row, FID_DIRECTION)),
                               CloseFlagForPosition(Text(row, FID_POSITION_DATE)), closable, options));
    }
    return orders;
}

// The result holds all closes first and then as many opens in the same sequence. PositionAction
// splits the array in the middle and depends on this layout.
Json::Value ReverseOrders(const Json::Value& rows, const Json::Value& options)
{
    Json::Value orders = CloseOrders(rows, options);
    // Fixed before the loop, because each append makes the array longer.
    const Json::ArrayIndex closes = orders.size();
    for (Json::ArrayIndex i = 0; i < closes; ++i) {
        // The direction stays as it is: closing a long position sells, and opening the opposite
        // short position sells too.
        Json::Value open = orders[i];
        open[FID_OFFSET_FLAG] = "0";
        orders.append(open);
    }
    return orders;
}

Json::Value LockOrders(const Json::Value& rows, const Json::Value& options)
{
    Json::Value orders(Json::arrayValue);
    if (!rows.isArray())
        return orders;
    // Held quantity per side and hedge flag; the first row of each gives the contract.
    struct Side {
        Json::Value row;
        int held = 0;
    };
    std::vector<Side> sides;
    for (const Json::Value& row : rows) {
        int held = Quantity(row, FID_POSITION_VOLUME);
        if (held <= 0)
            continue;
        // Contract, direction and hedge flag together form the group. Rows of 2 and 3 that agree
        // on these become one locking order of 5.
        auto it = std::find_if(sides.begin(), sides.end(), [&](const Side& s) {
            return Text(s.row, FID_DIRECTION) == Text(row, FID_DIRECTION) &&
                   Text(s.row, FID_HEDGE_FLAG) == Text(row, FID_HEDGE_FLAG) &&
                   Text(s.row, FID_CONTRACT) == Text(row, FID_CONTRACT);
        });
        if (it == sides.end())
            sides.push_back({row, held});
        else
            it->held += held;
    }
    for (const Side& s : sides)
        orders.append(OrderFor(s.row, OppositeDirection(Text(s.row, FID_DIRECTION)), "0", s.held, options));
    return orders;
}

// Gives one line per order in the order of the array, or no lines when the input is not an array.
std::vector<std::string> ConfirmLines(const Json::Value& orders)
{
    std::vector<std::string> lines;
    if (!orders.isArray())
        return lines;
    for (const Json::Value& order : orders) {
        // A typed price shows as it is; a price mode by its name.
        std::string price = Text(order, FID_PRICE);
        // When the mode has no name either, the line shows "--" in place of the price.
        if (!IsNumeric(price))
            price = PriceModeText(Text(order, FID_PRICE_TYPE));
        std::string line = Cat({DirectionText(First(Text(order, FID_DIRECTION))), " ",
                                OffsetFlagText(First(Text(order, FID_OFFSET_FLAG))), " ", Text(order, FID_CONTRACT), " ",
                                Text(order, FID_VOLUME), "手 价格 ", price.empty() ? std::string("--") : price, " ",
                                HedgeFlagText(First(Text(order, FID_HEDGE_FLAG)))});
        lines.push_back(line);
    }
    return lines;
}

std::string CancelLine(const Json::Value& order)
{
    return Cat({"撤单 ", Text(order, FID_CONTRACT), " ", DirectionText(First(Text(order, FID_DIRECTION))), " ",
                OffsetFlagText(First(Text(order, FID_OFFSET_FLAG))), " ", Text(order, FID_VOLUME), "手 @",
                Text(order, FID_PRICE)});
}

} // namespace KVCtrls
