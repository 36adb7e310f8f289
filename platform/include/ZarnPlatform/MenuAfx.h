/*
 * Wraps one menu handle in an object that destroys it at the end of its life. Most members are
 * inline and pass the held handle straight to the global menu function, so item positions, flags
 * and results follow the rules of those functions. The handle starts null and has to come from a
 * create call or Attach before items can be added.
 */
#pragma once
// CMenu: a thin MFC-shaped wrapper of a menu handle.
#include <ZarnPlatform/AfxString.h>
#include <ZarnPlatform/Menu.h>

class CWnd;

class CMenu {
public:
    CMenu() = default;
    // Destroys a menu it still holds.
    ~CMenu();
    // Two objects holding the same handle would each destroy it, so copying is barred.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // A temporary object for a handle (kept until the menu is destroyed through CMenu).
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // The leading :: is required: inside the class the plain name finds this member and hides the
    // global function. The defaults let a separator be added with flags alone; with MF_POPUP, id
    // carries the sub-menu's handle.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::AppendMenu(m_hMenu, flags, id, text); }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::InsertMenu(m_hMenu, position, flags, id, text); }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::ModifyMenu(m_hMenu, position, flags, id, text); }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    // A missing item's -1 arrives here as 0xFFFFFFFF, so test for that, not for a negative value.
    UINT CheckMenuItem(UINT item, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check)); }
    UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags) { return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags); }
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE) { return ::SetMenuDefaultItem(m_hMenu, item, static_cast<UINT>(byPosition)); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, LPTSTR buffer, int bufferSize, UINT flags) const { return ::GetMenuString(m_hMenu, item, buffer, bufferSize, flags); }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
