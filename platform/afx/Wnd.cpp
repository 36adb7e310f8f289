// CWnd: the handle map, binding and subclassing, creation and message routing.
#include <ZarnPlatform/Afx.h>

#include "../window/State.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static constexpr AFX_MSGMAP map{&CCmdTarget::GetThisMessageMap, nullptr, 0};
    return &map;
}

namespace {

// `permanent` points to objects bound by Attach and does not own them, while `temporary` owns the
// wrappers made by FromHandle. A handle is in at most one of the two, and the mutex guards both.
struct HandleMap {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMap& Map()
{
    // Not freed, so a static CWnd destroyed at exit can still look itself up.
    static auto* map = new HandleMap();
    return *map;
}

// Messages this thread is handling, innermost last. A message sent from within a handler adds
// another entry.
thread_local std::vector<MSG> t_current;

// Temporary objects go with their window; a bound object still mapped is unbound.
void ForgetHandle(HWND hwnd)
{
    // Declared before the lock, so the wrapper is deleted after the mutex is released. Its handle
    // is cleared first, which keeps ~CWnd from touching the window or the map.
    std::unique_ptr<CWnd> temp;
    std::lock_guard lock(Map().mutex);
    auto it = Map().temporary.find(hwnd);
    if (it != Map().temporary.end()) {
        temp = std::move(it->second);
        temp->m_hWnd = nullptr;
        Map().temporary.erase(it);
    }
    Map().permanent.erase(hwnd);
}

// The constructor of this global installs the listener during static initialisation.
struct ListenerInstaller {
    ListenerInstaller() { Zarn::Platform::Detail::SetDestroyListener(&ForgetHandle); }
} g_installListener;

// Binds the object given to HookWindowCreate to the window being created. CreateEx relies on this,
// as it does no binding itself.
void HookProc(HWND hwnd, void* context)
{
    static_cast<CWnd*>(context)->SubclassWindow(hwnd);
}

HWND ChildById(HWND parent, int id)
{
    // Searches direct children only, in Z order, so the topmost wins when two share an id.
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(c) == id)
            return c;
    }
    return nullptr;
}

LPCTSTR DefaultClass()
{
    // Win32 takes a system colour index plus one in place of a background brush.
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
        reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)));
}

} // namespace

// Only the object bound to a window destroys it; a temporary wrapper leaves it alone. The derived
// part is already gone here, so messages sent by this DestroyWindow cannot reach a derived class's
// handlers. A class that needs them must destroy its window in its own destructor.
CWnd::~CWnd()
{
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd)
        Detach();
}

// Unlike FromHandle, creates no wrapper: null means that no object is bound to the handle.
CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    std::lock_guard lock(Map().mutex);
    auto it = Map().permanent.find(hwnd);
    return it == Map().permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    std::lock_guard lock(Map().mutex);
    auto it = Map().permanent.find(hwnd);
    if (it != Map().permanent.end())
        return it->second;
    // The map owns the wrapper, which goes away with the window or when Attach binds a real
    // object. Callers should not keep the pointer.
    auto& temp = Map().temporary[hwnd];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = hwnd;
    }
    return temp.get();
}

