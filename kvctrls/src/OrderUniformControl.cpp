/*
 * Turns order, modify, cancel, close, lock and reverse requests into gateway calls. Each such
 * process builds a call record, works out the orders concerned, asks the user where needed, sends
 * them one at a time and hands the finished record to Record. Replies are counted in an Outcome by
 * Tally, which also stores the request numbers of accepted calls in m_sentRequests.
 * StepFuncIdFilter later lets through step data only for those numbers, and OnStepDataReturn drops
 * a number once it is answered. m_sentLock guards that set wherever it is touched. The orders run
 * on TradeAccount, and Asks combines the caller's flags with the user's no-confirmation setting.
 */
#include <KVCtrls/OrderUniformControl.h>

#include <KVCtrls/ConfirmDlg.h>
#include <KVCtrls/OrderCallLog.h>
#include <KVCtrls/OrderRequests.h>
#include <KVCtrls/ZRUI.h>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include "HostServices.h"
#include "TextCat.h"

namespace {

// A quantity as the engine writes it, a text or a number; 0 when neither.
int Quantity(const Json::Value& order, const char* key)
{
    // The object test comes first because JsonCpp does not allow a member lookup by name on a
    // value such as a string or an array; a missing member reads as null and so ends as 0.
    const Json::Value& value = order.isObject() ? order[key] : Json::Value::nullSingleton();
    if (value.isString())
        return TextToInt(value.asString());
    return value.isInt() ? value.asInt() : 0;
}

// Starts the record of one public call. The caller adds "Result", and "Confirmed", "Sent" or
// "Replies" when that stage is reached, so a record without "Confirmed" means no question was put.
// The window is stored as an id because JSON cannot hold a handle.
Json::Value CallRecord(const char* call, const Json::Value& request, HWND owner, int flags, Json::Value args)
{
    Json::Value record(Json::objectValue);
    record["Call"] = call;
    record["Request"] = request;
    record["Owner"] = HwndToId(owner);
    record["Flags"] = flags;
    record["Args"] = std::move(args);
    return record;
}

Json::Value Args(std::initializer_list<Json::Value> values)
{
    Json::Value args(Json::arrayValue);
    for (const Json::Value& v : values)
        args.append(v);
    return args;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(text.empty() ? "" : "\n").append(line);
    return text;
}

// True only for a real JSON true: a missing option, the number 1 or the text "true" all count as
// off.
bool OptionSet(const Json::Value& options, const char* name)
{
    return options.isObject() && options[name].isBool() && options[name].asBool();
}

// Compares whole values, so two records that differ in a single field are different entries. The
// callers use it to keep a record from being added twice.
bool Contains(const Json::Value& list, const Json::Value& item)
{
    for (const Json::Value& entry : list)
        if (entry == item)
            return true;
    return false;
}

// The question before withdrawing: every order that will go, one a line.
std::string CancelQuestion(const std::vector<std::string>& lines)
{
    return KVCtrls::Cat({"确认撤销以下委托？\n", JoinLines(lines)});
}

// The reply's own text when it has one, else the fallback, so a refusal without text or with an
// empty one still gives the user something to read.
std::string ReplyText(const Json::Value& reply, const char* fallback)
{
    const Json::Value& text = reply.isObject() ? reply[FID_REPLY_TEXT] : Json::Value::nullSingleton();
    return text.isString() && !text.asString().empty() ? text.asString() : fallback;
}

} // namespace

namespace {

// Kept for the library's readers and handed to the host for its transcript.
void Record(const Json::Value& record)
{
    KVCtrls::RecordOrderCall(record);
    if (auto gateway = KVCtrls::Host::Gateway())
        gateway->OnOrderControlCall(record);
}

} // namespace

COrderUniformControl::COrderUniformControl(const Json::Value& account) : m_jsOrderAccount(account) {}

COrderUniformControl::~COrderUniformControl() = default;

const Json::Value& COrderUniformControl::PanelAccount() const
{
    return Json::Value::nullSingleton();
}

// The account given at construction wins; a null or empty one falls back to PanelAccount. The
// result is a reference, so whatever PanelAccount returns must outlive the call, as the null
// singleton does.
const Json::Value& COrderUniformControl::TradeAccount() const
{
    return m_jsOrderAccount.isObject() && !m_jsOrderAccount.empty() ? m_jsOrderAccount : PanelAccount();
}

