// The drawing state of a device context: colours, modes, alignment and origins.
#include "DeviceContext.h"

using namespace Zarn::Platform::Gdi;

namespace {

// Returns the old value, which the setters pass on so that a caller can put it back later.
template <class T>
T Swap(T& field, T value)
{
    T old = field;
    field = value;
    return old;
}

// The member pointer selects the field, so one lookup and one failure path serve several setters.
// An unknown context changes nothing and returns the given fail value.
template <class T>
T SetField(HDC hdc, T Dc::State::*field, T value, T fail)
{
    Dc* dc = LookupDc(hdc);
    return dc ? Swap(dc->state.*field, value) : fail;
}

template <class T>
T GetField(HDC hdc, T Dc::State::*field, T fail)
{
    Dc* dc = LookupDc(hdc);
    return dc ? dc->state.*field : fail;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    // The mask keeps the three colour bytes, so 0x02FF0000 is stored as 0xFF0000. It also means
    // that CLR_INVALID can never be a stored colour and is unambiguous as the failure result.
    return SetField(hdc, &Dc::State::textColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc)
{
    return GetField(hdc, &Dc::State::textColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return SetField(hdc, &Dc::State::bkColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc)
{
    return GetField(hdc, &Dc::State::bkColor, CLR_INVALID);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    // The alignment flags are stored unchecked, unlike the modes below.
    return SetField(hdc, &Dc::State::textAlign, align, GDI_ERROR);
}

UINT GetTextAlign(HDC hdc)
{
    return GetField(hdc, &Dc::State::textAlign, GDI_ERROR);
}

int SetBkMode(HDC hdc, int mode)
{
    Dc* dc = LookupDc(hdc);
    // Zero is not a valid mode, so it can signal both an unknown context and a refused value. In
    // either case the old mode stays.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return Swap(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    return dc ? dc->state.bkMode : 0;
}

int SetROP2(HDC hdc, int rop2)
{
    Dc* dc = LookupDc(hdc);
    // Relies on the raster operation codes being consecutive, from R2_BLACK (1) to R2_WHITE (16).
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return Swap(dc->state.rop2, rop2);
}

int GetROP2(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    return dc ? dc->state.rop2 : 0;
}

int SetStretchBltMode(HDC hdc, int mode)
{
    Dc* dc = LookupDc(hdc);
    // The modes run without gaps from BLACKONWHITE (1) to HALFTONE (4), so a range test is enough.
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Swap(dc->state.stretchMode, mode);
}

int SetPolyFillMode(HDC hdc, int mode)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || (mode != ALTERNATE && mode != WINDING))
        return 0;
    return Swap(dc->state.polyFillMode, mode);
}

// This colour shows only through a brush marked dcBrush, as BrushColor decides; other brushes keep
// their own. It is stored even when no such brush is selected.
COLORREF SetDCBrushColor(HDC hdc, COLORREF color)
{
    Dc* dc = LookupDc(hdc);
    return dc ? Swap(dc->state.dcBrushColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color)
{
    Dc* dc = LookupDc(hdc);
    return dc ? Swap(dc->state.dcPenColor, color & 0xFFFFFF) : CLR_INVALID;
}

namespace {

// Sets or shifts one of the two origins. Example: from (10, 20), a relative (5, -5) gives (15,
// 15), while an absolute one gives (5, -5). No dirty flag is needed, because Prepare works out the
// translation on each call and the clip is kept in device coordinates, which the origins do not
// move.
BOOL SetOrigin(HDC hdc, POINT Dc::State::*field, int x, int y, LPPOINT previous, bool relative)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    POINT& p = dc->state.*field;
    // The old value is handed out before the change, and a caller that does not need it may pass
    // null.
    if (previous)
        *previous = p;
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL GetOrigin(HDC hdc, POINT Dc::State::*field, LPPOINT origin)
{
    Dc* dc = LookupDc(hdc);
    // Here the pointer is required, since the origin is the whole answer.
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.*field;
    return TRUE;
}

} // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &Dc::State::viewportOrg, x, y, previous, false);
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous)
{
    return SetOrigin(hdc, &Dc::State::viewportOrg, dx, dy, previous, true);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    return GetOrigin(hdc, &Dc::State::viewportOrg, origin);
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetOrigin(hdc, &Dc::State::windowOrg, x, y, previous, false);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin)
{
    return GetOrigin(hdc, &Dc::State::windowOrg, origin);
}
