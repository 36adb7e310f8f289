#pragma once
// Focus, activation, capture, the cursor and the keyboard state.
//
// Mouse input is routed as Windows routes it: to the capture window when there is one, else to
// the deepest visible, enabled window under the point whose WM_NCHITTEST does not answer
// HTTRANSPARENT. Windows of a class with CS_DBLCLKS get a double-click for a second press of the
// same button within GetDoubleClickTime() and SM_CXDOUBLECLK x SM_CYDOUBLECLK of the first.
// Key messages go to the focus window. Testing.h injects input through these paths.
#include <ZarnPlatform/WinWindow.h>

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = HOVER_DEFAULT;
};

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// SetCapture sends WM_CAPTURECHANGED to the window losing the capture.
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
UINT GetMouseHoverTime();

// Cursors: standard ones by IDC_* with a null instance, resource cursors by number.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

// High bit set while the key is down, low bit toggled by each press (as for VK_CAPITAL).
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
