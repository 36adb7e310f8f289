#pragma once
// Dialogs built from templates (DialogTemplate.h): modeless and modal creation, the dialog
// procedure protocol, keyboard navigation and the dialog-item helpers, as on Windows.
//
//     INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
//     {
//         if (msg == WM_COMMAND && LOWORD(wp) == IDOK) { EndDialog(dlg, IDOK); return TRUE; }
//         return msg == WM_INITDIALOG;   // TRUE: focus the first tab stop
//     }
//     INT_PTR answer = DialogBoxParam(nullptr, MAKEINTRESOURCE(3306), owner, Proc, 0);
//
// Units: a dialog unit is a quarter of the template font's average character width across and
// an eighth of its height down (MapDialogRect). Controls made from a template get
// WS_EX_NOPARENTNOTIFY and the dialog's font, as on Windows.
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/WinMessage.h>

#include <functional>

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The window class of dialogs.
inline constexpr const char* WC_DIALOG = "#32770";

inline constexpr DWORD DS_ABSALIGN = 0x1, DS_SYSMODAL = 0x2, DS_3DLOOK = 0x4, DS_FIXEDSYS = 0x8,
    DS_NOFAILCREATE = 0x10, DS_LOCALEDIT = 0x20, DS_SETFONT = 0x40, DS_MODALFRAME = 0x80,
    DS_NOIDLEMSG = 0x100, DS_SETFOREGROUND = 0x200, DS_CONTROL = 0x400, DS_CENTER = 0x800,
    DS_CENTERMOUSE = 0x1000, DS_CONTEXTHELP = 0x2000, DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;
inline constexpr UINT DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1, DM_REPOSITION = WM_USER + 2;
inline constexpr WORD DC_HASDEFID = 0x534B;
// WM_GETDLGCODE answers.
inline constexpr UINT DLGC_WANTARROWS = 0x1, DLGC_WANTTAB = 0x2, DLGC_WANTALLKEYS = 0x4,
    DLGC_WANTMESSAGE = 0x4, DLGC_HASSETSEL = 0x8, DLGC_DEFPUSHBUTTON = 0x10,
    DLGC_UNDEFPUSHBUTTON = 0x20, DLGC_RADIOBUTTON = 0x40, DLGC_WANTCHARS = 0x80,
    DLGC_STATIC = 0x100, DLGC_BUTTON = 0x2000;

// Creation. Templates are found by number (MAKEINTRESOURCE(id)) in the registry; the instance is
// ignored. Modeless dialogs return their window (null on failure); modal ones return the value
// given to EndDialog, or -1 when the dialog could not be made.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const Zarn::Platform::DialogTemplate* dialogTemplate,
    HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const Zarn::Platform::DialogTemplate* dialogTemplate,
    HWND parent, DLGPROC proc, LPARAM param);
// Marks the dialog ended with `result` and hides it; a modal loop returns once control comes
// back to it, so nested dialogs end innermost first. Modeless dialogs still need DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Keyboard navigation: Tab and Shift+Tab over WS_TABSTOP controls, arrows inside a WS_GROUP
// group, Enter to the focused push button or the default button (IDOK when there is none), Esc
// to IDCANCEL. Every other message of the dialog or its controls is translated and dispatched.
// Returns TRUE when the message belonged to the dialog.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Items.
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Leading and trailing blanks are allowed; anything else that is not a number, or a number out of
// range, answers 0 with *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// Units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The system font's base units: LOWORD across, HIWORD down.
LONG GetDialogBaseUnits();

namespace Zarn::Platform {

// Average character width and height in pixels of a dialog's font.
struct DialogBaseUnits {
    int cx = 8;
    int cy = 16;
};

// The id of the template a dialog was made from; 0 for any other window.
int DialogTemplateId(HWND dialog);

// Base units of a template font at the process DPI (fixed system units when the face is null).
DialogBaseUnits BaseUnitsForFont(const DialogFont& font);
// Dialog units to pixels, rounded as Windows rounds them.
RECT DialogUnitsToPixels(const RECT& units, DialogBaseUnits base);

// The modal loop of one dialog: GetMessage until EndDialog, each message first offered to the
// thread's message filters (CallMsgFilter with MSGF_DIALOGBOX), then to `preTranslate` (true:
// handled, skip it), then to IsDialogMessage. Ends early, with -1, when
// the thread's message wait fails (the test guard) and reposts WM_QUIT when it sees one.
// Owner disabling, the automation offer and destruction are the caller's (DialogBoxParam and
// CDialog::DoModal both use this).
INT_PTR RunModalDialogLoop(HWND dialog, const std::function<bool(MSG&)>& preTranslate = {});
// The owner of a modal run, as a desktop window system keeps it: disabled while the run lasts;
// afterwards enabled, active again and with the focus back on the control that had it when the
// run began (when that control can still take it).
//
//     ModalOwnerLock lock(owner);
//     ... run the loop ...
//     lock.Release();            // before the dialog goes, so activation returns to the owner
//     DestroyWindow(dialog);     // the destructor then activates the owner and gives the focus back
class ModalOwnerLock {
public:
    explicit ModalOwnerLock(HWND owner);
    ~ModalOwnerLock();
    ModalOwnerLock(const ModalOwnerLock&) = delete;
    ModalOwnerLock& operator=(const ModalOwnerLock&) = delete;
    // The owner is enabled again (once; the destructor does it when this was not called).
    void Release();

private:
    HWND m_owner = nullptr;
    HWND m_focus = nullptr;
    bool m_disabled = false;
};

// True once EndDialog was called for the dialog; its result.
bool IsDialogEnded(HWND dialog);
// True while a modal loop (RunModalDialogLoop) runs for the dialog.
bool IsDialogRunningModal(HWND dialog);
INT_PTR DialogResult(HWND dialog);

} // namespace Zarn::Platform