// Gives no price here, so an order that PositionAction finds without a price keeps an empty one.
std::string COrderUniformControl::PriceTextFor(const Json::Value&)
{
    return {};
}

// Drops the contract and its valid flag together. While the flag is down, UpdateCancelItems and
// UpdateTradeItems answer false to every push.
void COrderUniformControl::InitMemberData()
{
    m_jsContract = Json::Value();
    m_bContractValid = false;
}

void COrderUniformControl::OnUserCfgChanged()
{
    auto config = KVCtrls::Host::Config();
    if (config == nullptr)
        return;
    // Without a config service or a readable section the previous setting stays. A section that is
    // there but lacks the flag, or holds something other than a boolean, turns confirmations back
    // on.
    Json::Value section;
    if (config->GetSection("期货下单设置", section, 1) && section.isObject()) {
        const Json::Value& flag = section["下单无需确认"];
        m_bNoConfirm = flag.isBool() && flag.asBool();
    }
}

void COrderUniformControl::OnGlobalCfgChanged() {}

// Decides whether a message is for this control. Messages other than MSG_STEP_DATA pass untouched;
// step data passes only if the first raw record carries, as text, a request number that Remember
// stored. Malformed or empty content is turned away.
bool COrderUniformControl::StepFuncIdFilter(long id, const Json::Value& data)
{
    if (static_cast<std::uint32_t>(id) != MSG_STEP_DATA)
        return true;
    const Json::Value& raw = data.isObject() ? data["RawContent"] : Json::Value::nullSingleton();
    if (!raw.isArray() || raw.empty() || !raw[0].isObject())
        return false;
    const Json::Value& number = raw[0][FID_REQUEST_NO];
    if (!number.isString())
        return false;
    std::lock_guard<std::mutex> lock(m_sentLock);
    return m_sentRequests.count(number.asString()) != 0;
}

bool COrderUniformControl::OnStepDataReturn(HWND, const Json::Value& header, const Json::Value&)
{
    // The number is forgotten with its first answer, so further step data under the same number no
    // longer passes StepFuncIdFilter. Erasing a number that is not in the set does nothing.
    if (header.isObject() && header[FID_REQUEST_NO].isString()) {
        std::lock_guard<std::mutex> lock(m_sentLock);
        m_sentRequests.erase(header[FID_REQUEST_NO].asString());
    }
    return true;
}

namespace {

// True when a pushed record, or one of the records it carries, is of the current contract.
bool Concerns(const Json::Value& push, const Json::Value& contract)
{
    // A null key must end the test here: two null JSON values compare equal, so a push without a
    // contract would otherwise match a control without one.
    const Json::Value key = MakeContractKey(contract);
    if (key.isNull() || !push.isObject())
        return false;
    if (MakeContractKey(push) == key)
        return true;
    const Json::Value& records = push["Records"];
    if (records.isArray())
        for (const Json::Value& r : records)
            if (MakeContractKey(r) == key)
                return true;
    return false;
}

} // namespace

bool COrderUniformControl::UpdateCancelItems(HWND, const Json::Value&, const Json::Value&, const Json::Value& items,
                                             bool)
{
    return m_bContractValid && Concerns(items, m_jsContract);
}

bool COrderUniformControl::UpdateTradeItems(HWND, const Json::Value&, const Json::Value&, const Json::Value& trade,
                                            bool)
{
    return m_bContractValid && Concerns(trade, m_jsContract);
}

bool COrderUniformControl::IsTradeConnected(HWND)
{
    auto engine = KVCtrls::Host::Engine();
    if (engine == nullptr)
        return false;
    // With neither an order account nor a panel account this is null, and the control counts as
    // not connected without asking the engine.
    const Json::Value& account = TradeAccount();
    return account.isObject() ? engine->IsTradeConnected(account) : false;
}

// A question needs both the caller's ORDER_FLAG_CONFIRM and a user who has not switched
// confirmations off; either one missing means the orders go without asking.
bool COrderUniformControl::Asks(int flags) const
{
    return (flags & ORDER_FLAG_CONFIRM) != 0 && !m_bNoConfirm;
}

