// The window system's side of a display: attaching one to a thread, what it reads of the
// top-level windows and their pictures, and the input it feeds in.
#include "Input.h"
#include "Paint.h"
#include "Queue.h"

#include "../controls/ControlSupport.h"
#include "../gdi/GdiObject.h"

#include <ZarnPlatform/Controls.h>

#include <cairo.h>

#include <algorithm>
#include <strings.h>
#include <sys/eventfd.h>

namespace Zarn::Platform::Detail {
namespace {

// Set once any thread attached a display; until then drawing is not watched at all.
std::atomic<bool> g_watching{false};

// Null until SetPictureMaker stores a function; its release store pairs with the acquire load in
// MakePictureSurface.
std::atomic<DisplayLink::PictureMaker> g_pictureMaker{nullptr};

std::mutex g_drawingMutex;
// Maps a DC to the top-level window it draws on and a region copy that the entry owns. The map is
// allocated once and not freed, so drawing that ends during static destruction still finds it.
// Hold g_drawingMutex while using it.
std::unordered_map<HDC, std::pair<HWND, cairo_region_t*>>& Drawing()
{
    static auto* drawing = new std::unordered_map<HDC, std::pair<HWND, cairo_region_t*>>();
    return *drawing;
}

} // namespace

bool DisplayWatchesDrawing()
{
    return g_watching.load(std::memory_order_relaxed);
}

// Remembers what a DC is drawing until FinishDrawing turns it into damage. The region is copied,
// so the caller keeps its own.
void NoteDrawing(HDC dc, HWND top, const cairo_region_t* region)
{
    cairo_region_t* copy = cairo_region_copy(region);
    std::lock_guard lock(g_drawingMutex);
    auto [it, added] = Drawing().try_emplace(dc, top, copy);
    // A DC has one entry, so a second note replaces the first, and the older copy must be
    // destroyed here or it would leak.
    if (!added) {
        cairo_region_destroy(it->second.second);
        it->second = {top, copy};
    }
}

// Does nothing for a DC that was not noted.
void FinishDrawing(HDC dc)
{
    std::pair<HWND, cairo_region_t*> drawn{nullptr, nullptr};
    {
        std::lock_guard lock(g_drawingMutex);
        auto it = Drawing().find(dc);
        if (it == Drawing().end())
            return;
        // The entry leaves the map under the drawing lock, which makes this call the region's sole
        // owner and lets it take S().mutex without holding both locks.
        drawn = it->second;
        Drawing().erase(it);
    }
    {
        std::lock_guard lock(S().mutex);
        // The window may have gone since the drawing was noted; its damage is then dropped, but
        // the region is still freed below.
        if (Window* top = Find(drawn.first))
            AddDamage(*top, drawn.second);
    }
    cairo_region_destroy(drawn.second);
}

cairo_surface_t* MakePictureSurface(int width, int height)
{
    if (auto maker = g_pictureMaker.load(std::memory_order_acquire)) {
        cairo_surface_t* made = maker(width, height);
        // The maker's surface is taken only as an RGB24 image of exactly the asked size. Anything
        // else is released and replaced by an ordinary pixel surface.
        if (made && cairo_surface_status(made) == CAIRO_STATUS_SUCCESS && cairo_surface_get_type(made) == CAIRO_SURFACE_TYPE_IMAGE &&
            cairo_image_surface_get_format(made) == CAIRO_FORMAT_RGB24 && cairo_image_surface_get_width(made) == width &&
            cairo_image_surface_get_height(made) == height)
            return made;
        if (made)
            cairo_surface_destroy(made);
    }
    return Gdi::NewPixelSurface(width, height);
}

// Call with S().mutex held, as FinishDrawing does. The region is merged into the window's own, so
// the caller still owns its argument.
void AddDamage(Window& top, const cairo_region_t* region)
{
    if (!top.damage)
        top.damage = cairo_region_create();
    cairo_region_union(top.damage, region);
}

} // namespace Zarn::Platform::Detail

using namespace Zarn::Platform::Detail;

namespace Zarn::Platform {

void AttachDisplay(std::unique_ptr<Display> display)
{
    ThreadQueue& q = MyQueue();
    // The descriptor is created on the first attach and kept; a later attach on the same thread
    // uses it again.
    if (q.wake.fd.load() < 0)
        q.wake.fd.store(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), std::memory_order_release);
    g_watching.store(true);
    q.display = std::move(display);
}

