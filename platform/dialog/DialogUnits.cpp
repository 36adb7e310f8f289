/*
 * Converts dialog units to pixels. The base units come from measuring a font, or from the process
 * DPI when no font is named or measuring fails; a horizontal unit is a quarter of the base width
 * and a vertical one an eighth of the base height. Dialog creation and MapDialogRect share this
 * conversion, so their results agree.
 */
#include <ZarnPlatform/Dialog.h>
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Windows.h>

#include "DialogState.h"

namespace Zarn::Platform {
namespace {

// a * b / c rounded half away from zero, as the dialog manager scales.
int ScaleRounded(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // Widened before multiplying, so the product can't overflow int.
    long long product = static_cast<long long>(a) * b;
    long long half = (c > 0 ? c : -c) / 2;
    bool negative = (product < 0) != (c < 0);
    // Rounding works on the magnitude and the sign is put back last: 2 * 7 / 4 is (14 + 2) / 4 =
    // 4, and -2 gives -4.
    long long magnitude = (product < 0 ? -product : product) + half;
    long long quotient = magnitude / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -quotient : quotient);
}

DialogBaseUnits SystemBaseUnits()
{
    int dpi = GetProcessDpi();
    // 8 by 16 pixels at 96 DPI, so 12 by 24 at 144.
    return {ScaleRounded(8, dpi, 96), ScaleRounded(16, dpi, 96)};
}

} // namespace

int FontHeightForPoints(int pointSize)
{
    // A negative height asks CreateFont for the character height without internal leading; 9
    // points at 96 DPI give -12.
    return -ScaleRounded(pointSize, GetProcessDpi(), 72);
}

DialogBaseUnits BaseUnitsForFont(const DialogFont& font)
{
    if (font.face == nullptr || *font.face == '\0')
        return SystemBaseUnits();
    HFONT hfont = CreateFont(FontHeightForPoints(font.pointSize), 0, 0, 0, font.weight, font.italic ? 1 : 0,
        0, 0, static_cast<DWORD>(font.charset), 0, 0, 0, 0, font.face);
    if (hfont == nullptr)
        return SystemBaseUnits();
    DialogBaseUnits units = BaseUnitsForHfont(hfont);
    DeleteObject(hfont);
    return units;
}

DialogBaseUnits BaseUnitsForHfont(HFONT font)
{
    HDC dc = GetDC(nullptr);
    if (dc == nullptr)
        return SystemBaseUnits();
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    SIZE extent{};
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The 52 letters are averaged in two steps below: a width of 364 gives 14 per letter pair,
    // then (14 + 1) / 2 = 7.
    bool measured = GetTextMetrics(dc, &metrics) && GetTextExtentPoint32(dc, kAlphabet, 52, &extent);
    // The font must leave the device context before the caller may delete it.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    if (!measured || metrics.tmHeight <= 0 || extent.cx <= 0)
        return SystemBaseUnits();
    // The average over both cases, rounded as Windows rounds it.
    return {static_cast<int>((extent.cx / 26 + 1) / 2), static_cast<int>(metrics.tmHeight)};
}

RECT DialogUnitsToPixels(const RECT& units, DialogBaseUnits base)
{
    return {ScaleRounded(units.left, base.cx, 4), ScaleRounded(units.top, base.cy, 8),
        ScaleRounded(units.right, base.cx, 4), ScaleRounded(units.bottom, base.cy, 8)};
}

} // namespace Zarn::Platform

using namespace Zarn::Platform;

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    DialogState* state = DialogState::Of(dialog);
    if (state == nullptr || rect == nullptr)
        return FALSE;
    *rect = DialogUnitsToPixels(*rect, state->baseUnits);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    DialogBaseUnits units = SystemBaseUnits();
    // The horizontal unit goes in the low word and the vertical one in the high word.
    return MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
}
