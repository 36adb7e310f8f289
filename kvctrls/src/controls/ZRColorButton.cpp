/*
 * Draws a coloured button that, in order mode, shows its caption above a second line of money
 * text. SetOrderButton chooses the mode; without it DrawButton leaves the drawing to
 * CZrImageButton2, and the money text is stored but not drawn here.
 */
#include <KVCtrls/ZRColorButton.h>

#include "ControlPaint.h"

CZRColorButton::CZRColorButton()
{
    SetFaceColor(0xE9A23B, 0xF0B860, 0xC88420);
    m_clrText = 0xFFFFFF;
}

void CZRColorButton::SetColors(COLORREF face, COLORREF hover, COLORREF pressed, COLORREF text)
{
    m_clrText = text;
    SetFaceColor(face, hover, pressed);
}

void CZRColorButton::SetOrderButton(int order)
{
    m_bOrderButton = order != 0;
    Invalidate();
}

void CZRColorButton::SetButtonTitle(const std::string& title)
{
    SetImageText(title);
}

void CZRColorButton::SetMoneyText(const std::string& text)
{
    m_strMoney = text;
    Invalidate();
}

void CZRColorButton::DrawButton(CDC& dc, const CRect& client)
{
    if (!m_bOrderButton) {
        CZrImageButton2::DrawButton(dc, client);
        return;
    }
    const std::string caption = Caption();
    DrawFace(dc, client);
    const COLORREF text = State() == 3 ? m_clrDisabledText : m_clrText;
    CRect top = client, bottom = client;
    // The halves meet without a gap: a height of 41 gives 20 rows above and 21 below.
    top.bottom = client.top + client.Height() / 2;
    bottom.top = top.bottom;
    HFONT font = KVCtrls::Paint::FontOf(m_hWnd);
    // Bottom alignment above and top alignment below bring the two lines together at the middle of
    // the button.
    KVCtrls::Paint::Text(dc, caption, top, text, font, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    KVCtrls::Paint::Text(dc, m_strMoney, bottom, text, font, DT_CENTER | DT_TOP | DT_SINGLELINE);
}

CConformFollowColorBtn::CConformFollowColorBtn() = default;