void DetachDisplay()
{
    // Moving the pointer out first makes HasDisplay answer false while the display's destructor
    // runs.
    std::unique_ptr<Display> gone = std::move(MyQueue().display);
}

bool HasDisplay()
{
    return MyQueue().display != nullptr;
}

namespace DisplayLink {

// Gives copies, so the caller can use them without the lock. The order is that of S().topLevels,
// in which SetActiveWindow puts the activated window before its peers.
std::vector<TopLevel> TopLevels()
{
    DWORD me = CurrentThreadId();
    std::vector<TopLevel> out;
    std::lock_guard lock(S().mutex);
    for (const Window* w : S().topLevels) {
        if (w->threadId != me || w->destroying)
            continue;
        TopLevel t;
        t.hwnd = w->hwnd;
        t.rect = w->rect;
        t.visible = (w->style & WS_VISIBLE) != 0;
        t.enabled = (w->style & WS_DISABLED) == 0;
        t.activates = (w->exStyle & WS_EX_NOACTIVATE) == 0;
        t.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
        t.toolWindow = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
        t.owner = w->owner;
        t.caption = w->text;
        out.push_back(std::move(t));
    }
    return out;
}

// Hands over a new reference to the surface together with the damage gathered since the last call.
// Null damage means nothing was added; an unknown or child window gives an empty picture.
Picture TakePicture(HWND topLevel)
{
    Picture picture;
    std::lock_guard lock(S().mutex);
    Window* w = Find(topLevel);
    if (!w || w->parent)
        return picture;
    picture.surface = cairo_surface_reference(SurfaceOf(*w));
    picture.damage = w->damage;
    // The region now belongs to the picture, so the window must forget it; AddDamage creates a new
    // one when needed.
    w->damage = nullptr;
    return picture;
}

void SetPictureMaker(PictureMaker maker)
{
    g_pictureMaker.store(maker, std::memory_order_release);
}

cairo_surface_t* PictureOf(HWND topLevel)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(topLevel);
    if (!w || w->parent)
        return nullptr;
    return cairo_surface_reference(SurfaceOf(*w));
}

void PointerInput(Pointer event, POINT screen, int button, int wheelDelta)
{
    MouseEvent kind = event == Pointer::Move ? MouseEvent::Move : event == Pointer::Down ? MouseEvent::Down
        : event == Pointer::Up ? MouseEvent::Up : MouseEvent::Wheel;
    // The keys argument is 0 because RouteMouse adds the buttons and modifiers held when the
    // record is converted.
    InjectMouse(kind, screen, button, 0, wheelDelta);
}

void KeyInput(UINT virtualKey, bool down, char32_t character)
{
    InjectKey(virtualKey, down, character);
}

void TextInput(std::string_view utf8)
{
    // Each code point becomes a VK_PACKET press carrying it and a release, so two characters make
    // four raw records.
    for (char32_t ch : Controls::DecodeUtf8(utf8)) {
        InjectKey(VK_PACKET, true, ch);
        InjectKey(VK_PACKET, false);
    }
}

void ReleaseKeys()
{
    for (UINT vk = 1; vk < 256; ++vk) {
        bool button = vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON;
        // The injected state is asked, not the message state, so a press that is still queued also
        // gets its release.
        if (!button && (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000))
            InjectKey(vk, false);
    }
}

// Gives a strip one pixel wide and as high as the focused window's client area, at least 1.
// Windows other than edit controls get it at their client origin.
bool CaretRect(RECT* screen)
{
    HWND focus = GetFocus();
    if (!focus || !screen)
        return false;
    RECT client{};
    GetClientRect(focus, &client);
    POINT at{0, 0};
    char name[32] = {};
    GetClassName(focus, name, sizeof name);
    if (strcasecmp(name, WC_EDIT) == 0) {
        DWORD end = 0;
        SendMessage(focus, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
        LRESULT pos = SendMessage(focus, EM_POSFROMCHAR, end, 0);
        // The casts to short keep a position left of or above the client area negative: 0xFFFB
        // becomes -5.
        at = POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    }
    ClientToScreen(focus, &at);
    *screen = RECT{at.x, at.y, at.x + 1, at.y + std::max<LONG>(1, client.bottom - client.top)};
    return true;
}

} // namespace DisplayLink
} // namespace Zarn::Platform