// True means go ahead, whether the user agreed or was not asked. The answer goes into the record
// only when the question was shown.
bool COrderUniformControl::Confirm(HWND owner, int flags, const std::string& title, const std::string& text,
                                   Json::Value& record)
{
    if (!Asks(flags))
        return true;
    const bool yes = KVCtrls::ConfirmRequests(owner, title, text);
    record["Confirmed"] = yes;
    return yes;
}

void COrderUniformControl::Remember(const Json::Value& reply)
{
    // A reply without a textual request number cannot be matched with later step data, so nothing
    // is stored for it.
    if (!reply.isObject() || !reply[FID_REQUEST_NO].isString())
        return;
    std::lock_guard<std::mutex> lock(m_sentLock);
    m_sentRequests.insert(reply[FID_REQUEST_NO].asString());
}

// Collects the account's position rows that the items name. The engine is queried by contract,
// then PositionMatches narrows the answer to the rows that fit the item. Without an engine or an
// item array the result is an empty array, which PositionAction reports as nothing to act on.
Json::Value COrderUniformControl::PositionsFor(const Json::Value& items)
{
    Json::Value rows(Json::arrayValue);
    auto engine = KVCtrls::Host::Engine();
    if (engine == nullptr || !items.isArray())
        return rows;
    for (const Json::Value& item : items) {
        Json::Value filter = MakeContractKey(item);
        // An item that yields no contract key is skipped, so no position query goes out without a
        // contract.
        if (filter.isNull())
            continue;
        Json::Value found;
        engine->QueryPositions(found, TradeAccount(), filter, Json::Value());
        if (found.isArray())
            for (const Json::Value& row : found)
                if (KVCtrls::PositionMatches(row, item) && !Contains(rows, row))
                    rows.append(row); // two items naming one row close it once
    }
    return rows;
}

// Asks the engine for the account's orders that can still be cancelled; a null filter, as
// ReplacedOrders passes, sets no contract. The result is an array even when the engine is absent
// or answers with something else, so callers can loop over it directly.
Json::Value COrderUniformControl::WorkingOrdersFor(const Json::Value& filter)
{
    Json::Value orders(Json::arrayValue);
    auto engine = KVCtrls::Host::Engine();
    if (engine == nullptr)
        return orders;
    Json::Value found;
    Json::Value options(Json::objectValue);
    options["CanBeCancelled"] = true;
    engine->QueryOrders(found, TradeAccount(), filter, options);
    if (found.isArray())
        orders = found;
    return orders;
}

// Sends the orders in sequence and does not stop at a refusal: with three orders and the second
// refused, the third is still sent and the outcome is sent 2, refused 1. A caller whose later step
// depends on full success has to test refused itself. Without a gateway each order counts as
// refused.
COrderUniformControl::Outcome COrderUniformControl::SendOrders(const Json::Value& orders, HWND owner)
{
    Outcome outcome;
    auto gateway = KVCtrls::Host::Gateway();
    for (const Json::Value& order : orders) {
        Json::Value reply;
        const int code = gateway != nullptr ? gateway->InsertOrder(reply, TradeAccount(), order, owner) : -1;
        Tally(outcome, code, reply, "下单失败");
    }
    return outcome;
}

COrderUniformControl::Outcome COrderUniformControl::CancelOrders(const Json::Value& orders, HWND owner)
{
    Outcome outcome;
    auto gateway = KVCtrls::Host::Gateway();
    for (const Json::Value& order : orders) {
        Json::Value reply;
        const int code = gateway != nullptr ? gateway->CancelOrder(reply, TradeAccount(), order, owner) : -1;
        Tally(outcome, code, reply, "撤单失败");
    }
    return outcome;
}

// A code of 0 or more means accepted, a negative one refused. Replies are kept in order for both.
// Only the first refusal's text is kept, so a batch with several refusals shows one message.
void COrderUniformControl::Tally(Outcome& outcome, int code, const Json::Value& reply, const char* fallback)
{
    outcome.replies.append(reply);
    if (code >= 0) {
        ++outcome.sent;
        Remember(reply);
    } else {
        ++outcome.refused;
        if (outcome.text.empty())
            outcome.text = ReplyText(reply, fallback);
    }
}

void COrderUniformControl::ShowRefusal(HWND owner, const Outcome& outcome)
{
    if (outcome.refused > 0)
        ZRUI_MsgBox(owner, outcome.text, "错误", 0, ZRUI_MB_WARNING);
}

