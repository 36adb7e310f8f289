/*
 * Wraps one order dialog as a content window of the host. The constructor picks the dialog by the
 * "Type" parameter and creates it in the given page; after that the host's window calls go to the
 * base class and then to the dialog's window. Without the frame service or after a failed creation
 * there is no dialog, and the methods check for that before they use it. A centre request to close
 * the trading windows is posted to a hidden relay window, whose procedure runs the host instruct
 * on the thread that created it.
 */
#include <ZarnShell/CWDlgTradePanel.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <ZarnFrame/AttributeMap.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPlatform/Afx.h>
#include <ZarnShell/PanelFactory.h>
#include <ZarnShell/ShellMessages.h>
#include <ZarnUtility/JsonDataUnit.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

constexpr const char* kRelayClass = "ZarnTradePanelRelay";
// The item number that OnZarnNotify posts and RelayProc compares; both must use this constant.
constexpr std::int32_t kCloseTradeMiniItem = static_cast<std::int32_t>(Zarn::Shell::MSG_CLOSE_TRADE_WINDOWS);

// The relay class lives as long as this library: the window system keeps the procedure's address,
// and a library loaded again must not find a class whose procedure went with the old copy.
class RelayClass {
public:
    // Later calls do nothing once the class is registered. After a failure the flag stays false,
    // so the next content window tries again.
    void Register(WNDPROC proc)
    {
        if (m_registered)
            return;
        WNDCLASS wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = kRelayClass;
        m_registered = ::RegisterClass(&wc) != 0;
    }
    ~RelayClass()
    {
        if (m_registered)
            ::UnregisterClass(kRelayClass, nullptr);
    }

private:
    bool m_registered = false;
};

RelayClass g_relayClass;

// A window counts as its own descendant; a null window gives false.
bool IsDescendantOf(HWND window, HWND ancestor)
{
    for (HWND w = window; w != nullptr; w = ::GetParent(w)) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// Windows whose own handling of the space bar must win over the panel's key handling.
bool TakesSpaceItself(HWND focus)
{
    char name[260] = {};
    if (focus == nullptr || ::GetClassName(focus, name, static_cast<int>(sizeof name)) <= 0)
        return false;
    // Window class names ignore case, so "Edit" has to match "edit". The whole name is compared: a
    // class that merely contains "edit" does not match.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cls : {"richedit", "edit", "richedit50w", "richedit20w", "sysdatetimepick32"}) {
        if (lower == cls)
            return true;
    }
    return false;
}

} // namespace

