#include "ZarnFrame/Dpi.h"

#include <atomic>

#include <ZarnPlatform/Gdi.h>

namespace {

// Written once at the first use; atomics so a centre thread that scales a size meanwhile reads
// either the old or the new value, never a torn one.
std::atomic<int> g_dpiX{0};
std::atomic<int> g_dpiY{0};
std::atomic<double> g_scaleX{1.0};
std::atomic<double> g_scaleY{1.0};

double FactorX()
{
    if (g_dpiX.load(std::memory_order_acquire) == 0)
        InitDpiScale();
    return g_scaleX.load(std::memory_order_acquire);
}

double FactorY()
{
    if (g_dpiY.load(std::memory_order_acquire) == 0)
        InitDpiScale();
    return g_scaleY.load(std::memory_order_acquire);
}

int Scaled(int value, double factor)
{
    return static_cast<int>(value * factor);
}

} // namespace

void InitDpiScale()
{
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return;
    const int x = GetDeviceCaps(screen, LOGPIXELSX);
    const int y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (x > 0)
        g_scaleX.store(x / 96.0, std::memory_order_release);
    if (y > 0)
        g_scaleY.store(y / 96.0, std::memory_order_release);
    g_dpiX.store(x, std::memory_order_release);
    g_dpiY.store(y, std::memory_order_release);
}

double GetDpiScaleX()
{
    return FactorX();
}

int& ScaleX(int& value)
{
    value = Scaled(value, FactorX());
    return value;
}

int& ScaleY(int& value)
{
    // The horizontal reading decides whether the screen has been read, as for ScaleX.
    FactorX();
    value = Scaled(value, g_scaleY.load(std::memory_order_acquire));
    return value;
}

int ScaledY(int value)
{
    return Scaled(value, FactorY());
}

void InvalidateChildTree(HWND window)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        InvalidateRect(child, nullptr, TRUE);
        InvalidateChildTree(child);
    }
}

void AdjustChildStyles(HWND window)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SetWindowLong(child, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) | WS_CLIPSIBLINGS));
        SetWindowLong(child, GWL_EXSTYLE,
            static_cast<LONG>(static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE)) & ~WS_EX_NOPARENTNOTIFY));
    }
}
