/*
 * Paints check boxes and radio buttons in the library's colours while the native button keeps the
 * check state, text and style. Messages that change what is shown go to the native handling first
 * and then invalidate the window; OnPaint reads the state back from the window and draws
 * background, mark and caption. The colours and the transparency flag are the only state this code
 * keeps itself.
 */
#include <KVCtrls/ZrButton2.h>

#include <KVCtrls/ZRXCtrlConfig2.h>

#include "ControlPaint.h"

CZrButton2::CZrButton2() : m_clrText(CZRXCtrlConfig2::m_sclrText), m_clrBk(0xF0F0F0) {}

CZrButton2::~CZrButton2() = default;

const AFX_MSGMAP* CZrButton2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrButton2::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrButton2::OnEraseBkgnd>(),
        OnMessage<BM_SETCHECK, &CZrButton2::OnSetCheck>(),
        OnMessage<WM_SETTEXT, &CZrButton2::OnSetText>(),
        OnMessage<WM_ENABLE, &CZrButton2::OnEnable>(),
    };
    // Messages without an entry here are looked up in CWnd's map.
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CZrButton2::InitDefaultBmps()
{
    Invalidate();
}

void CZrButton2::SetTransparent(bool transparent)
{
    m_bTransparent = transparent;
    Invalidate();
}

void CZrButton2::SetTextColor(COLORREF colour)
{
    m_clrText = colour;
    Invalidate();
}

void CZrButton2::SetBkColor(COLORREF colour)
{
    m_clrBk = colour;
    Invalidate();
}

int CZrButton2::GetCheck() const
{
    // Asked of the window each time, so a check set by the native button itself is seen too.
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CZrButton2::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

BOOL CZrButton2::IsRadio() const
{
    // Button types are numbers within the mask rather than separate bits, so they are compared as
    // a whole.
    const DWORD type = GetStyle() & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

LRESULT CZrButton2::OnSetCheck(WPARAM, LPARAM)
{
    // The native handling must run first, as it stores the state that the repaint then reads.
    const LRESULT r = Default();
    Invalidate();
    return r;
}

LRESULT CZrButton2::OnSetText(WPARAM, LPARAM)
{
    const LRESULT r = Default();
    Invalidate();
    return r;
}

LRESULT CZrButton2::OnEnable(WPARAM, LPARAM)
{
    const LRESULT r = Default();
    Invalidate();
    return r;
}

BOOL CZrButton2::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased; OnPaint fills the whole client area, and erasing first
    // would only flicker.
    return TRUE;
}

void CZrButton2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF back =
        m_bTransparent ? KVCtrls::Paint::ParentBack(m_hWnd, dc.GetSafeHdc(), WM_CTLCOLORBTN, m_clrBk) : m_clrBk;
    dc.FillSolidRect(&client, back);
    const bool enabled = IsWindowEnabled();
    const bool checked = GetCheck() == BST_CHECKED;
    // The mark is 13 pixels, or less in a lower control, and centred vertically: in a height of 20
    // it starts at (20 - 13) / 2 = 3 and ends at 16.
    const int box = std::min<int>(13, client.Height());
    CRect mark(client.left, client.top + (client.Height() - box) / 2, client.left + box, 0);
    mark.bottom = mark.top + box;
    const COLORREF frame = enabled ? 0x7A7A7A : CZRXCtrlConfig2::m_sclrDisabledText;
    if (IsRadio()) {
        CPen pen(PS_SOLID, 1, frame);
        CBrush fill(0xFFFFFF);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&fill);
        dc.Ellipse(&mark);
        if (checked) {
            CBrush dot(enabled ? 0xD77800 : CZRXCtrlConfig2::m_sclrDisabledText);
            dc.SelectObject(&dot);
            CRect inner = mark;
            // Three pixels off each side leave a 7-pixel dot in a 13-pixel circle.
            inner.DeflateRect(3, 3);
            dc.Ellipse(&inner);
            // The dot brush is destroyed at the end of this block, and a brush must not be deleted
            // while it is selected.
            dc.SelectObject(&fill);
        }
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    } else {
        KVCtrls::Paint::Face(dc, mark, 0xFFFFFF, frame);
        if (checked) {
            CPen tick(PS_SOLID, 2, enabled ? 0xD77800 : CZRXCtrlConfig2::m_sclrDisabledText);
            CPen* old = dc.SelectObject(&tick);
            // With a 13-pixel box the tick runs, relative to the box's corner, from (3, 6) down to
            // (5, 9) and up to (10, 3).
            dc.MoveTo(mark.left + 3, mark.top + box / 2);
            dc.LineTo(mark.left + box / 2 - 1, mark.bottom - 4);
            dc.LineTo(mark.right - 3, mark.top + 3);
            dc.SelectObject(old);
        }
    }
    CRect text = client;
    // The caption starts 4 pixels after the mark, at x = 17 for a full-size one.
    text.left = mark.right + 4;
    KVCtrls::Paint::Text(dc, KVCtrls::Paint::TextOf(m_hWnd), text,
                         enabled ? m_clrText : CZRXCtrlConfig2::m_sclrDisabledText, KVCtrls::Paint::FontOf(m_hWnd),
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
