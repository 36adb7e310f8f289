// Invalidation, BeginPaint/EndPaint and window device contexts over the top-level surfaces.
#include "Paint.h"

#include "../gdi/DrawnText.h"

#include <ZarnPlatform/GdiSurface.h>

#include <cairo.h>

#include <algorithm>

namespace Zarn::Platform::Detail {
namespace {

// How far an invalidation goes down: Default enters the children unless the window has
// WS_CLIPCHILDREN, All enters them regardless, None stays with the window itself.
enum class Children { Default, All, None };

// Guards DcOwners. It is never held together with S().mutex here, so the two have no lock order to
// keep.
std::mutex g_dcMutex;
std::unordered_map<HDC, HWND>& DcOwners()
{
    static auto* owners = new std::unordered_map<HDC, HWND>();
    return *owners;
}

// An inverted rectangle gets a zero extent instead of a negative one: {10, 10, 4, 20} becomes x
// 10, y 10, width 0, height 10.
cairo_rectangle_int_t ToCairo(const RECT& r)
{
    return {r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)};
}

RECT ClientBounds(const Window& w)
{
    RECT c = ClientInWindow(w);
    return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

// Window origin of `w` in its top-level surface (the top-level window's corner is 0, 0).
POINT SurfaceOffset(const Window& w)
{
    POINT o = WindowOrigin(w);
    POINT t = WindowOrigin(*TopLevelOf(const_cast<Window*>(&w)));
    return {o.x - t.x, o.y - t.y};
}

// Adds to the update region, which is in client coordinates. A null region means nothing is
// invalid; it is created by the first rectangle that is not empty.
void AddRect(Window& w, const RECT& r)
{
    cairo_rectangle_int_t cr = ToCairo(r);
    if (cr.width <= 0 || cr.height <= 0)
        return;
    if (!w.update)
        w.update = cairo_region_create();
    cairo_region_union_rectangle(w.update, &cr);
}

bool HasFrame(const Window& w)
{
    RECT in = FrameInsets(w.style, w.exStyle, true);
    return in.left || in.top || in.right || in.bottom;
}

// `frame` asks for the non-client frame too: a frame-redraw request or a change of the window's
// state (shown, moved, sized, restacked), never a plain invalidation of the client, so that a
// window repainting its content does not repaint its border as well.
void InvalidateTree(Window& w, const RECT* clientRect, bool erase, Children children, bool frame)
{
    RECT bounds = ClientBounds(w);
    RECT r = bounds;
    // A rectangle wholly outside the client area changes nothing: neither the region nor the erase
    // and frame flags.
    if (clientRect && !IntersectRect(&r, clientRect, &bounds))
        return;
    AddRect(w, r);
    // Only a hint that a search may pay off. FindPaintMessage looks at the windows themselves, so
    // a needless true costs a search, while a missing one would leave the window unpainted.
    w.queue->maybePaint.store(true);
    if (erase)
        w.erasePending = true;
    if (frame)
        w.framePending = true;
    bool down = children == Children::All || (children == Children::Default && !(w.style & WS_CLIPCHILDREN));
    if (!down)
        return;
    for (Window* c : w.children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        RECT cc = ClientInWindow(*c);
        RECT local = r;
        // From this window's client coordinates to the child's: the child's rect is relative to
        // our client area, and its own client area starts further in by its frame. With the child
        // at left 50, a frame of 2 and r.left 60, the child sees 8.
        OffsetRect(&local, -(c->rect.left + cc.left), -(c->rect.top + cc.top));
        RECT covered;
        // A child's frame lies inside the area too: it is drawn again with the rest.
        InvalidateTree(*c, &local, erase, children, frame && IntersectRect(&covered, &r, &c->rect));
    }
}

// The region a context of `w` may draw in, in surface pixels: its client area (or whole
// window), inside every ancestor's client area, without its visible children and, with
// WS_CLIPSIBLINGS, without the siblings above it.
cairo_region_t* DrawableRegion(Window& w, bool client)
{
    POINT off = SurfaceOffset(w);
    // Both areas are relative to the window's own corner; adding the offset makes them surface
    // pixels, as everything below is.
    RECT area = client ? ClientInWindow(w) : RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    OffsetRect(&area, off.x, off.y);
    cairo_rectangle_int_t ar = ToCairo(area);
    cairo_region_t* region = cairo_region_create_rectangle(&ar);
    // Clipping by the direct parent alone would let a grandchild draw outside a parent that itself
    // sticks out of its own parent.
    for (Window* p = w.parent; p; p = p->parent) {
        POINT po = SurfaceOffset(*p);
        RECT pc = ClientInWindow(*p);
        OffsetRect(&pc, po.x, po.y);
        cairo_rectangle_int_t pr = ToCairo(pc);
        cairo_region_intersect_rectangle(region, &pr);
    }
    // Child rectangles count from this window's client corner, not from its outer corner, so the
    // frame is added once more.
    POINT clientOff{off.x + ClientInWindow(w).left, off.y + ClientInWindow(w).top};
    for (Window* c : w.children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        RECT cr = c->rect;
        OffsetRect(&cr, clientOff.x, clientOff.y);
        cairo_rectangle_int_t ccr = ToCairo(cr);
        cairo_region_subtract_rectangle(region, &ccr);
    }
    if ((w.style & WS_CLIPSIBLINGS) && w.parent) {
        POINT parentClient = SurfaceOffset(*w.parent);
        RECT pc = ClientInWindow(*w.parent);
        // Siblings are listed from the top down: those met before the window itself lie above it,
        // and the rest cannot cover it.
        for (Window* s : w.parent->children) {
            if (s == &w)
                break;
            if (!(s->style & WS_VISIBLE))
                continue;
            RECT sr = s->rect;
            OffsetRect(&sr, parentClient.x + pc.left, parentClient.y + pc.top);
            cairo_rectangle_int_t scr = ToCairo(sr);
            cairo_region_subtract_rectangle(region, &scr);
        }
    }
    return region;
}

// Makes a context for `hwnd`; `update` (client coordinates) narrows it when given.
HDC MakeDc(HWND hwnd, bool client, const cairo_region_t* update)
{
    cairo_surface_t* surface = nullptr;
    cairo_region_t* region = nullptr;
    POINT origin{};
    HWND top = nullptr;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return nullptr;
        top = TopLevelOf(w)->hwnd;
        surface = SurfaceOf(*w);
        region = DrawableRegion(*w, client);
        POINT off = SurfaceOffset(*w);
        RECT c = ClientInWindow(*w);
        origin = client ? POINT{off.x + c.left, off.y + c.top} : off;
        // The origin is that of the client area when `client` is set, so an update rectangle at 5,
        // 5 in a client area starting at 20, 30 lands at 25, 35. The copy keeps the caller's
        // region unmoved.
        if (update) {
            cairo_region_t* u = cairo_region_copy(update);
            cairo_region_translate(u, origin.x, origin.y);
            cairo_region_intersect(region, u);
            cairo_region_destroy(u);
        }
        // Our own reference, taken while the lock is held: once it is released, a resize on
        // another thread may make ReleasePaintState drop the window's reference before the context
        // exists.
        cairo_surface_reference(surface);
    }
    HDC dc = CreateSurfaceDC(surface, origin, region);
    cairo_surface_destroy(surface); // the top-level window keeps it alive
    if (dc) {
        std::lock_guard lock(g_dcMutex);
        DcOwners()[dc] = hwnd;
    }
    // Must come before the region is destroyed below. ReleaseDC makes the matching call to
    // FinishDrawing.
    if (dc && DisplayWatchesDrawing())
        NoteDrawing(dc, top, region);
    cairo_region_destroy(region);
    return dc;
}

// Finds the first window in need of painting, depth first with a parent before its children. A
// hidden window ends the descent, so nothing beneath it is painted. Once the filter window is met
// its descendants count too, as the filter is dropped for them.
void CollectPaint(Window& w, ThreadQueue& queue, HWND filter, Window** found)
{
    if (*found || !(w.style & WS_VISIBLE))
        return;
    bool wanted = !filter || w.hwnd == filter;
    // A tree may hold windows of several threads; those of another queue are passed over, but
    // their children are still searched.
    if (wanted && w.queue.get() == &queue &&
        ((w.update && !cairo_region_is_empty(w.update)) || w.internalPaint)) {
        *found = &w;
        return;
    }
    for (Window* c : w.children)
        CollectPaint(*c, queue, (filter && w.hwnd == filter) ? nullptr : filter, found);
}

// internalPaint asks for a WM_PAINT even though no area is invalid.
bool NeedsPaint(const Window& w)
{
    return (w.update && !cairo_region_is_empty(w.update)) || w.internalPaint;
}

} // namespace

