// Mouse and keyboard input: routing, double-clicks, tracking, cursors, key state and
// TranslateMessage.
#include "Input.h"

#include "Clock.h"
#include "Queue.h"

#include <array>
#include <cstdlib>

namespace Zarn::Platform::Detail {
namespace {

// The key state messages see (GetKeyState, updated as input is retrieved) and the physical one
// (GetAsyncKeyState, updated as input is injected).
std::array<std::atomic<std::uint8_t>, 256> g_keys{};
std::array<std::atomic<std::uint8_t>, 256> g_async{};

// The kind has to fit in the low byte of a raw record's wParam, where ConvertRawInput reads it.
enum RawKind : WPARAM { RawMove, RawDown, RawUp, RawWheel, RawKeyDown, RawKeyUp };

// Messages made while converting one raw record; they are queued next, in order.
thread_local std::vector<MSG>* t_out = nullptr;
// The raw record being converted on this thread, or null outside conversion. It lends its time and
// position to the messages made from it.
thread_local const MSG* t_raw = nullptr;

// During conversion the message is collected for ConvertRawInput to queue; at other times it is
// posted at once.
void Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    if (t_raw) {
        m.time = t_raw->time;
        m.pt = t_raw->pt;
    }
    if (t_out)
        t_out->push_back(m);
    else
        PostMessage(hwnd, message, wParam, lParam);
}

// Bit 0x80 means down and bit 0x01 is the toggle, which flips on a press and survives a release.
// From 0, press, release, press, release gives 0x81, 0x01, 0x80, 0x00.
void Press(std::array<std::atomic<std::uint8_t>, 256>& keys, UINT vk, bool down)
{
    std::uint8_t before = keys[vk & 0xFF].load();
    keys[vk & 0xFF].store(down ? static_cast<std::uint8_t>(0x80 | ((before & 1) ^ 1)) : static_cast<std::uint8_t>(before & 1));
    UINT generic = (vk == VK_LSHIFT || vk == VK_RSHIFT) ? VK_SHIFT
        : (vk == VK_LCONTROL || vk == VK_RCONTROL) ? VK_CONTROL
        : (vk == VK_LMENU || vk == VK_RMENU) ? VK_MENU : 0;
    // A left or right modifier also writes its state to the generic key, which is the one KeyDown
    // is asked about. Pressing the generic key does not touch the sided ones.
    if (generic)
        keys[generic].store(keys[vk & 0xFF].load());
}

// The last press that did not complete a double-click. The defaults match no press, since button
// is -1.
struct LastClick {
    HWND hwnd = nullptr;
    int button = -1;
    std::uint64_t time = 0;
    POINT pt{};
};

// The one TrackMouseEvent request in force; a null hwnd means none. The hover rectangle is centred
// on hoverStart.
struct Tracking {
    HWND hwnd = nullptr;
    DWORD flags = 0;
    DWORD hoverTime = 0;
    POINT hoverStart{};
};

// Guards g_lastClick and g_tracking. UpdateTracking and TrackMouseEvent let it go before they
// touch a timer queue or deliver a message.
std::mutex g_inputMutex;
LastClick g_lastClick;
Tracking g_tracking;

// The four tables share one index: 0 left, 1 right, 2 middle. Down and Up events must carry a
// button in that range.
constexpr UINT kButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr UINT kDbl[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
// ArmHover and DisarmHover find the timer by its hover flag and window, not by this id.
constexpr UINT kHoverTimerId = 0xFFFF0001;

bool KeyDown(UINT vk)
{
    return (g_keys[vk & 0xFF].load() & 0x80) != 0;
}

UINT NonClient(UINT clientMessage)
{
    // Both message ranges run in the same order, so a fixed shift maps one to the other:
    // WM_LBUTTONDOWN, 0x201, becomes WM_NCLBUTTONDOWN, 0xA1.
    return clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
}

bool ClassHasDoubleClicks(HWND hwnd)
{
    return (GetClassLong(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
}

void ArmHover(HWND hwnd, DWORD hoverTime)
{
    std::shared_ptr<ThreadQueue> queue = QueueOfWindow(hwnd);
    if (!queue)
        return;
    {
        std::lock_guard lock(queue->mutex);
        // The old hover timer goes first, so a window has at most one and arming again restarts
        // the wait.
        std::erase_if(queue->timers, [&](const Timer& t) { return t.hover && t.hwnd == hwnd; });
        Timer t;
        t.hwnd = hwnd;
        t.id = kHoverTimerId;
        t.elapse = hoverTime;
        t.due = NowMs() + hoverTime;
        t.order = queue->timerOrder++;
        t.hover = true;
        queue->timers.push_back(t);
        ++queue->generation;
    }
    // The window may belong to another thread, so waiters on its queue are woken to take account
    // of the new due time.
    queue->wake.notify_all();
}

void DisarmHover(HWND hwnd)
{
    std::shared_ptr<ThreadQueue> queue = QueueOfWindow(hwnd);
    if (!queue)
        return;
    std::lock_guard lock(queue->mutex);
    std::erase_if(queue->timers, [&](const Timer& t) { return t.hover && t.hwnd == hwnd; });
}

// A move away from the tracked window posts WM_MOUSELEAVE once; a move of more than the
// hover rectangle restarts the hover time.
void UpdateTracking(HWND target, int hit, POINT screen)
{
    Tracking t;
    {
        std::lock_guard lock(g_inputMutex);
        t = g_tracking;
    }
    if (!t.hwnd)
        return;
    // Moving onto the window's own frame counts as leaving, because only the client area is
    // tracked.
    bool left = target != t.hwnd || hit != HTCLIENT;
    if (left) {
        {
            std::lock_guard lock(g_inputMutex);
            // Cleared before delivery, so the next move finds no tracking and sends no second
            // leave.
            g_tracking = Tracking{};
        }
        DisarmHover(t.hwnd);
        if (t.flags & TME_LEAVE)
            Deliver(t.hwnd, WM_MOUSELEAVE, 0, 0);
        return;
    }
    // With a start at x 100, a move to 102 lets the hover time run on, while 103 makes that point
    // the new start and begins the time again.
    if ((t.flags & TME_HOVER) && (std::abs(screen.x - t.hoverStart.x) > 2 || std::abs(screen.y - t.hoverStart.y) > 2)) {
        {
            std::lock_guard lock(g_inputMutex);
            g_tracking.hoverStart = screen;
        }
        ArmHover(t.hwnd, t.hoverTime);
    }
}

// Set-1 scan codes of the keys a person types most; others give 0.
UINT ScanCode(UINT vk)
{
    // A letter's index plus 16 is its code, and the zeros fill the gaps between rows: A at index
    // 14 gives 30, Z at index 28 gives 44.
    static constexpr char kRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    // The digit row begins at 2, so '1' gives 2 and '9' gives 10; '0' follows with 11.
    if (vk >= '1' && vk <= '9')
        return vk - '1' + 2;
    if (vk == '0')
        return 11;
    for (UINT i = 0; i < sizeof kRows - 1; ++i) {
        if (kRows[i] && static_cast<UINT>(kRows[i]) == vk)
            return 16 + i;
    }
    switch (vk) {
    case VK_ESCAPE: return 1;
    case VK_BACK: return 14;
    case VK_TAB: return 15;
    case VK_RETURN: return 28;
    case VK_CONTROL: return 29;
    case VK_SHIFT: return 42;
    case VK_MENU: return 56;
    case VK_SPACE: return 57;
    default: return 0;
    }
}

LPARAM PackPoint(POINT p)
{
    // Each coordinate is cut to 16 bits, so -5 travels as 0xFFFB and must be read back as a signed
    // short.
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

} // namespace

// Built from the message key state, so it fits the record being converted even if later input has
// already been injected.
WPARAM HoverKeys()
{
    WPARAM keys = 0;
    if (KeyDown(VK_LBUTTON))
        keys |= MK_LBUTTON;
    if (KeyDown(VK_RBUTTON))
        keys |= MK_RBUTTON;
    if (KeyDown(VK_MBUTTON))
        keys |= MK_MBUTTON;
    if (KeyDown(VK_SHIFT))
        keys |= MK_SHIFT;
    if (KeyDown(VK_CONTROL))
        keys |= MK_CONTROL;
    return keys;
}

// Turns one mouse record into messages for the window with the capture or, without one, the window
// under the pointer. It sends cursor and activation messages on the way, so handlers run in the
// middle of it.
void RouteMouse(MouseEvent event, POINT screen, int button, UINT keys, int wheelDelta)
{
    // Done first so that the state below counts this event: a left press carries MK_LBUTTON, its
    // release does not.
    if (event == MouseEvent::Down || event == MouseEvent::Up)
        Press(g_keys, kButtonVk[button], event == MouseEvent::Down);

    HWND target = GetCapture();
    // With a capture there is no hit test, and the hit stays HTCLIENT wherever the pointer is.
    int hit = HTCLIENT;
    if (!target)
        target = HitTestScreen(screen, &hit);
    // Comes before the check for no target, so moving off all windows still ends the tracking.
    if (event == MouseEvent::Move)
        UpdateTracking(target, hit, screen);
    if (!target)
        return;
    WPARAM state = HoverKeys() | keys;

    UINT message = WM_MOUSEMOVE;
    if (event == MouseEvent::Down)
        message = kDown[button];
    else if (event == MouseEvent::Up)
        message = kUp[button];
    else if (event == MouseEvent::Wheel)
        message = WM_MOUSEWHEEL;

    bool captured = GetCapture() == target;
    if (!captured && event != MouseEvent::Wheel)
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));

    if (event == MouseEvent::Down) {
        HWND top = GetAncestor(target, GA_ROOT);
        // Only a press in a window that is not active asks WM_MOUSEACTIVATE. The answer decides
        // two separate things: whether to activate, and whether the press is swallowed. A
        // swallowed press is not remembered for double-clicks either.
        if (top && top != GetActiveWindow()) {
            auto answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
            if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT)
                SetActiveWindow(top);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return;
        }
        bool doubled = false;
        // The time of injection counts, so slow handling between two presses does not stretch the
        // gap between them.
        std::uint64_t now = t_raw ? t_raw->time : NowMs();
        {
            std::lock_guard lock(g_inputMutex);
            LastClick& last = g_lastClick;
            int halfX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
            int halfY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
            doubled = last.hwnd == target && last.button == button && now - last.time <= GetDoubleClickTime() &&
                std::abs(screen.x - last.pt.x) <= halfX && std::abs(screen.y - last.pt.y) <= halfY;
            // Forgetting the click after a double makes a quick third press count as a first one
            // again.
            if (doubled)
                last = LastClick{};
            else
                last = LastClick{target, button, now, screen};
        }
        if (hit == HTCLIENT || captured) {
            // In the client area a double-click message needs CS_DBLCLKS; without it the second
            // press arrives as a plain one. Outside the client area the class style is not asked.
            if (doubled && ClassHasDoubleClicks(target)) {
                message = kDbl[button];
            } else {
                NotifyParentsOfButton(target, message, 0, screen);
                // The parents' handlers may have destroyed the target.
                if (!IsWindow(target))
                    return;
            }
        } else if (doubled) {
            message = kDbl[button];
        }
    }

    if (event == MouseEvent::Wheel) {
        // Wheel messages keep screen coordinates. The delta fills the high word as a signed 16-bit
        // value, so -120 travels as 0xFF88.
        Deliver(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(state), static_cast<WORD>(static_cast<short>(wheelDelta))), PackPoint(screen));
        return;
    }
    if (hit == HTCLIENT || captured) {
        POINT client = screen;
        ScreenToClient(target, &client);
        Deliver(target, message, state, PackPoint(client));
    } else {
        // Non-client messages carry the hit code in wParam, in place of the key state, and screen
        // coordinates.
        Deliver(target, NonClient(message), static_cast<WPARAM>(hit), PackPoint(screen));
    }
}

