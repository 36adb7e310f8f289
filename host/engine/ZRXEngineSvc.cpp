/*
 * Puts the trading core behind the two service interfaces that the panels and the order control
 * call. Account, order, position and rate calls go on to Engine and condition orders to
 * Conditions, and the answer is handed back in the caller's JSON value or as a result code. State
 * of its own is small: named flags, profile texts, the notice callback, the editor requests and
 * the order-panel windows with the active one. One non-recursive mutex guards that state and is
 * not held during calls into the core, so a method that holds it must not call another that locks.
 */
#include "ZRXEngineSvc.h"

#include <algorithm>

#include "OrderPricing.h"
#include "RecordJson.h"

namespace Zarn::Host {

namespace {

// Cuts UTF-8 text to at most `bytes` bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t bytes)
{
    // Text that already fits returns here, so text[end] below always indexes an existing byte.
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    // Steps back while the first byte to be dropped is a continuation byte (10xxxxxx). With two
    // three-byte characters and a limit of 4, end goes from 4 to 3, where the second character
    // starts, and the first is kept whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

ZRXEngineSvc::ZRXEngineSvc(std::shared_ptr<TradingCore> core) : ServiceBase("ZRXEngine"), m_core(std::move(core))
{
    // The caption strip of the fast-mouse panel and the self-hedge exchanges, as a client ships them.
    m_profile["Report/FastMouseInfo"] = "|动态权益,97,2,1|可用余额,702,2,1|平仓盈亏,182,2,1|可用资金,93,2,1|";
    // Keys join section and key with a slash, the form ReadProfileString builds for its lookup, so
    // this entry answers section "Data" with key "AutoHedgeExchangeName".
    m_profile["Data/AutoHedgeExchangeName"] = "SHFE,上海期货交易所|INE,上海国际能源交易中心|GFEX,广州期货交易所";
}

void ZRXEngineSvc::GetCurrentAccount(Json::Value& account) { account = m_core->Engine->CurrentAccount(); }

int ZRXEngineSvc::GetLoginType(const Json::Value& account)
{
    // The object test comes first because JsonCpp does not allow a member lookup by name on a
    // number, text or array. A missing or non-integer LoginType gives 1.
    return account.isObject() && account["LoginType"].isInt() ? account["LoginType"].asInt() : 1;
}

bool ZRXEngineSvc::IsTradeConnected(const Json::Value& account) { return m_core->Engine->IsLoggedIn(account); }
bool ZRXEngineSvc::IsTradingLocked() { return m_core->Engine->IsTradingLocked(); }
void ZRXEngineSvc::SetTradingLocked(bool locked) { m_core->Engine->SetTradingLocked(locked); }

void ZRXEngineSvc::SetNamedFlag(const std::string& name, int value)
{
    std::lock_guard lock(m_mutex);
    m_flags[name] = value;
}

int ZRXEngineSvc::GetNamedFlag(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_flags.find(name);
    // Looks up with find rather than operator[], so asking for a flag does not create it. One that
    // was never set reads as 0, the same as one set to 0.
    return it == m_flags.end() ? 0 : it->second;
}

void ZRXEngineSvc::SetUserNotice(UserNotice notice)
{
    std::lock_guard lock(m_mutex);
    m_notice = std::move(notice);
}

bool ZRXEngineSvc::Allowed(const Json::Value& account, HWND owner)
{
    // Login is tested before the trading lock, so an account that is both logged out and locked
    // gets the login message.
    const char* why = !m_core->Engine->IsLoggedIn(account) ? "交易账户未登录，请先登录"
                      : m_core->Engine->IsTradingLocked()   ? "交易已锁定，请先解锁"
                                                             : nullptr;
    if (why == nullptr)
        return true;
    UserNotice notice;
    {
        // The callback is copied under the lock and called after its release. A message box may
        // run for long or lead back into this service, which would deadlock if the mutex were
        // still held.
        std::lock_guard lock(m_mutex);
        notice = m_notice;
    }
    // The callers rely on the host having told the user; they show nothing themselves.
    if (notice)
        notice(owner, why);
    return false;
}

bool ZRXEngineSvc::CheckRequestAllowed(const Json::Value& account, HWND owner) { return Allowed(account, owner); }

void ZRXEngineSvc::GetTimeText(std::string& out) { out = m_core->Engine->TimeText(); }
void ZRXEngineSvc::GetTradeDate(std::string& out, const Json::Value&) { out = m_core->Engine->TradeDateText(); }

int ZRXEngineSvc::ReadProfileString(const std::string& section, const std::string& key, const std::string& def,
                                    std::string& out, std::size_t size, int, const Json::Value&)
{
    std::lock_guard lock(m_mutex);
    auto it = m_profile.find(section + "/" + key);
    // One byte of size is left for a terminator, so size 10 yields at most 9 bytes, and size 0
    // yields empty text instead of wrapping round. The default text is cut in the same way as a
    // stored one.
    out = CutUtf8(it != m_profile.end() ? it->second : def, size > 0 ? size - 1 : 0);
    return static_cast<int>(out.size());
}

int ZRXEngineSvc::QueryTradingCodes(Json::Value& out, const Json::Value& account, const Json::Value& key)
{
    // Starts from a fresh array, so nothing the caller had in out survives and no match gives an
    // empty array and 0. Only accounts whose field "54" equals the key's are kept.
    out = Json::Value(Json::arrayValue);
    for (const Json::Value& e : m_core->Engine->ExchangeAccounts(account))
        if (e["54"].asString() == TextMember(key, "54"))
            out.append(e);
    return static_cast<int>(out.size());
}

int ZRXEngineSvc::SplitOrder(Json::Value& out, const Json::Value&, const Json::Value&, int)
{
    // Splitting is always answered as switched off, whatever the request.
    out = Json::Value(Json::objectValue);
    out["SplitOrderEnable"] = false;
    out["SplitOrder"] = Json::Value(Json::objectValue);
    return 0;
}

int ZRXEngineSvc::QueryOrders(Json::Value& out, const Json::Value& account, const Json::Value& filter, const Json::Value& options)
{
    out = m_core->Engine->QueryOrders(account, filter, options);
    return static_cast<int>(out.size());
}

int ZRXEngineSvc::QueryPositions(Json::Value& out, const Json::Value& account, const Json::Value& filter, const Json::Value&)
{
    out = m_core->Engine->QueryPositions(account, filter);
    return static_cast<int>(out.size());
}

int ZRXEngineSvc::QueryFunds(Json::Value& out, const Json::Value& account, const Json::Value&)
{
    out = m_core->Engine->QueryFunds(account);
    return static_cast<int>(out.size());
}

int ZRXEngineSvc::GetTimeConditionMask(const std::string& priceMode, const Json::Value& contract, const Zarn::STKPTR& stk)
{
    const Contract* k = m_core->FromJson(contract);
    // The stk record is consulted only when the JSON contract finds nothing. If neither resolves,
    // the mask is 0, with no time condition set.
    if (k == nullptr)
        k = m_core->FromRecord(stk);
    return k != nullptr ? TimeConditionMask(*k, priceMode) : 0;
}

int ZRXEngineSvc::SendRequest(Json::Value& out, const Json::Value& account, int step, const Json::Value& items,
                              const Json::Value&, int)
{
    // Recorded before the engine runs the step, so the request is on record whatever the engine
    // answers.
    m_core->RecordStepRequest("ZRXEngine", account, step, items);
    return m_core->Engine->SendStepRequest(out, account, step, items);
}

void ZRXEngineSvc::RequestForQuote(Json::Value& out, const Json::Value& account, const Json::Value& key, HWND)
{
    m_core->Engine->RequestForQuote(out, account, key);
}

bool ZRXEngineSvc::CheckConditionGate(const Json::Value& account, HWND owner) { return Allowed(account, owner); }

bool ZRXEngineSvc::IsConditionOrderSupported(const std::string& contractCode)
{
    const Contract* k = m_core->Catalogue.FindByCode(contractCode);
    // An unknown code is answered like an option: not supported.
    return k != nullptr && !k->IsOption();
}

void ZRXEngineSvc::OpenCloudConditionOrder(const Json::Value& account, const Json::Value& order, HWND owner)
{
    Json::Value request(Json::objectValue);
    request["Account"] = account;
    request["Order"] = order;
    // The window handle is stored in its HwndToId form because a JSON value cannot hold an HWND.
    request["Owner"] = HwndToId(owner);
    std::lock_guard lock(m_mutex);
    m_openedEditors.push_back(request);
}

std::vector<Json::Value> ZRXEngineSvc::OpenedConditionEditors() const
{
    std::lock_guard lock(m_mutex);
    return m_openedEditors;
}

int ZRXEngineSvc::CloudRequest(const Json::Value& account, const std::string& name, const Json::Value& wrapper,
                               const std::string& id, const Json::Value&, HWND, Json::Value& reply)
{
    int result = kBadRequest;
    // Only a modification needs the id as a number. An id that does not parse leaves n empty,
    // which sends ModifyConditionOrder to the refusal branch below, while AddConditionOrder
    // ignores it.
    std::optional<std::int64_t> n = ParseVolume(id);
    if (name == "AddConditionOrder") {
        result = m_core->Conditions->Add(account, wrapper, reply);
    } else if (name == "ModifyConditionOrder" && n) {
        result = m_core->Conditions->Modify(account, wrapper, static_cast<int>(*n), reply);
    } else {
        reply = Json::Value(Json::objectValue);
        reply["1"] = std::to_string(kBadRequest);
        reply["2"] = "不支持的云端请求";
    }
    // The request exactly as it reached the condition-order book, with the book's answer.
    Json::Value event;
    event["kind"] = "cloudRequest";
    event["name"] = name;
    event["id"] = id;
    event["request"] = wrapper;
    event["result"] = result;
    event["reply"] = reply;
    // Reached on every branch, so refused and unknown requests are recorded too, with kBadRequest
    // as their result.
    m_core->Record(std::move(event));
    return result;
}

int ZRXEngineSvc::ControlConditionOrder(const Json::Value& account, int op, int conditionId, HWND)
{
    const int result = m_core->Conditions->Control(account, op, conditionId);
    Json::Value event;
    event["kind"] = "conditionControl";
    event["op"] = op;
    event["conditionId"] = conditionId;
    event["result"] = result;
    m_core->Record(std::move(event));
    return result;
}

int ZRXEngineSvc::QueryRecords(Json::Value& out, const Json::Value& account, const Json::Value& kind, const Json::Value& request)
{
    // A kind other than "ConditionOrder" gives an empty array and so a count of 0, not an error.
    out = kind.isString() && kind.asString() == "ConditionOrder" ? m_core->Conditions->Query(account, request)
                                                                  : Json::Value(Json::arrayValue);
    return static_cast<int>(out.size());
}

void ZRXEngineSvc::AttachPanelWindow(HWND panel)
{
    std::lock_guard lock(m_mutex);
    // Null and repeated windows are ignored, so each window is listed once and keeps its first
    // place. That order decides which panel DetachPanelWindow falls back to. Attaching does not
    // make a panel active.
    if (panel != nullptr && std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end())
        m_panels.push_back(panel);
}

HWND ZRXEngineSvc::DetachPanelWindow(HWND panel)
{
    std::lock_guard lock(m_mutex);
    m_panels.erase(std::remove(m_panels.begin(), m_panels.end(), panel), m_panels.end());
    // A chain that contains the departing window is dropped whole, so its handle cannot go on
    // counting as active.
    if (std::find(m_workedChain.begin(), m_workedChain.end(), panel) != m_workedChain.end()) {
        m_workedRoot = nullptr;
        m_workedChain.clear();
    }
    // The most recently attached of the others takes over.
    if (m_activePanel == panel)
        m_activePanel = m_panels.empty() ? nullptr : m_panels.back();
    return m_activePanel;
}

void ZRXEngineSvc::SetActivePanelWindow(HWND panel)
{
    std::lock_guard lock(m_mutex);
    // The worked chain is left as it is. It stops counting while another window is active and
    // counts again if its root becomes active once more.
    m_activePanel = panel;
}

bool ZRXEngineSvc::IsActivePanelWindow(HWND panel)
{
    std::lock_guard lock(m_mutex);
    if (panel == nullptr)
        return false;
    if (panel == m_activePanel)
        return true;
    // Chain members count only while the root they were recorded with is still the active window.
    // After SetWorkedIn(R, {F, P, R}), F and P are active; after SetActivePanelWindow(Q), only Q
    // is.
    return m_activePanel != nullptr && m_activePanel == m_workedRoot &&
           std::find(m_workedChain.begin(), m_workedChain.end(), panel) != m_workedChain.end();
}

std::vector<HWND> ZRXEngineSvc::PanelWindows() const
{
    std::lock_guard lock(m_mutex);
    return m_panels;
}

void ZRXEngineSvc::SetWorkedIn(HWND root, std::vector<HWND> chain)
{
    std::lock_guard lock(m_mutex);
    // Root and chain change under one lock, so IsActivePanelWindow never pairs a new root with an
    // old chain.
    m_activePanel = root;
    m_workedRoot = root;
    m_workedChain = std::move(chain);
}

void ZRXEngineSvc::NotifyPanelShown(HWND panel) { SetActivePanelWindow(panel); }

std::int32_t ZRXEngineSvc::InsertOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order, HWND)
{
    return m_core->Engine->InsertOrder(reply, account, order);
}

std::int32_t ZRXEngineSvc::CancelOrder(Json::Value& reply, const Json::Value& account, const Json::Value& order, HWND)
{
    return m_core->Engine->CancelOrders(reply, account, order);
}

void ZRXEngineSvc::QueryMaxOpen(Json::Value& reply, const Json::Value& account, const Json::Value& request)
{
    reply = m_core->Engine->QueryMaxOpen(account, request);
}

void ZRXEngineSvc::QueryMarginRate(Json::Value& reply, const Json::Value& account, const Json::Value& request)
{
    reply = m_core->Engine->QueryMarginRate(account, request);
}

void ZRXEngineSvc::QueryCommissionRate(Json::Value& reply, const Json::Value& account, const Json::Value& request)
{
    reply = m_core->Engine->QueryCommissionRate(account, request);
}

bool ZRXEngineSvc::CheckTradePassword(const Json::Value& account, const std::string& password)
{
    // The account id is nested, as AccountID inside the EAccountID member.
    return m_core->Engine->VerifyPassword(TextMember(account["EAccountID"], "AccountID"), password);
}

} // namespace Zarn::Host
