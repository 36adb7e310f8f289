// The dialog window class: the dialog procedure protocol and the default processing of
// dialogs (background, default button, focus keeping, closing as Cancel).
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Windows.h>

#include "DialogCreation.h"
#include "DialogState.h"

#include <mutex>

namespace Zarn::Platform {
namespace {

// The dialog manager's state sits after the application-visible dialog extra bytes.
constexpr int kStateOffset = 32;
// The first 32 bytes hold the slots a dialog procedure reaches through DWLP_MSGRESULT,
// DWLP_DLGPROC and DWLP_USER. With 8-byte pointers the total is 32 + 8 = 40, and DialogState::Of
// refuses any class with fewer extra bytes.
constexpr int kDialogExtraBytes = kStateOffset + static_cast<int>(sizeof(void*));

// Messages whose answer is the dialog procedure's return value itself rather than DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message)
{
    // For these messages the answer itself carries data, such as a brush handle for the colour
    // messages. A zero answer still counts as unhandled in DefDlgProc, so a procedure that returns
    // no brush gets the one from CtlColorDefault.
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

// Asks the control for its dialog code instead of testing its class or style. Check boxes and
// other controls report neither flag, so SetDefaultId leaves them alone; BM_SETSTYLE with a push
// button style would change what they are.
bool IsPushButton(HWND control)
{
    UINT code = static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0));
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Moves the default border from the old button to the new one, with id 0 meaning no default. The
// id is stored even if no such control exists or it is no push button, so DM_GETDEFID reports what
// was last set.
void SetDefaultId(HWND dialog, DialogState& state, int id)
{
    if (state.defaultId == id)
        return;
    HWND old = state.defaultId != 0 ? GetDlgItem(dialog, state.defaultId) : nullptr;
    if (old != nullptr && IsPushButton(old))
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    state.defaultId = id;
    HWND now = id != 0 ? GetDlgItem(dialog, id) : nullptr;
    if (now != nullptr && IsPushButton(now))
        SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// IsChild is false for the dialog itself, so a focus resting on the dialog window gives null, just
// as a focus in another window does.
HWND FocusInside(HWND dialog)
{
    HWND focus = GetFocus();
    return focus != nullptr && IsChild(dialog, focus) ? focus : nullptr;
}

void RestoreFocus(HWND dialog, DialogState& state)
{
    HWND target = state.savedFocus;
    // The saved control may have been destroyed or moved to another parent since it was stored, so
    // it is checked before use. The fallback is the first tab stop; a dialog without one leaves
    // the focus where it is.
    if (target == nullptr || !IsWindow(target) || !IsChild(dialog, target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr)
        SetFocus(target);
}

// The background colour set in the device context must match the returned brush, or text would
// stand on a differently coloured strip. Edits and list boxes use the window colour, everything
// else the button face. The brush belongs to the system and must not be deleted.
LRESULT CtlColorDefault(UINT message, WPARAM wParam)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    bool windowColour = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = windowColour ? COLOR_WINDOW : COLOR_BTNFACE;
    if (dc != nullptr) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
    }
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT DefaultProcessing(HWND dialog, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself so that its procedure gets the chance to supply a brush. If it
        // does not, the same message comes back through DefDlgProc and ends in CtlColorDefault.
        LRESULT brush = SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog));
        RECT client{};
        GetClientRect(dialog, &client);
        FillRect(dc, &client, brush != 0 ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return CtlColorDefault(message, wParam);
    case WM_CLOSE: {
        // Closing becomes a Cancel click, posted so that it is handled after this message returns.
        // A disabled Cancel button blocks closing, while a dialog with no such control still gets
        // the command, with a null control handle.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel))
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID:
        // Zero means there is no default button. Otherwise the id is in the low word and
        // DC_HASDEFID in the high word, which lets the caller tell the two answers apart.
        if (state == nullptr || state->defaultId == 0)
            return 0;
        return MAKELRESULT(static_cast<WORD>(state->defaultId), DC_HASDEFID);
    case DM_SETDEFID:
        if (state != nullptr)
            SetDefaultId(dialog, *state, static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam says that wParam is the control's handle. Otherwise wParam
        // is a direction: zero steps to the next tab stop, nonzero to the previous one, counted
        // from the focused control.
        HWND target = LOWORD(static_cast<WPARAM>(lParam)) != 0
            ? reinterpret_cast<HWND>(wParam)
            : GetNextDlgTabItem(dialog, FocusInside(dialog), wParam != 0);
        if (target != nullptr)
            FocusDialogControl(dialog, target);
        return 0;
    }
    case WM_SETFOCUS:
        // The dialog window itself does not keep the focus but passes it on to a control.
        if (state != nullptr)
            RestoreFocus(dialog, *state);
        return 0;
    case WM_ACTIVATE:
        if (state != nullptr) {
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Stored only if the focus is inside the dialog; otherwise the control saved
                // earlier remains the one to return to.
                if (HWND focus = FocusInside(dialog))
                    state->savedFocus = focus;
            } else {
                RestoreFocus(dialog, *state);
            }
        }
        return 0;
    case WM_SETFONT:
        if (state != nullptr) {
            // An owned font is deleted when another replaces it, but not when the same handle is
            // set again, since that handle stays in use. From here on the font belongs to the
            // sender, so FreeState will not delete it.
            if (state->ownsFont && state->font != reinterpret_cast<HFONT>(wParam))
                DeleteObject(state->font);
            state->font = reinterpret_cast<HFONT>(wParam);
            state->ownsFont = false;
        }
        return 0;
    case WM_GETFONT:
        return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

void FreeState(HWND dialog)
{
    DialogState* state = DialogState::Of(dialog);
    if (state == nullptr)
        return;
    // The slot is cleared before the delete, so a later DialogState::Of on this window yields null
    // and not a dangling pointer.
    SetWindowLongPtr(dialog, kStateOffset, 0);
    if (state->ownsFont && state->font != nullptr)
        DeleteObject(state->font);
    delete state;
}

} // namespace

// Both tests guard the read of the slot: another class may keep something else at that offset or
// have no bytes there. The class procedure is compared, not the window's own, so a dialog whose
// window procedure was replaced is still recognised. The result may be null for a dialog created
// without a state.
DialogState* DialogState::Of(HWND dialog)
{
    // Only windows whose class runs this manager's procedure with room for the state.
    if (GetClassLongPtr(dialog, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&DefDlgProc))
        return nullptr;
    if (static_cast<int>(GetClassLong(dialog, GCL_CBWNDEXTRA)) < kDialogExtraBytes)
        return nullptr;
    return reinterpret_cast<DialogState*>(GetWindowLongPtr(dialog, kStateOffset));
}

void EnsureDialogClass()
{
    static std::mutex mutex;
    // The lock makes the check and the registration one step, so two threads creating their first
    // dialogs do not both register the class. No background brush is set because DefaultProcessing
    // erases the dialog.
    std::lock_guard lock(mutex);
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, WC_DIALOG, &existing) != 0)
        return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = kDialogExtraBytes;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
}