CWDlgTradePanel::CWDlgTradePanel(const ParamMap& params)
{
    // Makes this library's MFC module state current until the method returns, so that dialog
    // templates and window maps are looked up here and not in the calling host. Methods entered
    // from the host that do more than read a handle need it too.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Handle<UIFrameI> frame = GetUIFrameSvc();
    if (frame == nullptr)
        return;

    const std::string& pageText = MapGetString(params, "PageHwnd");
    HWND page = HwndFromId(static_cast<std::uint32_t>(pageText.empty() ? 0 : TextToInt(pageText)));
    // A missing, zero or stale page handle falls back to the host's main window, so the dialog
    // still gets a parent.
    if (!::IsWindow(page))
        page = frame->GetMainWindow();

    g_relayClass.Register(&CWDlgTradePanel::RelayProc);
    // A message-only window gets its messages on the thread that created it, so this constructor
    // has to run on the user-interface thread for RelayProc to run there.
    m_hRelay = ::CreateWindowEx(0, kRelayClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (m_hRelay != nullptr)
        ::SetWindowLongPtr(m_hRelay, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    if (Handle<Zarn::Kernel::MsgHandler> handler = GetMsgHandler()) {
        handler->SubscribeNormal(Zarn::Shell::MSG_REPORT_FRAME_STATE);
        // Without it the host's request to close the trading windows never reaches the
        // toolbar bar's frame.
        handler->SubscribeNormal(Zarn::Shell::MSG_CLOSE_TRADE_WINDOWS);
    }

    // Comes before the dialog is made, because a dialog that reads its settings through this
    // window may need the data ids while it is being created.
    Zarn::Shell::ApplyDataIds(*this, params);

    const std::string& type = MapGetString(params, "Type");
    Zarn::Shell::NewDialog made = Zarn::Shell::NewHostedDialog(type, this);
    // A dialog without a window is of no use to the other methods, so it is deleted and the
    // pointer stays null.
    if (made.dialog != nullptr && !made.dialog->Create(made.templateId, CWnd::FromHandle(page))) {
        delete made.dialog;
        made.dialog = nullptr;
    }
    m_pDialog = made.dialog;
    if (DialogHwnd() != nullptr) {
        SetTypeName(type);
        AttachHwnd(DialogHwnd());
    }
    // Tells only that the frame service was there; it is set even when no dialog could be created.
    m_bFrameAvailable = true;
}

void CWDlgTradePanel::RegisterActivity()
{
    // Not in the constructor: a handle on an object still being built could be its last one.
    if (!m_bFrameAvailable)
        return;
    if (Handle<ActivityMgrSvcI> activities = GetActivityMgrSvc())
        activities->RegisterActivity(Handle<ContentWindowI>(this), 1003, 0);
}

CWDlgTradePanel::~CWDlgTradePanel()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // First: no centre delivery may run in this object while it is taken apart.
    DetachHandler();
    // Once the relay window is gone, RelayProc can no longer be entered with a pointer to this
    // object.
    if (m_hRelay != nullptr)
        ::DestroyWindow(m_hRelay);
    if (m_pDialog != nullptr) {
        // The window goes before the object, because its closing messages are still handled by the
        // dialog's own class.
        if (m_pDialog->GetSafeHwnd() != nullptr)
            m_pDialog->DestroyWindow();
        delete m_pDialog;
        m_pDialog = nullptr;
    }
}

HWND CWDlgTradePanel::DialogHwnd() const
{
    return m_pDialog != nullptr ? m_pDialog->GetSafeHwnd() : nullptr;
}

void CWDlgTradePanel::FocusDialog()
{
    if (HWND dialog = DialogHwnd())
        ::SetFocus(dialog);
}

// Changing the type is allowed unless the persistent data says otherwise: no data unit or no
// "ChangeTypeEnabled" key both give true.
bool CWDlgTradePanel::IsTypeChangeEnabled()
{
    Handle<Zarn::Utility::JsonDataUnit> unit = GetPersistentData(0);
    if (unit == nullptr)
        return true;
    // The value is copied into a local before Unlock, since the pointer is meant for use only
    // between the two calls.
    Json::Value* data = unit->Lock();
    const bool enabled = JsonGetBool(*data, "ChangeTypeEnabled", true);
    unit->Unlock();
    return enabled;
}

void CWDlgTradePanel::ActivateDialog()
{
    if (HWND dialog = DialogHwnd())
        ::SetActiveWindow(dialog);
}

void CWDlgTradePanel::SetFocus()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    HWND dialog = DialogHwnd();
    if (dialog == nullptr)
        return;
    HWND focus = ::GetFocus();
    // Focus already on a control inside the dialog stays there; moving it to the dialog would take
    // the user out of the field being edited.
    if (focus != nullptr && focus != dialog && IsDescendantOf(focus, dialog))
        return;
    ::SetFocus(dialog);
}

void CWDlgTradePanel::SetParent(HWND parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ContentWindow::SetParent(parent);
    if (HWND dialog = DialogHwnd())
        ::SetParent(dialog, parent);
}

// Asks the window system for the dialog's actual parent instead of returning what SetParent last
// passed to the base class.
HWND CWDlgTradePanel::GetParent() const
{
    HWND dialog = DialogHwnd();
    return dialog != nullptr ? ::GetParent(dialog) : nullptr;
}

void CWDlgTradePanel::Redraw()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ContentWindow::Redraw();
    if (HWND dialog = DialogHwnd())
        ::InvalidateRect(dialog, nullptr, TRUE);
}

void CWDlgTradePanel::Show(bool shown)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ContentWindow::Show(shown);
    if (HWND dialog = DialogHwnd())
        ::ShowWindow(dialog, shown ? SW_SHOW : SW_HIDE);
    // Sent on every call, even without a dialog, whereas the answer to MSG_REPORT_FRAME_STATE
    // needs one.
    SendFrameState(shown);
}

void CWDlgTradePanel::Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ContentWindow::Move(x, y, width, height);
    if (HWND dialog = DialogHwnd())
        ::MoveWindow(dialog, x, y, width, height, TRUE);
}

BOOL CWDlgTradePanel::PreTranslateMessage(MSG* msg)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (msg == nullptr)
        return FALSE;
    // The dialog sees a pressed space bar only while the focus is in one of the edit or date
    // classes listed in TakesSpaceItself. With any other focus, or none, FALSE is returned without
    // asking the dialog.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE && !TakesSpaceItself(::GetFocus()))
        return FALSE;
    return m_pDialog != nullptr && DialogHwnd() != nullptr ? m_pDialog->PreTranslateMessage(msg) : FALSE;
}

HWND CWDlgTradePanel::GetHwnd() const
{
    return DialogHwnd();
}

