/*
 * Draws a title strip and a close cross inside the client area and makes them behave like a system
 * caption. Painting, hit testing and the button handler all take their geometry from
 * GetCaptionHeight and GetCloseRect, so what is drawn and what reacts stay in step. Changes of
 * size, text or colour just invalidate, and the next WM_PAINT redraws. The derived class paints
 * the same strip and adds a border.
 */
#include <KVCtrls/CustomCaption2Dlg.h>

#include "../controls/ControlPaint.h"

CCustomCaption2Dlg::CCustomCaption2Dlg(UINT templateId, CWnd* parent) : CZrDlg2(templateId, parent) {}

CCustomCaption2Dlg::~CCustomCaption2Dlg() = default;

const AFX_MSGMAP* CCustomCaption2Dlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CCustomCaption2Dlg::OnPaint>(),
        OnWm<WM_SIZE, &CCustomCaption2Dlg::OnSize>(),
        OnWm<WM_NCHITTEST, &CCustomCaption2Dlg::OnNcHitTest>(),
        OnWm<WM_LBUTTONUP, &CCustomCaption2Dlg::OnLButtonUp>(),
        OnMessage<WM_SETTEXT, &CCustomCaption2Dlg::OnSetText>(),
    };
    static constexpr AFX_MSGMAP map{&CZrDlg2::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CCustomCaption2Dlg::OnInitDialog()
{
    CZrDlg2::OnInitDialog();
    return TRUE;
}

int CCustomCaption2Dlg::GetCaptionHeight() const
{
    // At 96 dpi the strip is 24 pixels high; at 120 dpi the scale is 1.25 and it is 30.
    return static_cast<int>(24 * m_dbDpiScale);
}

// A square as high as the strip at its right end, in client coordinates; points must be converted
// before they are tested against it.
CRect CCustomCaption2Dlg::GetCloseRect() const
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int h = GetCaptionHeight();
    return CRect(client.right - h, client.top, client.right, client.top + h);
}

void CCustomCaption2Dlg::SetCaptionColors(COLORREF back, COLORREF text)
{
    m_clrCaption = back;
    m_clrCaptionText = text;
    Invalidate();
}

void CCustomCaption2Dlg::OnSize(UINT type, int cx, int cy)
{
    CZrDlg2::OnSize(type, cx, cy);
    Invalidate();
}

void CCustomCaption2Dlg::DrawCaption(CDC& dc, const CRect& client)
{
    CRect strip(client.left, client.top, client.right, client.top + GetCaptionHeight());
    dc.FillSolidRect(&strip, m_clrCaption);
    CRect title = strip;
    title.left += 8;
    // Keeps a long title out from under the close box; the text ends in an ellipsis instead.
    title.right -= GetCaptionHeight();
    HFONT font = KVCtrls::Paint::FontOf(m_hWnd);
    KVCtrls::Paint::Text(dc, KVCtrls::Paint::TextOf(m_hWnd), title, m_clrCaptionText, font,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The close box: a cross.
    CRect box = GetCloseRect();
    // A third comes off each side: a box of 24 pixels leaves a cross 8 pixels wide in the middle.
    box.DeflateRect(box.Width() / 3, box.Height() / 3);
    CPen pen(PS_SOLID, 2, m_clrCaptionText);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.right, box.bottom);
    dc.MoveTo(box.right, box.top);
    dc.LineTo(box.left, box.bottom);
    // The pen must leave the device context before its destructor deletes it, as GDI does not
    // delete a selected pen.
    dc.SelectObject(old);
}

void CCustomCaption2Dlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawCaption(dc, client);
}

LRESULT CCustomCaption2Dlg::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CZrDlg2::OnNcHitTest(point);
    CPoint local = point;
    ScreenToClient(&local);
    // HTCAPTION lets the system move the window by the strip. The close box is left out, so it
    // remains client area.
    if (hit == HTCLIENT && local.y < GetCaptionHeight() && !GetCloseRect().PtInRect(local))
        return HTCAPTION;
    return hit;
}

void CCustomCaption2Dlg::OnLButtonUp(UINT flags, CPoint point)
{
    CZrDlg2::OnLButtonUp(flags, point);
    // Posted, not sent, so this handler has returned before the dialog acts on the cancel.
    if (GetCloseRect().PtInRect(point))
        PostMessage(WM_COMMAND, IDCANCEL, 0);
}

LRESULT CCustomCaption2Dlg::OnSetText(WPARAM, LPARAM)
{
    // The default handling stores the new text first; DrawCaption reads it back from the window at
    // the next paint.
    const LRESULT r = Default();
    Invalidate();
    return r;
}

CCustomCaptionDlg::CCustomCaptionDlg(UINT templateId, CWnd* parent) : CCustomCaption2Dlg(templateId, parent) {}

CCustomCaptionDlg::~CCustomCaptionDlg() = default;

const AFX_MSGMAP* CCustomCaptionDlg::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CCustomCaptionDlg::OnPaint>(),
    };
    static constexpr AFX_MSGMAP map{&CCustomCaption2Dlg::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

// Draws the caption itself instead of calling the base OnPaint: a second CPaintDC in the same
// WM_PAINT would find the update region already validated and draw nothing.
void CCustomCaptionDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawCaption(dc, client);
    if (m_hBorderBrush != nullptr)
        ::FrameRect(dc.GetSafeHdc(), &client, m_hBorderBrush);
}