// For callers that already hold S().mutex. It always asks for the frame as well, and `children`
// false still reaches the children of a window without WS_CLIPCHILDREN.
void InvalidateLocked(Window& w, const RECT* clientRect, bool erase, bool children)
{
    InvalidateTree(w, clientRect, erase, children ? Children::All : Children::Default, true);
}

// Invalidates what the window covers in its parent and in the visible siblings there, but not the
// window itself. It works from the current w.rect, so a caller that moves the window calls it
// before storing the new place. A top-level window has no parent area and is left alone.
void InvalidateParentArea(Window& w)
{
    if (!w.parent)
        return;
    Window& p = *w.parent;
    RECT r = w.rect;
    RECT bounds = ClientBounds(p);
    if (!IntersectRect(&r, &r, &bounds))
        return;
    AddRect(p, r);
    p.queue->maybePaint.store(true);
    p.erasePending = true;
    for (Window* s : p.children) {
        if (s == &w || !(s->style & WS_VISIBLE))
            continue;
        RECT sc = ClientInWindow(*s);
        RECT local = r;
        OffsetRect(&local, -(s->rect.left + sc.left), -(s->rect.top + sc.top));
        RECT covered;
        InvalidateTree(*s, &local, true, Children::All, IntersectRect(&covered, &r, &s->rect) != FALSE);
    }
}

