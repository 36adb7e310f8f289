// The order-panel base: creation, subscriptions and the hand-over of centre messages, quotes and
// query answers to the panel's window, where they are routed to the hooks.
#include <KVCtrls/ZrDlgOrderPanelBase.h>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/QuoteKeys.h>
#include <ZarnInterface/ActiveStkServiceI.h>
#include <ZarnInterface/PanelMessages.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include "../HostServices.h"

#include <strings.h>

using namespace Zarn::Interface;

namespace {

// The messages every order panel hears (README: "Centre messages and where they go").
constexpr std::uint32_t kNormalMessages[] = {
    kMsgAccountSwitched, kMsgPositionsChanged, kMsgOrderChanged, kMsgTrade, kMsgFundsChanged,
    MSG_CLOSE_TRADE_WINDOWS_ID, MSG_NO_CONFIRM_CHANGED_ID, MSG_USER_CFG_CHANGED, MSG_GLOBAL_CFG_CHANGED,
    MSG_CONTRACT_LIST_CHANGED, MSG_POSITION_ROW_CHOSEN, kMsgStepData, kMsgTradingLockChanged,
};

} // namespace

// Parameters that are not an object become a null account, which OnInitDialog replaces with the
// current one.
CZrDlgOrderPanelBase::CZrDlgOrderPanelBase(UINT templateId, CWnd* parent, const Json::Value& params)
    : CConformFollowDlg(templateId, parent, params.isObject() ? params : Json::Value())
{
}

CZrDlgOrderPanelBase::~CZrDlgOrderPanelBase()
{
    // No delivery may reach the derived parts while they go.
    WindowGone();
    m_quoteHandler->Detach();
}

const AFX_MSGMAP* CZrDlgOrderPanelBase::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnMessage<WM_POSTED_PLATFORM_MSG, &CZrDlgOrderPanelBase::OnZarnMsg>(),
        OnWm<WM_SETFOCUS, &CZrDlgOrderPanelBase::OnSetFocus>(),
        OnWm<WM_DESTROY, &CZrDlgOrderPanelBase::OnDestroy>(),
        OnWm<WM_CREATE, &CZrDlgOrderPanelBase::OnCreate>(),
        OnWm<WM_TIMER, &CZrDlgOrderPanelBase::OnTimer>(),
    };
    static constexpr AFX_MSGMAP map{&CConformFollowDlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CZrDlgOrderPanelBase::OnInitDialog()
{
    // The delivering threads read this stored copy instead of m_hWnd. It is set at creation and
    // here, and cleared in OnDestroy.
    m_hOwnWnd.store(m_hWnd);
    // A panel created without an account trades for the one logged in.
    if (!m_jsAccount.isObject() || m_jsAccount.empty())
        if (auto engine = KVCtrls::Host::Engine())
            engine->GetCurrentAccount(m_jsAccount);
    // The qualified name bypasses any override in a derived panel, whose InitUI and InitWindow
    // have not run yet.
    COrderUniformControl::OnUserCfgChanged();
    if (auto config = KVCtrls::Host::Config()) {
        // The account and this flag must be in place before the base call below, which runs
        // OnHooksInitialised; that may load a contract, copy the default flag and query positions.
        // An empty setting keeps the flag as it is, and only the first character counts.
        const std::string hedge = config->GetDefaultHedgeFlag("期货");
        if (!hedge.empty())
            m_cHedgeFlag = m_cDefaultHedgeFlag = hedge[0];
    }
    return CConformFollowDlg::OnInitDialog();
}

void CZrDlgOrderPanelBase::OnHooksInitialised()
{
    SubscribeMsg();
    // A placement with a contract ("stk") gives the new panel that contract.
    if (m_jsOrderParam.isObject() && m_jsOrderParam.isMember("stk")) {
        Zarn::QuoteKey key;
        ReadQuoteKey(m_jsOrderParam["stk"], key);
        // A negative market means the placement held no usable contract, and the panel starts
        // without one.
        if (key.MarketID >= 0)
            OnChangeStock(Zarn::STKPTR(key), Json::Value(Json::objectValue), false);
    }
}

void CZrDlgOrderPanelBase::SubscribeMsg()
{
    auto handler = GetMsgHandler();
    // Without a handler the panel still works but hears no centre messages.
    if (handler == nullptr)
        return;
    for (std::uint32_t id : kNormalMessages)
        handler->SubscribeNormal(id);
}

int CZrDlgOrderPanelBase::OnCreate(LPCREATESTRUCT create)
{
    m_hOwnWnd.store(m_hWnd);
    return CConformFollowDlg::OnCreate(create);
}

void CZrDlgOrderPanelBase::OnDestroy()
{
    // Messages and quotes are cut off first, then the shared handle is cleared, and only then does
    // the base take the window down. A delivery already under way finds either the old handle or
    // null.
    WindowGone();
    m_quoteHandler->Detach();
    m_hOwnWnd.store(nullptr);
    CConformFollowDlg::OnDestroy();
}

void CZrDlgOrderPanelBase::OnTimer(UINT_PTR id)
{
    CConformFollowDlg::OnTimer(id);
}

void CZrDlgOrderPanelBase::OnSetFocus(CWnd* oldWnd)
{
    CConformFollowDlg::OnSetFocus(oldWnd);
}

void CZrDlgOrderPanelBase::OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra)
{
    // A centre thread: filter, then post; nothing here touches the window.
    if (id == kMsgStepData && !StepFuncIdFilter(static_cast<long>(id), data))
        return;
    // Route relies on this layout: data at index 0, extra at 1.
    Json::Value payload(Json::arrayValue);
    payload.append(data);
    payload.append(extra);
    PostItem(m_hOwnWnd.load(), static_cast<std::int32_t>(id), payload);
}

