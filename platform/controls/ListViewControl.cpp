// The list view class (SysListView32) in report mode: columns, rows with sub-items and item
// data, selection and focus states, check boxes, sorting and searching.
#include "ListViewState.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls::ListView {
namespace {

// Building a std::string from a null pointer is undefined, so a null text is turned into an empty
// one here.
std::string TextOf(LPCSTR text)
{
    return text != nullptr ? text : "";
}

// False when the sub-item already held that text.
bool SetSubText(Row& row, int column, std::string text)
{
    if (column < 0)
        return false;
    const auto at = static_cast<std::size_t>(column);
    if (at < row.texts.size() ? row.texts[at] == text : text.empty())
        return false;
    if (row.texts.size() <= at)
        row.texts.resize(at + 1);
    row.texts[at] = std::move(text);
    return true;
}

// Only the row repaints: a list that a live feed rewrites cell by cell stays cheap to draw.
void InvalidateRow(HWND hwnd, const State& state, int index)
{
    const RECT row = RowRect(hwnd, state, index);
    InvalidateRect(hwnd, &row, TRUE);
}

// Without an item or a buffer nothing is written and the result is 0; otherwise the result is
// whatever CopyText returns for the caller's buffer size.
LRESULT CopyOut(const std::string& text, LVITEM* item)
{
    if (item == nullptr || item->pszText == nullptr)
        return 0;
    return CopyText(text, item->pszText, item->cchTextMax);
}

// Returns the position really used, which can differ from the one asked for, or -1 without a
// column description. Attributes whose mask bit is absent keep the defaults of Column.
LRESULT InsertColumn(HWND hwnd, State& state, int index, const LVCOLUMN* column)
{
    if (column == nullptr)
        return -1;
    Column added;
    if ((column->mask & LVCF_TEXT) != 0)
        added.text = TextOf(column->pszText);
    if ((column->mask & LVCF_WIDTH) != 0)
        added.width = column->cx;
    if ((column->mask & LVCF_FMT) != 0)
        added.format = column->fmt;
    // An index out of range is pulled to the nearest end: with 3 columns, 9 becomes 3 and appends,
    // while -5 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(state.columns.size()));
    state.columns.insert(state.columns.begin() + index, added);
    // Cell texts are matched to columns by position, so they have to shift along with the columns.
    // Inserting at 1 into a row with two texts moves the second to position 2. A row too short to
    // reach the index needs no change, because its missing cells already read as empty.
    for (Row& row : state.rows) {
        if (row.texts.size() > static_cast<std::size_t>(index))
            row.texts.insert(row.texts.begin() + index, std::string());
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

// Creates whole rows only, hence the refusal of a nonzero sub-item; other cells are filled later
// through SetItem or LVM_SETITEMTEXT. The row is completed locally before it enters the vector,
// and the index returned is the clamped one.
LRESULT InsertItem(HWND hwnd, State& state, const LVITEM* item)
{
    if (item == nullptr || item->iSubItem != 0)
        return -1;
    int index = std::clamp(item->iItem, 0, state.Count());
    Row row;
    if ((item->mask & LVIF_TEXT) != 0)
        SetSubText(row, 0, TextOf(item->pszText));
    if ((item->mask & LVIF_PARAM) != 0)
        row.data = item->lParam;
    if ((item->mask & LVIF_STATE) != 0)
        row.state = item->state & item->stateMask;
    // State image 1 is the unchecked box and 0 means no image, so a row that arrives without one
    // starts unchecked. An image supplied by the caller is kept.
    if (HasCheckBoxes(state) && (row.state & LVIS_STATEIMAGEMASK) == 0)
        row.state |= INDEXTOSTATEIMAGEMASK(1);
    // A new row takes no focus or selection from an existing one.
    if ((row.state & LVIS_FOCUSED) != 0 && Focused(state) >= 0)
        row.state &= ~LVIS_FOCUSED;
    state.rows.insert(state.rows.begin() + index, row);
    // The mark is a plain index and has to follow its row: with the mark at 2, an insertion at 2
    // moves it to 3, and one at 3 leaves it alone.
    if (state.selectionMark >= index)
        ++state.selectionMark;
    UpdateScrollBar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Sent last, so that a parent reacting to it already finds the new row under this index.
    NotifyList(hwnd, LVN_INSERTITEM, index, 0);
    return index;
}

bool SetItem(HWND hwnd, State& state, const LVITEM* item)
{
    if (item == nullptr || !state.Valid(item->iItem))
        return false;
    Row& row = state.rows[static_cast<std::size_t>(item->iItem)];
    if ((item->mask & LVIF_TEXT) != 0 && SetSubText(row, item->iSubItem, TextOf(item->pszText)))
        InvalidateRow(hwnd, state, item->iItem);
    if ((item->mask & LVIF_PARAM) != 0 && item->iSubItem == 0)
        row.data = item->lParam;
    if ((item->mask & LVIF_STATE) != 0 && item->iSubItem == 0)
        return ChangeState(hwnd, state, item->iItem, item->state, item->stateMask);
    return true;
}

// Fills only the fields named by the mask. A cell the row never stored gives an empty text, and a
// negative sub-item reads column 0.
bool GetItem(const State& state, LVITEM* item)
{
    if (item == nullptr || !state.Valid(item->iItem))
        return false;
    const Row& row = state.rows[static_cast<std::size_t>(item->iItem)];
    if ((item->mask & LVIF_TEXT) != 0) {
        std::size_t column = static_cast<std::size_t>(std::max(item->iSubItem, 0));
        CopyOut(column < row.texts.size() ? row.texts[column] : std::string(), item);
    }
    if ((item->mask & LVIF_PARAM) != 0)
        item->lParam = row.data;
    // Bits outside stateMask come back as zero, so a caller that leaves the mask at 0 gets no
    // state at all.
    if ((item->mask & LVIF_STATE) != 0)
        item->state = row.state & item->stateMask;
    return true;
}

bool DeleteItem(HWND hwnd, State& state, int index)
{
    if (!state.Valid(index))
        return false;
    // Sent while the row still exists, so the parent can read its item data, for instance to free
    // what it points to. The handler runs inside this call and may remove rows itself, which is
    // why the index is tested again before the erase.
    NotifyList(hwnd, LVN_DELETEITEM, index, 0);
    if (!state.Valid(index))
        return false;
    state.rows.erase(state.rows.begin() + index);
    // Deleting the marked row drops the mark; deleting an earlier one pulls it down, so a mark of
    // 4 becomes 3 after row 1 goes.
    if (state.selectionMark == index)
        state.selectionMark = -1;
    else if (state.selectionMark > index)
        --state.selectionMark;
    UpdateScrollBar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

void DeleteAll(HWND hwnd, State& state)
{
    // The parent answering TRUE to LVN_DELETEALLITEMS asks for no per-row LVN_DELETEITEM.
    bool quiet = NotifyList(hwnd, LVN_DELETEALLITEMS, -1, 0) != 0;
    // The rows are cleared only after these notifications, so each index still leads the parent to
    // its item data.
    if (!quiet) {
        for (int i = 0; i < state.Count(); ++i)
            NotifyList(hwnd, LVN_DELETEITEM, i, 0);
    }
    state.rows.clear();
    // With no rows left, neither the mark nor the first visible row may keep an old index.
    state.selectionMark = -1;
    state.top = 0;
    UpdateScrollBar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Searches from the row next to start, never start itself, so passing -1 without LVNI_ABOVE begins
// at row 0 and passing each result back walks through all matches. There is no wrapping; the end
// of the list gives -1.
int NextItem(const State& state, int start, UINT flags)
{
    bool above = (flags & LVNI_ABOVE) != 0;
    UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED);
    int step = above ? -1 : 1;
    for (int i = start + step; i >= 0 && i < state.Count(); i += step) {
        // LVNI_FOCUSED and LVNI_SELECTED have the same values as the LVIS_ bits, so they can be
        // compared with the row state directly. Both must be present if both are asked for, and
        // with neither the next row always matches.
        if ((state.rows[static_cast<std::size_t>(i)].state & wanted) == wanted)
            return i;
    }
    return -1;
}

// Looks forward from the row after start and does not wrap, unlike ListModel::Find. A start of -1
// covers the whole list.
int FindItem(const State& state, int start, const LVFINDINFO* find)
{
    if (find == nullptr)
        return -1;
    for (int i = start + 1; i < state.Count(); ++i) {
        const Row& row = state.rows[static_cast<std::size_t>(i)];
        // A search by item data excludes the text comparison altogether: a row with other data is
        // skipped even if its text would match.
        if ((find->flags & LVFI_PARAM) != 0) {
            if (row.data == find->lParam)
                return i;
            continue;
        }
        // Only the text of column 0 is searched; a row without any texts counts as having an empty
        // one.
        std::string text = row.texts.empty() ? std::string() : row.texts.front();
        std::string wanted = TextOf(find->psz);
        if ((find->flags & LVFI_PARTIAL) != 0 ? StartsWithNoCase(text, wanted) : CompareNoCase(text, wanted) == 0)
            return i;
    }
    return -1;
}

void SetExtendedStyle(HWND hwnd, State& state, DWORD mask, DWORD style)
{
    // A zero mask means that all style bits are replaced. Otherwise bits outside the mask survive:
    // old style 0x5 with mask 0x4 and style 0 gives 0x1.
    if (mask == 0)
        mask = 0xFFFFFFFF;
    bool hadBoxes = HasCheckBoxes(state);
    state.exStyle = (state.exStyle & ~mask) | (style & mask);
    // Rows inserted before check boxes were turned on have no state image, so they receive the
    // unchecked one now. Testing for the change from off to on avoids repeating the pass on later
    // style calls, and rows that already have an image keep their check state.
    if (HasCheckBoxes(state) && !hadBoxes) {
        for (Row& row : state.rows) {
            if ((row.state & LVIS_STATEIMAGEMASK) == 0)
                row.state |= INDEXTOSTATEIMAGEMASK(1);
        }
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Measures the column title and every stored cell and returns the widest plus a scaled margin. The
// column index must be valid, since it is used without a test here. The cost grows with the number
// of rows.
int AutoWidth(HWND hwnd, const State& state, int column)
{
    HDC dc = GetDC(hwnd);
    // The list's font must be in the DC before measuring, or the widths would belong to another
    // font. The previous one is selected back before the DC is released.
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    int width = TextSize(dc, state.columns[static_cast<std::size_t>(column)].text).cx;
    for (const Row& row : state.rows) {
        if (static_cast<std::size_t>(column) < row.texts.size())
            width = std::max<int>(width, TextSize(dc, row.texts[static_cast<std::size_t>(column)]).cx);
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return width + Scaled(12);
}

void OnVScroll(HWND hwnd, State& state, WPARAM wParam)
{
    int rows = VisibleRows(hwnd, state);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --state.top; break;
    case SB_LINEDOWN: ++state.top; break;
    case SB_PAGEUP: state.top -= rows; break;
    case SB_PAGEDOWN: state.top += rows; break;
    case SB_TOP: state.top = 0; break;
    case SB_BOTTOM: state.top = state.Count(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd, SB_VERT, &info);
        state.top = info.nTrackPos;
        break;
    }
    // Other scroll codes, such as the end-of-scroll message, move nothing and so skip the update
    // and repaint.
    default:
        return;
    }
    UpdateScrollBar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT OnListMessage(HWND hwnd, State& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    switch (message) {
    case LVM_INSERTCOLUMN:
        return InsertColumn(hwnd, state, index, reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN:
        if (index < 0 || index >= static_cast<int>(state.columns.size()))
            return FALSE;
        state.columns.erase(state.columns.begin() + index);
        for (Row& row : state.rows) {
            if (row.texts.size() > static_cast<std::size_t>(index))
                row.texts.erase(row.texts.begin() + index);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        if (column == nullptr || index < 0 || index >= static_cast<int>(state.columns.size()))
            return FALSE;
        Column& target = state.columns[static_cast<std::size_t>(index)];
        if (message == LVM_SETCOLUMN) {
            if ((column->mask & LVCF_TEXT) != 0)
                target.text = TextOf(column->pszText);
            if ((column->mask & LVCF_WIDTH) != 0)
                target.width = column->cx;
            if ((column->mask & LVCF_FMT) != 0)
                target.format = column->fmt;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        if ((column->mask & LVCF_TEXT) != 0 && column->pszText != nullptr)
            CopyText(target.text, column->pszText, column->cchTextMax);
        if ((column->mask & LVCF_WIDTH) != 0)
            column->cx = target.width;
        if ((column->mask & LVCF_FMT) != 0)
            column->fmt = target.format;
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int>(state.columns.size()) ? state.columns[static_cast<std::size_t>(index)].width : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= static_cast<int>(state.columns.size()))
            return FALSE;
        int width = static_cast<int>(static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))));
        state.columns[static_cast<std::size_t>(index)].width = width < 0 ? AutoWidth(hwnd, state, index) : width;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_INSERTITEM:
        return InsertItem(hwnd, state, item);
    case LVM_SETITEM:
        return SetItem(hwnd, state, item) ? TRUE : FALSE;
    case LVM_GETITEM:
        return GetItem(state, item) ? TRUE : FALSE;
    case LVM_SETITEMTEXT: {
        if (item == nullptr || !state.Valid(index))
            return FALSE;
        if (SetSubText(state.rows[static_cast<std::size_t>(index)], item->iSubItem, TextOf(item->pszText)))
            InvalidateRow(hwnd, state, index);
        return TRUE;
    }
    case LVM_GETITEMTEXT: {
        if (item == nullptr || !state.Valid(index))
            return 0;
        const Row& row = state.rows[static_cast<std::size_t>(index)];
        std::size_t column = static_cast<std::size_t>(std::max(item->iSubItem, 0));
        return CopyOut(column < row.texts.size() ? row.texts[column] : std::string(), item);
    }
    case LVM_DELETEITEM:
        return DeleteItem(hwnd, state, index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        DeleteAll(hwnd, state);
        return TRUE;
    case LVM_GETITEMCOUNT:
        return state.Count();
    case LVM_SETITEMCOUNT:
        state.rows.reserve(static_cast<std::size_t>(std::max(index, 0)));
        return TRUE;
    case LVM_SETITEMSTATE: {
        if (item == nullptr)
            return FALSE;
        if (index == -1) {
            for (int i = 0; i < state.Count(); ++i)
                ChangeState(hwnd, state, i, item->state, item->stateMask);
            return TRUE;
        }
        return ChangeState(hwnd, state, index, item->state, item->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
        return state.Valid(index) ? static_cast<LRESULT>(state.rows[static_cast<std::size_t>(index)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
        return NextItem(state, index, static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(state.rows.begin(), state.rows.end(), [](const Row& row) { return (row.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
        return state.selectionMark;
    case LVM_SETSELECTIONMARK: {
        int old = state.selectionMark;
        state.selectionMark = static_cast<int>(lParam);
        return old;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = state.exStyle;
        SetExtendedStyle(hwnd, state, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return state.exStyle;
    case LVM_SORTITEMS: {
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (compare == nullptr)
            return FALSE;
        std::stable_sort(state.rows.begin(), state.rows.end(),
            [compare, wParam](const Row& a, const Row& b) { return compare(a.data, b.data, static_cast<LPARAM>(wParam)) < 0; });
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_FINDITEM:
        return FindItem(state, index, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        Hit hit = HitTest(hwnd, state, info->pt);
        info->iItem = hit.row >= 0 ? hit.row : -1;
        info->iSubItem = hit.row >= 0 ? std::max(hit.column, 0) : 0;
        info->flags = hit.row >= 0 ? (hit.onCheckBox ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL) : LVHT_NOWHERE;
        return info->iItem;
    }
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !state.Valid(index))
            return FALSE;
        *rect = RowRect(hwnd, state, index);
        return TRUE;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(hwnd, state, index);
        return state.Valid(index) ? TRUE : FALSE;
    case LVM_GETTOPINDEX:
        return state.top;
    case LVM_GETCOUNTPERPAGE:
        return VisibleRows(hwnd, state);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The State is attached at WM_NCCREATE and detached at WM_NCDESTROY, so it is available to all
// handlers in between. List messages are split off by number range first, then input goes to
// OnMouse and OnKeyDown, and what remains is left to CommonControlMessage with Paint as the
// drawing routine.
LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    State* state = Of(hwnd);
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new State);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE, when no State
    // exists yet.
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
        return OnListMessage(hwnd, *state, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DetachState<State>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        // Without these flags a dialog would use the arrow keys to move between controls and they
        // would not reach OnKeyDown.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
        return OnMouse(hwnd, *state, message, wParam, lParam);
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, *state, wParam);
    case WM_VSCROLL:
        OnVScroll(hwnd, *state, wParam);
        return 0;
    case WM_SIZE:
        // A new height changes how many rows fit, so the scroll bar has to be worked out again.
        UpdateScrollBar(hwnd, *state);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Stored before the repaint and the notification, so both see the new focus state.
        state->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        NMHDR hdr;
        NotifyParent(hwnd, hdr, state->focused ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    default:
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace
} // namespace Zarn::Platform::Controls::ListView

namespace Zarn::Platform::Controls {

bool RegisterListViewClass()
{
    // Windows sends WM_LBUTTONDBLCLK, which OnMouse handles, only to classes registered with
    // CS_DBLCLKS.
    return RegisterControlClass(WC_LISTVIEW, ListView::ListViewProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
