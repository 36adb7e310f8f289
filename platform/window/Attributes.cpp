// Styles, ids, extra bytes, class data and window texts.
#include "Queue.h"

#include <algorithm>
#include <cstring>

using namespace Zarn::Platform::Detail;

namespace Zarn::Platform::Detail {

// Reads and changes the stored attributes of windows and their classes: styles, ids, extra slots
// and texts. The functions look the handle up under the mutex of S() and copy values in or out
// while they hold it. Messages are sent after the lock is released, since a window procedure runs
// arbitrary code. Window text has two routes: the owning thread asks the window procedure by
// message, while other threads read the stored copy.
std::string StoredText(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return w ? w->text : std::string();
}

// Changes the stored copy alone, without a message to the window. Null is stored as an empty text,
// and an unknown window is ignored.
void StoreText(HWND hwnd, const char* text)
{
    std::lock_guard lock(S().mutex);
    if (Window* w = Find(hwnd))
        w->text = text ? text : "";
}

// Returns the bytes copied without the terminator. For "abc" followed by C3 A9 and a buffer of 5,
// n starts at 4, finds A9 as the first byte cut off and steps back to 3, so "abc" is returned.
int CopyText(const std::string& text, char* buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n; // never end inside a multi-byte character
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace Zarn::Platform::Detail

namespace {

// False for an unknown window as well as for one of another thread.
bool OwnedByCaller(HWND hwnd)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    return w && w->threadId == CurrentThreadId();
}

} // namespace

// 0 can be a stored value or a failure; the last error is set only on failure.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w) {
        SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc.load());
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // A child answers with its parent, a top-level window with its owner.
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->hwnd : w->owner);
    case GWLP_ID:
        return w->ctrlId;
    case GWL_STYLE:
        // Going through LONG sign-extends, so a style with the top bit set, such as 0x80000000,
        // comes back negative.
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA:
        return w->userData;
    default:
        if (index < 0) {
            SetLastErrorCode(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Extra slots are keyed by their exact offset, and one that was not written yet reads as
        // 0.
        auto it = w->extra.find(index);
        return it == w->extra.end() ? 0 : it->second;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    LONG_PTR old = 0;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w) {
            SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        switch (index) {
        case GWLP_WNDPROC:
            // Exchanging in one step returns exactly the procedure that was replaced, which a
            // subclass needs to pass messages on.
            old = reinterpret_cast<LONG_PTR>(w->proc.exchange(reinterpret_cast<WNDPROC>(value)));
            break;
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_HWNDPARENT:
            old = reinterpret_cast<LONG_PTR>(w->parent ? w->parent->hwnd : w->owner);
            // For a child this index changes nothing and just reports the parent. For a top-level
            // window the new owner is raised to its own top-level window, and a null or unknown
            // handle clears the owner.
            if (!w->parent) {
                Window* o = Find(reinterpret_cast<HWND>(value));
                w->owner = o ? TopLevelOf(o)->hwnd : nullptr;
            }
            break;
        case GWLP_ID:
            old = w->ctrlId;
            w->ctrlId = value;
            break;
        case GWL_STYLE:
            old = static_cast<LONG>(w->style);
            // Stores the bits and nothing more: no message is sent and nothing is repainted or
            // reordered here.
            w->style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            old = static_cast<LONG>(w->exStyle);
            w->exStyle = static_cast<DWORD>(value);
            break;
        case GWLP_USERDATA:
            old = w->userData;
            w->userData = value;
            break;
        default:
            if (index < 0) {
                SetLastErrorCode(ERROR_INVALID_PARAMETER);
                return 0;
            }
            old = w->extra[index];
            w->extra[index] = value;
            break;
        }
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    // Styles are bit sets, so they are widened without sign extension. Other indexes keep the
    // sign, so an id of -1 stays -1.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

int GetDlgCtrlID(HWND hwnd)
{
    return static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID));
}

int SetDlgCtrlID(HWND hwnd, int id)
{
    return static_cast<int>(SetWindowLongPtr(hwnd, GWLP_ID, id));
}

int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize)
{
    std::string name;
    {
        std::lock_guard lock(S().mutex);
        Window* w = Find(hwnd);
        if (!w) {
            SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // Copied under the lock, so the caller's buffer is filled without holding it.
        name = w->cls->name;
    }
    return CopyText(name, buffer, bufferSize);
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    const WNDCLASSEX& wc = w->cls->wc;
    switch (index) {
    case GCL_STYLE:
        return wc.style;
    case GCLP_WNDPROC:
        // The procedure the class was registered with, which may differ from the one GWLP_WNDPROC
        // reports for a subclassed window.
        return reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(wc.hCursor);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(wc.hbrBackground);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(wc.cbWndExtra);
    default:
        return 0;
    }
}

DWORD GetClassLong(HWND hwnd, int index)
{
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}

// Windows of one class share this record, so a change made through one of them applies to the
// others too. Indexes not listed change nothing and return 0.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    std::lock_guard lock(S().mutex);
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    WNDCLASSEX& wc = w->cls->wc;
    ULONG_PTR old = 0;
    switch (index) {
    case GCL_STYLE:
        old = wc.style;
        wc.style = static_cast<UINT>(value);
        break;
    case GCLP_HCURSOR:
        old = reinterpret_cast<ULONG_PTR>(wc.hCursor);
        wc.hCursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HBRBACKGROUND:
        old = reinterpret_cast<ULONG_PTR>(wc.hbrBackground);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(value);
        break;
    default:
        break;
    }
    return old;
}

HINSTANCE GetModuleHandle(LPCSTR)
{
    // The address of this byte serves as a unique non-null handle, the same for whatever name is
    // asked. It does not point to a loaded module.
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd)) {
        SetLastErrorCode(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Goes through the window procedure, so a control can react to its new text; null becomes an
    // empty string first.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    // Terminated before the window check, so a caller that ignores the result still reads an empty
    // string.
    buffer[0] = '\0';
    if (!IsWindow(hwnd))
        return 0;
    // Reading another thread's text from the stored copy avoids waiting for that thread to handle
    // a message.
    if (OwnedByCaller(hwnd))
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
    return CopyText(StoredText(hwnd), buffer, bufferSize);
}

// Counts bytes rather than characters on the stored path, and splits by thread as GetWindowText
// does.
int GetWindowTextLength(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return 0;
    if (OwnedByCaller(hwnd))
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
    return static_cast<int>(StoredText(hwnd).size());
}
