/*
 * Draws a row of tabs and turns clicks into selections. The captions are in m_tabs and m_nCurrent
 * is an index into them, with -1 for no selection. Painting and hit testing both take their
 * rectangles from GetItemRect, so a tab is clickable exactly where it is drawn. A click goes
 * through TabIndex, which stores the selection and tells the parent with WM_NOTIFY.
 */
#include <KVCtrls/ZrTabCtrl2.h>

#include <KVCtrls/ZRXCtrlConfig2.h>

#include "ControlPaint.h"


// Only the height is used; the three other arguments have no effect.
CZrTabCtrl2::CZrTabCtrl2(int, int, int, int height) : m_nHeight(height) {}

CZrTabCtrl2::~CZrTabCtrl2() = default;

const AFX_MSGMAP* CZrTabCtrl2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrTabCtrl2::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrTabCtrl2::OnEraseBkgnd>(),
        OnWm<WM_LBUTTONDOWN, &CZrTabCtrl2::OnLButtonDown>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

BOOL CZrTabCtrl2::Create(const RECT& rect, CWnd* parent, UINT id)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CZrTabCtrl2::InitDefaultRes()
{
    Invalidate();
}

void CZrTabCtrl2::SetTabHeight(int height)
{
    m_nHeight = height;
    Invalidate();
}

void CZrTabCtrl2::SetTabFont(const LOGFONTW& font)
{
    // The font object holds one handle, so the old font is released before a new one is created in
    // it.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    Invalidate();
}

void CZrTabCtrl2::RemoveAll()
{
    m_tabs.clear();
    m_nCurrent = -1;
    Invalidate();
}

// Returns the new tab's index. Adding does not select the tab, not even the first one, and the
// bool is ignored.
int CZrTabCtrl2::Add(const std::string& text, bool)
{
    m_tabs.push_back(text);
    Invalidate();
    return static_cast<int>(m_tabs.size()) - 1;
}

void CZrTabCtrl2::TabIndex(int index, bool notify)
{
    // -1 is accepted and clears the selection. There is no test for the current index, so
    // selecting the same tab again with notify set notifies again.
    if (index < -1 || index >= Count())
        return;
    m_nCurrent = index;
    Invalidate();
    if (notify)
        if (CWnd* parent = GetParent()) {
            // The record lives on the stack, which works because SendMessage returns only after
            // the parent has handled it; the parent must not keep the pointer. m_nCurrent is
            // already updated by then.
            NMZRTAB record{};
            record.hdr.hwndFrom = m_hWnd;
            record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            record.hdr.code = TCN_SELCHANGE;
            record.iItem = index;
            parent->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
        }
}

const std::string& CZrTabCtrl2::GetItemText(int index) const
{
    // A bad index gets this static empty string, so the returned reference is valid in that case
    // too. A reference to a real caption lasts only until the tabs are changed.
    static const std::string none;
    return index >= 0 && index < Count() ? m_tabs[static_cast<std::size_t>(index)] : none;
}

// Three tabs in 500 pixels get min(80, 166) = 80 each, so tab 2 spans 160 to 240; four tabs in 200
// pixels get 50 each. The division drops the remainder, which stays empty at the right.
BOOL CZrTabCtrl2::GetItemRect(int index, LPRECT rect) const
{
    if (index < 0 || index >= Count() || rect == nullptr)
        return FALSE;
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    // Equal widths of at most 80 pixels, left to right.
    const int width = std::min(80, Count() > 0 ? client.Width() / Count() : 0);
    *rect = CRect(client.left + index * width, client.top, client.left + (index + 1) * width,
                  client.top + std::min<int>(m_nHeight, client.Height()));
    return TRUE;
}

BOOL CZrTabCtrl2::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CZrTabCtrl2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, 0xEFE7DF);
    // A font set with SetTabFont wins; otherwise the window's own font is used.
    HFONT font = m_font.GetSafeHandle() ? static_cast<HFONT>(m_font.GetSafeHandle()) : KVCtrls::Paint::FontOf(m_hWnd);
    for (int i = 0; i < Count(); ++i) {
        CRect tab;
        GetItemRect(i, &tab);
        const bool current = i == m_nCurrent;
        KVCtrls::Paint::Face(dc, tab, current ? 0xFFFFFF : 0xE3D6C8, CZRXCtrlConfig2::m_sclrBorder);
        // The current tab gets a bar two pixels high along its top, inset by one pixel at each
        // side to leave the border visible.
        if (current)
            dc.FillSolidRect(tab.left + 1, tab.top, tab.Width() - 2, 2, 0xD77800);
        KVCtrls::Paint::Text(dc, m_tabs[static_cast<std::size_t>(i)], tab, current ? 0xD77800 : CZRXCtrlConfig2::m_sclrText,
                             font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CZrTabCtrl2::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    for (int i = 0; i < Count(); ++i) {
        CRect tab;
        GetItemRect(i, &tab);
        if (tab.PtInRect(point)) {
            // A click on the current tab is ignored, so the parent hears of clicks only when the
            // selection changes. Clicks beyond the last tab do nothing.
            if (i != m_nCurrent)
                TabIndex(i, true);
            return;
        }
    }
}
