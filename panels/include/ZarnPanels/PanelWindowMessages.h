#pragma once
// Window messages between the hosts of the order panels (tab host, pop-up frame, content
// windows) and the panels.
#include <ZarnInterface/WinTypes.h>

inline constexpr UINT WM_PANEL_RELOAD_SETTINGS = 40002;          // re-read the work mode
inline constexpr UINT WM_PANEL_LOCK_CHANGED = 40011;             // to the parent: wParam the new lock flag
inline constexpr UINT WM_PANEL_SET_LOCK = 40012;                 // wParam non-zero: locked
inline constexpr UINT WM_PANEL_SETTINGS_CHANGED = 40014;         // re-read the work mode
inline constexpr UINT WM_PANEL_SET_PRICE = 40124;                // wParam 2405: lParam a NUL-terminated price text
inline constexpr UINT WM_PANEL_SET_HEDGE = 40152;                // wParam the hedge flag character
inline constexpr UINT WM_PANEL_REFRESH_TIF_PRICE = 40208;        // the price box changed (wParam its window)
inline constexpr UINT WM_PANEL_REFRESH_TIF_PRICE_MAXOPEN = 40210;
