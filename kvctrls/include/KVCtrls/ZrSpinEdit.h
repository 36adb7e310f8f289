#pragma once
// The price and quantity boxes: an edit inside a frame with two step zones ('-' and '+' at the
// sides for the horizontal kind, up and down at the right for the vertical kind). The box's
// window text is its edit's text; the mouse wheel, the arrow keys and the step zones move the
// value by one step. A change made by the user (typing, stepping, choosing a price mode) is told
// to the parent with WM_PANEL_REFRESH_TIF_PRICE (40208, wParam the box's window); a text set by
// the program is not.
//
//     m_editPrice.Create("", WS_CHILD | WS_VISIBLE, CRect(), this, 1202, 1204);
//     ZRUI_InitFuturePrice(&m_editPrice, kind, this, Json::Value());
//     m_editPrice.SetDeci(1); m_editPrice.SetIncrease(0.2);
//     std::string mode = m_editPrice.GetCurData();    // "1" while "对手价" shows, "" for a typed price
#include <string>
#include <vector>

#include <ZarnPlatform/Afx.h>

inline constexpr UINT WM_PANEL_REFRESH_TIF_PRICE_MSG = 40208;

class CZrSpinEditBase : public CWnd {
public:
    CZrSpinEditBase(bool vertical);
    ~CZrSpinEditBase() override;

    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT innerId);
    // Offered the panel's WM_MOUSEWHEEL: steps when the pointer or the focus is in the box.
    BOOL PreTranslateMessage(MSG* msg) override;

    CWnd* GetEdit() { return &m_edit; }
    HWND GetEditWnd() const { return m_edit.GetSafeHwnd(); }
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    bool HasSelection() const;
    void SetTextColor(COLORREF colour, COLORREF colour2 = 0);
    void SetBackColor(COLORREF colour, COLORREF colour2 = 0xFFFFFF);
    void SetBkColor(COLORREF colour) { SetBackColor(colour); }
    void SetBorderColor(COLORREF colour);
    void SetSpinColors(COLORREF background, COLORREF symbol);
    std::string GetText() const;

    // One step up (+1) or down (-1), as the user would.
    void Step(int direction);

protected:
    // The new text for a step from the current one; empty: no change.
    virtual std::string Stepped(const std::string& text, int direction) = 0;
    // The user changed the text (typed, stepped, chose a mode).
    virtual void OnUserChange();
    void SetTextAsUser(const std::string& text);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableMsg(WPARAM wParam, LPARAM lParam);

    // The two step zones in client coordinates.
    CRect DownZone() const;
    CRect UpZone() const;

    // The edit inside: it hands Up and Down to the box.
    class CInnerEdit : public CWnd {
    public:
        CZrSpinEditBase* m_box = nullptr;
        void OnKeyDown(UINT ch, UINT repeat, UINT flags);
        DECLARE_MESSAGE_MAP()
    };
    friend class CInnerEdit;
    // A key of the edit; true when the box used it.
    virtual bool OnEditKey(UINT key);

    CInnerEdit m_edit;
    bool m_bVertical;
    bool m_bProgramText = false;
    COLORREF m_clrText = 0x202020;
    COLORREF m_clrBack = 0xFFFFFF;
    COLORREF m_clrBorder = 0xB4B4B4;
    COLORREF m_clrSpinBack = 0xF0F0F0;
    COLORREF m_clrSpinSymbol = 0x505050;
    HFONT m_hFont = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CZrPriceHSpinEdit : public CZrSpinEditBase {
public:
    CZrPriceHSpinEdit();
    explicit CZrPriceHSpinEdit(bool vertical);

    // The code of the price mode the box shows, "" for a typed price.
    std::string GetCurData() const;
    // Shows the price mode `code` (its text), as a choice of the program.
    void SetCurData(const std::string& code);
    // The price modes offered, in order (ZRUI_InitFuturePrice sets them).
    void SetPriceModes(const std::vector<std::string>& codes);
    const std::vector<std::string>& GetPriceModes() const { return m_modes; }
    // The next (+1) or previous (-1) price mode, as the user would choose it.
    void CycleMode(int direction);
    void SetDeci(int decimals);
    int GetDeci() const { return m_iDeci; }
    void SetIncrease(double step);
    double GetIncrease() const { return m_dbStep; }
    void AllowMinus(bool allow);
    // The prices a step starts from while a mode shows (DBL_MAX: none).
    void SetBuyPrice(double price);
    void SetSellPrice(double price);
    double GetBuyPrice() const { return m_dbBuy; }
    double GetSellPrice() const { return m_dbSell; }
    void SetWorkMode(int mode);
    int GetWorkMode() const { return m_iWorkMode; }
    void SetTipText(const std::string& text);

protected:
    std::string Stepped(const std::string& text, int direction) override;
    void OnUserChange() override;
    bool OnEditKey(UINT key) override;

private:
    std::vector<std::string> m_modes;
    int m_iDeci = 2;
    double m_dbStep = 1.0;
    bool m_bAllowMinus = false;
    double m_dbBuy;
    double m_dbSell;
    int m_iWorkMode = 0;
    std::string m_strTip;
};

// The protective-price box: the price box drawn with vertical step zones.
class CZrPriceVSpinEdit : public CZrPriceHSpinEdit {
public:
    CZrPriceVSpinEdit();
};

// The quantity box: a whole number of at least the minimum, or "N%" of a base when percent
// entry is on.
class CZrAmountHSpinEdit : public CZrSpinEditBase {
public:
    CZrAmountHSpinEdit();

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT innerId);
    void EnableSetting(bool enable);
    void EnablePercent(bool enable);
    void SetMin(int minimum);
    void SetMax(int maximum);
    void SetValue(int value);
    // The number shown (before a '%'), the minimum when the text is no number.
    int GetValue() const;
    bool IsPercent() const;
    void SetDlgNumShow(bool show);

protected:
    std::string Stepped(const std::string& text, int direction) override;

private:
    void OnKillFocusEdit();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool m_bSetting = false;
    bool m_bPercent = false;
    int m_iMin = 0;
    int m_iMax = 99999999;
    bool m_bNumShow = false;
};
