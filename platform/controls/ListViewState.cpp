/*
 * Turns the list's state into geometry, applies changes to row state and keeps the scroll position
 * valid. Measurements start from the font: RowHeight feeds HeaderHeight, and both feed
 * VisibleRows, RowRect and HitTest, so painting and hit testing agree on where a row lies.
 * ChangeState asks the parent before it writes a row's state and informs it afterwards; SelectOnly
 * builds on it, then scrolls through EnsureVisible. EnsureVisible moves the top row and leaves the
 * final clamping to UpdateScrollBar.
 */
#include "ListViewState.h"

#include <algorithm>

namespace Zarn::Platform::Controls::ListView {

State* Of(HWND hwnd)
{
    return StateOf<State>(hwnd);
}

// Measures the font anew on each call, so a changed font takes effect without a cached height to
// refresh. The result must stay above zero, because VisibleRows and HitTest divide by it.
int RowHeight(HWND hwnd, const State& state)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    int height = metrics.tmHeight + Scaled(4);
    return std::max(height, HasCheckBoxes(state) ? Scaled(16) : 1);
}

int HeaderHeight(HWND hwnd, const State& state)
{
    if ((StyleOf(hwnd) & LVS_NOCOLUMNHEADER) != 0)
        return 0;
    return RowHeight(hwnd, state) + Scaled(2);
}

// Counts whole rows only, and at least one even when the window is too small: a client height of
// 200 with a header of 19 and rows of 17 gives 181 / 17 = 10.
int VisibleRows(HWND hwnd, const State& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    int height = static_cast<int>(client.bottom - client.top) - HeaderHeight(hwnd, state);
    return std::max(1, height / RowHeight(hwnd, state));
}

