#pragma once
// Building a dialog window and its controls from a template.
#include <ZarnPlatform/Testing.h>

#include "DialogState.h"

namespace Zarn::Platform {

// Handed to the dialog window through CREATESTRUCT::lpCreateParams.
struct DialogCreation {
    DLGPROC proc = nullptr;
    DialogState* state = nullptr;
};

void AttachDialogState(HWND dialog, DialogState* state);

// Creates the dialog hidden, its controls, sends WM_INITDIALOG and sets the first focus; shows
// it when the template asks for WS_VISIBLE and `modal` is false. Null on failure.
HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, DLGPROC proc,
    LPARAM param, bool modal);

// Runs a created modal dialog: shows it, offers it to the automation answerer (as `info` says,
// or as a dialog of its template), loops until it ends, re-enables the owner through
// `ownerLock` (taken before the dialog was made), destroys it and returns its result.
INT_PTR RunModalDialog(HWND dialog, ModalOwnerLock& ownerLock, HWND owner,
    const std::function<bool(MSG&)>& preTranslate, const Testing::ModalInfo* info = nullptr);

// The window a modal dialog of `parent` is owned by: the top-level window holding `parent`.
HWND ModalOwnerOf(HWND parent);

} // namespace Zarn::Platform
