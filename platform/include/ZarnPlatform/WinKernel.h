#pragma once
// Named kernel objects, GUIDs and the shell.
//
// File mappings are POSIX shared memory ("/zarn.<name>", with characters other than letters,
// digits, '.', '-' and '_' replaced by '_'). Events live in a registry of this process; named
// events are found again by CreateEvent and OpenEvent.
//
//     HANDLE ev = CreateEvent(nullptr, TRUE, FALSE, "Zarn.Ready");   // manual reset
//     SetEvent(ev); WaitForSingleObject(ev, 0) == WAIT_OBJECT_0; CloseHandle(ev);
#include <ZarnPlatform/WinBase.h>

#include <string>

struct SECURITY_ATTRIBUTES {
    DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
    LPVOID lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000, WAIT_ABANDONED = 0x00000080,
    WAIT_TIMEOUT = 0x00000102, WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD SYNCHRONIZE = 0x00100000, EVENT_MODIFY_STATE = 0x0002,
    EVENT_ALL_ACCESS = 0x001F0003;
inline constexpr DWORD PAGE_READONLY = 0x02, PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_COPY = 0x0001, FILE_MAP_WRITE = 0x0002, FILE_MAP_READ = 0x0004,
    FILE_MAP_ALL_ACCESS = 0x000F001F;

BOOL CloseHandle(HANDLE handle);

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
HANDLE OpenEvent(DWORD access, BOOL inherit, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Real time, not the process clock: an event is set by another thread or the host.
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
    DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name);
HANDLE OpenFileMapping(DWORD access, BOOL inherit, LPCSTR name);
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes);
BOOL UnmapViewOfFile(LPCVOID view);

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};
};
using UUID = GUID;
using RPC_STATUS = long;
using RPC_CSTR = unsigned char*;
inline constexpr RPC_STATUS RPC_S_OK = 0;
RPC_STATUS UuidCreate(UUID* uuid);
// "8-4-4-4-12" lower-case hexadecimal; free the text with RpcStringFree.
RPC_STATUS UuidToString(const UUID* uuid, RPC_CSTR* text);
RPC_STATUS RpcStringFree(RPC_CSTR* text);

// Opens http and https addresses with xdg-open (argument vector, never a shell). Anything
// else is refused and logged. Returns a value above 32 on success, as Windows does.
inline constexpr int SE_ERR_FNF = 2, SE_ERR_ACCESSDENIED = 5, SE_ERR_OOM = 8, SE_ERR_NOASSOC = 31;
HINSTANCE ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
    LPCSTR directory, int showCommand);

namespace Zarn::Platform {

// 36 lower-case characters, "8-4-4-4-12".
std::string NewGuidString();
// The state of an event without waiting (auto-reset events stay set).
bool IsEventSet(HANDLE event);

} // namespace Zarn::Platform
