// The clock, pumping, input and picture helpers of Testing.h.
#include <ZarnPlatform/Testing.h>

#include "Clock.h"
#include "Input.h"
#include "Paint.h"

#include "../gdi/DrawnText.h"

#include <ZarnPlatform/GdiSurface.h>

#include <cairo.h>

#include <algorithm>
#include <limits>

using namespace Zarn::Platform::Detail;

namespace Zarn::Platform::Testing {
namespace {

// Belongs to the calling thread and speaks of its latest pump only: PumpUntilIdle clears it on
// entry, so a pump run from inside a handler replaces the outer pump's answer.
thread_local bool t_pumpHitGuard = false;

POINT ToScreen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

int ButtonIndex(MouseButton b)
{
    // Any value other than Left and Right counts as index 2.
    return b == MouseButton::Left ? 0 : (b == MouseButton::Right ? 1 : 2);
}

} // namespace

void UseManualClock(DWORD startMs)
{
    SetManualClock(startMs);
}

void UseRealClock()
{
    SetRealClock();
}

bool IsManualClock()
{
    return ClockIsManual();
}

// Time moves from one timer's due moment to the next, so a handler reads the clock at the time its
// timer was due. From 100, with timers due at 110 and 120, advancing by 25 stops at 110, at 120
// and finally at 125. Under the real clock the call does nothing.
void AdvanceClock(DWORD ms)
{
    if (!ClockIsManual())
        return;
    std::uint64_t target = NowMs() + ms;
    ThreadQueue& q = *CurrentQueue();
    // Messages already waiting are handled at the old time, so timers their handlers set count
    // from there. The target was fixed before and does not shift.
    PumpUntilIdle();
    for (;;) {
        std::uint64_t next = NextTimerDue(q);
        if (next > target || next == std::numeric_limits<std::uint64_t>::max())
            break;
        // An overdue timer must not pull the clock back.
        if (next > NowMs())
            SetManualNow(next);
        if (PumpUntilIdle() == 0 && next <= NowMs() && NextTimerDue(q) <= NowMs())
            break; // a timer that is due but filtered out would spin here
    }
    // Whatever ended the loop, the clock still arrives at the target; the last pump delivers what
    // that makes due.
    SetManualNow(target);
    PumpUntilIdle();
}

std::size_t PumpUntilIdle(std::size_t guard)
{
    // TranslateMessage queues the character message of a key press, which this same pump then
    // picks up.
    return PumpUntilIdle([](MSG& msg) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }, guard);
}

// Returns how many messages were delivered. The limit is checked after each delivery: with a guard
// of 3 the third message ends the pump and sets the flag, even if the queue is empty by then, and
// a guard of 0 still lets one through.
std::size_t PumpUntilIdle(const std::function<void(MSG&)>& deliver, std::size_t guard)
{
    t_pumpHitGuard = false;
    std::size_t n = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has taken WM_QUIT out of the queue, so it is posted again with its exit
            // code for the caller's own message loop. It is neither delivered nor counted.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        deliver(msg);
        if (++n >= guard) {
            t_pumpHitGuard = true;
            break;
        }
    }
    return n;
}

bool PumpHitGuard()
{
    return t_pumpHitGuard;
}

void SetMessageWaitGuard(DWORD realMs)
{
    CurrentQueue()->waitGuardMs = realMs;
}

bool MessageWaitGuardFired()
{
    return CurrentQueue()->waitGuardFired;
}

void MouseMove(HWND hwnd, POINT point, UINT keys)
{
    InjectMouse(MouseEvent::Move, ToScreen(hwnd, point), 0, keys, 0);
}

void MouseDown(HWND hwnd, POINT point, MouseButton button, UINT keys)
{
    InjectMouse(MouseEvent::Down, ToScreen(hwnd, point), ButtonIndex(button), keys, 0);
}

void MouseUp(HWND hwnd, POINT point, MouseButton button, UINT keys)
{
    InjectMouse(MouseEvent::Up, ToScreen(hwnd, point), ButtonIndex(button), keys, 0);
}

void Click(HWND hwnd, POINT point, MouseButton button, UINT keys)
{
    // Converted once, so all three events hit the same screen point even if the window moves in
    // between.
    POINT screen = ToScreen(hwnd, point);
    InjectMouse(MouseEvent::Move, screen, 0, keys, 0);
    InjectMouse(MouseEvent::Down, screen, ButtonIndex(button), keys, 0);
    InjectMouse(MouseEvent::Up, screen, ButtonIndex(button), keys, 0);
}

