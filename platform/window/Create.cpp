// Window classes, creation and destruction.
#include "Queue.h"

#include <algorithm>
#include <cstring>

namespace Zarn::Platform::Detail {
namespace {

// The hook serves one creation: the next CreateWindowEx on the same thread that gets as far as
// building a window takes it and clears it.
thread_local CreateHook t_createHook = nullptr;
thread_local void* t_createContext = nullptr;
std::atomic<DestroyListener> g_destroyListener{nullptr};

// Takes a class name or an atom in pointer form; atoms are found by a scan, since the map is keyed
// by name. The caller holds S().mutex.
std::shared_ptr<WindowClass> FindClass(LPCSTR name)
{
    auto& classes = S().classes;
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (auto& [key, cls] : classes) {
            if (cls->atom == atom)
                return cls;
        }
        return nullptr;
    }
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

// The id is turned into the handle, so a window with id 0xFFFF could not be told from the
// broadcast handle: after 0xFFFE comes 0x10000. The caller holds S().mutex.
std::uint32_t NextId()
{
    std::uint32_t id = S().nextId++;
    if (id == 0xFFFF) // HWND_BROADCAST
        id = S().nextId++;
    return id;
}

// The list runs from top to bottom with topmost windows first. Given [T1, T2, A] with T1 and T2
// topmost, a plain B gives [T1, T2, B, A], while a topmost T3 goes in front of T1.
void InsertTopLevel(Window* w)
{
    auto& list = S().topLevels;
    auto pos = list.begin();
    if (!(w->exStyle & WS_EX_TOPMOST)) {
        while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST))
            ++pos;
    }
    list.insert(pos, w);
}

// A window is listed either in its parent's children or among the top-levels. An orphan whose
// parent was cleared is in neither, and the erase then simply finds nothing.
void Unlink(Window* w)
{
    if (w->parent) {
        std::erase(w->parent->children, w);
        w->parent = nullptr;
    } else {
        std::erase(S().topLevels, w);
    }
}

} // namespace

void SetCreateHook(CreateHook hook, void* context)
{
    t_createHook = hook;
    t_createContext = context;
}

void SetDestroyListener(DestroyListener listener)
{
    g_destroyListener.store(listener);
}

// Sends WM_PARENTNOTIFY from `child` up its ancestors, stopping at the first window of the
// chain that is not a child or carries WS_EX_NOPARENTNOTIFY. `lParamFor` gives the lParam
// for each receiving ancestor.
template <class LParamFor>
void NotifyParents(HWND child, WPARAM wParam, LParamFor lParamFor)
{
    // The lock covers only the lookup, because SendMessage runs window procedures that may destroy
    // or change windows. Each round therefore starts again from a handle, not from a kept pointer.
    HWND current = child;
    for (;;) {
        HWND parent = nullptr;
        {
            std::lock_guard lock(S().mutex);
            Window* w = Find(current);
            if (!w || !w->parent || !(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY))
                return;
            parent = w->parent->hwnd;
        }
        SendMessage(parent, WM_PARENTNOTIFY, wParam, lParamFor(parent));
        current = parent;
    }
}

void NotifyParentsOfButton(HWND child, UINT message, WORD xButton, POINT screenPoint)
{
    NotifyParents(child, MAKEWPARAM(static_cast<WORD>(message), xButton), [&](HWND parent) {
        // Each ancestor gets the point in its own client coordinates, so the conversion starts
        // from the screen point every time.
        POINT p = screenPoint;
        ScreenToClient(parent, &p);
        return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    });
}

