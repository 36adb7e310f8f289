// The presets dialog's pop-up chrome: theme, back buffer, caption band, close button and the
// caption drag.
#include <ZarnFastMouse/DlgVolume.h>

#include <cmath>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>

namespace {

int Scaled(double units)
{
    return static_cast<int>(std::lround(units * GetDpiScaleX()));
}

constexpr double kCaptionHeight = 31;
constexpr double kCaptionInset = 6;

} // namespace

BOOL CDlgVolume::LoadTheme()
{
    ThemeColor(m_clrCaptionText, "资金栏表头文字颜色");
    ThemeColor(m_clrBkgnd, "主框架弹出式窗口背景颜色");
    LOGFONTW font{};
    ThemeFont(font, "资金栏表头字体");
    int height = static_cast<int>(font.lfHeight);
    font.lfHeight = ScaleY(height);
    if (m_hCaptionFont != nullptr)
        ::DeleteObject(m_hCaptionFont);
    m_hCaptionFont = ::CreateFontIndirectW(&font);
    if (m_hBkgndBrush != nullptr)
        ::DeleteObject(m_hBkgndBrush);
    m_hBkgndBrush = ::CreateSolidBrush(m_clrBkgnd);
    COLORREF caption = m_clrBkgnd;
    ThemeColor(caption, "主框架标题栏背景颜色");
    if (m_hCaptionBrush != nullptr)
        ::DeleteObject(m_hCaptionBrush);
    m_hCaptionBrush = ::CreateSolidBrush(caption);
    m_btnClose.SetBgImageInfo(ThemeSkin("弹出式窗口", "关闭按钮2"), 3);
    return TRUE;
}

void CDlgVolume::ReleaseBackBuffer()
{
    if (m_hMemDC != nullptr)
        ::DeleteDC(m_hMemDC);
    if (m_hMemBitmap != nullptr)
        ::DeleteObject(m_hMemBitmap);
    m_hMemDC = nullptr;
    m_hMemBitmap = nullptr;
}

void CDlgVolume::ResizeBackBuffer()
{
    GetClientRect(&m_rcClient);
    if (m_rcClient.IsRectEmpty())
        return;
    const int band = Scaled(kCaptionHeight);
    m_rcCaption.SetRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + band);
    ReleaseBackBuffer();
    HDC screen = ::GetDC(m_hWnd);
    m_hMemDC = ::CreateCompatibleDC(screen);
    m_hMemBitmap = ::CreateCompatibleBitmap(screen, m_rcClient.Width(), m_rcClient.Height());
    ::SelectObject(m_hMemDC, m_hMemBitmap);
    ::ReleaseDC(m_hWnd, screen);
    if (m_bInitialized && m_btnClose.GetSafeHwnd() != nullptr) {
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
    CPaintDC dc(this);
    if (m_hMemDC == nullptr)
        return;
    ::FillRect(m_hMemDC, &m_rcClient, m_hBkgndBrush);
    ::FillRect(m_hMemDC, &m_rcCaption, m_hCaptionBrush);
    CRect text = m_rcCaption;
    text.left += Scaled(kCaptionInset);
    HGDIOBJ oldFont = ::SelectObject(m_hMemDC, m_hCaptionFont);
    ::SetTextColor(m_hMemDC, m_clrCaptionText);
    ::SetBkMode(m_hMemDC, TRANSPARENT);
    ::DrawText(m_hMemDC, m_strCaption.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(m_hMemDC, oldFont);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, m_rcClient.Width(), m_rcClient.Height(), m_hMemDC, 0, 0, SRCCOPY);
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
    if (m_rcCaption.PtInRect(point)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
    CWnd::OnLButtonDown(flags, point);
}

LRESULT CDlgVolume::OnCtlColorBtn(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hBkgndBrush);
}

LRESULT CDlgVolume::OnCtlColorStatic(WPARAM wParam, LPARAM)
{
    ::SetBkColor(reinterpret_cast<HDC>(wParam), m_clrBkgnd);
    return reinterpret_cast<LRESULT>(m_hBkgndBrush);
}
