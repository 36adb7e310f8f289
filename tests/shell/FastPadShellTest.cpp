// The embedded fast pad as the shell makes it: the content-window type CWDlgEmbeddedFastTrade
// hosts the pad from its own template inside the host's page.
#include "ShellFixture.h"

#include <ZarnBars/DlgEmbedFastTrade.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

class FastPadShellTest : public LoadedShellFixture {};

TEST_F(FastPadShellTest, TheContentWindowTypeHostsThePad)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    Handle<ContentWindowI> window = provider.Create("CWDlgEmbeddedFastTrade", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    auto* hosting = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(hosting, nullptr);
    auto* pad = dynamic_cast<CDlgEmbedFastTrade*>(hosting->Dialog());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(window->GetHwnd(), pad->GetSafeHwnd());
    EXPECT_NE(pad->m_editPrice.GetSafeHwnd(), nullptr);
    EXPECT_EQ(pad->m_btnBuy.GetImageText(), "买开");
}

} // namespace
