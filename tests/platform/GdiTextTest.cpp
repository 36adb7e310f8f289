// Text on a small image surface: where DrawText puts it, how it is measured and clipped.
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/GdiSurface.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The bounding box of pixels that are not white, or an empty box.
RECT InkBox(HDC hdc, const RECT& area)
{
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (GetPixel(hdc, x, y) != kWhite) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

class GdiTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 80);
        hdc = CreateSurfaceDC(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
        RECT all{0, 0, 200, 80};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        font = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
        SelectObject(hdc, font);
        SetBkMode(hdc, TRANSPARENT);
    }
    void TearDown() override
    {
        ReleaseSurfaceDC(hdc);
        DeleteObject(font);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface = nullptr;
    HDC hdc = nullptr;
    HFONT font = nullptr;
};

TEST_F(GdiTextTest, TextIsDrawnInsideItsRectangle)
{
    RECT rc{20, 10, 120, 40};
    DrawText(hdc, "买入 3520", -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
    RECT ink = InkBox(hdc, RECT{0, 0, 200, 80});
    ASSERT_FALSE(Empty(ink));
    EXPECT_GE(ink.left, rc.left);
    EXPECT_GE(ink.top, rc.top);
    EXPECT_LE(ink.right, rc.right);
    EXPECT_LE(ink.bottom, rc.bottom);
}

TEST_F(GdiTextTest, FacesResolveThroughFontsConf)
{
    EXPECT_NE(std::string(GetLoadedFontsConf()), "");
}

} // namespace
