/*
 * Keeps a list of text records as user data on each cairo surface, so the list lives and dies with
 * the pixels it describes. Drawing calls add records, drop those that are painted over or carry
 * them from one surface to another, and do nothing while the count of askers is zero. Boxes are
 * stored in surface pixels, so records from contexts with different origins can be compared. One
 * mutex guards the lists, and a generation number lets a new recording discard old lists without
 * having to find their surfaces.
 */
#include "DrawnText.h"

#include <ZarnPlatform/WinPaint.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Zarn::Platform::Gdi {
namespace {

std::atomic<int> g_askers{0};
// Records made before the record last started again are stale.
std::atomic<unsigned> g_generation{0};
std::mutex g_mutex;
cairo_user_data_key_t g_key;

struct Records {
    unsigned generation = 0;
    std::vector<TextRecord> list;
};

// The records of a surface; with `create`, made (or renewed) for the current generation.
Records* Of(cairo_surface_t* surface, bool create)
{
    auto* records = static_cast<Records*>(cairo_surface_get_user_data(surface, &g_key));
    const unsigned generation = g_generation.load();
    // An outdated list is emptied here, on the first access after a restart, whether or not
    // `create` is set.
    if (records != nullptr && records->generation != generation) {
        records->list.clear();
        records->generation = generation;
    }
    if (records == nullptr && create) {
        records = new Records{generation, {}};
        // Once this succeeds the surface owns the list and deletes it through the callback; on
        // failure ownership stays here.
        if (cairo_surface_set_user_data(surface, &g_key, records, [](void* p) { delete static_cast<Records*>(p); }) !=
            CAIRO_STATUS_SUCCESS) {
            delete records;
            return nullptr;
        }
    }
    return records;
}

cairo_rectangle_int_t Box(const Dc& dc, long long l, long long t, long long r, long long b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    // A logical coordinate becomes a surface pixel by adding the context's origin and viewport
    // origin and taking off the window origin: with 10, 0 and 4, logical 20 becomes 26.
    const long long dx = static_cast<long long>(dc.origin.x) + dc.state.viewportOrg.x - dc.state.windowOrg.x;
    const long long dy = static_cast<long long>(dc.origin.y) + dc.state.viewportOrg.y - dc.state.windowOrg.y;
    const long long w = cairo_image_surface_get_width(dc.target), h = cairo_image_surface_get_height(dc.target);
    l = std::clamp(l + dx, 0LL, w);
    r = std::clamp(r + dx, 0LL, w);
    t = std::clamp(t + dy, 0LL, h);
    b = std::clamp(b + dy, 0LL, h);
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t)};
}

