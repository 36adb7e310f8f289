#include "Tracking.h"

#include <ZarnPlatform/Display.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Platform::Detail {

std::optional<POINT> TrackDrag(HWND hwnd, const std::function<void(POINT)>& onMove)
{
    if (!(GetKeyState(VK_LBUTTON) & 0x8000))
        return std::nullopt; // nobody holds the button: no drag to follow
    SetCapture(hwnd);
    const bool live = Zarn::Platform::HasDisplay();
    std::optional<POINT> end;
    POINT last;
    GetCursorPos(&last);
    MSG msg;
    for (;;) {
        if (GetCapture() != hwnd)
            break;
        // Without a display all input is injected on this thread, so with nothing left to
        // follow no release can ever come: the hand has let go where it last was. A person's
        // hand on a display may just be resting.
        if (!live && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            end = last;
            break;
        }
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        if (msg.hwnd == hwnd && msg.message == WM_MOUSEMOVE) {
            last = msg.pt;
            onMove(msg.pt);
            continue;
        }
        if (msg.hwnd == hwnd && msg.message == WM_LBUTTONUP) {
            onMove(msg.pt);
            end = msg.pt;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return end;
}

void MoveByCaption(HWND hwnd, POINT start)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT origin{r.left, r.top};
    if (HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr)
        ScreenToClient(parent, &origin);
    auto moveTo = [&](POINT p) {
        SetWindowPos(hwnd, nullptr, origin.x + p.x - start.x, origin.y + p.y - start.y, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    if (!TrackDrag(hwnd, moveTo))
        moveTo(start); // cancelled: back where it was
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace Zarn::Platform::Detail
