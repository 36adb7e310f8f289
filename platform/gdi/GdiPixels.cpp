// Pixel-level work: raster operations other than a plain copy, pixel reads and writes, and
// copies between contexts (BitBlt, StretchBlt, AlphaBlend).
#include "DeviceContext.h"

#include <ZarnPlatform/GdiSurface.h>
#include "DrawnText.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Zarn::Platform::Gdi;

namespace {

// COLORREF holds red in its lowest byte, the pixel holds blue there: RGB(0x12, 0x34, 0x56) becomes
// 0xFF123456. The top byte is set so that the pixel is opaque in an ARGB32 surface too.
std::uint32_t ToPixel(COLORREF c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

COLORREF FromPixel(std::uint32_t px, cairo_format_t format)
{
    std::uint32_t a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    // ARGB32 colours are stored multiplied by their alpha, so they are divided back: red 64 at
    // alpha 128 reads as 127. Alpha 0 has no colour to recover and would divide by zero. In RGB24
    // the top byte means nothing and is ignored.
    if (format == CAIRO_FORMAT_ARGB32 && a != 0xFF) {
        if (a == 0)
            return 0;
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
    }
    return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

// One bit of a binary raster operation: code - 1 is its truth table over (pen, destination).
std::uint32_t Rop2(int code, std::uint32_t p, std::uint32_t d)
{
    // R2_COPYPEN is 13, so t is 12 (binary 1100), which joins p & d with p & ~d and yields p.
    // R2_XORPEN is 7, so t is 6 (0110), the two cases where the bits differ. All 32 bits are
    // combined, alpha included, so the caller has to set alpha again.
    unsigned t = static_cast<unsigned>(code - 1);
    std::uint32_t r = 0;
    if (t & 8)
        r |= p & d;
    if (t & 4)
        r |= p & ~d;
    if (t & 2)
        r |= ~p & d;
    if (t & 1)
        r |= ~p & ~d;
    return r;
}

// Hands `write` each row of `area` (surface pixels) inside the context's clip, as the row's
// pixels, its y and the span [left, right) to write, and marks the surface written there.
template <class Write>
void WriteClipped(Dc& dc, cairo_rectangle_int_t area, Write write)
{
    // The rows are addressed straight from the overlap of clip and area. Callers may pass an area
    // that reaches past the surface, so it is this clip that has to keep the writes within it.
    const cairo_region_t* clip = dc.SurfaceClip();
    unsigned char* data = nullptr;
    const int stride = cairo_image_surface_get_stride(dc.target);
    for (int i = 0, n = cairo_region_num_rectangles(clip); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(clip, i, &r);
        const int l = std::max(r.x, area.x), t = std::max(r.y, area.y);
        const int right = std::min(r.x + r.width, area.x + area.width), bottom = std::min(r.y + r.height, area.y + area.height);
        if (right <= l || bottom <= t)
            continue;
        // Flushed and fetched on the first overlap only; a draw that is clipped away entirely does
        // not touch the surface.
        if (!data) {
            cairo_surface_flush(dc.target);
            data = cairo_image_surface_get_data(dc.target);
        }
        for (int y = t; y < bottom; ++y)
            write(reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), y, l, right);
        // Cairo must be told of pixels changed behind its back, and here only the part written is
        // named.
        cairo_surface_mark_dirty_rectangle(dc.target, l, t, right - l, bottom - t);
    }
}

// Visits every pixel of `area` (surface pixels) that lies inside the context's clip.
void ForEachPixel(Dc& dc, cairo_rectangle_int_t area, const std::function<void(int, int, std::uint32_t&)>& fn)
{
    cairo_surface_flush(dc.target);
    unsigned char* data = cairo_image_surface_get_data(dc.target);
    int stride = cairo_image_surface_get_stride(dc.target);
    // This region is the function's own: it is changed below and destroyed at the end, unlike the
    // borrowed one from SurfaceClip.
    cairo_region_t* clip = dc.EffectiveClipDevice();
    // The clip comes in device coordinates; the context's origin moves it to surface pixels, the
    // space of `area`.
    cairo_region_translate(clip, dc.origin.x, dc.origin.y);
    cairo_rectangle_int_t bounds{0, 0, cairo_image_surface_get_width(dc.target), cairo_image_surface_get_height(dc.target)};
    // Cutting to the surface keeps the row arithmetic inside the pixel memory whatever area was
    // passed, so callers need not clamp.
    cairo_region_intersect_rectangle(clip, &bounds);
    cairo_region_intersect_rectangle(clip, &area);
    for (int i = 0, n = cairo_region_num_rectangles(clip); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(clip, i, &r);
        for (int y = r.y; y < r.y + r.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = r.x; x < r.x + r.width; ++x)
                fn(x, y, row[x]);
        }
    }
    cairo_region_destroy(clip);
    cairo_surface_mark_dirty(dc.target);
}

// The surface pixels of a logical rectangle given by its edges, cut to the surface. Worked out
// in 64 bits: callers pass whatever coordinates they like.
cairo_rectangle_int_t SurfaceBox(const Dc& dc, long long l, long long t, long long r, long long b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    long long dx = static_cast<long long>(dc.origin.x) + dc.state.viewportOrg.x - dc.state.windowOrg.x;
    long long dy = static_cast<long long>(dc.origin.y) + dc.state.viewportOrg.y - dc.state.windowOrg.y;
    long long w = cairo_image_surface_get_width(dc.target), h = cairo_image_surface_get_height(dc.target);
    // Clamping comes before the narrowing to int, and both edges are clamped alike: on a surface
    // 100 wide, edges 110 and 130 both become 100, an empty box rather than a negative one.
    l = std::clamp(l + dx, 0LL, w);
    r = std::clamp(r + dx, 0LL, w);
    t = std::clamp(t + dy, 0LL, h);
    b = std::clamp(b + dy, 0LL, h);
    return cairo_rectangle_int_t{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t)};
}

