/*
 * Fits the fast-mouse dialog into the host's content-window interface: it creates the dialog,
 * registers itself with the frame and the activity service, and passes visibility, position,
 * contract changes and requests on to it. The two objects hold each other, this one by owning the
 * dialog and the dialog by a handle back. Close breaks that circle, after which the last release
 * runs the destructor and takes the dialog along. Window access goes through PanelHwnd, whose null
 * answer covers both a missing dialog and a missing window.
 */
#include <ZarnFastMouse/FastMousePanelCW.h>

#include <new>

#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnFrame/AttributeMap.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPlatform/Afx.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Must equal the template id that the panel's constructor passes to its base.
constexpr UINT kPanelTemplate = 3304;
constexpr std::int32_t kOrderPanelActivity = 1003;

} // namespace

// A type name other than the one tested below leaves the object without a panel and unregistered.
FastMousePanelCW::FastMousePanelCW(const std::string& type, const ParamMap& params)
{
    // Switches MFC to this module's state, so that the dialog template is looked up here and not
    // in the host program.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const std::string& persistent = MapGetString(params, "PersistentDataID");
    if (!persistent.empty())
        SetPersistentDataID(persistent, ParamMap());
    const std::string& transient = MapGetString(params, "TransientDataID");
    if (!transient.empty())
        SetTransientDataID(transient, ParamMap());

    if (type == "FastMousePanelCW") {
        m_pPanel = new (std::nothrow) CFastMousePanelDlg();
        if (m_pPanel != nullptr) {
            // The panel's reference comes first: the registrations below take and drop handles
            // of their own, and none of them may be the last one while this object is built.
            m_pPanel->SetContentWindow(Handle<Zarn::Kernel::ContentWindow>(this));
            HWND mainWindow = GetUIFrameSvc()->GetMainWindow();
            CWnd* owner = mainWindow != nullptr ? CWnd::FromHandle(mainWindow) : nullptr;
            m_pPanel->Create(kPanelTemplate, owner);
            if (m_pPanel->GetSafeHwnd() != nullptr)
                m_pPanel->SetOwner(owner);
        }
    }
    if (m_pPanel == nullptr)
        return;
    SetTypeName(type);
    if (Handle<UIFrameI> frame = GetUIFrameSvc())
        frame->RegisterWindow(Handle<ContentWindowI>(this), ParamMap());
    if (Handle<ActivityMgrSvcI> activities = GetActivityMgrSvc())
        activities->RegisterActivity(Handle<ContentWindowI>(this), kOrderPanelActivity, 0);
}

// The window goes first, while the panel is still whole, so that messages sent during its
// destruction reach the full class.
FastMousePanelCW::~FastMousePanelCW()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (m_pPanel != nullptr) {
        if (m_pPanel->GetSafeHwnd() != nullptr)
            m_pPanel->DestroyWindow();
        delete m_pPanel;
        m_pPanel = nullptr;
    }
}

HWND FastMousePanelCW::PanelHwnd() const
{
    return m_pPanel != nullptr ? m_pPanel->GetSafeHwnd() : nullptr;
}

void FastMousePanelCW::SetParent(HWND)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The panel stays a pop-up owned by the host main window wherever the host would put it.
}

// For a pop-up Windows returns the owner here, so a caller gets the main window even though
// SetParent does nothing.
HWND FastMousePanelCW::GetParent() const
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    HWND panel = PanelHwnd();
    return panel != nullptr ? ::GetParent(panel) : nullptr;
}

void FastMousePanelCW::Redraw()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (HWND panel = PanelHwnd())
        ::InvalidateRect(panel, nullptr, TRUE);
}

// The frame message is posted even when there is no window to show or hide.
void FastMousePanelCW::Show(bool shown)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ContentWindow::Show(shown);
    if (HWND panel = PanelHwnd()) {
        ::ShowWindow(panel, shown ? SW_SHOW : SW_HIDE);
        if (shown)
            ::InvalidateRect(panel, nullptr, TRUE);
    }
    Json::Value body(Json::objectValue);
    body["CW"] = GetTypeName();
    body["State"] = "";
    body["Opt"] = shown ? "ShowFrameCW" : "HideFrameCW";
    Zarn::Kernel::PostFrameStateMsg(body);
}

// The panel is a pop-up, so x and y are screen coordinates, not places inside the main window.
void FastMousePanelCW::Move(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (HWND panel = PanelHwnd())
        ::MoveWindow(panel, x, y, width, height, TRUE);
}

BOOL FastMousePanelCW::PreTranslateMessage(MSG* msg)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // PanelHwnd gives null without a panel as well, so this one test also covers the pointer used
    // below.
    if (msg == nullptr || PanelHwnd() == nullptr)
        return FALSE;
    return m_pPanel->PreTranslateMessage(msg);
}

HWND FastMousePanelCW::GetHwnd() const
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return PanelHwnd();
}

// Deletes nothing itself: when the last handle goes, the destructor removes the window and the
// panel. A caller without a handle of its own must not use the object afterwards.
void FastMousePanelCW::Close(const ParamMap&)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (m_pPanel == nullptr)
        return;
    // Our own handle keeps this object alive until the end of Close, whatever the panel held.
    Handle<ContentWindowI> self(this);
    m_pPanel->SetContentWindow(Handle<Zarn::Kernel::ContentWindow>());
    if (Handle<ActivityMgrSvcI> activities = GetActivityMgrSvc())
        activities->UnregisterActivity(self, 0);
}

bool FastMousePanelCW::ChangeStock(const Zarn::STKPTR& stk, std::intptr_t, const Json::Value& options)
{
    if (PanelHwnd() == nullptr)
        return false;
    // Only an explicit false stops the change: a missing SubscribeNow, or one that is not a
    // boolean, lets it through.
    if (options.isObject() && options.isMember("Options")) {
        const Json::Value& inner = options["Options"];
        if (inner.isObject() && inner.isMember("SubscribeNow") && inner["SubscribeNow"].isBool() &&
            !inner["SubscribeNow"].asBool())
            return false;
    }
    m_pPanel->CZrDlgOrderPanelBase::ChangeStock(stk, options);
    return false;
}

// Knows one request, SyncPrice; the answer is a null value in each case, handled or not.
Json::Value FastMousePanelCW::Do(const Json::Value& request)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (JsonGetString(request, "Function", "") == "SyncPrice") {
        const Json::Value price = JsonGetValue(request, "ActivityParam", Json::Value());
        if (PanelHwnd() != nullptr)
            m_pPanel->SyncPrice(price);
    }
    return Json::Value();
}
