/*
 * Loads PNG files into cairo surfaces, creates blank bitmaps and paints either kind onto a device
 * context, scaled if asked. A failed load or a bad size is recorded in m_status and leaves no
 * surface, which the size getters answer with 0. The shorter DrawImage overloads fill in the
 * missing destination size or source rectangle and pass the work to the last one, which does the
 * cairo drawing.
 */
#include <ZarnPlatform/GdiPlus.h>

#include "DeviceContext.h"

#include <cairo.h>

namespace Gdiplus {

Image::Image(const char* filename, BOOL)
{
    if (!filename) {
        m_status = InvalidParameter;
        return;
    }
    // cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so the error paths below still have an object to release.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(filename);
    switch (cairo_surface_status(surface)) {
    case CAIRO_STATUS_SUCCESS:
        m_surface = surface;
        return;
    case CAIRO_STATUS_FILE_NOT_FOUND: m_status = FileNotFound; break;
    case CAIRO_STATUS_READ_ERROR: m_status = UnknownImageFormat; break;
    case CAIRO_STATUS_NO_MEMORY: m_status = OutOfMemory; break;
    default: m_status = GenericError; break;
    }
    cairo_surface_destroy(surface);
}

Image::~Image()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

Image* Image::FromFile(const char* filename, BOOL useEmbeddedColorManagement)
{
    return new Image(filename, useEmbeddedColorManagement);
}

UINT Image::GetWidth() const
{
    return m_surface ? static_cast<UINT>(cairo_image_surface_get_width(m_surface)) : 0;
}

UINT Image::GetHeight() const
{
    return m_surface ? static_cast<UINT>(cairo_image_surface_get_height(m_surface)) : 0;
}

Bitmap::Bitmap(INT width, INT height)
{
    // The product is taken in 64 bits so it cannot overflow before the test. The limit is 2^26
    // pixels: 8192 x 8192 just passes, which is 256 MB at 4 bytes a pixel.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1LL << 26)) {
        m_status = InvalidParameter;
        return;
    }
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

Bitmap* Bitmap::FromFile(const char* filename, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(filename, useEmbeddedColorManagement);
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    if (!image)
        return m_status = InvalidParameter;
    INT w = static_cast<INT>(image->GetWidth()), h = static_cast<INT>(image->GetHeight());
    return DrawImage(image, Rect(x, y, w, h), 0, 0, w, h, UnitPixel);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    return DrawImage(image, Rect(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const Rect& dest)
{
    if (!image)
        return m_status = InvalidParameter;
    return DrawImage(image, dest, 0, 0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                           Unit srcUnit, const ImageAttributes*)
{
    auto* dc = Zarn::Platform::Gdi::LookupDc(m_hdc);
    if (!dc || !image || srcUnit != UnitPixel)
        return m_status = InvalidParameter;
    // Tested before the sizes, so an image without a surface gives WrongState and not the Ok of an
    // empty draw.
    if (!image->Surface())
        return m_status = WrongState;
    // A zero scale would put the cairo context into an error state. Negative destination sizes go
    // on and mirror the image.
    if (dest.Width == 0 || dest.Height == 0 || srcWidth <= 0 || srcHeight <= 0)
        return m_status = Ok;
    cairo_t* cr = dc->Prepare();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    // The padded source has no outer edge, so this clip is what ends the paint at the destination.
    cairo_clip(cr);
    cairo_translate(cr, dest.X, dest.Y);
    // From here one unit is one source pixel: 16 source pixels across a width of 32 give a scale
    // of 2.
    cairo_scale(cr, static_cast<double>(dest.Width) / srcWidth, static_cast<double>(dest.Height) / srcHeight);
    // Sampling stays inside the source rectangle: a skin strip holds its states side by side,
    // and a scaled state must not bleed into its neighbour or fade out at its edges.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(image->Surface(), srcX, srcY, srcWidth, srcHeight);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // The restore has dropped the context's use of the pattern, so this releases the part.
    cairo_surface_destroy(part);
    return m_status = Ok;
}

} // namespace Gdiplus