// A negative extent reaches back from the corner: x 50 with w -20 covers 30 up to 50, because
// SurfaceBox swaps the edges.
cairo_rectangle_int_t SurfaceRect(const Dc& dc, int x, int y, int w, int h)
{
    return SurfaceBox(dc, x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h);
}

void Invert(Dc& dc, cairo_rectangle_int_t area)
{
    // Colour bits flip and alpha stays opaque: 0xFF123456 becomes 0xFFEDCBA9, and a second
    // inversion brings it back.
    ForEachPixel(dc, area, [](int, int, std::uint32_t& px) { px = (~px & 0x00FFFFFFu) | 0xFF000000u; });
}

void Solid(Dc& dc, cairo_rectangle_int_t area, COLORREF color)
{
    std::uint32_t value = ToPixel(color);
    ForEachPixel(dc, area, [value](int, int, std::uint32_t& px) { px = value; });
}

} // namespace

namespace Zarn::Platform::Gdi {

void FillSolid(Dc& dc, const RECT& rect, COLORREF color, const RECT* within)
{
    // Empty and reversed rectangles draw nothing here; they are not swapped as PatBlt's negative
    // extents are.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (RecordingText()) {
        RECT covered = rect;
        // Only the part inside `within` is filled, so only texts in that part may be forgotten.
        if (!within || CutTo(covered, *within))
            CoverArea(dc, covered);
    }
    cairo_format_t format = cairo_image_surface_get_format(dc.target);
    // The direct path writes 32-bit pixels; any other format is filled by cairo, in logical
    // coordinates.
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        cairo_t* cr = dc.Prepare();
        SetSourceColor(cr, color);
        cairo_new_path(cr);
        // Subtracted as doubles, since the width of an extreme rectangle can overflow an int.
        cairo_rectangle(cr, rect.left, rect.top, static_cast<double>(rect.right) - rect.left,
                        static_cast<double>(rect.bottom) - rect.top);
        cairo_fill(cr);
        return;
    }
    cairo_rectangle_int_t area = SurfaceBox(dc, rect.left, rect.top, rect.right, rect.bottom);
    if (within) {
        // Both rectangles are mapped to surface pixels before they are intersected, so they share
        // one space and are already clamped.
        cairo_rectangle_int_t limit = SurfaceBox(dc, within->left, within->top, within->right, within->bottom);
        int l = std::max(area.x, limit.x), t = std::max(area.y, limit.y);
        int r = std::min(area.x + area.width, limit.x + limit.width);
        int bottom = std::min(area.y + area.height, limit.y + limit.height);
        if (r <= l || bottom <= t)
            return;
        area = cairo_rectangle_int_t{l, t, r - l, bottom - t};
    }
    const std::uint32_t value = ToPixel(color);
    WriteClipped(dc, area, [value](std::uint32_t* px, int, int l, int right) { std::fill(px + l, px + right, value); });
}

