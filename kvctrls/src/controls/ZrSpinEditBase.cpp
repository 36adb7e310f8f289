/*
 * Combines a native Edit child and two step zones into a window that behaves like one edit
 * control. Text and font messages sent to the box are forwarded to the child, and the child's
 * notifications go to the parent under the box's id. Clicks, wheel turns and arrow keys all meet
 * in Step, which asks Stepped for the next text and writes it with SetTextAsUser. The flag
 * m_bProgramText tells text written by code from typed text, so that OnUserChange runs once per
 * user action. Create has to succeed before the text, font and selection calls have an edit to
 * reach.
 */
#include <KVCtrls/ZrSpinEdit.h>

#include "ControlPaint.h"

namespace {

constexpr int kZone = 14; // width of a step zone

} // namespace

CZrSpinEditBase::CZrSpinEditBase(bool vertical) : m_bVertical(vertical)
{
    // The back pointer lets the inner edit offer its keys to the box.
    m_edit.m_box = this;
}

CZrSpinEditBase::~CZrSpinEditBase() = default;

const AFX_MSGMAP* CZrSpinEditBase::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_PAINT, &CZrSpinEditBase::OnPaint>(),
        OnWm<WM_ERASEBKGND, &CZrSpinEditBase::OnEraseBkgnd>(),
        OnWm<WM_SIZE, &CZrSpinEditBase::OnSize>(),
        OnWm<WM_SETFOCUS, &CZrSpinEditBase::OnSetFocus>(),
        OnWm<WM_LBUTTONDOWN, &CZrSpinEditBase::OnLButtonDown>(),
        // The second press of a quick pair is a step too.
        OnWm<WM_LBUTTONDBLCLK, &CZrSpinEditBase::OnLButtonDown>(),
        OnWm<WM_MOUSEWHEEL, &CZrSpinEditBase::OnMouseWheel>(),
        OnMessage<WM_SETTEXT, &CZrSpinEditBase::OnSetText>(),
        OnMessage<WM_GETTEXT, &CZrSpinEditBase::OnGetText>(),
        OnMessage<WM_GETTEXTLENGTH, &CZrSpinEditBase::OnGetTextLength>(),
        OnMessage<WM_SETFONT, &CZrSpinEditBase::OnSetFont>(),
        OnMessage<WM_GETFONT, &CZrSpinEditBase::OnGetFont>(),
        OnMessage<WM_ENABLE, &CZrSpinEditBase::OnEnableMsg>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

const AFX_MSGMAP* CZrSpinEditBase::CInnerEdit::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_KEYDOWN, &CZrSpinEditBase::CInnerEdit::OnKeyDown>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CZrSpinEditBase::CInnerEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    // A key that OnEditKey takes goes no further, so Up and Down step the value instead of moving
    // the caret.
    if (m_box != nullptr && m_box->OnEditKey(ch))
        return;
    CWnd::OnKeyDown(ch, repeat, flags);
}

