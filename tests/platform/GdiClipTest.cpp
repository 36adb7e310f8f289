// Clipping: the window manager's clip and origin, clip rectangles and regions of a context,
// and the region operations they are built from.
#include "GdiTestSurface.h"

#include <gtest/gtest.h>

namespace {

// Plays the window manager's part: it builds a child's visible region, hands it over with the
// origin, and checks the result both through the context and in the raw surface.
TEST(GdiClipTest, SurfaceContextDrawsAtItsOriginInsideItsClip)
{
    // A child at (20, 10) of its top-level surface, 30 x 20, partly covered by a sibling.
    HRGN visible = CreateRectRgn(20, 10, 50, 30);
    HRGN sibling = CreateRectRgn(40, 10, 50, 20);
    CombineRgn(visible, visible, sibling, RGN_DIFF);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 40);
    // The region is in surface coordinates, while drawing is relative to the origin, so the
    // context's (0, 0) is surface pixel (20, 10).
    HDC hdc = CreateSurfaceDC(surface, POINT{20, 10}, visible);
    // The regions can go at once; the drawing below is still clipped, so the context does not
    // depend on them.
    DeleteObject(visible);
    DeleteObject(sibling);
    ASSERT_NE(hdc, nullptr);
    EXPECT_TRUE(IsSurfaceDC(hdc));
    EXPECT_FALSE(DeleteDC(hdc)); // not a memory context
    // The fill reaches past the child on every side, so that only the clip limits what gets
    // painted.
    Fill(hdc, -100, -100, 100, 100, kRed);
    EXPECT_EQ(GetPixel(hdc, 0, 0), kRed);
    // (25, 5) is surface (45, 15), inside the area cut out for the sibling.
    EXPECT_EQ(GetPixel(hdc, 25, 5), CLR_INVALID); // under the sibling
    RECT box;
    // The box is in the context's own coordinates and spans the complete 30 x 20 child; the
    // missing corner shows only in the COMPLEXREGION result.
    EXPECT_EQ(GetClipBox(hdc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_TRUE(ReleaseSurfaceDC(hdc));
    // The first release ended the handle, so a second one must fail.
    EXPECT_FALSE(ReleaseSurfaceDC(hdc));

    // cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    auto at = [&](int x, int y) {
        // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
        // The mask drops the top byte, which RGB24 leaves unused.
        auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)
                                                            + y * cairo_image_surface_get_stride(surface));
        return row[x] & 0xFFFFFF;
    };
    EXPECT_EQ(at(20, 10), 0xFF0000u);
    EXPECT_EQ(at(49, 29), 0xFF0000u);
    EXPECT_EQ(at(45, 15), 0u); // the sibling keeps its pixels
    EXPECT_EQ(at(19, 10), 0u);
    EXPECT_EQ(at(50, 29), 0u);
    EXPECT_EQ(at(20, 30), 0u);
    cairo_surface_destroy(surface);
}

TEST(GdiClipTest, ClipRectanglesNarrowAndSaveDcRestores)
{
    TestSurface s(40, 40);
    int saved = SaveDC(s.dc());
    EXPECT_EQ(IntersectClipRect(s.dc(), 10, 10, 30, 30), SIMPLEREGION);
    // Cutting a 10 x 10 hole out of the 20 x 20 clip leaves a frame of 400 - 100 pixels, which is
    // no longer a single rectangle.
    EXPECT_EQ(ExcludeClipRect(s.dc(), 15, 15, 25, 25), COMPLEXREGION);
    Fill(s.dc(), 0, 0, 40, 40, kRed);
    EXPECT_EQ(s.Count(kRed), 400 - 100);
    EXPECT_EQ(s.At(9, 10), kWhite);
    EXPECT_EQ(s.At(10, 10), kRed);
    EXPECT_EQ(s.At(20, 20), kWhite);
    EXPECT_TRUE(PtVisible(s.dc(), 12, 12));
    EXPECT_FALSE(PtVisible(s.dc(), 20, 20));
    ASSERT_TRUE(RestoreDC(s.dc(), saved));
    // Filling all 1600 pixels proves that restoring removed both clip changes.
    Fill(s.dc(), 0, 0, 40, 40, kBlue);
    EXPECT_EQ(s.Count(kBlue), 1600);
    EXPECT_FALSE(RestoreDC(s.dc(), saved)); // already popped
}

