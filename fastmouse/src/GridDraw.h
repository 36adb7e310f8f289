#pragma once
// Drawing helpers of the ladder's painting files.
#include <ZarnPlatform/Windows.h>

namespace FastMouseDraw {

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// With the context's own brush: no brush is made for a cell.
inline void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

inline void Text(HDC dc, const char* text, RECT r, COLORREF colour, HFONT font)
{
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetTextColor(dc, colour);
    ::DrawText(dc, text, -1, &r, kCentred);
    ::SelectObject(dc, old);
}

} // namespace FastMouseDraw
