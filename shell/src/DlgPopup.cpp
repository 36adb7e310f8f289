/*
 * Hosts one content window inside a popup dialog, keeps it filling the client area and swaps it on
 * request. InitWindow and SwitchContentWindow both go through HostContentWindow, which creates the
 * window from the service, parents and shows it, then lets FillClient size it; each WM_SIZE
 * repeats that last step. Switching, showing and hiding are reported to the frame under the hosted
 * type's name, while closing and destruction post notices of their own. The hosting paths share
 * m_hosted, which is null until a creation succeeds.
 */
#include <ZarnShell/DlgPopup.h>

#include <iterator>

#include <ZarnFrame/Log.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnShell/ShellMessages.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

CDlgPopup::CDlgPopup() : CZrDlgOperate2(2703, nullptr) {}

CDlgPopup::~CDlgPopup()
{
    m_hosted = nullptr; // released, not closed
}

const AFX_MSGMAP* CDlgPopup::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    // Static storage is needed because the returned map keeps pointing at this array after the
    // function has ended.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &CDlgPopup::OnSize>(),
        OnWm<WM_CLOSE, &CDlgPopup::OnClose>(),
        OnWm<WM_DESTROY, &CDlgPopup::OnDestroy>(),
        OnWm<WM_SHOWWINDOW, &CDlgPopup::OnShowWindow>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlgOperate2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgPopup::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOperate2::DoDataExchange(dx);
}

BOOL CDlgPopup::OnInitDialog()
{
    CZrDlgOperate2::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // OnSize ignores its arguments and FillClient reads the client area afresh, so this has an
    // effect only if a window is already hosted.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

void CDlgPopup::InitWindow()
{
    if (GetContentWindowSvc() != nullptr && m_hosted == nullptr)
        HostContentWindow(m_hostedType);
    CWnd* parent = GetParent();
    CenterWindow(parent);
}

void CDlgPopup::ChangeStock(const Zarn::STKPTR&, const Json::Value&)
{
    // The frame never passes contract changes on: the hosted panel follows contracts itself.
}

void CDlgPopup::SwitchContentWindow(const std::string& type)
{
    if (GetSafeHwnd() == nullptr || GetContentWindowSvc() == nullptr)
        return;
    if (m_hosted != nullptr) {
        // Asking for the type already shown keeps the window and its state, and sends the frame
        // nothing.
        if (m_hosted->GetTypeName() == type)
            return;
        m_hosted->Close(ParamMap());
        // HostContentWindow can return before it assigns m_hosted, so the closed window is let go
        // of here.
        m_hosted = nullptr;
    }
    HostContentWindow(type);
    if (m_hosted != nullptr)
        Zarn::Shell::SendFrameState(type, true);
}

bool CDlgPopup::IsCurrentContentWindow(const std::string& type) const
{
    return m_hosted != nullptr && m_hosted->GetTypeName() == type;
}

void CDlgPopup::HostContentWindow(const std::string& type)
{
    Handle<ContentWindowSvcI> windows = GetContentWindowSvc();
    if (windows == nullptr)
        return;
    m_hosted = windows->CreateContentWindow(type, ParamMap());
    if (m_hosted == nullptr)
        return;
    // Stored only on success: after a failed switch, InitWindow would host the last type that
    // worked.
    m_hostedType = type;
    m_hosted->SetParent(GetSafeHwnd());
    m_hosted->Show(true);
    FillClient();
}

void CDlgPopup::FillClient()
{
    if (m_hosted == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_hosted->Move(0, 0, client.Width(), client.Height());
}

void CDlgPopup::OnSize(UINT, int, int)
{
    FillClient();
}

void CDlgPopup::OnShowWindow(BOOL show, UINT)
{
    if (m_hosted != nullptr)
        Zarn::Shell::SendFrameState(m_hosted->GetTypeName(), show != FALSE);
}

void CDlgPopup::OnClose()
{
    WriteLog2(13, "交易布局切换|关闭下单板|", "", "");
    Json::Value body(Json::objectValue);
    body["Action"] = "Expand";
    Zarn::Kernel::PostPopupClosedMsg(body);
    CZrDlgOperate2::OnClose();
}

void CDlgPopup::OnDestroy()
{
    // Posted rather than sent, so the handle may be dead on arrival: it identifies the popup and
    // is no longer a window to call.
    if (HWND parent = ::GetParent(GetSafeHwnd()))
        ::PostMessage(parent, Zarn::Shell::WM_POPUP_DESTROYED, reinterpret_cast<WPARAM>(GetSafeHwnd()), 0);
    CZrDlgOperate2::OnDestroy();
}
