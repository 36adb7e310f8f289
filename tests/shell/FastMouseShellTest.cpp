// The fast-mouse panel as the shell opens it: the provider builds its content window by type
// name, and the instruct "ShowFastMousePanel" asks the host for one and shows it.
#include "ShellFixture.h"

#include <ZarnFastMouse/FastMousePanelCW.h>
#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

class FastMouseShellTest : public LoadedShellFixture {
protected:
    // The fast-mouse windows the host holds.
    std::vector<FastMousePanelCW*> Panels() const
    {
        std::vector<FastMousePanelCW*> panels;
        for (const auto& window : m_host->ContentWindows().Windows())
            if (auto* fastMouse = dynamic_cast<FastMousePanelCW*>(window.GetRaw()))
                panels.push_back(fastMouse);
        return panels;
    }
};

TEST_F(FastMouseShellTest, TheProviderBuildsTheTypeItDoesNotList)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef(); // a stack object: never let a handle delete it
    const auto types = provider.GetTypes(); // the list lives as long as this handle
    for (const ParamMap& entry : *types)
        EXPECT_NE(entry.at("Type"), "FastMousePanelCW");

    Handle<ContentWindowI> window =
        provider.Create("FastMousePanelCW", {{"PersistentDataID", "fm-1"}, {"TransientDataID", ""}});
    ASSERT_NE(window, nullptr);
    auto* fastMouse = dynamic_cast<FastMousePanelCW*>(window.GetRaw());
    ASSERT_NE(fastMouse, nullptr);
    ASSERT_NE(fastMouse->Panel(), nullptr);
    EXPECT_EQ(window->GetHwnd(), fastMouse->Panel()->GetSafeHwnd());
    EXPECT_EQ(window->GetTypeName(), "FastMousePanelCW");
    EXPECT_EQ(window->GetPersistentDataID(0), "fm-1");
    EXPECT_EQ(window->GetTransientDataID(0), "");
    window->Close({});
}

TEST_F(FastMouseShellTest, TheInstructOpensAVisiblePanelOverTheMainWindow)
{
    auto instructs = Instructs();
    ASSERT_NE(instructs, nullptr);
    EXPECT_EQ(instructs->Execute("ShowFastMousePanel", Json::Value(), Json::Value())["Done"], true);
    Deliver();

    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    const HWND hwnd = panels[0]->GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_TRUE(panels[0]->IsShown());
    const HWND mainWindow = GetUIFrameSvc()->GetMainWindow();
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), mainWindow);

    // Centred over the main window.
    RECT main{};
    RECT own{};
    ::GetWindowRect(mainWindow, &main);
    ::GetWindowRect(hwnd, &own);
    EXPECT_NEAR((own.left + own.right) / 2, (main.left + main.right) / 2, 1);
    EXPECT_NEAR((own.top + own.bottom) / 2, (main.top + main.bottom) / 2, 1);
    panels[0]->Close({});
}

} // namespace
