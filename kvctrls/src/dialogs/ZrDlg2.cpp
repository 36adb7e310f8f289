/*
 * A dialog base that works both modal and modeless. OnOK, OnCancel and OnClose each ask whether a
 * modal run is under way: without one, OK and Cancel do nothing, while WM_CLOSE still closes the
 * dialog.
 */
#include <KVCtrls/ZrDlg2.h>

CZrDlg2::CZrDlg2(UINT templateId, CWnd* parent) : CDialogEx(templateId, parent), m_nTemplateId(templateId)
{
    HDC screen = ::GetDC(nullptr);
    // Relative to 96 dpi: 96 gives 1.0 and 144 gives 1.5.
    m_dbDpiScale = ::GetDeviceCaps(screen, LOGPIXELSX) / 96.0;
    ::ReleaseDC(nullptr, screen);
}

CZrDlg2::~CZrDlg2() = default;

const AFX_MSGMAP* CZrDlg2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_LBUTTONDOWN, &CZrDlg2::OnLButtonDown>(),
        OnWm<WM_CLOSE, &CZrDlg2::OnClose>(),
    };
    static constexpr AFX_MSGMAP map{&CDialogEx::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CZrDlg2::Create(UINT templateId, CWnd* parent)
{
    // Checked before m_nTemplateId is set, so an unknown template leaves the former id.
    if (Zarn::Platform::FindDialogTemplate(templateId) == nullptr)
        return FALSE;
    m_nTemplateId = templateId;
    return CDialogEx::Create(templateId, parent);
}

BOOL CZrDlg2::DestroyWindow()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return FALSE;
    return CDialogEx::DestroyWindow();
}

BOOL CZrDlg2::IsFocusInWnd() const
{
    HWND focus = ::GetFocus();
    return m_hWnd != nullptr && focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

void CZrDlg2::OnOK()
{
    if (m_bModal || Zarn::Platform::IsDialogRunningModal(m_hWnd))
        CDialogEx::OnOK();
}

void CZrDlg2::OnCancel()
{
    if (m_bModal || Zarn::Platform::IsDialogRunningModal(m_hWnd))
        CDialogEx::OnCancel();
}

void CZrDlg2::OnClose()
{
    // The modeless branch calls the base's OnCancel directly, because this class's own ignores a
    // modeless dialog.
    if (m_bModal || Zarn::Platform::IsDialogRunningModal(m_hWnd))
        CDialogEx::OnClose(); // the dialog manager turns it into IDCANCEL
    else
        CDialogEx::OnCancel();
}

void CZrDlg2::OnLButtonDown(UINT flags, CPoint point)
{
    CDialogEx::OnLButtonDown(flags, point);
    // Pop-ups of the library have no system caption: a press on a free spot moves them.
    if ((GetStyle() & WS_CHILD) == 0) {
        // The press arrives in client coordinates, but WM_NCLBUTTONDOWN carries screen ones.
        CPoint screen = point;
        ClientToScreen(&screen);
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
}
