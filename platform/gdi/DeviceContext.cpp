/*
 * Creates, looks up, saves and frees the contexts that draw through Cairo, either on an image
 * surface handed in or on the bitmap selected into a memory context. A handle is turned into its
 * context by LookupDc, which answers null for one that is not in the registry of live contexts.
 * Changes of target or clip only set dirty flags, and Prepare and SurfaceClip each rebuild their
 * own form of the clip when next called. Selected objects are counted, so every AddSelection made
 * for a current or saved state needs its DropSelection when that state is replaced or freed.
 */
#include "DeviceContext.h"

#include <ZarnPlatform/GdiSurface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_set>

using namespace Zarn::Platform::Gdi;

namespace {

struct DcRegistry {
    std::mutex mutex;
    std::unordered_set<Dc*> live;
    std::atomic<std::uint64_t> freed{0}; // contexts freed so far
};

// The context a thread found last, and how many had been freed then: a paint looks its context
// up on every call, and the registry's lock for each cost more than a cell's pixels.
struct FoundDc {
    Dc* dc = nullptr;
    std::uint64_t freed = 0;
};
thread_local FoundDc t_foundDc;

DcRegistry& Dcs()
{
    // Never deleted, so contexts can still be looked up and freed while static objects are being
    // destroyed.
    static auto* registry = new DcRegistry;
    return *registry;
}

std::atomic<int> g_dpi{96};

Dc* NewDc(cairo_surface_t* surface)
{
    auto* dc = new Dc;
    dc->Retarget(surface);
    dc->state.pen = StockPen(BLACK_PEN);
    dc->state.brush = StockBrush(WHITE_BRUSH);
    dc->state.font = StockFont(SYSTEM_FONT);
    AddSelection(dc->state.pen);
    AddSelection(dc->state.brush);
    AddSelection(dc->state.font);
    // The context enters the registry last, when its state is complete, since any thread can find
    // it from then on.
    std::lock_guard lock(Dcs().mutex);
    Dcs().live.insert(dc);
    return dc;
}

// Counts the selections only. The clip has no count, so whoever copies a state must give the copy
// a region of its own first, as SaveDC does.
void HoldState(const Dc::State& s)
{
    AddSelection(s.pen);
    AddSelection(s.brush);
    AddSelection(s.font);
}

// The pen, brush and font pointers stay behind without a count, so the state must be overwritten
// or thrown away next.
void ReleaseState(Dc::State& s)
{
    DropSelection(s.pen);
    DropSelection(s.brush);
    DropSelection(s.font);
    if (s.clip)
        cairo_region_destroy(s.clip);
    s.clip = nullptr;
}

void FreeDc(Dc* dc)
{
    {
        std::lock_guard lock(Dcs().mutex);
        Dcs().live.erase(dc);
        // Counted under the same lock as the removal. The new count makes the context remembered
        // by each thread stale, so a freed pointer is not returned from there.
        Dcs().freed.fetch_add(1, std::memory_order_release);
    }
    for (auto& s : dc->saved)
        ReleaseState(s);
    ReleaseState(dc->state);
    if (dc->bitmap) {
        // The link is cleared before the selection is dropped, so the bitmap is not touched
        // afterwards and can be selected into another context.
        dc->bitmap->selectedInto = nullptr;
        DropSelection(dc->bitmap);
    }
    if (dc->cr)
        cairo_destroy(dc->cr);
    // The only reference to the surface went with the Cairo context above, so whoever owns the
    // surface must keep it until the context is released.
    if (dc->surfaceDc)
        cairo_surface_flush(dc->target);
    if (dc->baseClip)
        cairo_region_destroy(dc->baseClip);
    if (dc->surfaceClip)
        cairo_region_destroy(dc->surfaceClip);
    delete dc;
}

} // namespace

void HDC__::Retarget(cairo_surface_t* surface)
{
    if (cr)
        cairo_destroy(cr);
    target = surface;
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); // shapes land on whole pixels, as on Windows
    // The new Cairo context starts without a clip and the surface may have another size, so both
    // forms of the clip are out of date.
    clipDirty = surfaceClipDirty = true;
}

