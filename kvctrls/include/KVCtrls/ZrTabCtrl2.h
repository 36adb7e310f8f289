#pragma once
// A strip of tabs drawn in the library's colours. A click on a tab selects it and tells the
// parent with WM_NOTIFY TCN_SELCHANGE; the record it sends carries the new index after the
// header (-1 for none).
//
//     m_tab.Create(CRect(0, 0, 300, 24), this, 1005);
//     m_tab.Add("传统下单", true);
//     m_tab.TabIndex(0, false);        // select without telling the parent
#include <string>
#include <vector>

#include <ZarnPlatform/Afx.h>

// What TCN_SELCHANGE carries.
struct NMZRTAB {
    NMHDR hdr;
    int iItem; // the new index, -1 for none
};

class CZrTabCtrl2 : public CWnd {
public:
    CZrTabCtrl2(int style = 0, int align = 0, int flat = 1, int height = 20);
    ~CZrTabCtrl2() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    BOOL Create(UINT id, CWnd* parent) { return Create(CRect(0, 0, 0, 0), parent, id); }
    void InitDefaultRes();
    void SetTabHeight(int height);
    int GetTabHeight() const { return m_nHeight; }
    void SetTabFont(const LOGFONTW& font);
    void RemoveAll();
    int Add(const std::string& text, bool visible);
    // Selects `index`; with `notify` the parent hears TCN_SELCHANGE.
    void TabIndex(int index, bool notify);
    int TabIndex() const { return m_nCurrent; }
    int GetCurSel() const { return m_nCurrent; }
    int Count() const { return static_cast<int>(m_tabs.size()); }
    const std::string& GetItemText(int index) const;
    BOOL GetItemRect(int index, LPRECT rect) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);

private:
    std::vector<std::string> m_tabs;
    int m_nCurrent = -1;
    int m_nHeight;
    CFont m_font;

    DECLARE_MESSAGE_MAP()
};
