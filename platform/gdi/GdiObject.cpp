/*
 * Creates, finds, describes and deletes the GDI objects behind handles. Creation fills an object
 * and then registers its address; from then on a handle is used only if Lookup finds that address
 * in the registry. Deletion removes it at once, or marks it when device contexts still have it
 * selected, in which case the last DropSelection destroys it. The registry's mutex guards the live
 * set, selection counts and deletion marks, while a generation number lets each thread reuse its
 * recent lookups without the lock. Stock objects go through the same registry but are not deleted.
 */
#include "GdiObject.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include <sys/mman.h>

namespace Zarn::Platform::Gdi {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_set<GdiObject*> live;
    // Counts the objects that stopped being found (deleted, or marked for deletion): a thread's
    // remembered lookups hold while it has not moved.
    std::atomic<std::uint64_t> generation{0};
};

// The objects a thread found last: a paint looks up the same few brushes and fonts for every
// cell, and the registry's lock on each of those lookups cost more than the cell's pixels.
struct FoundObjects {
    // Must stay a power of two, because Slot masks with kSlots - 1.
    static constexpr int kSlots = 8;
    GdiObject* objects[kSlots] = {};
    // Differs from the registry's starting 0, so a thread's first lookup takes the locked path.
    std::uint64_t generation = ~std::uint64_t{0};
    // Address 0x1230 gives 0x123 & 7 = 3, and so does 0x12B0; two such objects simply displace
    // each other in the slot.
    static int Slot(const GdiObject* object) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(object) >> 4) & (kSlots - 1); }
};
thread_local FoundObjects t_found;

Registry& TheRegistry()
{
    static auto* registry = new Registry; // outlives static destructors that may still draw
    return *registry;
}

void Destroy(GdiObject* object)
{
    Registry& r = TheRegistry();
    {
        std::lock_guard lock(r.mutex);
        // Erasing and moving the generation happen under one lock, so no thread can remember the
        // object anew between them. The destructor runs after the lock is released.
        r.live.erase(object);
        r.generation.fetch_add(1, std::memory_order_release);
    }
    delete object;
}

// Bytes of the first LF_FACESIZE - 1 code points of a face name.
size_t LimitFace(const char* face)
{
    size_t i = 0;
    // Counts only bytes that begin a UTF-8 code point; continuation bytes (10xxxxxx) pass freely.
    // "宋体" is two points and six bytes, so all six are kept. The loop stops on the first byte of
    // the point that would be one too many, so no character is split.
    for (int points = 0; face[i] != '\0'; ++i)
        if ((static_cast<unsigned char>(face[i]) & 0xC0) != 0x80 && points++ == LF_FACESIZE - 1)
            break;
    return i;
}

template <class T>
T* MakeStock(T* object)
{
    // The mark makes DeleteObject report success and leave the object alone.
    object->stock = true;
    Register(object);
    return object;
}

} // namespace

// Gives up this object's reference to the surface; for a surface mapped by NewPixelSurface, the
// last reference also unmaps the pixels.
Bitmap::~Bitmap()
{
    if (surface)
        cairo_surface_destroy(surface);
}

Region::~Region()
{
    if (region)
        cairo_region_destroy(region);
}

// The object can be found as soon as it is inserted, so callers fill its fields first. The
// generation need not move: threads remember only hits, and a hit on an earlier object at the same
// address ended when that object was deleted.
HGDIOBJ Register(GdiObject* object)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.live.insert(object);
    return HandleOf(object);
}

GdiObject* Lookup(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto* object = static_cast<GdiObject*>(handle);
    Registry& r = TheRegistry();
    FoundObjects& found = t_found;
    const int slot = FoundObjects::Slot(object);
    // The lock-free path: the entry counts only while no object has been deleted or marked since
    // it was stored. The acquire pairs with the release in Destroy and DeleteObject.
    if (found.objects[slot] == object && found.generation == r.generation.load(std::memory_order_acquire))
        return object;
    std::lock_guard lock(r.mutex);
    // Membership is tested before the object is touched, since a stale address must not be
    // followed. An object awaiting deletion is refused too, though contexts still hold it.
    if (!r.live.count(object) || object->deletePending)
        return nullptr;
    // The generation changes only under this lock, so the value read belongs to the check just
    // made.
    const std::uint64_t now = r.generation.load(std::memory_order_relaxed);
    // All slots are emptied, not just this one; the others were checked under an older number and
    // would otherwise pass as current.
    if (found.generation != now) {
        found = FoundObjects{};
        found.generation = now;
    }
    found.objects[slot] = object;
    return object;
}

