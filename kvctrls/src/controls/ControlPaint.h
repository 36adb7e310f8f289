#pragma once
// Drawing helpers the library's controls share.
#include <string>

#include <ZarnPlatform/Afx.h>

namespace KVCtrls::Paint {

// The font the control was given (WM_SETFONT), else its parent's, else the system's.
HFONT FontOf(HWND hwnd);
// The colour of the brush the parent answers to WM_CTLCOLORBTN / WM_CTLCOLORSTATIC for
// `hwnd`, so a control sits on the panel's colour; `fallback` when it answers none.
COLORREF ParentBack(HWND hwnd, HDC dc, UINT message, COLORREF fallback);
// The window text as UTF-8.
std::string TextOf(HWND hwnd);
// A face: a filled rectangle with a one-pixel frame.
void Face(CDC& dc, const CRect& rect, COLORREF fill, COLORREF frame);
// Single-line text in `rect` with DrawText flags, transparent background.
void Text(CDC& dc, const std::string& text, CRect rect, COLORREF colour, HFONT font, UINT format);
// The colour halfway between `a` and `b`.
COLORREF Mix(COLORREF a, COLORREF b);
// Draws the theme's skin image of `states` states side by side, state `state`, into `rect`;
// false when there is no image.
bool Skin(CDC& dc, Gdiplus::Image* image, int states, int state, const CRect& rect);

} // namespace KVCtrls::Paint