// The surface always goes, and SurfaceOf makes another when one is next needed. The update region
// and the damage go only with a window being destroyed: after a mere change of size the invalid
// area still waits to be painted.
void ReleasePaintState(Window& w)
{
    if (w.surface) {
        cairo_surface_destroy(w.surface);
        w.surface = nullptr;
    }
    if (w.destroying && w.update) {
        cairo_region_destroy(w.update);
        w.update = nullptr;
    }
    if (w.destroying && w.damage) {
        cairo_region_destroy(w.damage);
        w.damage = nullptr;
    }
}

cairo_surface_t* SurfaceOf(Window& w)
{
    Window* top = TopLevelOf(&w);
    // The lower bound gives a window of no width a picture all the same: 0 becomes 1, and 10000
    // becomes 8192.
    int width = std::clamp(static_cast<int>(top->rect.right - top->rect.left), 1, kMaxSurfaceExtent);
    int height = std::clamp(static_cast<int>(top->rect.bottom - top->rect.top), 1, kMaxSurfaceExtent);
    // The picture is checked against the window's size on each call, so a stale one is replaced
    // here. Its content is not carried over; the new one starts white.
    if (top->surface && (cairo_image_surface_get_width(top->surface) != width ||
                            cairo_image_surface_get_height(top->surface) != height)) {
        cairo_surface_destroy(top->surface);
        top->surface = nullptr;
    }
    if (!top->surface) {
        top->surface = MakePictureSurface(width, height);
        cairo_t* cr = cairo_create(top->surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        // No context drew the white, so no release of one would report it: the whole picture is
        // added to the damage by hand.
        if (DisplayWatchesDrawing()) {
            cairo_rectangle_int_t all{0, 0, width, height};
            cairo_region_t* whole = cairo_region_create_rectangle(&all);
            AddDamage(*top, whole);
            cairo_region_destroy(whole);
        }
    }
    return top->surface;
}

bool FindPaintMessage(ThreadQueue& queue, HWND filter, MSG* out)
{
    // Cleared before the search: an invalidation meanwhile sets it again for the next round.
    if (!queue.maybePaint.exchange(false))
        return false;
    std::lock_guard lock(S().mutex);
    Window* found = nullptr;
    // Takes the windows in stacking order; the filter is applied to the window found, not during
    // the search.
    for (Window* t : S().topLevels) {
        CollectPaint(*t, queue, nullptr, &found);
        if (found)
            break;
    }
    if (!found)
        return false;
    queue.maybePaint.store(true); // there may be more, or this one is filtered out now
    if (filter && found->hwnd != filter && !IsDescendant(Find(filter), found))
        return false;
    *out = MSG{};
    // The update region is not touched: the window is found again at each search until BeginPaint
    // or a validation clears it.
    out->hwnd = found->hwnd;
    out->message = WM_PAINT;
    out->pt = CursorPos();
    return true;
}

} // namespace Zarn::Platform::Detail

