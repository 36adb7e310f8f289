#include <ZarnFastMouse/PopupChrome.h>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>

namespace PopupChrome {

void RenewBrush(HBRUSH& brush, COLORREF colour)
{
    if (brush != nullptr)
        ::DeleteObject(brush);
    brush = ::CreateSolidBrush(colour);
}

void RenewThemeFont(HFONT& font, const std::string& item)
{
    LOGFONTW face = ParseFontDescription({});
    ThemeFont(face, item);
    int height = static_cast<int>(face.lfHeight);
    face.lfHeight = ScaleY(height);
    if (font != nullptr)
        ::DeleteObject(font);
    font = ::CreateFontIndirectW(&face);
}

void BackBuffer::Renew(const RECT& client)
{
    Drop();
    // Made compatible with the screen: every context draws in one format, and the window's own
    // context would make its top-level window's surface while a dialog is still being laid out
    // (to be made again at the dialog's final size).
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    bitmap = ::CreateCompatibleBitmap(screen, client.right - client.left, client.bottom - client.top);
    old = ::SelectObject(dc, bitmap);
    ::ReleaseDC(nullptr, screen);
}

void BackBuffer::Drop()
{
    // The original bitmap goes back first, as GDI does not delete one still selected into a DC.
    if (dc != nullptr) {
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        dc = nullptr;
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    old = nullptr;
}

void PaintCaption(HDC dc, const Area& client, const Area& band, const CaptionText& caption)
{
    ::FillRect(dc, &client.rect, client.brush);
    ::FillRect(dc, &band.rect, band.brush);
    RECT text = band.rect;
    text.left += caption.inset;
    const HGDIOBJ oldFont = ::SelectObject(dc, caption.font);
    ::SetTextColor(dc, caption.colour);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawText(dc, caption.text.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(dc, oldFont);
}

void DragByBand(CWnd& window, CPoint point, const RECT& band)
{
    if (!::PtInRect(&band, point))
        return;
    CPoint screen = point;
    window.ClientToScreen(&screen);
    // Reported as a press on the title bar, in screen coordinates, so Windows runs its own move
    // loop.
    window.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

} // namespace PopupChrome