BOOL CWnd::Attach(HWND hwnd)
{
    // An object is bound to one window at a time, and the check under the lock keeps a window to
    // one object.
    if (!hwnd || m_hWnd)
        return FALSE;
    std::unique_ptr<CWnd> temp;
    std::lock_guard lock(Map().mutex);
    if (Map().permanent.count(hwnd))
        return FALSE;
    auto it = Map().temporary.find(hwnd);
    if (it != Map().temporary.end()) {
        temp = std::move(it->second); // a temporary stand-in gives way to the real object
        temp->m_hWnd = nullptr;
        Map().temporary.erase(it);
    }
    Map().permanent[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd) {
        std::lock_guard lock(Map().mutex);
        auto it = Map().permanent.find(hwnd);
        // Removes only its own entry. A temporary wrapper, or an object whose handle is now bound
        // to another one, leaves the map unchanged.
        if (it != Map().permanent.end() && it->second == this)
            Map().permanent.erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    // Runs with m_hWnd already set but before the window procedure is replaced.
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    // Storing AfxWndProc as its own predecessor would make DefWindowProc call back into it without
    // end.
    if (old != &CWnd::AfxWndProc) {
        m_pfnSuper = old;
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc));
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND child = ChildById(SafeHandle(parent), static_cast<int>(id));
    return child ? SubclassWindow(child) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // Put back before Detach. In the other order a message in between would find no object and go
    // to ::DefWindowProc, bypassing the original procedure.
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::HookWindowCreate(CWnd* wnd)
{
    // Pair with UnhookWindowCreate around a single creation, as CreateEx does. Only the bare
    // pointer is handed over, without ownership.
    Zarn::Platform::Detail::SetCreateHook(&HookProc, wnd);
}

void CWnd::UnhookWindowCreate()
{
    Zarn::Platform::Detail::SetCreateHook(nullptr, nullptr);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = DefaultClass();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    // An override may change fields of `cs`, which is why creation reads them from there. If it
    // refuses, no WM_NCDESTROY will come, so PostNcDestroy is called directly. An object that
    // deletes itself there is gone when FALSE is returned.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
        cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    UnhookWindowCreate();
    return hwnd ? TRUE : FALSE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
    CWnd* parent, UINT id, LPVOID param)
{
    // Edges become sizes, so left 10 and right 110 give a width of 100. The control id travels in
    // the menu parameter, as Win32 expects for child windows.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, SafeHandle(parent), reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    CCreateContext*)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    MSG current;
    current.hwnd = hwnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    // Default and CtlColorKind read the message from here instead of from parameters.
    t_current.push_back(current);
    // The last message unbinds the object, even when a handler threw; PostNcDestroy may then
    // delete it.
    struct Leave {
        HWND hwnd;
        UINT message;
        ~Leave()
        {
            t_current.pop_back();
            if (message != WM_NCDESTROY)
                return;
            // Looked up again because the handler may have detached or deleted the object that
            // received the message.
            if (CWnd* w = FromHandlePermanent(hwnd)) {
                // Cleared so that binding the object to another window does not start with the old
                // window's procedure.
                w->m_pfnSuper = nullptr;
                w->Detach();
                w->PostNcDestroy();
            }
        }
    } leave{hwnd, message};
    return wnd->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Commands and notifications are matched by code and id, other messages by number. FALSE means no
// entry matched, and WindowProc then falls back to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT notifyResult = 0;
        if (!OnNotify(wParam, lParam, &notifyResult))
            return FALSE;
        *result = notifyResult;
        return TRUE;
    }
    // A WM_CTLCOLOR* message reaches the first entry along the chain that names it exactly
    // (ON_MESSAGE) or names the family (ON_WM_CTLCOLOR).
    const bool ctlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry([message, ctlColor](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == message || (ctlColor && e.nMessage == WM_CTLCOLOR);
    });
    if (!entry)
        return FALSE;
    *result = entry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the id and the high word the code: 0x030003E9 is id 1001 with code
    // 0x0300.
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // lParam is the control's window for a control and zero for an accelerator, so a control's own
    // code 1 is kept.
    if (code == 1 && lParam == 0)
        code = 0; // an accelerator is a command like a menu item
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry([&](const AFX_MSGMAP_ENTRY& e) {
        // The id range includes both ends, so an entry for a single id needs the same value in nID
        // and nLastID.
        return e.nMessage == WM_COMMAND && e.nCode == code && id >= e.nID && id <= e.nLastID;
    });
    if (!entry)
        return FALSE;
    // The handler's result is dropped: finding an entry is enough to count the command as handled.
    entry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    auto id = static_cast<UINT>(header->idFrom);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry([&](const AFX_MSGMAP_ENTRY& e) {
        return e.nMessage == WM_NOTIFY && e.nCode == header->code && id >= e.nID && id <= e.nLastID;
    });
    if (!entry)
        return FALSE;
    *result = entry->pfn(this, 0, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Set when SubclassWindow replaced a procedure, so a subclassed control keeps its built-in
    // behaviour for messages not handled here.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// The pointer is good only until the next message starts or this one ends, because both change the
// vector.
const MSG* CWnd::GetCurrentMessage()
{
    return t_current.empty() ? nullptr : &t_current.back();
}

LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    if (!m)
        return 0;
    // Copied because a nested message may move the vector's storage. The values are those the
    // message arrived with, whatever the handler did to its own parameters.
    MSG copy = *m;
    CWnd* wnd = FromHandlePermanent(copy.hwnd);
    return wnd ? wnd->DefWindowProc(copy.message, copy.wParam, copy.lParam)
               : ::DefWindowProc(copy.hwnd, copy.message, copy.wParam, copy.lParam);
}

UINT CWnd::CtlColorKind()
{
    const MSG* m = GetCurrentMessage();
    if (!m || m->message < WM_CTLCOLORMSGBOX || m->message > WM_CTLCOLORSTATIC)
        return CTLCOLOR_STATIC;
    // The messages and the CTLCOLOR_ constants run in the same order: WM_CTLCOLOREDIT, 0x0133,
    // minus 0x0132 gives 1, which is CTLCOLOR_EDIT.
    return m->message - WM_CTLCOLORMSGBOX;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    // Goes from the target window upwards, asking bound objects only. The stop test comes last, so
    // the stop window itself is still asked.
    for (HWND h = msg ? msg->hwnd : nullptr; h; h = ::GetParent(h)) {
        CWnd* wnd = FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (h == stop)
            break;
    }
    return FALSE;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, SafeHandle(insertAfter), x, y, cx, cy, flags);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ::ClientToScreen(m_hWnd, &a);
    ::ClientToScreen(m_hWnd, &b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLength(m_hWnd);
    // The extra byte is for the terminator. ReleaseBuffer then cuts there, so text that got
    // shorter since it was measured leaves no tail.
    char* buffer = text.GetBuffer(length + 1);
    ::GetWindowText(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // The result may be a temporary wrapper, so it should not be stored. An unknown id gives null.
    return FromHandle(ChildById(m_hWnd, id));
}

namespace {

BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    auto style = static_cast<DWORD>(::GetWindowLong(hwnd, index));
    // Removal comes first, so a bit in both masks ends up set. Style 6 with remove 2 and add 1
    // gives 5.
    DWORD wanted = (style & ~remove) | add;
    // FALSE reports that the style already had the wanted bits, and then no repositioning takes
    // place.
    if (wanted == style)
        return FALSE;
    ::SetWindowLong(hwnd, index, static_cast<LONG>(wanted));
    // Flags such as SWP_FRAMECHANGED make the window recompute its frame, which a style change
    // alone does not do. Size, position, Z order and activation stay as they are.
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    RECT area;
    HWND around = SafeHandle(alternateOwner);
    // A child centres on its parent, another window on its owner.
    if (!around)
        around = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimised window gives no useful position, so the work area of the screen is
    // used instead.
    if (around && ::IsWindowVisible(around) && !::IsIconic(around))
        ::GetWindowRect(around, &area);
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    RECT mine;
    ::GetWindowRect(m_hWnd, &mine);
    int width = mine.right - mine.left;
    int height = mine.bottom - mine.top;
    // In an area from 0 to 1000, a window 300 wide lands at 350.
    POINT at{area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
    // Child windows are positioned in their parent's client coordinates, but the point so far is
    // in screen coordinates.
    if (GetStyle() & WS_CHILD) {
        if (HWND parent = ::GetParent(m_hWnd))
            ::ScreenToClient(parent, &at);
    }
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask)
{
    // The mask must be set before the call, as it selects the fields to be filled in.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null font makes the control return to the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? static_cast<HFONT>(*font) : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    return font ? CFont::FromHandle(font) : nullptr;
}

// Each successful call needs a matching ReleaseDC on the same window.
CDC* CWnd::GetDC()
{
    HDC dc = ::GetDC(m_hWnd);
    return dc ? CDC::FromHandle(dc) : nullptr;
}

int CWnd::ReleaseDC(CDC* dc)
{
    return dc ? ::ReleaseDC(m_hWnd, dc->GetSafeHdc()) : 0;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::mutex mutex;
    // A std::set does not move its elements, so the returned name stays valid for the rest of the
    // process. Equal arguments give the same name, and so the same class.
    static auto* names = new std::set<std::string>();
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", classStyle, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(cursor)),
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(background)),
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(icon)));
    // Held until the class is registered, so another thread cannot receive the name before it is
    // usable.
    std::lock_guard lock(mutex);
    auto [it, fresh] = names->insert(name);
    if (fresh) {
        WNDCLASS wc;
        wc.style = classStyle;
        // A plain default procedure is enough, because SubclassWindow puts AfxWndProc in front of
        // it for windows made through CreateEx.
        wc.lpfnWndProc = &::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->c_str();
        ::RegisterClass(&wc);
    }
    return it->c_str();
}
