#pragma once
// A small white image surface with a device context on it, for tests that probe pixels.
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/GdiSurface.h>

#include <cairo.h>

#include <cstdint>

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Fills [l, r) x [t, b) with a solid colour through a brush of its own.
inline void Fill(HDC hdc, int l, int t, int r, int b, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc{l, t, r, b};
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

class TestSurface {
public:
    TestSurface(int width, int height, POINT origin = POINT{0, 0}, const RECT* clip = nullptr)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), m_width(width), m_height(height)
    {
        HDC whole = CreateSurfaceDC(m_surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
        RECT all{0, 0, width, height};
        FillRect(whole, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseSurfaceDC(whole);
        m_hdc = CreateSurfaceDC(m_surface, origin, clip);
    }
    ~TestSurface()
    {
        ReleaseSurfaceDC(m_hdc);
        cairo_surface_destroy(m_surface);
    }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    HDC dc() const { return m_hdc; }
    cairo_surface_t* surface() const { return m_surface; }
    // The colour at a surface pixel, whatever the context's origin and clip.
    COLORREF At(int x, int y) const
    {
        cairo_surface_flush(m_surface);
        const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        auto px = reinterpret_cast<const std::uint32_t*>(row)[x];
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    int Count(COLORREF color) const
    {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += At(x, y) == color;
        return n;
    }

private:
    cairo_surface_t* m_surface;
    int m_width;
    int m_height;
    HDC m_hdc = nullptr;
};
