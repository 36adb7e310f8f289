// The exercise pages as the shell builds them: the content-window type "CWExerciseCombo", the
// container of docked panel 1515, the pages docked on their own as 1516, 1517 and 1518, and the
// self-hedge page as content-window type "CWAutoHedge".
#include "../shell/ShellFixture.h"

#include <ZarnOptions/DlgAutoHedge.h>
#include <ZarnOptions/DlgCancelExercise.h>
#include <ZarnOptions/DlgExercise.h>
#include <ZarnOptions/DlgExerciseCombo.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/PanelFactory.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Loads the component and logs in before each test, because the pages are expected to show account
// 880001 without the test handing it to the windows it creates.
class ExerciseWiring : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_component->Load());
        Login();
    }
};

TEST_F(ExerciseWiring, TheContentWindowTypeHostsTheContainerWithItsFirstPage)
{
    CWDlgTradeCombProvider provider;
    // The provider lives on the stack. The extra reference keeps its count above zero, so that a
    // release by one of its users does not try to delete it.
    provider.IncRef();
    Handle<ContentWindowI> window = provider.Create("CWExerciseCombo", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetHwnd(), nullptr);
    auto* panel = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(panel, nullptr);
    auto* combo = dynamic_cast<CDlgExerciseCombo*>(panel->Dialog());
    ASSERT_NE(combo, nullptr);
    // The content window has no handle of its own: it reports that of the dialog it hosts, so
    // whoever places the window moves the dialog itself.
    EXPECT_EQ(combo->GetSafeHwnd(), window->GetHwnd());
    EXPECT_NE(dynamic_cast<CDlgExercise*>(combo->CurrentPage()), nullptr);
    EXPECT_EQ(combo->GetAccountID()["EAccountID"]["AccountID"].asString(), "880001");
    window->Close({});
}

// The same road as for the container, but the hosted dialog is the page itself, with no combo
// between. The filled exchange list shows that the page was initialised and not merely
// constructed.
TEST_F(ExerciseWiring, TheSelfHedgeContentWindowTypeHostsTheSelfHedgePage)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    Handle<ContentWindowI> window = provider.Create("CWAutoHedge", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetHwnd(), nullptr);
    auto* panel = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(panel, nullptr);
    auto* hedge = dynamic_cast<CDlgAutoHedge*>(panel->Dialog());
    ASSERT_NE(hedge, nullptr);
    EXPECT_EQ(hedge->GetSafeHwnd(), window->GetHwnd());
    EXPECT_EQ(hedge->GetAccountID()["EAccountID"]["AccountID"].asString(), "880001");
    EXPECT_GT(hedge->m_cmbExchange.GetCount(), 0);
    window->Close({});
}

// The factory hands back the dialog object together with the number of its template. The test owns
// the object and deletes it through the base pointer.
TEST_F(ExerciseWiring, TheDockedPanelIsTheContainer)
{
    Zarn::Shell::NewDialog made = Zarn::Shell::NewExerciseCombo(nullptr);
    ASSERT_NE(made.dialog, nullptr);
    EXPECT_NE(dynamic_cast<CDlgExerciseCombo*>(made.dialog), nullptr);
    EXPECT_EQ(made.templateId, 1604u);
    delete made.dialog;
}

// Each panel number must give both the right class and the right template, since the two are
// returned separately and could drift apart. The class checks are lambdas without captures, which
// lets the table hold them as plain function pointers.
TEST_F(ExerciseWiring, TheDockedPagesAreTheExerciseAbandonAndSelfHedgePagesOnTheAccount)
{
    Json::Value account;
    account["EAccountID"]["AccountID"] = "880001";
    struct Case {
        int panelNo;
        UINT templateId;
        bool (*isItsClass)(CZrDlgOperate2*);
    };
    const Case cases[] = {
        {Zarn::Shell::PANEL_EXERCISE, 1701,
         [](CZrDlgOperate2* d) { return dynamic_cast<CDlgExercise*>(d) != nullptr; }},
        {Zarn::Shell::PANEL_CANCEL_EXERCISE, 1608,
         [](CZrDlgOperate2* d) { return dynamic_cast<CDlgCancelExercise*>(d) != nullptr; }},
        {Zarn::Shell::PANEL_AUTO_HEDGE, 2809,
         [](CZrDlgOperate2* d) { return dynamic_cast<CDlgAutoHedge*>(d) != nullptr; }},
    };
    for (const Case& c : cases) {
        Zarn::Shell::NewDialog made = Zarn::Shell::NewDockedPanel(c.panelNo, nullptr, account);
        // A null dialog ends the test here, before the class check and the delete use the pointer;
        // the panel number in the message tells which case it was.
        ASSERT_NE(made.dialog, nullptr) << c.panelNo;
        EXPECT_TRUE(c.isItsClass(made.dialog)) << c.panelNo;
        EXPECT_EQ(made.templateId, c.templateId) << c.panelNo;
        delete made.dialog;
    }
}

} // namespace
