#pragma once
// Push buttons of the library. CZrImageButton2 draws a skin image of the theme (several states
// side by side: normal, hover, pressed, disabled) or, without one, a flat face, and its caption
// over it; it keeps the standard button's BN_CLICKED.
//
//     ZRUI_InitBtnWithImage2(&m_btnReset, "系统公共", "直角按钮", 1);
//     m_btnReset.SetImageText("复位");
#include <string>

#include <ZarnPlatform/Afx.h>

class CZrImageButton2 : public CWnd {
public:
    CZrImageButton2();
    ~CZrImageButton2() override;

    void SetImageText(const std::string& text);
    const std::string& GetImageText() const { return m_strText; }
    void SetTextColor(COLORREF colour);
    void SetSelTextColor(COLORREF colour);
    void SetDisableTextColor(COLORREF colour);
    // The face colours used without an image.
    void SetFaceColor(COLORREF normal, COLORREF hover, COLORREF pressed);
    // The skin image (owned by the theme) and its number of states.
    void SetImage(Gdiplus::Image* image, int states);
    void LoadBackImageFile(const std::string& group, const std::string& image, int states);
    bool HasImage() const { return m_pImage != nullptr; }
    void SetChecked(bool checked);
    bool IsChecked() const { return m_bChecked; }

protected:
    // The face and the caption; derived buttons draw the face and what they show.
    virtual void DrawButton(CDC& dc, const CRect& client);
    void DrawFace(CDC& dc, const CRect& client);
    std::string Caption() const;
    int State() const; // 0 normal, 1 hover, 2 pressed, 3 disabled

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnStateChanged(WPARAM wParam, LPARAM lParam);

    std::string m_strText;
    COLORREF m_clrText;
    COLORREF m_clrSelText;
    COLORREF m_clrDisabledText;
    COLORREF m_clrFace[3];
    Gdiplus::Image* m_pImage = nullptr;
    int m_nStates = 1;
    bool m_bHover = false;
    bool m_bChecked = false;

    DECLARE_MESSAGE_MAP()
};

// The order panels' apply and close buttons: an image button whose caption the panel sets.
class CConformFollowBtn : public CZrImageButton2 {
public:
    CConformFollowBtn();
};
