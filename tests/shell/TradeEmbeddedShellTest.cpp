// The embedded order panel as the shell makes it: the content-window type CWDlgTradeEmbedded
// hosts the panel.
#include "ShellFixture.h"

#include <ZarnBars/DlgTradeEmbedded.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

class TradeEmbeddedShellTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_component->Load());
        Login();
    }
};

TEST_F(TradeEmbeddedShellTest, TheContentWindowTypeHostsThePanel)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    Handle<ContentWindowI> window = provider.Create("CWDlgTradeEmbedded", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    auto* hosting = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(hosting, nullptr);
    auto* panel = dynamic_cast<CDlgTradeEmbedded*>(hosting->Dialog());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window->GetHwnd(), panel->GetSafeHwnd());
    EXPECT_NE(panel->m_editPrice.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(panel->m_btnBuy.GetSafeHwnd()), 1901);
}

} // namespace
