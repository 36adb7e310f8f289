/*
 * Keeps condition orders per account, checks each new or changed document, and enters its order
 * through the engine once the last price meets the condition. Add and Modify pass through
 * Validate, store the record under m_mutex, announce the change and then call OnPrice; Control
 * calls it after a start. OnPrice picks and marks the running entries under the lock, enters their
 * orders after releasing it, and records each result in a second locked step. Entries are never
 * erased, a delete only changes "Status", so an id stays valid as long as the book lives.
 */
#include "ConditionOrderBook.h"

#include <cmath>
#include <memory>
#include <vector>

#include <ZarnHost/JsonFile.h>

#include "../engine/OrderPricing.h"
#include "../engine/RecordJson.h"

namespace Zarn::Host {

namespace {

// Text that is valid JSON but not an object, such as "[1]", is refused too, because the callers
// look members up by name.
bool ParseDocument(const std::string& text, Json::Value& out)
{
    std::string error;
    return ParseJsonText(text, out, error) && out.isObject();
}

// Only the first element of "ConditionList" is read. Validate checks the value and operator found
// here, and ConditionHolds later relies on that check.
const Json::Value& PriceCondition(const Json::Value& record)
{
    return Member(Element(Member(record, "ConditionList"), 0), "Price");
}

const Json::Value& OrderPart(const Json::Value& record)
{
    return Member(Member(Member(record, "OrderAction"), "SmartOrder"), "Order");
}

const Json::Value& EAccountOf(const Json::Value& account)
{
    return Member(account, "EAccountID");
}

std::string AccountIdOf(const Json::Value& account)
{
    return TextMember(EAccountOf(account), "AccountID");
}

// The price-category texts the condition-order dialogs write into "LimitPriceType", with the
// engine's price mode each one names. "对手价" is read with its "LimitPriceOffset" (below).
struct CategoryMode {
    const char* Text;
    const char* Mode;
};
// The whole text is compared, so a category that is the beginning of another, such as "挂单价" and
// "挂单价超一", cannot be mistaken for it, and the order of the rows does not matter.
constexpr CategoryMode kCategoryModes[] = {
    {"对手价超一", "2"},
    {"对手价超二", "3"},
    {"挂单价", "4"},
    {"挂单价超一", "j"},
    {"最新价", "5"},
    {"市价", "6"},
    {"即时成交撤销", "7"},
    {"即时成交剩余转限价", "8"},
    {"一档剩撤", "9"},
    {"一档剩转限", "a"},
    {"五档剩撤", "b"},
    {"五档剩转限", "c"},
    {"涨停价", "d"},
    {"跌停价", "e"},
    {"止损价", "g"},
    {"止盈价", "h"},
    {"停板价", "i"},
    {"市价剩余转限价", "o"},
    {"市价剩余撤销", "p"},
    {"限价FOK", "q"},
    {"市价FOK", "r"},
    {"对手方最优", "s"},
    {"本方最优", "t"},
    {"即时成交剩余撤销", "u"},
    {"最优五档即时成交剩余撤销", "v"},
    {"全额成交或撤销(深圳)", "w"},
};

// The engine's price mode ("40") for an order part's category. A one-character category is
// already a mode; the trigger price and a category no mode answers to take the limit price
// the document gives.
std::string PriceModeOf(const Json::Value& order)
{
    const std::string category = TextMember(order, "LimitPriceType");
    // The size is in bytes. A Chinese character takes three in UTF-8, so no category text is taken
    // for a mode here.
    if (category.size() == 1)
        return category;
    if (category == "对手价") {
        // Ticks beyond the opponent's price, as a number or its text.
        const Json::Value& offset = Member(order, "LimitPriceOffset");
        // The offset 1 and the text "1" both give mode "2", the same as "对手价超一". An offset other
        // than 0, 1 or 2 has no mode of its own and falls back to the limit price, "0".
        const std::string ticks = offset.isIntegral() ? std::to_string(offset.asInt64()) : TextMember(order, "LimitPriceOffset");
        if (ticks.empty() || ticks == "0")
            return "1";
        if (ticks == "1")
            return "2";
        if (ticks == "2")
            return "3";
        return "0";
    }
    for (const CategoryMode& c : kCategoryModes)
        if (category == c.Text)
            return c.Mode;
    return "0";
}

} // namespace

ConditionOrderBook::ConditionOrderBook(TradingEngine& engine) : m_engine(engine) {}

// Builds the account wrapper the engine expects around the bare id. The account "123" is bound as
// "ZC123" while it is logged in.
std::string ConditionOrderBook::BindingOf(const Json::Value& eaccountId) const
{
    Json::Value account(Json::objectValue);
    account["EAccountID"] = eaccountId;
    if (!eaccountId.isObject() || !m_engine.IsLoggedIn(account))
        return {};
    return "ZC" + TextMember(eaccountId, "AccountID");
}

void ConditionOrderBook::Announce(const Json::Value& eaccountId)
{
    m_engine.Publish(58007047, eaccountId);
}

// Checks a request without changing the book. On success `document` holds the parsed text and
// `contract` points into the engine's catalogue; on failure `why` holds the reason, and the other
// two may be only partly filled.
int ConditionOrderBook::Validate(const Json::Value& account, const Json::Value& wrapper, Json::Value& document,
                                 const Contract** contract, std::string* why) const
{
    auto fail = [&](const char* text) {
        *why = text;
        return kBadRequest;
    };
    // The login test has to come before the binding test: BindingOf gives "" for an account that
    // is not logged in, and an empty "bindID" would then match it.
    if (!account.isObject() || !m_engine.IsLoggedIn(account)) {
        *why = "账户未登录";
        return kNotLoggedIn;
    }
    // The binding names the account the request is for; a request for another one is refused.
    if (TextMember(wrapper, "bindID") != BindingOf(EAccountOf(account)))
        return fail("云端账户绑定不符");
    if (!ParseDocument(TextMember(wrapper, "conditionValue"), document))
        return fail("条件单内容无效");
    const Json::Value& key = Element(Member(document, "Contracts"), 0);
    *contract = m_engine.Catalogue().Find(TextMember(key, "ExchangeCode"), TextMember(key, "ContractCode"));
    if (*contract == nullptr)
        return fail("合约不存在");
    const Json::Value& price = PriceCondition(document);
    std::string op = TextMember(price, "Operator");
    if (!Member(price, "Value").isNumeric() || (op != "<=" && op != ">="))
        return fail("触发条件无效");
    const Json::Value& order = OrderPart(document);
    std::string direction = TextMember(order, "Direction");
    const Json::Value& volume = Member(order, "Volume");
    // isInt64 is asked first, so asInt64 is not called on a text or a fraction. OrderOf later
    // converts the same member without checking it again.
    if (!volume.isInt64() || volume.asInt64() <= 0 || volume.asInt64() > kMaxOrderVolume ||
        (direction != "0" && direction != "1"))
        return fail("委托内容无效");
    return kAccepted;
}

// The reply carries the code as text under "1" in either case, but "ConditionID" only when the
// order was stored.
int ConditionOrderBook::Add(const Json::Value& account, const Json::Value& wrapper, Json::Value& reply)
{
    Json::Value document;
    const Contract* k = nullptr;
    std::string why;
    int code = Validate(account, wrapper, document, &k, &why);
    reply = Json::Value(Json::objectValue);
    reply["1"] = std::to_string(code);
    reply["2"] = code == kAccepted ? "条件单已提交" : why;
    if (code != kAccepted)
        return code;
    {
        std::lock_guard lock(m_mutex);
        Entry e;
        e.AccountId = AccountIdOf(account);
        e.EAccountId = EAccountOf(account);
        e.Instrument = k;
        e.Record = document;
        // The id is read, stored in the record and advanced under one lock, so two simultaneous
        // calls cannot get the same one.
        e.Record["ConditionID"] = m_nextId;
        e.Record["Type"] = TextMember(wrapper, "type").empty() ? "1" : TextMember(wrapper, "type");
        e.Record["Status"] = std::to_string(kConditionRunning);
        e.Record["StatusMsg"] = "";
        reply["ConditionID"] = m_nextId;
        m_entries.emplace(m_nextId++, std::move(e));
    }
    // The lock has been released by now, so the announcement and the order entry that OnPrice may
    // start run without it.
    Announce(EAccountOf(account));
    OnPrice(*k); // a condition that already holds triggers at once
    return kAccepted;
}

// Replaces the document of an order that is still running or paused. The order keeps its id and
// state, so a paused one stays paused and the OnPrice call at the end passes over it.
int ConditionOrderBook::Modify(const Json::Value& account, const Json::Value& wrapper, int conditionId, Json::Value& reply)
{
    Json::Value document;
    const Contract* k = nullptr;
    std::string why;
    int code = Validate(account, wrapper, document, &k, &why);
    reply = Json::Value(Json::objectValue);
    if (code == kAccepted) {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(conditionId);
        int status = it != m_entries.end() ? std::atoi(it->second.Record["Status"].asCString()) : 0;
        // The codes are ordered: everything above kConditionPaused is triggered or finished. An
        // order of another account gets the same answer as an id that does not exist.
        if (it == m_entries.end() || it->second.AccountId != AccountIdOf(account) || status > kConditionPaused) {
            code = kNoSuchOrder;
            why = "条件单不存在或已结束";
        } else {
            // The new record is put together in a copy because the kept members still have to be
            // read from the old one.
            Json::Value record = document;
            for (const char* keep : {"ConditionID", "Type", "Status", "StatusMsg"})
                record[keep] = it->second.Record[keep];
            it->second.Record = record;
            it->second.Instrument = k;
        }
    }
    reply["1"] = std::to_string(code);
    reply["2"] = code == kAccepted ? "条件单已修改" : why;
    reply["ConditionID"] = conditionId;
    if (code != kAccepted)
        return code;
    Announce(EAccountOf(account));
    OnPrice(*k);
    return kAccepted;
}

int ConditionOrderBook::Control(const Json::Value& account, int op, int conditionId)
{
    const Contract* k = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(conditionId);
        if (it == m_entries.end() || it->second.AccountId != AccountIdOf(account) || !m_engine.IsLoggedIn(account))
            return kNoSuchOrder;
        // A reference into the stored record, so the assignments in the switch change the order
        // itself. An unknown op returns before anything is written.
        Json::Value& status = it->second.Record["Status"];
        int now = std::atoi(status.asCString());
        if (now > kConditionPaused)
            return kNoSuchOrder; // triggered, completed or deleted orders stay as they are
        switch (op) {
        case 0: status = std::to_string(kConditionRunning); break;
        case 1: status = std::to_string(kConditionPaused); break;
        case 2: status = std::to_string(kConditionDeleted); break;
        default: return kBadRequest;
        }
        // Taken under the lock, because Modify can move the order to another contract.
        k = it->second.Instrument;
    }
    Announce(EAccountOf(account));
    // The price may have met the condition while the order was paused, so a started order is
    // tested at once instead of at the next price.
    if (op == 0)
        OnPrice(*k);
    return kAccepted;
}

