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

// The texts of one paint of the ladder: the font and colour a text needs are selected only when
// they change, and the context's own font is back when the paint is done.
class CellTexts {
public:
    explicit CellTexts(HDC dc) : m_dc(dc), m_oldFont(::GetCurrentObject(dc, OBJ_FONT)), m_oldColour(::GetTextColor(dc)) {}
    ~CellTexts()
    {
        ::SelectObject(m_dc, m_oldFont);
        ::SetTextColor(m_dc, m_oldColour);
    }
    CellTexts(const CellTexts&) = delete;
    CellTexts& operator=(const CellTexts&) = delete;

    void operator()(const char* text, RECT r, COLORREF colour, HFONT font)
    {
        if (font != m_font) {
            ::SelectObject(m_dc, font);
            m_font = font;
        }
        if (colour != m_colour) {
            ::SetTextColor(m_dc, colour);
            m_colour = colour;
        }
        ::DrawText(m_dc, text, -1, &r, kCentred);
    }

private:
    HDC m_dc;
    HGDIOBJ m_oldFont;
    COLORREF m_oldColour;
    HFONT m_font = nullptr;
    COLORREF m_colour = 0xFFFFFFFFu; // none yet
};

} // namespace FastMouseDraw
