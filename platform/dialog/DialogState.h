#pragma once
// What the dialog manager keeps per dialog window, behind the window's extra bytes.
#include <ZarnPlatform/Dialog.h>

#include <cstddef>

namespace Zarn::Platform {

// The loop of one modal run; EndDialog marks it, and it outlives the dialog's window.
struct ModalFrame {
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogState {
    const DialogTemplate* dialogTemplate = nullptr;
    DialogBaseUnits baseUnits;
    HFONT font = nullptr;
    bool ownsFont = false;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = 0;           // 0: no default push button
    HWND savedFocus = nullptr;   // the control to focus again on activation
    ModalFrame* frame = nullptr; // set while a modal loop runs for the dialog
    bool attached = false;

    // Null for windows that are not dialogs of this manager.
    static DialogState* Of(HWND dialog);
};

// Registers the dialog class once (any thread; later calls do nothing).
void EnsureDialogClass();
// Registers the standard control classes once.
void EnsureStandardControlClasses();

// The font of a template at the process DPI, and the base units of a created font.
int FontHeightForPoints(int pointSize);
DialogBaseUnits BaseUnitsForHfont(HFONT font);

// Focuses a control the way navigation does: an edit gets its whole text selected.
void FocusDialogControl(HWND dialog, HWND control);

} // namespace Zarn::Platform
