/*
 * Edits an order quantity, or a percentage when that is enabled and the text ends in "%". The
 * edit's text is the only store of the value: GetValue parses it, SetValue writes it within the
 * limits, and Stepped returns the next text for a step. Typed text may break the limits until the
 * edit loses focus, when OnKillFocusEdit corrects it.
 */
#include <KVCtrls/ZrSpinEdit.h>

#include <ZarnFrame/TextFormat.h>

#include <algorithm>

CZrAmountHSpinEdit::CZrAmountHSpinEdit() : CZrSpinEditBase(false) {}

BOOL CZrAmountHSpinEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT innerId)
{
    if (!CZrSpinEditBase::Create("", style, rect, parent, id, innerId))
        return FALSE;
    SetValue(std::max(m_iMin, 1));
    return TRUE;
}

void CZrAmountHSpinEdit::EnableSetting(bool enable)
{
    m_bSetting = enable;
}

void CZrAmountHSpinEdit::EnablePercent(bool enable)
{
    m_bPercent = enable;
}

void CZrAmountHSpinEdit::SetMin(int minimum)
{
    m_iMin = minimum;
    // A raised minimum lifts the shown quantity at once, but a percentage is not measured against
    // it.
    if (m_hWnd != nullptr && !IsPercent() && GetValue() < m_iMin)
        SetValue(m_iMin);
}

void CZrAmountHSpinEdit::SetMax(int maximum)
{
    m_iMax = maximum;
}

// If the maximum lies below the minimum, the minimum serves as both limits, which keeps the range
// valid for std::clamp.
void CZrAmountHSpinEdit::SetValue(int value)
{
    ::SetWindowText(m_hWnd, IntToText(std::clamp(value, m_iMin, std::max(m_iMin, m_iMax))).c_str());
}

bool CZrAmountHSpinEdit::IsPercent() const
{
    const std::string text = GetText();
    return m_bPercent && !text.empty() && text.back() == '%';
}

int CZrAmountHSpinEdit::GetValue() const
{
    std::string text = GetText();
    if (!text.empty() && text.back() == '%')
        text.pop_back();
    // Text that is not a number counts as the minimum.
    return IsNumeric(text) ? TextToInt(text) : m_iMin;
}

void CZrAmountHSpinEdit::SetDlgNumShow(bool show)
{
    m_bNumShow = show;
}

std::string CZrAmountHSpinEdit::Stepped(const std::string&, int direction)
{
    // A percentage moves by 10 % within 1 % to 100 %; a quantity by one within the limits.
    if (IsPercent()) {
        // The integer division drops to a multiple of ten before stepping: 35 goes up to 40 but
        // down to 20. From 5 a step down gives -10, which is clamped to 1, and from 1 a step up
        // gives 10.
        const int next = std::clamp((GetValue() / 10 + direction) * 10, 1, 100);
        return IntToText(next).append("%");
    }
    return IntToText(std::clamp(GetValue() + direction, m_iMin, std::max(m_iMin, m_iMax)));
}

void CZrAmountHSpinEdit::OnKillFocusEdit()
{
    // A quantity left below the minimum, or no quantity at all, becomes the minimum.
    if (IsPercent()) {
        const int percent = std::clamp(GetValue(), 1, 100);
        ::SetWindowText(m_hWnd, IntToText(percent).append("%").c_str());
        return;
    }
    const std::string text = GetText();
    if (!IsNumeric(text) || GetValue() < m_iMin)
        SetValue(m_iMin);
    else if (GetValue() > m_iMax)
        SetValue(m_iMax);
}

BOOL CZrAmountHSpinEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The text is corrected before the base class handles the same notification.
    if (reinterpret_cast<HWND>(lParam) == GetEditWnd() && HIWORD(wParam) == EN_KILLFOCUS)
        OnKillFocusEdit();
    return CZrSpinEditBase::OnCommand(wParam, lParam);
}
