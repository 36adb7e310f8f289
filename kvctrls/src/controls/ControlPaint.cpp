/*
 * Supplies the controls' default colours and the drawing steps they share. A control's paint code
 * asks FontOf, ParentBack and TextOf for what its windows say, then draws with Face, Text or Skin
 * on the device context it passes in. Skin reports whether it drew, so that a caller can fall back
 * to a plain face. The helpers keep no state between calls.
 */
#include "ControlPaint.h"

#include <KVCtrls/ZRXCtrlConfig2.h>

#include <ZarnPlatform/GdiPlus.h>

// COLORREF values are written 0xBBGGRR, so 0x3C3CE6 is a red (red part E6) and 0x3CA03C a green.
COLORREF CZRXCtrlConfig2::m_sclrBackGround = 0xFFFFFF;
COLORREF CZRXCtrlConfig2::m_sclrText = 0x333333;
COLORREF CZRXCtrlConfig2::m_sclrBorder = 0xB4B4B4;
COLORREF CZRXCtrlConfig2::m_sclrHighlight = 0xF3D9C6;
COLORREF CZRXCtrlConfig2::m_sclrBuy = 0x3C3CE6;
COLORREF CZRXCtrlConfig2::m_sclrSell = 0x3CA03C;
COLORREF CZRXCtrlConfig2::m_sclrDisabledText = 0xA0A0A0;

namespace KVCtrls::Paint {

HFONT FontOf(HWND hwnd)
{
    // Climbs from the control through all its ancestors and takes the first font that is set.
    for (HWND w = hwnd; w != nullptr; w = ::GetParent(w))
        if (auto font = reinterpret_cast<HFONT>(::SendMessage(w, WM_GETFONT, 0, 0)))
            return font;
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF ParentBack(HWND hwnd, HDC dc, UINT message, COLORREF fallback)
{
    HWND parent = ::GetParent(hwnd);
    if (parent == nullptr)
        return fallback;
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    // The brush's colour is used only if GetObject fills the whole structure; a null or invalid
    // brush leads to the fallback.
    LOGBRUSH lb{};
    if (brush != nullptr && ::GetObject(brush, sizeof lb, &lb) == sizeof lb)
        return lb.lbColor;
    return fallback;
}

std::string TextOf(HWND hwnd)
{
    const int length = ::GetWindowTextLength(hwnd);
    // The extra character holds the terminating zero that GetWindowText writes; the resize below
    // cuts it off, and leaves an empty string when the call returns nothing.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = ::GetWindowText(hwnd, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

void Face(CDC& dc, const CRect& rect, COLORREF fill, COLORREF frame)
{
    dc.FillSolidRect(&rect, fill);
    CBrush border(frame);
    dc.FrameRect(&rect, &border);
}

void Text(CDC& dc, const std::string& text, CRect rect, COLORREF colour, HFONT font, UINT format)
{
    if (text.empty())
        return;
    // The font, background mode and text colour are put back afterwards, so the caller's device
    // context is unchanged. DT_NOPREFIX makes an "&" appear as itself.
    HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(font));
    const int mode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(colour);
    dc.DrawText(text.c_str(), &rect, format | DT_NOPREFIX);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(mode);
    dc.SelectObject(old);
}

COLORREF Mix(COLORREF a, COLORREF b)
{
    auto half = [](int x, int y) { return (x + y) / 2; };
    // Each channel is averaged on its own and rounded down: E6 with FF gives (230 + 255) / 2 =
    // 242.
    return RGB(half(GetRValue(a), GetRValue(b)), half(GetGValue(a), GetGValue(b)), half(GetBValue(a), GetBValue(b)));
}

bool Skin(CDC& dc, Gdiplus::Image* image, int states, int state, const CRect& rect)
{
    if (image == nullptr || states <= 0)
        return false;
    // A 120-pixel image with 4 states has 30-pixel frames, and state 2 starts at x = 60. The
    // modulo below wraps a state beyond the last one: state 3 of a 2-state image draws frame 1.
    const int width = static_cast<int>(image->GetWidth()) / states;
    const int height = static_cast<int>(image->GetHeight());
    if (width <= 0 || height <= 0)
        return false;
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.DrawImage(image, Gdiplus::Rect(rect.left, rect.top, rect.Width(), rect.Height()), width * (state % states), 0,
                width, height, Gdiplus::UnitPixel);
    return true;
}

} // namespace KVCtrls::Paint
