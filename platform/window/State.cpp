/*
 * Holds the window manager's shared state and answers geometry, ancestry and lookup questions
 * about it. Helpers that take a window or walk parent links read fields guarded by the state mutex
 * and take no lock themselves, so their callers must hold it; ProcOf is the exception and locks
 * for itself. The cursor position and the id-to-queue table stay outside that mutex and use
 * atomics, while the last error is kept per thread.
 */
#include "State.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <strings.h>

namespace Zarn::Platform::Detail {

// Makes class names that differ only in case one key, so "Button" and "BUTTON" meet in the same
// map entry.
bool CaseLess::operator()(const std::string& a, const std::string& b) const noexcept
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

State& S()
{
    static State* state = new State(); // lives to the end of the process: windows may outlive statics
    return *state;
}

Window* Find(HWND hwnd)
{
    auto& windows = S().windows;
    auto it = windows.find(IdOf(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

// The outer frame styles exclude one another, thickest first, while the edge styles add to the
// result. A thick frame with a client edge and a normal caption gives 4 + 2 = 6 on each side and 6
// + 19 = 25 at the top.
RECT FrameInsets(DWORD style, DWORD exStyle, bool withScrollBars)
{
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = 4;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = 3;
    else if (style & WS_BORDER)
        frame = 1;
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += 2;
    if (exStyle & WS_EX_STATICEDGE)
        frame += 1;
    RECT r{frame, frame, frame, frame};
    // WS_CAPTION spans two bits, one of them WS_BORDER, so a plain non-zero test would give
    // bordered windows a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += (exStyle & WS_EX_TOOLWINDOW) ? 15 : 19;
    if (withScrollBars) {
        if (style & WS_VSCROLL)
            r.right += GetSystemMetrics(SM_CXVSCROLL);
        if (style & WS_HSCROLL)
            r.bottom += GetSystemMetrics(SM_CYHSCROLL);
    }
    return r;
}

RECT ClientInWindow(const Window& w)
{
    RECT in = FrameInsets(w.style, w.exStyle, true);
    int width = w.rect.right - w.rect.left;
    int height = w.rect.bottom - w.rect.top;
    RECT c{in.left, in.top, width - in.right, height - in.bottom};
    // A window smaller than its insets gets an empty client area, not an inverted one: width 10
    // with insets of 6 gives left 6 and right 4, raised to 6.
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    return c;
}

// Recurses with ClientOrigin up the parent chain, since a child's rectangle is relative to its
// parent's client area. With the parent's client origin at (104, 73), a child at (10, 10) lands at
// (114, 83).
POINT WindowOrigin(const Window& w)
{
    POINT p{w.rect.left, w.rect.top};
    if (w.parent) {
        POINT c = ClientOrigin(*w.parent);
        p.x += c.x;
        p.y += c.y;
    }
    return p;
}

POINT ClientOrigin(const Window& w)
{
    POINT p = WindowOrigin(w);
    RECT c = ClientInWindow(w);
    return {p.x + c.left, p.y + c.top};
}

Window* TopLevelOf(Window* w)
{
    while (w && w->parent)
        w = w->parent;
    return w;
}

bool IsVisibleLocked(const Window& w)
{
    for (const Window* p = &w; p; p = p->parent) {
        if (!(p->style & WS_VISIBLE))
            return false;
    }
    return true;
}

bool IsDescendant(const Window* ancestor, const Window* w)
{
    // Starts at the parent, so a window is not its own descendant; a null `w` gives false.
    for (const Window* p = w ? w->parent : nullptr; p; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// Takes wide integers so that callers' sums can be clamped before narrowing to LONG. Negative
// sizes become 0, and the right and bottom edges may reach twice the limit.
RECT PlacedRect(long long x, long long y, long long cx, long long cy)
{
    constexpr long long limit = Zarn::Platform::kMaxWindowCoordinate;
    const LONG left = static_cast<LONG>(std::clamp(x, -limit, limit));
    const LONG top = static_cast<LONG>(std::clamp(y, -limit, limit));
    return RECT{left, top, left + static_cast<LONG>(std::clamp(cx, 0LL, limit)),
                top + static_cast<LONG>(std::clamp(cy, 0LL, limit))};
}

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    char where[96];
    try {
        return proc(hwnd, message, wParam, lParam);
    } catch (const std::exception& e) {
        std::snprintf(where, sizeof where, "window %u, message 0x%04X", IdOf(hwnd), message);
        Log(std::string("exception in window procedure (") + where + "): " + e.what());
    } catch (...) {
        std::snprintf(where, sizeof where, "window %u, message 0x%04X", IdOf(hwnd), message);
        Log(std::string("exception in window procedure (") + where + "): unknown exception");
    }
    return 0;
}

WNDPROC ProcOf(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return w ? w->proc.load() : nullptr;
}

namespace {
thread_local DWORD t_lastError = 0;

// Both coordinates share one atomic, x in the low half and y in the high, so a reader can't pair
// an old x with a new y.
std::atomic<std::uint64_t> g_cursor{0};

constexpr std::uint32_t kSlotsPerChunk = 4096;
constexpr std::uint32_t kChunks = 4096;
struct SlotChunk {
    std::atomic<ThreadQueue*> slots[kSlotsPerChunk];
};
std::atomic<SlotChunk*> g_chunks[kChunks];
std::mutex g_chunkMutex;
} // namespace

POINT CursorPos()
{
    std::uint64_t v = g_cursor.load(std::memory_order_relaxed);
    return POINT{static_cast<LONG>(static_cast<std::uint32_t>(v)), static_cast<LONG>(static_cast<std::uint32_t>(v >> 32))};
}

void SetCursorPosition(POINT p)
{
    // Going through uint32_t keeps a negative x from sign-extending over y's half.
    g_cursor.store(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) |
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y)) << 32), std::memory_order_relaxed);
}

// Id 5000 maps to chunk 1, slot 904. Null means the id is out of range, its chunk was never made,
// or the slot is empty.
ThreadQueue* QueueSlot(std::uint32_t id)
{
    std::uint32_t chunk = id / kSlotsPerChunk;
    if (chunk >= kChunks)
        return nullptr;
    SlotChunk* c = g_chunks[chunk].load(std::memory_order_acquire);
    return c ? c->slots[id % kSlotsPerChunk].load(std::memory_order_acquire) : nullptr;
}

void SetQueueSlot(std::uint32_t id, ThreadQueue* queue)
{
    std::uint32_t chunk = id / kSlotsPerChunk;
    if (chunk >= kChunks)
        return; // beyond sixteen million windows the slow path still finds them
    SlotChunk* c = g_chunks[chunk].load(std::memory_order_acquire);
    if (!c) {
        std::lock_guard lock(g_chunkMutex);
        // Looks again under the lock, as another thread may have installed the chunk meanwhile;
        // replacing it would lose the slots already set there.
        c = g_chunks[chunk].load(std::memory_order_acquire);
        if (!c) {
            c = new SlotChunk();
            for (auto& s : c->slots)
                s.store(nullptr, std::memory_order_relaxed);
            // Release order pairs with the acquire loads, so whoever sees the chunk also sees its
            // slots cleared.
            g_chunks[chunk].store(c, std::memory_order_release);
        }
    }
    c->slots[id % kSlotsPerChunk].store(queue, std::memory_order_release);
}

void SetLastErrorCode(DWORD code)
{
    t_lastError = code;
}

} // namespace Zarn::Platform::Detail

DWORD GetLastError()
{
    return Zarn::Platform::Detail::t_lastError;
}

void SetLastError(DWORD error)
{
    Zarn::Platform::Detail::t_lastError = error;
}