// The window owns the state from here: FreeState deletes it on WM_NCDESTROY, so the caller must
// not.
void AttachDialogState(HWND dialog, DialogState* state)
{
    state->attached = true;
    SetWindowLongPtr(dialog, kStateOffset, reinterpret_cast<LONG_PTR>(state));
}

} // namespace Zarn::Platform

using namespace Zarn::Platform;

// Each message goes to the dialog procedure first, and to DefaultProcessing only if the answer is
// zero. A window of this class created without a creation record has neither procedure nor state;
// it still works, with the parts that need a state skipped.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The creation record carries the procedure and the state, so even WM_NCCREATE and
        // WM_CREATE reach the dialog procedure as they do on Windows.
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const auto* creation = static_cast<const DialogCreation*>(create->lpCreateParams);
        if (creation != nullptr && creation->state != nullptr) {
            SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(creation->proc));
            AttachDialogState(dialog, creation->state);
        }
    }
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
    LRESULT result = 0;
    bool handled = false;
    if (proc != nullptr) {
        INT_PTR answer = proc(dialog, message, wParam, lParam);
        if (answer != 0) {
            handled = true;
            result = ReturnsDirectly(message) ? answer : GetWindowLongPtr(dialog, DWLP_MSGRESULT);
        }
    }
    // Read after the procedure ran: it may have destroyed the dialog and its state with it.
    if (!handled)
        result = DefaultProcessing(dialog, DialogState::Of(dialog), message, wParam, lParam);
    // Done last, so that the dialog procedure and the default processing can still reach the state
    // during WM_NCDESTROY.
    if (message == WM_NCDESTROY)
        FreeState(dialog);
    return result;
}
