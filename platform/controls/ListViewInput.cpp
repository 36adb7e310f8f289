// Mouse and keyboard of the list view: selection by click, Ctrl and Shift, check boxes, column
// clicks and the NM_* notifications.
#include "ListViewState.h"

#include <algorithm>

namespace Zarn::Platform::Controls::ListView {
namespace {

UINT KeyFlags(WPARAM keys)
{
    return ((keys & MK_SHIFT) != 0 ? 0x4u : 0u) | ((keys & MK_CONTROL) != 0 ? 0x8u : 0u);
}

// The state image index sits in bits 12 to 15, so 0x2000 gives 2, the checked box, and turns into
// 1. Any other image, 0 included, becomes 2. The row must be valid.
void ToggleCheck(HWND hwnd, State& state, int row)
{
    UINT image = (state.rows[static_cast<std::size_t>(row)].state & LVIS_STATEIMAGEMASK) >> 12;
    ChangeState(hwnd, state, row, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// Selects the rows between both ends, in either order, and deselects the rest: from 5 to 2 selects
// 2 to 5 and focuses 2. The selection mark is not set here, so it can serve as the fixed end of
// the next range.
void SelectRange(HWND hwnd, State& state, int from, int to)
{
    int low = std::min(from, to);
    int high = std::max(from, to);
    for (int i = 0; i < state.Count(); ++i)
        ChangeState(hwnd, state, i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
    ChangeState(hwnd, state, to, LVIS_FOCUSED, LVIS_FOCUSED);
    EnsureVisible(hwnd, state, to);
}

void SelectByClick(HWND hwnd, State& state, const Hit& hit, WPARAM keys)
{
    bool single = (StyleOf(hwnd) & LVS_SINGLESEL) != 0;
    if (hit.row < 0) {
        // A plain click beside the rows passes -1 to SelectOnly, while Ctrl or Shift leaves the
        // selection as it was.
        if ((keys & (MK_CONTROL | MK_SHIFT)) == 0)
            SelectOnly(hwnd, state, -1);
        return;
    }
    // A click on the check box changes only the check state and never reaches the selection code
    // below.
    if (hit.onCheckBox) {
        ToggleCheck(hwnd, state, hit.row);
        return;
    }
    // Shift takes precedence over Ctrl but needs a valid mark to extend from; without one the
    // click is handled by the branches below.
    if (!single && (keys & MK_SHIFT) != 0 && state.Valid(state.selectionMark)) {
        SelectRange(hwnd, state, state.selectionMark, hit.row);
    } else if (!single && (keys & MK_CONTROL) != 0) {
        UINT selected = state.rows[static_cast<std::size_t>(hit.row)].state & LVIS_SELECTED;
        // The exclusive or flips the selected bit, while the focus bit is set either way, so a row
        // deselected by Ctrl still takes the focus.
        ChangeState(hwnd, state, hit.row, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        state.selectionMark = hit.row;
    } else {
        SelectOnly(hwnd, state, hit.row);
    }
}

} // namespace

// Row -2 from HitTest is the header. The same value in pressedRow means that no click is waiting
// to be reported, so a header press stores it and the release sends no NM_CLICK.
LRESULT OnMouse(HWND hwnd, State& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Hit hit = HitTest(hwnd, state, point);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (hit.row == -2) {
            state.pressedRow = -2;
            if (hit.column >= 0)
                NotifyList(hwnd, LVN_COLUMNCLICK, -1, hit.column);
            return 0;
        }
        SelectByClick(hwnd, state, hit, wParam);
        state.pressedRow = hit.row;
        return 0;
    case WM_LBUTTONUP:
        // The click is reported when the button comes up over the list that took the press.
        if (state.pressedRow != -2) {
            // Reset before the parent is told, so a handler that runs its own message loop cannot
            // have the same press reported twice.
            state.pressedRow = -2;
            NotifyActivate(hwnd, NM_CLICK, hit.row >= 0 ? hit.row : -1, std::max(hit.column, 0), point, KeyFlags(wParam));
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        if (hit.row == -2)
            return 0;
        // Windows sends this message in place of the second button press, so a check box must be
        // toggled here for quick clicks to count singly. A row that is already selected keeps the
        // current selection.
        if (!hit.onCheckBox && hit.row >= 0 && (state.rows[static_cast<std::size_t>(hit.row)].state & LVIS_SELECTED) == 0)
            SelectByClick(hwnd, state, hit, wParam);
        else if (hit.onCheckBox)
            ToggleCheck(hwnd, state, hit.row);
        // Stops the release that follows the double click from being reported as another NM_CLICK.
        state.pressedRow = -2;
        NotifyActivate(hwnd, NM_DBLCLK, hit.row, std::max(hit.column, 0), point, KeyFlags(wParam));
        if (hit.row >= 0)
            NotifyActivate(hwnd, LVN_ITEMACTIVATE, hit.row, std::max(hit.column, 0), point, KeyFlags(wParam));
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // A right click inside a multiple selection leaves it whole, so a command can apply to all
        // its rows.
        if (hit.row >= 0 && (state.rows[static_cast<std::size_t>(hit.row)].state & LVIS_SELECTED) == 0)
            SelectOnly(hwnd, state, hit.row);
        return 0;
    case WM_RBUTTONUP:
        if (hit.row != -2)
            NotifyActivate(hwnd, NM_RCLICK, hit.row, std::max(hit.column, 0), point, KeyFlags(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        // Each full notch moves three rows; a delta of -240 is -2 notches and adds 6 to the top
        // row.
        int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        state.top -= notches * 3;
        UpdateScrollBar(hwnd, state);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    default:
        return 0;
    }
}

// The parent gets LVN_KEYDOWN first for every key, even in an empty list, and the list's own
// reaction follows.
LRESULT OnKeyDown(HWND hwnd, State& state, WPARAM key)
{
    NMLVKEYDOWN info;
    info.wVKey = static_cast<WORD>(key);
    NotifyParent(hwnd, info.hdr, LVN_KEYDOWN);
    // Beyond this point at least one row exists, which the clamp below needs: with no rows its
    // upper bound of -1 would lie under the lower bound.
    if (state.Count() == 0)
        return 0;
    int focused = Focused(state);
    int rows = VisibleRows(hwnd, state);
    int target = focused;
    switch (key) {
    case VK_UP: target = focused - 1; break;
    case VK_DOWN: target = focused + 1; break;
    case VK_PRIOR: target = focused - rows; break;
    case VK_NEXT: target = focused + rows; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = state.Count() - 1; break;
    case VK_SPACE:
        if (HasCheckBoxes(state) && focused >= 0)
            ToggleCheck(hwnd, state, focused);
        return 0;
    case VK_RETURN: {
        NMHDR hdr;
        NotifyParent(hwnd, hdr, NM_RETURN);
        return 0;
    }
    default:
        return 0;
    }
    // Steps past an end stop at the last row there: with 10 rows, focus on 8 and a page of 5, Page
    // Down gives 13 and lands on 9.
    target = std::clamp(target, 0, state.Count() - 1);
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (shift && (StyleOf(hwnd) & LVS_SINGLESEL) == 0 && state.Valid(state.selectionMark))
        SelectRange(hwnd, state, state.selectionMark, target);
    else
        SelectOnly(hwnd, state, target);
    return 0;
}

} // namespace Zarn::Platform::Controls::ListView
