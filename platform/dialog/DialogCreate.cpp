// Dialogs from templates: modeless creation, the modal run and EndDialog.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "DialogCreation.h"

#include <string>

namespace Zarn::Platform {
namespace {

RECT ToPixels(short x, short y, short cx, short cy, DialogBaseUnits units)
{
    // Both corners are scaled, not the place and the size, so items that share an edge in dialog
    // units also share it in pixels. With a horizontal base of 7, x 2 and cx 1 give edges 4 and 5,
    // one pixel wide, while cx scaled alone would give 2.
    return DialogUnitsToPixels({x, y, x + cx, y + cy}, units);
}

bool IsDefaultPushButton(const DialogItemTemplate& item)
{
    // Window class names ignore case, so the name is upper-cased (ASCII letters only) before the
    // comparison. The class name must not be null.
    std::string name = item.className;
    for (char& c : name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Button types are numbers within BS_TYPEMASK, not separate flags, so the masked value is
    // compared as a whole.
    return name == "BUTTON" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// Where the dialog's window goes: the template's place is the client origin, relative to the
// parent's client area (child dialogs) or the owner's (pop-ups, unless DS_ABSALIGN); DS_CENTER
// centres a pop-up on the work area.
RECT PlaceDialog(const DialogTemplate& t, HWND parent, DWORD style, DWORD exStyle, DialogBaseUnits units)
{
    RECT rect = ToPixels(t.x, t.y, t.cx, t.cy, units);
    // Grows the rectangle outwards by caption and borders, which leaves the client area at the
    // template's place. FALSE means no menu bar is counted.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // Child windows are placed in their parent's client coordinates, so they need no screen
    // offset, and DS_CENTER has no effect on them.
    if ((style & WS_CHILD) != 0)
        return rect;
    if ((t.style & DS_CENTER) != 0) {
        MONITORINFO monitor{};
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (GetMonitorInfo(MonitorFromWindow(parent, MONITOR_DEFAULTTOPRIMARY), &monitor))
            area = monitor.rcWork;
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        // The size includes the frame. A 400 pixel wide dialog on an area from 0 to 1920 starts at
        // 760; one wider than the area sticks out equally on both sides.
        int left = area.left + (area.right - area.left - width) / 2;
        int top = area.top + (area.bottom - area.top - height) / 2;
        return {left, top, left + width, top + height};
    }
    // Without an owner, or with DS_ABSALIGN, the template's place is already taken as screen
    // coordinates.
    if (parent != nullptr && (t.style & DS_ABSALIGN) == 0) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&rect, origin.x, origin.y);
    }
    return rect;
}

bool CreateControls(HWND dialog, const DialogTemplate& t, DialogState& state)
{
    for (const DialogItemTemplate& item : t.items) {
        RECT rect = ToPixels(item.x, item.y, item.cx, item.cy, state.baseUnits);
        // For a child window the menu argument carries the control id, which GetDlgItem later
        // looks for. WS_EX_NOPARENTNOTIFY keeps the controls from sending WM_PARENTNOTIFY to the
        // dialog.
        HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text,
            item.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
            dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr, nullptr);
        if (control == nullptr) {
            Log("dialog " + std::to_string(t.id) + ": cannot create control " + std::to_string(item.id) +
                " of class " + item.className);
            // Returning false makes the caller destroy the dialog together with the controls made
            // so far; with DS_NOFAILCREATE the dialog simply lacks this control.
            if ((t.style & DS_NOFAILCREATE) == 0)
                return false;
            continue;
        }
        // Controls don't inherit the dialog's font, so each one is told. No redraw is asked for,
        // as the dialog is still hidden.
        if (state.font != nullptr)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        // The first default push button wins; later ones leave defaultId alone.
        if (state.defaultId == 0 && IsDefaultPushButton(item))
            state.defaultId = item.id;
    }
    return true;
}

} // namespace

void FocusDialogControl(HWND dialog, HWND control)
{
    if (control == nullptr)
        return;
    SetFocus(control);
    UINT code = static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0));
    // Only controls that report DLGC_HASSETSEL understand EM_SETSEL; the range 0 to -1 selects the
    // whole text.
    if ((code & DLGC_HASSETSEL) != 0)
        SendMessage(control, EM_SETSEL, 0, -1);
    // Looked up after the messages above, since their handlers can destroy the dialog.
    if (DialogState* state = DialogState::Of(dialog))
        state->savedFocus = control;
}