// Returns 0 when the order was accepted, -1 when it was refused and 1 when the user declined.
// "Sent" and "Replies" are written only if the order was handed to the gateway, while the record
// itself is made in all three cases.
int COrderUniformControl::InsertOrderWithConfirmProcess(const Json::Value& order, HWND owner, int kind, int flags,
                                                        bool fromLadder)
{
    Json::Value record = CallRecord("InsertOrderWithConfirmProcess", order, owner, flags, Args({kind, fromLadder}));
    Json::Value orders(Json::arrayValue);
    orders.append(order);
    int result = 1;
    if (Confirm(owner, flags, "下单确认", KVCtrls::Cat({"确认发出以下委托？\n", JoinLines(KVCtrls::ConfirmLines(orders))}), record)) {
        Outcome outcome = SendOrders(orders, owner);
        record["Sent"] = orders;
        record["Replies"] = outcome.replies;
        ShowRefusal(owner, outcome);
        result = outcome.refused > 0 ? -1 : 0;
    }
    record["Result"] = result;
    Record(record);
    return result;
}

Json::Value COrderUniformControl::ReplacedOrders(const Json::Value& filters, bool wholeFilters)
{
    // A filter with "65" names one working order; with `wholeFilters` a filter without one names
    // every working order of its contract, hedge flag and direction.
    Json::Value working(Json::arrayValue);
    // One unfiltered query serves all filters; the matching is done below. A working order that
    // several filters name is taken once, so it is not cancelled twice.
    const Json::Value all = WorkingOrdersFor(Json::Value());
    if (filters.isArray())
        for (const Json::Value& filter : filters)
            for (const Json::Value& order : all) {
                if (!filter.isObject() || Contains(working, order))
                    continue;
                const bool named = !filter[FID_65].isNull();
                if ((named && order[FID_65] == filter[FID_65]) ||
                    (!named && wholeFilters && KVCtrls::PositionMatches(order, filter)))
                    working.append(order);
            }
    return working;
}

// Replaces working orders by withdrawing them and entering new ones. Returns 1 only if every
// cancellation and every new order was accepted; 0 covers a declined question, nothing to enter
// and any refusal.
int COrderUniformControl::ModifyOrderWithConformProcess(const std::string& prompt, const Json::Value& orders,
                                                        const Json::Value& newOrder, const Json::Value& options,
                                                        HWND owner, int mode, int flags)
{
    Json::Value request(Json::objectValue);
    request["Prompt"] = prompt;
    request["Orders"] = orders;
    request["NewOrder"] = newOrder;
    Json::Value record = CallRecord("ModifyOrderWithConformProcess", request, owner, flags, Args({options, mode}));
    int result = 0;
    // With "ReorderAfterAllCancelled" the new order is a whole order, entered once after every
    // working order of the filters is withdrawn.
    const bool reorder = OptionSet(options, "ReorderAfterAllCancelled");
    const Json::Value working = ReplacedOrders(orders, reorder);
    // One replacement per replaced order with "ApplyToEveryOrder", else one for the first;
    // each is the replaced order with the new fields over it.
    Json::Value inserts(Json::arrayValue);
    const bool every = OptionSet(options, "ApplyToEveryOrder");
    // Does not run at all for a reorder, whose single new order is added below. Otherwise, with
    // three working orders it builds three replacements if "ApplyToEveryOrder" is set and one if
    // not, yet all three are withdrawn in both cases.
    for (Json::ArrayIndex i = 0; !reorder && i < working.size() && (every || i == 0); ++i) {
        Json::Value order = working[i];
        // A working order's "40" is its price type ("1" market, "2" limit), an order to enter
        // carries a price mode there: the replacement goes in at its price unless the new
        // fields name a mode of their own.
        order[FID_PRICE_TYPE] = "0";
        // Only the part still working is replaced: what has traded stays traded.
        const int traded = Quantity(order, FID_TRADED_VOLUME);
        // An order for 5 with 2 traded is replaced by one for 3. This has to precede the copying
        // of the new fields, so that a volume the caller names replaces the remainder instead of
        // being reduced by it.
        if (traded > 0 && Quantity(order, FID_VOLUME) > traded)
            order[FID_VOLUME] = IntToText(Quantity(order, FID_VOLUME) - traded);
        if (newOrder.isObject())
            for (const std::string& key : newOrder.getMemberNames())
                order[key] = newOrder[key];
        // The copy still carries the replaced order's "65", which names a working order. It is
        // removed after the new fields are laid over, so one arriving with them goes too.
        order.removeMember(FID_65);
        inserts.append(order);
    }
    // The new order stands on its own here, with no working order to supply missing fields, so it
    // is entered only if it names a contract. This also covers a modification whose orders are no
    // longer working: the new order is then simply entered.
    if ((reorder || working.empty()) && newOrder.isObject() && newOrder.isMember(FID_CONTRACT))
        inserts.append(newOrder);

    std::string text = prompt;
    for (const Json::Value& w : working)
        text.append("\n").append(KVCtrls::CancelLine(w));
    text.append("\n").append(JoinLines(KVCtrls::ConfirmLines(inserts)));
    // With nothing to enter, nothing is withdrawn either, and the user sees no question.
    if (!inserts.empty() && Confirm(owner, flags, "改单确认", text, record)) {
        Outcome cancelled = CancelOrders(working, owner);
        Json::Value handed = working;
        Outcome sent;
        // The replacements go only once every replaced order was withdrawn: a refused
        // cancellation must not leave the old and the new order both working.
        if (cancelled.refused == 0) {
            sent = SendOrders(inserts, owner);
            for (const Json::Value& o : inserts)
                handed.append(o);
        }
        // Holds the withdrawn orders first and then the new ones; if a cancellation was refused it
        // lists the cancellations alone.
        record["Sent"] = handed;
        ShowRefusal(owner, cancelled.refused > 0 ? cancelled : sent);
        result = cancelled.refused == 0 && sent.refused == 0 ? 1 : 0;
    }
    record["Result"] = result;
    Record(record);
    return result;
}