void AddSelection(GdiObject* object)
{
    std::lock_guard lock(TheRegistry().mutex);
    ++object->selections;
}

void DropSelection(GdiObject* object)
{
    bool destroy = false;
    {
        std::lock_guard lock(TheRegistry().mutex);
        // With a pen selected in two contexts and then deleted, the first drop leaves one
        // selection and the object stays; the second reaches zero and destroys it.
        destroy = --object->selections == 0 && object->deletePending;
    }
    // Done outside the block above because Destroy takes the same mutex, which is not recursive.
    if (destroy)
        Destroy(object);
}

std::string FontKey(const LOGFONT& f)
{
    std::string key;
    AppendFontKey(key, f);
    return key;
}

// Arial at height -12, weight 400 and italic gives "Arial|-12|400|i--". Width, angles, character
// set and quality are not part of the key. Appending lets a caller build a longer key in a string
// it already has.
void AppendFontKey(std::string& key, const LOGFONT& f)
{
    key.append(f.lfFaceName, strnlen(f.lfFaceName, sizeof f.lfFaceName));
    char number[16];
    key += '|';
    // to_chars writes no terminator, so the end pointer it returns marks where the digits stop.
    key.append(number, std::to_chars(number, number + sizeof number, f.lfHeight).ptr);
    key += '|';
    key.append(number, std::to_chars(number, number + sizeof number, f.lfWeight).ptr);
    key += f.lfItalic ? "|i" : "|-";
    key += f.lfUnderline ? 'u' : '-';
    key += f.lfStrikeOut ? 's' : '-';
}

LOGFONT EffectiveLogFont(const Font& font)
{
    LOGFONT lf = font.logFont;
    // Adding 36 before dividing by 72 rounds to the nearest pixel: 96 DPI gives 900 / 72 = 12, 144
    // DPI gives 1332 / 72 = 18. The negative sign asks for character height rather than cell
    // height.
    if (font.scalesWithDpi)
        lf.lfHeight = -((9 * GetProcessDpi() + 36) / 72); // 9 points
    return lf;
}

// The first call, with whatever index, makes all four pens; later calls return the same ones. An
// index that is no pen gives null, which GetStockObject relies on to go on to brushes and fonts.
Pen* StockPen(int index)
{
    static Pen* white = [] { auto* p = new Pen; p->color = RGB(255, 255, 255); return MakeStock(p); }();
    static Pen* black = MakeStock(new Pen);
    static Pen* null = [] { auto* p = new Pen; p->style = PS_NULL; return MakeStock(p); }();
    static Pen* dc = [] { auto* p = new Pen; p->dcPen = true; return MakeStock(p); }();
    switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return null;
    case DC_PEN: return dc;
    default: return nullptr;
    }
}

Brush* StockBrush(int index)
{
    auto solid = [](COLORREF c) { auto* b = new Brush; b->color = c; return MakeStock(b); };
    static Brush* white = solid(RGB(255, 255, 255));
    static Brush* ltgray = solid(RGB(192, 192, 192));
    static Brush* gray = solid(RGB(128, 128, 128));
    static Brush* dkgray = solid(RGB(64, 64, 64));
    static Brush* black = solid(RGB(0, 0, 0));
    static Brush* null = [] { auto* b = new Brush; b->style = BS_NULL; return MakeStock(b); }();
    static Brush* dc = [] { auto* b = new Brush; b->dcBrush = true; return MakeStock(b); }();
    switch (index) {
    case WHITE_BRUSH: return white;
    case LTGRAY_BRUSH: return ltgray;
    case GRAY_BRUSH: return gray;
    case DKGRAY_BRUSH: return dkgray;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return null;
    case DC_BRUSH: return dc;
    default: return nullptr;
    }
}

