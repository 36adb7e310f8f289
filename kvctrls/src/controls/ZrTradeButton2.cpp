/*
 * Adds a layout of three stacked bands to the image button: caption, money text and an amount with
 * a prefix. The setters store their values and invalidate, and DrawButton divides the height by
 * the two rates at each paint. State, caption and face come from the base class, which also does
 * all the drawing when neither rate is positive.
 */
#include <KVCtrls/ZrTradeButton2.h>

#include <KVCtrls/ZRXCtrlConfig2.h>

#include <ZarnFrame/TextFormat.h>

#include "ControlPaint.h"

CZrTradeButton2::CZrTradeButton2()
{
    // Without a skin an order button is the buy colour; the panels' faces replace it.
    SetFaceColor(CZRXCtrlConfig2::m_sclrBuy, KVCtrls::Paint::Mix(CZRXCtrlConfig2::m_sclrBuy, 0xFFFFFF), 0x2020B0);
    m_clrText = 0xFFFFFF;
}

void CZrTradeButton2::SetSplitRate(double caption, double money)
{
    // The rates are fractions of the button's height; what they leave over becomes the amount
    // band.
    m_dbCaptionRate = caption;
    m_dbMoneyRate = money;
    Invalidate();
}

void CZrTradeButton2::SetMoneyText(const std::string& text)
{
    m_strMoney = text;
    Invalidate();
}

void CZrTradeButton2::SetMaxAmount(int count, const std::string& prefix)
{
    // A negative count hides the amount line, while zero is still drawn.
    m_nMaxAmount = count;
    m_strAmountPrefix = prefix;
    Invalidate();
}

void CZrTradeButton2::SetLineColor(COLORREF colour)
{
    m_clrLine = colour;
    Invalidate();
}

void CZrTradeButton2::SetAmountColor(COLORREF colour)
{
    m_clrAmount = colour;
    Invalidate();
}

void CZrTradeButton2::SetAmountFont(HFONT font)
{
    // Only the handle is kept, so the font must stay alive while the button uses it. A null handle
    // falls back to the button's font.
    m_hAmountFont = font;
    Invalidate();
}

void CZrTradeButton2::DrawButton(CDC& dc, const CRect& client)
{
    if (m_dbCaptionRate <= 0.0 && m_dbMoneyRate <= 0.0) {
        CZrImageButton2::DrawButton(dc, client);
        return;
    }
    // The face without the caption, then the three bands.
    const std::string caption = Caption();
    DrawFace(dc, client);

    const int state = State();
    const COLORREF text = state == 3 ? m_clrDisabledText : m_clrText;
    HFONT font = KVCtrls::Paint::FontOf(m_hWnd);
    const int h = client.Height();
    // With a height of 50 and rates 0.5 and 0.25, the bands are 25, 12 and 13 high: 12.5 is cut to
    // 12 and the bottom band takes the rest, so no gap remains.
    CRect top(client.left, client.top, client.right, client.top + static_cast<int>(h * m_dbCaptionRate));
    CRect middle(client.left, top.bottom, client.right, top.bottom + static_cast<int>(h * m_dbMoneyRate));
    CRect bottom(client.left, middle.bottom, client.right, client.bottom);
    KVCtrls::Paint::Text(dc, caption, top, text, font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    KVCtrls::Paint::Text(dc, m_strMoney, middle, text, font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (m_nMaxAmount >= 0)
        KVCtrls::Paint::Text(dc, m_strAmountPrefix + IntToText(m_nMaxAmount), bottom,
                             state == 3 ? m_clrDisabledText : m_clrAmount, m_hAmountFont ? m_hAmountFont : font,
                             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // A thin line between the caption and the price.
    CPen pen(PS_SOLID, 1, m_clrLine);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(client.left + 6, top.bottom);
    dc.LineTo(client.right - 6, top.bottom);
    // The pen is deselected before it goes out of scope and is deleted.
    dc.SelectObject(old);
}
