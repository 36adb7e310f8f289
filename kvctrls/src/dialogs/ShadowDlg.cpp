/*
 * Paints a thin shaded frame along the client edge and lets that edge size the dialog when
 * m_bCanResize is set. WM_ACTIVATE records whether the dialog is active and asks for a repaint,
 * and DrawFrame picks the outer colour from that state. Hit tests away from the sizing band go to
 * the base class.
 */
#include <KVCtrls/ShadowDlg.h>

namespace {

constexpr int kEdge = 4; // the band that sizes a resizable dialog

} // namespace

CShadowDlg::CShadowDlg(UINT templateId, CWnd* parent) : CZrDlg2(templateId, parent) {}

CShadowDlg::~CShadowDlg() = default;

const AFX_MSGMAP* CShadowDlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CShadowDlg::OnPaint>(),
        OnWm<WM_NCHITTEST, &CShadowDlg::OnNcHitTest>(),
        OnWm<WM_ACTIVATE, &CShadowDlg::OnActivate>(),
        OnWm<WM_DESTROY, &CShadowDlg::OnDestroy>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlg2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CShadowDlg::OnInitDialog()
{
    CZrDlg2::OnInitDialog();
    return TRUE;
}

void CShadowDlg::DrawFrame(CDC& dc, const CRect& client) const
{
    // A one-pixel frame and, inside it, two lines fading towards the dialog's colour.
    const COLORREF frame = m_bActive ? m_clrActiveFrame : m_clrFrame;
    CBrush edge(frame);
    dc.FrameRect(&client, &edge);
    CRect inner = client;
    // COLORREF holds blue, green and red from the high byte down, so the first shade is red C8,
    // green D0, blue D8.
    for (COLORREF shade : {0xD8D0C8u, 0xE8E4E0u}) {
        // Shrinking before each line puts the two shades one and two pixels inside the outer
        // frame.
        inner.DeflateRect(1, 1);
        CBrush band(shade);
        dc.FrameRect(&inner, &band);
    }
}

void CShadowDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFrame(dc, client);
}

LRESULT CShadowDlg::OnNcHitTest(CPoint point)
{
    // Hit tests arrive in screen coordinates. The converted copy serves the band test, while the
    // base gets the original point.
    CPoint local = point;
    ScreenToClient(&local);
    CRect client;
    GetClientRect(&client);
    if (m_bCanResize) {
        // In a client 300 wide, x from 0 to 3 is the left band and 296 to 299 the right one.
        const bool left = local.x < kEdge, right = local.x >= client.right - kEdge;
        const bool top = local.y < kEdge, bottom = local.y >= client.bottom - kEdge;
        // Corners come before sides, since a corner point also satisfies both side tests and would
        // otherwise size in one direction only.
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // The client area stays the dialog's: a press on a free spot drags it (CZrDlg2).
    return CZrDlg2::OnNcHitTest(point);
}

void CShadowDlg::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CZrDlg2::OnActivate(state, other, minimized);
    m_bActive = state != WA_INACTIVE;
    // FALSE skips erasing the background, as only the frame's colour changes, and so avoids a
    // flicker.
    Invalidate(FALSE);
}

void CShadowDlg::OnDestroy()
{
    m_bActive = false;
    CZrDlg2::OnDestroy();
}