// `at` is in surface pixels here, and the mask holds one coverage byte per pixel. The mask may
// reach past the surface or the clip; ForEachPixel visits only the pixels that count.
void ApplyRop2(Dc& dc, cairo_surface_t* mask, POINT at, COLORREF color)
{
    cairo_surface_flush(mask);
    const unsigned char* m = cairo_image_surface_get_data(mask);
    int mstride = cairo_image_surface_get_stride(mask);
    cairo_rectangle_int_t area{at.x, at.y, cairo_image_surface_get_width(mask), cairo_image_surface_get_height(mask)};
    std::uint32_t pen = ToPixel(color);
    int code = dc.state.rop2;
    ForEachPixel(dc, area, [&](int x, int y, std::uint32_t& px) {
        // A bitwise operation cannot be applied in part, so coverage is cut at half: 128 draws,
        // 127 leaves the pixel. Alpha is forced back to opaque because operations such as XOR
        // would clear it.
        if (m[static_cast<std::ptrdiff_t>(y - at.y) * mstride + (x - at.x)] >= 128)
            px = (Rop2(code, pen, px) & 0x00FFFFFFu) | 0xFF000000u;
    });
}

void CopyColourWhere(Dc& dc, const std::uint8_t* on, cairo_rectangle_int_t at, COLORREF color)
{
    const std::uint32_t value = ToPixel(color);
    WriteClipped(dc, at, [&](std::uint32_t* px, int y, int l, int right) {
        // The bytes are packed at at.width per row without padding. Taking off at.x lets the row
        // be indexed by surface x: with `at` at (10, 5) and 4 wide, pixel (12, 6) reads byte 4 -
        // 10 + 12 = 6, the third of the second row.
        const std::uint8_t* row = on + static_cast<std::ptrdiff_t>(y - at.y) * at.width - at.x;
        for (int x = l; x < right; ++x)
            if (row[x])
                px[x] = value;
    });
}