// The result is a set of bits: 1 when at least one cancellation was accepted, 4 when at least one
// was refused. Two accepted and one refused give 5; 0 means nothing was sent. No message box is
// shown for a refusal, so the caller has to read the bits.
int COrderUniformControl::CancelOrderByFilterWithConformProcess(const Json::Value& orders, HWND owner, int flags)
{
    Json::Value record = CallRecord("CancelOrderByFilterWithConformProcess", orders, owner, flags, Args({}));
    int result = 0;
    std::vector<std::string> lines;
    if (orders.isArray())
        for (const Json::Value& order : orders)
            lines.push_back(KVCtrls::CancelLine(order));
    if (!lines.empty() && Confirm(owner, flags, "撤单确认", CancelQuestion(lines), record)) {
        Outcome outcome = CancelOrders(orders, owner);
        record["Sent"] = orders;
        if (outcome.sent > 0)
            result |= 1;
        if (outcome.refused > 0)
            result |= 4; // some orders were in a state that cannot be cancelled
    }
    record["Result"] = result;
    Record(record);
    return result;
}

// Without a config service or an account the answer is no, so the question is asked.
bool COrderUniformControl::CancelNeedsNoConfirmation() const
{
    auto config = KVCtrls::Host::Config();
    const Json::Value& account = TradeAccount();
    return config != nullptr && account.isObject() && config->GetAccountFlag(account, "撤单无需确认");
}

void COrderUniformControl::CancelAllOrderByStockWithConformProcess(const Json::Value& filter, HWND owner)
{
    Json::Value record = CallRecord("CancelAllOrderByStockWithConformProcess", filter, owner, 0, Args({}));
    Json::Value working(Json::arrayValue);
    std::vector<std::string> lines;
    // The query narrows by contract only; PositionMatches then leaves out the contract's orders
    // that do not fit the rest of the filter.
    for (const Json::Value& order : WorkingOrdersFor(MakeContractKey(filter)))
        if (KVCtrls::PositionMatches(order, filter)) {
            working.append(order);
            lines.push_back(KVCtrls::CancelLine(order));
        }
    // Stays null when nothing was sent, because there was no order or the user declined; true or
    // false then tells whether all cancellations were accepted.
    Json::Value result;
    // It takes no flags: every cancel-all asks, unless the account says cancellations need no
    // confirmation.
    bool go = !working.empty();
    // Goes round Confirm on purpose of the rule above: the user's setting in m_bNoConfirm has no
    // effect on a cancel-all.
    if (go && !CancelNeedsNoConfirmation()) {
        go = KVCtrls::ConfirmRequests(owner, "撤单确认", CancelQuestion(lines));
        record["Confirmed"] = go;
    }
    if (go) {
        Outcome outcome = CancelOrders(working, owner);
        record["Sent"] = working;
        ShowRefusal(owner, outcome);
        result = outcome.refused == 0;
    }
    record["Result"] = result;
    Record(record);
}

