#pragma once
// The drawn look the two condition-order dialogs share: a background and a caption band from
// theme colours, painted through a back buffer, the caption text, the skinned close button at
// the band's right end, and dragging by the band.
//
//     void CDlgCondition::OnSize(UINT, int, int) { Default(); m_chrome.Layout(*this, m_btnClose, m_bInitialized); }
//     void CDlgCondition::OnPaint() { m_chrome.Paint(*this, m_strCaption); }
#include <string>

#include <KVCtrls/ShadowDlg.h>
#include <KVCtrls/SkinButton2.h>
#include <ZarnFastMouse/PopupChrome.h>

class ConditionDlgChrome {
public:
    explicit ConditionDlgChrome(double scale) : m_dbScale(scale) {}
    ~ConditionDlgChrome();
    ConditionDlgChrome(const ConditionDlgChrome&) = delete;
    ConditionDlgChrome& operator=(const ConditionDlgChrome&) = delete;

    // Colours, caption font, brushes and the close button's image; again on every call.
    void LoadTheme(CSkinButton2& closeButton);
    // After the default WM_SIZE processing: the caption band, a back buffer of the client size,
    // and the close button once the dialog is initialised.
    void Layout(CWnd& dialog, CSkinButton2& closeButton, bool initialised);
    void Paint(CShadowDlg& dialog, const std::string& caption);
    // A press in the caption band moves the dialog as a system caption would.
    void CaptionDrag(CWnd& dialog, CPoint point) const;

    // Buttons and statics stand on the background brush; other controls keep their default.
    HBRUSH CtlColor(CWnd& dialog, UINT kind) const;
    const RECT& CaptionRect() const { return m_rcCaption; }
    // r(n x scale), halves away from zero.
    int Scaled(double n) const;

private:
    double m_dbScale;
    RECT m_rcClient{};
    RECT m_rcCaption{};
    PopupChrome::BackBuffer m_buffer;
    COLORREF m_clrCaptionText = 0;
    HFONT m_hCaptionFont = nullptr;
    HBRUSH m_hBackBrush = nullptr;
    HBRUSH m_hCaptionBrush = nullptr;
};
