// Shapes on a small image surface, checked pixel by pixel: the pixels Windows would touch.
#include "GdiTestSurface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Selects an object for the life of the guard and deletes it afterwards.
class Selected {
public:
    // The context must outlive the guard, so the guard is declared after its surface. Guards on
    // one context are undone in reverse order, each putting back what it found.
    Selected(HDC hdc, HGDIOBJ object) : m_hdc(hdc), m_object(object), m_old(SelectObject(hdc, object)) {}
    ~Selected()
    {
        // The old object goes back first, since deleting one that is still selected would only be
        // deferred.
        SelectObject(m_hdc, m_old);
        DeleteObject(m_object);
    }

private:
    HDC m_hdc;
    HGDIOBJ m_object;
    HGDIOBJ m_old;
};

TEST(GdiShapeTest, FillRectCoversLeftTopButNotRightBottom)
{
    TestSurface s(64, 48);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT rc{10, 5, 20, 15};
    ASSERT_TRUE(FillRect(s.dc(), &rc, red));
    EXPECT_EQ(s.At(10, 5), kRed);
    EXPECT_EQ(s.At(19, 14), kRed);
    EXPECT_EQ(s.At(20, 14), kWhite);
    EXPECT_EQ(s.At(19, 15), kWhite);
    EXPECT_EQ(s.At(9, 5), kWhite);
    // The sides are 20 - 10 and 15 - 5, hence 100 pixels.
    EXPECT_EQ(s.Count(kRed), 100);
    // A system colour index + 1 stands for its brush.
    RECT small{0, 0, 2, 2};
    FillRect(s.dc(), &small, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(s.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
    DeleteObject(red);
}

TEST(GdiShapeTest, ExtremeCoordinatesAreCutToTheSurface)
{
    // The origin puts logical (0, 0) on surface pixel (4, 4). Drawing calls take logical
    // coordinates, while At reads surface pixels.
    TestSurface s(16, 16, POINT{4, 4});
    HBRUSH red = CreateSolidBrush(kRed);
    // The width of this rectangle doesn't fit in an int, and adding the origin to its right edge
    // would overflow. It still has to cover all 16 x 16 pixels.
    RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_TRUE(FillRect(s.dc(), &huge, red));
    EXPECT_EQ(s.Count(kRed), 256);
    // With the origin added this is surface pixels 2 to 4 each way, nine in all. Red (255, 0, 0)
    // inverts to (0, 255, 255), and (5, 5) lies just outside.
    RECT corner{-2, -2, 1, 1};
    EXPECT_TRUE(InvertRect(s.dc(), &corner));
    EXPECT_EQ(s.At(4, 4), RGB(0, 255, 255));
    EXPECT_EQ(s.At(5, 5), kRed);
    RECT inverted{10, 10, 2, 2}; // empty: nothing happens
    EXPECT_TRUE(InvertRect(s.dc(), &inverted));
    EXPECT_TRUE(FillRect(s.dc(), &inverted, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    // Only the nine inverted pixels are missing; the two calls with the empty rectangle have
    // changed nothing.
    EXPECT_EQ(s.Count(kRed), 256 - 9);
    EXPECT_EQ(GetPixel(s.dc(), INT32_MAX, INT32_MIN), CLR_INVALID);
    DeleteObject(red);
}

TEST(GdiShapeTest, FrameRectDrawsOnePixelInsideTheRectangle)
{
    TestSurface s(40, 40);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT rc{5, 5, 15, 12};
    FrameRect(s.dc(), &rc, blue);
    EXPECT_EQ(s.At(5, 5), kBlue);
    EXPECT_EQ(s.At(14, 11), kBlue);
    EXPECT_EQ(s.At(10, 8), kWhite);
    EXPECT_EQ(s.At(15, 11), kWhite);
    // The box is 10 wide and 7 high: two full rows of 10, and two columns of 5 once the corners
    // are counted with the rows.
    EXPECT_EQ(s.Count(kBlue), 2 * 10 + 2 * 5);
    DeleteObject(blue);
}

TEST(GdiShapeTest, RectangleOutlinesWithPenAndFillsWithBrush)
{
    TestSurface s(40, 40);
    {
        // The inner block ends both guards before the checks, so the pen and brush are deselected
        // and deleted by then.
        Selected pen(s.dc(), CreatePen(PS_SOLID, 1, kBlue));
        Selected brush(s.dc(), CreateSolidBrush(kRed));
        Rectangle(s.dc(), 10, 10, 20, 20);
    }
    EXPECT_EQ(s.At(10, 10), kBlue);
    EXPECT_EQ(s.At(19, 19), kBlue);
    EXPECT_EQ(s.At(15, 19), kBlue);
    EXPECT_EQ(s.At(15, 15), kRed);
    EXPECT_EQ(s.At(20, 20), kWhite);
    // The outline of a 10 x 10 box is 4 * 10 - 4 = 36 pixels, which leaves 8 x 8 = 64 for the
    // brush.
    EXPECT_EQ(s.Count(kBlue), 36);
    EXPECT_EQ(s.Count(kRed), 64);
}

TEST(GdiShapeTest, NullPenAndHollowBrush)
{
    TestSurface s(40, 40);
    {
        // Without a pen the filled area loses its right and bottom pixel.
        Selected brush(s.dc(), CreateSolidBrush(kRed));
        // Stock objects are selected without a guard, because they needn't be deleted. This pen
        // stays selected after the block, until BLACK_PEN replaces it.
        SelectObject(s.dc(), GetStockObject(NULL_PEN));
        Rectangle(s.dc(), 0, 0, 10, 10);
    }
    // The box of 10 x 10 shrinks to 9 x 9.
    EXPECT_EQ(s.Count(kRed), 81);
    SelectObject(s.dc(), GetStockObject(BLACK_PEN));
    SelectObject(s.dc(), GetStockObject(NULL_BRUSH));
    RoundRect(s.dc(), 20, 20, 35, 35, 5, 5);
    EXPECT_EQ(s.At(27, 27), kWhite);
    EXPECT_EQ(s.At(27, 20), kBlack);
    EXPECT_EQ(s.At(20, 20), kWhite); // the corner is rounded off
}

TEST(GdiShapeTest, LinesStopBeforeTheirEndPoint)
{
    TestSurface s(40, 40);
    // Here first and last are the outermost pixels that must be drawn, and beyond is the end point
    // itself, which must stay white.
    struct Case {
        POINT from, to;
        int count;
        POINT first, last, beyond;
    };
    const Case cases[] = {
        {{5, 5}, {15, 5}, 10, {5, 5}, {14, 5}, {15, 5}},
        {{15, 8}, {5, 8}, 10, {15, 8}, {6, 8}, {5, 8}},
        {{3, 10}, {3, 30}, 20, {3, 10}, {3, 29}, {3, 30}},
    };
    for (const Case& c : cases) {
        // The trace packs the start into one number: (5, 5) shows as 505.
        SCOPED_TRACE(c.from.x * 100 + c.from.y);
        TestSurface t(40, 40);
        MoveToEx(t.dc(), c.from.x, c.from.y, nullptr);
        LineTo(t.dc(), c.to.x, c.to.y);
        EXPECT_EQ(t.Count(kBlack), c.count);
        EXPECT_EQ(t.At(c.first.x, c.first.y), kBlack);
        EXPECT_EQ(t.At(c.last.x, c.last.y), kBlack);
        EXPECT_EQ(t.At(c.beyond.x, c.beyond.y), kWhite);
        // The current position still moves to the full end point, though that pixel isn't drawn. A
        // following LineTo starts there, so joined lines leave no gap.
        POINT p;
        GetCurrentPositionEx(t.dc(), &p);
        EXPECT_EQ(p.x, c.to.x);
        EXPECT_EQ(p.y, c.to.y);
    }
}

TEST(GdiShapeTest, PenStylesAndWidths)
{
    // Draws one horizontal line across a fresh surface and returns two measures: the red pixels
    // along row 10, and the red rows at column 50, which is the line's thickness there.
    auto line = [](int style, int width) {
        TestSurface s(200, 20);
        Selected pen(s.dc(), CreatePen(style, width, kRed));
        MoveToEx(s.dc(), 0, 10, nullptr);
        LineTo(s.dc(), 200, 10);
        int covered = 0, rows = 0;
        for (int x = 0; x < 200; ++x)
            covered += s.At(x, 10) == kRed;
        for (int y = 0; y < 20; ++y)
            rows += s.At(50, y) == kRed;
        return std::pair{covered, rows};
    };
    EXPECT_EQ(line(PS_SOLID, 1).first, 200);
    auto dash = line(PS_DASH, 1).first;
    auto dot = line(PS_DOT, 1).first;
    // Broken lines are checked by share, not by exact pattern: of 200 pixels a dashed line covers
    // between 60 and 90 percent, a dotted one between 35 and 65.
    EXPECT_GT(dash, 120);
    EXPECT_LT(dash, 180);
    EXPECT_GT(dot, 70);
    EXPECT_LT(dot, 130);
    EXPECT_EQ(line(PS_NULL, 1).first, 0);
    EXPECT_EQ(line(PS_SOLID, 3).second, 3);
}

TEST(GdiShapeTest, EllipseAndPolygonFillTheirInside)
{
    TestSurface s(60, 60);
    {
        Selected brush(s.dc(), CreateSolidBrush(kGreen));
        Selected pen(s.dc(), CreatePen(PS_SOLID, 1, kBlue));
        Ellipse(s.dc(), 0, 0, 30, 20);
        const POINT triangle[] = {{35, 50}, {55, 50}, {45, 35}};
        // Polygon closes the figure itself, so three points are enough. Its base runs along y =
        // 50, where the pen's blue is expected.
        Polygon(s.dc(), triangle, 3);
    }
    EXPECT_EQ(s.At(15, 10), kGreen);
    // The pixel (1, 1) is inside the ellipse's box but outside its curve, as (36, 37) is for the
    // triangle. Both show that the shape and not its box is filled.
    EXPECT_EQ(s.At(1, 1), kWhite);
    EXPECT_EQ(s.At(15, 0), kBlue);
    EXPECT_EQ(s.At(45, 46), kGreen);
    EXPECT_EQ(s.At(36, 37), kWhite);
    EXPECT_EQ(s.At(45, 50), kBlue);
}

TEST(GdiShapeTest, GradientFillRunsBetweenItsCornerColours)
{
    TestSurface s(100, 100);
    TRIVERTEX v[2];
    // A vertex holds x, y and then red, green, blue and alpha in 16 bits each. The high byte
    // counts for the pixel, so 0xFF00 is 255.
    v[0] = TRIVERTEX{0, 0, 0xFF00, 0, 0, 0};
    v[1] = TRIVERTEX{100, 50, 0, 0, 0xFF00, 0};
    // The two numbers are indices into v, for the upper left and the lower right corner. The same
    // pair serves the second fill, since v is overwritten in between.
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(s.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    v[0] = TRIVERTEX{0, 50, 0, 0xFF00, 0, 0};
    v[1] = TRIVERTEX{100, 100, 0, 0xFF00, 0, 0};
    ASSERT_TRUE(GradientFill(s.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    COLORREF left = s.At(0, 10), middle = s.At(50, 10), right = s.At(99, 10);
    EXPECT_GT(GetRValue(left), 240);
    EXPECT_GT(GetBValue(right), 240);
    // Column 50 of 100 is halfway, where red has fallen and blue has risen to about 128.
    EXPECT_NEAR(GetRValue(middle), 128, 8);
    EXPECT_NEAR(GetBValue(middle), 128, 8);
    EXPECT_EQ(GetRValue(s.At(0, 49)), GetRValue(left)); // horizontal: equal down a column
    // Equal ends give one colour.
    EXPECT_EQ(s.At(0, 50), RGB(0, 255, 0));
    EXPECT_EQ(s.At(99, 99), RGB(0, 255, 0));
    // An index outside the vertices is refused.
    GRADIENT_RECT bad{0, 2};
    // Only v[0] and v[1] exist, so index 2 is just past the end.
    EXPECT_FALSE(GradientFill(s.dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

TEST(GdiShapeTest, NotXorPenInvertsAndRestores)
{
    TestSurface s(20, 20);
    RECT half{0, 0, 20, 10};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(s.dc(), &half, black);
    SetROP2(s.dc(), R2_NOTXORPEN);
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    Selected brush(s.dc(), CreateSolidBrush(RGB(0x30, 0x60, 0x90)));
    // Without a pen the last column and row are lost, so a box of 21 is needed to cover the 20
    // pixels each way.
    Rectangle(s.dc(), 0, 0, 21, 21);
    // ~(P ^ D): over white the pen colour, over black its inverse.
    EXPECT_EQ(s.At(5, 15), RGB(0x30, 0x60, 0x90));
    EXPECT_EQ(s.At(5, 5), RGB(0xCF, 0x9F, 0x6F));
    // Drawing the same shape twice gives back the destination: ~(P ^ ~(P ^ D)) = D. That is how a
    // rubber band is removed without saving what was under it.
    Rectangle(s.dc(), 0, 0, 21, 21);
    EXPECT_EQ(s.At(5, 15), kWhite);
    EXPECT_EQ(s.At(5, 5), kBlack);
    // FillRect copies its brush whatever the raster operation.
    HBRUSH red = CreateSolidBrush(kRed);
    // R2_NOTXORPEN is still set here, so plain red shows that the fill ignored it.
    FillRect(s.dc(), &half, red);
    EXPECT_EQ(s.At(5, 5), kRed);
    DeleteObject(red);
}

TEST(GdiShapeTest, BinaryRasterOperationsCombinePenAndDestination)
{
    // 0xF0 and 0xCC together hold all four pairings of a pen bit with a destination bit, so the
    // first component alone tells the operations apart: AND gives 0xC0, OR 0xFC, XOR 0x3C and pen
    // AND NOT destination 0x30.
    constexpr COLORREF pen = RGB(0xF0, 0x0F, 0x55), dest = RGB(0xCC, 0xCC, 0x0F);
    struct Case {
        int rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {R2_BLACK, RGB(0, 0, 0)},
        {R2_WHITE, RGB(0xFF, 0xFF, 0xFF)},
        {R2_NOP, dest},
        {R2_NOT, RGB(0x33, 0x33, 0xF0)},
        {R2_COPYPEN, pen},
        {R2_NOTCOPYPEN, RGB(0x0F, 0xF0, 0xAA)},
        {R2_XORPEN, RGB(0x3C, 0xC3, 0x5A)},
        {R2_NOTXORPEN, RGB(0xC3, 0x3C, 0xA5)},
        {R2_MASKPEN, RGB(0xC0, 0x0C, 0x05)},
        {R2_MERGEPEN, RGB(0xFC, 0xCF, 0x5F)},
        {R2_MASKPENNOT, RGB(0x30, 0x03, 0x50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        // A fresh surface for each case keeps one raster operation from carrying over to the next,
        // whose background has to be plain.
        TestSurface s(20, 4);
        HBRUSH back = CreateSolidBrush(dest);
        RECT all{0, 0, 20, 4};
        FillRect(s.dc(), &all, back);
        // FillRect doesn't leave the brush selected, so it can be deleted at once.
        DeleteObject(back);
        Selected line(s.dc(), CreatePen(PS_SOLID, 1, pen));
        SetROP2(s.dc(), c.rop);
        MoveToEx(s.dc(), 2, 1, nullptr);
        // The line covers columns 2 to 11 of row 1. Row 2 is checked as well, since a pen of width
        // 1 must not touch it.
        LineTo(s.dc(), 12, 1);
        EXPECT_EQ(s.At(5, 1), c.expected);
        EXPECT_EQ(s.At(12, 1), dest); // the end point stays
        EXPECT_EQ(s.At(5, 2), dest);
    }
}

TEST(GdiShapeTest, DeletingASelectedObjectWaitsUntilItIsDeselected)
{
    TestSurface s(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(s.dc(), red);
    EXPECT_TRUE(DeleteObject(red));
    // Still drawable through the context that holds it, but gone as a handle.
    Rectangle(s.dc(), 0, 0, 10, 10);
    EXPECT_EQ(s.At(5, 5), kRed);
    RECT rc{0, 0, 1, 1};
    // The deleted brush still draws through its selection, but passing the handle to a call is
    // refused.
    EXPECT_FALSE(FillRect(s.dc(), &rc, red));
    // Deselecting still returns the old handle. It is also the moment when the deferred deletion
    // is completed, after which the handle has no type and can't be deleted again.
    EXPECT_EQ(SelectObject(s.dc(), old), red);
    EXPECT_EQ(GetObjectType(red), 0u);
    EXPECT_FALSE(DeleteObject(red));
    // Stock objects are never deleted.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    // Deleting a stock object reports success, yet the object remains usable.
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
}

TEST(GdiShapeTest, ObjectsReportWhatTheyWereMadeOf)
{
    HPEN pen = CreatePen(PS_DASH, 2, kBlue);
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, kBlue);
    LOGFONT in;
    in.lfHeight = -15;
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    std::snprintf(in.lfFaceName, sizeof in.lfFaceName, "%s", "微软雅黑");
    HFONT font = CreateFontIndirect(&in);
    LOGFONT out;
    ASSERT_EQ(GetObject(font, sizeof out, &out), static_cast<int>(sizeof out));
    EXPECT_EQ(out.lfHeight, -15);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_STREQ(out.lfFaceName, "微软雅黑");
    EXPECT_EQ(GetObject(font, 4, &out), 0); // too small a buffer

    // A face name is kept to 31 code points, never cut inside one.
    std::string longFace;
    // Each character takes three bytes in UTF-8, so the name is 120 bytes long.
    for (int i = 0; i < 40; ++i)
        longFace += "宋";
    std::snprintf(in.lfFaceName, sizeof in.lfFaceName, "%s", longFace.c_str());
    HFONT longFont = CreateFontIndirect(&in);
    GetObject(longFont, sizeof out, &out);
    // The limit counts code points: 31 characters are 93 bytes. A cut at 31 bytes would fall
    // inside the eleventh character.
    EXPECT_EQ(std::string(out.lfFaceName), longFace.substr(0, 31 * 3));
    DeleteObject(longFont);
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    DeleteObject(pen);
    DeleteObject(font);
}

} // namespace

// A rounded rectangle or an ellipse drawn again from its rasterised pixels covers exactly the
// pixels Cairo's path gives, wherever its box lies, through an origin, a clip and pens of
// several widths and styles.
TEST(GdiShapeTest, ShapesCopiedFromTheirPixelsMatchTheirPath)
{
    // The corner applies to rounded rectangles only and is 0 for ellipses. Without a brush the
    // inside is left hollow.
    struct Case {
        bool ellipse;
        int width, height, corner;
        int penStyle, penWidth;
        bool brush;
    } cases[] = {
        {false, 19, 19, 5, PS_SOLID, 1, false}, // the ladder's depth badge
        {false, 40, 22, 9, PS_SOLID, 3, true},
        {false, 30, 30, 30, PS_DASH, 1, true},
        {true, 17, 11, 0, PS_SOLID, 1, true},
        {true, 25, 25, 0, PS_NULL, 1, true},
        {true, 9, 31, 0, PS_DOT, 2, false},
    };
    const RECT clip{3, 2, 110, 70};
    for (const Case& c : cases) {
        // Both surfaces get the same calls in the same order and differ only in whether direct
        // drawing is enabled. The cached one is then measured against Cairo's own path.
        TestSurface cached(120, 80, POINT{4, 3}, &clip), drawn(120, 80, POINT{4, 3}, &clip);
        for (TestSurface* s : {&cached, &drawn}) {
            SetDirectDrawingEnabled(s == &cached);
            HDC dc = s->dc();
            HPEN pen = CreatePen(c.penStyle, c.penWidth, kRed);
            // The hollow brush is a stock object, so it is borrowed. That is why the brush is
            // deleted below only if the case made one.
            HBRUSH brush = c.brush ? CreateSolidBrush(kBlue) : static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
            HGDIOBJ oldPen = SelectObject(dc, pen);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            // The viewport is not reset, because both surfaces end with the case.
            SetViewportOrgEx(dc, 2, 1, nullptr);
            // At many places, some cut by the clip or the surface's edge.
            for (int x = -12; x < 110; x += 23)
                for (int y = -9; y < 75; y += 17) {
                    // Six columns by five rows make 30 drawings of the same shape. The first, at
                    // (-12, -9), is already cut by the surface's edge, so a copy kept from it must
                    // still be right where the whole shape shows. Shapes larger than the steps of
                    // 23 and 17 also overlap their neighbours.
                    if (c.ellipse)
                        Ellipse(dc, x, y, x + c.width, y + c.height);
                    else
                        RoundRect(dc, x, y, x + c.width, y + c.height, c.corner, c.corner);
                }
            // Both old objects go back before the deletions, which would otherwise be deferred
            // while the context holds the pen and brush.
            SelectObject(dc, oldBrush);
            SelectObject(dc, oldPen);
            DeleteObject(pen);
            if (c.brush)
                DeleteObject(brush);
        }
        // Direct drawing is switched on again for whatever runs next, as the setting outlasts
        // these surfaces.
        SetDirectDrawingEnabled(true);
        int differing = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                differing += cached.At(x, y) != drawn.At(x, y);
        EXPECT_EQ(differing, 0) << (c.ellipse ? "ellipse " : "round rect ") << c.width << "x" << c.height;
        // Two blank surfaces would match too, so some pixel of the pen's or the brush's pure
        // colour has to be there.
        EXPECT_GT(cached.Count(kRed) + cached.Count(kBlue), 0);
    }
}
