// The lightning panel as the shell makes it: docked by its panel number on the request's account,
// and inside the pop-up frame by its content-window type, where a click on a trade button sends
// the order through the order control.
#include "ShellFixture.h"

#include <KVCtrls/OrderCallLog.h>
#include <ZarnPanels/DlgTradeSpeed.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnShell/AddinApp.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/DlgPopup.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using namespace Zarn::Platform::Testing;

namespace {

class SpeedPanelShellTest : public LoadedShellFixture {};

// CallFunc answers with a number that names the panel's window, while the application keeps the
// panel object under 1501. The test reaches the panel both ways and expects one and the same
// window.
TEST_F(SpeedPanelShellTest, PanelNumber1501DocksTheLightningPanelOnTheRequestsAccount)
{
    Handle<ZRXAddinFutureI> service = GetZRXAddinFutureSvc();
    ASSERT_NE(service, nullptr);
    // The request text becomes "ZRXConfig,-1501-@", which is how the panel number travels.
    ZRXTemplate::FuncRequest request = DockedRequest(1501);
    const Json::Value placement = Placement(360, 260);
    const Json::Value account = Engine()->GetCurrentAccount();
    const std::int32_t shown = service->CallFunc(&request, account, placement, Json::Value());
    ASSERT_NE(shown, 0);

    auto* panel = dynamic_cast<CDlgTradeSpeed*>(GetAddinApp().Singleton(1501));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSafeHwnd(), HwndFromId(static_cast<std::uint32_t>(shown)));
    EXPECT_EQ(panel->m_jsAccount, account);
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));
    EXPECT_TRUE(panel->m_btnOpen.GetCheck() == BST_CHECKED); // shown: the form was reset
    // The docked panel outlives the request that showed it, so the test ends it; the lookup
    // afterwards has to give null.
    GetAddinApp().DestroyPanels();
    EXPECT_EQ(GetAddinApp().Singleton(1501), nullptr);
}

TEST_F(SpeedPanelShellTest, ThePopUpFrameHostsItAndAClickOnBuySendsTheOrder)
{
    auto* panel = dynamic_cast<CDlgTradeSpeed*>(PopUpDialog("PopSpeedTradePanel", "CWDlgTradeSpeedPanel"));
    ASSERT_NE(panel, nullptr);

    panel->ChangeStock(Record(panel->m_jsAccount, "rb2505"), Json::Value(Json::objectValue));
    Deliver();
    ASSERT_TRUE(panel->m_bContractValid);
    ASSERT_TRUE(::IsWindowEnabled(panel->m_btnBuy.GetSafeHwnd()));

    KVCtrls::ClearOrderCalls();
    ModalAnswerer answerer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDCANCEL; });
    Click(panel->m_btnBuy.GetSafeHwnd(), TestSupport::Middle(panel->m_btnBuy.GetSafeHwnd()));
    Deliver();
    const std::vector<Json::Value> orders = TestSupport::InsertedOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["63"].asString(), "rb2505");
    EXPECT_EQ(orders[0]["112"].asString(), "0");
    EXPECT_EQ(orders[0]["117"].asString(), "0");
}

} // namespace
