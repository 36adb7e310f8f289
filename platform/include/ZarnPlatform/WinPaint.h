#pragma once
// Invalidation, update regions and device contexts of windows.
//
// Each top-level window has a backing Cairo image surface of its size. BeginPaint and GetDC
// hand out a device context (see Gdi.h) drawing on it at the window's client origin, clipped to
// the client area, to the update region (BeginPaint) and with the visible children cut out.
// An InvalidateRect on a window without WS_CLIPCHILDREN invalidates the children it covers.
#include <ZarnPlatform/WinWindow.h>

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Owner thread only for the painting calls; InvalidateRect works from any thread.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// GetDC(nullptr) is a screen context, good for GetDeviceCaps.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
HWND WindowFromDC(HDC dc);
