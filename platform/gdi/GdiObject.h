#pragma once
// The objects behind pen, brush, font, bitmap and region handles, and the registry that tells
// a live handle from a stale one.
//
// A handle is the object's address. Every use looks the address up in the registry first, so a
// deleted or foreign handle is refused instead of followed. Device contexts hold a reference on
// what they select; DeleteObject drops the owner's reference, and the object goes when the
// last device context lets it go.
#include <ZarnPlatform/Gdi.h>

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace Zarn::Platform::Gdi {

enum class ObjectKind : std::uint8_t { Pen = 1, Brush = 2, Font = 6, Bitmap = 7, Region = 8 };

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind kind;
    bool stock = false;
    bool deletePending = false; // DeleteObject was called while selected
    int selections = 0;         // device contexts that have it selected (guarded by the registry)
};

struct Pen final : GdiObject {
    Pen() : GdiObject(ObjectKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    bool dcPen = false; // draws with the context's DC pen colour
};

struct Brush final : GdiObject {
    Brush() : GdiObject(ObjectKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    bool dcBrush = false; // fills with the context's DC brush colour
};

struct Font final : GdiObject {
    Font() : GdiObject(ObjectKind::Font) {}
    LOGFONT logFont;
    bool scalesWithDpi = false; // stock GUI font: its height follows the process DPI
    std::string key;            // face|height|weight|italic|underline|strike, for caches
};

struct Bitmap final : GdiObject {
    Bitmap() : GdiObject(ObjectKind::Bitmap) {}
    ~Bitmap() override;
    cairo_surface_t* surface = nullptr; // RGB24 image surface
    HDC selectedInto = nullptr;
};

struct Region final : GdiObject {
    Region() : GdiObject(ObjectKind::Region) {}
    ~Region() override;
    cairo_region_t* region = nullptr;
};

// Registers a new object and returns its handle.
HGDIOBJ Register(GdiObject* object);
// The live object behind a handle, or null for null, stale or foreign handles and for a kind
// other than the one asked for.
GdiObject* Lookup(HGDIOBJ handle);
template <class T>
T* LookupAs(HGDIOBJ handle, ObjectKind kind)
{
    GdiObject* object = Lookup(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline Pen* LookupPen(HGDIOBJ h) { return LookupAs<Pen>(h, ObjectKind::Pen); }
inline Brush* LookupBrush(HGDIOBJ h) { return LookupAs<Brush>(h, ObjectKind::Brush); }
inline Font* LookupFont(HGDIOBJ h) { return LookupAs<Font>(h, ObjectKind::Font); }
inline Bitmap* LookupBitmap(HGDIOBJ h) { return LookupAs<Bitmap>(h, ObjectKind::Bitmap); }
inline Region* LookupRegion(HGDIOBJ h) { return LookupAs<Region>(h, ObjectKind::Region); }

// A device context takes and drops its hold on a selected object; the last drop of an object
// whose deletion was deferred destroys it.
void AddSelection(GdiObject* object);
void DropSelection(GdiObject* object);

inline HGDIOBJ HandleOf(GdiObject* object) { return static_cast<void*>(object); }

// RGB24 pixels of width x height, all zero: a bitmap's, and a top-level window's picture when no
// display supplies it. One of about a window's size gets its pages mapped at once.
cairo_surface_t* NewPixelSurface(int width, int height);

// Stock objects, created on first use and never destroyed.
Pen* StockPen(int index);
Brush* StockBrush(int index);
Font* StockFont(int index);
Bitmap* StockBitmap(); // the 1 x 1 bitmap of a fresh memory context

// The cache key of a font description.
std::string FontKey(const LOGFONT& font);
void AppendFontKey(std::string& key, const LOGFONT& font);
// The height the font draws at now (the GUI font follows the process DPI).
LOGFONT EffectiveLogFont(const Font& font);

} // namespace Zarn::Platform::Gdi
