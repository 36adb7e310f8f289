/*
 * Gives a dialog its themed look: a caption band, a background, a close button and a back buffer
 * that keeps painting free of flicker. LoadTheme fills the font and brushes, Layout derives the
 * rectangles and renews the buffer from the client area, and Paint composes the picture from both
 * before copying it to the screen. CaptionDrag and CtlColor reuse the caption rectangle and the
 * background brush, so the owner has to run LoadTheme and Layout first.
 */
#include <ZarnFastMouse/DlgConditionChrome.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <cmath>

#include <ZarnFrame/Theme.h>

namespace {

constexpr double kCaptionHeight = 28;
constexpr double kCloseWidth = 23;
constexpr double kCloseHeight = 21;
constexpr double kCaptionInset = 6;

} // namespace

ConditionDlgChrome::~ConditionDlgChrome()
{
    // These handles belong to this object, so a brush handed out by CtlColor is good only while
    // the object lives.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_hCaptionFont), static_cast<HGDIOBJ>(m_hBackBrush),
                           static_cast<HGDIOBJ>(m_hCaptionBrush)}) {
        if (object != nullptr)
            ::DeleteObject(object);
    }
}

int ConditionDlgChrome::Scaled(double n) const
{
    return ScaledSize(n, m_dbScale);
}

void ConditionDlgChrome::LoadTheme(CSkinButton2& closeButton)
{
    m_clrCaptionText = RGB(255, 255, 255);
    ThemeColor(m_clrCaptionText, "资金栏表头文字颜色");

    PopupChrome::RenewThemeFont(m_hCaptionFont, "资金栏表头字体");

    COLORREF background = RGB(240, 240, 240);
    ThemeColor(background, "主框架弹出式窗口背景颜色");
    PopupChrome::RenewBrush(m_hBackBrush, background);
    COLORREF caption = RGB(45, 45, 48);
    ThemeColor(caption, "主框架标题栏背景颜色");
    PopupChrome::RenewBrush(m_hCaptionBrush, caption);

    closeButton.SetBgImageInfo(ThemeSkin("标题栏", "关闭窗口"), 3);
}

void ConditionDlgChrome::Layout(CWnd& dialog, CSkinButton2& closeButton, bool initialised)
{
    dialog.GetClientRect(&m_rcClient);
    m_rcCaption = m_rcClient;
    m_rcCaption.bottom = m_rcCaption.top + Scaled(kCaptionHeight);
    // An empty client, as on a minimised window, leaves the earlier buffer in place instead of
    // asking for one without pixels.
    if (!::IsRectEmpty(&m_rcClient))
        m_buffer.Renew(m_rcClient);
    // A size message can arrive while the dialog is still being created, before the button has a
    // window.
    if (initialised && closeButton.GetSafeHwnd() != nullptr) {
        const int width = Scaled(kCloseWidth);
        // Aligned to the right end of the caption: with a scaled width of 23 and a caption ending
        // at x = 400, the left edge falls at 377.
        closeButton.MoveWindow(m_rcCaption.right - width, m_rcCaption.top, width, Scaled(kCloseHeight));
        closeButton.Invalidate(FALSE);
    }
}

void ConditionDlgChrome::Paint(CShadowDlg& dialog, const std::string& caption)
{
    // Constructed before the buffer test because its BeginPaint validates the update region;
    // without that Windows would go on sending WM_PAINT.
    CPaintDC screen(&dialog);
    if (m_buffer.dc == nullptr)
        return;
    PopupChrome::PaintCaption(m_buffer.dc, {m_rcClient, m_hBackBrush}, {m_rcCaption, m_hCaptionBrush},
                              {caption, m_hCaptionFont, m_clrCaptionText, Scaled(kCaptionInset)});
    // The pop-up's frame goes over the buffer so that the whole picture reaches the screen at once.
    CDC buffer;
    buffer.Attach(m_buffer.dc);
    dialog.DrawFrame(buffer, CRect(m_rcClient));
    // The handle was only lent to the CDC. Without Detach the CDC's destructor would delete the
    // buffer's own device context.
    buffer.Detach();
    ::BitBlt(screen, 0, 0, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top, m_buffer.dc, 0, 0,
             SRCCOPY);
}

void ConditionDlgChrome::CaptionDrag(CWnd& dialog, CPoint point) const
{
    PopupChrome::DragByBand(dialog, point, m_rcCaption);
}

HBRUSH ConditionDlgChrome::CtlColor(CWnd& dialog, UINT kind) const
{
    if (kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC)
        return m_hBackBrush;
    return reinterpret_cast<HBRUSH>(dialog.Default());
}