cairo_region_t* HDC__::EffectiveClipDevice() const
{
    cairo_region_t* result;
    if (baseClip) {
        result = cairo_region_copy(baseClip);
        // From surface to device units: with the origin at (10, 20), a base clip starting at (10,
        // 20) starts at (0, 0) here. The context's own clip is in device units already and is
        // intersected as it is.
        cairo_region_translate(result, -origin.x, -origin.y);
    } else {
        cairo_rectangle_int_t all{-origin.x, -origin.y, cairo_image_surface_get_width(target),
                                  cairo_image_surface_get_height(target)};
        result = cairo_region_create_rectangle(&all);
    }
    if (state.clip)
        cairo_region_intersect(result, state.clip);
    return result;
}

const cairo_region_t* HDC__::SurfaceClip()
{
    if (surfaceClipDirty || !surfaceClip) {
        if (surfaceClip)
            cairo_region_destroy(surfaceClip);
        surfaceClip = EffectiveClipDevice();
        cairo_region_translate(surfaceClip, origin.x, origin.y);
        // The base clip may reach past the surface, so the result is cut to the pixels that exist.
        cairo_rectangle_int_t bounds{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
        cairo_region_intersect_rectangle(surfaceClip, &bounds);
        surfaceClipDirty = false;
    }
    return surfaceClip;
}

cairo_t* HDC__::Prepare()
{
    if (clipDirty) {
        // The clip rectangles are in surface pixels, so the matrix left by the last call must go
        // before they are added.
        cairo_identity_matrix(cr);
        cairo_reset_clip(cr);
        if (baseClip || state.clip) {
            cairo_region_t* clip = EffectiveClipDevice();
            cairo_new_path(cr);
            for (int i = 0, n = cairo_region_num_rectangles(clip); i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(clip, i, &r);
                cairo_rectangle(cr, r.x + origin.x, r.y + origin.y, r.width, r.height);
            }
            // An empty region adds no rectangles, and clipping to an empty path lets nothing be
            // drawn, which is the meaning wanted.
            cairo_clip(cr);
            cairo_region_destroy(clip);
        }
        clipDirty = false;
    }
    // Set on every call, because the origins can change without marking the clip dirty. With
    // origin 10, viewport 5 and window 2, logical x 0 lands on pixel 13.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, origin.x + state.viewportOrg.x - state.windowOrg.x,
                                origin.y + state.viewportOrg.y - state.windowOrg.y);
    cairo_set_matrix(cr, &m);
    return cr;
}

namespace Zarn::Platform::Gdi {

Dc* LookupDc(HDC hdc)
{
    if (!hdc)
        return nullptr;
    DcRegistry& r = Dcs();
    FoundDc& found = t_foundDc;
    // The remembered context counts only while no context at all has been freed since: found at
    // count 5, it is looked up again under the lock once the count is 6.
    if (found.dc == hdc && found.freed == r.freed.load(std::memory_order_acquire))
        return hdc;
    std::lock_guard lock(r.mutex);
    if (!r.live.count(hdc))
        return nullptr;
    // Read while the lock is held, so no context can be freed between the check and this count;
    // the lock gives the ordering, and relaxed is enough.
    found = FoundDc{hdc, r.freed.load(std::memory_order_relaxed)};
    return hdc;
}

COLORREF PenColor(const Dc& dc)
{
    return dc.state.pen->dcPen ? dc.state.dcPenColor : dc.state.pen->color;
}

COLORREF BrushColor(const Dc& dc, const Brush& brush)
{
    return brush.dcBrush ? dc.state.dcBrushColor : brush.color;
}

} // namespace Zarn::Platform::Gdi

void SetProcessDpi(int dpi)
{
    g_dpi.store(dpi > 0 ? dpi : 96);
}

int GetProcessDpi()
{
    return g_dpi.load();
}

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const cairo_region_t* clip)
{
    // The clip code asks for the surface's width and height, which Cairo reports only for image
    // surfaces.
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    Dc* dc = NewDc(surface);
    dc->surfaceDc = true;
    dc->origin = origin;
    if (clip)
        dc->baseClip = cairo_region_copy(clip);
    return dc;
}

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN clip)
{
    const Region* region = nullptr;
    // A handle that names no region fails the call instead of giving an unclipped context.
    if (clip && !(region = LookupRegion(clip)))
        return nullptr;
    return CreateSurfaceDC(surface, origin, region ? region->region : static_cast<const cairo_region_t*>(nullptr));
}

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT* clip)
{
    if (!clip)
        return CreateSurfaceDC(surface, origin, static_cast<const cairo_region_t*>(nullptr));
    // A reversed rectangle, such as left 10 and right 4, becomes one of width 0: an empty clip,
    // not a missing one.
    const cairo_rectangle_int_t r{clip->left, clip->top, std::max(0, clip->right - clip->left),
                                  std::max(0, clip->bottom - clip->top)};
    cairo_region_t* region = cairo_region_create_rectangle(&r);
    HDC dc = CreateSurfaceDC(surface, origin, region);
    cairo_region_destroy(region);
    return dc;
}

