/*
 * Small GDI helpers that paint a solid rectangle and one line of centred text on a device context
 * the caller supplies.
 */
#pragma once
// Drawing helpers of the ladder's painting files.
#include <string>

#include <ZarnPlatform/Windows.h>

namespace FastMouseDraw {

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

inline void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

inline void Text(HDC dc, const std::string& text, RECT r, COLORREF colour, HFONT font)
{
    // The background mode stays the caller's, so glyphs get an opaque box unless it was set to
    // TRANSPARENT.
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetTextColor(dc, colour);
    ::DrawText(dc, text.c_str(), -1, &r, kCentred);
    ::SelectObject(dc, old);
}

} // namespace FastMouseDraw
