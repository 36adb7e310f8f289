// The user's own items on the ladder: positions, cancellable orders and cloud condition orders,
// each rebuilt from the host's lists by price onto the nearest row, and summed in the totals.
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/ZRXEngineI.h>

namespace {

std::string Text(const Json::Value& item, const char* key) { return JsonGetString(item, key, ""); }

// Closable comes first: 3 closable of 5 held gives "3/5". Two 32-bit numbers with signs, the slash
// and the terminator need at most 24 bytes.
std::string HeldText(std::int32_t closable, std::int32_t held)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", closable, held);
    return text;
}

// A short position text is drawn in the bold font; a long one would not fit it.
std::uint8_t FitsBold(const std::string& text, double scale)
{
    // Counts bytes, which equal characters here because the text holds only digits, a slash and
    // perhaps minus signs.
    return static_cast<long>(text.size()) < ScaledSize(10, scale) ? 1 : 0;
}

// Objects are let through as well because iterating a Json::Value visits the members of either
// kind; a null result is turned away.
bool IsList(const Json::Value& v) { return v.isArray() || v.isObject(); }

} // namespace

// Flags 2 and 8 say that a long or short position is present; 1 and 9 only choose the bold font
// for its text. The texts themselves stay, since a cleared flag already keeps DrawTotalsCell from
// drawing them.
void CFastMouseGrid::ClearPositions()
{
    m_totals.longHeld = m_totals.longClosable = m_totals.shortClosable = m_totals.shortHeld = 0;
    m_totals.flags[1] = m_totals.flags[2] = m_totals.flags[8] = m_totals.flags[9] = 0;
    m_positionRows.clear();
    for (FastMouseGridRow& row : m_rows) {
        // FillPositions sets the flag together with the amounts, so a row without the flag has no
        // amounts to reset.
        if (row.flags[2]) {
            row.longHeld = row.longClosable = 0;
            row.flags[1] = row.flags[2] = 0;
        }
        if (row.flags[8]) {
            row.shortClosable = row.shortHeld = 0;
            row.flags[8] = row.flags[9] = 0;
        }
    }
}

// Flags 3 and 7 mark pending buys and sells. FillHang adds to the row amounts, so without this
// reset each refill would count the same orders again.
void CFastMouseGrid::ClearHang()
{
    m_totals.buyPending = m_totals.sellPending = 0;
    m_totals.flags[3] = m_totals.flags[7] = 0;
    for (FastMouseGridRow& row : m_rows) {
        if (row.flags[3]) {
            row.buyPending = 0;
            row.flags[3] = 0;
        }
        if (row.flags[7]) {
            row.sellPending = 0;
            row.flags[7] = 0;
        }
    }
}

// Flags 0 and 10 mark the long and short condition orders; the flag tells which rows
// FillConditions wrote to.
void CFastMouseGrid::ClearConditions()
{
    m_totals.longConditionTotal = m_totals.shortConditionTotal = 0;
    m_totals.flags[0] = m_totals.flags[10] = 0;
    for (FastMouseGridRow& row : m_rows) {
        if (row.flags[0]) {
            row.flags[0] = 0;
            row.longConditionLast = row.longConditionTotal = 0;
        }
        if (row.flags[10]) {
            row.flags[10] = 0;
            row.shortConditionTotal = row.shortConditionLast = 0;
        }
    }
}

