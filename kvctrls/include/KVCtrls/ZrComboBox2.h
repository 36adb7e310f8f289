#pragma once
// The library's list boxes (hedge flag, time in force): the standard combo box with its item
// data and notifications, drawn flat in the library's colours.
//
//     m_cmbHedge.ResetContent();
//     m_cmbHedge.SetItemData(m_cmbHedge.AddString("投机"), '1');
//     ZRUI_ChangeHedge(&m_cmbHedge, '1');
#include <string>

#include <ZarnPlatform/Afx.h>

class CZrComboBox2 : public CWnd {
public:
    explicit CZrComboBox2(int style = 0);
    ~CZrComboBox2() override;

    void ResetContent();
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    std::string GetLBText(int index) const;
    // The first item whose text is exactly `text` (case counts), or CB_ERR.
    int FindExact(const std::string& text) const;
    int FindData(DWORD_PTR data) const;
    int SetItemHeight(int index, int height);
    BOOL SetEditSel(int start, int end);
    void GetDroppedControlRect(LPRECT rect) const;
    void SetBkColor(COLORREF colour);
    void SetBackColor(COLORREF colour) { SetBkColor(colour); }
    COLORREF GetBkColor() const { return m_clrBk; }
    void SetTextColor(COLORREF colour);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnChanged(WPARAM wParam, LPARAM lParam);

    COLORREF m_clrBk;
    COLORREF m_clrText;

    DECLARE_MESSAGE_MAP()
};