using namespace Zarn::Platform::Detail;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    std::shared_ptr<ThreadQueue> queue;
    {
        std::lock_guard lock(S().mutex);
        // No window means every top-level window, with all visible children and their frames.
        if (!hwnd) {
            for (Window* t : S().topLevels)
                InvalidateTree(*t, nullptr, erase != FALSE, Children::All, true);
            return TRUE;
        }
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        InvalidateTree(*w, rect, erase != FALSE, Children::Default, false);
        queue = w->queue;
    }
    // The calling thread is awake and will see maybePaint at its next retrieval. Another may be
    // asleep, and the flag alone does not end its wait.
    if (queue->threadId != CurrentThreadId())
        queue->Wake();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // No rectangle validates everything, including a paint asked for without an invalid area. A
    // pending frame stays pending.
    if (!rect) {
        if (w->update) {
            cairo_region_destroy(w->update);
            w->update = nullptr;
        }
        w->erasePending = false;
        w->internalPaint = false;
        return TRUE;
    }
    if (w->update) {
        cairo_rectangle_int_t r = ToCairo(*rect);
        cairo_region_subtract_rectangle(w->update, &r);
        // While some area is still invalid its background has yet to be erased, so the flag is
        // kept until the region is empty.
        if (cairo_region_is_empty(w->update))
            w->erasePending = false;
    }
    return TRUE;
}

// Gives the box around the update region, not its shape: invalid squares {0, 0, 10, 10} and {20,
// 20, 30, 30} give {0, 0, 30, 30}. With nothing invalid the rectangle is zeroed and the result is
// FALSE; a null `rect` merely asks whether there is an area.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    RECT r{};
    if (w->update && !cairo_region_is_empty(w->update)) {
        cairo_rectangle_int_t e;
        cairo_region_get_extents(w->update, &e);
        r = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    }
    if (rect)
        *rect = r;
    return IsRectEmpty(&r) ? FALSE : TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    cairo_region_t* update = nullptr;
    bool erase = false;
    bool frame = false;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return nullptr;
        // The region is taken from the window before any message is sent, and the flags are
        // cleared with it. An invalidation made while painting therefore starts a new region and
        // brings another WM_PAINT. Without an update region an empty one stands in, and the
        // context can then draw nothing.
        update = w->update ? w->update : cairo_region_create();
        w->update = nullptr;
        erase = w->erasePending;
        w->erasePending = false;
        w->internalPaint = false;
        frame = w->framePending && HasFrame(*w);
        w->framePending = false;
    }
    // Sent after the lock is released, since a handler calls back into functions here that take
    // it, such as GetWindowDC.
    if (frame)
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
    cairo_rectangle_int_t e;
    cairo_region_get_extents(update, &e);
    paint->rcPaint = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    HDC dc = MakeDc(hwnd, true, update);
    cairo_region_destroy(update);
    if (dc != nullptr)
        Zarn::Platform::Gdi::ForgetPainted(*dc);
    paint->hdc = dc;
    // A handler that returns 0 has not erased the background; fErase then tells the painter to do
    // it. The context must exist first, as it is passed along in the message.
    if (erase && dc)
        paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

