// Regions (sets of pixels as rectangles) and the clip region of a device context.
#include "DeviceContext.h"

#include <algorithm>

using namespace Zarn::Platform::Gdi;

namespace {

// Accepts corners in either order, so the sizes are never negative: l = 10, r = 4 gives x 4 and
// width 6.
cairo_rectangle_int_t Box(int l, int t, int r, int b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    return cairo_rectangle_int_t{l, t, r - l, b - t};
}

// cairo keeps a region as rectangles that do not overlap, so their number alone tells the kind:
// none, one or several.
int Complexity(const cairo_region_t* region)
{
    int n = cairo_region_num_rectangles(region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The clip region of the context, made from its whole drawing area when it has none.
cairo_region_t* OwnClip(Dc& dc)
{
    if (!dc.state.clip)
        dc.state.clip = dc.EffectiveClipDevice();
    // Callers change the returned region in place, so both flags are raised here on their behalf.
    dc.clipDirty = dc.surfaceClipDirty = true;
    return dc.state.clip;
}

// Reports on the effective clip, not on the selected one alone. EffectiveClipDevice hands over a
// region that the caller must destroy.
int ClipComplexity(Dc& dc)
{
    cairo_region_t* clip = dc.EffectiveClipDevice();
    int kind = Complexity(clip);
    cairo_region_destroy(clip);
    return kind;
}

// Converts logical corners to device units first and orders them afterwards.
cairo_rectangle_int_t DeviceBox(const Dc& dc, int l, int t, int r, int b)
{
    POINT a = dc.ToDevice(l, t);
    POINT z = dc.ToDevice(r, b);
    return Box(a.x, a.y, z.x, z.y);
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* region = new Region;
    cairo_rectangle_int_t box = Box(left, top, right, bottom);
    region->region = cairo_region_create_rectangle(&box);
    return static_cast<HRGN>(Register(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    Region* d = LookupRegion(dest);
    Region* a = LookupRegion(src1);
    // RGN_COPY needs no second source, so src2 is not looked up; b stands in as a only to pass the
    // check below.
    Region* b = mode == RGN_COPY ? a : LookupRegion(src2);
    if (!d || !a || !b)
        return ERROR;
    // The result is built in a copy, so dest may be the same region as src1 or src2.
    cairo_region_t* result = cairo_region_copy(a->region);
    switch (mode) {
    case RGN_AND: cairo_region_intersect(result, b->region); break;
    case RGN_OR: cairo_region_union(result, b->region); break;
    case RGN_XOR: cairo_region_xor(result, b->region); break;
    case RGN_DIFF: cairo_region_subtract(result, b->region); break;
    case RGN_COPY: break;
    default: cairo_region_destroy(result); return ERROR;
    }
    // Reached only with a valid mode: on an error dest keeps its old content.
    cairo_region_destroy(d->region);
    d->region = result;
    return Complexity(result);
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom)
{
    Region* r = LookupRegion(handle);
    if (!r)
        return FALSE;
    // Only the content is replaced, so the handle stays valid for its holders.
    cairo_region_destroy(r->region);
    cairo_rectangle_int_t box = Box(left, top, right, bottom);
    r->region = cairo_region_create_rectangle(&box);
    return TRUE;
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
    Region* r = LookupRegion(handle);
    if (!r)
        return ERROR;
    cairo_region_translate(r->region, dx, dy);
    return Complexity(r->region);
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    Region* r = LookupRegion(handle);
    // Right and bottom edges lie outside: a region from 0 to 10 holds x = 9 but not x = 10.
    return r && cairo_region_contains_point(r->region, x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect)
{
    Region* r = LookupRegion(handle);
    if (!r || !rect)
        return FALSE;
    cairo_rectangle_int_t box = Box(rect->left, rect->top, rect->right, rect->bottom);
    // A partial overlap is enough; the rectangle need not lie wholly inside.
    return cairo_region_contains_rectangle(r->region, &box) != CAIRO_REGION_OVERLAP_OUT;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    Region* ra = LookupRegion(a);
    Region* rb = LookupRegion(b);
    // A handle that does not resolve gives FALSE, even when both arguments are the same.
    return ra && rb && cairo_region_equal(ra->region, rb->region);
}

int GetRgnBox(HRGN handle, LPRECT rect)
{
    Region* r = LookupRegion(handle);
    if (!r || !rect)
        return ERROR;
    cairo_rectangle_int_t box;
    // cairo answers with position and size, while RECT wants edges: x 2 with width 10 becomes left
    // 2, right 12.
    cairo_region_get_extents(r->region, &box);
    *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    return Complexity(r->region);
}

BOOL FillRgn(HDC hdc, HRGN handle, HBRUSH brush)
{
    Region* r = LookupRegion(handle);
    if (!LookupDc(hdc) || !r)
        return FALSE;
    // Region coordinates are logical units here, as for FillRect.
    for (int i = 0, n = cairo_region_num_rectangles(r->region); i < n; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(r->region, i, &box);
        RECT rc{box.x, box.y, box.x + box.width, box.y + box.height};
        // A failure stops the loop, and rectangles filled before it stay painted.
        if (!FillRect(hdc, &rc, brush))
            return FALSE;
    }
    return TRUE;
}

// Region coordinates are taken as device units and combined without conversion, unlike the
// rectangles given to IntersectClipRect and ExcludeClipRect.
int ExtSelectClipRgn(HDC hdc, HRGN handle, int mode)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return ERROR;
    // No region with RGN_COPY removes the clip, so drawing is limited by the drawing area alone.
    // Other modes need a region to combine with.
    if (!handle) {
        if (mode != RGN_COPY)
            return ERROR;
        if (dc->state.clip)
            cairo_region_destroy(dc->state.clip);
        dc->state.clip = nullptr;
        dc->clipDirty = dc->surfaceClipDirty = true;
        return ClipComplexity(*dc);
    }
    Region* r = LookupRegion(handle);
    if (!r)
        return ERROR;
    if (mode == RGN_COPY) {
        if (dc->state.clip)
            cairo_region_destroy(dc->state.clip);
        // The context keeps its own copy, so later changes to the handle's region do not move the
        // clip.
        dc->state.clip = cairo_region_copy(r->region);
        dc->clipDirty = dc->surfaceClipDirty = true;
        return ClipComplexity(*dc);
    }
    // Without a clip the combination starts from the whole drawing area, so RGN_DIFF leaves
    // everything except the given region.
    cairo_region_t* clip = OwnClip(*dc);
    switch (mode) {
    case RGN_AND: cairo_region_intersect(clip, r->region); break;
    case RGN_OR: cairo_region_union(clip, r->region); break;
    case RGN_XOR: cairo_region_xor(clip, r->region); break;
    case RGN_DIFF: cairo_region_subtract(clip, r->region); break;
    default: return ERROR;
    }
    return ClipComplexity(*dc);
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    return ExtSelectClipRgn(hdc, region, RGN_COPY);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return ERROR;
    // The rectangle comes in logical units, but the clip is kept in device units.
    cairo_rectangle_int_t box = DeviceBox(*dc, left, top, right, bottom);
    cairo_region_intersect_rectangle(OwnClip(*dc), &box);
    return ClipComplexity(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return ERROR;
    cairo_rectangle_int_t box = DeviceBox(*dc, left, top, right, bottom);
    // Subtracting from an unset clip would have nothing to cut from; OwnClip supplies the full
    // area first.
    cairo_region_subtract_rectangle(OwnClip(*dc), &box);
    return ClipComplexity(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !rect)
        return ERROR;
    // This region is a temporary one owned here, so its kind is read before it is destroyed.
    cairo_region_t* clip = dc->EffectiveClipDevice();
    cairo_rectangle_int_t box;
    cairo_region_get_extents(clip, &box);
    int kind = Complexity(clip);
    cairo_region_destroy(clip);
    // Back to logical units.
    int dx = dc->state.windowOrg.x - dc->state.viewportOrg.x;
    // The offset undoes the origin shift: with a viewport origin of 10 and a window origin of 0,
    // device 10 is logical 0.
    int dy = dc->state.windowOrg.y - dc->state.viewportOrg.y;
    *rect = RECT{box.x + dx, box.y + dy, box.x + box.width + dx, box.y + box.height + dy};
    return kind;
}

int GetClipRgn(HDC hdc, HRGN handle)
{
    Dc* dc = LookupDc(hdc);
    Region* r = LookupRegion(handle);
    if (!dc || !r)
        return -1;
    // Tells "no clip selected" (0) from an error (-1). The handle's region is left as it was in
    // both cases.
    if (!dc->state.clip)
        return 0;
    cairo_region_destroy(r->region);
    // Copied in device units, so it can go back through SelectClipRgn unchanged.
    r->region = cairo_region_copy(dc->state.clip);
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    cairo_region_t* clip = dc->EffectiveClipDevice();
    // The clip is in device units, so the logical point is converted before the test.
    POINT d = dc->ToDevice(x, y);
    BOOL inside = cairo_region_contains_point(clip, d.x, d.y);
    cairo_region_destroy(clip);
    return inside;
}
