// The tab control class (SysTabControl32): a strip of tabs with one selected, TCN_SELCHANGING
// (which may refuse) and TCN_SELCHANGE on a person's choice; TCM_SETCURSEL says nothing.
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>
#include <vector>

namespace Zarn::Platform::Controls {
namespace {

// Keeps a row of tabs, works out where each one sits, paints the strip and body frame, and answers
// the TCM_ messages. TabProc stores one TabState per window and passes the TCM_ range to
// OnTabMessage, while mouse and keyboard input goes through Choose. Tab rectangles are not cached:
// painting, hit testing and TCM_GETITEMRECT each ask TabRects for them, so they agree on the
// layout. Code that changes the tabs, the selection or the item size must also invalidate the
// window, because nothing else here asks for a repaint.
struct Tab {
    std::string text;
    LPARAM data = 0;
    DWORD state = 0;
};

// The index fields hold -1 for no tab. The `current` index must be adjusted whenever tabs are
// inserted or erased before it, since it is a position in the vector and not an identity.
struct TabState {
    std::vector<Tab> tabs;
    int current = -1;
    int focusTab = -1;
    // Zero in either dimension means not set: StripHeight then measures the font, and TabRects
    // measures each text. Set values are used as pixels without passing through Scaled.
    SIZE fixedSize{0, 0};
    bool focused = false;
    HFONT font = nullptr;

    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(tabs.size()); }
};

// Gives the height of the tab row, which Paint, TabRects and TCM_ADJUSTRECT must share so that the
// body begins where the tabs end. A fixed height wins; otherwise it is the font height plus
// padding.
int StripHeight(HWND hwnd, const TabState& state)
{
    if (state.fixedSize.cy > 0)
        return state.fixedSize.cy;
    HDC dc = GetDC(hwnd);
    // Text metrics describe the font selected in the DC, so the control's font has to be selected
    // before measuring. The old one goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return metrics.tmHeight + Scaled(8);
}

// Lays the tabs out left to right with no gaps, in the same order as `state.tabs`, so an index
// into the result is also a tab index. With a fixed width of 80 and a start at x = 2, the
// rectangles run 2 to 82, then 82 to 162.
std::vector<RECT> TabRects(HWND hwnd, const TabState& state)
{
    std::vector<RECT> rects;
    int height = StripHeight(hwnd, state);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    int x = Scaled(2);
    // A fixed width needs both the style bit and a size sent with TCM_SETITEMSIZE; with either one
    // absent, each tab is as wide as its own text plus padding.
    bool fixed = (StyleOf(hwnd) & TCS_FIXEDWIDTH) != 0 && state.fixedSize.cx > 0;
    for (const Tab& tab : state.tabs) {
        int width = fixed ? state.fixedSize.cx : TextSize(dc, tab.text).cx + Scaled(16);
        rects.push_back({x, 0, x + width, height});
        x += width;
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return rects;
}

int HitTab(HWND hwnd, const TabState& state, POINT point)
{
    std::vector<RECT> rects = TabRects(hwnd, state);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // PtInRect leaves out the right and bottom edges, so a point on the border between two
        // touching tabs belongs to the right-hand one and cannot match both.
        if (PtInRect(&rects[i], point))
            return static_cast<int>(i);
    }
    return -1;
}

// A person's choice of tab: asks the parent first, then reports the change.
void Choose(HWND hwnd, TabState& state, int index)
{
    // This guard lets callers pass unchecked values: a click that hit no tab arrives as -1, and an
    // arrow key at either end gives an index outside the row. Choosing the current tab again sends
    // no notification.
    if (!state.Valid(index) || index == state.current)
        return;
    NMHDR hdr;
    if (NotifyParent(hwnd, hdr, TCN_SELCHANGING) != 0)
        return;
    // The new index is stored before TCN_SELCHANGE goes out, so a parent that answers by sending
    // TCM_GETCURSEL gets the new tab. During TCN_SELCHANGING the same query still gives the old
    // one.
    state.current = index;
    state.focusTab = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    NMHDR changed;
    NotifyParent(hwnd, changed, TCN_SELCHANGE);
}

void Paint(HWND hwnd, TabState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    FillRect(dc, &client, ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC));
    int strip = StripHeight(hwnd, state);
    // The body starts one pixel above the end of the strip, so its top row is the last row of the
    // tabs. With a strip of 24, both use row 23. The frame is drawn first so that the tabs paint
    // over it.
    RECT body{client.left, strip - 1, client.right, client.bottom};
    if ((StyleOf(hwnd) & TCS_BUTTONS) == 0)
        Edge(dc, body, false);
    std::vector<RECT> rects = TabRects(hwnd, state);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        RECT tab = rects[i];
        bool selected = static_cast<int>(i) == state.current;
        // Unselected tabs start slightly lower, which makes the selected one stand taller. The
        // bottom edge stays the same for both.
        if (!selected)
            tab.top += Scaled(2);
        FillSolid(dc, tab, GetSysColor(selected ? COLOR_WINDOW : COLOR_BTNFACE));
        Edge(dc, tab, false);
        // Covers the bottom row of the selected tab with the window colour so that it opens into
        // the body. One pixel is left at each side to keep the tab's vertical edges.
        if (selected)
            FillSolid(dc, {tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom}, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        // DT_NOPREFIX draws an ampersand in a tab's text as it is instead of underlining the next
        // letter. DT_VCENTER takes effect only together with DT_SINGLELINE.
        DrawText(dc, state.tabs[i].text.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (selected && state.focused) {
            RECT focus = tab;
            InflateRect(&focus, -Scaled(3), -Scaled(3));
            FrameSolid(dc, focus, GetSysColor(COLOR_BTNSHADOW));
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

LRESULT OnTabMessage(HWND hwnd, TabState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both parameters are decoded up front for every message, though some carry other things in
    // them. The item pointer must not be dereferenced outside the cases that really receive a
    // TCITEM.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    switch (message) {
    case TCM_INSERTITEM: {
        if (item == nullptr || index < 0)
            return -1;
        // An index past the end appends: inserting at 10 into three tabs stores the new one at 3,
        // and 3 is returned. The clamp also keeps the insert iterator within the vector.
        index = std::min(index, static_cast<int>(state.tabs.size()));
        Tab tab;
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr)
            tab.text = item->pszText;
        if ((item->mask & TCIF_PARAM) != 0)
            tab.data = item->lParam;
        state.tabs.insert(state.tabs.begin() + index, tab);
        // The first tab becomes the selection; later ones shift it along.
        if (state.current < 0)
            state.current = 0;
        else if (state.current >= index && state.tabs.size() > 1)
            ++state.current;
        InvalidateRect(hwnd, nullptr, TRUE);
        return index;
    }
    case TCM_DELETEITEM:
        if (!state.Valid(index))
            return FALSE;
        state.tabs.erase(state.tabs.begin() + index);
        // Deleting the selected tab leaves nothing selected, and the parent is not told. Deleting
        // an earlier one moves the index down: with 3 selected, deleting 1 makes it 2, which is
        // the same tab.
        if (state.current == index)
            state.current = -1;
        else if (state.current > index)
            --state.current;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        state.tabs.clear();
        state.current = state.focusTab = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(state.tabs.size());
    case TCM_GETCURSEL:
        return state.current;
    case TCM_SETCURSEL: {
        if (!state.Valid(index))
            return -1;
        int previous = state.current;
        state.current = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return previous;
    }
    case TCM_GETCURFOCUS:
        // Until a tab has been chosen through Choose, `focusTab` is -1 and the selected tab is
        // reported instead.
        return state.focusTab >= 0 ? state.focusTab : state.current;
    case TCM_SETCURFOCUS:
        // Unlike TCM_SETCURSEL, this takes the same path as a click, so the parent is asked and
        // may refuse.
        Choose(hwnd, state, index);
        return 0;
    case TCM_GETITEM:
    case TCM_SETITEM: {
        if (item == nullptr || !state.Valid(index))
            return FALSE;
        Tab& tab = state.tabs[static_cast<std::size_t>(index)];
        if (message == TCM_SETITEM) {
            // A null text pointer with TCIF_TEXT set clears the text here, whereas TCM_INSERTITEM
            // and TCM_GETITEM skip a null pointer. Fields whose mask bit is not set keep their
            // value.
            if ((item->mask & TCIF_TEXT) != 0)
                tab.text = item->pszText != nullptr ? item->pszText : "";
            if ((item->mask & TCIF_PARAM) != 0)
                tab.data = item->lParam;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr)
            CopyText(tab.text, item->pszText, item->cchTextMax);
        if ((item->mask & TCIF_PARAM) != 0)
            item->lParam = tab.data;
        return TRUE;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !state.Valid(index))
            return FALSE;
        *rect = TabRects(hwnd, state)[static_cast<std::size_t>(index)];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        int hit = HitTab(hwnd, state, info->pt);
        info->flags = hit >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
        return hit;
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return 0;
        int strip = StripHeight(hwnd, state);
        // A nonzero wParam turns a display area into the window rectangle around it; zero does the
        // reverse. With a strip of 24, the window 0,0,200,100 gives the display area 2,26,198,98,
        // and converting that back gives 0,0,200,100 again. The two branches must stay exact
        // opposites.
        if (wParam != 0) {
            rect->top -= strip;
            InflateRect(rect, 2, 2);
        } else {
            rect->top += strip;
            InflateRect(rect, -2, -2);
        }
        return 0;
    }
    case TCM_SETITEMSIZE: {
        SIZE old = state.fixedSize;
        // The low word is the width and the high word the height. The previous pair is returned
        // packed the same way, so a caller can restore it later.
        state.fixedSize = {static_cast<LONG>(LOWORD(static_cast<WPARAM>(lParam))), static_cast<LONG>(HIWORD(static_cast<WPARAM>(lParam)))};
        InvalidateRect(hwnd, nullptr, TRUE);
        return MAKELRESULT(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy));
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TabState* state = StateOf<TabState>(hwnd);
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new TabState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Some messages arrive before WM_NCCREATE has attached the state, and others may follow
    // WM_NCDESTROY, so the handlers below must not run without it.
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message >= TCM_FIRST && message < TCM_FIRST + 0x100)
        return OnTabMessage(hwnd, *state, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DetachState<TabState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        // Without DLGC_WANTARROWS a dialog would use the arrow keys to move between controls, and
        // the WM_KEYDOWN case below would not see them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
        if ((StyleOf(hwnd) & TCS_FOCUSNEVER) == 0 && GetFocus() != hwnd)
            SetFocus(hwnd);
        NMHDR hdr;
        int hit = HitTab(hwnd, *state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        Choose(hwnd, *state, hit);
        // NM_CLICK follows any selection change, and it is sent even when the click hit no tab or
        // the parent refused the change.
        NotifyParent(hwnd, hdr, NM_CLICK);
        return 0;
    }
    case WM_RBUTTONUP: {
        NMHDR hdr;
        NotifyParent(hwnd, hdr, NM_RCLICK);
        return 0;
    }
    case WM_KEYDOWN:
        // With nothing selected `current` is -1, so Right chooses tab 0 while Left gives -2, which
        // Choose ignores. The keys do not wrap around at the ends.
        if (wParam == VK_LEFT)
            Choose(hwnd, *state, state->current - 1);
        else if (wParam == VK_RIGHT)
            Choose(hwnd, *state, state->current + 1);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

bool RegisterTabControlClass()
{
    return RegisterControlClass(WC_TABCONTROL, TabProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
