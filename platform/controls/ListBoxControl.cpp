// The list box class: single, multiple and extended selection, sorted adding, item data,
// keyboard and mouse selection with LBN_* notifications.
#include "ControlSupport.h"
#include "ListModel.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls {
namespace {

// Keeps rows in a ListModel and answers the LB_* messages, the mouse and the keyboard from it.
// Single-selection lists store one selected index here, while the other kinds mark rows in the
// model, and the window style decides which of the two counts. Picks by a person go through
// UserSelect, which notifies the parent; selection messages from the program change the state
// without a notification. After a row is added or removed, Inserted or Removed must run so that
// the selected index stays with its row. Scrolling, hit tests and painting share the first visible
// row and one cached row height.
struct ListBoxState {
    ListModel model;
    int selection = -1;  // single-selection lists
    // In lists with several selections, the row that the keys start from and that LB_GETCURSEL
    // looks at.
    int caret = 0;
    // The fixed end of a Shift range in extended lists.
    int anchor = 0;
    int top = 0;
    // Zero means not measured yet; ItemHeight fills it in and a new font resets it.
    int itemHeight = 0;
    bool focused = false;
    HFONT font = nullptr;
};

// True for multiple and extended lists alike; UserSelect tells the two apart.
bool MultiSelect(HWND hwnd)
{
    return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int ItemHeight(HWND hwnd, ListBoxState& state)
{
    if (state.itemHeight > 0)
        return state.itemHeight;
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // At least 1, because VisibleRows and the hit tests divide by it.
    state.itemHeight = std::max<LONG>(metrics.tmHeight + Scaled(2), 1);
    return state.itemHeight;
}

int VisibleRows(HWND hwnd, ListBoxState& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    // Counts whole rows only: a height of 100 with rows of 16 gives 6. The minimum of 1 lets the
    // page keys move even in a very low window.
    return std::max(1, static_cast<int>(client.bottom - client.top) / ItemHeight(hwnd, state));
}

// Scrolls no further than needed to bring the row in at the nearer edge. With 6 rows visible from
// 0, index 9 gives a top of 4, so that 9 becomes the last row shown.
void EnsureVisible(HWND hwnd, ListBoxState& state, int index)
{
    int rows = VisibleRows(hwnd, state);
    if (index < state.top)
        state.top = index;
    else if (index >= state.top + rows)
        state.top = index - rows + 1;
    state.top = std::clamp(state.top, 0, std::max(0, state.model.Count() - 1));
}

void Notify(HWND hwnd, WORD code)
{
    // Without LBS_NOTIFY the parent hears nothing from this list.
    if ((StyleOf(hwnd) & LBS_NOTIFY) != 0)
        NotifyCommand(hwnd, code);
}

// Index adjustments after an insertion or a removal at `index`.
void Inserted(ListBoxState& state, int index)
{
    // A row inserted at the selected index pushes the selected one down, hence the equality: with
    // 3 selected, an insertion at 3 makes it 4. A selection of -1 is unaffected.
    if (state.selection >= index)
        ++state.selection;
    if (state.caret > index)
        ++state.caret;
}

// Expects the row to be gone from the model already, since the caret is checked against the new
// count. Removing the selected row leaves nothing selected.
void Removed(ListBoxState& state, int index)
{
    if (state.selection == index)
        state.selection = -1;
    else if (state.selection > index)
        --state.selection;
    if (state.caret >= state.model.Count())
        state.caret = std::max(0, state.model.Count() - 1);
}

void SelectSingle(HWND hwnd, ListBoxState& state, int index)
{
    // An invalid index such as -1 clears the selection and leaves caret and scrolling as they are.
    state.selection = state.model.Valid(index) ? index : -1;
    if (state.selection >= 0) {
        state.caret = index;
        EnsureVisible(hwnd, state, index);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

int HitRow(HWND hwnd, ListBoxState& state, LPARAM lParam)
{
    // The space below the last row gives -1, which callers treat as no row hit.
    int row = state.top + GET_Y_LPARAM(lParam) / ItemHeight(hwnd, state);
    return state.model.Valid(row) ? row : -1;
}

// A person picked `index` with the mouse or the keyboard.
void UserSelect(HWND hwnd, ListBoxState& state, int index, WPARAM keys)
{
    if (!state.model.Valid(index))
        return;
    if (!MultiSelect(hwnd)) {
        // Picking the selected row again changes nothing, so no LBN_SELCHANGE is sent.
        if (state.selection == index) {
            state.caret = index;
            return;
        }
        SelectSingle(hwnd, state, index);
    } else if ((StyleOf(hwnd) & LBS_MULTIPLESEL) != 0 || (keys & MK_CONTROL) != 0) {
        // Multiple lists toggle a row on each pick, extended ones only with Ctrl. The row also
        // becomes the start of a later Shift range.
        state.model.At(index).selected = !state.model.At(index).selected;
        state.caret = state.anchor = index;
    } else {
        // Selects exactly the rows between anchor and index and clears the others. With the anchor
        // at 2, Shift+click on 5 selects 2 to 5, and a further one on 1 selects 1 to 2, because
        // Shift leaves the anchor in place.
        int from = (keys & MK_SHIFT) != 0 ? state.anchor : index;
        for (int i = 0; i < state.model.Count(); ++i)
            state.model.At(i).selected = i >= std::min(from, index) && i <= std::max(from, index);
        state.caret = index;
        if ((keys & MK_SHIFT) == 0)
            state.anchor = index;
    }
    EnsureVisible(hwnd, state, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Sent last, so a parent that asks for the selection in its handler sees the finished state.
    Notify(hwnd, LBN_SELCHANGE);
}

void Paint(HWND hwnd, ListBoxState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    FillRect(dc, &client, ParentBrush(hwnd, dc, WM_CTLCOLORLISTBOX));
    // Marked rows are highlighted from the model, a single selection by its index.
    if (MultiSelect(hwnd))
        PaintListRows(dc, client, state.model, state.top, ItemHeight(hwnd, state), state.caret, state.focused, HighlightMarked, 0);
    else
        PaintListRows(dc, client, state.model, state.top, ItemHeight(hwnd, state), state.caret, state.focused, HighlightIndex, state.selection);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// The buffer must hold the text and one byte more, so callers ask LB_GETTEXTLEN first, as
// CListBox::GetText does. Without a buffer only the length is returned.
LRESULT CopyItemText(const ListBoxState& state, int index, LPARAM buffer)
{
    if (!state.model.Valid(index))
        return LB_ERR;
    const std::string& text = state.model.At(index).text;
    if (buffer != 0)
        text.copy(reinterpret_cast<char*>(buffer), text.size());
    // std::string::copy writes no terminator, so it is added here.
    if (buffer != 0)
        reinterpret_cast<char*>(buffer)[text.size()] = '\0';
    return static_cast<LRESULT>(text.size());
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState* state = StateOf<ListBoxState>(hwnd);
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new ListBoxState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ListModel& model = state->model;
    // Read as signed, so that -1 stays -1. LB_GETSELITEMS uses the same value as the capacity of
    // its buffer.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_NCDESTROY:
        DetachState<ListBoxState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        std::string text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        // Only LB_ADDSTRING heeds LBS_SORT; LB_INSERTSTRING asks for the given place even in a
        // sorted list.
        int at = message == LB_ADDSTRING ? model.Add(std::move(text), (StyleOf(hwnd) & LBS_SORT) != 0)
                                         : model.Insert(index, std::move(text));
        if (at < 0)
            return LB_ERR;
        Inserted(*state, at);
        InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case LB_DELETESTRING:
        if (!model.Remove(index))
            return LB_ERR;
        Removed(*state, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return model.Count();
    case LB_RESETCONTENT:
        model.Clear();
        state->selection = -1;
        state->caret = state->anchor = state->top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT:
        return model.Count();
    case LB_GETCURSEL:
        // Here the caret row is the answer, but only while it is selected.
        if (MultiSelect(hwnd))
            return model.Valid(state->caret) && model.At(state->caret).selected ? state->caret : LB_ERR;
        return state->selection >= 0 ? state->selection : LB_ERR;
    case LB_SETCURSEL:
        if (MultiSelect(hwnd))
            return LB_ERR;
        SelectSingle(hwnd, *state, index);
        // An index of -1 clears the selection and still answers LB_ERR.
        return model.Valid(index) ? index : LB_ERR;
    case LB_GETSEL:
        if (!model.Valid(index))
            return LB_ERR;
        return MultiSelect(hwnd) ? (model.At(index).selected ? 1 : 0) : (state->selection == index ? 1 : 0);
    case LB_SETSEL: {
        if (!MultiSelect(hwnd))
            return LB_ERR;
        // A target of -1 sets or clears all rows and leaves the caret alone.
        int target = static_cast<int>(lParam);
        for (int i = 0; i < model.Count(); ++i) {
            if (target == -1 || i == target)
                model.At(i).selected = wParam != 0;
        }
        if (model.Valid(target))
            state->caret = target;
        InvalidateRect(hwnd, nullptr, TRUE);
        return target == -1 || model.Valid(target) ? 0 : LB_ERR;
    }
    case LB_GETSELCOUNT: {
        if (!MultiSelect(hwnd))
            return LB_ERR;
        return model.CountSelected();
    }
    case LB_GETSELITEMS: {
        if (!MultiSelect(hwnd))
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int written = 0;
        // Stops when the caller's array is full, so a short one gets the first selected rows in
        // ascending order.
        for (int i = 0; i < model.Count() && written < index; ++i) {
            if (model.At(i).selected)
                out[written++] = i;
        }
        return written;
    }
    case LB_GETTEXT:
        return CopyItemText(*state, index, lParam);
    case LB_GETTEXTLEN:
        return model.Valid(index) ? static_cast<LRESULT>(model.At(index).text.size()) : LB_ERR;
    case LB_GETITEMDATA:
        // Stored data of -1 cannot be told from LB_ERR.
        return model.Valid(index) ? model.At(index).data : LB_ERR;
    case LB_SETITEMDATA:
        if (!model.Valid(index))
            return LB_ERR;
        model.At(index).data = lParam;
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        int found = model.Find(index, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", message == LB_FINDSTRINGEXACT);
        return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
        int found = model.Find(index, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", false);
        if (found < 0 || MultiSelect(hwnd))
            return LB_ERR;
        SelectSingle(hwnd, *state, found);
        return found;
    }
    case LB_GETTOPINDEX:
        return state->top;
    case LB_SETTOPINDEX:
        // An empty list has no valid index, but 0 is accepted there because it is the top position
        // after a reset.
        if (!model.Valid(index) && !(index == 0 && model.Count() == 0))
            return LB_ERR;
        state->top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCARETINDEX:
        return state->caret;
    case LB_SETCARETINDEX:
        if (!model.Valid(index))
            return LB_ERR;
        state->caret = index;
        EnsureVisible(hwnd, *state, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMHEIGHT:
        return ItemHeight(hwnd, *state);
    case LB_SETITEMHEIGHT:
        // A height set here replaces the measured one until the next WM_SETFONT.
        state->itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<WPARAM>(lParam))));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMRECT: {
        if (!model.Valid(index) || lParam == 0)
            return LB_ERR;
        RECT client{};
        GetClientRect(hwnd, &client);
        // Coordinates count from the first visible row: with a top of 3 and a height of 16, row 5
        // spans 32 to 48. Rows above the top get negative values.
        int height = ItemHeight(hwnd, *state);
        *reinterpret_cast<RECT*>(lParam) = {client.left, (index - state->top) * height, client.right, (index - state->top + 1) * height};
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        int row = state->top + GET_Y_LPARAM(lParam) / ItemHeight(hwnd, *state);
        bool outside = !model.Valid(row);
        // The low word is the nearest row and the high word tells whether the point lay outside:
        // in a list of 5, a computed row 7 gives 4 and 1.
        return MAKELRESULT(static_cast<WORD>(std::clamp(row, 0, std::max(0, model.Count() - 1))), outside ? 1 : 0);
    }
    case WM_LBUTTONDOWN:
        // Taking the focus first means that LBN_SETFOCUS reaches the parent before LBN_SELCHANGE.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        UserSelect(hwnd, *state, HitRow(hwnd, *state, lParam), wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The first click of the pair has already selected the row, so only the notification is
        // left to do.
        if (HitRow(hwnd, *state, lParam) >= 0)
            Notify(hwnd, LBN_DBLCLK);
        return 0;
    case WM_MOUSEWHEEL: {
        int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // Three rows for each notch, upwards for positive values. With 20 rows and 6 visible the
        // top stops at 14, which keeps the last page full.
        state->top = std::clamp(state->top - notches * 3, 0, std::max(0, model.Count() - VisibleRows(hwnd, *state)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_KEYDOWN: {
        int current = MultiSelect(hwnd) ? state->caret : std::max(state->selection, 0);
        int rows = VisibleRows(hwnd, *state);
        int target = current;
        switch (wParam) {
        case VK_UP: target = current - 1; break;
        // With nothing selected, Down picks the first row; current is 0 in that case, and adding
        // one would skip it.
        case VK_DOWN: target = state->selection < 0 && !MultiSelect(hwnd) ? 0 : current + 1; break;
        case VK_PRIOR: target = current - rows; break;
        case VK_NEXT: target = current + rows; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = model.Count() - 1; break;
        default: return 0;
        }
        // The count is tested first because std::clamp needs an upper bound not below the lower
        // one. Passing 0 for the keys makes a move in an extended list select just the target row.
        if (model.Count() > 0)
            UserSelect(hwnd, *state, std::clamp(target, 0, model.Count() - 1), 0);
        return 0;
    }
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        // Handled here and not in CommonControlMessage, because the cached height belongs to the
        // old font and must be measured again.
        state->itemHeight = 0;
        if (LOWORD(static_cast<WPARAM>(lParam)) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

bool RegisterListBoxClass()
{
    // CS_DBLCLKS makes the window receive WM_LBUTTONDBLCLK, from which LBN_DBLCLK is sent.
    return RegisterControlClass(WC_LISTBOX, ListBoxProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