// Both filters apply together when both are given. Finished and deleted orders are listed as well,
// since "Status" is not looked at.
Json::Value ConditionOrderBook::Query(const Json::Value& account, const Json::Value& request) const
{
    std::lock_guard lock(m_mutex);
    Json::Value out(Json::arrayValue);
    std::string id = AccountIdOf(account);
    if (!account.isObject() || !m_engine.IsLoggedIn(account))
        return out;
    const Json::Value& contracts = Member(request, "Contracts");
    const Json::Value& wantedId = Member(request, "ConditionID");
    const bool byId = wantedId.isIntegral();
    for (const auto& [cid, e] : m_entries) {
        if (e.AccountId != id)
            continue;
        // An integral id too large for 64 signed bits matches nothing; it does not turn the
        // request into one for all orders.
        if (byId && !(wantedId.isInt64() && wantedId.asInt64() == cid))
            continue;
        if (contracts.isArray() && !contracts.empty()) {
            bool wanted = false;
            for (const Json::Value& c : contracts)
                wanted = wanted || (TextMember(c, "ContractCode") == e.Instrument->Code &&
                                    TextMember(c, "ExchangeCode") == e.Instrument->Exchange);
            if (!wanted)
                continue;
        }
        out.append(e.Record);
    }
    return out;
}