// Tears down in a fixed order: ancestors are told, owned windows go, the window is hidden and
// loses capture and focus, then WM_DESTROY, the children, WM_NCDESTROY and finally the tables. No
// message is sent with S().mutex held, so after each one the window is looked up again by handle.
void DestroyTree(HWND hwnd, bool notifyParents)
{
    std::vector<HWND> owned;
    std::shared_ptr<ThreadQueue> queue;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w || w->destroying)
            return;
        // Set before the first message goes out, so a handler that calls DestroyWindow on the same
        // window gets TRUE and starts no second teardown.
        w->destroying = true;
        // Kept here because ForgetWindow needs the queue after the window has been removed from
        // the table.
        queue = w->queue;
        // Only top-level windows are owners, since CreateWindowEx resolves an owner to its
        // top-level window. Handles are collected first because each nested DestroyTree changes
        // topLevels.
        if (!w->parent) {
            // Windows of other threads are left to their own threads: they lose their owner
            // (or parent) below instead of being destroyed from here.
            for (Window* t : S().topLevels) {
                if (t->owner == hwnd && t->threadId == w->threadId)
                    owned.push_back(t->hwnd);
            }
        }
    }
    if (notifyParents) {
        // The message goes in the low word and the control id in the high word: a child with id 5
        // reports WM_DESTROY (2) as 0x00050002.
        int id = GetDlgCtrlID(hwnd);
        NotifyParents(hwnd, MAKEWPARAM(static_cast<WORD>(WM_DESTROY), static_cast<WORD>(id)),
            [&](HWND) { return reinterpret_cast<LPARAM>(hwnd); });
    }
    for (HWND o : owned)
        DestroyTree(o, false);

    HWND lostFocus = nullptr;
    HWND lostCapture = nullptr;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w)
            return;
        if (w->style & WS_VISIBLE) {
            InvalidateParentArea(*w);
            w->style &= ~WS_VISIBLE;
        }
        // Focus or capture held by a descendant counts as lost too. The handles are noted under
        // the lock and the messages are sent after it is released.
        Window* f = Find(S().focus);
        if (f && (f == w || IsDescendant(w, f)))
            lostFocus = S().focus;
        Window* c = Find(S().capture);
        if (c && (c == w || IsDescendant(w, c))) {
            lostCapture = S().capture;
            S().capture = nullptr;
        }
    }
    if (lostCapture)
        SendMessage(lostCapture, WM_CAPTURECHANGED, 0, 0);
    if (lostFocus) {
        {
            std::lock_guard lock(S().mutex);
            S().focus = nullptr;
        }
        SendMessage(lostFocus, WM_KILLFOCUS, 0, 0);
    }

    SendMessage(hwnd, WM_DESTROY, 0, 0);

    // Children are collected after WM_DESTROY, so the parent's handler can still use them and the
    // list reflects what it created or destroyed. A parent thus sees WM_DESTROY before its
    // children and WM_NCDESTROY after them.
    std::vector<HWND> children;
    {
        std::lock_guard lock(S().mutex);
        if (Window* w = Find(hwnd)) {
            for (Window* c : w->children) {
                if (c->threadId == w->threadId)
                    children.push_back(c->hwnd);
            }
        }
    }
    for (HWND c : children)
        DestroyTree(c, false);

    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    HWND activateNext = nullptr;
    std::shared_ptr<Window> keep;
    {
        std::lock_guard lock(S().mutex);
        auto it = S().windows.find(IdOf(hwnd));
        if (it == S().windows.end())
            return;
        // This reference keeps the object alive past the erase below, so w stays valid to the end
        // of the block and the last release can happen outside the mutex.
        keep = it->second;
        Window* w = keep.get();
        // Children created during WM_DESTROY are orphaned rather than left dangling.
        for (Window* c : w->children)
            c->parent = nullptr;
        w->children.clear();
        Unlink(w);
        for (Window* t : S().topLevels) {
            if (t->owner == hwnd)
                t->owner = nullptr;
        }
        // Activation passes to the owner only if it is visible. The handle is just remembered
        // here; SetActiveWindow runs as the last step, without the lock.
        if (S().active == hwnd) {
            S().active = nullptr;
            Window* o = Find(w->owner);
            if (o && IsVisibleLocked(*o))
                activateNext = o->hwnd;
        }
        if (S().focus == hwnd)
            S().focus = nullptr;
        ReleasePaintState(*w);
        // The queue holds a raw pointer that CreateWindowEx put there, so it must go before the
        // table releases the window, along with the cached last handle and the queue slot.
        w->queue->own.erase(hwnd);
        if (w->queue->lastOwn == hwnd)
            w->queue->lastOwn = nullptr;
        SetQueueSlot(w->id, nullptr);
        S().windows.erase(it);
    }
    ForgetWindow(*queue, hwnd);
    ForgetEntries(hwnd);
    // The pointer is loaded once, so the test and the call see the same listener. By now the
    // handle no longer finds a window.
    if (auto listener = g_destroyListener.load())
        listener(hwnd);
    if (activateNext)
        SetActiveWindow(activateNext);
}

} // namespace Zarn::Platform::Detail

using namespace Zarn::Platform::Detail;