Font* StockFont(int index)
{
    auto make = [](const char* face, LONG height, bool scales) {
        auto* f = new Font;
        std::strncpy(f->logFont.lfFaceName, face, sizeof f->logFont.lfFaceName - 1);
        f->logFont.lfHeight = height;
        f->logFont.lfWeight = FW_NORMAL;
        f->logFont.lfCharSet = DEFAULT_CHARSET;
        f->scalesWithDpi = scales;
        f->key = FontKey(f->logFont);
        return MakeStock(f);
    };
    static Font* system = make("System", 16, false);
    static Font* fixed = make("Courier", 13, false);
    // The -12 is what the font has at 96 DPI; EffectiveLogFont replaces it with the height for the
    // present DPI.
    static Font* gui = make("MS Shell Dlg", -12, true);
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case ANSI_VAR_FONT: return system;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return fixed;
    case DEFAULT_GUI_FONT: return gui;
    default: return nullptr;
    }
}

Bitmap* StockBitmap()
{
    static Bitmap* one = [] {
        auto* b = new Bitmap;
        b->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        return MakeStock(b);
    }();
    return one;
}

} // namespace Zarn::Platform::Gdi

using namespace Zarn::Platform::Gdi;

HPEN CreatePen(int style, int width, COLORREF color)
{
    int s = style & PS_STYLE_MASK;
    // Style bits outside the mask are ignored, but a style beyond PS_INSIDEFRAME is refused.
    if (s > PS_INSIDEFRAME)
        return nullptr;
    auto* pen = new Pen;
    pen->style = s;
    pen->width = std::max(width, 0);
    pen->color = color & 0xFFFFFF;
    return static_cast<HPEN>(Register(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* brush = new Brush;
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(Register(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    // Hatched and patterned brushes are refused, so drawing code meets only solid and null ones.
    if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL))
        return nullptr;
    auto* brush = new Brush;
    brush->style = lb->lbStyle;
    brush->color = lb->lbColor & 0xFFFFFF;
    return static_cast<HBRUSH>(Register(brush));
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return nullptr;
    auto* font = new Font;
    font->logFont = *lf;
    // At most LF_FACESIZE - 1 code points, cut where a code point begins.
    char* face = font->logFont.lfFaceName;
    // Terminated before it is measured, because both strlen and LimitFace read up to the zero
    // byte.
    face[sizeof font->logFont.lfFaceName - 1] = '\0';
    size_t n = std::min(std::strlen(face), LimitFace(face));
    face[n] = '\0';
    // Built after the cut, so names that differ only beyond the limit share a key.
    font->key = FontKey(font->logFont);
    return static_cast<HFONT>(Register(font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Compared with zero before narrowing: a plain cast to BYTE would turn 0x100 into 0 and lose
    // the flag.
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return CreateFontIndirect(&lf);
}

// One of a window's size (a back buffer, a window's picture) gets its pages mapped at once: it
// is filled whole by its first paint, and taking a fault per page there cost more than mapping
// them in one go. Beyond that size pages come as they are touched, as for small ones. All start
// out zero.
cairo_surface_t* Zarn::Platform::Gdi::NewPixelSurface(int width, int height)
{
    // From 1 MiB to 32 MiB inclusive: a 1920 x 1080 surface takes 8,294,400 bytes and is mapped, a
    // 400 x 300 one takes 480,000 and is left to cairo.
    constexpr std::size_t kMappedFrom = 1 << 20, kMappedUpTo = 32 << 20;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Cairo reports a width it cannot handle as a negative stride; zero bytes then skips the
    // mapping and leaves the refusal to cairo below.
    const std::size_t bytes = stride > 0 ? static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) : 0;
    if (bytes >= kMappedFrom && bytes <= kMappedUpTo) {
        void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (pixels != MAP_FAILED) {
            cairo_surface_t* surface =
                cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, width, height, stride);
            struct Mapping {
                void* pixels;
                std::size_t bytes;
            };
            static cairo_user_data_key_t key;
            auto* mapping = new Mapping{pixels, bytes};
            // On success the surface owns the mapping, and the callback unmaps it when the last
            // reference goes.
            if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_set_user_data(surface, &key, mapping, [](void* m) {
                    auto* map = static_cast<Mapping*>(m);
                    munmap(map->pixels, map->bytes);
                    delete map;
                }) == CAIRO_STATUS_SUCCESS)
                return surface;
            // The surface goes before the memory it points to. With the callback not attached, the
            // mapping is released by hand, and cairo's own allocation is tried instead.
            cairo_surface_destroy(surface);
            munmap(pixels, bytes);
            delete mapping;
        }
    }
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Only what drawing needs: a blank colour bitmap; initial bits are not taken.
    (void)planes;
    (void)bitsPerPixel;
    (void)bits;
    // Refuse sizes that would overflow or exhaust memory rather than allocate them.
    constexpr long long kMaxPixels = 1LL << 26;
    // Multiplied in 64 bits. 8192 x 8192 is exactly the limit and passes; at four bytes a pixel
    // that is 256 MiB.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    auto* bitmap = new Bitmap;
    // A zero side becomes one pixel, so the handle always has a real surface behind it.
    bitmap->surface = NewPixelSurface(std::max(width, 1), std::max(height, 1));
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) {
        delete bitmap;
        return nullptr;
    }
    return static_cast<HBITMAP>(Register(bitmap));
}

