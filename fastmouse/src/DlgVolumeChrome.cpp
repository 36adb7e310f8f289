// The presets dialog's pop-up chrome: theme, back buffer, caption band, close button and the
// caption drag.
#include <ZarnFastMouse/DlgVolume.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <cmath>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>

namespace {

int Scaled(double units)
{
    return ScaledSize(units, GetDpiScaleX());
}

constexpr double kCaptionHeight = 31;
constexpr double kCaptionInset = 6;

} // namespace

BOOL CDlgVolume::LoadTheme()
{
    ThemeColor(m_clrCaptionText, "资金栏表头文字颜色");
    ThemeColor(m_clrBkgnd, "主框架弹出式窗口背景颜色");
    PopupChrome::RenewThemeFont(m_hCaptionFont, "资金栏表头字体");
    PopupChrome::RenewBrush(m_hBkgndBrush, m_clrBkgnd);
    // The background colour is the starting value for the caption's, so this has to come after
    // m_clrBkgnd has been read.
    COLORREF caption = m_clrBkgnd;
    ThemeColor(caption, "主框架标题栏背景颜色");
    PopupChrome::RenewBrush(m_hCaptionBrush, caption);
    m_btnClose.SetBgImageInfo(ThemeSkin("弹出式窗口", "关闭按钮2"), 3);
    return TRUE;
}

void CDlgVolume::ResizeBackBuffer()
{
    GetClientRect(&m_rcClient);
    // An empty client keeps the earlier buffer, caption band and button position. m_rcClient is
    // already empty by then, so a paint in that state copies nothing.
    if (m_rcClient.IsRectEmpty())
        return;
    const int band = Scaled(kCaptionHeight);
    m_rcCaption.SetRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + band);
    m_buffer.Renew(m_rcClient);
    // Sizing can happen during creation, when the button has no window yet and must not be moved.
    if (m_bInitialized && m_btnClose.GetSafeHwnd() != nullptr) {
        // The button is a square as high as the band: with a band of 31 and a caption ending at x
        // = 300, it covers x from 269 to 300.
        m_btnClose.MoveWindow(m_rcCaption.right - band, m_rcCaption.top, band, band);
        m_btnClose.Invalidate();
    }
}

void CDlgVolume::OnSize(UINT type, int cx, int cy)
{
    CShadowDlg::OnSize(type, cx, cy);
    ResizeBackBuffer();
}

void CDlgVolume::OnPaint()
{
    // BeginPaint in this constructor validates the window, which is needed even when there is no
    // buffer to show; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_buffer.dc == nullptr)
        return;
    PopupChrome::PaintCaption(m_buffer.dc, {m_rcClient, m_hBkgndBrush}, {m_rcCaption, m_hCaptionBrush},
                              {m_strCaption, m_hCaptionFont, m_clrCaptionText, Scaled(kCaptionInset)});
    ::BitBlt(dc.GetSafeHdc(), 0, 0, m_rcClient.Width(), m_rcClient.Height(), m_buffer.dc, 0, 0, SRCCOPY);
}

BOOL CDlgVolume::OnEraseBkgnd(CDC*)
{
    // The back buffer covers the whole client.
    return TRUE;
}

BOOL CDlgVolume::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CDlgVolume::OnLButtonDown(UINT flags, CPoint point)
{
    // Only the caption band moves the dialog; elsewhere a press is a press.
    PopupChrome::DragByBand(*this, point, m_rcCaption);
    // The press goes on to the base class whether or not it fell on the caption band.
    CWnd::OnLButtonDown(flags, point);
}

LRESULT CDlgVolume::OnCtlColorBtn(WPARAM, LPARAM)
{
    // Lent to Windows, not given away: the dialog keeps the brush and has to hold it for as long
    // as its buttons may paint.
    return reinterpret_cast<LRESULT>(m_hBkgndBrush);
}

LRESULT CDlgVolume::OnCtlColorStatic(WPARAM wParam, LPARAM)
{
    ::SetBkColor(reinterpret_cast<HDC>(wParam), m_clrBkgnd);
    // The text background set above is the colour this brush was made from in LoadTheme, so no box
    // shows behind the letters of a label.
    return reinterpret_cast<LRESULT>(m_hBkgndBrush);
}
