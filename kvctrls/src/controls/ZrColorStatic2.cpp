/*
 * Paints a one-line label out of kParts texts set side by side, each with its own colour, font and
 * click handler. The setters write into m_parts and request a repaint, and changes of text also go
 * through TextChanged, which copies the joined text to the window. OnPaint measures and places the
 * parts and stores each rectangle in drawn. OnLButtonUp tests the click against those rectangles,
 * so hits follow the layout last painted.
 */
#include <KVCtrls/ZrColorStatic2.h>

#include "ControlPaint.h"

CZrColorStatic2::CZrColorStatic2() = default;
CZrColorStatic2::~CZrColorStatic2() = default;

const AFX_MSGMAP* CZrColorStatic2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrColorStatic2::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrColorStatic2::OnEraseBkgnd>(),
        OnWm<WM_LBUTTONUP, &CZrColorStatic2::OnLButtonUp>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CZrColorStatic2::SetColorText(int part, const std::string& text, COLORREF colour, HFONT font)
{
    if (part < 0 || part >= kParts)
        return;
    Part& p = m_parts[part];
    // A label told what it shows already is not drawn again: panels set theirs on every quote.
    if (p.text == text && p.colour == colour && p.font == font)
        return;
    p.text = text;
    p.colour = colour;
    p.font = font;
    TextChanged();
}

void CZrColorStatic2::SetColorTextEx(int part, COLORREF colour, HFONT font, ClickFn onClick, ClickFn onDoubleClick)
{
    if (part < 0 || part >= kParts)
        return;
    // The text is left as it is. Both handlers are replaced together, so passing an empty one
    // removes the handler set before.
    m_parts[part].colour = colour;
    m_parts[part].font = font;
    m_parts[part].onClick = std::move(onClick);
    m_parts[part].onDoubleClick = std::move(onDoubleClick);
    Invalidate();
}

void CZrColorStatic2::SetPartText(int part, const std::string& text)
{
    if (part < 0 || part >= kParts || m_parts[part].text == text)
        return;
    m_parts[part].text = text;
    TextChanged();
}

const std::string& CZrColorStatic2::GetPartText(int part) const
{
    // The method returns a reference, so an unknown part needs a string that outlives the call.
    static const std::string none;
    return part >= 0 && part < kParts ? m_parts[part].text : none;
}

COLORREF CZrColorStatic2::GetPartColor(int part) const
{
    return part >= 0 && part < kParts ? m_parts[part].colour : 0;
}

std::string CZrColorStatic2::GetFullText() const
{
    std::string text;
    for (const Part& p : m_parts)
        text += p.text;
    return text;
}

void CZrColorStatic2::SetDrawFormat(int format)
{
    m_nFormat = format;
    Invalidate();
}

void CZrColorStatic2::SetBkColor(COLORREF colour)
{
    m_clrBk = colour;
    // From here on OnPaint uses m_clrBk itself and no longer asks the parent for its colour.
    m_bOwnBk = true;
    Invalidate();
}

void CZrColorStatic2::SetTextBkColor(COLORREF colour)
{
    m_clrTextBk = colour;
    m_bTextBk = true;
    Invalidate();
}

void CZrColorStatic2::Clear()
{
    for (Part& p : m_parts)
        p.text.clear();
    TextChanged();
}

void CZrColorStatic2::TextChanged()
{
    // The window text is what a reader of the label sees (the parts joined), so whoever asks
    // the window for its text, a screen reader or a test, reads the label and not its template text.
    if (GetSafeHwnd() != nullptr)
        ::SetWindowText(GetSafeHwnd(), GetFullText().c_str());
    Invalidate();
}

BOOL CZrColorStatic2::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as done: OnPaint fills the whole client area, and erasing first
    // would only add flicker.
    return TRUE;
}

void CZrColorStatic2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF back =
        m_bOwnBk ? m_clrBk : KVCtrls::Paint::ParentBack(m_hWnd, dc.GetSafeHdc(), WM_CTLCOLORSTATIC, m_clrBk);
    dc.FillSolidRect(&client, back);

    // Measure every part in its font, then lay them out in a row by the draw format.
    HFONT own = KVCtrls::Paint::FontOf(m_hWnd);
    int widths[kParts] = {};
    int total = 0;
    for (int i = 0; i < kParts; ++i) {
        if (m_parts[i].text.empty())
            continue;
        HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(m_parts[i].font ? m_parts[i].font : own));
        widths[i] = dc.GetTextExtent(m_parts[i].text.c_str()).cx;
        dc.SelectObject(old);
        total += widths[i];
    }
    // Format 1 centres, 2 aligns right, any other value left. With a client 100 wide and 60 of
    // text, x starts at 20, 40 or 0. Text wider than the client starts at the left edge when
    // centred, but when right-aligned its beginning is cut off.
    int x = client.left;
    if (m_nFormat == 1)
        x = client.left + std::max(0, (client.Width() - total) / 2);
    else if (m_nFormat == 2)
        x = client.right - total;
    for (int i = 0; i < kParts; ++i) {
        Part& p = m_parts[i];
        // An empty part gets a rectangle of zero width, which PtInRect never matches, so its
        // handler cannot fire.
        p.drawn = CRect(x, client.top, x + widths[i], client.bottom);
        if (!p.text.empty()) {
            if (m_bTextBk)
                dc.FillSolidRect(&p.drawn, m_clrTextBk);
            KVCtrls::Paint::Text(dc, p.text, p.drawn, p.colour, p.font ? p.font : own, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        x += widths[i];
    }
}

void CZrColorStatic2::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    for (int i = 0; i < kParts; ++i)
        if (m_parts[i].onClick && m_parts[i].drawn.PtInRect(point)) {
            // The handler learns its part from this object, {"Part": 1} for the second one. The
            // return after it limits a click to one handler.
            Json::Value what(Json::objectValue);
            what["Part"] = i;
            m_parts[i].onClick(what);
            return;
        }
}
