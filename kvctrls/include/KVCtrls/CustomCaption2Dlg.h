#pragma once
// Dialogs with a caption strip of their own: the window title drawn in a strip of
// GetCaptionHeight() pixels with a close box; a press on the strip drags, on the box closes
// (IDCANCEL).
#include <KVCtrls/ZrDlg2.h>

class CCustomCaption2Dlg : public CZrDlg2 {
public:
    CCustomCaption2Dlg(UINT templateId, CWnd* parent);
    ~CCustomCaption2Dlg() override;

    BOOL OnInitDialog() override;
    int GetCaptionHeight() const;
    CRect GetCloseRect() const;
    void SetCaptionColors(COLORREF back, COLORREF text);

protected:
    virtual void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void DrawCaption(CDC& dc, const CRect& client);

    COLORREF m_clrCaption = 0x8C5A2E;
    COLORREF m_clrCaptionText = 0xFFFFFF;

    DECLARE_MESSAGE_MAP()
};

// The same with a border of its own colour (m_hBorderBrush, made by the dialog that uses it).
class CCustomCaptionDlg : public CCustomCaption2Dlg {
public:
    CCustomCaptionDlg(UINT templateId, CWnd* parent);
    ~CCustomCaptionDlg() override;

    HBRUSH m_hBorderBrush = nullptr;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