// Returns the new class's atom, or 0 with the last error set. The name must be a real, non-empty
// string: an atom in its place is refused, as is a name already registered.
ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) {
        SetLastErrorCode(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(S().mutex);
    if (S().classes.count(wc->lpszClassName)) {
        SetLastErrorCode(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->wc = *wc;
    cls->wc.lpszClassName = nullptr; // the name lives in cls->name
    cls->wc.lpszMenuName = nullptr;
    cls->atom = S().nextAtom++;
    // Rounds up to whole slots with at least one: with 8-byte slots, 12 bytes give 12 / 8 + 1 = 2
    // and 0 bytes give 1. A negative count is treated as 0.
    cls->extra.assign(static_cast<std::size_t>(std::max(0, wc->cbClsExtra)) / sizeof(LONG_PTR) + 1, 0);
    S().classes[cls->name] = cls;
    return cls->atom;
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc) {
        SetLastErrorCode(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEX ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    std::lock_guard lock(S().mutex);
    auto cls = FindClass(className);
    if (!cls) {
        SetLastErrorCode(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // A class can go only when no window refers to it, whichever thread owns that window.
    for (auto& [id, w] : S().windows) {
        if (w->cls == cls)
            return FALSE; // still in use
    }
    S().classes.erase(cls->name);
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, WNDCLASSEX* out)
{
    std::lock_guard lock(S().mutex);
    auto cls = FindClass(className);
    if (!cls || !out) {
        SetLastErrorCode(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = cls->wc;
    // Registration cleared the stored name pointer, so the caller gets back the one it passed in,
    // which is an atom if it asked by atom.
    out->lpszClassName = className;
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out)
{
    WNDCLASSEX ex;
    if (!out || !GetClassInfoEx(instance, className, &ex))
        return FALSE;
    out->style = ex.style;
    out->lpfnWndProc = ex.lpfnWndProc;
    out->cbClsExtra = ex.cbClsExtra;
    out->cbWndExtra = ex.cbWndExtra;
    out->hInstance = ex.hInstance;
    out->hIcon = ex.hIcon;
    out->hCursor = ex.hCursor;
    out->hbrBackground = ex.hbrBackground;
    out->lpszMenuName = nullptr;
    out->lpszClassName = className;
    return TRUE;
}

// Builds the window and enters it in every table under the lock, then runs the hook and sends
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE without it. Handlers may destroy the window at any
// of these points, hence the IsWindow tests before going on.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    // A message-only parent is treated as no parent: the result is an ordinary unowned top-level
    // window, while a WS_CHILD request fails below.
    if (parent == HWND_MESSAGE)
        parent = nullptr;
    HWND hwnd = nullptr;
    bool child = (style & WS_CHILD) != 0;
    {
        std::lock_guard lock(S().mutex);
        auto cls = FindClass(className);
        if (!cls) {
            SetLastErrorCode(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        Window* p = parent ? Find(parent) : nullptr;
        // A child needs a living parent; any other window may go without one, but a handle that
        // names no window is refused for both.
        if ((parent && !p) || (child && !p)) {
            SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // For a top-level window a default x also overrides y, and a default width also overrides
        // height, giving 640 by 480 at 0, 0. A child only has x or width itself set to 0.
        if (x == CW_USEDEFAULT) {
            x = 0;
            if (!child)
                y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = child ? 0 : 640;
            if (!child)
                height = 480;
        }
        auto w = std::make_shared<Window>();
        w->id = NextId();
        w->hwnd = HwndFromId(w->id);
        w->cls = cls;
        w->queue = CurrentQueue();
        w->threadId = CurrentThreadId();
        w->proc.store(cls->wc.lpfnWndProc);
        // Held back so the window stays hidden while its creation messages run; ShowWindow at the
        // end makes it visible if the caller asked for that.
        w->style = style & ~WS_VISIBLE;
        w->exStyle = exStyle;
        w->ctrlId = child ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
        w->instance = instance;
        w->rect = PlacedRect(x, y, width, height);
        if (child) {
            w->parent = p;
            p->children.push_back(w.get()); // new children go to the bottom, so tab order is creation order
        } else {
            // Passing a button inside a dialog as parent of a popup makes the dialog's top-level
            // window the owner, not the button.
            w->owner = p ? TopLevelOf(p)->hwnd : nullptr;
            InsertTopLevel(w.get());
        }
        hwnd = w->hwnd;
        w->queue->own.emplace(hwnd, w.get());
        SetQueueSlot(w->id, w->queue.get());
        // The table takes over the only strong reference last; the raw pointers stored above stay
        // good for as long as this entry exists.
        S().windows.emplace(w->id, std::move(w));
    }
    // Cleared before the call, so a window created from inside the hook does not trigger it again.
    // The hook runs before the window has received any creation message.
    if (t_createHook) {
        CreateHook hook = t_createHook;
        void* context = t_createContext;
        t_createHook = nullptr;
        t_createContext = nullptr;
        hook(hwnd, context);
    }

    // Handlers see the resolved position and size, so a default width arrives as 640, but the
    // style as requested, with WS_VISIBLE still in it.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the window. It is then taken down without
    // telling its parents, who have not yet heard of it.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyTree(hwnd, false);
        return nullptr;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyTree(hwnd, false);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // WM_MOVE carries the client origin: relative to the parent's client area for a child, in
    // screen coordinates for a top-level window.
    if (parent && child)
        ScreenToClient(parent, &origin);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    if (child) {
        int id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
        NotifyParents(hwnd, MAKEWPARAM(static_cast<WORD>(WM_CREATE), static_cast<WORD>(id)),
            [&](HWND) { return reinterpret_cast<LPARAM>(hwnd); });
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, (exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    return hwnd;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Only the creating thread may destroy a window. The lock is released before DestroyTree, which
// sends messages and takes the lock again itself.
BOOL DestroyWindow(HWND hwnd)
{
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w) {
            SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (w->threadId != CurrentThreadId()) {
            SetLastErrorCode(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (w->destroying)
            return TRUE;
    }
    DestroyTree(hwnd, true);
    return TRUE;
}