// Clears before its early returns, so a missing contract or an unusable result leaves no old
// positions on the ladder. Unlike FillHang and FillConditions, it takes its totals from the whole
// list.
void CFastMouseGrid::FillPositions()
{
    ClearPositions();
    if (m_contract.isNull())
        return;
    Json::Value filter = MakeContractKey(m_contract);
    filter["119"] = std::string(1, m_hedgeFlag);
    Json::Value list;
    GetZRXEngineSvc()->QueryPositions(list, m_account, filter, Json::Value());
    if (!IsList(list))
        return;

    std::int32_t longHeld = 0, longClosable = 0, shortHeld = 0, shortClosable = 0;
    for (const Json::Value& item : list) {
        const std::string direction = Text(item, "112");
        const std::int32_t held = TextToInt(Text(item, "135"));
        const std::int32_t closable = TextToInt(Text(item, "137"));
        if (direction == "0") {
            // Summed before the row is looked up, so a position whose price finds no row still
            // counts in the totals.
            longHeld += held;
            longClosable += closable;
        } else if (direction == "1") {
            shortHeld += held;
            shortClosable += closable;
        }
        const int r = NearestRow(TextToDouble(Text(item, "136")));
        if (r < 0)
            continue;
        FastMouseGridRow& row = m_rows[r];
        // Two positions on the same row enter that row twice, so the list can hold duplicates.
        m_positionRows.push_back(r);
        if (direction == "0") {
            // Several positions can land on one row and are added up: 3/5 and then 1/2 make 4/7,
            // and the text is rebuilt from the sums each time.
            row.longClosable += closable;
            row.longHeld += held;
            row.flags[2] = 1;
            const std::string text = HeldText(row.longClosable, row.longHeld);
            // Row texts are indexed by column id minus one.
            row.texts[kColLongPosition - 1].Set(text);
            row.flags[1] = FitsBold(text, m_scale);
        } else if (direction == "1") {
            row.shortClosable += closable;
            row.shortHeld += held;
            row.flags[8] = 1;
            const std::string text = HeldText(row.shortClosable, row.shortHeld);
            row.texts[kColShortPosition - 1].Set(text);
            row.flags[9] = FitsBold(text, m_scale);
        }
        const std::string date = Text(item, "742");
        // Keeps only the first byte, or 0 for an empty text; when several positions share a row,
        // the last one in the list decides.
        row.positionDate = date.empty() ? 0 : static_cast<unsigned char>(date[0]);
    }

    if (longHeld > 0 || longClosable > 0) {
        m_totals.longHeld = longHeld;
        m_totals.longClosable = longClosable;
        m_totals.flags[2] = 1;
        const std::string text = HeldText(longClosable, longHeld);
        // Totals texts have an order of their own, which DrawTotalsCell relies on: 0 and 7 for
        // conditions, 1 and 6 for positions, 2 and 5 for pending orders.
        m_totals.texts[1].Set(text);
        m_totals.flags[1] = FitsBold(text, m_scale);
    }
    if (shortHeld > 0 || shortClosable > 0) {
        m_totals.shortHeld = shortHeld;
        m_totals.shortClosable = shortClosable;
        m_totals.flags[8] = 1;
        const std::string text = HeldText(shortClosable, shortHeld);
        m_totals.texts[6].Set(text);
        m_totals.flags[9] = FitsBold(text, m_scale);
    }
}

// Shows what is still pending of the orders that can be cancelled, summed per row and side. The
// early return comes after the clearing, so without an account manager or contract the columns end
// up empty.
void CFastMouseGrid::FillHang()
{
    ClearHang();
    if (!GetEntityAccountMgrSvc() || m_contract.isNull())
        return;
    Json::Value filter = MakeContractKey(m_contract);
    filter["119"] = std::string(1, m_hedgeFlag);
    Json::Value options;
    options["CanBeCancelled"] = true;
    Json::Value list;
    GetZRXEngineSvc()->QueryOrders(list, m_account, filter, options);

    // The totals are the market-priced orders plus what lands on the rows.
    std::int32_t buy = 0, sell = 0;
    if (IsList(list)) {
        for (const Json::Value& item : list) {
            // The pending amount is a difference of two fields: 10 in the first and 4 in the
            // second leave 6.
            const std::int32_t pending = TextToInt(Text(item, "130")) - TextToInt(Text(item, "113"));
            const std::string direction = Text(item, "112");
            const std::string priceType = Text(item, "40");
            // A market-priced order has no price to place it on a row, so it goes into the totals
            // only; here a direction other than "0" counts as a sell.
            if (!priceType.empty() && IsMarketPriceType(static_cast<unsigned char>(priceType[0]))) {
                (direction == "0" ? buy : sell) += pending;
                continue;
            }
            const int r = NearestRow(TextToDouble(Text(item, "129")));
            // An order that finds no row is left out of the totals too.
            if (r < 0)
                continue;
            FastMouseGridRow& row = m_rows[r];
            if (direction == "0") {
                row.buyPending += pending;
                // The flag is set even when the amount is 0, whereas the totals below raise theirs
                // only for a sum other than 0.
                row.flags[3] = 1;
                row.texts[kColBuyPending - 1].Set(std::to_string(row.buyPending));
                buy += pending;
            } else if (direction == "1") {
                row.sellPending += pending;
                row.flags[7] = 1;
                row.texts[kColSellPending - 1].Set(std::to_string(row.sellPending));
                sell += pending;
            }
        }
    }

    m_totals.buyPending = buy;
    m_totals.sellPending = sell;
    if (buy != 0) {
        m_totals.flags[3] = 1;
        m_totals.texts[2].Set(std::to_string(buy));
    }
    if (sell != 0) {
        m_totals.flags[7] = 1;
        m_totals.texts[5].Set(std::to_string(sell));
    }
}

