#include <ZarnHost/ActivePanel.h>

#include <algorithm>
#include <vector>

#include <ZarnHost/Host.h>
#include <ZarnPlatform/Windows.h>

#include "../engine/ZRXEngineSvc.h"

namespace Zarn::Host {

void NoteWorkedIn(Host& host, HWND focus)
{
    TradingSystem* trading = host.Trading();
    if (trading == nullptr || focus == nullptr)
        return;
    ZRXEngineSvc& engine = trading->EngineService();
    std::vector<HWND> registered = engine.PanelWindows();
    for (const auto& window : host.Activities().Windows())
        registered.push_back(window->GetHwnd());
    for (const auto& window : host.Frame().Windows())
        registered.push_back(window->GetHwnd());
    std::vector<HWND> chain;
    for (HWND walk = focus; walk != nullptr; walk = GetParent(walk)) {
        chain.push_back(walk);
        if (std::find(registered.begin(), registered.end(), walk) != registered.end()) {
            engine.SetWorkedIn(walk, std::move(chain));
            return;
        }
        if ((GetWindowLong(walk, GWL_STYLE) & WS_CHILD) == 0)
            return; // a top-level window that holds no registered one
    }
}

} // namespace Zarn::Host