BOOL CZrSpinEditBase::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT innerId)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    // WS_CLIPCHILDREN keeps the box's own painting off the area of the edit.
    if (!CWnd::CreateEx(0, cls, "", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    HWND edit = ::CreateWindowEx(0, "Edit", text ? text : "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                 m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(innerId)), nullptr, nullptr);
    if (edit == nullptr || !m_edit.SubclassWindow(edit))
        return FALSE;
    // The edit starts with the parent's font. The message goes straight to the edit, so m_hFont is
    // not touched here.
    if (parent != nullptr)
        ::SendMessage(edit, WM_SETFONT, parent->SendMessage(WM_GETFONT), FALSE);
    CRect client;
    GetClientRect(&client);
    // The edit did not exist yet when the box was created and OnSize returned early then, so the
    // zero-sized edit gets its place here.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

// In a 100 by 20 box, the vertical layout has down at x 86 to 100, y 10 to 20, with up above it at
// y 0 to 10. The horizontal layout has down at x 0 to 14 and up at x 86 to 100, both at full
// height. Painting and hit testing share these rectangles.
CRect CZrSpinEditBase::DownZone() const
{
    CRect c;
    ::GetClientRect(m_hWnd, &c);
    if (m_bVertical)
        return CRect(c.right - kZone, c.top + c.Height() / 2, c.right, c.bottom);
    return CRect(c.left, c.top, c.left + kZone, c.bottom);
}

CRect CZrSpinEditBase::UpZone() const
{
    CRect c;
    ::GetClientRect(m_hWnd, &c);
    if (m_bVertical)
        return CRect(c.right - kZone, c.top, c.right, c.top + c.Height() / 2);
    return CRect(c.right - kZone, c.top, c.right, c.bottom);
}

void CZrSpinEditBase::OnSize(UINT, int cx, int cy)
{
    if (m_edit.GetSafeHwnd() == nullptr)
        return;
    // For 100 by 20 the horizontal edit gets x 16 and width 68, the vertical one x 3 and width 81,
    // both 16 high. The max calls stop a very small box from giving a negative size.
    const int left = m_bVertical ? 3 : kZone + 2;
    const int right = m_bVertical ? kZone + 2 : kZone + 2;
    ::MoveWindow(m_edit.GetSafeHwnd(), left, 2, std::max(0, cx - left - right), std::max(0, cy - 4), TRUE);
}

void CZrSpinEditBase::OnSetFocus(CWnd*)
{
    // The box does not keep the focus itself; tabbing or clicking into it ends up in the edit.
    if (m_edit.GetSafeHwnd() != nullptr)
        ::SetFocus(m_edit.GetSafeHwnd());
}

BOOL CZrSpinEditBase::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CZrSpinEditBase::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    KVCtrls::Paint::Face(dc, client, m_clrBack, m_clrBorder);
    for (int sign : {-1, 1}) {
        CRect zone = sign < 0 ? DownZone() : UpZone();
        zone.DeflateRect(1, 1);
        dc.FillSolidRect(&zone, m_clrSpinBack);
        CPen pen(PS_SOLID, 1, IsWindowEnabled() ? m_clrSpinSymbol : 0xB0B0B0);
        CPen* old = dc.SelectObject(&pen);
        const CPoint c = zone.CenterPoint();
        if (m_bVertical) {
            // A small triangle: up for +, down for -.
            for (int i = 0; i < 3; ++i) {
                // LineTo leaves out its end pixel, hence the + 1: the three rows are 1, 3 and 5
                // pixels wide. They grow downwards from c.y - 1 for the up arrow and upwards from
                // c.y + 1 for the down arrow.
                const int y = sign > 0 ? c.y - 1 + i : c.y + 1 - i;
                dc.MoveTo(c.x - i, y);
                dc.LineTo(c.x + i + 1, y);
            }
        } else {
            // This stroke alone is the minus sign; the up zone adds the vertical stroke to make a
            // plus.
            dc.MoveTo(c.x - 3, c.y);
            dc.LineTo(c.x + 4, c.y);
            if (sign > 0) {
                dc.MoveTo(c.x, c.y - 3);
                dc.LineTo(c.x, c.y + 4);
            }
        }
        // The pen is destroyed at the end of each pass, so it has to be deselected first.
        dc.SelectObject(old);
    }
}

void CZrSpinEditBase::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    if (!IsWindowEnabled())
        return;
    // A press outside both zones changes no value and only moves the focus to the edit.
    if (UpZone().PtInRect(point))
        Step(+1);
    else if (DownZone().PtInRect(point))
        Step(-1);
    ::SetFocus(m_edit.GetSafeHwnd());
}

BOOL CZrSpinEditBase::OnMouseWheel(UINT, short delta, CPoint)
{
    // One message is one step whatever the size of delta: 120 and 240 both move by one.
    if (IsWindowEnabled() && delta != 0)
        Step(delta > 0 ? +1 : -1);
    return TRUE;
}

BOOL CZrSpinEditBase::PreTranslateMessage(MSG* msg)
{
    if (msg == nullptr || msg->message != WM_MOUSEWHEEL || m_hWnd == nullptr || !IsWindowEnabled())
        return FALSE;
    // The wheel steps the box under the pointer, or the box that has the focus.
    POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    // The wheel message carries screen coordinates, as does this rectangle, so the two compare
    // without conversion.
    CRect window;
    GetWindowRect(&window);
    HWND focus = ::GetFocus();
    if (!window.PtInRect(pt) && focus != m_hWnd && focus != m_edit.GetSafeHwnd())
        return FALSE;
    const short delta = GET_WHEEL_DELTA_WPARAM(msg->wParam);
    if (delta != 0)
        Step(delta > 0 ? +1 : -1);
    // Returning TRUE stops the message from being dispatched, so OnMouseWheel does not step a
    // second time for the same turn.
    return TRUE;
}

bool CZrSpinEditBase::OnEditKey(UINT key)
{
    if (key == VK_UP || key == VK_DOWN) {
        Step(key == VK_UP ? +1 : -1);
        return true;
    }
    return false;
}

void CZrSpinEditBase::Step(int direction)
{
    // Stepped may return an empty string to refuse the step; the text then stays and no user
    // change is reported.
    const std::string next = Stepped(GetText(), direction);
    if (!next.empty())
        SetTextAsUser(next);
}

void CZrSpinEditBase::SetTextAsUser(const std::string& text)
{
    // The edit sends EN_CHANGE while SetWindowText is still running. With the flag set, OnCommand
    // passes that on to the parent but does not call OnUserChange, which the last line here calls
    // exactly once.
    m_bProgramText = true;
    ::SetWindowText(m_edit.GetSafeHwnd(), text.c_str());
    m_bProgramText = false;
    // Puts the caret after the new text with nothing selected.
    const int end = static_cast<int>(::GetWindowTextLength(m_edit.GetSafeHwnd()));
    ::SendMessage(m_edit.GetSafeHwnd(), EM_SETSEL, end, end);
    OnUserChange();
}

void CZrSpinEditBase::OnUserChange() {}

BOOL CZrSpinEditBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The edit's notifications go on to the box's parent under the box's id; a change typed by
    // the user is also a user change.
    if (reinterpret_cast<HWND>(lParam) == m_edit.GetSafeHwnd()) {
        const UINT code = HIWORD(wParam);
        // The parent sees the box's id and handle, not those of the inner edit. It is told by
        // SendMessage, so it has finished with EN_CHANGE before OnUserChange runs.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
        if (code == EN_CHANGE && !m_bProgramText)
            OnUserChange();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CZrSpinEditBase::OnSetText(WPARAM, LPARAM lParam)
{
    // Text set from outside still sends EN_CHANGE to the parent, but it is not a user change;
    // SetTextAsUser is the route that counts as one.
    m_bProgramText = true;
    const LRESULT r = ::SendMessage(m_edit.GetSafeHwnd(), WM_SETTEXT, 0, lParam);
    m_bProgramText = false;
    Invalidate();
    return r;
}

LRESULT CZrSpinEditBase::OnGetText(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_edit.GetSafeHwnd(), WM_GETTEXT, wParam, lParam);
}

LRESULT CZrSpinEditBase::OnGetTextLength(WPARAM, LPARAM)
{
    // Callers size their buffer from this length, so it must come from the same edit that answers
    // WM_GETTEXT.
    return ::SendMessage(m_edit.GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0);
}

LRESULT CZrSpinEditBase::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is only remembered and passed on; no font is created here.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    return ::SendMessage(m_edit.GetSafeHwnd(), WM_SETFONT, wParam, lParam);
}

