// Text on a small image surface: where DrawText puts it, how it is measured, wrapped,
// shortened and clipped, and what font heights and weights do.
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/GdiSurface.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kAll{0, 0, 240, 100};

bool IsEmpty(const RECT& r)
{
    // An inverted rectangle counts as empty too. Ink depends on that, because the box it returns
    // when it finds nothing has its right below its left.
    return r.right <= r.left || r.bottom <= r.top;
}


// Gives each test its own 240 x 100 white surface, a context on it and a 14 pixel font. Colours,
// alignment, clip and background mode set on the context end with the test. The switches for the
// layout cache, text runs and direct drawing take no context, so the tests that turn one off turn
// it on again.
class GdiTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kAll.right, kAll.bottom);
        // The origin is the surface's own corner and there is no clip, so context coordinates in
        // the tests are surface pixels.
        hdc = CreateSurfaceDC(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
        Clear();
        // A negative height asks for the size of the characters themselves, without the internal
        // leading; a positive one would ask for the height of the whole line.
        font = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
        SelectObject(hdc, font);
        // Transparent mode leaves the background behind the glyphs alone. Tests that want it
        // painted switch to OPAQUE themselves.
        SetBkMode(hdc, TRANSPARENT);
    }
    void TearDown() override
    {
        // The context goes first: it still has the font selected and still draws on the surface,
        // so both must outlive it.
        ReleaseSurfaceDC(hdc);
        DeleteObject(font);
        cairo_surface_destroy(surface);
    }
    // Uses the context like any other drawing, so it is subject to whatever clip region is
    // selected at the time.
    void Clear() { FillRect(hdc, &kAll, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); }

    // The bounding box of the pixels that are not white; empty when there are none.
    RECT Ink(const RECT& area = kAll) const
    {
        // Starts inside out so that the first pixel found sets all four sides. For the whole
        // surface that is {240, 100, 0, 0}, which IsEmpty reports as empty if nothing is found.
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (GetPixel(hdc, x, y) != kWhite) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // Right and bottom are exclusive, as in any RECT, hence the + 1. A single
                    // pixel at (12, 7) gives {12, 7, 13, 8}.
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    // A row by row copy of the whole surface, 24000 colours, taken so that two drawings can be
    // compared exactly after the first has been cleared.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> all;
        for (int y = 0; y < kAll.bottom; ++y)
            for (int x = 0; x < kAll.right; ++x)
                all.push_back(GetPixel(hdc, x, y));
        return all;
    }
    // Counts whatever is not exactly white, so faint antialiased edges and coloured backgrounds
    // count as well as black strokes.
    int DarkPixels() const
    {
        int n = 0;
        for (int y = 0; y < kAll.bottom; ++y)
            for (int x = 0; x < kAll.right; ++x)
                n += GetPixel(hdc, x, y) != kWhite;
        return n;
    }
    // Measures without painting and returns the adjusted rectangle. The caller's rectangle is a
    // copy, and with the default one at 0, 0 the right and bottom of the result are directly the
    // width and height of the text.
    RECT Calc(const char* text, UINT format, RECT rc = RECT{0, 0, 0, 0})
    {
        DrawText(hdc, text, -1, &rc, format | DT_CALCRECT);
        return rc;
    }

    cairo_surface_t* surface = nullptr;
    HDC hdc = nullptr;
    HFONT font = nullptr;
};

