/*
 * Draws a button from a skin image holding one frame per state, with the caption on top.
 * SetBgImageInfo also derives the best size from the image, while SetBestSize sets it directly;
 * DrawButton reads the stored image, fonts and text format.
 */
#include <KVCtrls/SkinButton2.h>

#include "ControlPaint.h"

#include <ZarnPlatform/GdiPlus.h>

CSkinButton2::CSkinButton2() = default;

void CSkinButton2::SetBgImageInfo(Gdiplus::Image* image, int states)
{
    SetImage(image, states);
    // The best size is that of one frame: 120 by 24 pixels with 4 states gives 30 by 24. Without
    // an image the earlier size stays.
    if (image != nullptr && states > 0)
        m_best = CSize(static_cast<int>(image->GetWidth()) / states, static_cast<int>(image->GetHeight()));
}

void CSkinButton2::SetBestSize(int cx, int cy)
{
    m_best = CSize(cx, cy);
}

CSize CSkinButton2::GetBestSize() const
{
    return m_best;
}

void CSkinButton2::SetFont(HFONT normal, HFONT hover, HFONT pressed)
{
    m_hFonts[0] = normal;
    m_hFonts[1] = hover;
    m_hFonts[2] = pressed;
    Invalidate();
}

void CSkinButton2::SetTextFormat(UINT format)
{
    m_nFormat = format;
    Invalidate();
}

void CSkinButton2::DrawButton(CDC& dc, const CRect& client)
{
    const int state = State();
    // An image with fewer frames than states uses its last frame for the higher ones.
    if (!KVCtrls::Paint::Skin(dc, m_pImage, m_nStates, std::min(state, m_nStates - 1), client)) {
        // Without the image the parent's colour shows through, as a link-like text button.
        dc.FillSolidRect(&client, 0xF0F0F0);
    }
    // There are three fonts, so the disabled state 3 shares the pressed one.
    HFONT font = m_hFonts[std::min(state, 2)];
    KVCtrls::Paint::Text(dc, Caption(), client,
                         state == 3 ? m_clrDisabledText : m_clrText, font ? font : KVCtrls::Paint::FontOf(m_hWnd),
                         m_nFormat);
}
