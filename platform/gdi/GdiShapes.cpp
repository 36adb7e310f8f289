// Rectangles, lines, polygons, ellipses and gradients. Shapes are drawn without antialiasing,
// on pixel centres, so edges land on the pixels Windows would touch: a rectangle covers
// [left, right) x [top, bottom), a line stops before its end point.
#include "DeviceContext.h"

#include <ZarnPlatform/GdiSurface.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace Zarn::Platform::Gdi;

namespace {

using PathFn = std::function<void(cairo_t*)>;

// A width of 0 or less counts as one pixel, so insets, dash lengths and stroke widths taken from
// here are at least 1.
int PenWidth(const Pen& pen)
{
    return std::max(pen.width, 1);
}

// Reads the selected pen without a null check, so a pen must be selected in the context; PS_NULL
// is how "no pen" is expressed.
bool HasPen(const Dc& dc)
{
    return dc.state.pen->style != PS_NULL;
}

bool HasBrush(const Dc& dc)
{
    return dc.state.brush->style != BS_NULL;
}

// Sets every stroke property that the pen decides, because the cairo context keeps its state
// between drawing calls and would otherwise carry over the last pen's settings.
void SetStroke(cairo_t* cr, const Pen& pen)
{
    int w = PenWidth(pen);
    cairo_set_line_width(cr, w);
    // A one-pixel pen gets butt caps, so the stroke does not reach past its end point; wider pens
    // get round ends and joins.
    cairo_set_line_cap(cr, w > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, w > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    // On and off lengths for a pen of width 1. They are multiplied by the width below, so a
    // PS_DASH pen of width 2 draws 36 on and 12 off.
    static const double dash[] = {18, 6};
    static const double dot[] = {3, 3};
    static const double dashDot[] = {9, 6, 3, 6};
    static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const double* pattern = nullptr;
    int count = 0;
    switch (pen.style) {
    case PS_DASH: pattern = dash; count = 2; break;
    case PS_DOT: pattern = dot; count = 2; break;
    case PS_DASHDOT: pattern = dashDot; count = 4; break;
    case PS_DASHDOTDOT: pattern = dashDotDot; count = 6; break;
    default: break;
    }
    if (!pattern) {
        // Solid pens must clear the dash explicitly, or a dashed pen used earlier on this context
        // would still apply.
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    // Sized for the longest pattern, PS_DASHDOTDOT with six entries; a longer pattern needs a
    // larger array.
    double scaled[6];
    for (int i = 0; i < count; ++i)
        scaled[i] = pattern[i] * w;
    cairo_set_dash(cr, scaled, count, 0);
}

// Paints the path as a fill or a stroke under the context's raster operation.
void Paint(Dc& dc, COLORREF color, const PathFn& path, const Pen* strokeWith)
{
    if (dc.state.rop2 == R2_NOP)
        return;
    // The path callback can run twice, once to measure and once to draw, so it must add the same
    // path each time and leave no side effects.
    cairo_t* cr = dc.Prepare();
    auto render = [&](cairo_t* c) {
        cairo_new_path(c);
        path(c);
        if (strokeWith) {
            SetStroke(c, *strokeWith);
            cairo_stroke(c);
        } else {
            // The polygon fill mode matters where an outline crosses itself: WINDING can fill
            // overlaps that the even-odd rule leaves as holes.
            cairo_set_fill_rule(c, dc.state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                    : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(c);
        }
    };
    // A plain copy needs nothing from the destination, so cairo can draw straight onto the target
    // without a mask.
    if (dc.state.rop2 == R2_COPYPEN) {
        SetSourceColor(cr, color);
        render(cr);
        return;
    }
    // Other operations work pixel by pixel, over the shape's bounding box only.
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    if (strokeWith) {
        SetStroke(cr, *strokeWith);
        cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
    } else {
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    }
    // The extents calls leave the path in place, so it is dropped here before the context is used
    // again.
    cairo_new_path(cr);
    // Extents come back in user space, while the mask and the raster operation work on target
    // pixels.
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    int w = cairo_image_surface_get_width(dc.target), h = cairo_image_surface_get_height(dc.target);
    cairo_rectangle_int_t box;
    // The box is widened to whole pixels and cut to the target: x from 2.3 to 7.2 gives box.x 2
    // and width 6. The inner limits of -1 and w + 1 pull in far-off edges before the cast to int;
    // the clamp then brings them to 0 and w.
    box.x = std::clamp(static_cast<int>(std::floor(std::max(x0, -1.0))), 0, w);
    box.y = std::clamp(static_cast<int>(std::floor(std::max(y0, -1.0))), 0, h);
    box.width = std::clamp(static_cast<int>(std::ceil(std::min(x1, w + 1.0))), 0, w) - box.x;
    box.height = std::clamp(static_cast<int>(std::ceil(std::min(y1, h + 1.0))), 0, h) - box.y;
    // The shape lies wholly outside the target or has no area.
    if (box.width <= 0 || box.height <= 0)
        return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, box.width, box.height);
    cairo_t* m = cairo_create(mask);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The mask's pixel (0, 0) stands for target pixel (box.x, box.y), so the same transform is
    // shifted by that amount and the path lands on the same pixels as it would on the target.
    matrix.x0 -= box.x;
    matrix.y0 -= box.y;
    cairo_set_matrix(m, &matrix);
    render(m);
    cairo_destroy(m);
    ApplyRop2(dc, mask, POINT{box.x, box.y}, color);
    cairo_surface_destroy(mask);
}

// Fills [l, r) x [t, b) with a brush or a pen's colour, under the raster operation.
void FillBox(Dc& dc, COLORREF color, int l, int t, int r, int b)
{
    // Reversed edges count as empty here and are not swapped; callers have to order them first.
    if (r <= l || b <= t || dc.state.rop2 == R2_NOP)
        return;
    // A plain copy of a box needs no path. Other operations go through Paint, whose lambda widens
    // to double before subtracting so that far-apart edges do not overflow int.
    if (dc.state.rop2 == R2_COPYPEN)
        FillSolid(dc, RECT{l, t, r, b}, color);
    else
        Paint(dc, color, [&](cairo_t* cr) { cairo_rectangle(cr, l, t, static_cast<double>(r) - l, static_cast<double>(b) - t); }, nullptr);
}

void AddRoundRect(cairo_t* cr, double x, double y, double w, double h, double rx, double ry)
{
    // Radii are held to half the box so that opposite corners meet without overlapping: a width of
    // 10 with rx 8 uses 5. If either radius is zero or less, the corners are square.
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Draws a unit circle arc under a scale of (rx, ry) to get an elliptic corner. The scale is
    // undone before any stroke, since otherwise the pen width would be stretched with it.
    auto corner = [&](double cx, double cy, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
    };
    // Starts without a current point, so no line is drawn from earlier path content to the first
    // arc. The arcs then run clockwise from the top right, and cairo joins each to the next with a
    // straight edge.
    cairo_new_sub_path(cr);
    corner(x + w - rx, y + ry, -M_PI / 2, 0);
    corner(x + w - rx, y + h - ry, 0, M_PI / 2);
    corner(x + rx, y + h - ry, M_PI / 2, M_PI);
    corner(x + rx, y + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A rounded or elliptic box shape, rasterised once with its box's corner at the origin. On
// whole pixels without antialiasing a shape covers the same pixels wherever its box lies, so
// drawing it again is a copy of those pixels: a ladder draws dozens of the same badge a frame.
struct ShapeKey {
    // The key must hold everything that decides which pixels are covered. Colour and position are
    // left out because they are applied when the pixels are copied. A new input to the outline has
    // to be added here, or different shapes would share one entry.
    int width, height;
    double rx, ry;
    bool ellipse, stroke;
    // Also part of a fill's key, because the pen width sets how far the shape is inset from its
    // box.
    int penWidth, penStyle;
    auto operator<=>(const ShapeKey&) const = default;
};

struct ShapePixels {
    cairo_rectangle_int_t box; // relative to the shape's box corner
    // One byte per pixel, 1 where covered, in rows of exactly box.width with no padding.
    std::vector<std::uint8_t> on;
};


// Returns the cached pixels for the key, drawing them on first use. The path must be placed
// relative to the box corner and must match the key, since on a hit it is not run at all.
std::shared_ptr<const ShapePixels> Rasterised(const ShapeKey& key, const PathFn& path, const Pen* strokeWith)
{
    static std::mutex mutex;
    static std::map<ShapeKey, std::shared_ptr<const ShapePixels>> cache;
    // Held while drawing too, so two threads do not rasterise the same key twice. The path
    // callback runs under this lock and must not call back into this function.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    // Bounds the memory by dropping everything at 256 shapes. Callers that still hold a result
    // keep it alive through their shared_ptr.
    if (cache.size() >= 256)
        cache.clear();

    auto outline = [&](cairo_t* cr) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_new_path(cr);
        path(cr);
        if (strokeWith)
            SetStroke(cr, *strokeWith);
    };
    // A one-pixel surface is enough to measure on, because cairo's extents ignore the surface
    // size.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* measure = cairo_create(probe);
    outline(measure);
    double x0, y0, x1, y1;
    if (strokeWith)
        cairo_stroke_extents(measure, &x0, &y0, &x1, &y1);
    else
        cairo_fill_extents(measure, &x0, &y0, &x1, &y1);
    cairo_destroy(measure);
    cairo_surface_destroy(probe);

    auto pixels = std::make_shared<ShapePixels>();
    // One spare pixel is kept on each side of the rounded extents. The corner can be negative: an
    // extent starting at 0.5 gives left = -1, and the translate below moves that column to 0 in
    // the mask.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    pixels->box = {left, top, std::max(0, static_cast<int>(std::ceil(x1)) + 1 - left),
                   std::max(0, static_cast<int>(std::ceil(y1)) + 1 - top)};
    if (pixels->box.width > 0 && pixels->box.height > 0) {
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pixels->box.width, pixels->box.height);
        cairo_t* m = cairo_create(mask);
        cairo_translate(m, -left, -top);
        outline(m);
        if (strokeWith)
            cairo_stroke(m);
        else
            cairo_fill(m);
        cairo_destroy(m);
        // Cairo must finish pending drawing before its pixels are read directly.
        cairo_surface_flush(mask);
        const unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        pixels->on.resize(static_cast<std::size_t>(pixels->box.width) * pixels->box.height);
        for (int y = 0; y < pixels->box.height; ++y)
            for (int x = 0; x < pixels->box.width; ++x)
                pixels->on[static_cast<std::size_t>(y) * pixels->box.width + x] = data[y * stride + x] >= 128;
        cairo_surface_destroy(mask);
    }
    cache.emplace(key, pixels);
    return pixels;
}

// The shape of box (l, t) in `color` under a plain copy, from its rasterised pixels; false when
// the context or the operation needs Cairo's path.
bool CopyShape(Dc& dc, const ShapeKey& key, const PathFn& localPath, const Pen* strokeWith, int l, int t, COLORREF color)
{
    const cairo_format_t format = cairo_image_surface_get_format(dc.target);
    if (!DirectDrawing() || dc.state.rop2 != R2_COPYPEN || (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32))
        return false;
    const std::shared_ptr<const ShapePixels> pixels = Rasterised(key, localPath, strokeWith);
    if (pixels->on.empty())
        return true;
    // The pixels bypass cairo's transform, so the offset is worked out by hand. With origin 100,
    // viewport origin 5, window origin 2, l = 10 and a shape box starting at -1, the copy starts
    // at x = 112.
    const int dx = dc.origin.x + dc.state.viewportOrg.x - dc.state.windowOrg.x;
    const int dy = dc.origin.y + dc.state.viewportOrg.y - dc.state.windowOrg.y;
    cairo_rectangle_int_t at = pixels->box;
    at.x += dx + l;
    at.y += dy + t;
    CopyColourWhere(dc, pixels->on.data(), at, color);
    return true;
}

// Rectangle-like shapes: the interior is filled with the brush, then the outline drawn with
// the pen inside the box. Without a pen the fill is one pixel smaller at the right and bottom.
BOOL BoxShape(HDC hdc, int l, int t, int r, int b, double rx, double ry, bool ellipse)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    bool pen = HasPen(*dc);
    // Half the pen width keeps the stroke inside the box. For a box from 0 to 10, a pen of width 3
    // runs its centre line from 1.5 to 8.5, so the ink covers 0 to 10.
    double inset = pen ? PenWidth(*dc->state.pen) / 2.0 : 0.5;
    double w = static_cast<double>(r) - l - 2 * inset, h = static_cast<double>(b) - t - 2 * inset;
    // The shape with its box's corner at (ox, oy).
    auto shapeAt = [&](cairo_t* cr, double ox, double oy) {
        const double x = ox + inset, y = oy + inset;
        if (ellipse) {
            // A zero scale would put the cairo context into an error state, so a flat ellipse adds
            // no path.
            if (w <= 0 || h <= 0)
                return;
            cairo_save(cr);
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        } else {
            AddRoundRect(cr, x, y, std::max(w, 0.0), std::max(h, 0.0), rx, ry);
        }
    };
    // Two placements of one outline: at the real corner for Paint, and at the origin for the
    // cached pixels, which serve any position.
    auto path = [&](cairo_t* cr) { shapeAt(cr, l, t); };
    auto local = [&](cairo_t* cr) { shapeAt(cr, 0, 0); };
    const int penWidth = pen ? PenWidth(*dc->state.pen) : 0, penStyle = pen ? dc->state.pen->style : PS_NULL;
    if (HasBrush(*dc)) {
        // With a pen the whole box is filled and the outline then covers its edge.
        if (!ellipse && rx <= 0) {
            if (pen)
                FillBox(*dc, BrushColor(*dc, *dc->state.brush), l, t, r, b);
            else
                FillBox(*dc, BrushColor(*dc, *dc->state.brush), l, t, r - 1, b - 1);
        } else {
            const ShapeKey key{r - l, b - t, rx, ry, ellipse, false, penWidth, penStyle};
            if (!CopyShape(*dc, key, local, nullptr, l, t, BrushColor(*dc, *dc->state.brush)))
                Paint(*dc, BrushColor(*dc, *dc->state.brush), path, nullptr);
        }
    }
    // A pen wider than the box makes w or h negative and no outline is drawn. Zero is allowed, so
    // a box one pixel wide still gets its line.
    if (pen && w >= 0 && h >= 0) {
        const ShapeKey key{r - l, b - t, rx, ry, ellipse, true, penWidth, penStyle};
        if (!CopyShape(*dc, key, local, dc->state.pen, l, t, PenColor(*dc)))
            Paint(*dc, PenColor(*dc), path, dc->state.pen);
    }
    return TRUE;
}

// The count must not be negative; both callers have already required at least two points.
std::vector<POINT> Copy(const POINT* points, int count)
{
    return std::vector<POINT>(points, points + count);
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !rect)
        return 0;
    // Windows also takes a system colour index + 1 in place of a brush.
    auto index = reinterpret_cast<std::uintptr_t>(brushHandle);
    COLORREF color;
    // The handle's value is tested before any lookup: a value of 6 means system colour 5. Null
    // falls through to the lookup.
    if (index > 0 && index <= COLOR_MENUBAR + 1) {
        color = GetSysColor(static_cast<int>(index) - 1);
    } else {
        Brush* brush = LookupBrush(brushHandle);
        if (!brush)
            return 0;
        if (brush->style == BS_NULL)
            return 1;
        color = BrushColor(*dc, *brush);
    }
    // A pattern copy: the binary raster operation does not apply.
    FillSolid(*dc, *rect, color);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brushHandle)
{
    Dc* dc = LookupDc(hdc);
    Brush* brush = LookupBrush(brushHandle);
    if (!dc || !rect || !brush)
        return 0;
    if (brush->style == BS_NULL || rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    COLORREF c = BrushColor(*dc, *brush);
    int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    // The top and bottom rows span the full width and the side columns fit between them, so
    // corners are not painted twice. For a box 4 wide and 3 high, the columns cover just row 1.
    FillSolid(*dc, RECT{l, t, r, t + 1}, c);
    FillSolid(*dc, RECT{l, b - 1, r, b}, c);
    FillSolid(*dc, RECT{l, t + 1, l + 1, b - 1}, c);
    FillSolid(*dc, RECT{r - 1, t + 1, r, b - 1}, c);
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return BoxShape(hdc, left, top, right, bottom, 0, 0, false);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    // The arguments are the full size of the corner ellipse, so they are halved to radii; dividing
    // by 2.0 keeps the half of an odd size, such as 3.5 for 7.
    return BoxShape(hdc, left, top, right, bottom, width / 2.0, height / 2.0, false);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return BoxShape(hdc, left, top, right, bottom, 0, 0, true);
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    // The old position is handed out before it is overwritten.
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT point)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !point)
        return FALSE;
    *point = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    Dc* dc = LookupDc(hdc);
    if (!dc)
        return FALSE;
    POINT from = dc->state.position;
    // The position moves even when nothing is drawn, so a chain of calls stays connected with a
    // null pen.
    dc->state.position = POINT{x, y};
    if (!HasPen(*dc) || (from.x == x && from.y == y))
        return TRUE;
    const Pen& pen = *dc->state.pen;
    COLORREF c = PenColor(*dc);
    // Straight one-pixel lines are filled as boxes, which gives exact pixels without stroking.
    bool solidThin = PenWidth(pen) == 1 && (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME);
    if (solidThin && from.y == y) {
        // The end point is not drawn.
        if (from.x < x)
            FillBox(*dc, c, from.x, y, x, y + 1);
        else
            FillBox(*dc, c, x + 1, y, from.x + 1, y + 1);
        return TRUE;
    }
    if (solidThin && from.x == x) {
        if (from.y < y)
            FillBox(*dc, c, x, from.y, x + 1, y);
        else
            FillBox(*dc, c, x, y + 1, x + 1, from.y + 1);
        return TRUE;
    }
    Paint(*dc, c, [&](cairo_t* cr) {
        // Half a pixel moves the line from pixel corners to pixel centres.
        cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
        cairo_line_to(cr, x + 0.5, y + 0.5);
    }, &pen);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    if (!HasPen(*dc))
        return TRUE;
    auto pts = Copy(points, count);
    // The points are stroked as one path, so joins and dashes carry on across the corners. The
    // context's current position is neither used nor changed.
    Paint(*dc, PenColor(*dc), [&](cairo_t* cr) {
        cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
        for (size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
    }, dc->state.pen);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    Dc* dc = LookupDc(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    auto pts = Copy(points, count);
    auto path = [&](cairo_t* cr) {
        cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
        for (size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
        // Joins the last point back to the first, so callers need not repeat it.
        cairo_close_path(cr);
    };
    // The fill goes first so that the outline lies on top of it.
    if (HasBrush(*dc))
        Paint(*dc, BrushColor(*dc, *dc->state.brush), path, nullptr);
    if (HasPen(*dc))
        Paint(*dc, PenColor(*dc), path, dc->state.pen);
    return TRUE;
}

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh,
                  ULONG meshCount, ULONG mode)
{
    Dc* dc = LookupDc(hdc);
    // Just the two rectangle modes are handled; a triangle mesh is refused before anything is
    // drawn.
    if (!dc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return FALSE;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    cairo_t* cr = dc->Prepare();
    for (ULONG i = 0; i < meshCount; ++i) {
        // Indices are checked as each rectangle is reached, so a bad one stops the call with the
        // earlier rectangles already painted.
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        const TRIVERTEX& a = vertices[rects[i].UpperLeft];
        const TRIVERTEX& b = vertices[rects[i].LowerRight];
        double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        if (x1 <= x0 || y1 <= y0)
            continue;
        // The colours belong to the vertices, whichever corner each names.
        bool horizontal = mode == GRADIENT_FILL_RECT_H;
        // Picks the vertex at the left or top end for the first colour stop. In horizontal mode,
        // with a.x = 100 and b.x = 0, b's colour is the one on the left.
        bool aFirst = horizontal ? a.x <= b.x : a.y <= b.y;
        const TRIVERTEX& first = aFirst ? a : b;
        const TRIVERTEX& last = aFirst ? b : a;
        cairo_pattern_t* p = horizontal ? cairo_pattern_create_linear(x0, 0, x1, 0)
                                        : cairo_pattern_create_linear(0, y0, 0, y1);
        // Channels are 16 bits wide, so 65535 maps to 1.0. The vertices' alpha is not read and the
        // fill is opaque.
        cairo_pattern_add_color_stop_rgb(p, 0, first.Red / 65535.0, first.Green / 65535.0, first.Blue / 65535.0);
        cairo_pattern_add_color_stop_rgb(p, 1, last.Red / 65535.0, last.Green / 65535.0, last.Blue / 65535.0);
        cairo_set_source(cr, p);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_fill(cr);
        // The context holds its own reference to the pattern as its source, so releasing this one
        // here is enough.
        cairo_pattern_destroy(p);
    }
    return TRUE;
}