HGDIOBJ GetStockObject(int index)
{
    if (Pen* p = StockPen(index))
        return HandleOf(p);
    if (Brush* b = StockBrush(index))
        return HandleOf(b);
    if (Font* f = StockFont(index))
        return HandleOf(f);
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    // Lookup refuses an object already marked, so deleting a selected object twice returns FALSE
    // the second time.
    GdiObject* object = Lookup(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        // Moved for a marked object as well as an erased one, since other threads' remembered
        // lookups must stop finding either.
        r.generation.fetch_add(1, std::memory_order_release);
        // A selected object stays in memory because contexts use its pointer directly;
        // DropSelection finishes the deletion.
        if (object->selections > 0) {
            object->deletePending = true;
            return TRUE;
        }
        r.live.erase(object);
    }
    delete object;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    GdiObject* object = Lookup(handle);
    // The enum's numbers go to the caller unchanged and match Win32's OBJ_ codes, so they must not
    // be renumbered.
    return object ? static_cast<DWORD>(object->kind) : 0;
}

int GetObject(HGDIOBJ handle, int size, void* buffer)
{
    GdiObject* object = Lookup(handle);
    if (!object)
        return 0;
    // A null buffer asks for the size needed. A buffer that is too small gets nothing and 0 is
    // returned; a larger one is filled only up to the record's size.
    auto copy = [&](const auto& record) {
        constexpr int n = static_cast<int>(sizeof record);
        if (!buffer)
            return n;
        if (size < n)
            return 0;
        std::memcpy(buffer, &record, n);
        return n;
    };
    switch (object->kind) {
    case ObjectKind::Pen: {
        auto* pen = static_cast<Pen*>(object);
        LOGPEN lp;
        lp.lopnStyle = static_cast<UINT>(pen->style);
        lp.lopnWidth.x = pen->width;
        lp.lopnColor = pen->color;
        return copy(lp);
    }
    case ObjectKind::Brush: {
        auto* brush = static_cast<Brush*>(object);
        LOGBRUSH lb;
        lb.lbStyle = brush->style;
        lb.lbColor = brush->color;
        return copy(lb);
    }
    // Reports the height in force now, so the stock GUI font's answer changes with the process
    // DPI.
    case ObjectKind::Font: return copy(EffectiveLogFont(*static_cast<Font*>(object)));
    case ObjectKind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(object);
        BITMAP bm;
        bm.bmWidth = cairo_image_surface_get_width(bitmap->surface);
        bm.bmHeight = cairo_image_surface_get_height(bitmap->surface);
        bm.bmWidthBytes = cairo_image_surface_get_stride(bitmap->surface);
        bm.bmPlanes = 1;
        // RGB24 keeps each pixel in four bytes, one of them unused.
        bm.bmBitsPixel = 32;
        return copy(bm);
    }
    case ObjectKind::Region: return 0;
    }
    return 0;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    // Every context draws in 32-bit colour, so any context's bitmap is the same kind.
    return CreateBitmap(width, height, 1, 32, nullptr);
}