bool Within(const cairo_rectangle_int_t& inner, const cairo_rectangle_int_t& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Forgets the records that the pixels of `area` (surface pixels, within the context's clip)
// have replaced.
void Cover(Dc& dc, Records& records, const cairo_rectangle_int_t& area)
{
    const cairo_region_t* clip = dc.SurfaceClip();
    // A record goes only when its whole box is both inside the area and inside the clip; a text
    // that is partly covered stays.
    std::erase_if(records.list, [&](const TextRecord& r) {
        return Within(r.box, area) && cairo_region_contains_rectangle(clip, &r.box) == CAIRO_REGION_OVERLAP_IN;
    });
}

} // namespace

void StartRecordingText()
{
    // Only the step from no asker to one starts a new generation, so a second asker joins the
    // running record without emptying it.
    if (g_askers.fetch_add(1) == 0)
        g_generation.fetch_add(1);
}

void StopRecordingText()
{
    g_askers.fetch_sub(1);
}

bool RecordingText()
{
    return g_askers.load(std::memory_order_relaxed) > 0;
}

void RecordText(Dc& dc, std::string_view text, const RECT& box)
{
    if (!RecordingText() || text.empty())
        return;
    TextRecord record{std::string(text), Box(dc, box.left, box.top, box.right, box.bottom), dc.state.textColor,
                      WindowFromDC(&dc)};
    if (cairo_region_contains_rectangle(dc.SurfaceClip(), &record.box) == CAIRO_REGION_OVERLAP_OUT)
        return; // clipped away: nothing of it shows
    std::lock_guard lock(g_mutex);
    if (Records* records = Of(dc.target, true))
        records->list.push_back(std::move(record));
}

void CoverArea(Dc& dc, const RECT& area)
{
    if (!RecordingText())
        return;
    std::lock_guard lock(g_mutex);
    if (Records* records = Of(dc.target, false))
        Cover(dc, *records, Box(dc, area.left, area.top, area.right, area.bottom));
}

void CopyRecords(Dc& dst, int x, int y, int w, int h, Dc& src, int xs, int ys, int ws, int hs)
{
    // Zero source extents would divide by zero in the scale factors below.
    if (!RecordingText() || w == 0 || h == 0 || ws == 0 || hs == 0)
        return;
    const cairo_rectangle_int_t to = Box(dst, x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h);
    const cairo_rectangle_int_t from = Box(src, xs, ys, static_cast<long long>(xs) + ws, static_cast<long long>(ys) + hs);
    const POINT toOrigin = dst.ToSurface(x, y);
    const POINT fromOrigin = src.ToSurface(xs, ys);
    const double sx = static_cast<double>(w) / ws, sy = static_cast<double>(h) / hs;
    const HWND owner = WindowFromDC(&dst);
    std::lock_guard lock(g_mutex);
    // Collected apart first: source and destination may share one surface, and then one list,
    // which must not grow while it is walked, nor lose its records to Cover before they are read.
    std::vector<TextRecord> moved;
    if (Records* source = Of(src.target, false)) {
        for (const TextRecord& r : source->list) {
            // The centre decides whether a text belongs to the transfer: a box at x 10 with width
            // 21 has its centre at 20 and is carried by a source area that starts at 20.
            const int cx = r.box.x + r.box.width / 2, cy = r.box.y + r.box.height / 2;
            if (cx < from.x || cy < from.y || cx >= from.x + from.width || cy >= from.y + from.height)
                continue;
            TextRecord copy = r;
            // Offsets scale from the transfer's corner: a box 30 pixels right of the source corner
            // lands 15 right of the destination corner at half width.
            copy.box.x = toOrigin.x + static_cast<int>((r.box.x - fromOrigin.x) * sx);
            copy.box.y = toOrigin.y + static_cast<int>((r.box.y - fromOrigin.y) * sy);
            copy.box.width = static_cast<int>(r.box.width * sx);
            copy.box.height = static_cast<int>(r.box.height * sy);
            copy.owner = owner;
            moved.push_back(std::move(copy));
        }
    }
    Records* target = Of(dst.target, !moved.empty());
    if (target == nullptr)
        return;
    // Old records must go before the moved ones are added, or this call would erase the new ones
    // as well.
    Cover(dst, *target, to);
    const cairo_region_t* clip = dst.SurfaceClip();
    for (TextRecord& r : moved)
        if (cairo_region_contains_rectangle(clip, &r.box) != CAIRO_REGION_OVERLAP_OUT)
            target->list.push_back(std::move(r));
}

void ForgetPainted(Dc& dc)
{
    if (!RecordingText())
        return;
    const HWND owner = WindowFromDC(&dc);
    std::lock_guard lock(g_mutex);
    Records* records = Of(dc.target, false);
    if (records == nullptr)
        return;
    const cairo_region_t* clip = dc.SurfaceClip();
    std::erase_if(records->list, [&](const TextRecord& r) {
        // Here a mere overlap with the clip is enough, unlike in Cover, but only for records of
        // the same owner.
        return r.owner == owner && cairo_region_contains_rectangle(clip, &r.box) != CAIRO_REGION_OVERLAP_OUT;
    });
}

std::vector<TextRecord> RecordsOn(cairo_surface_t* surface)
{
    std::lock_guard lock(g_mutex);
    Records* records = surface != nullptr ? Of(surface, false) : nullptr;
    // Returns a copy, so the caller can read it after the lock is gone. Records stay readable
    // after recording stops, until the next first asker starts a new generation.
    return records != nullptr ? records->list : std::vector<TextRecord>();
}

} // namespace Zarn::Platform::Gdi
