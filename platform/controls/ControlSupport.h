#pragma once
// What the standard controls share: their state behind the window's extra bytes, parent
// notifications, colours asked of the parent, fonts, UTF-8 text as code points, and a few
// drawing helpers.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Windows.h>

#include <string>
#include <string_view>

namespace Zarn::Platform::Controls {

// Every control class keeps one pointer of state at extra-byte offset 0.
inline constexpr int kControlExtraBytes = static_cast<int>(sizeof(void*));

template <class State>
State* StateOf(HWND hwnd)
{
    return reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
}

template <class State>
void AttachState(HWND hwnd, State* state)
{
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}

// Deletes the state at WM_NCDESTROY.
template <class State>
void DetachState(HWND hwnd)
{
    delete StateOf<State>(hwnd);
    SetWindowLongPtr(hwnd, 0, 0);
}

bool RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor = IDC_ARROW);

// What every drawn control answers alike, after its own messages: painting over the whole
// client area without erasing first, and the rest by DefWindowProc.
template <class State, class PaintFn>
LRESULT PaintedControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, State& state, PaintFn paint)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd, state);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The same for controls that draw text: also the font they were given, and a new text shown.
template <class State, class PaintFn>
LRESULT CommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, State& state, PaintFn paint)
{
    switch (message) {
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<WPARAM>(lParam)) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_SETTEXT: {
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    default:
        return PaintedControlMessage(hwnd, message, wParam, lParam, state, paint);
    }
}

DWORD StyleOf(HWND hwnd);
int ControlId(HWND hwnd);
// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the parent.
void NotifyCommand(HWND control, WORD code);
// WM_NOTIFY to the parent with hdr filled from the control; returns the parent's answer.
LRESULT NotifyParent(HWND control, NMHDR& hdr, UINT code);

// Asks the parent for the background brush with `message` (WM_CTLCOLOR*), which also sets the
// DC's colours; falls back to the system colours when the parent gives none.
HBRUSH ParentBrush(HWND control, HDC dc, UINT message);
// The font a control draws with: the one given by WM_SETFONT, else the default GUI font.
HFONT FontOr(HFONT font);
// Pixels scaled from 96 dpi to the process DPI.
int Scaled(int pixels);

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);
// A raised (or sunken) two-tone edge, one pixel wide.
void Edge(HDC dc, const RECT& rect, bool sunken);
// Text size in the selected font.
SIZE TextSize(HDC dc, std::string_view text);

// UTF-8 <-> code points. Invalid bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Reads the window text through the window's own text store.
std::string WindowText(HWND hwnd);
// Copies `text` into a caller's buffer of `size` bytes without cutting a character; returns
// the bytes copied (without the terminator).
int CopyText(const std::string& text, char* buffer, int size);
// Case-insensitive comparison over ASCII letters, as list and combo boxes compare.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace Zarn::Platform::Controls
