#pragma once
// The test panel's window, when the window system is there: a combo box (1001, 甲/乙/丙), a
// button 下单 (1002) and an edit (1003). What a person does in it is written to `log`.
#include <functional>
#include <string>

#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host::Testing {

// Null without the window system.
HWND CreateTestPanelWindow(std::function<void(const std::string&)> log);
void DestroyTestPanelWindow(HWND window);

} // namespace Zarn::Host::Testing
