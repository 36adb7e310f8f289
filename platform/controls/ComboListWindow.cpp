// The drop-down list of a combo box: a pop-up window that holds the mouse while it is open,
// tracks the row under the pointer and reports the pick (or a click elsewhere) to its combo.
#include "ComboBoxState.h"
#include "ControlSupport.h"
#include "StandardClasses.h"

#include <algorithm>

namespace Zarn::Platform::Controls {
namespace {

// One is allocated per list window in WM_NCCREATE and given up through DetachState in
// WM_NCDESTROY; comboState is only borrowed from the combo.
struct ComboListState {
    HWND combo = nullptr;
    ComboState* comboState = nullptr;
};

// Gives null once the combo's window is gone, so that the borrowed pointer is not followed after
// that; callers must test the result.
ComboState* ComboOf(HWND list)
{
    auto* state = StateOf<ComboListState>(list);
    if (state == nullptr || !IsWindow(state->combo))
        return nullptr;
    return state->comboState;
}

int RowAt(HWND list, ComboState& combo, LPARAM lParam)
{
    RECT client{};
    GetClientRect(list, &client);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!PtInRect(&client, point))
        return -2;
    int row = combo.top + point.y / ComboItemHeight(combo);
    return combo.model.Valid(row) ? row : -1;
}

void Paint(HWND list)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(list, &paint);
    if (dc == nullptr)
        return;
    auto* own = StateOf<ComboListState>(list);
    ComboState* combo = ComboOf(list);
    RECT client{};
    GetClientRect(list, &client);
    if (combo != nullptr) {
        HGDIOBJ oldFont = SelectObject(dc, FontOr(combo->font));
        FillRect(dc, &client, ParentBrush(own->combo, dc, WM_CTLCOLORLISTBOX));
        PaintListRows(dc, client, combo->model, combo->top, ComboItemHeight(*combo), -1, false,
            HighlightIndex, combo->hot);
        SelectObject(dc, oldFont);
    }
    EndPaint(list, &paint);
}

LRESULT CALLBACK ComboListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* own = StateOf<ComboListState>(list);
    if (message == WM_NCCREATE) {
        auto* created = new ComboListState;
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        created->combo = create->hwndParent;
        created->comboState = static_cast<ComboState*>(create->lpCreateParams);
        AttachState(list, created);
        return DefWindowProc(list, message, wParam, lParam);
    }
    // Some messages arrive before WM_NCCREATE has attached the state; they get default handling.
    if (own == nullptr)
        return DefWindowProc(list, message, wParam, lParam);
    ComboState* combo = ComboOf(list);
    switch (message) {
    case WM_NCDESTROY:
        DetachState<ComboListState>(list);
        return DefWindowProc(list, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (combo != nullptr) {
            int row = RowAt(list, *combo, lParam);
            // Off the rows the last highlight stays, and moving within one row causes no repaint.
            if (row >= 0 && row != combo->hot) {
                combo->hot = row;
                InvalidateRect(list, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
        // A press outside the list closes it without a pick.
        if (combo != nullptr && RowAt(list, *combo, lParam) == -2)
            ComboListPicked(own->combo, -1);
        return 0;
    // The pick is made on release, so a person can press, drag and let go on the wanted row; a
    // release off the rows leaves the list open.
    case WM_LBUTTONUP:
        if (combo != nullptr) {
            int row = RowAt(list, *combo, lParam);
            if (row >= 0)
                ComboListPicked(own->combo, row);
        }
        return 0;
    case WM_MOUSEWHEEL:
        if (combo != nullptr) {
            int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            // One notch up moves three rows: top 2 becomes -1 and is clamped to 0. The inner max
            // keeps the upper bound at 0 for an empty list, as clamp needs ordered bounds.
            combo->top = std::clamp(combo->top - notches * 3, 0, std::max(0, combo->model.Count() - 1));
            InvalidateRect(list, nullptr, TRUE);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse to someone else closes the list.
        if (combo != nullptr && combo->dropped && reinterpret_cast<HWND>(lParam) != list)
            ComboListPicked(own->combo, -1);
        return 0;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(list);
        return 0;
    default:
        return DefWindowProc(list, message, wParam, lParam);
    }
}

} // namespace

// The window starts hidden with a token size, so the caller must place and show it. The address of
// state is kept, so state must not move or die while the list lives.
HWND CreateComboListWindow(HWND combo, ComboState& state)
{
    RegisterControlClass(WC_COMBOLBOX, ComboListProc, CS_DBLCLKS | CS_SAVEBITS);
    // Parented to the combo so it is found and destroyed with it, yet a pop-up that may
    // extend past the dialog.
    return CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_COMBOLBOX, "",
        WS_POPUP | WS_BORDER, 0, 0, 10, 10, combo, nullptr, nullptr, &state);
}

} // namespace Zarn::Platform::Controls
