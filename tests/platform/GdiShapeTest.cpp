// Shapes on a small image surface, checked pixel by pixel.
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/GdiSurface.h>

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GdiShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 48);
        hdc = CreateSurfaceDC(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
        RECT all{0, 0, 64, 48};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void TearDown() override
    {
        ReleaseSurfaceDC(hdc);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface = nullptr;
    HDC hdc = nullptr;
};

TEST_F(GdiShapeTest, FillRectCoversLeftTopButNotRightBottom)
{
    HBRUSH red = CreateSolidBrush(kRed);
    RECT rc{10, 5, 20, 15};
    ASSERT_TRUE(FillRect(hdc, &rc, red));
    EXPECT_EQ(GetPixel(hdc, 10, 5), kRed);
    EXPECT_EQ(GetPixel(hdc, 19, 14), kRed);
    EXPECT_EQ(GetPixel(hdc, 20, 14), kWhite);
    EXPECT_EQ(GetPixel(hdc, 19, 15), kWhite);
    EXPECT_EQ(GetPixel(hdc, 9, 5), kWhite);
    DeleteObject(red);
}

TEST_F(GdiShapeTest, RectangleOutlinesWithPenAndFillsWithBrush)
{
    HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    Rectangle(hdc, 10, 10, 20, 20);
    EXPECT_EQ(GetPixel(hdc, 10, 10), kBlue);
    EXPECT_EQ(GetPixel(hdc, 19, 19), kBlue);
    EXPECT_EQ(GetPixel(hdc, 15, 19), kBlue);
    EXPECT_EQ(GetPixel(hdc, 15, 15), kRed);
    EXPECT_EQ(GetPixel(hdc, 20, 20), kWhite);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

} // namespace
