// The tab host as the shell makes it for the content-window type "CWDlgTradeCombEx": inside the
// host's page, with its settings in the window's data, the window's commands reaching it, and
// its first panel trading on the logged-in account.
#include "ShellFixture.h"

#include <ZarnPanels/DlgTradeComboEx.h>
#include <ZarnPanels/DlgTradeThree.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/PanelFactory.h>
#include <ZarnShell/TradeCombProvider.h>
#include <ZarnUtility/JsonDataUnit.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

class TradeComboShellTest : public LoadedShellFixture {};

TEST_F(TradeComboShellTest, TheContentWindowTypeHostsTheTabHostWithTheWindowsSettings)
{
    Handle<Zarn::Utility::JsonDataUnit> stored = new Zarn::Utility::JsonDataUnit(Json::Value(Json::objectValue));
    m_host->GetKernel().RegisterDataUnit("combo-shell-settings", stored);
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    Handle<ContentWindowI> window =
        provider.Create("CWDlgTradeCombEx", {{"PageHwnd", "abc"}, {"PersistentDataID", "combo-shell-settings"}});
    ASSERT_NE(window, nullptr);
    auto* hosting = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(hosting, nullptr);
    auto* combo = dynamic_cast<CDlgTradeComboEx*>(hosting->Dialog());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetSafeHwnd(), window->GetHwnd());
    EXPECT_EQ(combo->m_hWndSettings.GetRaw(), dynamic_cast<Zarn::Utility::Shared*>(window.GetRaw()));

    // The shell's command shows the stored panel; the panel is the tab host's child.
    Handle<Zarn::Utility::JsonDataUnit> unit = window->GetPersistentData(0);
    ASSERT_NE(unit, nullptr);
    {
        Json::Value* data = unit->Lock();
        (*data)["WorkMode"] = "Classical";
        (*data)["SelectedTradePanel"] = "TradeThree";
        unit->Unlock();
        window->ExecuteCommand("UpdateWindowData", {});
        Deliver();
        EXPECT_EQ(combo->m_tab.Count(), 5);
        auto* three = dynamic_cast<CDlgTradeThree*>(combo->CurrentPanel());
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(::GetParent(three->GetSafeHwnd()), combo->GetSafeHwnd());
        EXPECT_EQ(three->m_hWndSettings.GetRaw(), combo->m_hWndSettings.GetRaw());

        (*unit->Lock()).clear();
        unit->Unlock();
        window->ExecuteCommand("SaveParam", {});
        data = unit->Lock();
        EXPECT_EQ((*data)["WorkMode"], "Classical");
        EXPECT_EQ((*data)["SelectedTradePanel"], "TradeThree");
        unit->Unlock();
    }
    EXPECT_FALSE(combo->CurrentPanel()->GetAccountID().isNull());

    // Closing lets go of the window, so that the window and the tab host can go.
    window->Close({});
    EXPECT_EQ(combo->m_hWndSettings, nullptr);
    EXPECT_EQ(combo->CurrentPanel()->m_hWndSettings, nullptr);
    m_host->GetKernel().UnregisterDataUnit("combo-shell-settings");
}

TEST_F(TradeComboShellTest, TheFactoryGivesTheTabHostForItsTypeOnTemplate2901)
{
    Zarn::Shell::NewDialog made = Zarn::Shell::NewHostedDialog("CWDlgTradeCombEx", nullptr);
    ASSERT_NE(dynamic_cast<CDlgTradeComboEx*>(made.dialog), nullptr);
    EXPECT_EQ(made.templateId, 2901u);
    EXPECT_EQ(made.dialog->GetParent(), nullptr);
    delete made.dialog;
}

} // namespace