TEST_F(GdiTextTest, DrawTextPlacesTextByItsFormat)
{
    const RECT rc{20, 10, 220, 90};
    // The middle of the rectangle is (120, 50); centred text is compared with that point.
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    struct Case {
        UINT format;
        char h; // l, c, r
        char v; // t, c, b
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP, 'l', 't'},          {DT_CENTER | DT_TOP, 'c', 't'},
        {DT_RIGHT | DT_TOP, 'r', 't'},         {DT_LEFT | DT_VCENTER, 'l', 'c'},
        {DT_CENTER | DT_VCENTER, 'c', 'c'},    {DT_RIGHT | DT_BOTTOM, 'r', 'b'},
        {DT_CENTER | DT_BOTTOM, 'c', 'b'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Without this the ink box would span the text of the earlier cases as well.
        Clear();
        RECT r = rc;
        DrawText(hdc, "买入3520", -1, &r, c.format | DT_SINGLELINE);
        RECT ink = Ink();
        // Stops here if nothing was drawn, since the inside out box would give meaningless
        // distances below.
        ASSERT_FALSE(IsEmpty(ink));
        // Glyphs sit a few pixels inside their line box.
        int horizontal = c.h == 'l' ? ink.left - rc.left
                       : c.h == 'r' ? rc.right - ink.right
                                    : std::abs((ink.left + ink.right) / 2 - cx);
        int vertical = c.v == 't' ? ink.top - rc.top
                     : c.v == 'b' ? rc.bottom - ink.bottom
                                  : std::abs((ink.top + ink.bottom) / 2 - cy);
        // The distances are measured inwards from the edge the format names, so a negative one
        // means the text sticks out of the rectangle. For centred text it is the distance between
        // the two middles, rounded to whole pixels.
        EXPECT_GE(horizontal, 0);
        EXPECT_LE(horizontal, 3);
        EXPECT_GE(vertical, 0);
        // The vertical limit is looser because a line box keeps room above and below these glyphs
        // for accents and descenders.
        EXPECT_LE(vertical, 6);
    }
}

TEST_F(GdiTextTest, CalcRectMeasuresWithoutDrawing)
{
    SIZE extent;
    // The count is 6 because it is in characters, two Han and four digits, not in the bytes of the
    // UTF-8 string.
    ASSERT_TRUE(GetTextExtentPoint32(hdc, "买入3520", 6, &extent));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    // A rectangle of one pixel away from the origin: the size that comes back cannot be the one
    // passed in, and the centring flags must not move its left and top.
    RECT rc{5, 7, 6, 8};
    int height = DrawText(hdc, "买入3520", -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 7);
    EXPECT_EQ(rc.right - rc.left, extent.cx);
    EXPECT_EQ(rc.bottom - rc.top, tm.tmHeight);
    EXPECT_EQ(height, tm.tmHeight);
    EXPECT_TRUE(IsEmpty(Ink()));
}

TEST_F(GdiTextTest, WordBreakWrapsAtTheRectangleWidth)
{
    const char* text = "The quick brown fox jumps over the lazy dog";
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    RECT one = Calc(text, 0);
    EXPECT_EQ(one.bottom, tm.tmHeight);
    RECT wrapped = Calc(text, DT_WORDBREAK, RECT{0, 0, 100, 0});
    // Every line must fit in the 100 pixels, and the text is long enough to need at least three of
    // them.
    EXPECT_LE(wrapped.right, 100);
    EXPECT_GE(wrapped.bottom, 3 * tm.tmHeight);
    // The height is a whole number of lines, with no extra spacing between them.
    EXPECT_EQ(wrapped.bottom % tm.tmHeight, 0);
    // With a single line the width is not a limit.
    RECT single = Calc(text, DT_WORDBREAK | DT_SINGLELINE, RECT{0, 0, 100, 0});
    EXPECT_EQ(single.bottom, tm.tmHeight);
    EXPECT_EQ(single.right, one.right);
    // Line breaks break lines unless the text is a single line.
    EXPECT_EQ(Calc("买入\n卖出", 0).bottom, 2 * tm.tmHeight);
    // A carriage return with a line feed is one break, not two, so this is still two lines high.
    EXPECT_EQ(Calc("买入\r\n卖出", 0).bottom, 2 * tm.tmHeight);
    EXPECT_EQ(Calc("买入\n卖出", DT_SINGLELINE).bottom, tm.tmHeight);
}

TEST_F(GdiTextTest, EndEllipsisShortensTextToTheRectangle)
{
    const char* text = "A long contract name that does not fit";
    RECT full = Calc(text, DT_SINGLELINE);
    // The rest of the test needs a text that really is wider than the 90 pixels it gets.
    ASSERT_GT(full.right, 90);
    RECT shortened = Calc(text, DT_SINGLELINE | DT_END_ELLIPSIS, RECT{0, 0, 90, 20});
    EXPECT_LE(shortened.right, 90);
    // The lower bound makes sure that a good part of the width is still used, not that nearly all
    // of the text was dropped.
    EXPECT_GT(shortened.right, 30);
    // A text that fits keeps its width.
    RECT fits = Calc("3520", DT_SINGLELINE | DT_END_ELLIPSIS, RECT{0, 0, 90, 20});
    EXPECT_EQ(fits.right, Calc("3520", DT_SINGLELINE).right);

    RECT rc{10, 10, 100, 40};
    // With clipping off, ink that ends by 100 shows that the text itself was shortened and not
    // merely cut at the edge.
    DrawText(hdc, text, -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    RECT ink = Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 100);
}

