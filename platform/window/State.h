#pragma once
// The window manager's state: windows, classes and the focus, activation and capture holders.
// One mutex guards all of it; it is never held while a window procedure runs, so code takes
// what it needs under the lock, releases it, and then sends messages.
#include <ZarnPlatform/Windows.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _cairo_region cairo_region_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Zarn::Platform::Detail {

struct ThreadQueue;

struct WindowClass {
    std::string name;
    WNDCLASSEX wc;
    ATOM atom = 0;
    std::vector<LONG_PTR> extra;
};

struct ScrollState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool shown = true;
    UINT disabledArrows = 0;
};

struct Window {
    std::uint32_t id = 0;
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    std::shared_ptr<ThreadQueue> queue;
    DWORD threadId = 0;
    std::atomic<WNDPROC> proc{nullptr}; // read without the lock by the owner's dispatch
    bool destroying = false;

    Window* parent = nullptr;        // WS_CHILD windows
    HWND owner = nullptr;            // top-level windows
    std::vector<Window*> children;   // z-order, top first

    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR ctrlId = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::map<int, LONG_PTR> extra;
    std::string text;
    RECT rect;                       // window rectangle in the parent's client coordinates

    // Painting: the update region in client coordinates.
    cairo_region_t* update = nullptr;
    bool erasePending = false;
    bool internalPaint = false;
    bool framePending = false;       // the non-client frame needs WM_NCPAINT
    cairo_surface_t* surface = nullptr; // top-level windows only
    cairo_region_t* damage = nullptr;   // with a display: surface pixels drawn since it last looked

    std::array<ScrollState, 3> scroll{};
};

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const noexcept;
};

struct State {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, std::shared_ptr<Window>> windows;
    std::uint32_t nextId = 0x10;
    std::vector<Window*> topLevels;  // z-order, top first
    std::map<std::string, std::shared_ptr<WindowClass>, CaseLess> classes;
    ATOM nextAtom = 0xC000;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
};

// The pointer's screen position, readable without the state lock.
POINT CursorPos();
void SetCursorPosition(POINT p);

// The queue of a live window, found without the state lock: posting is the hot path.
// Slots are set at creation and cleared at destruction; queues are never freed, so a pointer
// read here stays valid (a message for a window that died meanwhile is dropped on retrieval).
ThreadQueue* QueueSlot(std::uint32_t id);
void SetQueueSlot(std::uint32_t id, ThreadQueue* queue);



State& S();

// Lookups; the caller holds S().mutex.
Window* Find(HWND hwnd);
inline std::uint32_t IdOf(HWND hwnd) { return HwndToId(hwnd); }

// Non-client insets of a window with these styles (left, top, right, bottom), the scroll
// bars included when `withScrollBars`.
RECT FrameInsets(DWORD style, DWORD exStyle, bool withScrollBars);
// Client rectangle of `w` in its own window coordinates (0, 0 = window's top-left).
RECT ClientInWindow(const Window& w);
// Screen position of the window's top-left corner and of its client origin.
POINT WindowOrigin(const Window& w);
POINT ClientOrigin(const Window& w);
// A window rectangle at (x, y) of cx by cy, held within the window system's coordinate range.
RECT PlacedRect(long long x, long long y, long long cx, long long cy);
// The top-level window holding `w` (itself when it is one).
Window* TopLevelOf(Window* w);
bool IsVisibleLocked(const Window& w);
bool IsDescendant(const Window* ancestor, const Window* w);

// Calls a window procedure; an exception is caught, logged and turns into 0.
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC ProcOf(HWND hwnd);
void SetLastErrorCode(DWORD code);

// Painting hooks used by placement and destruction.
void InvalidateLocked(Window& w, const RECT* clientRect, bool erase, bool children);
void InvalidateParentArea(Window& w);
void ReleasePaintState(Window& w);

// Destruction in Windows' order (see DestroyWindow); `notifyParents` for the window asked for.
void DestroyTree(HWND hwnd, bool notifyParents);
// WM_PARENTNOTIFY for a button press in `child`, each ancestor getting its own client point.
void NotifyParentsOfButton(HWND child, UINT message, WORD xButton, POINT screenPoint);

// Visible, enabled windows under a screen point, most specific first: the deepest topmost
// child, then the windows beneath it, then its parent, and so on.
std::vector<HWND> WindowsUnderPoint(POINT screen);
// The window a person's pointer reaches at `screen` (WM_NCHITTEST answers HTTRANSPARENT
// pass it on) and its hit-test code; null when none.
HWND HitTestScreen(POINT screen, int* hitCode);

// MK_* state of the buttons and keys held down now.
WPARAM HoverKeys();

// Texts: the stored window text, and a UTF-8 copy into a caller's buffer that never cuts a
// character (returns the bytes copied, without the NUL).
std::string StoredText(HWND hwnd);
void StoreText(HWND hwnd, const char* text);
int CopyText(const std::string& text, char* buffer, int bufferSize);

// Windows created on this thread are offered to this hook before their first message.
using CreateHook = void (*)(HWND hwnd, void* context);
void SetCreateHook(CreateHook hook, void* context);
// Called after a window's last message, outside the lock.
using DestroyListener = void (*)(HWND hwnd);
void SetDestroyListener(DestroyListener listener);

} // namespace Zarn::Platform::Detail
