// Keyboard navigation of dialogs: tab order, groups, Enter and Esc.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Windows.h>

#include "DialogState.h"

#include <algorithm>
#include <vector>

namespace Zarn::Platform {
namespace {

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool IsContainer(HWND hwnd)
{
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_CONTROLPARENT) != 0;
}

bool CanTakeFocus(HWND hwnd)
{
    return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// The dialog's controls in tab order: its children in z-order, with the controls of nested
// control parents (child dialogs) taken in place of the container itself.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsContainer(child)) {
            if (CanTakeFocus(child))
                CollectControls(child, out);
            continue;
        }
        out.push_back(child);
    }
}

// The control of the dialog that holds `hwnd` (hwnd itself, or the child of the dialog tree
// that contains it, such as a combo box holding its edit).
HWND ControlHolding(const std::vector<HWND>& controls, HWND hwnd)
{
    for (HWND walk = hwnd; walk != nullptr; walk = GetParent(walk)) {
        if (std::find(controls.begin(), controls.end(), walk) != controls.end())
            return walk;
        if ((StyleOf(walk) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

UINT DlgCode(HWND control, const MSG* msg)
{
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
        reinterpret_cast<LPARAM>(msg)));
}

// On Tab into a group of radio buttons the checked one takes the focus.
HWND CheckedRadioOfGroup(HWND dialog, HWND radio)
{
    if ((DlgCode(radio, nullptr) & DLGC_RADIOBUTTON) == 0)
        return radio;
    HWND walk = radio;
    do {
        if ((DlgCode(walk, nullptr) & DLGC_RADIOBUTTON) != 0 && SendMessage(walk, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return walk;
        walk = GetNextDlgGroupItem(dialog, walk, FALSE);
    } while (walk != nullptr && walk != radio);
    return radio;
}

// The next control of the group that can take the focus from the arrows: labels are passed.
HWND NextGroupStop(HWND dialog, HWND from, bool previous)
{
    HWND walk = from;
    for (int guard = 0; guard < 4096; ++guard) {
        walk = GetNextDlgGroupItem(dialog, walk, previous);
        if (walk == nullptr || walk == from)
            return walk;
        if ((DlgCode(walk, nullptr) & DLGC_STATIC) == 0)
            return walk;
    }
    return from;
}

bool SendCommandOf(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr && !IsWindowEnabled(control))
        return false;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
    return true;
}

int EnterCommandId(HWND dialog, HWND focusControl)
{
    if (focusControl != nullptr) {
        UINT code = DlgCode(focusControl, nullptr);
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && IsWindowEnabled(focusControl))
            return GetDlgCtrlID(focusControl);
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(static_cast<WPARAM>(def)) == DC_HASDEFID)
        return LOWORD(static_cast<WPARAM>(def));
    return IDOK;
}

} // namespace

} // namespace Zarn::Platform

using namespace Zarn::Platform;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    if (controls.empty())
        return nullptr;
    auto eligible = [](HWND hwnd) { return (StyleOf(hwnd) & WS_TABSTOP) != 0 && CanTakeFocus(hwnd); };
    HWND current = control != nullptr ? ControlHolding(controls, control) : nullptr;
    auto at = std::find(controls.begin(), controls.end(), current);
    std::size_t n = controls.size();
    std::size_t start = at == controls.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(at - controls.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t index = previous ? (start + n - step % n) % n : (start + step) % n;
        if (eligible(controls[index]))
            return controls[index];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    HWND current = control != nullptr ? ControlHolding(controls, control) : nullptr;
    auto at = std::find(controls.begin(), controls.end(), current);
    if (at == controls.end())
        return controls.empty() ? nullptr : controls.front();
    // The group runs from the nearest WS_GROUP control at or before `control` to the control
    // before the next WS_GROUP one.
    std::size_t index = static_cast<std::size_t>(at - controls.begin());
    std::size_t first = index;
    while (first > 0 && (StyleOf(controls[first]) & WS_GROUP) == 0)
        --first;
    std::size_t last = index;
    while (last + 1 < controls.size() && (StyleOf(controls[last + 1]) & WS_GROUP) == 0)
        ++last;
    std::size_t size = last - first + 1;
    for (std::size_t step = 1; step <= size; ++step) {
        std::size_t offset = index - first;
        std::size_t next = previous ? (offset + size - step % size) % size : (offset + step) % size;
        HWND candidate = controls[first + next];
        if (CanTakeFocus(candidate))
            return candidate;
    }
    return control;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (msg == nullptr || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;

    if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
        UINT code = DlgCode(msg->hwnd, msg);
        bool wantsAll = (code & DLGC_WANTMESSAGE) != 0;
        UINT key = static_cast<UINT>(msg->wParam);
        std::vector<HWND> controls;
        CollectControls(dialog, controls);
        HWND focusControl = ControlHolding(controls, GetFocus());
        if (msg->message == WM_KEYDOWN && !wantsAll) {
            switch (key) {
            case VK_TAB:
                if ((code & DLGC_WANTTAB) != 0)
                    break;
                if (HWND next = GetNextDlgTabItem(dialog, focusControl, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
                    FocusDialogControl(dialog, CheckedRadioOfGroup(dialog, next));
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if ((code & DLGC_WANTARROWS) != 0)
                    break;
                if (HWND next = NextGroupStop(dialog, focusControl, key == VK_LEFT || key == VK_UP)) {
                    FocusDialogControl(dialog, next);
                    // Moving onto an automatic radio button checks it, as a click would.
                    if ((DlgCode(next, nullptr) & DLGC_RADIOBUTTON) != 0 &&
                        (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                        SendMessage(next, BM_CLICK, 0, 0);
                }
                return TRUE;
            case VK_RETURN:
                SendCommandOf(dialog, EnterCommandId(dialog, focusControl));
                return TRUE;
            case VK_ESCAPE:
                SendCommandOf(dialog, IDCANCEL);
                return TRUE;
            default:
                break;
            }
        }
        // The characters of the keys handled above are not typed into the control.
        if (msg->message == WM_CHAR && !wantsAll) {
            if ((key == '\t' && (code & DLGC_WANTTAB) == 0) || key == '\r' || key == 0x1B)
                return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