// Sends two complete presses after a single move. Nothing here marks the second as a double click
// or advances the clock between them.
void DoubleClick(HWND hwnd, POINT point, MouseButton button, UINT keys)
{
    POINT screen = ToScreen(hwnd, point);
    InjectMouse(MouseEvent::Move, screen, 0, keys, 0);
    for (int i = 0; i < 2; ++i) {
        InjectMouse(MouseEvent::Down, screen, ButtonIndex(button), keys, 0);
        InjectMouse(MouseEvent::Up, screen, ButtonIndex(button), keys, 0);
    }
}

void Wheel(HWND hwnd, POINT point, int delta, UINT keys)
{
    POINT screen = ToScreen(hwnd, point);
    InjectMouse(MouseEvent::Move, screen, 0, keys, 0);
    InjectMouse(MouseEvent::Wheel, screen, 0, keys, delta);
}

void KeyDown(UINT virtualKey)
{
    InjectKey(virtualKey, true);
}

void KeyUp(UINT virtualKey)
{
    InjectKey(virtualKey, false);
}

void PressKey(UINT virtualKey)
{
    InjectKey(virtualKey, true);
    InjectKey(virtualKey, false);
}

namespace {

struct KeyFor {
    // Zero means that no key types the character; TypeText tests for it.
    UINT vk = 0;
    bool shift = false;
};

// The US-layout key that types `ch`, if any.
KeyFor KeyForChar(char32_t ch)
{
    // Virtual-key codes of letters are the capital ASCII codes, so 'a' and 'A' both give 0x41 and
    // differ only in shift.
    if (ch >= 'a' && ch <= 'z')
        return {static_cast<UINT>(ch - 'a' + 'A'), false};
    if (ch >= 'A' && ch <= 'Z')
        return {static_cast<UINT>(ch), true};
    if (ch >= '0' && ch <= '9')
        return {static_cast<UINT>(ch), false};
    // The position is the digit: '#' stands at index 3, so it is Shift+3.
    static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i) {
        if (ch == static_cast<char32_t>(kShiftedDigits[i]))
            return {static_cast<UINT>('0' + i), true};
    }
    struct Oem {
        char plain;
        char shifted;
        UINT vk;
    };
    static constexpr Oem kOem[] = {{';', ':', VK_OEM_1}, {'=', '+', VK_OEM_PLUS}, {',', '<', VK_OEM_COMMA},
        {'-', '_', VK_OEM_MINUS}, {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2}, {'`', '~', VK_OEM_3},
        {'[', '{', VK_OEM_4}, {'\\', '|', VK_OEM_5}, {']', '}', VK_OEM_6}, {'\'', '"', VK_OEM_7}};
    for (const Oem& o : kOem) {
        if (ch == static_cast<char32_t>(o.plain))
            return {o.vk, false};
        if (ch == static_cast<char32_t>(o.shifted))
            return {o.vk, true};
    }
    switch (ch) {
    case ' ': return {VK_SPACE, false};
    // Both line-end characters press Enter, so "\r\n" presses it twice.
    case '\n':
    case '\r': return {VK_RETURN, false};
    case '\t': return {VK_TAB, false};
    case '\b': return {VK_BACK, false};
    default: return {};
    }
}

std::u32string Decode(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; a byte that cannot lead one counts as a single
        // character with its own value. For E4 B9 B0, n is 3, the mask 0x0F leaves 4, and the two
        // following bytes make it 0x139 and then 0x4E70.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = n == 1 ? c : (c & (0x7F >> n));
        // A sequence cut short by the end of the string yields the bits gathered so far.
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

} // namespace

void TypeText(const std::string& utf8)
{
    for (char32_t ch : Decode(utf8)) {
        KeyFor k = KeyForChar(ch);
        if (!k.vk) {
            // A character without a key travels in the VK_PACKET press itself.
            InjectKey(VK_PACKET, true, ch);
            InjectKey(VK_PACKET, false);
            continue;
        }
        // Shift is pressed and released here only if it was up, so a Shift the caller holds stays
        // down after the text.
        bool shiftHeld = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
        if (k.shift && !shiftHeld)
            InjectKey(VK_SHIFT, true);
        InjectKey(k.vk, true);
        InjectKey(k.vk, false);
        if (k.shift && !shiftHeld)
            InjectKey(VK_SHIFT, false);
    }
}

void ResetInput()
{
    ResetInjectedInput();
}

