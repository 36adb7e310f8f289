#pragma once
// The GDI+ shapes the add-in and the theme use: images loaded from PNG files and drawn, scaled
// and alpha-blended, on a device context through a Graphics.
//
//     Gdiplus::Image* image = Gdiplus::Image::FromFile("skin/button.png");
//     if (image->GetLastStatus() == Gdiplus::Ok) {
//         Gdiplus::Graphics g(hdc);
//         g.DrawImage(image, Gdiplus::Rect(0, 0, 38, 27), 0, 0, 38, 27, Gdiplus::UnitPixel);
//     }
//     delete image;
#include <ZarnPlatform/Gdi.h>

typedef struct _cairo_surface cairo_surface_t;

namespace Gdiplus {

using INT = int;
using UINT = ::UINT;
using REAL = float;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
};

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };

struct Rect {
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

class ImageAttributes;

// A decoded image (PNG), kept with its alpha channel.
class Image {
public:
    explicit Image(const char* filename, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Never null: a file that cannot be read gives an image whose status says why.
    static Image* FromFile(const char* filename, BOOL useEmbeddedColorManagement = FALSE);
    UINT GetWidth() const;
    UINT GetHeight() const;
    Status GetLastStatus() const { return m_status; }
    cairo_surface_t* Surface() const { return m_surface; }

protected:
    Image() = default;
    cairo_surface_t* m_surface = nullptr;
    Status m_status = Ok;
};

class Bitmap : public Image {
public:
    explicit Bitmap(const char* filename, BOOL useEmbeddedColorManagement = FALSE)
        : Image(filename, useEmbeddedColorManagement)
    {
    }
    // A blank (transparent) bitmap.
    Bitmap(INT width, INT height);
    static Bitmap* FromFile(const char* filename, BOOL useEmbeddedColorManagement = FALSE);
};

// Draws images on a device context, inside the context's clip.
class Graphics {
public:
    explicit Graphics(HDC hdc) : m_hdc(hdc) {}
    static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, const Rect& dest);
    // The source rectangle of the image (pixels), scaled onto `dest`.
    Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit,
                     const ImageAttributes* attributes = nullptr);
    Status GetLastStatus() const { return m_status; }

private:
    HDC m_hdc;
    Status m_status = Ok;
};

} // namespace Gdiplus
