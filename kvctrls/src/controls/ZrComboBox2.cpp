/*
 * Wraps the native combo box messages in typed methods and takes over the painting of the closed
 * box. Items, item data and the selection stay in the native control and are read back by message
 * whenever they are needed. Messages that change what the face shows run the native handling first
 * and then invalidate, so the next OnPaint draws the new state.
 */
#include <KVCtrls/ZrComboBox2.h>

#include <KVCtrls/ZRXCtrlConfig2.h>

#include "ControlPaint.h"

// The int argument is unnamed and has no effect. Both colours start from the shared configuration
// and can be replaced per box with SetBkColor and SetTextColor.
CZrComboBox2::CZrComboBox2(int) : m_clrBk(CZRXCtrlConfig2::m_sclrBackGround), m_clrText(CZRXCtrlConfig2::m_sclrText) {}

CZrComboBox2::~CZrComboBox2() = default;

// The table and map are static, so the returned pointer stays valid after the call. CB_SETCURSEL
// and CB_RESETCONTENT are caught as messages, so a change sent straight to the window repaints the
// box just as SetCurSel and ResetContent do.
const AFX_MSGMAP* CZrComboBox2::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrComboBox2::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrComboBox2::OnEraseBkgnd>(),
        OnMessage<CB_SETCURSEL, &CZrComboBox2::OnChanged>(),
        OnMessage<CB_RESETCONTENT, &CZrComboBox2::OnChanged>(),
        OnMessage<WM_ENABLE, &CZrComboBox2::OnChanged>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CZrComboBox2::ResetContent()
{
    SendMessage(CB_RESETCONTENT);
}

int CZrComboBox2::AddString(const std::string& text)
{
    // The result is the new item's index, which in a sorted box need not be the last one; a
    // negative value means failure.
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CZrComboBox2::InsertString(int index, const std::string& text)
{
    // An index of -1 appends. Unlike CB_ADDSTRING, this message does not sort, even in a sorted
    // box.
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

int CZrComboBox2::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

DWORD_PTR CZrComboBox2::GetItemData(int index) const
{
    // A failed read comes back as CB_ERR cast to DWORD_PTR, with all bits set, so an item that
    // stores that same value cannot be told from an error.
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CZrComboBox2::SetCurSel(int index)
{
    // Passing -1 clears the selection and still returns CB_ERR, so that result alone is no sign of
    // failure. The parent gets no CBN_SELCHANGE for a selection made this way.
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CZrComboBox2::GetCurSel() const
{
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CZrComboBox2::GetCount() const
{
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

std::string CZrComboBox2::GetLBText(int index) const
{
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0)
        return {};
    // The extra character holds the terminating zero that CB_GETLBTEXT writes: for "ABC" the
    // length is 3, the buffer 4, and the resize below trims it back to 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // The copied count decides the final size because the length reported beforehand may be larger
    // than the text. An error yields an empty string.
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

int CZrComboBox2::FindExact(const std::string& text) const
{
    // Exact, case-sensitive: CB_FINDSTRINGEXACT ignores case.
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (GetLBText(i) == text)
            return i;
    return CB_ERR;
}

int CZrComboBox2::FindData(DWORD_PTR data) const
{
    const int count = GetCount();
    // The first match wins when several items carry the same data.
    for (int i = 0; i < count; ++i)
        if (GetItemData(i) == data)
            return i;
    return CB_ERR;
}

int CZrComboBox2::SetItemHeight(int index, int height)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
}

BOOL CZrComboBox2::SetEditSel(int start, int end)
{
    // Both positions are packed into 16 bits each. Start 0 with end -1 selects the whole text.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)));
}

void CZrComboBox2::GetDroppedControlRect(LPRECT rect) const
{
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
}

void CZrComboBox2::SetBkColor(COLORREF colour)
{
    m_clrBk = colour;
    Invalidate();
}

void CZrComboBox2::SetTextColor(COLORREF colour)
{
    m_clrText = colour;
    Invalidate();
}

LRESULT CZrComboBox2::OnChanged(WPARAM, LPARAM)
{
    // The native handling must come first: it changes the state that OnPaint reads back, and its
    // result is what the sender expects.
    const LRESULT r = Default();
    Invalidate();
    return r;
}

BOOL CZrComboBox2::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids a flash before OnPaint draws the face.
    return TRUE;
}

void CZrComboBox2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled();
    KVCtrls::Paint::Face(dc, client, enabled ? m_clrBk : 0xF0F0F0, CZRXCtrlConfig2::m_sclrBorder);
    // The drop button: a small triangle at the right.
    const int arrow = std::min<int>(client.Height(), 16);
    CRect button(client.right - arrow, client.top, client.right, client.bottom);
    const POINT tri[3] = {{button.left + 4, button.top + button.Height() / 2 - 2},
                          {button.right - 4, button.top + button.Height() / 2 - 2},
                          {button.left + arrow / 2, button.top + button.Height() / 2 + 2}};
    CBrush fill(enabled ? 0x606060 : CZRXCtrlConfig2::m_sclrDisabledText);
    CPen none(PS_NULL, 0, 0);
    CBrush* oldBrush = dc.SelectObject(&fill);
    CPen* oldPen = dc.SelectObject(&none);
    dc.Polygon(tri, 3);
    // The old brush and pen go back before fill and none are destroyed, since a GDI object must
    // not be deleted while a device context has it selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    // A list shows its selection; an editable box's edit draws its own text.
    if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
        // CBS_DROPDOWNLIST is 3, both low style bits together, so the test masks the two bits and
        // compares instead of testing one.
        CRect text = client;
        text.left += 4;
        text.right = button.left;
        const int sel = GetCurSel();
        KVCtrls::Paint::Text(dc, sel >= 0 ? GetLBText(sel) : std::string(), text,
                             enabled ? m_clrText : CZRXCtrlConfig2::m_sclrDisabledText, KVCtrls::Paint::FontOf(m_hWnd),
                             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}
