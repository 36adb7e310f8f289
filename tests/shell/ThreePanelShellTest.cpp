// The three-key panel as the shell makes it: docked by its panel number on the request's account,
// and inside the pop-up frame by its content-window type, where a click on the close button
// sends the close of the held position through the order control.
#include "ShellFixture.h"

#include <KVCtrls/OrderCallLog.h>
#include <ZarnPanels/DlgTradeThree.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnShell/AddinApp.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/DlgPopup.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using namespace Zarn::Platform::Testing;

namespace {

class ThreePanelShellTest : public LoadedShellFixture {};

TEST_F(ThreePanelShellTest, PanelNumber1502DocksTheThreeKeyPanelOnTheRequestsAccount)
{
    Handle<ZRXAddinFutureI> service = GetZRXAddinFutureSvc();
    ASSERT_NE(service, nullptr);
    ZRXTemplate::FuncRequest request = DockedRequest(1502);
    const Json::Value placement = Placement(360, 260);
    const Json::Value account = Engine()->GetCurrentAccount();
    const std::int32_t shown = service->CallFunc(&request, account, placement, Json::Value());
    ASSERT_NE(shown, 0);

    auto* panel = dynamic_cast<CDlgTradeThree*>(GetAddinApp().Singleton(1502));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSafeHwnd(), HwndFromId(static_cast<std::uint32_t>(shown)));
    EXPECT_EQ(panel->m_jsAccount, account);
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平 仓");

    // Hidden and shown again: the same panel.
    request.nFuncNo = ZRXTemplate::FUNC_HIDE_DOCKED_PANEL;
    EXPECT_EQ(service->CallFunc(&request, account, placement, Json::Value()), shown);
    EXPECT_FALSE(::IsWindowVisible(panel->GetSafeHwnd()));
    request.nFuncNo = ZRXTemplate::FUNC_SHOW_DOCKED_PANEL;
    EXPECT_EQ(service->CallFunc(&request, account, placement, Json::Value()), shown);
    GetAddinApp().DestroyPanels();
    EXPECT_EQ(GetAddinApp().Singleton(1502), nullptr);
}

TEST_F(ThreePanelShellTest, ThePopUpFrameHostsItAndTheCloseButtonClosesTheHeldPosition)
{
    auto* panel = dynamic_cast<CDlgTradeThree*>(PopUpDialog("PopThreeTradePanel", "CWDlgTradeThreePanel"));
    ASSERT_NE(panel, nullptr);

    // The account holds a short position in m2505: the close button buys it back.
    panel->ChangeStock(Record(panel->m_jsAccount, "m2505"), Json::Value(Json::objectValue));
    Deliver();
    ASSERT_TRUE(panel->m_bContractValid);
    ASSERT_GT(panel->m_iCloseShort, 0);
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平空仓");
    ASSERT_TRUE(::IsWindowEnabled(panel->m_btnClose.GetSafeHwnd()));

    KVCtrls::ClearOrderCalls();
    ModalAnswerer answerer([](const ModalInfo&) -> std::optional<INT_PTR> { return IDCANCEL; });
    Click(panel->m_btnClose.GetSafeHwnd(), TestSupport::Middle(panel->m_btnClose.GetSafeHwnd()));
    Deliver();
    const std::vector<Json::Value> orders = TestSupport::InsertedOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["63"].asString(), "m2505");
    EXPECT_EQ(orders[0]["112"].asString(), "0");
    EXPECT_EQ(orders[0]["117"].asString(), "1");
}

} // namespace