BOOL ReleaseSurfaceDC(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !dc->surfaceDc)
        return FALSE;
    FreeDc(dc);
    return TRUE;
}

BOOL IsSurfaceDC(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    return dc && dc->surfaceDc;
}

cairo_surface_t* GetDCSurface(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return nullptr;
    cairo_surface_flush(dc->target);
    return dc->target;
}

// Starts on the shared stock bitmap, so there is always a previous bitmap for SelectObject to hand
// back. The stock bitmap's selectedInto stays unset, as many contexts hold it at once.
HDC CreateCompatibleDC(HDC)
{
    Bitmap* bitmap = StockBitmap();
    Dc* dc = NewDc(bitmap->surface);
    dc->bitmap = bitmap;
    AddSelection(bitmap);
    return dc;
}

BOOL DeleteDC(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    // Surface contexts end only through ReleaseSurfaceDC and memory contexts only here; each call
    // refuses the other kind.
    if (!dc || dc->surfaceDc)
        return FALSE;
    FreeDc(dc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return 0;
    Dc::State copy = dc->state;
    if (copy.clip)
        copy.clip = cairo_region_copy(copy.clip);
    HoldState(copy);
    dc->saved.push_back(copy);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDc)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    // With three saved levels, -1 means level 3 and -2 level 2; 0 is refused below.
    int target = savedDc < 0 ? depth + savedDc + 1 : savedDc; // -1: the latest
    if (target < 1 || target > depth)
        return FALSE;
    while (static_cast<int>(dc->saved.size()) > target) {
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    ReleaseState(dc->state);
    // The saved level's selections and clip move into the current state along with their counts,
    // so nothing is added or released for them.
    dc->state = dc->saved.back();
    dc->saved.pop_back();
    dc->clipDirty = dc->surfaceClipDirty = true;
    return TRUE;
}

int GetDeviceCaps(HDC, int index)
{
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return GetProcessDpi();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle)
{
    Dc* dc = LookupDc(hdc);
    GdiObject* object = Lookup(handle);
    if (!dc || !object)
        return nullptr;
    auto swapIn = [](auto*& slot, auto* next) {
        auto* previous = slot;
        // Added before the old one is dropped, so selecting the same object again never brings its
        // count to zero in between. The old handle is likewise taken before the drop.
        AddSelection(next);
        slot = next;
        HGDIOBJ old = HandleOf(previous);
        DropSelection(previous);
        return old;
    };
    switch (object->kind) {
    case ObjectKind::Pen: return swapIn(dc->state.pen, static_cast<Pen*>(object));
    case ObjectKind::Brush: return swapIn(dc->state.brush, static_cast<Brush*>(object));
    case ObjectKind::Font: return swapIn(dc->state.font, static_cast<Font*>(object));
    case ObjectKind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(object);
        if (dc->surfaceDc)
            return nullptr;
        // A bitmap lives in one memory context at a time (the stock one is shared).
        if (bitmap->selectedInto && bitmap->selectedInto != dc && !bitmap->stock)
            return nullptr;
        if (bitmap == dc->bitmap)
            return handle;
        Bitmap* previous = dc->bitmap;
        AddSelection(bitmap);
        if (!bitmap->stock)
            bitmap->selectedInto = dc;
        dc->bitmap = bitmap;
        dc->Retarget(bitmap->surface);
        // Only now, with Cairo already on the new surface, is the old bitmap let go. The stock
        // bitmap never points to this context and is left alone.
        if (previous->selectedInto == dc)
            previous->selectedInto = nullptr;
        HGDIOBJ old = HandleOf(previous);
        DropSelection(previous);
        return old;
    }
    case ObjectKind::Region: {
        int kind = SelectClipRgn(hdc, static_cast<HRGN>(handle));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
    }
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return HandleOf(dc->state.pen);
    case OBJ_BRUSH: return HandleOf(dc->state.brush);
    case OBJ_FONT: return HandleOf(dc->state.font);
    case OBJ_BITMAP: return dc->bitmap ? HandleOf(dc->bitmap) : nullptr;
    default: return nullptr;
    }
}
