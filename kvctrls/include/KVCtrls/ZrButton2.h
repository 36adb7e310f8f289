#pragma once
// The library's radio buttons and check boxes: the standard button's state and notifications,
// drawn with a flat box or circle in the panel's colours.
//
//     DDX_Control(dx, 1504, m_btnBuy);        // bind to the template's radio
//     m_btnBuy.InitDefaultBmps(); m_btnBuy.SetTransparent(true);
//     if (m_btnBuy.GetCheck() == BST_CHECKED) ...
#include <ZarnPlatform/Afx.h>

class CZrButton2 : public CWnd {
public:
    CZrButton2();
    ~CZrButton2() override;

    // The default faces (box or circle by the button's style).
    void InitDefaultBmps();
    void SetTransparent(bool transparent);
    void SetTextColor(COLORREF colour);
    void SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_clrBk; }

    int GetCheck() const;
    void SetCheck(int check);
    BOOL IsRadio() const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);

    COLORREF m_clrText;
    COLORREF m_clrBk;
    bool m_bTransparent = false;

    DECLARE_MESSAGE_MAP()
};