bool ConditionOrderBook::ConditionHolds(const Entry& e) const
{
    std::int64_t last = m_engine.LastPrice(*e.Instrument);
    // A last price of 0 counts as no price. Without this test, a "<=" condition with a positive
    // target would hold at once.
    if (last == 0)
        return false;
    const Json::Value& price = PriceCondition(e.Record);
    // Both sides are compared as scaled integers, so a price equal to the target meets either
    // operator without rounding differences.
    std::int64_t target = e.Instrument->ToScaled(Member(price, "Value").asDouble());
    return Member(price, "Operator").asString() == "<=" ? last <= target : last >= target;
}

// Translates the document's order part into the engine's numbered fields. It runs at the moment of
// triggering, so the choice between today's and earlier lots rests on the positions held then.
Json::Value ConditionOrderBook::OrderOf(const Entry& e) const
{
    const Contract& k = *e.Instrument;
    const Json::Value& src = OrderPart(e.Record);
    const Json::Value& ext = Member(src, "ExtRawData");
    Json::Value o(Json::objectValue);
    o["54"] = k.Exchange;
    o["63"] = k.Code;
    o["112"] = TextMember(src, "Direction");
    o["130"] = std::to_string(Member(src, "Volume").asInt64());
    std::string hedge = TextMember(ext, "119");
    o["119"] = hedge.empty() ? "1" : hedge;
    std::string offset = TextMember(src, "OffsetFlag");
    // Any flag other than empty or "0" is a close. Which kind of close is worked out below, not
    // taken from the document.
    if (offset.empty() || offset == "0") {
        o["117"] = "0";
    } else {
        // A close where the exchange tells today from earlier positions: today's lots when the
        // earlier ones do not cover the volume.
        Json::Value filter(Json::objectValue);
        filter["54"] = k.Exchange;
        filter["63"] = k.Code;
        filter["119"] = o["119"];
        // A close reduces the position on the opposite side, so an order with direction "0" looks
        // for positions with "1".
        filter["112"] = o["112"].asString() == "0" ? "1" : "0";
        filter["742"] = "1";
        Json::Value account(Json::objectValue);
        account["EAccountID"] = e.EAccountId;
        std::int64_t earlier = 0;
        for (const Json::Value& r : m_engine.QueryPositions(account, filter))
            earlier += std::atoll(r["137"].asCString());
        // With 3 earlier lots and a volume of 5, a contract that tells the two apart gets "2" for
        // the whole order; with a volume of 3 it gets "1".
        o["117"] = k.CloseTodayDistinct && earlier < Member(src, "Volume").asInt64() ? "2" : "1";
    }
    // Modes priced from the book ignore the text; the priced ones ("0", stop, FOK) need it.
    o["40"] = PriceModeOf(src);
    o["129"] = TextMember(src, "LimitPrice");
    o["41"] = "3";
    o["42"] = "1";
    return o;
}

