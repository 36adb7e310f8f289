// The window tree: relations, enumeration and lookup.
#include "Queue.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <unistd.h>

using namespace Zarn::Platform::Detail;

namespace {

// Returns the live list, ordered from top to bottom, so the caller must hold the window-system
// lock for as long as it uses the reference.
const std::vector<Window*>& SiblingsOf(const Window& w)
{
    return w.parent ? w.parent->children : S().topLevels;
}

// A snapshot of handles can outlive the lock, while the Window pointers may not.
std::vector<HWND> Handles(const std::vector<Window*>& list)
{
    std::vector<HWND> out;
    out.reserve(list.size());
    for (Window* w : list)
        out.push_back(w->hwnd);
    return out;
}

// Depth first, each window before its own children: with A holding A1 and A2, followed by B, the
// order is A, A1, A2, B.
void CollectDescendants(const Window& w, std::vector<HWND>& out)
{
    for (Window* c : w.children) {
        out.push_back(c->hwnd);
        CollectDescendants(*c, out);
    }
}

// Calls `proc` for each window still alive, in order, until it returns FALSE.
BOOL CallEach(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM param)
{
    for (HWND h : list) {
        // An earlier callback may have destroyed a later window, so each handle is checked just
        // before its call. An empty list counts as a full run and gives TRUE.
        if (IsWindow(h) && !proc(h, param))
            return FALSE;
    }
    return TRUE;
}

// A null `want` matches anything, but an empty string matches only empty text.
bool TextMatches(const std::string& have, LPCSTR want, bool caseless)
{
    if (!want)
        return true;
    return caseless ? strcasecmp(have.c_str(), want) == 0 : have == want;
}

} // namespace

BOOL IsWindow(HWND hwnd)
{
    if (!hwnd)
        return FALSE;
    // A window's queue slot is set and cleared under the window-system lock together with the
    // window itself, so a set slot answers without that lock (centre threads ask before every
    // post, while the window's thread holds the lock for each message it dispatches).
    if (QueueSlot(IdOf(hwnd)) != nullptr)
        return TRUE;
    // An empty slot does not settle the matter; the lookup under the lock does.
    std::lock_guard lock(S().mutex);
    return Find(hwnd) ? TRUE : FALSE;
}

// A window is not its own child, since the walk compares parents only.
BOOL IsChild(HWND parent, HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* p = Find(parent);
    Window* w = Find(hwnd);
    if (!p || !w)
        return FALSE;
    // Only through WS_CHILD links, as on Windows: an owned pop-up is not a child.
    for (Window* c = w; c->parent && (c->style & WS_CHILD); c = c->parent) {
        if (c->parent == p)
            return TRUE;
    }
    return FALSE;
}

HWND GetParent(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    if (w->parent)
        return w->parent->hwnd;
    // Without a parent, only a WS_POPUP window reports its owner; any other owned window gives
    // null here and shows its owner through GW_OWNER.
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        // GetDesktopWindow returns null here, so a top-level window and an unknown handle give the
        // same answer.
        return w->parent ? w->parent->hwnd : GetDesktopWindow();
    case GA_ROOT:
        return TopLevelOf(w)->hwnd;
    case GA_ROOTOWNER: {
        Window* r = TopLevelOf(w);
        // Climbs until an owner is missing or no longer exists.
        while (Window* o = Find(r->owner))
            r = o;
        return r->hwnd;
    }
    default:
        return nullptr;
    }
}