HWND CreateDialogFromTemplate(const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM param, bool modal)
{
    // An id that isn't registered, or a template name that isn't a number, arrives here as null.
    if (t == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    EnsureDialogClass();
    EnsureStandardControlClasses();

    auto* state = new DialogState;
    state->dialogTemplate = t;
    state->modal = modal;
    HFONT font = nullptr;
    if (t->fontFace != nullptr && *t->fontFace != '\0') {
        font = CreateFont(FontHeightForPoints(t->fontSize), 0, 0, 0, t->fontWeight, t->fontItalic ? 1 : 0, 0, 0,
            static_cast<DWORD>(t->fontCharset), 0, 0, 0, 0, t->fontFace);
    }
    // The units must be known before the dialog is placed and its controls are laid out, so the
    // font is created before the window.
    state->baseUnits = font != nullptr ? BaseUnitsForHfont(font) : BaseUnitsForFont({});

    // WS_VISIBLE is held back so that the dialog doesn't appear before its controls exist and
    // WM_INITDIALOG has run.
    DWORD style = t->style & ~WS_VISIBLE;
    DWORD exStyle = t->exStyle;
    // A DS_CONTROL dialog is a page inside another one: it loses its caption, and
    // WS_EX_CONTROLPARENT lets tab navigation descend into its controls.
    if ((t->style & DS_CONTROL) != 0) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    if ((t->style & DS_MODALFRAME) != 0)
        exStyle |= WS_EX_DLGMODALFRAME;
    RECT place = PlaceDialog(*t, parent, style, exStyle, state->baseUnits);

    // This may live on the stack because CreateWindowEx sends its creation messages before it
    // returns.
    DialogCreation creation{proc, state};
    HWND dialog = CreateWindowEx(exStyle, WC_DIALOG, t->caption, style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, parent, nullptr, nullptr, &creation);
    if (dialog == nullptr) {
        // Once attached, the state is no longer this function's to delete; before that nobody else
        // holds it.
        if (!state->attached)
            delete state;
        if (font != nullptr)
            DeleteObject(font);
        return nullptr;
    }
    if (font != nullptr) {
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The WM_SETFONT handler may have destroyed the dialog, so the state is fetched again.
        // Ownership of the font passes to the state if it still exists; otherwise the font is
        // deleted here.
        if (DialogState* live = DialogState::Of(dialog)) {
            live->font = font;
            live->ownsFont = true;
        } else {
            DeleteObject(font);
        }
    }
    // IsWindow is tested first, because `state` may only be dereferenced while the dialog lives.
    if (!IsWindow(dialog) || !CreateControls(dialog, *t, *state)) {
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        return nullptr;
    }

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The dialog procedure can destroy the dialog while it handles WM_INITDIALOG.
    if (!IsWindow(dialog))
        return nullptr;
    DialogState* live = DialogState::Of(dialog);
    if (live == nullptr)
        return dialog;
    // A nonzero answer accepts the proposed control. With zero the procedure has chosen the focus
    // itself, and that control is remembered if it lies inside the dialog.
    if (focusFirst != 0 && first != nullptr)
        live->savedFocus = first;
    else if (HWND focus = GetFocus(); focus != nullptr && IsChild(dialog, focus))
        live->savedFocus = focus;

    // A modal dialog stays hidden here; RunModalDialog shows it after disabling the owner.
    if (!modal && (t->style & WS_VISIBLE) != 0) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (focusFirst != 0 && first != nullptr)
            FocusDialogControl(dialog, first);
    }
    return dialog;
}

HWND ModalOwnerOf(HWND parent)
{
    if (parent == nullptr || !IsWindow(parent))
        return nullptr;
    // Disabling only a child would leave the rest of its top-level window usable during the modal
    // run.
    HWND root = GetAncestor(parent, GA_ROOT);
    return root != nullptr ? root : parent;
}

ModalOwnerLock::ModalOwnerLock(HWND owner)
{
    // Taken first: disabling the owner takes the focus away from the control inside it.
    m_focus = GetFocus();
    if (owner == nullptr || !IsWindow(owner) || !IsWindowEnabled(owner))
        return;
    m_owner = owner;
    m_disabled = true;
    EnableWindow(owner, FALSE);
}

