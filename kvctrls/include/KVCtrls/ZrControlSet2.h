#pragma once
// A group of controls shown, hidden, enabled and unchecked together (the offset radios of a
// panel, of which one group or another is on show).
//
//     HWND radios[] = {m_btnOpen.m_hWnd, m_btnClose.m_hWnd};
//     m_setPair.Initialize(radios, 2);
//     m_setPair.Hide();
#include <vector>

#include <ZarnInterface/WinTypes.h>

class CZrControlSet2 {
public:
    void Initialize(const HWND* windows, int count);
    void Show();
    void Hide();
    void Enable(bool enable);
    void UncheckAll();
    bool IsShown() const { return m_bShown; }
    const std::vector<HWND>& Windows() const { return m_windows; }

private:
    std::vector<HWND> m_windows;
    bool m_bShown = true;
};