// Posts the contract's key and no prices. Deliver reads a fresh snapshot when the post is handled,
// so queued posts show the latest quote and not the one that caused them.
void CZrDlgOrderPanelBase::OnDynData(const Zarn::STKPTR& record, const Json::Value& extra)
{
    // The quote service's thread, or the panel's own refresh: either way the hook runs later on
    // the window's thread.
    Json::Value posted(Json::objectValue);
    posted["Kind"] = "Quote";
    posted["MarketID"] = record.MarketID;
    posted["ZRCode"] = record.ZRCode;
    posted["Extra"] = extra;
    PostJson(m_hOwnWnd.load(), posted);
}

// One window message carries two kinds of body, so each is tried in turn. Whatever was taken is
// handed back once its handler is done; it is moved away at that point and must not be used
// afterwards.
LRESULT CZrDlgOrderPanelBase::OnZarnMsg(WPARAM wParam, LPARAM lParam)
{
    msg_item_s item;
    if (TakeItem(wParam, lParam, item)) {
        Route(item);
        ReturnItem(std::move(item));
        return 0;
    }
    Json::Value posted;
    if (TakeJson(wParam, lParam, posted)) {
        Deliver(posted);
        ReturnJson(std::move(posted));
    }
    return 0;
}

// Unpacks a centre message and picks its hook on the window's thread. Cases that return are
// finished with it. Those that break, namely positions, orders, trades and unknown ids, also go to
// ProcessZarnMsg, so a derived panel sees them a second time there.
void CZrDlgOrderPanelBase::Route(const msg_item_s& item)
{
    // A body that is not an array is taken as the data itself, with no extra.
    const Json::Value& data = item.data.isArray() ? item.data[0] : item.data;
    const Json::Value& extra = item.data.isArray() && item.data.size() > 1 ? item.data[1] : Json::Value::nullSingleton();
    const auto id = static_cast<std::uint32_t>(item.id);
    switch (id) {
    case kMsgAccountSwitched:
        OnAccountChanged(data);
        return;
    case kMsgPositionsChanged:
        OnPosChanged(data);
        break;
    case kMsgOrderChanged:
        UpdateCancelItems(m_hWnd, data, extra, data, false);
        break;
    case kMsgTrade:
        UpdateTradeItems(m_hWnd, data, extra, data, false);
        break;
    case MSG_NO_CONFIRM_CHANGED_ID:
    case MSG_USER_CFG_CHANGED:
        OnUserCfgChanged();
        return;
    case MSG_GLOBAL_CFG_CHANGED:
        OnGlobalCfgChanged();
        return;
    case MSG_CONTRACT_LIST_CHANGED:
        ContractListChanged();
        return;
    case MSG_POSITION_ROW_CHOSEN:
        PositionListOrdered(data);
        return;
    case kMsgTradingLockChanged:
        // The hook asks the engine itself, so the body is not passed on.
        OnLockUnlock();
        return;
    case kMsgStepData: {
        // The raw content is an array of header and body. Whatever is absent is passed as null,
        // and the hook is called all the same.
        const Json::Value& raw = data.isObject() ? data["RawContent"] : Json::Value::nullSingleton();
        const Json::Value& header = raw.isArray() && !raw.empty() ? raw[0] : Json::Value::nullSingleton();
        const Json::Value& body = raw.isArray() && raw.size() > 1 ? raw[1] : Json::Value::nullSingleton();
        OnStepDataReturn(m_hWnd, header, body);
        return;
    }
    default:
        break;
    }
    ProcessZarnMsg(static_cast<long>(id), data, extra);
}

