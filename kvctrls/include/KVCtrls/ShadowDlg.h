#pragma once
// The library's pop-up dialogs without a system caption: a frame with a soft shadow band inside
// the edge, dragged by any free spot (CZrDlg2); with SetCanResize(true) the edges size the dialog.
#include <KVCtrls/ZrDlg2.h>

class CShadowDlg : public CZrDlg2 {
public:
    CShadowDlg(UINT templateId, CWnd* parent);
    ~CShadowDlg() override;

    BOOL OnInitDialog() override;
    void SetCanResize(bool canResize) { m_bCanResize = canResize; }
    bool CanResize() const { return m_bCanResize; }
    bool IsActive() const { return m_bActive; }

public:
    // Message handlers, public so that derived maps can name them.
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnDestroy();
    // The frame and shadow band, drawn after the dialog's own painting.
    void DrawFrame(CDC& dc, const CRect& client) const;

    bool m_bCanResize = false;
    bool m_bActive = false;
    COLORREF m_clrFrame = 0x9A8B7C;
    COLORREF m_clrActiveFrame = 0xD77800;

    DECLARE_MESSAGE_MAP()
};
