/*
 * Moves and stretches child windows as the dialog changes size. OnInitDialog records the starting
 * client size, AddAnchor stores each child's rectangle as it was at that size, and OnSize places
 * the children from those stored rectangles, so rounding does not build up over many sizes.
 * Anchors are percentages of the growth and can only be added correctly once OnInitDialog here has
 * set the starting size.
 */
#include <KVCtrls/ResizableDialog2.h>

CResizableDialog2::CResizableDialog2(UINT templateId, CWnd* parent) : CZrDlg2(templateId, parent) {}

CResizableDialog2::~CResizableDialog2() = default;

const AFX_MSGMAP* CResizableDialog2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &CResizableDialog2::OnSize>(),
        OnWm<WM_DESTROY, &CResizableDialog2::OnDestroy>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlg2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CResizableDialog2::OnInitDialog()
{
    CZrDlg2::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_start = client.Size();
    m_bStarted = true;
    return TRUE;
}

void CResizableDialog2::AddAnchor(UINT id, CSize topLeft, CSize bottomRight)
{
    AddAnchor(::GetDlgItem(m_hWnd, static_cast<int>(id)), topLeft, bottomRight);
}

void CResizableDialog2::AddAnchor(HWND child, CSize topLeft, CSize bottomRight)
{
    if (!::IsWindow(child))
        return;
    CRect rect;
    ::GetWindowRect(child, &rect);
    ScreenToClient(&rect);
    // A child anchored after the dialog has grown counts from where it would be at the start.
    CRect client;
    GetClientRect(&client);
    // If the dialog started 400 wide and is now 500, dx is 100, and a right edge at 490 anchored
    // at 100 percent is stored as 390.
    const int dx = client.Width() - m_start.cx, dy = client.Height() - m_start.cy;
    rect.left -= dx * topLeft.cx / 100;
    rect.top -= dy * topLeft.cy / 100;
    rect.right -= dx * bottomRight.cx / 100;
    rect.bottom -= dy * bottomRight.cy / 100;
    m_anchors.push_back({child, topLeft, bottomRight, rect});
}

void CResizableDialog2::RemoveAllAnchors()
{
    m_anchors.clear();
}

void CResizableDialog2::ArrangeLayout(int cx, int cy)
{
    const int dx = cx - m_start.cx, dy = cy - m_start.cy;
    for (const Anchor& a : m_anchors) {
        // A child destroyed since it was anchored is passed over; its entry stays until the
        // anchors are cleared.
        if (!::IsWindow(a.child))
            continue;
        // Each edge takes its own share of the growth. With dx at 60, an anchor of 0 stays put, 50
        // moves by 30 and 100 by the full 60, so different left and right anchors stretch the
        // child.
        const int left = a.start.left + dx * a.topLeft.cx / 100;
        const int top = a.start.top + dy * a.topLeft.cy / 100;
        const int right = a.start.right + dx * a.bottomRight.cx / 100;
        const int bottom = a.start.bottom + dy * a.bottomRight.cy / 100;
        ::MoveWindow(a.child, left, top, std::max(0, right - left), std::max(0, bottom - top), TRUE);
    }
}

void CResizableDialog2::OnSize(UINT type, int cx, int cy)
{
    CZrDlg2::OnSize(type, cx, cy);
    // Sizes that come before the start size is known have nothing to be measured against, and a
    // minimised size would collapse the children.
    if (m_bStarted && type != SIZE_MINIMIZED)
        ArrangeLayout(cx, cy);
}

void CResizableDialog2::OnDestroy()
{
    // The child handles die with the window; clearing the flag makes a later creation wait for
    // OnInitDialog again.
    m_anchors.clear();
    m_bStarted = false;
    CZrDlg2::OnDestroy();
}
