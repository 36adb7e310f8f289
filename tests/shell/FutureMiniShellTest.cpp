// The toolbar order bar as the shell makes it: docked by panel number 1529 on the request's
// account, where hiding leaves it in the toolbar, and as the content-window type CWDlgTradeMini,
// whose close message asks the host to hide the bar's frame.
#include "ShellFixture.h"

#include <ZarnBars/DlgFutureMini.h>
#include <ZarnShell/AddinApp.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/ShellMessages.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

class FutureMiniShellTest : public LoadedShellFixture {};

TEST_F(FutureMiniShellTest, PanelNumber1529DocksTheBarAndHidingLeavesItShown)
{
    Handle<ZRXAddinFutureI> service = GetZRXAddinFutureSvc();
    ASSERT_NE(service, nullptr);
    ZRXTemplate::FuncRequest request = DockedRequest(1529);
    const Json::Value placement = Placement(1200, 27);
    const Json::Value account = Engine()->GetCurrentAccount();
    const std::int32_t shown = service->CallFunc(&request, account, placement, Json::Value());
    ASSERT_NE(shown, 0);

    auto* bar = dynamic_cast<CDlgFutureMini*>(GetAddinApp().Singleton(1529));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSafeHwnd(), HwndFromId(static_cast<std::uint32_t>(shown)));
    EXPECT_EQ(bar->m_jsAccount, account);
    EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));

    request.nFuncNo = ZRXTemplate::FUNC_HIDE_DOCKED_PANEL;
    EXPECT_EQ(service->CallFunc(&request, account, placement, Json::Value()), 0);
    EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
    GetAddinApp().DestroyPanels();
    EXPECT_EQ(GetAddinApp().Singleton(1529), nullptr);
}

TEST_F(FutureMiniShellTest, TheContentWindowTypeHostsTheBar)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    Handle<ContentWindowI> window = provider.Create("CWDlgTradeMini", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    auto* hosting = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(hosting, nullptr);
    auto* bar = dynamic_cast<CDlgFutureMini*>(hosting->Dialog());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(window->GetHwnd(), bar->GetSafeHwnd());
    EXPECT_NE(bar->m_cmbContract.GetSafeHwnd(), nullptr);
}

} // namespace