// Moves `child` to the top of its new siblings, or among the top-level windows when `newParent` is
// null. The style is left as it is, so WS_CHILD, which IsChild follows, is the caller's to change.
// Null comes back on failure and also when the window was top-level before, so null alone does not
// prove an error.
HWND SetParent(HWND child, HWND newParent)
{
    HWND old = nullptr;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(child);
        Window* p = newParent ? Find(newParent) : nullptr;
        // A window placed under itself or its own descendant would close a loop, and walks up the
        // parents would never end.
        if (!w || (newParent && !p) || p == w || (p && IsDescendant(w, p))) {
            SetLastErrorCode(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        old = w->parent ? w->parent->hwnd : GetDesktopWindow();
        bool visible = (w->style & WS_VISIBLE) != 0;
        // Must come before the unlinking, while the window still belongs to the old parent whose
        // area it uncovers.
        if (visible)
            InvalidateParentArea(*w);
        if (w->parent)
            std::erase(w->parent->children, w);
        else
            std::erase(S().topLevels, w);
        ReleasePaintState(*w);
        w->parent = p;
        if (p) {
            p->children.insert(p->children.begin(), w); // on top of its new siblings
        } else {
            w->owner = nullptr;
            S().topLevels.insert(S().topLevels.begin(), w);
        }
        // Marked only once the window hangs in its new place, so the repaint is asked for there.
        if (visible)
            InvalidateLocked(*w, nullptr, true, true);
    }
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    const auto& siblings = SiblingsOf(*w);
    auto it = std::find(siblings.begin(), siblings.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front()->hwnd;
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back()->hwnd;
    case GW_HWNDNEXT:
        // The list runs from top to bottom, so the next window is the one below and the previous
        // one the one above.
        return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : (*(it + 1))->hwnd;
    case GW_HWNDPREV:
        return (it == siblings.begin() || it == siblings.end()) ? nullptr : (*(it - 1))->hwnd;
    // A window given a parent may still carry an old owner, which is hidden here.
    case GW_OWNER:
        return w->parent ? nullptr : w->owner;
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    // The topmost visible, enabled window owned by `hwnd`; with none there the answer is null, not
    // the window itself.
    case GW_ENABLEDPOPUP:
        for (Window* t : S().topLevels) {
            if (t->owner == hwnd && IsVisibleLocked(*t) && !(t->style & WS_DISABLED))
                return t->hwnd;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    // Null stands for the desktop, whose children are the top-level windows.
    if (!hwnd) {
        std::lock_guard lock(S().mutex);
        return S().topLevels.empty() ? nullptr : S().topLevels.front()->hwnd;
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation)
{
    return GetWindow(hwnd, relation);
}

// The desktop has no Window of its own and null takes its place; GetTopWindow, EnumChildWindows
// and FindWindowEx read a null window as the top level.
HWND GetDesktopWindow()
{
    return nullptr;
}

// The list is copied under the lock and the callbacks run after this function has let it go, so
// they may create or destroy windows. Windows created meanwhile are not visited.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> list;
    {
        std::lock_guard lock(S().mutex);
        list = Handles(S().topLevels);
    }
    return CallEach(list, proc, param);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> list;
    {
        std::lock_guard lock(S().mutex);
        // A null parent lists the top-level windows alone, without their descendants; a real
        // parent gives its whole subtree.
        if (!parent) {
            list = Handles(S().topLevels);
        } else {
            Window* p = Find(parent);
            if (!p)
                return FALSE;
            CollectDescendants(*p, list);
        }
    }
    return CallEach(list, proc, param);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> list;
    {
        std::lock_guard lock(S().mutex);
        for (Window* t : S().topLevels) {
            if (t->threadId == threadId)
                list.push_back(t->hwnd);
        }
    }
    return CallEach(list, proc, param);
}

// Looks at direct children only, or at the top level for a null parent. Class names match in any
// case, window texts exactly.
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    std::lock_guard lock(S().mutex);
    const std::vector<Window*>* list = &S().topLevels;
    if (parent) {
        Window* p = Find(parent);
        if (!p)
            return nullptr;
        list = &p->children;
    }
    // The search begins just below `childAfter`. If that handle is not in the list, it never
    // begins and the result is null.
    bool started = childAfter == nullptr;
    for (Window* w : *list) {
        if (!started) {
            started = w->hwnd == childAfter;
            continue;
        }
        if (TextMatches(w->cls->name, className, true) && TextMatches(w->text, windowName, false))
            return w->hwnd;
    }
    return nullptr;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

// For an unknown window the result is 0 and `*processId` is left untouched. Otherwise the process
// is this one, whichever window is asked about.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(getpid());
    return w->threadId;
}

DWORD GetCurrentThreadId()
{
    return CurrentThreadId();
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}