int Focused(const State& state)
{
    for (int i = 0; i < state.Count(); ++i) {
        if ((state.rows[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) != 0)
            return i;
    }
    return -1;
}

bool HasCheckBoxes(const State& state)
{
    return (state.exStyle & LVS_EX_CHECKBOXES) != 0;
}

LRESULT NotifyList(HWND hwnd, UINT code, int row, int column, UINT newState, UINT oldState, UINT changed)
{
    NMLISTVIEW info;
    info.iItem = row;
    info.iSubItem = column;
    info.uNewState = newState;
    info.uOldState = oldState;
    info.uChanged = changed;
    State* state = Of(hwnd);
    if (state != nullptr && state->Valid(row))
        info.lParam = state->rows[static_cast<std::size_t>(row)].data;
    return NotifyParent(hwnd, info.hdr, code);
}

LRESULT NotifyActivate(HWND hwnd, UINT code, int row, int column, POINT point, UINT keyFlags)
{
    NMITEMACTIVATE info;
    info.iItem = row;
    info.iSubItem = column;
    info.ptAction = point;
    info.uKeyFlags = keyFlags;
    State* state = Of(hwnd);
    if (state != nullptr && state->Valid(row))
        info.lParam = state->rows[static_cast<std::size_t>(row)].data;
    return NotifyParent(hwnd, info.hdr, code);
}

// Bits outside the mask keep their value: state 3 (focused and selected) with value 0 and mask
// LVIS_FOCUSED (1) becomes 2. A change that alters nothing succeeds without any notice.
bool ChangeState(HWND hwnd, State& state, int index, UINT value, UINT mask)
{
    if (!state.Valid(index))
        return false;
    UINT old = state.rows[static_cast<std::size_t>(index)].state;
    UINT next = (old & ~mask) | (value & mask);
    if (next == old)
        return true;
    if (NotifyList(hwnd, LVN_ITEMCHANGING, index, 0, next, old, LVIF_STATE) != 0)
        return false;
    // One focused row; one selected row in a single-selection list.
    if ((next & LVIS_FOCUSED) != 0 && (old & LVIS_FOCUSED) == 0) {
        // The row losing focus goes through the same notices. The recursion ends there, since
        // clearing bits can't enter this branch or the single-selection one below.
        int previous = Focused(state);
        if (previous >= 0 && previous != index)
            ChangeState(hwnd, state, previous, 0, LVIS_FOCUSED);
    }
    if ((StyleOf(hwnd) & LVS_SINGLESEL) != 0 && (next & LVIS_SELECTED) != 0 && (old & LVIS_SELECTED) == 0) {
        for (int i = 0; i < state.Count(); ++i) {
            if (i != index && (state.rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED) != 0)
                ChangeState(hwnd, state, i, 0, LVIS_SELECTED);
        }
    }
    // The notices above run parent code, which may have removed rows or changed this one. The
    // index is therefore checked again and the new state rebuilt from the current bits, so changes
    // made meanwhile outside the mask survive.
    if (!state.Valid(index))
        return false;
    old = state.rows[static_cast<std::size_t>(index)].state;
    next = (old & ~mask) | (value & mask);
    state.rows[static_cast<std::size_t>(index)].state = next;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyList(hwnd, LVN_ITEMCHANGED, index, 0, next, old, LVIF_STATE);
    return true;
}

// Clears the other selected rows first, then sets the target. An index out of range, such as -1,
// only clears the selection.
void SelectOnly(HWND hwnd, State& state, int index)
{
    for (int i = 0; i < state.Count(); ++i) {
        if (i != index && (state.rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED) != 0)
            ChangeState(hwnd, state, i, 0, LVIS_SELECTED);
    }
    if (state.Valid(index)) {
        ChangeState(hwnd, state, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        state.selectionMark = index;
        EnsureVisible(hwnd, state, index);
    }
}

void UpdateScrollBar(HWND hwnd, State& state)
{
    int rows = VisibleRows(hwnd, state);
    // The last page stays filled: 50 rows with 10 visible limit the top row to 40. With fewer rows
    // than fit, the inner max keeps the upper bound at 0, as std::clamp needs.
    state.top = std::clamp(state.top, 0, std::max(0, state.Count() - rows));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, state.Count() - 1);
    info.nPage = static_cast<UINT>(rows);
    info.nPos = state.top;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Scrolls no further than needed: with 10 rows visible from row 0, row 12 moves the top to 3,
// making it the last visible row.
void EnsureVisible(HWND hwnd, State& state, int index)
{
    if (!state.Valid(index))
        return;
    int rows = VisibleRows(hwnd, state);
    if (index < state.top)
        state.top = index;
    else if (index >= state.top + rows)
        state.top = index - rows + 1;
    UpdateScrollBar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A column at or past the count yields the total width, which RowRect uses as the row's right
// edge.
int ColumnLeft(const State& state, int column)
{
    int x = 0;
    for (int i = 0; i < column && i < static_cast<int>(state.columns.size()); ++i)
        x += state.columns[static_cast<std::size_t>(i)].width;
    return x;
}

RECT RowRect(HWND hwnd, const State& state, int index)
{
    int height = RowHeight(hwnd, state);
    int top = HeaderHeight(hwnd, state) + (index - state.top) * height;
    return {0, top, ColumnLeft(state, static_cast<int>(state.columns.size())), top + height};
}

Hit HitTest(HWND hwnd, const State& state, POINT point)
{
    Hit hit;
    int x = 0;
    for (int i = 0; i < static_cast<int>(state.columns.size()); ++i) {
        int width = state.columns[static_cast<std::size_t>(i)].width;
        if (point.x >= x && point.x < x + width) {
            hit.column = i;
            break;
        }
        x += width;
    }
    int header = HeaderHeight(hwnd, state);
    if (point.y < header) {
        hit.row = -2;
        return hit;
    }
    // With the top row 5, a header of 19 and rows of 17, a point at y 60 gives 5 + 41 / 17 = row
    // 7. A point right of the last column hits no row, whatever its height.
    int row = state.top + (point.y - header) / RowHeight(hwnd, state);
    hit.row = state.Valid(row) && hit.column >= 0 ? row : -1;
    if (hit.row >= 0 && HasCheckBoxes(state))
        hit.onCheckBox = point.x >= 0 && point.x < Scaled(18);
    return hit;
}

} // namespace Zarn::Platform::Controls::ListView