LRESULT CZrSpinEditBase::OnGetFont(WPARAM, LPARAM)
{
    return ::SendMessage(m_edit.GetSafeHwnd(), WM_GETFONT, 0, 0);
}

// Disabling a parent window does not set the disabled style of its child, so the edit is switched
// along with the box. The repaint then draws the step symbols in their enabled or grey colour.
LRESULT CZrSpinEditBase::OnEnableMsg(WPARAM wParam, LPARAM)
{
    ::EnableWindow(m_edit.GetSafeHwnd(), static_cast<BOOL>(wParam));
    Invalidate();
    return 0;
}

void CZrSpinEditBase::SetSel(int start, int end, BOOL)
{
    ::SendMessage(m_edit.GetSafeHwnd(), EM_SETSEL, static_cast<WPARAM>(start), end);
}

void CZrSpinEditBase::GetSel(int& start, int& end) const
{
    // The positions are read through pointers because the message's return value has only 16 bits
    // for each.
    DWORD s = 0, e = 0;
    ::SendMessage(m_edit.GetSafeHwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

bool CZrSpinEditBase::HasSelection() const
{
    int start = 0, end = 0;
    GetSel(start, end);
    // Equal ends mean a bare caret.
    return start != end;
}

void CZrSpinEditBase::SetTextColor(COLORREF colour, COLORREF)
{
    m_clrText = colour;
    Invalidate();
}

void CZrSpinEditBase::SetBackColor(COLORREF colour, COLORREF)
{
    m_clrBack = colour;
    Invalidate();
}

void CZrSpinEditBase::SetBorderColor(COLORREF colour)
{
    m_clrBorder = colour;
    Invalidate();
}

void CZrSpinEditBase::SetSpinColors(COLORREF background, COLORREF symbol)
{
    m_clrSpinBack = background;
    m_clrSpinSymbol = symbol;
    Invalidate();
}

std::string CZrSpinEditBase::GetText() const
{
    return KVCtrls::Paint::TextOf(m_edit.GetSafeHwnd());
}