// Ends the window's activity but does not destroy the dialog, which lives until the destructor.
// Subscriptions go first, so that no new centre message is addressed to a panel that is already
// preparing to close.
void CWDlgTradePanel::Close(const ParamMap&)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (Handle<Zarn::Kernel::MsgHandler> handler = GetMsgHandler())
        handler->UnsubscribeAll();
    if (m_pDialog != nullptr)
        m_pDialog->OnPreDestroy();
    // Kept last: the service may give up its handle on this object here, and no member is used
    // afterwards.
    if (Handle<ActivityMgrSvcI> activities = GetActivityMgrSvc())
        activities->UnregisterActivity(Handle<ContentWindowI>(this));
}

// The result is null for every command, known or not. The two reload commands are posted and
// return at once, while "SaveParam" is sent, so the dialog has handled it by the time the caller
// goes on.
std::shared_ptr<std::string> CWDlgTradePanel::ExecuteCommand(const std::string& command, const ParamMap&)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    HWND dialog = DialogHwnd();
    if (dialog == nullptr)
        return nullptr;
    if (command == "UpdateWindowData")
        ::PostMessage(dialog, Zarn::Shell::WM_PANEL_SETTINGS_CHANGED, 0, 0);
    else if (command == "NewParam")
        ::PostMessage(dialog, Zarn::Shell::WM_PANEL_RELOAD_SETTINGS, 0, 0);
    else if (command == "SaveParam")
        ::SendMessage(dialog, Zarn::Shell::WM_PANEL_SAVE_SETTINGS, 0, 0);
    return nullptr;
}

// Returns false on every path, also after the contract was passed on, so the result does not tell
// whether the dialog took it.
bool CWDlgTradePanel::ChangeStock(const Zarn::STKPTR& stk, std::intptr_t, const Json::Value& options)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (stk.MarketID < 0 || DialogHwnd() == nullptr)
        return false;
    // Options such as {"Options": {"SubscribeNow": false}} leave the dialog on its present
    // contract; without that key the change goes through.
    if (options.isObject() && options.isMember("Options") &&
        !JsonGetBool(options["Options"], "SubscribeNow", true))
        return false;
    m_pDialog->ChangeStock(stk, options);
    return false;
}

// Answers only "SyncPrice", and always with a null value. A request without "ActivityParam" passes
// a null price on to the dialog.
Json::Value CWDlgTradePanel::Do(const Json::Value& request)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (JsonGetString(request, "Function", "") == "SyncPrice") {
        const Json::Value price = JsonGetValue(request, "ActivityParam", Json::Value());
        if (DialogHwnd() != nullptr)
            m_pDialog->SyncPrice(price);
    }
    return Json::Value();
}

void CWDlgTradePanel::SendFrameState(bool shown) const
{
    Zarn::Shell::SendFrameState(GetTypeName(), shown);
}

void CWDlgTradePanel::OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra)
{
    // The base class sees every message first, including the two handled below.
    ZRXContentWindow2::OnZarnNotify(id, data, extra);
    if (id == Zarn::Shell::MSG_REPORT_FRAME_STATE) {
        if (HWND dialog = DialogHwnd())
            SendFrameState(::IsWindowVisible(dialog) != FALSE);
    } else if (id == Zarn::Shell::MSG_CLOSE_TRADE_WINDOWS && GetTypeName() == "CWDlgTradeMini") {
        // A host instruct hides windows: it runs on the user-interface thread, never here.
        PostItem(m_hRelay, kCloseTradeMiniItem, data);
    }
}

void CWDlgTradePanel::CloseTradeMiniFrame()
{
    if (Handle<InstructSvcI> instructs = GetInstructSvc()) {
        Json::Value params(Json::objectValue);
        params["FrameCW"] = "CWDlgTradeMini";
        Json::Value result;
        // The result is not read: the flag below is set whether or not the instruct hid a frame,
        // provided the engine service exists.
        instructs->Execute(result, "HideFrameCW", params, Json::Value());
        if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
            engine->SetNamedFlag("TradeMiniShow", 1);
    }
}

LRESULT CALLBACK CWDlgTradePanel::RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_POSTED_PLATFORM_MSG)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    // Null until the constructor has stored the object in the window, hence the check below.
    auto* self = reinterpret_cast<CWDlgTradePanel*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
    msg_item_s item;
    // TakeItem fetches the data that PostItem queued for this message; if it fails or the item has
    // another number, the message is dropped.
    if (self != nullptr && self->TakeItem(wParam, lParam, item) && item.id == kCloseTradeMiniItem)
        self->CloseTradeMiniFrame();
    return 0;
}
