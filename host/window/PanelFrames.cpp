#include "PanelFrames.h"

#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

namespace {

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

PanelFrameHooks* HooksOf(HWND frame)
{
    return reinterpret_cast<PanelFrameHooks*>(GetWindowLongPtr(frame, GWLP_USERDATA));
}

LRESULT CALLBACK PanelFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (PanelFrameHooks* hooks = HooksOf(hwnd); hooks != nullptr && hooks->resized)
            hooks->resized(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CLOSE:
        if (PanelFrameHooks* hooks = HooksOf(hwnd); hooks != nullptr && hooks->closing) {
            // The hook may destroy the frame, and with it the hooks it runs from.
            auto closing = hooks->closing;
            closing(hwnd);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        delete HooksOf(hwnd);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterFrameClass()
{
    static const bool registered = [] {
        WNDCLASS frame;
        frame.lpfnWndProc = PanelFrameProc;
        frame.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        frame.lpszClassName = kPanelFrameClass;
        return RegisterClass(&frame) != 0;
    }();
    return registered;
}

RECT FrameRect(int width, int height)
{
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, kFrameStyle, FALSE, 0);
    return rect;
}

} // namespace

HWND CreatePanelFrame(HWND owner, const std::string& caption, int width, int height, PanelFrameHooks hooks)
{
    if (!RegisterFrameClass())
        return nullptr;
    // Cascaded from the owner's corner, so frames opened one after another do not cover each other.
    static int cascade = 0;
    RECT origin{0, 0, 0, 0};
    if (owner != nullptr)
        GetWindowRect(owner, &origin);
    const int step = 28 * (cascade++ % 8);
    const RECT size = FrameRect(width, height);
    HWND frame = CreateWindowEx(0, kPanelFrameClass, caption.c_str(), kFrameStyle, origin.left + 60 + step,
                                origin.top + 80 + step, size.right - size.left, size.bottom - size.top, owner,
                                nullptr, nullptr, nullptr);
    if (frame != nullptr)
        SetWindowLongPtr(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PanelFrameHooks(std::move(hooks))));
    return frame;
}

void SizePanelFrame(HWND frame, int width, int height)
{
    const RECT size = FrameRect(width, height);
    SetWindowPos(frame, nullptr, 0, 0, size.right - size.left, size.bottom - size.top, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace Zarn::Host
