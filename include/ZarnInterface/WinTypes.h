#pragma once
// The few Win32-shaped types that cross the host/add-in boundary. The window system in
// platform/ builds the rest of its surface on these.
//
// Window handles are small integer ids issued by the window manager, never pointers, so they
// travel in JSON and logs as numbers and a dead handle is detected:
//     HWND h = HwndFromId(json["HWND"].asUInt());   std::uint32_t id = HwndToId(h);
#include <cstdint>

struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;

using UINT = unsigned int;
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using HANDLE = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

inline HWND HwndFromId(std::uint32_t id) noexcept
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}

inline std::uint32_t HwndToId(HWND hwnd) noexcept
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

// Images drawn by the window system; the theme service owns the ones it hands out.
namespace Gdiplus {
class Image;
}