// A paint that got no context has nothing to release and counts as ended.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->hdc)
        return TRUE;
    return ReleaseDC(hwnd, paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd)
{
    // The 1 by 1 surface is made once and shared by all screen contexts. Each is entered with a
    // null owner, so ReleaseDC accepts it.
    if (!hwnd) {
        // The screen: a context good for GetDeviceCaps and measuring.
        static cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        HDC dc = CreateSurfaceDC(screen, POINT{0, 0}, static_cast<const RECT*>(nullptr));
        std::lock_guard lock(g_dcMutex);
        DcOwners()[dc] = nullptr;
        return dc;
    }
    return MakeDc(hwnd, true, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        return GetDC(nullptr);
    return MakeDc(hwnd, false, nullptr);
}

// The window argument is ignored; the context alone decides. Removing the entry is also the check:
// an unknown context, or one released before, gives 0 and goes no further.
int ReleaseDC(HWND, HDC dc)
{
    {
        std::lock_guard lock(g_dcMutex);
        if (!DcOwners().erase(dc))
            return 0;
    }
    // Comes before the release, while the handle still denotes this context.
    if (DisplayWatchesDrawing())
        FinishDrawing(dc);
    return ReleaseSurfaceDC(dc) ? 1 : 0;
}

// Null both for an unknown context and for one of the screen.
HWND WindowFromDC(HDC dc)
{
    std::lock_guard lock(g_dcMutex);
    auto it = DcOwners().find(dc);
    return it == DcOwners().end() ? nullptr : it->second;
}

// Sends WM_PAINT directly instead of waiting for the queue to run dry. A window that is hidden or
// has nothing to paint gets no message, yet the result is TRUE.
BOOL UpdateWindow(HWND hwnd)
{
    bool needs = false;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        needs = NeedsPaint(*w) && IsVisibleLocked(*w);
    }
    if (needs)
        SendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

namespace {

void UpdateTree(HWND hwnd, bool children)
{
    UpdateWindow(hwnd);
    if (!children)
        return;
    // Handles, not Window pointers: painting one child may destroy another, and UpdateWindow looks
    // each handle up afresh.
    std::vector<HWND> kids;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            kids.push_back((*it)->hwnd); // bottom first, so upper siblings paint last
    }
    for (HWND k : kids)
        UpdateTree(k, true);
}

} // namespace

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    RECT box{};
    // A rectangle takes precedence over a region, and a region counts only as its bounding box.
    if (region && !rect && GetRgnBox(region, &box) != 0)
        rect = &box;
    bool allChildren = (flags & RDW_ALLCHILDREN) != 0;
    bool noChildren = (flags & RDW_NOCHILDREN) != 0;
    std::shared_ptr<ThreadQueue> queue;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        // RDW_ALLCHILDREN wins here when both child flags are given.
        Children mode = allChildren ? Children::All : (noChildren ? Children::None : Children::Default);
        if (flags & RDW_INVALIDATE)
            InvalidateTree(*w, rect, (flags & RDW_ERASE) != 0, mode, (flags & RDW_FRAME) != 0);
        if (flags & RDW_INTERNALPAINT) {
            // The region stays as it is, so the WM_PAINT comes even if nothing is invalid.
            w->internalPaint = true;
            w->queue->maybePaint.store(true);
        }
        if (flags & RDW_VALIDATE) {
            if (w->update) {
                cairo_region_destroy(w->update);
                w->update = nullptr;
            }
            w->erasePending = false;
        }
        if (flags & RDW_NOERASE)
            w->erasePending = false;
        // A counted reference, so the queue can still be used once the lock is gone.
        queue = w->queue;
    }
    // Painting at once happens before this returns. Otherwise the paint waits for its turn in the
    // window's queue, whose thread is woken if it is another one.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateTree(hwnd, !noChildren);
    else if (queue->threadId != CurrentThreadId())
        queue->Wake();
    return TRUE;
}
