/*
 * Builds a native top-level window whose child controls report what the user does as text lines to
 * a log callback. Creation registers the window class once, stores the callback, then makes the
 * frame and its children. From there a click or selection arrives at the window procedure as
 * WM_COMMAND and goes to the callback. That callback is one variable shared by the whole file, so
 * the last panel created decides where lines go. In a build without the window-system macro,
 * creation returns null and destruction does nothing.
 */
#include "TestPanelWindow.h"

#ifdef ZARN_TEST_COMPONENT_WINDOWS
#include <ZarnPlatform/Windows.h>
#endif

namespace Zarn::Host::Testing {

#ifdef ZARN_TEST_COMPONENT_WINDOWS
namespace {

constexpr int kCombo = 1001;
constexpr int kButton = 1002;
constexpr int kEdit = 1003;
std::function<void(const std::string&)> g_log;

// Text longer than 255 bytes is cut to fit with its terminator; the zeroed buffer reads as an
// empty string when nothing is written to it.
std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && g_log) {
        HWND combo = FindWindowEx(hwnd, nullptr, WC_COMBOBOX, nullptr);
        // The zero-based position in the list, so choosing 乙 logs "TestPanel::OnSelChange,1". It
        // is -1 when nothing is selected or there is no combo box.
        const LRESULT selected = combo != nullptr ? SendMessage(combo, CB_GETCURSEL, 0, 0) : -1;
        if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) {
            HWND edit = FindWindowEx(hwnd, nullptr, WC_EDIT, nullptr);
            g_log("TestPanel::OnOrder," + TextOf(edit) + "," + std::to_string(selected));
            return 0;
        }
        if (LOWORD(wParam) == kCombo && HIWORD(wParam) == CBN_SELCHANGE) {
            g_log("TestPanel::OnSelChange," + std::to_string(selected));
            return 0;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND CreateTestPanelWindow(std::function<void(const std::string&)> log)
{
    Zarn::Platform::RegisterStandardControls();
    // Runs once per process, because registering the same class name again would fail. The first
    // result is remembered, including a failure.
    static const bool registered = [] {
        WNDCLASS panel;
        panel.lpfnWndProc = PanelProc;
        panel.lpszClassName = "ZarnTestPanel";
        return RegisterClass(&panel) != 0;
    }();
    if (!registered)
        return nullptr;
    g_log = std::move(log);
    HWND panel = CreateWindowEx(0, "ZarnTestPanel", "测试面板", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100,
                                320, 160, nullptr, nullptr, nullptr, nullptr);
    if (panel == nullptr)
        return nullptr;
    // For a child window the menu argument carries the control ID, which comes back in the low
    // word of WM_COMMAND.
    HWND combo = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 120, 120, panel,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kCombo)), nullptr, nullptr);
    for (const char* item : {"甲", "乙", "丙"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    CreateWindowEx(0, WC_BUTTON, "下单", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 140, 10, 80, 24, panel,
                   reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kButton)), nullptr, nullptr);
    CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 50, 210, 24, panel,
                   reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kEdit)), nullptr, nullptr);
    return panel;
}

void DestroyTestPanelWindow(HWND window)
{
    // The user may have closed the window already, so a handle that no longer names a window is
    // skipped.
    if (window != nullptr && IsWindow(window))
        DestroyWindow(window);
}
#else
HWND CreateTestPanelWindow(std::function<void(const std::string&)>)
{
    return nullptr;
}

void DestroyTestPanelWindow(HWND) {}
#endif

} // namespace Zarn::Host::Testing