// Sends a posted JSON body to its hook by kind: "Quote" comes from OnDynData, the others from Ask,
// and unknown kinds are dropped. Answers are passed on unchecked, as the three hooks compare the
// request with the current contract themselves.
void CZrDlgOrderPanelBase::Deliver(const Json::Value& posted)
{
    const std::string kind = posted.isObject() && posted["Kind"].isString() ? posted["Kind"].asString() : "";
    const Json::Value& request = posted["Request"];
    const Json::Value& reply = posted["Reply"];
    if (kind == "Quote") {
        Zarn::QuoteKey key;
        ReadQuoteKey(posted, key);
        // The quote may have been queued before the panel moved to another contract; it is then
        // dropped.
        if (!m_bContractValid || key.MarketID != m_stkCur.MarketID ||
            strcasecmp(key.ZRCode.c_str(), m_stkCur.ZRCode.c_str()) != 0)
            return;
        // The members are refreshed before the hook, which takes no arguments and reads them.
        TakeQuote();
        OnDynData();
    } else if (kind == "MaxOpen") {
        OnQueryMaxOpenCB(request, reply);
    } else if (kind == "Margin") {
        OnMarginRate(request, reply);
    } else if (kind == "Commission") {
        OnCommissionRate(request, reply);
    }
}

void CZrDlgOrderPanelBase::ProcessZarnMsg(long, const Json::Value&, const Json::Value&) {}

BOOL CZrDlgOrderPanelBase::PreTranslateMessage(MSG* msg)
{
    // The panel looks first, so a key it consumes never reaches the dialog's own navigation, where
    // Tab moves the focus and Enter presses the default button.
    if (PreTansMsg(msg))
        return TRUE;
    return CConformFollowDlg::PreTranslateMessage(msg);
}

BOOL CZrDlgOrderPanelBase::PreTansMsg(MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return FALSE;
    switch (msg->wParam) {
    case VK_TAB:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
        // Just these four keys are offered to KeyUpOrDown. A result other than 0 consumes the key;
        // 0 leaves it to the dialog.
        return KeyUpOrDown(static_cast<UINT>(msg->wParam)) != 0 ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

void CZrDlgOrderPanelBase::ChangeStock(const Zarn::STKPTR& record, const Json::Value& options)
{
    OnChangeStock(record, options, false);
}

// Changes nothing in this panel: it names the contract to the active-stock service and ignores the
// options. ChangeStock is the call that switches the panel itself.
void CZrDlgOrderPanelBase::CallStockChangeInstruct(const Zarn::STKPTR& record, const Json::Value&)
{
    if (auto active = KVCtrls::Host::ActiveStock())
        active->SetActiveStock(record);
}

void CZrDlgOrderPanelBase::ReLayout()
{
    // May be called before the window exists, when there is nothing to lay out.
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Runs the layout hook as if a WM_SIZE with the present size had come, for changes that move
    // controls without resizing the window.
    Resize(SIZE_RESTORED, client.Width(), client.Height());
    Invalidate();
}

// A body that is not an object keeps the account held so far, but the positions are queried again
// in either case. The account is replaced first because the query uses it.
void CZrDlgOrderPanelBase::OnAccountChanged(const Json::Value& account)
{
    if (account.isObject())
        m_jsAccount = account;
    QueryPositions();
}

// Called by OnMarginRate once the new ratio is stored, and not for answers that were dropped.
void CZrDlgOrderPanelBase::MarginRateCB() {}
void CZrDlgOrderPanelBase::ContractListChanged() {}
void CZrDlgOrderPanelBase::PositionListOrdered(const Json::Value&) {}
void CZrDlgOrderPanelBase::OnLockUnlock() {}
void CZrDlgOrderPanelBase::ChangingAccount(const Json::Value&) {}