// Works out a key's character from the message key state; 0 means it types none.
char32_t CharOfKey(UINT vk)
{
    bool shift = KeyDown(VK_SHIFT);
    bool control = KeyDown(VK_CONTROL);
    bool caps = (g_keys[VK_CAPITAL].load() & 1) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Control turns a letter into its control character: Ctrl+A gives 1 and Ctrl+Z gives 26,
        // whatever Shift and Caps Lock say.
        if (control)
            return static_cast<char32_t>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other, so only one of them alone gives a capital.
        return static_cast<char32_t>((shift != caps) ? vk : vk - 'A' + 'a');
    }
    if (control)
        return 0;
    static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    // The string is indexed by the digit, so Shift+2 gives '@'. Caps Lock plays no part here.
    if (vk >= '0' && vk <= '9')
        return static_cast<char32_t>(shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<char32_t>('0' + (vk - VK_NUMPAD0));
    struct Oem {
        UINT vk;
        char plain;
        char shifted;
    };
    static constexpr Oem kOem[] = {{VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},
        {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'},
        {VK_SPACE, ' ', ' '}, {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'}, {VK_TAB, '\t', '\t'},
        {VK_ESCAPE, 0x1B, 0x1B}, {VK_DECIMAL, '.', '.'}, {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'},
        {VK_MULTIPLY, '*', '*'}, {VK_DIVIDE, '/', '/'}};
    for (const Oem& o : kOem) {
        if (o.vk == vk)
            return static_cast<char32_t>(shift ? o.shifted : o.plain);
    }
    return 0;
}

void RouteKey(UINT vk, bool down, char32_t packet)
{
    vk &= 0xFF;
    // Must be read before Press overwrites it; it tells a repeat from a first press.
    bool wasDown = (g_keys[vk].load() & 0x80) != 0;
    Press(g_keys, vk, down);

    HWND target = GetFocus();
    bool alt = KeyDown(VK_MENU);
    // Alt together with Control counts as ordinary typing. VK_MENU is named itself because on its
    // release Alt already reads as up.
    bool sys = (alt && !KeyDown(VK_CONTROL)) || vk == VK_F10 || vk == VK_MENU;
    // Without a focus the active window gets the key, as a system key.
    if (!target) {
        target = GetActiveWindow();
        sys = true;
    }
    if (!target)
        return;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low half follows the Windows layout: repeat count, scan code from bit 16, Alt in bit 29,
    // previously down in bit 30, release in bit 31. A first press of A typing 'a' gives
    // 0x61001E0001, with the character in the upper half.
    std::uint64_t bits = 1; // repeat count
    bits |= static_cast<std::uint64_t>(ScanCode(vk) & 0xFF) << 16;
    if (alt)
        bits |= 1ull << 29;
    if (wasDown || !down)
        bits |= 1ull << 30;
    if (!down)
        bits |= 1ull << 31;
    if (down) {
        // A person's keyboard says what the key types on its layout; control chords keep
        // their control characters.
        char32_t ch = (vk == VK_PACKET || (packet && !KeyDown(VK_CONTROL))) ? packet : CharOfKey(vk);
        bits |= static_cast<std::uint64_t>(ch) << 32; // the character TranslateMessage makes
    }
    Deliver(target, message, vk, static_cast<LPARAM>(bits));
}

void QueueRaw(WPARAM kind, POINT screen, WPARAM extra, LPARAM data)
{
    MSG raw;
    raw.message = kRawInput;
    // Low byte the kind, next byte the button, then the key flags. A press of button 1 with flags
    // 4 gives 0x40101.
    raw.wParam = kind | (extra << 8);
    raw.lParam = data;
    raw.time = static_cast<DWORD>(NowMs());
    raw.pt = screen;
    CurrentQueue()->Post(raw);
}


// The cursor position and the injected key state change at once; the message state and the window
// messages follow when ConvertRawInput takes the record.
void InjectMouse(MouseEvent event, POINT screen, int button, UINT keys, int wheelDelta)
{
    SetCursorPosition(screen);
    if (event == MouseEvent::Down || event == MouseEvent::Up)
        Press(g_async, kButtonVk[button], event == MouseEvent::Down);
    WPARAM kind = event == MouseEvent::Move ? RawMove : event == MouseEvent::Down ? RawDown
        : event == MouseEvent::Up ? RawUp : RawWheel;
    QueueRaw(kind, screen, static_cast<WPARAM>(button) | (static_cast<WPARAM>(keys) << 8), wheelDelta);
}

void InjectKey(UINT vk, bool down, char32_t packet)
{
    Press(g_async, vk, down);
    // The key takes the low byte and the character the bits above it: VK_PACKET, 0xE7, with 'a'
    // gives 0x61E7.
    QueueRaw(down ? RawKeyDown : RawKeyUp, CursorPos(), 0,
        static_cast<LPARAM>((vk & 0xFF) | (static_cast<std::uint64_t>(packet) << 8)));
}

// Runs one raw record through RouteKey or RouteMouse, collects the messages, then queues them for
// the threads that own their windows.
void ConvertRawInput(const MSG& raw)
{
    std::vector<MSG> out;
    // Routing sends messages, and a handler that pumps its own loop can convert another record
    // inside this one. Saving and restoring the pointers keeps the two apart.
    std::vector<MSG>* savedOut = t_out;
    const MSG* savedRaw = t_raw;
    t_out = &out;
    t_raw = &raw;
    WPARAM kind = raw.wParam & 0xFF;
    WPARAM extra = raw.wParam >> 8;
    if (kind == RawKeyDown || kind == RawKeyUp) {
        auto bits = static_cast<std::uint64_t>(raw.lParam);
        RouteKey(static_cast<UINT>(bits & 0xFF), kind == RawKeyDown, static_cast<char32_t>(bits >> 8));
    } else {
        MouseEvent event = kind == RawMove ? MouseEvent::Move : kind == RawDown ? MouseEvent::Down
            : kind == RawUp ? MouseEvent::Up : MouseEvent::Wheel;
        RouteMouse(event, raw.pt, static_cast<int>(extra & 0xFF), static_cast<UINT>(extra >> 8), static_cast<int>(raw.lParam));
    }
    t_out = savedOut;
    t_raw = savedRaw;
    ThreadQueue& me = MyQueue();
    // Each PostFront goes ahead of the one before, so walking backwards keeps the order: for A
    // then B, B is put in front first and A before it.
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        if (me.FindOwn(it->hwnd))
            me.PostFront(*it);
    }
    for (const MSG& m : out) {
        if (!me.FindOwn(m.hwnd)) {
            // Windows of other threads get theirs through Post, in order. A window without a queue
            // gets nothing.
            if (auto q = QueueOfWindow(m.hwnd))
                q->Post(m);
        }
    }
}


void ResetInjectedInput()
{
    for (auto& k : g_keys)
        k.store(0);
    for (auto& k : g_async)
        k.store(0);
    std::lock_guard lock(g_inputMutex);
    g_lastClick = LastClick{};
    g_tracking = Tracking{};
}

} // namespace Zarn::Platform::Detail

using namespace Zarn::Platform::Detail;

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    static_assert(sizeof(LPARAM) == 8, "the character rides in the upper half of lParam");
    auto bits = static_cast<std::uint64_t>(msg->lParam);
    // 21 bits hold every Unicode code point, the highest being 0x10FFFF.
    auto ch = static_cast<char32_t>((bits >> 32) & 0x1FFFFF);
    // An empty upper half means that no character came along, as when a program posts the key
    // message itself, so it is worked out from the present key state.
    if (!ch && !(bits >> 32))
        ch = msg->wParam == VK_PACKET ? 0 : CharOfKey(static_cast<UINT>(msg->wParam));
    if (!ch)
        return FALSE;
    MSG out = *msg;
    out.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    out.wParam = static_cast<WPARAM>(ch);
    out.lParam = static_cast<LPARAM>(bits & 0xFFFFFFFFull);
    // Put in front so that the character is retrieved before input already waiting. Its lParam
    // keeps only the lower half of the key's.
    return MyQueue().PostFront(out) ? TRUE : FALSE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track)
        return FALSE;
    // A query only reports the tracking in force and changes nothing.
    if (track->dwFlags & TME_QUERY) {
        std::lock_guard lock(g_inputMutex);
        track->dwFlags = g_tracking.flags;
        track->hwndTrack = g_tracking.hwnd;
        track->dwHoverTime = g_tracking.hoverTime;
        return TRUE;
    }
    if (track->dwFlags & TME_CANCEL) {
        HWND was = nullptr;
        {
            std::lock_guard lock(g_inputMutex);
            if (g_tracking.hwnd == track->hwndTrack) {
                // Only the named kinds are cancelled: dropping TME_LEAVE from a request for both
                // leaves the hover running. The record is cleared once no kind is left.
                g_tracking.flags &= ~(track->dwFlags & (TME_HOVER | TME_LEAVE));
                was = g_tracking.hwnd;
                if (!g_tracking.flags)
                    g_tracking = Tracking{};
            }
        }
        if (was && (track->dwFlags & TME_HOVER))
            DisarmHover(was);
        return TRUE;
    }
    if (!IsWindow(track->hwndTrack))
        return FALSE;
    POINT cursor;
    GetCursorPos(&cursor);
    int hit = HTNOWHERE;
    HWND under = HitTestScreen(cursor, &hit);
    DWORD hoverTime = track->dwHoverTime == HOVER_DEFAULT ? GetMouseHoverTime() : track->dwHoverTime;
    if (under != track->hwndTrack || hit != HTCLIENT) {
        // The pointer is already elsewhere: the leave comes at once, as on Windows.
        if (track->dwFlags & TME_LEAVE)
            PostMessage(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    {
        std::lock_guard lock(g_inputMutex);
        // A request for another window replaces the old one, while one for the same window adds
        // its flags to those already set.
        if (g_tracking.hwnd != track->hwndTrack)
            g_tracking = Tracking{};
        g_tracking.hwnd = track->hwndTrack;
        g_tracking.flags |= track->dwFlags & (TME_HOVER | TME_LEAVE);
        g_tracking.hoverTime = hoverTime;
        g_tracking.hoverStart = cursor;
    }
    if (track->dwFlags & TME_HOVER)
        ArmHover(track->hwndTrack, hoverTime);
    return TRUE;
}

UINT GetMouseHoverTime()
{
    // Milliseconds; TrackMouseEvent uses it for HOVER_DEFAULT.
    return 400;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // Only numeric ids are served. They fit in 16 bits, so the bit added below cannot clash with
    // them: id 0x7F00 gives 0x27F00 without an instance and 0x17F00 with one.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    auto id = reinterpret_cast<std::uintptr_t>(name);
    // Standard cursors and resource cursors get distinct, stable handles.
    return reinterpret_cast<HCURSOR>(id | (instance ? 0x10000u : 0x20000u));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    std::lock_guard lock(S().mutex);
    HCURSOR old = S().cursor;
    S().cursor = cursor;
    return old;
}

HCURSOR GetCursor()
{
    std::lock_guard lock(S().mutex);
    return S().cursor;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = CursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    SetCursorPosition(POINT{x, y});
    return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
    std::uint8_t k = g_keys[static_cast<std::size_t>(virtualKey) & 0xFF].load();
    // 0x8000 makes the result negative while the key is down, and the low bit is the toggle.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    std::uint8_t k = g_async[static_cast<std::size_t>(virtualKey) & 0xFF].load();
    // Reports only whether the key is down, without the toggle bit GetKeyState gives.
    return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}