HCURSOR CurrentCursor()
{
    return GetCursor();
}

void RepaintTree(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top)
        return;
    // RDW_UPDATENOW paints before the call returns, so the surface can be read straight
    // afterwards.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Reads what was last painted, without repainting. The surface starts at the top-level window's
// corner: with that at (100,100) and the client origin at (110,130), client point (5,5) is pixel
// (15,35). Only the surface's edges are checked, so a point outside the client area can still give
// a colour.
std::optional<COLORREF> ProbePixel(HWND hwnd, POINT clientPoint)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return std::nullopt;
    cairo_surface_t* surface = SurfaceOf(*w);
    Window* top = TopLevelOf(w);
    POINT c = ClientOrigin(*w);
    POINT t = WindowOrigin(*top);
    int x = c.x - t.x + clientPoint.x;
    int y = c.y - t.y + clientPoint.y;
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface))
        return std::nullopt;
    // The stride is in bytes, so the row is found before the cast to 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
    BYTE r = static_cast<BYTE>((px >> 16) & 0xFF);
    BYTE g = static_cast<BYTE>((px >> 8) & 0xFF);
    BYTE b = static_cast<BYTE>(px & 0xFF);
    // Cairo keeps red in the high colour byte, COLORREF in the low one: 0x112233 becomes 0x332211.
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

bool WriteWindowPng(HWND hwnd, const std::string& path)
{
    if (!IsWindow(hwnd))
        return false;
    // Repainting runs window procedures, so it comes before the lock, and the window is looked up
    // again afterwards.
    RepaintTree(hwnd);
    cairo_surface_t* part = nullptr;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        cairo_surface_t* surface = SurfaceOf(*w);
        cairo_surface_flush(surface);
        Window* top = TopLevelOf(w);
        POINT o = WindowOrigin(*w);
        POINT t = WindowOrigin(*top);
        // An empty window still gives a picture one pixel wide and high.
        int width = std::clamp(static_cast<int>(w->rect.right - w->rect.left), 1, kMaxSurfaceExtent);
        int height = std::clamp(static_cast<int>(w->rect.bottom - w->rect.top), 1, kMaxSurfaceExtent);
        part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(part);
        // The negative offset brings the window's corner, frame included, to (0,0) of the copy.
        cairo_set_source_surface(cr, surface, -(o.x - t.x), -(o.y - t.y));
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // The copy is private to this call, so the file is written without holding the lock.
    bool ok = cairo_surface_write_to_png(part, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(part);
    return ok;
}

DrawnTextRecord::DrawnTextRecord()
{
    // Recording lasts as long as this object; DrawnTexts answers with an empty list when none is
    // running.
    Gdi::StartRecordingText();
}

DrawnTextRecord::~DrawnTextRecord()
{
    Gdi::StopRecordingText();
}

std::vector<DrawnText> DrawnTexts(HWND hwnd)
{
    if (!Gdi::RecordingText())
        return {};
    cairo_surface_t* surface = nullptr;
    POINT origin{};
    RECT client{};
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return {};
        surface = SurfaceOf(*w);
        // This reference keeps the surface alive once the lock is released; the destroy at the end
        // gives it back.
        cairo_surface_reference(surface);
        POINT c = ClientOrigin(*w);
        POINT t = WindowOrigin(*TopLevelOf(w));
        origin = POINT{c.x - t.x, c.y - t.y};
        RECT inWindow = ClientInWindow(*w);
        client = RECT{0, 0, inWindow.right - inWindow.left, inWindow.bottom - inWindow.top};
    }
    std::vector<DrawnText> texts;
    for (const Gdi::TextRecord& r : Gdi::RecordsOn(surface)) {
        // From surface to client coordinates: with origin (10,30), a 40 by 12 box at (15,40)
        // becomes 5,10,45,22.
        RECT rect{r.box.x - origin.x, r.box.y - origin.y, r.box.x + r.box.width - origin.x, r.box.y + r.box.height - origin.y};
        // Receives the overlap for the test only; the text is reported with its full, unclipped
        // rectangle. Texts of child windows count too, in this window's coordinates.
        RECT shown;
        // A text left where the window was before it moved is not the window's any more.
        if ((r.owner == hwnd || IsChild(hwnd, r.owner)) && IntersectRect(&shown, &rect, &client))
            texts.push_back(DrawnText{r.text, rect, r.colour});
    }
    cairo_surface_destroy(surface);
    return texts;
}

} // namespace Zarn::Platform::Testing