TEST_F(GdiTextTest, TextIsClippedToItsRectangleUnlessNoClip)
{
    // At 40 pixels wide this is too narrow for the text, so the same call runs past the right edge
    // once DT_NOCLIP is added.
    RECT rc{20, 20, 60, 40};
    DrawText(hdc, "卖出 3520 手", -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    RECT ink = Ink();
    ASSERT_FALSE(IsEmpty(ink));
    EXPECT_GE(ink.left, rc.left);
    EXPECT_LE(ink.right, rc.right);
    EXPECT_GE(ink.top, rc.top);
    EXPECT_LE(ink.bottom, rc.bottom);

    Clear();
    DrawText(hdc, "卖出 3520 手", -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    EXPECT_GT(Ink().right, rc.right);
}

TEST_F(GdiTextTest, PrefixesAreHiddenAndUnderlineUnlessNoPrefix)
{
    // A single & marks the next letter and takes no width, and && stands for one literal &. With
    // DT_NOPREFIX the & is an ordinary character and makes the text wider.
    EXPECT_EQ(Calc("&File", DT_SINGLELINE).right, Calc("File", DT_SINGLELINE).right);
    EXPECT_EQ(Calc("A&&B", DT_SINGLELINE).right, Calc("A&B", DT_SINGLELINE | DT_NOPREFIX).right);
    EXPECT_GT(Calc("&File", DT_SINGLELINE | DT_NOPREFIX).right, Calc("File", DT_SINGLELINE).right);

    RECT rc{10, 10, 200, 60};
    DrawText(hdc, "&File", -1, &rc, DT_SINGLELINE);
    // Counted before the surface is cleared. The second drawing differs only in leaving out the
    // line under the F, so it must have fewer dark pixels.
    int underlined = DarkPixels();
    Clear();
    DrawText(hdc, "&File", -1, &rc, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_GT(underlined, DarkPixels());
}

TEST_F(GdiTextTest, VerticalCentreReturnsTheOffsetToTheTextBottom)
{
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    RECT rc{0, 0, 100, 60};
    int bottom = DrawText(hdc, "3520", -1, &rc, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(bottom, (60 - tm.tmHeight) / 2 + tm.tmHeight);
    EXPECT_EQ(DrawText(hdc, "3520", -1, &rc, DT_SINGLELINE), tm.tmHeight);
}

TEST_F(GdiTextTest, CountsAreCodePoints)
{
    RECT two = Calc("买入", DT_SINGLELINE);
    RECT rc{0, 0, 0, 0};
    // A count of 2 must take both Han characters, which are six bytes in UTF-8. Counting bytes
    // would stop inside the first one.
    DrawText(hdc, "买入3520", 2, &rc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(rc.right, two.right);
    SIZE s2, s6;
    GetTextExtentPoint32(hdc, "买入3520", 2, &s2);
    GetTextExtentPoint32(hdc, "买入3520", 99, &s6); // stops at the end of the text
    EXPECT_EQ(s2.cx, two.right);
    EXPECT_EQ(s6.cx, Calc("买入3520", DT_SINGLELINE).right);
    SIZE whole;
    GetTextExtentPoint32(hdc, "买入3520", -1, &whole); // -1: up to the NUL, as for DrawText
    EXPECT_EQ(whole.cx, s6.cx);
}

TEST_F(GdiTextTest, FontHeightWeightAndStyleChangeTheText)
{
    // Draws one sample in the given font and returns its metrics, ink box and number of dark
    // pixels. It clears the surface first, so each result describes that sample alone.
    auto measure = [&](int height, int weight, bool underline, bool strikeOut = false) {
        HFONT f = CreateFont(height, 0, 0, 0, weight, 0, underline, strikeOut, 0, 0, 0, 0, 0, "Microsoft YaHei");
        HGDIOBJ old = SelectObject(hdc, f);
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        Clear();
        RECT rc{5, 5, 235, 95};
        DrawText(hdc, "Ask 买一 3520", -1, &rc, DT_SINGLELINE);
        struct {
            TEXTMETRIC tm;
            RECT ink;
            int dark;
        } r{tm, Ink(), DarkPixels()};
        // The old font goes back before the new one is deleted, because a GDI object must not be
        // deleted while it is selected into a context.
        SelectObject(hdc, old);
        DeleteObject(f);
        return r;
    };
    auto small = measure(-12, FW_NORMAL, false);
    auto large = measure(-24, FW_NORMAL, false);
    auto bold = measure(-12, FW_BOLD, false);
    auto underlined = measure(-12, FW_NORMAL, true);
    auto struck = measure(-12, FW_NORMAL, false, true);
    // Doubling the size should about double the line. The limit is one and a half times, which
    // leaves room for rounding and hinting.
    EXPECT_GT(large.tm.tmHeight, small.tm.tmHeight * 3 / 2);
    EXPECT_GT(large.ink.bottom - large.ink.top, (small.ink.bottom - small.ink.top) * 3 / 2);
    EXPECT_EQ(bold.tm.tmWeight, FW_BOLD);
    EXPECT_GT(bold.dark, small.dark);
    EXPECT_GT(underlined.dark, small.dark);
    EXPECT_GT(struck.dark, small.dark);
    EXPECT_EQ(struck.ink.bottom, small.ink.bottom); // through it, not under it
    // A positive height is the height of the whole line: the largest characters whose line fits,
    // in any weight, whether or not the face and height were looked up before.
    for (int cell : {12, 16, 20, 28, 16, 9, 13, 24, 33, 120}) {
        SCOPED_TRACE(cell);
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            auto m = measure(cell, weight, false);
            EXPECT_LE(m.tm.tmHeight, cell);
            EXPECT_GE(m.tm.tmHeight, cell - 3);
            // Line height less internal leading is the character size, which a negative height
            // asks for directly. If a cell of 16 gives a line of 15 with a leading of 3, the size
            // is 12, and a font of -13 must then have a line taller than 16.
            const int em = m.tm.tmHeight - m.tm.tmInternalLeading;
            EXPECT_GT(measure(-(em + 1), weight, false).tm.tmHeight, cell) << "a larger size would fit too";
        }
    }
}

TEST_F(GdiTextTest, TextColourAndOpaqueBackground)
{
    SetTextColor(hdc, RGB(255, 0, 0));
    SetBkColor(hdc, RGB(0, 0, 255));
    SetBkMode(hdc, OPAQUE);
    RECT rc{10, 10, 200, 60};
    DrawText(hdc, "卖", -1, &rc, DT_SINGLELINE);
    SIZE size;
    GetTextExtentPoint32(hdc, "卖", 1, &size);
    // Counts nearly pure red pixels, to show that the glyph was drawn and not just its blue
    // background.
    int red = 0;
    for (int y = 10; y < 10 + size.cy; ++y)
        for (int x = 10; x < 10 + size.cx; ++x) {
            COLORREF c = GetPixel(hdc, x, y);
            // White has a green of 255, so a low green across the whole text box means that no
            // part of the white surface shows through.
            EXPECT_LT(GetGValue(c), 40) << x << "," << y; // red, blue or a blend of them
            red += GetRValue(c) > 200 && GetBValue(c) < 60;
        }
    EXPECT_GT(red, 5);
    // The opaque background covers the text's own box and not the rest of the rectangle, which
    // goes on to 200.
    EXPECT_EQ(GetPixel(hdc, 10 + size.cx, 10), kWhite);
}

TEST_F(GdiTextTest, ExtTextOutFillsAndClipsToItsRectangle)
{
    SetBkColor(hdc, RGB(0, 0, 255));
    RECT rc{10, 10, 40, 30};
    ASSERT_TRUE(ExtTextOut(hdc, 12, 12, ETO_OPAQUE | ETO_CLIPPED, &rc, "卖出 3520 手", 9, nullptr));
    EXPECT_EQ(GetPixel(hdc, 10, 10), RGB(0, 0, 255));
    // Right and bottom are exclusive, so (39, 29) is the last pixel of the filled rectangle.
    EXPECT_EQ(GetPixel(hdc, 39, 29), RGB(0, 0, 255));
    // The text runs on past the rectangle but is cut at its edge.
    RECT outside = Ink(RECT{40, 0, 240, 100});
    EXPECT_TRUE(IsEmpty(outside));
    // Nothing below the rectangle either, over the full width of the surface.
    EXPECT_TRUE(IsEmpty(Ink(RECT{0, 30, 240, 100})));
}

TEST_F(GdiTextTest, TextOutAlignsToItsReferencePoint)
{
    SIZE size;
    GetTextExtentPoint32(hdc, "3520", 4, &size);
    struct Case {
        UINT align;
        int left; // expected left of the text box for x = 120
    };
    // For a text 28 wide the box starts at 120, at 120 - 28 = 92 and at 120 - 14 = 106.
    const Case cases[] = {{TA_LEFT, 120}, {TA_RIGHT, 120 - size.cx}, {TA_CENTER, 120 - size.cx / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Clear();
        SetTextAlign(hdc, c.align);
        TextOut(hdc, 120, 30, "3520", 4);
        RECT ink = Ink();
        EXPECT_GE(ink.left, c.left);
        EXPECT_LE(ink.right, c.left + size.cx);
    }
    // With TA_UPDATECP the text starts at the current position instead of the coordinates passed
    // to TextOut, and the position then moves on by the width of the text.
    SetTextAlign(hdc, TA_LEFT | TA_UPDATECP);
    MoveToEx(hdc, 10, 10, nullptr);
    TextOut(hdc, 0, 0, "3520", 4);
    POINT p;
    GetCurrentPositionEx(hdc, &p);
    EXPECT_EQ(p.x, 10 + size.cx);
}

TEST_F(GdiTextTest, LayoutCacheGivesTheSameResultAsFreshLayouts)
{
    std::string paragraph;
    for (int i = 0; i < 12; ++i)
        paragraph += "委托数量超过可开手数，请确认后再下单。 ";
    struct Case {
        std::string text;
        RECT rc;
        UINT format;
    };
    const Case cases[] = {
        {"买入 3520", {10, 10, 120, 60}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"&Cancel 撤单", {0, 0, 240, 30}, DT_RIGHT | DT_SINGLELINE},
        {paragraph, {0, 0, 240, 100}, DT_WORDBREAK}, // too large to keep as a mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        Clear();
        RECT rc = c.rc;
        SetTextLayoutCacheEnabled(true);
        DrawText(hdc, c.text.c_str(), -1, &rc, c.format); // laid out and kept
        // Each drawing starts from white. Antialiased edges drawn twice in the same place would
        // come out darker and spoil the comparison.
        Clear();
        DrawText(hdc, c.text.c_str(), -1, &rc, c.format); // drawn from the cache
        std::vector<COLORREF> cached = Pixels();
        Clear();
        SetTextLayoutCacheEnabled(false);
        DrawText(hdc, c.text.c_str(), -1, &rc, c.format);
        // Switched back on before the checks, so that the next case and later tests run with the
        // cache whatever the outcome.
        SetTextLayoutCacheEnabled(true);
        EXPECT_TRUE(cached == Pixels());
        EXPECT_GT(DarkPixels(), 10);
    }
}

// A text put over the pixels from its mask comes out as Cairo draws it: over light and dark
// backgrounds, in several colours and sizes, clipped by its rectangle and by the context.
TEST_F(GdiTextTest, TextsWrittenOverThePixelsMatchCairos)
{
    struct Case {
        const char* text;
        int height;
        COLORREF colour, back;
        RECT rc;
        UINT format;
    } cases[] = {
        {"买入 3520", -12, RGB(0, 0, 0), RGB(255, 255, 255), {10, 10, 120, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"卖出 12/345", -14, RGB(230, 40, 30), RGB(200, 200, 255), {0, 30, 90, 60}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"涨停价 4100.5", 16, RGB(255, 255, 255), RGB(0, 160, 0), {100, 5, 150, 25}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"Ag 二三四五", -20, RGB(40, 90, 200), RGB(20, 20, 20), {-8, 60, 70, 80}, DT_LEFT | DT_SINGLELINE},
        {"未成交", -9, RGB(128, 128, 0), RGB(240, 240, 240), {200, 90, 260, 120}, DT_CENTER | DT_SINGLELINE},
    };
    const HRGN clip = CreateRectRgn(5, 5, 230, 95);
    for (bool clipped : {false, true}) {
        // A null region removes the clip, so the first round has just the surface and the
        // rectangles as limits.
        SelectClipRgn(hdc, clipped ? clip : nullptr);
        std::vector<COLORREF> drawn[2];
        for (bool direct : {true, false}) {
            SetDirectDrawingEnabled(direct);
            Clear();
            for (const Case& c : cases) {
                HFONT f = CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
                HGDIOBJ old = SelectObject(hdc, f);
                HBRUSH back = CreateSolidBrush(c.back);
                FillRect(hdc, &c.rc, back);
                DeleteObject(back);
                SetTextColor(hdc, c.colour);
                RECT rc = c.rc;
                DrawText(hdc, c.text, -1, &rc, c.format);
                // The same text again, slightly shifted and partly over the first. TextOut has no
                // rectangle, so here only the clip region and the surface can cut it.
                TextOut(hdc, c.rc.left + 3, c.rc.top + 2, c.text, -1);
                SelectObject(hdc, old);
                DeleteObject(f);
            }
            drawn[direct ? 0 : 1] = Pixels();
        }
        SetDirectDrawingEnabled(true);
        EXPECT_TRUE(drawn[0] == drawn[1]) << (clipped ? "with a clip" : "without a clip");
    }
    // The context lets go of the region before it is deleted.
    SelectClipRgn(hdc, nullptr);
    DeleteObject(clip);
    EXPECT_GT(DarkPixels(), 10);
}

// A line in one font is drawn from its runs of glyphs; every text must come out as its layout
// draws it: the same pixels, extents and rectangles, in faces whose Latin and Han letters come
// from one font or two, at dialog and cell heights, bold and italic, in every format, from the
// cache and without it, and where a layout is still needed (tabs, line breaks, underlines,
// right-to-left runs, letters from another font, wrapping and ellipses).
TEST_F(GdiTextTest, TextsDrawnFromTheirRunsMatchTheirLayouts)
{
    const char* const texts[] = {"买入 3520", "Ag", "多可平/持仓 ", "  1,234.50", "e\u0301 caf\u00e9", "▲ 涨跌",
                                 "a\tb", "上\n下", "&Cancel 撤单", "abc مرحبا", "😀 ok", "Привет 全角ＡＢ", ""};
    const UINT formats[] = {DT_LEFT | DT_SINGLELINE, DT_CENTER | DT_VCENTER | DT_SINGLELINE, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
                            DT_NOPREFIX, DT_WORDBREAK, DT_END_ELLIPSIS | DT_SINGLELINE, DT_CALCRECT | DT_SINGLELINE};
    struct Font {
        const char* face;
        int height;
        int weight;
        BYTE italic;
        BYTE underline;
    };
    const Font fonts[] = {{"宋体", -12, FW_NORMAL, 0, 0}, {"宋体", 16, FW_BOLD, 0, 0}, {"MS Shell Dlg", -9, FW_NORMAL, 1, 0},
                          {"DejaVu Sans", -15, FW_NORMAL, 0, 0}, {"Courier New", -24, FW_BOLD, 0, 0}, {"宋体", -14, FW_NORMAL, 0, 1}};
    // Everything each text gives back, and the pixels of it drawn in every format.
    auto draw = [&](const Font& f, const char* text) {
        HFONT font = CreateFont(f.height, 0, 0, 0, f.weight, f.italic, f.underline, 0, 0, 0, 0, 0, 0, f.face);
        HGDIOBJ old = SelectObject(hdc, font);
        std::vector<long> sizes;
        Clear();
        SetTextColor(hdc, RGB(200, 30, 40));
        for (int i = 0; i < static_cast<int>(std::size(formats)); ++i) {
            // Alternates the mode, so that the formats at odd positions also compare the
            // background painted behind the text.
            SetBkMode(hdc, i % 2 == 0 ? TRANSPARENT : OPAQUE);
            // Each format gets a box 70 x 14, stepped 3 right and 13 down. The first is {2, 2, 72,
            // 16} and the last {20, 80, 90, 94}, so all seven fit on the surface.
            RECT rc{2 + i * 3, 2 + i * 13, 2 + i * 3 + 70, 2 + i * 13 + 14};
            sizes.push_back(DrawText(hdc, text, -1, &rc, formats[i]));
            // The rectangle is recorded as well as the return value, since DT_CALCRECT changes it
            // and the other formats should give the same rectangle both ways.
            sizes.insert(sizes.end(), {rc.left, rc.top, rc.right, rc.bottom});
        }
        SIZE extent{};
        GetTextExtentPoint32(hdc, text, -1, &extent);
        sizes.insert(sizes.end(), {extent.cx, extent.cy});
        SetTextAlign(hdc, TA_BASELINE | TA_CENTER);
        TextOut(hdc, 150, 95, text, -1);
        // Back to the default alignment, or the next call of this function would draw its texts
        // with the baseline setting.
        SetTextAlign(hdc, TA_TOP | TA_LEFT);
        SelectObject(hdc, old);
        DeleteObject(font);
        return std::make_pair(sizes, Pixels());
    };
    for (bool cached : {true, false}) {
        SetTextLayoutCacheEnabled(cached);
        for (const Font& f : fonts)
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(f.face) + " " + std::to_string(f.height) + " " + text + (cached ? "" : " uncached"));
                // The layout drawing is the reference. Runs are switched on again straight after
                // it, so each round leaves them enabled.
                SetTextRunsEnabled(false);
                const auto laidOut = draw(f, text);
                SetTextRunsEnabled(true);
                const auto fromRuns = draw(f, text);
                EXPECT_EQ(laidOut.first, fromRuns.first);
                EXPECT_TRUE(laidOut.second == fromRuns.second);
                // The empty text has nothing to draw. For the others this keeps two equally blank
                // surfaces from passing as a match.
                if (*text != '\0') {
                    EXPECT_GT(DarkPixels(), 10);
                }
            }
    }
    SetTextLayoutCacheEnabled(true);
}

// A font's metrics are measured without a layout; they must agree with the lines DrawText lays
// out, in one face and where the Latin and Han letters come from different faces (DejaVu Sans
// has no Han letters), at dialog heights and at cell heights.
TEST_F(GdiTextTest, MetricsAgreeWithTheLinesDrawTextLaysOut)
{
    constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const char* face : {"宋体", "MS Shell Dlg", "Courier New", "DejaVu Sans"})
        for (int height : {-9, -12, -15, -24, 12, 16, 20})
            for (int weight : {FW_NORMAL, FW_BOLD}) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(height) + " " + std::to_string(weight));
                HFONT f = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
                HGDIOBJ old = SelectObject(hdc, f);
                TEXTMETRIC tm;
                ASSERT_TRUE(GetTextMetrics(hdc, &tm));
                // The sample mixes a Han character with Latin letters, one of them with a
                // descender, so its line has to make room for both faces where they differ.
                EXPECT_EQ(tm.tmHeight, Calc("中Ag", DT_SINGLELINE).bottom);
                // The average over the 52 letters, rounded to the nearest pixel: halving the width
                // per pair after adding 1. A total of 390 gives 390 / 26 = 15 and (15 + 1) / 2 =
                // 8.
                EXPECT_EQ(tm.tmAveCharWidth, (Calc(kLetters, DT_SINGLELINE).right / 26 + 1) / 2);
                EXPECT_EQ(tm.tmMaxCharWidth, std::max(Calc("W", DT_SINGLELINE).right, Calc("中", DT_SINGLELINE).right));
                SelectObject(hdc, old);
                DeleteObject(f);
            }
}

TEST_F(GdiTextTest, FacesResolveThroughFontsConf)
{
    // Checked first, because the widths below depend on the font substitutions in that
    // configuration.
    EXPECT_NE(std::string(GetLoadedFontsConf()), "");
    // The faces the add-in names all draw with the one installed face.
    auto width = [&](const char* face) {
        HFONT f = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(hdc, f);
        SIZE s;
        GetTextExtentPoint32(hdc, "Buy 3520 买入", 11, &s);
        SelectObject(hdc, old);
        DeleteObject(f);
        return s.cx;
    };
    int reference = width("WenQuanYi Micro Hei");
    for (const char* face : {"宋体", "SimSun", "SimSun-ExtB", "微软雅黑", "Microsoft YaHei", "Arial", "Tahoma", "MS Shell Dlg", ""}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(width(face), reference);
    }
}

} // namespace
