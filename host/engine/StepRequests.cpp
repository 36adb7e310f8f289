// Requests by step identifier and their replies. A reply travels as step data (58007160):
// {"RawContent": [record, ...]}, every record carrying the reply header "3" function, "1" code
// (negative = failure), "5" request number and "2" text, followed by its own members.
#include "OrderPricing.h"
#include "RecordJson.h"
#include "TradingEngine.h"

namespace Zarn::Host {

namespace {

// The items of a request: the objects of an array (its null elements skipped) or one object.
std::vector<Json::Value> Items(const Json::Value& items)
{
    // A lone object becomes a list of one. Null, text, an empty array or an array without objects
    // all give an empty list, which StepReply answers for 6100 and 6119 with its empty-request
    // failure.
    std::vector<Json::Value> list;
    if (items.isArray()) {
        for (const Json::Value& i : items)
            if (i.isObject())
                list.push_back(i);
    } else if (items.isObject()) {
        list.push_back(items);
    }
    return list;
}

// The header is written over the copied record, so a record's own "3", "1", "5" or "2" is
// replaced. A record that is not an object contributes nothing but the header.
Json::Value WithHeader(const Json::Value& header, const Json::Value& record)
{
    Json::Value r = record.isObject() ? record : Json::Value(Json::objectValue);
    for (const char* key : {"3", "1", "5", "2"})
        r[key] = header[key];
    return r;
}

} // namespace

// "54" selects the exchange account; its trading code and seat must then both equal the request's
// "52" and "161". An exchange on which the account has no entry fails the match.
bool TradingEngine::ExchangeAccountMatches(const TradingAccount& a, const Json::Value& item) const
{
    const ExchangeAccount* e = a.FindExchangeAccount(TextMember(item, "54"));
    return e != nullptr && e->TradingCode == TextMember(item, "52") && e->Seat == TextMember(item, "161");
}

// `out` receives just the request number and the step. The outcome, including a missing login,
// arrives in the announced 58007160 message, which the receiver pairs with the request through
// "5".
int TradingEngine::SendStepRequest(Json::Value& out, const Json::Value& account, int step, const Json::Value& items)
{
    std::int64_t requestNo;
    {
        // Numbering, the step itself and the queueing of its reply share one lock, so no other
        // thread can change the account between the login check and the answer.
        std::lock_guard lock(m_mutex);
        requestNo = m_nextRequestNo++;
        out = Json::Value(Json::objectValue);
        out["5"] = std::to_string(requestNo);
        out["3"] = std::to_string(step);
        TradingAccount* a = LoggedIn(account);
        Json::Value raw(Json::arrayValue);
        if (a == nullptr)
            raw.append(Header(step, kNotLoggedIn, requestNo, "账户未登录"));
        else
            raw = StepReply(*a, step, items, requestNo);
        Json::Value body(Json::objectValue);
        body["RawContent"] = raw;
        Announce(58007160, body);
    }
    // Flush runs after the lock is released because it calls the announcer, which must not run
    // while this thread holds m_mutex.
    Flush();
    return static_cast<int>(requestNo);
}

// Expects m_mutex held and a logged-in account. The Query methods lock m_mutex again on the same
// thread, which only a recursive mutex permits. They also look the account up anew, from the JSON
// that ToJson builds.
Json::Value TradingEngine::StepReply(TradingAccount& a, int step, const Json::Value& items, std::int64_t requestNo)
{
    Json::Value raw(Json::arrayValue);
    Json::Value ok = Header(step, 0, requestNo, "");
    // A bare success header goes first, then one record per row. Three positions thus give four
    // records, and an empty result still gives one, so the receiver can tell "nothing found" from
    // "no answer".
    auto records = [&](const Json::Value& list) {
        raw.append(ok);
        for (const Json::Value& r : list)
            raw.append(WithHeader(ok, r));
    };
    std::vector<Json::Value> list = Items(items);
    switch (step) {
    case 6012: // positions
        records(QueryPositions(a.ToJson(), Json::Value()));
        return raw;
    case 6013: // funds
        records(QueryFunds(a.ToJson()));
        return raw;
    case 6014: // working orders
        records(QueryOrders(a.ToJson(), Json::Value(), Json::Value()));
        return raw;
    case 6019: // trades
        records(QueryTrades(a.ToJson(), Json::Value()));
        return raw;
    case 6100: // exercise or abandon
        if (list.empty())
            break;
        raw = ExerciseReply(a, list.front(), requestNo);
        return raw;
    case 6102: { // exercisable quantity
        // An empty request or an unknown contract is no failure here: the reply is still a
        // success, with empty "54" and "63" and a quantity of "0".
        const Contract* k = list.empty() ? nullptr : m_catalogue.Find(TextMember(list[0], "54"), TextMember(list[0], "63"));
        std::string hedge = list.empty() ? "1" : TextMember(list[0], "119");
        // Only a long position can be exercised, hence Side::Buy. The position is looked up by
        // hedge flag too, and a missing flag counts as '1'.
        const Position* p = k != nullptr ? a.Positions.Find(*k, Side::Buy, hedge.empty() ? '1' : hedge[0]) : nullptr;
        Json::Value r(Json::objectValue);
        r["54"] = k != nullptr ? k->Exchange : "";
        r["63"] = k != nullptr ? k->Code : "";
        r["262"] = std::to_string(p != nullptr ? p->Closable() : 0);
        Json::Value data(Json::arrayValue);
        data.append(r);
        records(data);
        return raw;
    }
    case 6119: // self-hedge
        if (list.empty())
            break;
        raw = SelfHedgeReply(a, list.front(), requestNo);
        return raw;
    case 6125: { // self-hedge query
        raw.append(ok);
        for (const SelfHedge& s : m_selfHedges)
            if (s.AccountId == a.Id) {
                // The stored request item is echoed back under the header of this query, so "5"
                // carries the number of the query and not that of the original application.
                Json::Value r = WithHeader(ok, s.Item);
                r["Time"] = s.Time;
                raw.append(r);
            }
        return raw;
    }
    default:
        raw.append(Header(step, kBadRequest, requestNo, "不支持的功能号"));
        return raw;
    }
    // Reached only by the `break` of 6100 and 6119 on an empty list; the other cases return by
    // themselves.
    raw.append(Header(step, kBadRequest, requestNo, "请求内容为空"));
    return raw;
}

// Checks run from the contract to the account to the quantity, and the first failure is the one
// reported. Nothing is recorded or announced until all have passed.
Json::Value TradingEngine::ExerciseReply(TradingAccount& a, const Json::Value& item, std::int64_t requestNo)
{
    Json::Value raw(Json::arrayValue);
    auto fail = [&](const std::string& text) {
        raw.append(Header(6100, kBadRequest, requestNo, text));
        return raw;
    };
    const Contract* k = m_catalogue.Find(TextMember(item, "54"), TextMember(item, "63"));
    if (k == nullptr || !k->IsOption())
        return fail("合约不是期权合约");
    if (!ExchangeAccountMatches(a, item))
        return fail("交易编码与账户不符");
    std::string action = TextMember(item, "261");
    if (action != "1" && action != "2")
        return fail("行权操作类型无效");
    std::optional<std::int64_t> volume = ParseVolume(TextMember(item, "230"));
    if (!volume)
        return fail("行权数量无效");
    std::string hedge = TextMember(item, "119");
    const Position* p = a.Positions.Find(*k, Side::Buy, hedge.empty() ? '1' : hedge[0]);
    std::int64_t held = p != nullptr ? p->Closable() : 0;
    // An automatic-exercise option abandons its whole position with a volume of 0. The abandon
    // page sends that request with the exercise action, which for no lots can mean nothing else.
    bool whole = k->AutoExercise && *volume == 0;
    // With 5 lots closable, volumes 1 to 5 pass while 0 and 6 fail. For an automatic-exercise
    // option 0 passes as well and stands for all 5.
    if (!whole && (*volume <= 0 || *volume > held))
        return fail("可行权数量不足");
    // Matters only for the whole-position case: a volume that passed the check above already
    // implies at least one lot held.
    if (held == 0)
        return fail("没有可行权的多头持仓");
    bool abandon = whole || action == "2";
    // The resolved action and lots are stored, not the raw request: action "1" with volume 0 on 5
    // held lots of an automatic-exercise option becomes "2" with 5.
    m_exercises.push_back({a.Id, k, abandon ? "2" : "1", whole ? held : *volume});
    raw.append(Header(6100, 0, requestNo, abandon ? "放弃行权申请已提交" : "行权申请已提交"));
    // This 6103 message is queued here, whereas the 6100 reply is queued by SendStepRequest after
    // the return, so the receiver sees 6103 first. It holds a header and no rows.
    Json::Value positions(Json::arrayValue);
    positions.append(Header(6103, 0, requestNo, ""));
    Json::Value body(Json::objectValue);
    body["RawContent"] = positions;
    Announce(58007160, body);
    return raw;
}

// A failure carries function 6119 but an accepted application carries 56121, so a receiver that
// waits for 6119 alone would miss the success.
Json::Value TradingEngine::SelfHedgeReply(TradingAccount& a, const Json::Value& item, std::int64_t requestNo)
{
    Json::Value raw(Json::arrayValue);
    auto fail = [&](const std::string& text) {
        raw.append(Header(6119, kBadRequest, requestNo, text));
        return raw;
    };
    std::string exchange = TextMember(item, "54");
    if (m_catalogue.FindExchange(exchange) == nullptr)
        return fail("交易所无效");
    if (!ExchangeAccountMatches(a, item))
        return fail("交易编码与账户不符");
    std::string kind = TextMember(item, "981");
    // 1 option self-hedge, 3 futures after performance; the Dalian exchange also takes 4 futures
    // after exercise and 5 futures self-hedge.
    if (kind != "1" && kind != "3" && !(exchange == "DCE" && (kind == "4" || kind == "5")))
        return fail("自对冲类型无效");
    std::string apply = TextMember(item, "7186");
    if (apply != "0" && apply != "1")
        return fail("是否对冲标志无效");
    // The contract code is optional. Only a code that is given must exist on the named exchange.
    std::string code = TextMember(item, "63");
    if (!code.empty() && m_catalogue.Find(exchange, code) == nullptr)
        return fail("合约不存在");
    // The whole item is kept, since the 6125 query returns it member by member along with this
    // time.
    m_selfHedges.push_back({a.Id, item, TimeText()});
    raw.append(Header(56121, 0, requestNo, "自对冲申请已受理"));
    return raw;
}

// Answers directly through `out` and the return code, and queues no announcement, so no Flush
// follows. Every call uses up a number from the counter shared with SendStepRequest, even a
// refused one.
int TradingEngine::RequestForQuote(Json::Value& out, const Json::Value& account, const Json::Value& key)
{
    std::lock_guard lock(m_mutex);
    out = Json::Value(Json::objectValue);
    TradingAccount* a = LoggedIn(account);
    const Contract* k = m_catalogue.Find(TextMember(key, "54"), TextMember(key, "63"));
    // A missing login takes precedence over an unknown contract when both apply. The text below
    // repeats the same order and has to change with it.
    int code = a == nullptr ? kNotLoggedIn : (k == nullptr ? kUnknownContract : kAccepted);
    out = Header(1007, code, m_nextRequestNo++, code == kAccepted ? "询价请求已发送" : (a == nullptr ? "账户未登录" : "合约不存在"));
    return code;
}

} // namespace Zarn::Host