// False means that nothing was drawn and the caller has to composite another way. True means the
// work is done, even when the clip left nothing to draw. Unlike ApplyRop2, `at` and `clip` are
// logical coordinates.
bool CompositeMask(Dc& dc, cairo_surface_t* mask, POINT at, COLORREF color, const RECT* clip)
{
    if (cairo_image_surface_get_format(dc.target) != CAIRO_FORMAT_RGB24 || cairo_image_surface_get_format(mask) != CAIRO_FORMAT_A8)
        return false;
    cairo_surface_flush(mask);
    const unsigned char* m = cairo_image_surface_get_data(mask);
    const int mstride = cairo_image_surface_get_stride(mask);
    const int dx = dc.origin.x + dc.state.viewportOrg.x - dc.state.windowOrg.x;
    const int dy = dc.origin.y + dc.state.viewportOrg.y - dc.state.windowOrg.y;
    cairo_rectangle_int_t area{at.x + dx, at.y + dy, cairo_image_surface_get_width(mask), cairo_image_surface_get_height(mask)};
    if (clip) {
        const int l = std::max(area.x, clip->left + dx), t = std::max(area.y, clip->top + dy);
        const int r = std::min(area.x + area.width, clip->right + dx), b = std::min(area.y + area.height, clip->bottom + dy);
        if (r <= l || b <= t)
            return true;
        area = cairo_rectangle_int_t{l, t, r - l, b - t};
    }
    // The mask's own corner is kept apart from `area`, which the clip may have cut; rows and
    // columns of the mask are counted from here.
    const int left = at.x + dx, top = at.y + dy;
    const std::uint32_t source = ToPixel(color);
    // The colour over the destination through the mask's coverage, as Pixman reckons it, two
    // channels at a time: each channel x * a / 255 rounded, the destination's share added to the
    // source's with saturation.
    auto times = [](std::uint32_t x, std::uint32_t a) {
        // Two channels sit 16 bits apart, and 255 * 255 plus the rounding terms still fits in 16
        // bits, so neither spills into the other. For x 200 and a 128: 25600 + 128 = 25728, plus
        // 25728 >> 8 = 100 makes 25828, and >> 8 gives 100.
        std::uint32_t lo = (x & 0xFF00FFu) * a + 0x800080u;
        lo = ((lo + ((lo >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        std::uint32_t hi = ((x >> 8) & 0xFF00FFu) * a + 0x800080u;
        // The upper pair is left in the high bytes, where it belongs, so it can be joined to the
        // lower pair without a shift.
        hi = (hi + ((hi >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
        return lo | hi;
    };
    auto plus = [](std::uint32_t x, std::uint32_t y) {
        auto pair = [](std::uint32_t a, std::uint32_t b) {
            std::uint32_t t = a + b;
            // Saturates without a branch. 200 + 100 = 0x12C carries, so 0x100 - 1 = 0xFF is merged
            // in and the channel becomes 255. Without a carry only bit 8 is merged in, and the
            // mask below removes it.
            t |= 0x1000100u - ((t >> 8) & 0xFF00FFu);
            return t & 0xFF00FFu;
        };
        return pair(x & 0xFF00FFu, y & 0xFF00FFu) | (pair((x >> 8) & 0xFF00FFu, (y >> 8) & 0xFF00FFu) << 8);
    };
    WriteClipped(dc, area, [&](std::uint32_t* px, int y, int l, int right) {
        const unsigned char* row = m + static_cast<std::ptrdiff_t>(y - top) * mstride - left;
        int x = l;
#ifdef __SSE2__
        // Four pixels at a time, each channel in 16 bits: the same arithmetic, which leaves a
        // pixel of coverage 0 as it was and puts the colour itself where the coverage is full.
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(0x80);
        const __m128i full = _mm_set1_epi16(0xFF);
        const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
        // The same rounding as `times`. The sums use the full unsigned 16 bits, hence the logical
        // shifts.
        auto scale = [&](__m128i channels, __m128i by) {
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, by), half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        // Runs only while four whole pixels remain in the span; the loop after it finishes the
        // last three or fewer.
        for (; x + 4 <= right; x += 4) {
            std::uint32_t cover;
            // Read through memcpy because the mask address need not be aligned for a 32-bit load.
            std::memcpy(&cover, row + x, sizeof cover);
            if (cover == 0)
                continue;
            // Each pixel's coverage in its four channels' lanes.
            __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(cover)), zero);
            // Doubling twice turns coverages c0 c1 c2 c3 into c0 and c1 four times each in aLo, c2
            // and c3 in aHi, one lane for each channel.
            a = _mm_unpacklo_epi16(a, a);
            const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
            const __m128i over = _mm_packus_epi16(scale(colour, aLo), scale(colour, aHi));
            const __m128i kept = _mm_packus_epi16(scale(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, aLo)),
                                                  scale(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, aHi)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), _mm_adds_epu8(over, kept));
        }
#endif
        for (; x < right; ++x) {
            const std::uint32_t a = row[x];
            if (a == 0)
                continue;
            // Full coverage stores the colour without reading the destination; other values add
            // the two rounded shares.
            px[x] = a == 0xFF ? source : plus(times(source, a), times(px[x], 0xFF - a));
        }
    });
    return true;
}

namespace {
std::atomic<bool> g_directDrawing{true};
}

bool DirectDrawing()
{
    // Relaxed is enough, as the flag does not announce any other data; a change may simply be
    // noticed a little later.
    return g_directDrawing.load(std::memory_order_relaxed);
}

} // namespace Zarn::Platform::Gdi

void SetDirectDrawingEnabled(bool enabled)
{
    Zarn::Platform::Gdi::g_directDrawing.store(enabled);
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF result = CLR_INVALID;
    cairo_format_t format = cairo_image_surface_get_format(dc->target);
    // The callback runs only if the pixel is inside the surface and the clip; otherwise
    // CLR_INVALID is what the caller gets.
    ForEachPixel(*dc, SurfaceRect(*dc, x, y, 1, 1),
                 [&](int, int, std::uint32_t& px) { result = FromPixel(px, format); });
    return result;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF result = CLR_INVALID;
    std::uint32_t value = ToPixel(color);
    // The result is set by the write itself, so a clipped pixel reports CLR_INVALID instead of a
    // colour that was not stored.
    ForEachPixel(*dc, SurfaceRect(*dc, x, y, 1, 1), [&](int, int, std::uint32_t& px) {
        px = value;
        result = color & 0xFFFFFF;
    });
    return result;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !rect)
        return FALSE;
    // An empty or reversed rectangle still counts as success. No text record is dropped, since
    // inverted text keeps its shape.
    if (rect->right > rect->left && rect->bottom > rect->top)
        Invert(*dc, SurfaceBox(*dc, rect->left, rect->top, rect->right, rect->bottom));
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    cairo_rectangle_int_t area = SurfaceRect(*dc, x, y, width, height);
    // Corners are put in order because negative extents are allowed and CoverArea is given edges.
    // An inversion hides no text and so is left out.
    if (rop != DSTINVERT && RecordingText())
        CoverArea(*dc, RECT{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)});
    switch (rop) {
    case PATCOPY:
        // A null brush paints nothing, yet the call succeeds.
        if (dc->state.brush->style != BS_NULL)
            Solid(*dc, area, BrushColor(*dc, *dc->state.brush));
        return TRUE;
    case BLACKNESS: Solid(*dc, area, 0); return TRUE;
    case WHITENESS: Solid(*dc, area, RGB(255, 255, 255)); return TRUE;
    case DSTINVERT: Invert(*dc, area); return TRUE;
    // BitBlt and StretchBlt send everything but SRCCOPY here, so operations that combine a source
    // with the destination end as FALSE.
    default: return FALSE;
    }
}