// Works in two phases, so the lock taken for picking the orders is not held while they are
// entered.
void ConditionOrderBook::OnPrice(const Contract& contract)
{
    // Holds copies, so nothing in the second phase depends on a reference into the map taken under
    // the earlier lock.
    struct Fire {
        int Id;
        Json::Value Account;
        Json::Value Order;
    };
    std::vector<Fire> fire;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, e] : m_entries) {
            // Contracts are compared by address, so the caller must pass the catalogue's own
            // object; a copy with the same code would trigger nothing.
            if (e.Instrument != &contract || e.Record["Status"].asString() != std::to_string(kConditionRunning))
                continue;
            if (!ConditionHolds(e))
                continue;
            // Set before the lock is released: another OnPrice call then passes over this order,
            // so it is not entered twice, and Control and Modify refuse to touch it.
            e.Record["Status"] = std::to_string(kConditionTriggered);
            Json::Value account(Json::objectValue);
            account["EAccountID"] = e.EAccountId;
            fire.push_back({id, account, OrderOf(e)});
        }
    }
    for (const Fire& f : fire) {
        Json::Value reply;
        int verdict = m_engine.InsertOrder(reply, f.Account, f.Order);
        {
            std::lock_guard lock(m_mutex);
            // The entry is looked up again by id. at() finds it because entries stay in the map.
            Entry& e = m_entries.at(f.Id);
            // The engine's verdict decides the final state: accepted gives kConditionCompleted,
            // any other code kConditionFailed, with the engine's message kept in "StatusMsg".
            e.Record["Status"] = std::to_string(verdict == kAccepted ? kConditionCompleted : kConditionFailed);
            e.Record["StatusMsg"] = reply["2"];
            e.Record["OrderRef"] = reply["5"];
        }
        Announce(f.Account["EAccountID"]);
    }
}

} // namespace Zarn::Host
