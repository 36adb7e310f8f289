/*
 * A price box whose text is either a number or the display text of a price mode. Steps from the
 * base class arrive in Stepped, which computes the next price, while Page Up and Page Down walk
 * through m_modes in CycleMode. Both routes write through SetTextAsUser, which ends in
 * OnUserChange and a message posted to the parent.
 */
#include <KVCtrls/ZrSpinEdit.h>

#include <KVCtrls/PriceBook.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/TextFormat.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

CZrPriceHSpinEdit::CZrPriceHSpinEdit() : CZrPriceHSpinEdit(false) {}

// DBL_MAX marks a price as not known; Stepped tests for it before using either one.
CZrPriceHSpinEdit::CZrPriceHSpinEdit(bool vertical) : CZrSpinEditBase(vertical), m_dbBuy(DBL_MAX), m_dbSell(DBL_MAX) {}

std::string CZrPriceHSpinEdit::GetCurData() const
{
    const std::string text = GetText();
    // An empty code means that the box holds a typed price or nothing, not a mode.
    if (text.empty() || IsNumeric(text))
        return {};
    for (const std::string& code : m_modes)
        if (PriceModeText(code) == text)
            return code;
    // A box whose modes were never installed still names the mode its text shows.
    return KVCtrls::PriceModeOfText(text);
}

void CZrPriceHSpinEdit::SetCurData(const std::string& code)
{
    ::SetWindowText(m_hWnd, PriceModeText(code).c_str());
}

void CZrPriceHSpinEdit::SetPriceModes(const std::vector<std::string>& codes)
{
    m_modes = codes;
}

void CZrPriceHSpinEdit::CycleMode(int direction)
{
    if (m_modes.empty())
        return;
    const std::string current = GetCurData();
    auto it = std::find(m_modes.begin(), m_modes.end(), current);
    std::size_t index = 0;
    if (it != m_modes.end()) {
        // Adding n keeps the remainder non-negative: with three modes, going back from index 0
        // gives (0 - 1 + 3) % 3 = 2. When the text is not one of the modes, such as a typed price,
        // index stays 0 and either direction picks the first mode.
        const auto n = static_cast<long>(m_modes.size());
        index = static_cast<std::size_t>(((it - m_modes.begin()) + direction + n) % n);
    }
    SetTextAsUser(PriceModeText(m_modes[index]));
}

void CZrPriceHSpinEdit::SetDeci(int decimals)
{
    m_iDeci = std::clamp(decimals, 0, 8);
}

void CZrPriceHSpinEdit::SetIncrease(double step)
{
    // Stepped divides by the step, so zero and negative values are replaced by 1.0.
    m_dbStep = step > 0 ? step : 1.0;
}

void CZrPriceHSpinEdit::AllowMinus(bool allow)
{
    m_bAllowMinus = allow;
}

void CZrPriceHSpinEdit::SetBuyPrice(double price)
{
    m_dbBuy = price;
}

void CZrPriceHSpinEdit::SetSellPrice(double price)
{
    m_dbSell = price;
}

void CZrPriceHSpinEdit::SetWorkMode(int mode)
{
    m_iWorkMode = mode;
}

void CZrPriceHSpinEdit::SetTipText(const std::string& text)
{
    m_strTip = text;
    Invalidate();
}

std::string CZrPriceHSpinEdit::Stepped(const std::string& text, int direction)
{
    // A typed price moves by the tick; a price mode starts from the price it stands for.
    double base = 0.0;
    if (IsNumeric(text)) {
        base = TextToDouble(text);
    } else if (m_dbBuy != DBL_MAX) {
        base = m_dbBuy;
    } else if (m_dbSell != DBL_MAX) {
        base = m_dbSell;
    } else {
        // An empty result makes Step leave the text as it is.
        return {};
    }
    // On the tick grid: a price off the grid goes to the next grid price in the step's direction.
    const double ticks = base / m_dbStep;
    // With a step of 0.2, 10.0 is 50 ticks and steps up to 10.2; 10.1 is 50.5 ticks and goes up to
    // 10.2 or down to 10.0. The 1e-9 tolerance lets a quotient that binary rounding left just off
    // a whole number count as on the grid.
    double next = std::round(ticks) == ticks || std::fabs(std::round(ticks) - ticks) < 1e-9
                      ? (std::round(ticks) + direction) * m_dbStep
                      : (direction > 0 ? std::ceil(ticks) : std::floor(ticks)) * m_dbStep;
    if (!m_bAllowMinus && next < 0)
        next = 0;
    return DoubleToText(next, m_iDeci);
}

void CZrPriceHSpinEdit::OnUserChange()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_PANEL_REFRESH_TIF_PRICE_MSG, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

bool CZrPriceHSpinEdit::OnEditKey(UINT key)
{
    if (key == VK_PRIOR || key == VK_NEXT) {
        // Page Down goes forward in the list. Returning true keeps the key from the inner edit.
        CycleMode(key == VK_NEXT ? +1 : -1);
        return true;
    }
    return CZrSpinEditBase::OnEditKey(key);
}

CZrPriceVSpinEdit::CZrPriceVSpinEdit() : CZrPriceHSpinEdit(true)
{
    SetTipText("请输入保护价");
}
