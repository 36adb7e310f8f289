#pragma once
// Basic Win32-shaped types of the window system beyond the boundary types: pointer-sized
// integers, handle kinds, text pointers and the word-packing helpers.
//
// Text is UTF-8 throughout: LPCSTR, LPCTSTR and LPCWSTR are all `const char*`.
#include <ZarnInterface/WinTypes.h>

#include <cstddef>
#include <cstdint>

using INT = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using ATOM = WORD;
using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPWSTR = char*;
using LPCWSTR = const char*;
using TCHAR = char;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPMSG = MSG*;

// Handle kinds. Each is a distinct pointer type so overloads and mistakes are caught; the
// values are issued by the platform and never dereferenced by callers.
#define ZARN_DECLARE_HANDLE(name) \
    struct name##__;              \
    using name = name##__*
ZARN_DECLARE_HANDLE(HINSTANCE);
ZARN_DECLARE_HANDLE(HMENU);
ZARN_DECLARE_HANDLE(HICON);
ZARN_DECLARE_HANDLE(HDC);
ZARN_DECLARE_HANDLE(HBRUSH);
ZARN_DECLARE_HANDLE(HPEN);
ZARN_DECLARE_HANDLE(HFONT);
ZARN_DECLARE_HANDLE(HBITMAP);
ZARN_DECLARE_HANDLE(HRGN);
ZARN_DECLARE_HANDLE(HMONITOR);
#undef ZARN_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

constexpr WORD LOWORD(std::uintptr_t v) noexcept { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) noexcept { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t v) noexcept { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(std::uintptr_t v) noexcept { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi) noexcept
{
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// Packs as Windows does: the two words in the low 32 bits, sign-extended like a LONG.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) noexcept { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) noexcept
{
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) noexcept { return static_cast<LRESULT>(MAKELONG(lo, hi)); }
constexpr int GET_X_LPARAM(LPARAM lp) noexcept { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) noexcept { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lp))); }
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM wp) noexcept { return static_cast<short>(HIWORD(wp)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wp) noexcept { return LOWORD(wp); }
constexpr WORD GET_XBUTTON_WPARAM(WPARAM wp) noexcept { return HIWORD(wp); }

// Resource names given by number, as MAKEINTRESOURCE does: numbers below 0x10000 stand for
// themselves instead of a text.
inline LPCSTR MAKEINTRESOURCE(WORD id) noexcept
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR p) noexcept { return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0; }
inline LPCSTR MAKEINTATOM(ATOM a) noexcept { return MAKEINTRESOURCE(a); }

// The calling thread's last error code (ERROR_* of WinConstants.h).
DWORD GetLastError();
void SetLastError(DWORD error);

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))
