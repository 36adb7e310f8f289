// The combo box class: simple, drop-down (with an edit) and drop-down list combos, sorted only
// when adding with CBS_SORT, item data, the CB_* messages and the CBN_* notifications.
#include "ComboBoxState.h"
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls {
namespace {

// The kind is a two-bit number, not a set of flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
// CBS_DROPDOWNLIST 3. It must be compared as a whole, since the last contains the bits of the
// other two.
UINT Kind(HWND hwnd)
{
    return StyleOf(hwnd) & 0x3;
}

// A height set through CB_SETITEMHEIGHT wins; otherwise the field is one row plus padding, so it
// follows the font.
int FieldHeight(ComboState& state)
{
    return state.fieldHeight > 0 ? state.fieldHeight : ComboItemHeight(state) + Scaled(6);
}

int ButtonWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

// The field is the strip at the top of the client area, over the full width and including the
// button.
RECT FieldRect(HWND hwnd, ComboState& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return {client.left, client.top, client.right, client.top + FieldHeight(state)};
}

// Stays one pixel inside the field's frame. For a field 100 wide and a button of 17, it runs from
// 82 to 99.
RECT ButtonRect(HWND hwnd, ComboState& state)
{
    RECT field = FieldRect(hwnd, state);
    return {field.right - 1 - ButtonWidth(), field.top + 1, field.right - 1, field.bottom - 1};
}

// In a simple combo the list is no window of its own but the part of the client area below the
// field.
RECT SimpleListRect(HWND hwnd, ComboState& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    client.top += FieldHeight(state);
    return client;
}

// The edit lies two pixels inside the field so that the frame stays visible. Only CBS_DROPDOWN
// gives up room for a button, because a simple combo has none.
void PlaceEdit(HWND hwnd, ComboState& state)
{
    if (state.edit == nullptr)
        return;
    RECT field = FieldRect(hwnd, state);
    InflateRect(&field, -2, -2);
    if (Kind(hwnd) == CBS_DROPDOWN)
        field.right -= ButtonWidth();
    MoveWindow(state.edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
}

// The window of a drop-down combo is as tall as its selection field; the height it was given
// beyond that is the height of the list it drops.
void FitHeight(HWND hwnd, ComboState& state)
{
    // A simple combo needs its full height for its list. The resizing flag stops the recursion,
    // since SetWindowPos below sends WM_SIZE, which calls this function again.
    if (Kind(hwnd) == CBS_SIMPLE || state.resizing)
        return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    int height = window.bottom - window.top;
    int field = FieldHeight(state);
    if (height == field)
        return;
    // Remembered before the window shrinks, because the surplus cannot be read back later: a combo
    // made 200 high with a field of 24 keeps 176 for its list. A height below the field's leaves
    // the earlier value in place.
    if (height > field)
        state.listHeight = height - field;
    state.resizing = true;
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    state.resizing = false;
}

void Notify(HWND hwnd, WORD code)
{
    NotifyCommand(hwnd, code);
}

// No selection gives an empty string, which also clears the field when shown.
std::string SelectedText(const ComboState& state)
{
    return state.model.Valid(state.selection) ? state.model.At(state.selection).text : std::string();
}

// Shows the selection in the field: the edit's text, or the stored text of a list combo.
void ShowSelection(HWND hwnd, ComboState& state)
{
    std::string text = SelectedText(state);
    if (state.edit != nullptr) {
        // Setting the edit's text raises EN_CHANGE just as typing does. The flag keeps
        // OnEditCommand from reporting it to the parent as the user's edit.
        state.quietEdit = true;
        SetWindowText(state.edit, text.c_str());
        SendMessage(state.edit, EM_SETSEL, 0, -1);
        state.quietEdit = false;
    }
    // Goes straight to DefWindowProc to store the window text. Sent as a message, WM_SETTEXT would
    // reach ComboProc, which for a list combo selects the matching item and so comes back here.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(hwnd, nullptr, TRUE);
}

// An index outside the list clears the selection. No notification is sent from here, so callers
// that act for the user must send CBN_SELCHANGE themselves.
void SetSelection(HWND hwnd, ComboState& state, int index)
{
    state.selection = state.model.Valid(index) ? index : -1;
    state.hot = state.selection;
    ShowSelection(hwnd, state);
}

// At least one row even in a very low list, so that the scrolling arithmetic works.
int VisibleRows(ComboState& state, int pixels)
{
    return std::max(1, pixels / ComboItemHeight(state));
}

// Scrolls no further than needed. With 5 rows visible from 0, row 7 moves the top to 3; a row
// already in view, or a negative one, changes nothing.
void KeepRowVisible(ComboState& state, int row, int pixels)
{
    int rows = VisibleRows(state, pixels);
    if (row < 0)
        return;
    if (row < state.top)
        state.top = row;
    else if (row >= state.top + rows)
        state.top = row - rows + 1;
}

// Closes an open list, taking over row picked, or cancelling if it is negative. The parent hears
// CBN_SELENDOK or CBN_SELENDCANCEL first, then CBN_CLOSEUP, and CBN_SELCHANGE last.
void Close(HWND hwnd, ComboState& state, int picked)
{
    if (!state.dropped)
        return;
    int before = state.selection;
    if (picked >= 0) {
        SetSelection(hwnd, state, picked);
        Notify(hwnd, CBN_SELENDOK);
    } else {
        Notify(hwnd, CBN_SELENDCANCEL);
    }
    // Cleared before the capture is released and the popup hidden, so that a Close reached through
    // the messages these raise returns at once.
    state.dropped = false;
    if (state.popup != nullptr) {
        if (GetCapture() == state.popup)
            ReleaseCapture();
        ShowWindow(state.popup, SW_HIDE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, CBN_CLOSEUP);
    // Arrow keys in an open list have already moved the selection and reported it, so confirming
    // that same row sends no second CBN_SELCHANGE.
    if (picked >= 0 && picked != before)
        Notify(hwnd, CBN_SELCHANGE);
}

// Opens the list below the field. It does nothing when the list is open already or is a permanent
// part of a simple combo.
void Drop(HWND hwnd, ComboState& state)
{
    if (state.dropped || Kind(hwnd) == CBS_SIMPLE)
        return;
    // Sent before the items are counted, so a parent may fill the list in its handler and still
    // get the right size.
    Notify(hwnd, CBN_DROPDOWN);
    // The popup is made at the first drop and reused afterwards; IsWindow catches one that has
    // been destroyed in the meantime.
    if (state.popup == nullptr || !IsWindow(state.popup))
        state.popup = CreateComboListWindow(hwnd, state);
    if (state.popup == nullptr)
        return;
    state.hot = state.selection;
    // With no selection, the row matching the typed text is highlighted; the selection itself does
    // not change.
    if (state.hot < 0 && state.edit != nullptr) {
        std::string typed = WindowText(state.edit);
        if (!typed.empty())
            state.hot = state.model.Find(-1, typed, false);
    }
    RECT window{};
    GetWindowRect(hwnd, &window);
    int rowHeight = ComboItemHeight(state);
    // The extra 2 pixels are the top and bottom border. With a list height of 176 and rows of 18,
    // at most 174 / 18 = 9 rows fit: 30 items give a popup of 164, 3 items one of 56. An empty
    // list still shows the space of one row.
    int wanted = std::max(state.listHeight, rowHeight + 2);
    int rows = std::clamp(state.model.Count(), 1, std::max(1, (wanted - 2) / rowHeight));
    int height = rows * rowHeight + 2;
    int width = std::max(static_cast<int>(window.right - window.left), state.droppedWidth);
    state.top = 0;
    KeepRowVisible(state, state.hot, height - 2);
    state.dropped = true;
    // Shown without activation, because the focus must stay with the combo or its edit: losing it
    // closes the list.
    SetWindowPos(state.popup, HWND_TOPMOST, window.left, window.bottom, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(state.popup, nullptr, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Mouse input now goes to the popup even outside its area, until Close releases the capture.
    SetCapture(state.popup);
}

// Moves the current row for keys, typed characters and the wheel. Targets past either end stop at
// the first or last row.
void MoveHot(HWND hwnd, ComboState& state, int target)
{
    // This has to come first, since clamping to the range 0 to -1 of an empty list would be
    // undefined.
    if (state.model.Count() == 0)
        return;
    target = std::clamp(target, 0, state.model.Count() - 1);
    if (state.dropped) {
        state.hot = target;
        RECT list{};
        GetClientRect(state.popup, &list);
        KeepRowVisible(state, target, list.bottom - list.top);
        // Moving through an open list shows the row in the field as it goes.
        SetSelection(hwnd, state, target);
        InvalidateRect(state.popup, nullptr, TRUE);
        // While the list is open each move is reported, even one that stays on the same row at an
        // end; the closed combo below reports only real changes.
        Notify(hwnd, CBN_SELCHANGE);
        return;
    }
    if (target == state.selection)
        return;
    SetSelection(hwnd, state, target);
    Notify(hwnd, CBN_SELCHANGE);
}

// Keys shared by the combo and its edit. Returns true when the key was the combo's.
bool OnKey(HWND hwnd, ComboState& state, UINT key)
{
    // The high bit of GetKeyState tells that the key is down at present.
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    // In an open list, movement starts from the highlighted row, which may differ from the
    // selection after typing or hovering.
    int current = state.dropped ? state.hot : state.selection;
    switch (key) {
    case VK_F4:
        // Closing by F4, or by Alt with an arrow key, accepts the highlighted row; only Escape
        // cancels.
        state.dropped ? Close(hwnd, state, state.hot) : Drop(hwnd, state);
        return true;
    case VK_DOWN:
        // With the extended interface, plain Down opens a closed list instead of changing the
        // selection.
        if (alt || (state.extendedUi && !state.dropped)) {
            state.dropped ? Close(hwnd, state, state.hot) : Drop(hwnd, state);
            return true;
        }
        // With no current row, the first Down or Up goes to row 0.
        MoveHot(hwnd, state, current < 0 ? 0 : current + 1);
        return true;
    case VK_UP:
        if (alt) {
            state.dropped ? Close(hwnd, state, state.hot) : Drop(hwnd, state);
            return true;
        }
        MoveHot(hwnd, state, current < 0 ? 0 : current - 1);
        return true;
    case VK_HOME:
        // Where there is an edit, Home and End move its caret and are left to it.
        if (state.edit != nullptr)
            return false;
        MoveHot(hwnd, state, 0);
        return true;
    case VK_END:
        if (state.edit != nullptr)
            return false;
        MoveHot(hwnd, state, state.model.Count() - 1);
        return true;
    case VK_RETURN:
        // Enter and Escape belong to the combo only while the list is open; otherwise the edit
        // gets them.
        if (!state.dropped)
            return false;
        Close(hwnd, state, state.hot);
        return true;
    case VK_ESCAPE:
        if (!state.dropped)
            return false;
        Close(hwnd, state, -1);
        return true;
    default:
        return false;
    }
}

// Stands in front of the edit's own procedure so that the combo sees list keys first. Everything
// it does not take is passed on to the procedure saved by CreateEdit.
LRESULT CALLBACK ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND combo = GetParent(edit);
    ComboState* state = combo != nullptr ? StateOf<ComboState>(combo) : nullptr;
    // The saved procedure lives in the combo's state, so without a matching state only default
    // handling is possible.
    if (state == nullptr || state->edit != edit)
        return DefWindowProc(edit, message, wParam, lParam);
    WNDPROC original = state->editProc;
    switch (message) {
    case WM_KEYDOWN:
        if (OnKey(combo, *state, static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProc(original, edit, message, wParam, lParam);
        // While the list is open a dialog must not take Enter or Escape for its own buttons;
        // DLGC_WANTMESSAGE brings these keys to the edit.
        return state->dropped ? code | DLGC_WANTMESSAGE : code;
    }
    default:
        break;
    }
    return CallWindowProc(original, edit, message, wParam, lParam);
}

void CreateEdit(HWND hwnd, ComboState& state)
{
    // A list combo leaves state.edit null, and the null tests throughout this code rely on that to
    // tell it from combos with an edit.
    if (Kind(hwnd) == CBS_DROPDOWNLIST)
        return;
    DWORD style = WS_CHILD | WS_VISIBLE | ((StyleOf(hwnd) & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0);
    if ((StyleOf(hwnd) & CBS_UPPERCASE) != 0)
        style |= ES_UPPERCASE;
    if ((StyleOf(hwnd) & CBS_LOWERCASE) != 0)
        style |= ES_LOWERCASE;
    // Position and size are placeholders; PlaceEdit must run afterwards, as WM_CREATE does.
    state.edit = CreateWindowEx(0, WC_EDIT, "", style, 0, 0, 10, 10, hwnd,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kComboEditId)), nullptr, nullptr);
    // SetWindowLongPtr returns the procedure it replaces, which ComboEditProc needs for passing
    // messages on.
    if (state.edit != nullptr)
        state.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(state.edit, GWLP_WNDPROC,
            reinterpret_cast<LONG_PTR>(&ComboEditProc)));
}

// Translates the edit's EN_* codes into the CBN_* codes the combo's parent expects.
void OnEditCommand(HWND hwnd, ComboState& state, WORD code)
{
    switch (code) {
    case EN_CHANGE: {
        std::string text = WindowText(state.edit);
        // The combo's stored text follows the edit even for quiet changes, so this comes before
        // the quietEdit test.
        DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (state.quietEdit)
            return;
        if (state.dropped) {
            // Typing only moves the highlight in the open list; the selection stays until a row is
            // picked or moved to.
            state.hot = state.model.Find(-1, text, false);
            InvalidateRect(state.popup, nullptr, TRUE);
        }
        Notify(hwnd, CBN_EDITCHANGE);
        return;
    }
    case EN_UPDATE:
        if (!state.quietEdit)
            Notify(hwnd, CBN_EDITUPDATE);
        return;
    case EN_SETFOCUS:
        // The flag covers the combo and its edit together, so focus passing between them is
        // reported to the parent only once.
        if (!state.focused) {
            state.focused = true;
            Notify(hwnd, CBN_SETFOCUS);
        }
        return;
    case EN_KILLFOCUS:
        // Focus that goes to the combo itself has not left the control. On a real loss the list
        // closes first, so CBN_CLOSEUP precedes CBN_KILLFOCUS.
        if (state.focused && GetFocus() != hwnd) {
            state.focused = false;
            Close(hwnd, state, -1);
            Notify(hwnd, CBN_KILLFOCUS);
        }
        return;
    default:
        return;
    }
}

void PaintArrow(HDC dc, const RECT& button)
{
    FillSolid(dc, button, GetSysColor(COLOR_BTNFACE));
    Edge(dc, button, false);
    int cx = (button.left + button.right) / 2;
    int cy = (button.top + button.bottom) / 2;
    int half = std::max(2, Scaled(4));
    HBRUSH ink = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldBrush = SelectObject(dc, ink);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // A triangle pointing down: around centre (50, 10) with half 4 its corners are (46, 8), (55,
    // 8) and (50, 13). The extra pixel right and below makes up for the edges a fill without a pen
    // leaves out.
    POINT points[] = {{cx - half, cy - half / 2}, {cx + half + 1, cy - half / 2}, {cx, cy + half / 2 + 1}};
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    // The brush must be out of the device context before it is deleted.
    SelectObject(dc, oldBrush);
    DeleteObject(ink);
}

void Paint(HWND hwnd, ComboState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = SelectObject(dc, FontOr(state.font));
    RECT field = FieldRect(hwnd, state);
    HBRUSH background = ParentBrush(hwnd, dc, WM_CTLCOLOREDIT);
    // Read only after ParentBrush, since a parent answering the colour message sets the text
    // colour in this device context.
    COLORREF textColour = GetTextColor(dc);
    FillRect(dc, &field, background);
    FrameSolid(dc, field, GetSysColor(COLOR_BTNSHADOW));
    if (Kind(hwnd) != CBS_SIMPLE)
        PaintArrow(dc, ButtonRect(hwnd, state));
    // Only a list combo draws its own text; in the other kinds the edit window covers this area.
    if (Kind(hwnd) == CBS_DROPDOWNLIST) {
        RECT text = field;
        InflateRect(&text, -2, -2);
        text.right -= ButtonWidth();
        // The highlight marks the focused field while the list is closed; once the list is open,
        // the highlighted row takes over that role.
        bool lit = state.focused && !state.dropped;
        if (lit)
            FillSolid(dc, text, GetSysColor(COLOR_HIGHLIGHT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
        text.left += 1;
        std::string shown = SelectedText(state);
        DrawText(dc, shown.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (Kind(hwnd) == CBS_SIMPLE) {
        RECT list = SimpleListRect(hwnd, state);
        FillRect(dc, &list, ParentBrush(hwnd, dc, WM_CTLCOLORLISTBOX));
        FrameSolid(dc, list, GetSysColor(COLOR_BTNSHADOW));
        InflateRect(&list, -1, -1);
        // A simple combo has no popup, so its rows are painted here, inside the frame just drawn.
        PaintListRows(dc, list, state.model, state.top, ComboItemHeight(state), -1, false, HighlightIndex, state.selection);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// Returns the length without the terminator, and a null buffer asks for that length alone. The
// message carries no buffer size, so the caller must provide the length plus one byte.
LRESULT CopyItem(const ComboState& state, int index, LPARAM buffer)
{
    if (!state.model.Valid(index))
        return CB_ERR;
    const std::string& text = state.model.At(index).text;
    if (buffer != 0) {
        text.copy(reinterpret_cast<char*>(buffer), text.size());
        reinterpret_cast<char*>(buffer)[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

void OnItemsChanged(HWND hwnd, ComboState& state)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    // The popup is a window of its own, so invalidating the combo does not redraw it.
    if (state.popup != nullptr && state.dropped)
        InvalidateRect(state.popup, nullptr, TRUE);
}

// Handles the messages that read or change the items. The stored selection and highlight are plain
// indexes, so each change to the list has to adjust them.
LRESULT OnListMessage(HWND hwnd, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListModel& model = state.model;
    // Converted through the signed type so that a -1 passed by the caller arrives as -1.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto text = [lParam] { return std::string(lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : ""); };
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // Only adding sorts; inserting keeps the place the caller asked for, as on Windows.
        int at = message == CB_ADDSTRING ? model.Add(text(), (StyleOf(hwnd) & CBS_SORT) != 0) : model.Insert(index, text());
        // A negative position means that nothing was stored, so the indexes below must not move.
        if (at < 0)
            return CB_ERR;
        // An item placed at or before the selected one pushes it down: with row 2 selected,
        // inserting at 1 makes it row 3. A selection of -1 is never moved, since at is not
        // negative here.
        if (state.selection >= at)
            ++state.selection;
        if (state.hot >= at)
            ++state.hot;
        OnItemsChanged(hwnd, state);
        return at;
    }
    case CB_DELETESTRING:
        if (!model.Remove(index))
            return CB_ERR;
        // Deleting the selected item also empties the field. Deleting an earlier one only lowers
        // the index, and the field's text stays right.
        if (state.selection == index) {
            state.selection = -1;
            ShowSelection(hwnd, state);
        } else if (state.selection > index) {
            --state.selection;
        }
        state.hot = state.selection;
        OnItemsChanged(hwnd, state);
        return model.Count();
    case CB_RESETCONTENT:
        model.Clear();
        state.selection = state.hot = -1;
        state.top = 0;
        // Called after the selection is cleared, so the field and the edit's text are emptied
        // along with the list.
        ShowSelection(hwnd, state);
        OnItemsChanged(hwnd, state);
        return CB_OKAY;
    case CB_GETCOUNT:
        return model.Count();
    case CB_GETCURSEL:
        return state.selection >= 0 ? state.selection : CB_ERR;
    case CB_SETCURSEL:
        SetSelection(hwnd, state, index);
        // Passing -1 clears the selection and still returns CB_ERR, as on Windows.
        return model.Valid(index) ? index : CB_ERR;
    case CB_GETLBTEXT:
        return CopyItem(state, index, lParam);
    case CB_GETLBTEXTLEN:
        return model.Valid(index) ? static_cast<LRESULT>(model.At(index).text.size()) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        int found = model.Find(index, text(), message == CB_FINDSTRINGEXACT);
        return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
        int found = model.Find(index, text(), false);
        if (found < 0)
            return CB_ERR;
        // Selecting by message sends no CBN_SELCHANGE; that is kept for the user's own actions.
        SetSelection(hwnd, state, found);
        return found;
    }
    case CB_GETITEMDATA:
        return model.Valid(index) ? model.At(index).data : CB_ERR;
    case CB_SETITEMDATA:
        if (!model.Valid(index))
            return CB_ERR;
        model.At(index).data = lParam;
        return CB_OKAY;
    default:
        return CB_ERR;
    }
}

// Handles the messages about the drop-down, sizes and edit, and passes the rest on to
// OnListMessage.
LRESULT OnComboMessage(HWND hwnd, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_SHOWDROPDOWN:
        // Closing by message cancels: no highlighted row is taken over.
        wParam != 0 ? Drop(hwnd, state) : Close(hwnd, state, -1);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.dropped ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
        state.droppedWidth = static_cast<int>(wParam);
        return state.droppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT window{};
        GetWindowRect(hwnd, &window);
        // The set width is a minimum, as the list is never narrower than the combo. Drop applies
        // the same rule.
        return std::max(static_cast<int>(window.right - window.left), state.droppedWidth);
    }
    case CB_GETDROPPEDCONTROLRECT: {
        if (lParam == 0)
            return CB_ERR;
        RECT window{};
        GetWindowRect(hwnd, &window);
        int width = std::max(static_cast<int>(window.right - window.left), state.droppedWidth);
        *reinterpret_cast<RECT*>(lParam) = {window.left, window.top, window.left + width, window.bottom + state.listHeight};
        return TRUE;
    }
    case CB_SETITEMHEIGHT: {
        int height = static_cast<int>(lParam);
        if (height <= 0)
            return CB_ERR;
        // Index -1 addresses the selection field; any other index sets one height shared by all
        // rows, not that of a single row.
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) == -1)
            state.fieldHeight = height + Scaled(6);
        else
            state.itemHeight = height;
        // Needed for both cases, because a field without a height of its own takes it from the
        // rows.
        FitHeight(hwnd, state);
        PlaceEdit(hwnd, state);
        InvalidateRect(hwnd, nullptr, TRUE);
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        // Takes off the padding that CB_SETITEMHEIGHT added, so a field height set to 20 is read
        // back as 20.
        return static_cast<int>(static_cast<INT_PTR>(wParam)) == -1 ? FieldHeight(state) - Scaled(6)
                                                                      : ComboItemHeight(state);
    case CB_SETEXTENDEDUI:
        state.extendedUi = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return state.extendedUi ? TRUE : FALSE;
    case CB_GETTOPINDEX:
        return state.top;
    case CB_SETTOPINDEX:
        if (!state.model.Valid(static_cast<int>(wParam)))
            return CB_ERR;
        state.top = static_cast<int>(wParam);
        OnItemsChanged(hwnd, state);
        return CB_OKAY;
    case CB_LIMITTEXT:
        if (state.edit == nullptr)
            return CB_ERR;
        SendMessage(state.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return state.edit != nullptr ? SendMessage(state.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (state.edit == nullptr)
            return CB_ERR;
        // Both ends of the selection are packed into lParam as 16-bit values; the casts through
        // short keep -1 negative.
        SendMessage(state.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(static_cast<WPARAM>(lParam)))),
            static_cast<short>(HIWORD(static_cast<WPARAM>(lParam))));
        return TRUE;
    default:
        return OnListMessage(hwnd, state, message, wParam, lParam);
    }
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboState* state = StateOf<ComboState>(hwnd);
    // The state is created with the window's first message that needs it and attached to the
    // window; WM_NCDESTROY detaches it again.
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new ComboState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages that arrive before the state is attached or after it is detached get default
    // handling.
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message >= CB_GETEDITSEL && message <= CB_SETDROPPEDWIDTH)
        return OnComboMessage(hwnd, *state, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The edit must exist before PlaceEdit can give it its real position.
        CreateEdit(hwnd, *state);
        FitHeight(hwnd, *state);
        PlaceEdit(hwnd, *state);
        return 0;
    case WM_DESTROY:
        // The list is owned by the combo's top-level window; it goes with the combo.
        if (state->popup != nullptr && IsWindow(state->popup))
            DestroyWindow(state->popup);
        // Cleared so that no later message uses the destroyed window.
        state->popup = nullptr;
        return 0;
    case WM_NCDESTROY:
        // Nothing after this may touch state, so the default handler gets only the message itself.
        DetachState<ComboState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SIZE:
        // If this changes the height, a nested WM_SIZE arrives, in which FitHeight returns early.
        FitHeight(hwnd, *state);
        PlaceEdit(hwnd, *state);
        return 0;
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return state->dropped ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_SETTEXT:
        if (state->edit != nullptr) {
            // The new text comes selected, so typing replaces it.
            state->quietEdit = true;
            SetWindowText(state->edit, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
            SendMessage(state->edit, EM_SETSEL, 0, -1);
            state->quietEdit = false;
        }
        if (Kind(hwnd) == CBS_DROPDOWNLIST) {
            // A list combo shows only its items: the text selects the item it names.
            int found = state->model.Find(-1, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", true);
            // An unknown text is refused and the present selection stays.
            if (found < 0)
                return CB_ERR;
            SetSelection(hwnd, *state, found);
            return TRUE;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_COMMAND:
        // Only commands from the combo's own edit are translated.
        if (state->edit != nullptr && reinterpret_cast<HWND>(lParam) == state->edit)
            OnEditCommand(hwnd, *state, HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        // The combo's parent colours the combo's edit, as it colours the combo.
        if (HWND parent = GetParent(hwnd))
            return SendMessage(parent, message, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (Kind(hwnd) == CBS_SIMPLE) {
            if (state->edit != nullptr && GetFocus() != state->edit)
                SetFocus(state->edit);
            RECT list = SimpleListRect(hwnd, *state);
            if (PtInRect(&list, point)) {
                // Rows begin one pixel below the list's top, inside the frame. With rows of 18, a
                // top row of 2 and a click 40 pixels down, (40 - 1) / 18 = 2, which is row 4.
                int row = state->top + (point.y - list.top - 1) / ComboItemHeight(*state);
                if (state->model.Valid(row) && row != state->selection) {
                    SetSelection(hwnd, *state, row);
                    Notify(hwnd, CBN_SELCHANGE);
                }
                if (message == WM_LBUTTONDBLCLK)
                    Notify(hwnd, CBN_DBLCLK);
            }
            return 0;
        }
        // Focus is taken before the list opens, so the parent hears of the focus before
        // CBN_DROPDOWN.
        SetFocus(state->edit != nullptr ? state->edit : hwnd);
        RECT button = ButtonRect(hwnd, *state);
        // A list combo reacts over its whole field, one with an edit only on the button. A click
        // that closes the list cancels it.
        if (Kind(hwnd) == CBS_DROPDOWNLIST || PtInRect(&button, point))
            state->dropped ? Close(hwnd, *state, -1) : Drop(hwnd, *state);
        return 0;
    }
    case WM_KEYDOWN:
        OnKey(hwnd, *state, static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        if (state->edit != nullptr)
            return SendMessage(state->edit, message, wParam, lParam);
        // Control characters such as Tab or Enter are not searched for.
        if (wParam >= 0x20) {
            std::string typed = EncodeUtf8(std::u32string(1, static_cast<char32_t>(wParam)));
            // The search starts from the current row and not from the top of the list.
            int found = state->model.Find(state->dropped ? state->hot : state->selection, typed, false);
            if (found >= 0)
                MoveHot(hwnd, *state, found);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel works on the closed combo only; turning it up goes to the previous row, and
        // without a selection it starts at row 0.
        if (!state->dropped && state->model.Count() > 0) {
            int step = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1;
            MoveHot(hwnd, *state, state->selection < 0 ? 0 : state->selection + step);
        }
        return 0;
    case WM_SETFOCUS:
        if (state->edit != nullptr) {
            // The focus is handed on, and EN_SETFOCUS from the edit then does the reporting.
            SetFocus(state->edit);
            return 0;
        }
        if (!state->focused) {
            state->focused = true;
            Notify(hwnd, CBN_SETFOCUS);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS:
        // Focus going to the combo's own edit is no loss, so neither the flag nor the list
        // changes.
        if (state->edit != nullptr && reinterpret_cast<HWND>(wParam) == state->edit)
            return 0;
        if (state->focused) {
            state->focused = false;
            Close(hwnd, *state, -1);
            Notify(hwnd, CBN_KILLFOCUS);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ENABLE:
        if (state->edit != nullptr)
            EnableWindow(state->edit, wParam != 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (state->edit != nullptr)
            SendMessage(state->edit, WM_SETFONT, wParam, lParam);
        // Heights that were not set explicitly come from the font, so the window and the edit must
        // be fitted again.
        FitHeight(hwnd, *state);
        PlaceEdit(hwnd, *state);
        if (LOWORD(static_cast<WPARAM>(lParam)) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return CommonControlMessage(hwnd, message, wParam, lParam, *state, Paint);
    }
}

} // namespace

// Gives the row height set by message, or else one measured from the font. The measured height is
// at least 1, because callers divide by it.
int ComboItemHeight(ComboState& state)
{
    if (state.itemHeight > 0)
        return state.itemHeight;
    // Measured on the screen's context: the combo's own would make its top-level window's
    // surface, which a dialog still being laid out makes again at its final size.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontOr(state.font));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // The earlier font goes back before the context is released, so the shared screen context is
    // not left holding the combo's font.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return std::max<int>(metrics.tmHeight + Scaled(2), 1);
}

// Entry point for reporting the outcome by row: a row of 0 or more is taken over, a negative one
// cancels. A combo without state is ignored.
void ComboListPicked(HWND combo, int row)
{
    if (ComboState* state = StateOf<ComboState>(combo))
        Close(combo, *state, row);
}

bool RegisterComboBoxClasses()
{
    // CS_DBLCLKS is required for Windows to send WM_LBUTTONDBLCLK, from which a simple combo makes
    // CBN_DBLCLK.
    return RegisterControlClass(WC_COMBOBOX, ComboProc, CS_DBLCLKS);
}

} // namespace Zarn::Platform::Controls
