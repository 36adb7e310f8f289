/*
 * Thin object wrappers around GDI handles, with some drawing helpers on top. Handles enter a
 * wrapper through Attach and leave through Detach or a delete, and an empty wrapper holds null.
 * The FromHandle functions share one template that keeps a map of borrowed wrappers for each
 * thread and wrapper type, so repeated calls with one handle give the same pointer. Such a pointer
 * must not be kept for long: once its handle has died, a later FromHandle call may destroy the
 * wrapper.
 */
#include <ZarnPlatform/AfxGdi.h>

#include "DeviceContext.h"
#include "TextEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Wrappers handed out by FromHandle: one per handle and thread, never owning the handle.
// Wrappers of handles that died are dropped once the map grows.
template <class T, class Handle>
T* Temporary(Handle handle, bool (*alive)(void*))
{
    if (!handle)
        return nullptr;
    struct Map {
        std::unordered_map<void*, std::unique_ptr<T>> wrappers;
        ~Map()
        {
            // Detaching empties each wrapper first, so that destroying it at thread exit leaves
            // the borrowed handle alone.
            for (auto& [h, w] : wrappers)
                w->Detach();
        }
    };
    // Each instantiation has its own map: CPen::FromHandle and CGdiObject::FromHandle return
    // different wrappers for one pen.
    thread_local Map map;
    void* key = static_cast<void*>(handle);
    auto it = map.wrappers.find(key);
    if (it != map.wrappers.end())
        return it->second.get();
    // The sweep runs before the insertion, so the wrapper about to be returned cannot fall to it.
    // If all the handles are alive the map grows past 256 and each new handle sweeps again.
    if (map.wrappers.size() >= 256) {
        for (auto i = map.wrappers.begin(); i != map.wrappers.end();) {
            if (alive(i->first)) {
                ++i;
                continue;
            }
            i->second->Detach();
            i = map.wrappers.erase(i);
        }
    }
    auto wrapper = std::make_unique<T>();
    wrapper->Attach(handle);
    // The map holds pointers, so the wrapper's address survives a rehash.
    return map.wrappers.emplace(key, std::move(wrapper)).first->second.get();
}

bool ObjectAlive(void* h)
{
    return Zarn::Platform::Gdi::Lookup(h) != nullptr;
}

bool DcAlive(void* h)
{
    return Zarn::Platform::Gdi::LookupDc(static_cast<HDC>(h)) != nullptr;
}

} // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    return Temporary<CGdiObject>(handle, ObjectAlive);
}

// A handle held before is deleted, so Detach it first if it must live on. A null handle changes
// nothing.
BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle)
        return FALSE;
    DeleteObject();
    m_hObject = handle;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    return handle;
}

// The wrapper is empty afterwards even if the system call reports failure.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL done = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return done;
}

CPen* CPen::FromHandle(HPEN handle)
{
    return Temporary<CPen>(handle, ObjectAlive);
}

CBrush* CBrush::FromHandle(HBRUSH handle)
{
    return Temporary<CBrush>(handle, ObjectAlive);
}

CFont* CFont::FromHandle(HFONT handle)
{
    return Temporary<CFont>(handle, ObjectAlive);
}

// The size is in tenths of a point, so 90 means 9 points. A face name too long for the field is
// cut to what Utf8Prefix allows.
BOOL CFont::CreatePointFont(int pointSize, const char* face, CDC* dc)
{
    LOGFONT lf;
    lf.lfHeight = pointSize;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) {
        size_t n = Zarn::Platform::Gdi::Utf8Prefix(face, LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, face, std::min(n, sizeof lf.lfFaceName - 1));
    }
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font)
        return FALSE;
    LOGFONT lf = *font;
    // Example: 90 tenths at 96 dpi give (90 * 96 + 360) / 720 = 12, stored as -12. The sign of the
    // incoming height is ignored.
    int dpi = ::GetDeviceCaps(dc ? dc->m_hDC : nullptr, LOGPIXELSY);
    // Tenths of a point to pixels, rounded; negative: the character height.
    lf.lfHeight = -static_cast<LONG>((static_cast<long long>(std::abs(font->lfHeight)) * dpi + 360) / 720);
    return CreateFontIndirect(&lf);
}

CBitmap* CBitmap::FromHandle(HBITMAP handle)
{
    return Temporary<CBitmap>(handle, ObjectAlive);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // The new bitmap is made before Attach deletes the old one, so a failed creation returns FALSE
    // and keeps the old bitmap.
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CRgn* CRgn::FromHandle(HRGN handle)
{
    return Temporary<CRgn>(handle, ObjectAlive);
}

CDC* CDC::FromHandle(HDC hdc)
{
    return Temporary<CDC>(hdc, DcAlive);
}

// Unlike CGdiObject::Attach, this does not delete a context already held; it merely replaces the
// handles.
BOOL CDC::Attach(HDC hdc)
{
    if (!hdc)
        return FALSE;
    m_hDC = hdc;
    m_hAttribDC = hdc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach runs first, so the wrapper gives up the handle whether or not the deletion succeeds.
    BOOL done = ::DeleteDC(Detach());
    return done;
}

// An opaque text output without any text fills the rectangle with the background colour. That
// colour stays set in the context afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left lines stop one pixel short, so the two shared corners take the bottomRight
    // colour. For a 10 by 5 box at 0,0 the top line covers x 0 to 8, and the right line fills
    // column 9.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

int CDC::CodePoints(const char* text)
{
    if (!text)
        return 0;
    int n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). A letter followed by a
    // three-byte character is four bytes but gives 2.
    for (const char* p = text; *p; ++p)
        n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return n;
}
