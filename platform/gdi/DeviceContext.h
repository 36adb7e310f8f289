#pragma once
// The device context behind an HDC: a Cairo context on a window's surface or on the bitmap a
// memory context has selected, and the drawing state Windows keeps per context.
//
// Coordinates: logical units are pixels (the only mapping mode drawn with); device = logical -
// window origin + viewport origin; surface = device + the context's origin on its surface.
// The clip is the surface clip the window manager gave, narrowed by the context's own clip
// region (device units), applied to Cairo only when it changed.
#include "GdiObject.h"

#include <cairo.h>

#include <cstdint>

#include <vector>

struct HDC__ {
    struct State {
        Zarn::Platform::Gdi::Pen* pen = nullptr;
        Zarn::Platform::Gdi::Brush* brush = nullptr;
        Zarn::Platform::Gdi::Font* font = nullptr;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        UINT textAlign = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        int stretchMode = BLACKONWHITE;
        int polyFillMode = ALTERNATE;
        COLORREF dcBrushColor = 0xFFFFFF;
        COLORREF dcPenColor = 0;
        POINT viewportOrg;
        POINT windowOrg;
        POINT position;
        cairo_region_t* clip = nullptr; // device units; null: no clip region
    };

    bool surfaceDc = false;
    cairo_surface_t* target = nullptr;
    cairo_t* cr = nullptr;
    POINT origin;                       // where device (0, 0) lies on the surface
    cairo_region_t* baseClip = nullptr; // surface units; null: the whole surface
    Zarn::Platform::Gdi::Bitmap* bitmap = nullptr;
    State state;
    std::vector<State> saved;
    bool clipDirty = true;        // the Cairo clip must be set again
    bool surfaceClipDirty = true; // the cached surface clip must be computed again
    cairo_region_t* surfaceClip = nullptr;

    // The Cairo context ready to draw in logical units, clipped.
    cairo_t* Prepare();
    // The clip in device units now in force (a new region the caller destroys).
    cairo_region_t* EffectiveClipDevice() const;
    // Logical to device units.
    POINT ToDevice(int x, int y) const
    {
        return POINT{x - state.windowOrg.x + state.viewportOrg.x, y - state.windowOrg.y + state.viewportOrg.y};
    }
    // Logical to surface pixels.
    POINT ToSurface(int x, int y) const
    {
        POINT d = ToDevice(x, y);
        return POINT{d.x + origin.x, d.y + origin.y};
    }
    void Retarget(cairo_surface_t* surface);
    // The clip now in force in surface pixels, within the surface (owned by the context).
    const cairo_region_t* SurfaceClip();
};

namespace Zarn::Platform::Gdi {

using Dc = HDC__;

// The live context behind a handle, or null.
Dc* LookupDc(HDC hdc);

// Colour helpers.
inline void SetSourceColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}
COLORREF PenColor(const Dc& dc);
COLORREF BrushColor(const Dc& dc, const Brush& brush);

// Fills a rectangle (logical units, optionally also limited to `within`) with a solid colour,
// writing the pixels directly: the common case of cell backgrounds, kept off Cairo's path.
void FillSolid(Dc& dc, const RECT& rect, COLORREF color, const RECT* within = nullptr);

// Applies the context's binary raster operation with `color` wherever `mask` (an A8 surface whose
// top left lies at `at` on the target, in surface pixels) is at least half covered. Used when the
// operation is not a plain copy.
void ApplyRop2(Dc& dc, cairo_surface_t* mask, POINT at, COLORREF color);

// Writes `color` on every pixel of `at` (surface pixels) whose byte in `on` (at.width bytes a
// row) is set, inside the context's clip: a shape rasterised once, drawn as a plain copy.
void CopyColourWhere(Dc& dc, const std::uint8_t* on, cairo_rectangle_int_t at, COLORREF color);

// `color` over the target through an A8 `mask` whose top left is at the logical point `at`,
// inside the context's clip and `clip` (logical) when given, written directly; false when the
// target is not one this handles (then Cairo draws it).
bool CompositeMask(Dc& dc, cairo_surface_t* mask, POINT at, COLORREF color, const RECT* clip);
// Whether shapes and texts may be written as pixels (SetDirectDrawingEnabled).
bool DirectDrawing();

} // namespace Zarn::Platform::Gdi