// Shared path of close, lock and reverse, which differ in their texts and in the function that
// builds the orders from the position rows. Returns 0 when all orders were accepted, -1 when any
// was refused and 1 when nothing was sent. The record is handed back unfinished: the caller must
// add "Result" in its own form and pass it to Record.
int COrderUniformControl::PositionAction(const char* call, const char* title, const char* question,
                                         const Json::Value& items, const Json::Value& options, int kind, HWND owner,
                                         int flags, Json::Value (*build)(const Json::Value&, const Json::Value&),
                                         Json::Value& record)
{
    record = CallRecord(call, items, owner, flags, Args({options, kind}));
    Json::Value orders = build(PositionsFor(items), options);
    // Only orders without a price are filled in; a missing price reads as an empty text too. This
    // comes before the question so that the user confirms the orders as they will be sent.
    for (Json::Value& order : orders)
        if (order[FID_PRICE].asString().empty())
            order[FID_PRICE] = PriceTextFor(order);
    if (orders.empty()) {
        ZRUI_MsgBox(owner, "没有可操作的持仓！", "提示", 0, ZRUI_MB_OK);
        return 1;
    }
    if (!Confirm(owner, flags, title, KVCtrls::Cat({question, "\n", JoinLines(KVCtrls::ConfirmLines(orders))}), record))
        return 1;
    // A reverse sends its opening half only when every close was taken, so a refused close
    // never leaves the account holding both sides.
    Json::Value first(Json::arrayValue), second(Json::arrayValue);
    // Relies on ReverseOrders putting all closes before the openings, in equal number: of four
    // orders, 0 and 1 are closes and 2 and 3 openings. For the other builders half is the full
    // count, so the second list stays empty.
    const Json::ArrayIndex half = build == &KVCtrls::ReverseOrders ? orders.size() / 2 : orders.size();
    for (Json::ArrayIndex i = 0; i < orders.size(); ++i)
        (i < half ? first : second).append(orders[i]);
    Outcome done = SendOrders(first, owner);
    Json::Value handed = first;
    if (done.refused == 0 && !second.empty()) {
        Outcome opened = SendOrders(second, owner);
        for (const Json::Value& o : second)
            handed.append(o);
        // Both halves are added into one outcome, so the user sees at most one message and the
        // return value covers the openings as well.
        done.sent += opened.sent;
        done.refused += opened.refused;
        if (done.text.empty())
            done.text = opened.text;
    }
    record["Sent"] = handed;
    ShowRefusal(owner, done);
    return done.refused > 0 ? -1 : 0;
}

// Folds the three results into a yes or no: false stands for a refusal as well as for no position
// or a declined question. Lock and reverse keep the numeric result.
bool COrderUniformControl::ClosePositionByAvaliableWithConform(const Json::Value& items, const Json::Value& options,
                                                               int kind, HWND owner, int flags)
{
    Json::Value record;
    int r = PositionAction("ClosePositionByAvaliableWithConform", "平仓确认", "确认平仓？", items, options, kind,
                           owner, flags, &KVCtrls::CloseOrders, record);
    record["Result"] = r == 0;
    Record(record);
    return r == 0;
}

int COrderUniformControl::LockPositionWithConformProcess(const Json::Value& items, const Json::Value& options,
                                                         int kind, HWND owner, int flags)
{
    Json::Value record;
    int r = PositionAction("LockPositionWithConformProcess", "锁仓确认", "确认锁仓？", items, options, kind, owner,
                           flags, &KVCtrls::LockOrders, record);
    record["Result"] = r;
    Record(record);
    return r;
}

int COrderUniformControl::ReversePositionWithConformProcess(const Json::Value& items, const Json::Value& options,
                                                            int kind, HWND owner, int flags)
{
    Json::Value record;
    int r = PositionAction("ReversePositionWithConformProcess", "反手确认", "确认反手？", items, options, kind,
                           owner, flags, &KVCtrls::ReverseOrders, record);
    record["Result"] = r;
    Record(record);
    return r;
}