namespace {

// An unscaled opaque copy from another surface of the same format, whose source rectangle lies
// inside its surface: the rows are copied as they are, which is what Cairo's copy does to the
// same pixels (a back buffer put on a window, every paint). False when this does not apply.
bool CopyRows(Dc& dst, int x, int y, int w, int h, Dc& src, int xs, int ys)
{
    const cairo_format_t format = cairo_image_surface_get_format(dst.target);
    // One surface copied onto itself is left to the snapshot in Transfer: its rows may overlap,
    // which memcpy does not allow. Negative extents mean mirroring, which a row copy cannot do.
    if (!DirectDrawing() || src.target == dst.target || w <= 0 || h <= 0 ||
        cairo_image_surface_get_format(src.target) != format || (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32))
        return false;
    const POINT s = src.ToSurface(xs, ys);
    // A source that reaches past its surface has no pixels there to copy; cairo handles that case.
    // The sums are made in 64 bits.
    if (s.x < 0 || s.y < 0 || static_cast<long long>(s.x) + w > cairo_image_surface_get_width(src.target) ||
        static_cast<long long>(s.y) + h > cairo_image_surface_get_height(src.target))
        return false;
    const cairo_rectangle_int_t area = SurfaceRect(dst, x, y, w, h);
    // Wholly off the destination: nothing to draw, but the case is dealt with, so the slower path
    // is not tried.
    if (area.width <= 0 || area.height <= 0)
        return true;
    // Where the surface's edge cut the rectangle, the source moves with it.
    const POINT d = dst.ToSurface(x, y);
    // Drawing still pending on the source has to reach its pixels before they are read directly.
    cairo_surface_flush(src.target);
    const unsigned char* from = cairo_image_surface_get_data(src.target);
    const int fromStride = cairo_image_surface_get_stride(src.target);
    WriteClipped(dst, area, [&](std::uint32_t* row, int py, int l, int right) {
        // With d.x at -10 and s.x at 5, the first visible column 0 reads source column 0 + 10 + 5
        // = 15.
        const auto* source = reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(py - d.y + s.y) * fromStride);
        std::memcpy(row + l, source + (l - d.x + s.x), static_cast<std::size_t>(right - l) * sizeof(std::uint32_t));
    });
    return true;
}