TEST(GdiClipTest, SelectClipRgnCopiesTheRegionAndNullRemovesIt)
{
    TestSurface s(40, 40);
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    HRGN second = CreateRectRgn(30, 30, 40, 40);
    CombineRgn(region, region, second, RGN_OR);
    EXPECT_EQ(SelectClipRgn(s.dc(), region), COMPLEXREGION);
    SetRectRgn(region, 0, 0, 40, 40); // the context keeps its own copy
    Fill(s.dc(), 0, 0, 40, 40, kRed);
    // Two separate 10 x 10 squares give 200 pixels; had the later SetRectRgn reached the context,
    // all 1600 would be red.
    EXPECT_EQ(s.Count(kRed), 200);
    EXPECT_EQ(s.At(35, 35), kRed);
    EXPECT_EQ(s.At(20, 20), kWhite);
    // Null removes the clip, leaving the entire surface, a plain rectangle.
    EXPECT_EQ(SelectClipRgn(s.dc(), nullptr), SIMPLEREGION);
    Fill(s.dc(), 0, 0, 40, 40, kRed);
    EXPECT_EQ(s.Count(kRed), 1600);
    DeleteObject(region);
    DeleteObject(second);
}

TEST(GdiClipTest, ClipRectanglesAreLogicalAndRegionsDeviceUnits)
{
    TestSurface s(40, 40);
    SetViewportOrgEx(s.dc(), 10, 10, nullptr);
    IntersectClipRect(s.dc(), 0, 0, 5, 5); // logical: device (10, 10)-(15, 15)
    // With the origin at (10, 10), logical -10..30 is device 0..40, so the fill covers the surface
    // and only the clip holds it to 5 x 5.
    Fill(s.dc(), -10, -10, 30, 30, kRed);
    EXPECT_EQ(s.Count(kRed), 25);
    EXPECT_EQ(s.At(10, 10), kRed);
    HRGN region = CreateRectRgn(0, 0, 5, 5); // device units
    SelectClipRgn(s.dc(), region);
    // The new region replaces the old clip and ignores the viewport origin, so blue lands at
    // device (0, 0) and the earlier red at (10, 10) survives.
    Fill(s.dc(), -10, -10, 30, 30, kBlue);
    EXPECT_EQ(s.At(0, 0), kBlue);
    EXPECT_EQ(s.At(10, 10), kRed);
    DeleteObject(region);
}

TEST(GdiClipTest, CombineRgnModes)
{
    // The flags tell whether the result contains the probe lying only in A, the one only in B, and
    // the one in the overlap.
    struct Case {
        int mode;
        int kind;
        bool inA, inB, inBoth;
    };
    // A = (0,0)-(20,20), B = (10,10)-(30,30); probes at (5,5), (25,25), (15,15).
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, false, false, true},
        {RGN_OR, COMPLEXREGION, true, true, true},
        {RGN_XOR, COMPLEXREGION, true, true, false},
        {RGN_DIFF, COMPLEXREGION, true, false, false},
        {RGN_COPY, SIMPLEREGION, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HRGN a = CreateRectRgn(0, 0, 20, 20);
        HRGN b = CreateRectRgn(10, 10, 30, 30);
        // CombineRgn writes into an existing region, so the destination has to be created first,
        // here as an empty one.
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        // The union of two offset squares is not a rectangle, hence COMPLEXREGION for RGN_OR.
        // RGN_COPY takes A and ignores B.
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind);
        EXPECT_EQ(PtInRegion(d, 5, 5) != 0, c.inA);
        EXPECT_EQ(PtInRegion(d, 25, 25) != 0, c.inB);
        EXPECT_EQ(PtInRegion(d, 15, 15) != 0, c.inBoth);
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(d);
    }
    HRGN empty = CreateRectRgn(5, 5, 5, 5);
    RECT box;
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    // RGN_AND needs two sources; with the second one null the call reports ERROR.
    EXPECT_EQ(CombineRgn(empty, empty, nullptr, RGN_AND), ERROR);
    DeleteObject(empty);
}

} // namespace
