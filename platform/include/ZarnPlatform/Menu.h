#pragma once
// Menus: pop-up menus built item by item, their check and enable states, and TrackPopupMenu,
// which runs a modal menu loop (first offered to the automation answerer of Testing.h as a
// ModalKind::Menu whose text lists the items, one "id<TAB>text" line each; the answer is the
// command id, 0 to cancel).
//
//     HMENU menu = CreatePopupMenu();
//     AppendMenu(menu, MF_STRING, 1001, "下单无需确认");
//     CheckMenuItem(menu, 1001, MF_BYCOMMAND | MF_CHECKED);
//     UINT picked = TrackPopupMenu(menu, TPM_RETURNCMD, pt.x, pt.y, 0, owner, nullptr);
//     DestroyMenu(menu);
#include <ZarnPlatform/WinWindow.h>

inline constexpr UINT MF_INSERT = 0x0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200,
    MF_REMOVE = 0x1000, MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800,
    MF_ENABLED = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_UNCHECKED = 0x0, MF_CHECKED = 0x8,
    MF_USECHECKBITMAPS = 0x200, MF_STRING = 0x0, MF_BITMAP = 0x4, MF_OWNERDRAW = 0x100,
    MF_POPUP = 0x10, MF_MENUBARBREAK = 0x20, MF_MENUBREAK = 0x40, MF_UNHILITE = 0x0,
    MF_HILITE = 0x80, MF_DEFAULT = 0x1000, MF_RIGHTJUSTIFY = 0x4000;
inline constexpr UINT MFT_STRING = MF_STRING, MFT_SEPARATOR = MF_SEPARATOR, MFT_RADIOCHECK = 0x200,
    MFS_GRAYED = 0x3, MFS_DISABLED = MFS_GRAYED, MFS_CHECKED = MF_CHECKED, MFS_HILITE = MF_HILITE,
    MFS_ENABLED = MF_ENABLED, MFS_UNCHECKED = MF_UNCHECKED, MFS_DEFAULT = MF_DEFAULT;
inline constexpr UINT TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_LEFTALIGN = 0x0,
    TPM_CENTERALIGN = 0x4, TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0, TPM_VCENTERALIGN = 0x10,
    TPM_BOTTOMALIGN = 0x20, TPM_HORIZONTAL = 0x0, TPM_VERTICAL = 0x40, TPM_NONOTIFY = 0x80,
    TPM_RETURNCMD = 0x100;
// The window class of menu windows.
inline constexpr const char* WC_MENU = "#32768";

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text);
// RemoveMenu keeps a sub-menu alive; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Both return the previous state (MF_CHECKED / MF_GRAYED | MF_DISABLED), or -1 (as DWORD /
// UINT) when the item does not exist.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
// With TPM_RETURNCMD: the picked command, 0 when none. Without it: nonzero when the menu ran,
// and a picked command arrives as WM_COMMAND posted to `owner`.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params);
BOOL EndMenu();

namespace Zarn::Platform {

// The menu a menu window (class WC_MENU) shows, for tests that act on it; null otherwise.
HMENU MenuOfWindow(HWND menuWindow);

} // namespace Zarn::Platform
