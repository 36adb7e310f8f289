/*
 * Keeps a list of window handles and shows, hides, enables or unchecks them as a group, skipping
 * handles that no longer name a window.
 */
#include <KVCtrls/ZrControlSet2.h>

#include <ZarnPlatform/Afx.h>

void CZrControlSet2::Initialize(const HWND* windows, int count)
{
    // Replaces the earlier list; a count of zero or less leaves the set empty.
    m_windows.assign(windows, windows + (count > 0 ? count : 0));
}

void CZrControlSet2::Show()
{
    m_bShown = true;
    for (HWND w : m_windows)
        if (::IsWindow(w))
            ::ShowWindow(w, SW_SHOW);
}

void CZrControlSet2::Hide()
{
    m_bShown = false;
    for (HWND w : m_windows)
        if (::IsWindow(w))
            ::ShowWindow(w, SW_HIDE);
}

void CZrControlSet2::Enable(bool enable)
{
    for (HWND w : m_windows)
        if (::IsWindow(w))
            ::EnableWindow(w, enable);
}

void CZrControlSet2::UncheckAll()
{
    for (HWND w : m_windows)
        if (::IsWindow(w))
            ::SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
}
