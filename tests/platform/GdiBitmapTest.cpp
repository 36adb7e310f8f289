// Memory contexts and bitmaps, copies between contexts, and PNG images drawn through Graphics.
#include "GdiTestSurface.h"

#include <ZarnPlatform/GdiPlus.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(GdiBitmapTest, MemoryContextDrawsOnItsBitmapAndBitBltCopiesIt)
{
    TestSurface s(60, 40);
    HDC mem = CreateCompatibleDC(s.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(s.dc(), 30, 20);
    BITMAP bm;
    // GetObject returns the number of bytes it wrote, so a full BITMAP is the sign of success.
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 30);
    EXPECT_EQ(bm.bmHeight, 20);
    // The object selected before is kept, to be put back before the context and the bitmap are
    // deleted.
    HGDIOBJ old = SelectObject(mem, bitmap);
    ASSERT_NE(old, nullptr);
    Fill(mem, 0, 0, 30, 20, kBlue);
    Fill(mem, 0, 0, 10, 10, kRed);
    EXPECT_EQ(GetPixel(mem, 30, 0), CLR_INVALID); // outside the bitmap
    ASSERT_TRUE(BitBlt(s.dc(), 5, 5, 30, 20, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(s.At(5, 5), kRed);
    // The red square covers source pixels 0 to 9 and lands at 5 to 14, so 15 is the first blue
    // column. The copy ends at column 5 + 29 = 34 and row 5 + 19 = 24.
    EXPECT_EQ(s.At(14, 14), kRed);
    EXPECT_EQ(s.At(15, 5), kBlue);
    EXPECT_EQ(s.At(34, 24), kBlue);
    EXPECT_EQ(s.At(35, 24), kWhite);
    EXPECT_EQ(s.At(4, 5), kWhite);
    // A part of the bitmap only.
    ASSERT_TRUE(BitBlt(s.dc(), 40, 30, 5, 5, mem, 8, 8, SRCCOPY));
    // The part starts at source (8, 8). Target (41, 31) is therefore source (9, 9), the last red
    // pixel, and (43, 33) is source (11, 11), which is blue.
    EXPECT_EQ(s.At(41, 31), kRed);
    EXPECT_EQ(s.At(43, 33), kBlue);

    // One memory context at a time holds a bitmap.
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected into mem, so the second context is refused it and gets null.
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    DeleteDC(other);

    // Deselecting comes first: a bitmap that is still selected would have its deletion deferred,
    // and the handle check below is about one that is really gone.
    SelectObject(mem, old);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

// Bitmaps small, of a window's size (their pages mapped at once) and larger than that start
// black, are drawn on to their last pixel and give their memory back when deleted.
TEST(GdiBitmapTest, BitmapsOfEverySizeStartBlackAndDraw)
{
    for (SIZE size : {SIZE{30, 20}, SIZE{809, 975}, SIZE{3000, 3000}}) {
        SCOPED_TRACE(size.cx);
        HDC mem = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(mem, size.cx, size.cy);
        ASSERT_NE(bitmap, nullptr);
        HGDIOBJ old = SelectObject(mem, bitmap);
        EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(mem, size.cx - 1, size.cy - 1), RGB(0, 0, 0));
        // The square covers just the last two columns and rows. The pixel at cx - 3 beside it must
        // stay black, which shows that the fill kept to its bounds.
        Fill(mem, size.cx - 2, size.cy - 2, size.cx, size.cy, kRed);
        EXPECT_EQ(GetPixel(mem, size.cx - 1, size.cy - 1), kRed);
        EXPECT_EQ(GetPixel(mem, size.cx - 3, size.cy - 1), RGB(0, 0, 0));
        SelectObject(mem, old);
        EXPECT_TRUE(DeleteDC(mem));
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

// A plain copy from a bitmap, written row by row, leaves every byte of the target as Cairo's copy
// does: through the target's origin, viewport and clip, cut by the target's edge, and (for a
// source reaching past its bitmap, which Cairo draws) whatever lies beyond.
TEST(GdiBitmapTest, ACopyWrittenRowByRowMatchesCairosCopy)
{
    // The first four numbers are the target's place and size, xs and ys the source's corner. The
    // viewport shifts the target further during the copy.
    struct Case {
        int x, y, w, h, xs, ys;
        POINT viewport;
    } cases[] = {
        {5, 4, 30, 20, 0, 0, {0, 0}},
        {-12, 50, 30, 18, 3, 2, {2, 1}},   // cut by the left and bottom edges
        {60, -12, 30, 12, 10, 6, {-3, 4}}, // by the right and top
        {20, 20, 25, 25, 20, 10, {0, 0}},  // the source reaches past its bitmap
        {8, 30, 0, 5, 0, 0, {0, 0}},       // empty
    };
    const RECT clip{3, 2, 70, 58};
    for (const Case& c : cases) {
        // Both targets have the same size, origin and clip. Only the setting for direct drawing
        // differs between them, so a differing pixel can come only from the way of copying.
        TestSurface direct(80, 60, POINT{4, 3}, &clip), drawn(80, 60, POINT{4, 3}, &clip);
        for (TestSurface* s : {&direct, &drawn}) {
            // The setting isn't tied to a surface. It is chosen anew for each target and switched
            // on again after the pair, so that later tests don't inherit the slow path.
            SetDirectDrawingEnabled(s == &direct);
            HDC mem = CreateCompatibleDC(s->dc());
            HBITMAP bitmap = CreateCompatibleBitmap(s->dc(), 40, 30);
            HGDIOBJ old = SelectObject(mem, bitmap);
            // Tiles of 4 x 3 pixels each get a colour of their own; the largest component is 36 *
            // 6 = 216, so none wraps. A copy that is off by a pixel shows at the tiles' edges.
            for (int i = 0; i < 40; i += 4)
                for (int j = 0; j < 30; j += 3)
                    Fill(mem, i, j, i + 4, j + 3, RGB(i * 6, j * 8, (i + j) * 3));
            SetViewportOrgEx(s->dc(), c.viewport.x, c.viewport.y, nullptr);
            EXPECT_TRUE(BitBlt(s->dc(), c.x, c.y, c.w, c.h, mem, c.xs, c.ys, SRCCOPY));
            SetViewportOrgEx(s->dc(), 0, 0, nullptr);
            SelectObject(mem, old);
            DeleteDC(mem);
            DeleteObject(bitmap);
        }
        SetDirectDrawingEnabled(true);
        // Cairo may hold back drawing, so a surface has to be flushed before its bytes are read
        // directly.
        cairo_surface_flush(direct.surface());
        cairo_surface_flush(drawn.surface());
        const unsigned char* a = cairo_image_surface_get_data(direct.surface());
        const unsigned char* b = cairo_image_surface_get_data(drawn.surface());
        // The surfaces agree in size, so one stride serves both.
        const int stride = cairo_image_surface_get_stride(direct.surface());
        // Pixels are compared as four raw bytes, which includes the byte that a colour read
        // through At wouldn't show.
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                differing += std::memcmp(a + y * stride + x * 4, b + y * stride + x * 4, 4) != 0;
        EXPECT_EQ(differing, 0) << "copy to " << c.x << "," << c.y << " of " << c.w << "x" << c.h;
        // Two untouched targets would match as well. A copy that isn't empty must therefore have
        // changed some of the 4800 white pixels.
        if (c.w > 0) {
            EXPECT_LT(direct.Count(kWhite), 80 * 60) << "copy to " << c.x << "," << c.y;
        }
    }
}

TEST(GdiBitmapTest, DeletingAContextReleasesItsBitmap)
{
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, 4, 4);
    SelectObject(mem, bitmap);
    EXPECT_TRUE(DeleteObject(bitmap)); // deferred: still selected
    // Deleting the context ends the last use of the bitmap, and the deletion asked for earlier
    // takes effect: the handle has no type any more.
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 4), nullptr);
    // 2^20 by 2^20 is 2^40 pixels, far more than can be allocated. Like the negative width above,
    // it yields null instead of a bitmap.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 1 << 20, 1 << 20), nullptr);
}

TEST(GdiBitmapTest, StretchBltScalesAndBitBltHandlesOverlap)
{
    TestSurface s(40, 40);
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, 2, 2);
    HGDIOBJ old = SelectObject(mem, bitmap);
    SetPixel(mem, 0, 0, kRed);
    SetPixel(mem, 1, 0, kGreen);
    SetPixel(mem, 0, 1, kBlue);
    SetPixel(mem, 1, 1, kWhite);
    // Each source pixel grows to a block of 4 x 4, so red ends at column 3 and covers exactly 16
    // pixels. Any smoothing between neighbours would lower that count.
    ASSERT_TRUE(StretchBlt(s.dc(), 0, 0, 8, 8, mem, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(s.At(0, 0), kRed);
    EXPECT_EQ(s.At(3, 3), kRed);
    EXPECT_EQ(s.At(4, 0), kGreen);
    EXPECT_EQ(s.At(0, 7), kBlue);
    EXPECT_EQ(s.Count(kRed), 16);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bitmap);

    // Scrolling a surface onto itself by one row.
    TestSurface t(10, 10);
    Fill(t.dc(), 0, 0, 10, 1, kRed);
    Fill(t.dc(), 0, 1, 10, 2, kGreen);
    // Source rows 0 to 8 go to rows 1 to 9 of the same surface. Copied downwards without care for
    // the overlap, the red row would be read again after being written and fill everything;
    // instead row 2 gets the old green row 1.
    ASSERT_TRUE(BitBlt(t.dc(), 0, 1, 10, 9, t.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(t.At(0, 0), kRed);
    EXPECT_EQ(t.At(0, 1), kRed);
    EXPECT_EQ(t.At(0, 2), kGreen);
    EXPECT_EQ(t.At(0, 3), kWhite);
}

TEST(GdiBitmapTest, AlphaBlendMixesByConstantAlpha)
{
    TestSurface s(20, 20);
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, 4, 4);
    HGDIOBJ old = SelectObject(mem, bitmap);
    Fill(mem, 0, 0, 4, 4, kRed);
    // The third value is the constant alpha. Red at 128/255 over white keeps red at 255 and leaves
    // green and blue at 255 - 128 = 127, give or take rounding.
    BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(AlphaBlend(s.dc(), 0, 0, 8, 8, mem, 0, 0, 4, 4, half));
    COLORREF c = s.At(4, 4);
    EXPECT_EQ(GetRValue(c), 255);
    EXPECT_NEAR(GetGValue(c), 127, 2);
    EXPECT_NEAR(GetBValue(c), 127, 2);
    // The 4 x 4 source is stretched to 8 x 8, so (8, 8) is the first pixel outside.
    EXPECT_EQ(s.At(8, 8), kWhite);
    BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
    ASSERT_TRUE(AlphaBlend(s.dc(), 10, 10, 4, 4, mem, 0, 0, 4, 4, opaque));
    EXPECT_EQ(s.At(12, 12), kRed);
    // The operation 1 isn't AC_SRC_OVER, which is 0, and the call must refuse it.
    BLENDFUNCTION wrongOp{1, 0, 255, 0};
    EXPECT_FALSE(AlphaBlend(s.dc(), 0, 0, 4, 4, mem, 0, 0, 4, 4, wrongOp));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bitmap);
}

// A PNG of 4 x 2 pixels: opaque red on the left half, blue at half alpha on the right.
std::string WriteTestPng()
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
    cairo_t* cr = cairo_create(image);
    // The SOURCE operator stores the colour with its alpha as given, in place of blending it with
    // what is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 2, 0, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The name is fixed, so each call overwrites the same file in the test's temporary directory.
    std::string path = ::testing::TempDir() + "gdi_bitmap_test.png";
    cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
    return path;
}