// Places each condition order on the row nearest its trigger price and sorts it by the position
// side it affects, not by buy or sell. Clearing first means that a missing manager or account
// leaves the columns empty.
void CFastMouseGrid::FillConditions()
{
    ClearConditions();
    auto manager = GetEntityAccountMgrSvc();
    if (!manager)
        return;
    Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> account;
    if (!manager->GetAccount(account, m_account["EAccountID"]) || !account)
        return;
    // The totals are what lands on the rows.
    std::int32_t longTotal = 0, shortTotal = 0;
    if (!m_contract.isNull()) {
        Json::Value contract;
        contract["ContractCode"] = m_contract["ContractCode"];
        contract["ExchangeCode"] = m_contract["ExchangeCode"];
        Json::Value request;
        request["Contracts"].append(contract);
        Json::Value list;
        account->QueryConditionOrders(list, request, 0, 0);
        if (IsList(list)) {
            for (const Json::Value& item : list) {
                const int status = TextToInt(Text(item, "Status"));
                // Only statuses 20 to 23, both included, are shown.
                if (status < 20 || status > 23)
                    continue;
                const Json::Value& order = item["OrderAction"]["SmartOrder"]["Order"];
                if (order.isNull())
                    continue;
                // Only the first condition decides the row. The item is const, so looking up an
                // absent member yields null instead of adding it, and a price that is not a number
                // is looked up as 0.0.
                const Json::Value& price = item["ConditionList"][0]["Price"]["Value"];
                const int r = NearestRow(price.isNumeric() ? price.asDouble() : 0.0);
                if (r < 0)
                    continue;
                FastMouseGridRow& row = m_rows[r];
                const std::int32_t volume = JsonGetInt(order, "Volume", 0);
                const bool open = Text(order, "OffsetFlag") == "0";
                const std::string direction = Text(order, "Direction");
                // Checked before the row is touched, so an order with another direction leaves
                // neither a flag nor an amount.
                if (direction != "0" && direction != "1")
                    continue;
                // Opening with "0" or closing with the opposite direction concerns the long side.
                // A closing order with direction "1" compares false with false and gives long; a
                // closing order with direction "0" gives short.
                const bool longSide = open == (direction == "0");
                const char* format = open ? (longSide ? "开多仓%d" : "开空仓%d") : (longSide ? "平多仓%d" : "平空仓%d");
                if (longSide) {
                    row.longConditionLast = volume;
                    row.longConditionTotal += volume;
                    row.flags[0] = 1;
                    // The row's text shows the latest order alone, while the row total adds them
                    // all: volumes 2 and then 3 show 3 in the text and leave 5 in
                    // longConditionTotal.
                    row.texts[kColLongCondition - 1].Set(FormatText(format, volume));
                    longTotal += volume;
                } else {
                    row.shortConditionTotal += volume;
                    row.flags[10] = 1;
                    row.shortConditionLast = volume;
                    row.texts[kColShortCondition - 1].Set(FormatText(format, volume));
                    shortTotal += volume;
                }
            }
        }
    }
    m_totals.longConditionTotal = longTotal;
    m_totals.shortConditionTotal = shortTotal;
    // A sum of 0 leaves the flag cleared, so the totals cell stays blank instead of showing a
    // zero.
    if (longTotal != 0) {
        m_totals.flags[0] = 1;
        m_totals.texts[0].Set(std::to_string(longTotal));
    }
    if (shortTotal != 0) {
        m_totals.flags[10] = 1;
        m_totals.texts[7].Set(std::to_string(shortTotal));
    }
}
