// The embedded order panel as the shell makes it: the content-window type CWDlgTradeEmbedded
// hosts the panel, and docked panel 1535 gives every distinct request its own instance, found
// again by its parent window, work area and "id:" extra text.
#include "ShellFixture.h"

#include <ZarnBars/DlgTradeEmbedded.h>
#include <ZarnShell/AddinApp.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// Builds requests for panel 1535 and sends them through the add-in service. Requests are passed by
// value, so Show and Call can fill in the function number without changing the caller's copy.
class TradeEmbeddedShellTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_component->Load());
        Login();
        m_parent = GetUIFrameSvc()->GetMainWindow();
    }
    // Runs before the base class unloads the component, while the application's registry can still
    // be asked for what a test left behind.
    void TearDown() override
    {
        // Instances live in the registry alone; the test ends them.
        const std::set<CZrDlgOperate2*> left = GetAddinApp().Registry();
        // The loop walks a copy of the set, since unregistering a panel changes the registry
        // itself and would upset an iteration over it.
        for (CZrDlgOperate2* panel : left) {
            if (dynamic_cast<CDlgTradeEmbedded*>(panel) == nullptr)
                continue;
            // Unregistered first, so that the registry never holds a panel whose window or object
            // is already gone.
            GetAddinApp().UnregisterPanel(panel);
            panel->DestroyWindow();
            delete panel;
        }
        ShellFixture::TearDown();
    }

    // Parent, work area and extra text together designate an instance. Without a parent the main
    // window is used; the function number is left for Show or Call to set.
    ZRXTemplate::FuncRequest Request(int workArea, const char* extra, HWND parent = nullptr) const
    {
        ZRXTemplate::FuncRequest request;
        request.hParent = parent != nullptr ? parent : m_parent;
        request.nWorkArea = workArea;
        ZRXTemplate::SetRequestText(request.szFuncStr, "ZRXConfig,-1535-@");
        ZRXTemplate::SetRequestText(request.szExtStr, extra);
        return request;
    }
    // Returns the number of the instance's window, or 0 if none was shown. The default placement
    // is a null value, which carries neither a rectangle nor a contract.
    std::int32_t Show(ZRXTemplate::FuncRequest request, const Json::Value& placement = Json::Value())
    {
        request.nFuncNo = ZRXTemplate::FUNC_SHOW_DOCKED_PANEL;
        const std::int32_t shown =
            GetZRXAddinFutureSvc()->CallFunc(&request, Engine()->GetCurrentAccount(), placement, Json::Value());
        Deliver();
        return shown;
    }
    // Sends hide and close requests. Unlike Show it delivers nothing afterwards, so the caller
    // sees the state right after the call.
    std::int32_t Call(int func, ZRXTemplate::FuncRequest request)
    {
        request.nFuncNo = func;
        return GetZRXAddinFutureSvc()->CallFunc(&request, Engine()->GetCurrentAccount(), Json::Value(), Json::Value());
    }
    // Looks only among windows that have a permanent object, so a destroyed window or one of
    // another class gives null.
    static CDlgTradeEmbedded* PanelOf(std::int32_t shown)
    {
        return dynamic_cast<CDlgTradeEmbedded*>(CWnd::FromHandlePermanent(HwndFromId(static_cast<std::uint32_t>(shown))));
    }

    HWND m_parent = nullptr;
};