TEST(GdiBitmapTest, PngImageIsDrawnScaledWithAlpha)
{
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(WriteTestPng().c_str()));
    ASSERT_EQ(image->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(image->GetWidth(), 4u);
    EXPECT_EQ(image->GetHeight(), 2u);

    TestSurface s(60, 40);
    Gdiplus::Graphics g(s.dc());
    // The image grows tenfold and its halves meet at x = 20. Columns 5 and 35 are well away from
    // that seam, where scaling may mix the two.
    ASSERT_EQ(g.DrawImage(image.get(), Gdiplus::Rect(0, 0, 40, 20)), Gdiplus::Ok);
    EXPECT_EQ(s.At(5, 10), kRed);
    // Blue at half alpha over white leaves about 255 / 2 of red and green, while blue stays full.
    COLORREF blended = s.At(35, 10);
    EXPECT_NEAR(GetRValue(blended), 128, 3);
    EXPECT_NEAR(GetGValue(blended), 128, 3);
    EXPECT_EQ(GetBValue(blended), 255);
    EXPECT_EQ(s.At(41, 10), kWhite);
    EXPECT_EQ(s.At(5, 21), kWhite);

    // A source part (one state of a strip) scaled, without its neighbour bleeding in.
    ASSERT_EQ(g.DrawImage(image.get(), Gdiplus::Rect(0, 25, 20, 10), 2, 0, 2, 2, Gdiplus::UnitPixel), Gdiplus::Ok);
    // Column 0 borders on the red half of the image. Had red been mixed in there, blue would fall
    // below 255.
    for (int x = 0; x < 20; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(GetBValue(s.At(x, 30)), 255);
        EXPECT_NEAR(GetRValue(s.At(x, 30)), 128, 3);
    }
}

TEST(GdiBitmapTest, MissingImageReportsItsStatus)
{
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile("/nonexistent/skin.png"));
    // A failed load still returns an object, which the caller owns and asks for its status.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetLastStatus(), Gdiplus::FileNotFound);
    EXPECT_EQ(image->GetWidth(), 0u);
    TestSurface s(10, 10);
    Gdiplus::Graphics g(s.dc());
    // An image that failed to load and a null pointer are told apart by their status, and neither
    // draws: all 10 x 10 pixels stay white.
    EXPECT_EQ(g.DrawImage(image.get(), 0, 0), Gdiplus::WrongState);
    EXPECT_EQ(g.DrawImage(nullptr, 0, 0), Gdiplus::InvalidParameter);
    EXPECT_EQ(s.Count(kWhite), 100);
}

} // namespace