// Paints a source rectangle of `src` scaled onto a destination rectangle of `dst`.
BOOL Transfer(HDC dest, int x, int y, int w, int h, HDC source, int xs, int ys, int ws, int hs,
              double alpha, bool opaqueSource, cairo_filter_t filter)
{
    Dc* dst = LookupDc(dest);
    Dc* src = LookupDc(source);
    // A transfer without extent succeeds if both contexts exist; leaving here also keeps zero
    // divisors out of the scale below.
    if (!dst || !src || w == 0 || h == 0 || ws == 0 || hs == 0)
        return dst && src ? TRUE : FALSE;
    if (w == ws && h == hs && alpha >= 1.0 && opaqueSource && CopyRows(*dst, x, y, w, h, *src, xs, ys)) {
        CopyRecords(*dst, x, y, w, h, *src, xs, ys, ws, hs);
        return TRUE;
    }
    POINT s = src->ToSurface(xs, ys);
    cairo_surface_flush(src->target);
    cairo_surface_t* image = src->target;
    bool copied = false;
    if (image == dst->target) {
        // Overlapping copies within one surface read from a snapshot.
        int sw = cairo_image_surface_get_width(image), sh = cairo_image_surface_get_height(image);
        cairo_surface_t* snap = cairo_image_surface_create(cairo_image_surface_get_format(image), sw, sh);
        cairo_t* c = cairo_create(snap);
        cairo_set_source_surface(c, image, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        image = snap;
        copied = true;
    }
    cairo_t* cr = dst->Prepare();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
    cairo_clip(cr);
    // Origin and scale are set so that a negative extent mirrors: x 100 with w -50 and ws 50
    // scales by -1, placing the source's first column at 100 and running left to 50, the span
    // clipped above.
    cairo_translate(cr, x, y);
    cairo_scale(cr, static_cast<double>(w) / ws, static_cast<double>(h) / hs);
    // Shifts the image so that the source corner falls on the destination corner. `s` is in
    // surface pixels because cairo is handed the whole surface, not the source context.
    cairo_set_source_surface(cr, image, -s.x, -s.y);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    // SOURCE replaces the destination, alpha included; OVER blends with it by the source's alpha.
    cairo_set_operator(cr, opaqueSource ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    // Takes back the clip and scale, which the context's next drawing must not inherit, and lets
    // go of the snapshot as source before it is destroyed.
    cairo_restore(cr);
    if (copied)
        cairo_surface_destroy(image);
    // Records follow once the pixels are in place, on this path as on the row copy.
    CopyRecords(*dst, x, y, w, h, *src, xs, ys, ws, hs);
    return TRUE;
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    if (rop != SRCCOPY)
        return PatBlt(dest, x, y, width, height, rop);
    return Transfer(dest, x, y, width, height, src, xSrc, ySrc, width, height, 1.0, true, CAIRO_FILTER_NEAREST);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop)
{
    Dc* dst = LookupDc(dest);
    if (!dst)
        return FALSE;
    if (rop != SRCCOPY)
        return PatBlt(dest, x, y, width, height, rop);
    // The destination's stretch mode chooses: HALFTONE smooths, the others take the nearest source
    // pixel.
    cairo_filter_t filter = dst->state.stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
    return Transfer(dest, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, 1.0, true, filter);
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, BLENDFUNCTION blend)
{
    // Negative extents are refused here, so AlphaBlend cannot mirror as StretchBlt can.
    if (blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || widthSrc < 0 || heightSrc < 0)
        return FALSE;
    bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    // A constant of 128 becomes an alpha of about 0.502. Only 255 without per-pixel alpha is a
    // plain copy, which Transfer may then do row by row if nothing is scaled.
    return Transfer(dest, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc,
                    blend.SourceConstantAlpha / 255.0, !perPixel && blend.SourceConstantAlpha == 255,
                    CAIRO_FILTER_GOOD);
}
