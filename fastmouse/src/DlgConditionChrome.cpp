#include <ZarnFastMouse/DlgConditionChrome.h>

#include <cmath>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>

namespace {

constexpr double kCaptionHeight = 28;
constexpr double kCloseWidth = 23;
constexpr double kCloseHeight = 21;
constexpr double kCaptionInset = 6;

void Replace(HBRUSH& brush, COLORREF colour)
{
    if (brush != nullptr)
        ::DeleteObject(brush);
    brush = ::CreateSolidBrush(colour);
}

} // namespace

ConditionDlgChrome::~ConditionDlgChrome()
{
    DropBuffer();
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_hCaptionFont), static_cast<HGDIOBJ>(m_hBackBrush),
                           static_cast<HGDIOBJ>(m_hCaptionBrush)}) {
        if (object != nullptr)
            ::DeleteObject(object);
    }
}

int ConditionDlgChrome::Scaled(double n) const
{
    return static_cast<int>(std::lround(n * m_dbScale));
}

void ConditionDlgChrome::LoadTheme(CSkinButton2& closeButton)
{
    m_clrCaptionText = RGB(255, 255, 255);
    ThemeColor(m_clrCaptionText, "资金栏表头文字颜色");

    LOGFONTW font = ParseFontDescription({});
    ThemeFont(font, "资金栏表头字体");
    int height = static_cast<int>(font.lfHeight);
    font.lfHeight = ScaleY(height);
    if (m_hCaptionFont != nullptr)
        ::DeleteObject(m_hCaptionFont);
    m_hCaptionFont = ::CreateFontIndirectW(&font);

    COLORREF background = RGB(240, 240, 240);
    ThemeColor(background, "主框架弹出式窗口背景颜色");
    Replace(m_hBackBrush, background);
    COLORREF caption = RGB(45, 45, 48);
    ThemeColor(caption, "主框架标题栏背景颜色");
    Replace(m_hCaptionBrush, caption);

    closeButton.SetBgImageInfo(ThemeSkin("标题栏", "关闭窗口"), 3);
}

void ConditionDlgChrome::DropBuffer()
{
    if (m_hMemDC != nullptr) {
        ::SelectObject(m_hMemDC, m_hOldBitmap);
        ::DeleteDC(m_hMemDC);
        m_hMemDC = nullptr;
    }
    if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
    m_hOldBitmap = nullptr;
}

void ConditionDlgChrome::Layout(CWnd& dialog, CSkinButton2& closeButton, bool initialised)
{
    dialog.GetClientRect(&m_rcClient);
    m_rcCaption = m_rcClient;
    m_rcCaption.bottom = m_rcCaption.top + Scaled(kCaptionHeight);
    if (!::IsRectEmpty(&m_rcClient)) {
        DropBuffer();
        HDC screen = ::GetDC(dialog.GetSafeHwnd());
        m_hMemDC = ::CreateCompatibleDC(screen);
        m_hBitmap = ::CreateCompatibleBitmap(screen, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top);
        m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
        ::ReleaseDC(dialog.GetSafeHwnd(), screen);
    }
    if (initialised && closeButton.GetSafeHwnd() != nullptr) {
        const int width = Scaled(kCloseWidth);
        closeButton.MoveWindow(m_rcCaption.right - width, m_rcCaption.top, width, Scaled(kCloseHeight));
        closeButton.Invalidate(FALSE);
    }
}

void ConditionDlgChrome::Paint(CShadowDlg& dialog, const std::string& caption)
{
    CPaintDC screen(&dialog);
    if (m_hMemDC == nullptr)
        return;
    ::FillRect(m_hMemDC, &m_rcClient, m_hBackBrush);
    ::FillRect(m_hMemDC, &m_rcCaption, m_hCaptionBrush);
    RECT text = m_rcCaption;
    text.left += Scaled(kCaptionInset);
    const HGDIOBJ oldFont = ::SelectObject(m_hMemDC, m_hCaptionFont);
    ::SetTextColor(m_hMemDC, m_clrCaptionText);
    ::SetBkMode(m_hMemDC, TRANSPARENT);
    ::DrawTextW(m_hMemDC, caption.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(m_hMemDC, oldFont);
    // The pop-up's frame goes over the buffer so that the whole picture reaches the screen at once.
    CDC buffer;
    buffer.Attach(m_hMemDC);
    dialog.DrawFrame(buffer, CRect(m_rcClient));
    buffer.Detach();
    ::BitBlt(screen, 0, 0, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top, m_hMemDC, 0, 0,
             SRCCOPY);
}

void ConditionDlgChrome::CaptionDrag(CWnd& dialog, CPoint point) const
{
    if (!::PtInRect(&m_rcCaption, point))
        return;
    CPoint screen = point;
    dialog.ClientToScreen(&screen);
    dialog.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

HBRUSH ConditionDlgChrome::CtlColor(CWnd& dialog, UINT kind) const
{
    if (kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC)
        return m_hBackBrush;
    return reinterpret_cast<HBRUSH>(dialog.Default());
}