TEST_F(TradeEmbeddedShellTest, TheContentWindowTypeHostsThePanel)
{
    CWDlgTradeCombProvider provider;
    // The provider lives on the stack. Its own reference keeps the count above zero, so that a
    // handle taken and dropped on it does not delete it.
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

TEST_F(TradeEmbeddedShellTest, ARequestDesignatesItsInstance)
{
    // The same work area and text lead back to the first window, while a change of work area
    // alone, from 1 to 2, makes another.
    const std::int32_t first = Show(Request(1, "quote"));
    ASSERT_NE(first, 0);
    EXPECT_EQ(Show(Request(1, "quote")), first);
    const std::int32_t other = Show(Request(2, "quote"));
    ASSERT_NE(other, 0);
    EXPECT_NE(other, first);

    // An "id:" that is not the first matching instance's makes a new one.
    const std::int32_t named = Show(Request(3, "id:17"));
    ASSERT_NE(named, 0);
    EXPECT_EQ(Show(Request(3, "id:17")), named);
    EXPECT_NE(Show(Request(3, "id:18")), named);

    // Hiding keeps the instance; a request naming its own window finds it.
    EXPECT_EQ(Call(ZRXTemplate::FUNC_HIDE_DOCKED_PANEL, Request(1, "quote")), first);
    EXPECT_FALSE(::IsWindowVisible(HwndFromId(static_cast<std::uint32_t>(first))));
    // Work area 0 and the empty text match nothing used above; the parent being the instance's own
    // window is enough.
    EXPECT_EQ(Show(Request(0, "", HwndFromId(static_cast<std::uint32_t>(first)))), first);
    // Hiding makes no instance: with no match for work area 9 the answer is 0.
    EXPECT_EQ(Call(ZRXTemplate::FUNC_HIDE_DOCKED_PANEL, Request(9, "none")), 0);
}

TEST_F(TradeEmbeddedShellTest, ACloseNamingTheInstanceEndsItOneNamingItsParentOnlyForgetsIt)
{
    const std::int32_t shown = Show(Request(1, "quote"));
    ASSERT_NE(shown, 0);
    const HWND own = HwndFromId(static_cast<std::uint32_t>(shown));
    // The answer is 1 although the window lives on: the instance has merely left the registry, and
    // PanelOf still finds it through its window.
    EXPECT_EQ(Call(ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL, Request(1, "quote")), 1);
    EXPECT_TRUE(::IsWindow(own));
    CDlgTradeEmbedded* forgotten = PanelOf(shown);
    ASSERT_NE(forgotten, nullptr);
    const std::int32_t again = Show(Request(1, "quote"));
    // The forgotten window still exists, so its handle cannot have been given out again; a
    // different number proves a new instance.
    EXPECT_NE(again, shown);
    // No longer in the registry, the panel would be missed by TearDown, so the test has to end it
    // here.
    forgotten->DestroyWindow();
    delete forgotten;

    EXPECT_EQ(Call(ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL, Request(0, "", HwndFromId(static_cast<std::uint32_t>(again)))), 1);
    EXPECT_FALSE(::IsWindow(HwndFromId(static_cast<std::uint32_t>(again))));
    // Closing answers 1 even when no instance is left to match, unlike hiding, which answers 0.
    EXPECT_EQ(Call(ZRXTemplate::FUNC_CLOSE_EMBEDDED_PANEL, Request(1, "quote")), 1);
}

TEST_F(TradeEmbeddedShellTest, TheInstanceTakesThePlacementsContractAndRectangle)
{
    const Json::Value account = Engine()->GetCurrentAccount();
    const Zarn::STKPTR record = Record(account, "rb2505");
    Json::Value placement(Json::objectValue);
    placement["L"] = 10;
    placement["T"] = 20;
    placement["R"] = 260;
    placement["B"] = 260;
    // These four fields of the record are what the placement carries to name the contract; the
    // panel's current contract is checked against it below.
    placement["stk"]["MarketID"] = record.MarketID;
    placement["stk"]["ZRCode"] = record.ZRCode;
    placement["stk"]["Market"] = record.Market;
    placement["stk"]["Serial"] = record.Serial;
    const std::int32_t shown = Show(Request(1, "quote"), placement);
    CDlgTradeEmbedded* panel = PanelOf(shown);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_stkCur.ZRCode, "rb2505");
    EXPECT_EQ(panel->m_jsAccount, account);
    CRect rect;
    panel->GetWindowRect(&rect);
    // The sides are edges and not sizes: 260 - 10 gives the width 250, and 260 - 20 the height
    // 240.
    EXPECT_EQ(rect.Width(), 250);
    EXPECT_EQ(rect.Height(), 240);

    // Without a rectangle the instance is moved to nothing.
    Show(Request(1, "quote"));
    // The pointer from the first Show is still good, because the same request finds the same
    // instance again.
    panel->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 0);
}

} // namespace