void ModalOwnerLock::Release()
{
    if (m_disabled && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
    m_disabled = false;
}

ModalOwnerLock::~ModalOwnerLock()
{
    const bool owned = m_owner != nullptr;
    Release();
    if (!owned || !IsWindow(m_owner))
        return;
    SetActiveWindow(m_owner);
    // Only a control that is still there, shown, enabled and in the window now active.
    HWND control = m_focus;
    if (control == nullptr || !IsWindow(control) || !IsWindowVisible(control) || !IsWindowEnabled(control) ||
        GetAncestor(control, GA_ROOT) != GetActiveWindow())
        return;
    if (GetFocus() != control)
        SetFocus(control);
}

INT_PTR RunModalDialog(HWND dialog, ModalOwnerLock& ownerLock, HWND owner,
    const std::function<bool(MSG&)>& preTranslate, const Testing::ModalInfo* given)
{
    if (dialog == nullptr || !IsWindow(dialog))
        return -1;

    DialogState* state = DialogState::Of(dialog);
    if (state == nullptr || state->ended) {
        // Ended during WM_INITDIALOG: never shown, never offered.
        INT_PTR early = state != nullptr ? state->result : -1;
        ownerLock.Release();
        DestroyWindow(dialog);
        return early;
    }
    HWND focus = state->savedFocus;
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetActiveWindow(dialog);
    if (focus != nullptr && IsWindow(focus))
        FocusDialogControl(dialog, focus);

    Testing::ModalInfo info;
    if (given != nullptr) {
        info = *given;
    } else {
        info.kind = Testing::ModalKind::Dialog;
        info.templateId = state->dialogTemplate != nullptr ? static_cast<int>(state->dialogTemplate->id) : 0;
        char title[512] = {};
        GetWindowText(dialog, title, sizeof title);
        info.title = title;
        info.owner = owner;
    }
    info.window = dialog;
    Testing::ModalOffer offer = Testing::OfferModal(info);
    if (offer.answer.has_value() && !IsDialogEnded(dialog))
        EndDialog(dialog, *offer.answer);

    INT_PTR result = RunModalDialogLoop(dialog, preTranslate);
    Testing::FinishModal(offer.ticket, result);
    // The owner comes back before the dialog goes, so activation returns to it.
    ownerLock.Release();
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

INT_PTR RunModalDialogLoop(HWND dialog, const std::function<bool(MSG&)>& preTranslate)
{
    DialogState* state = DialogState::Of(dialog);
    if (state == nullptr)
        return -1;
    if (state->ended)
        return state->result;
    ModalFrame frame;
    ModalFrame* outer = state->frame;
    state->frame = &frame;
    while (!frame.ended) {
        if (!IsWindow(dialog)) {
            frame.result = -1;
            break;
        }
        MSG msg{};
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT ends every loop up to the outermost one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            frame.result = -1;
            break;
        }
        if (got < 0) {
            frame.result = -1;
            break;
        }
        if (CallMsgFilter(&msg, MSGF_DIALOGBOX))
            continue;
        if (preTranslate && preTranslate(msg))
            continue;
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (DialogState* live = DialogState::Of(dialog); live != nullptr && live->frame == &frame)
        live->frame = outer;
    return frame.result;
}

bool IsDialogEnded(HWND dialog)
{
    DialogState* state = DialogState::Of(dialog);
    return state != nullptr && state->ended;
}

bool IsDialogRunningModal(HWND dialog)
{
    DialogState* state = DialogState::Of(dialog);
    return state != nullptr && state->frame != nullptr;
}

int DialogTemplateId(HWND dialog)
{
    DialogState* state = DialogState::Of(dialog);
    return state != nullptr && state->dialogTemplate != nullptr ? static_cast<int>(state->dialogTemplate->id) : 0;
}

INT_PTR DialogResult(HWND dialog)
{
    DialogState* state = DialogState::Of(dialog);
    // 0 can also be a real result; IsDialogEnded tells the two apart.
    return state != nullptr ? state->result : 0;
}

} // namespace Zarn::Platform

using namespace Zarn::Platform;

namespace {

const DialogTemplate* TemplateByName(LPCSTR name)
{
    // Only integer ids made with MAKEINTRESOURCE are supported; a string name finds nothing.
    if (name == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    return FindDialogTemplate(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
}

} // namespace

HWND CreateDialogIndirectParam(HINSTANCE, const DialogTemplate* dialogTemplate, HWND parent, DLGPROC proc, LPARAM param)
{
    return CreateDialogFromTemplate(dialogTemplate, parent, proc, param, false);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    return CreateDialogIndirectParam(instance, TemplateByName(templateName), parent, proc, param);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, const DialogTemplate* dialogTemplate, HWND parent, DLGPROC proc, LPARAM param)
{
    HWND owner = ModalOwnerOf(parent);
    // Before the dialog is made: its initialisation may already take the focus.
    ModalOwnerLock ownerLock(owner);
    HWND dialog = CreateDialogFromTemplate(dialogTemplate, owner, proc, param, true);
    if (dialog == nullptr)
        return -1;
    return RunModalDialog(dialog, ownerLock, owner, {});
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    return DialogBoxIndirectParam(instance, TemplateByName(templateName), parent, proc, param);
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* state = DialogState::Of(dialog);
    if (state == nullptr)
        return FALSE;
    // The result is kept in the state as well as in the frame, because a dialog can end during
    // WM_INITDIALOG, before a loop exists.
    state->ended = true;
    state->result = result;
    if (state->frame != nullptr) {
        state->frame->ended = true;
        state->frame->result = result;
    }
    // The window still exists after this. A modeless dialog stays hidden until its user destroys
    // it.
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
