// The pop-up frame and the panel-wrapping content window with a real traditional panel inside:
// what each switch, show, hide and close sends, and how the content window passes the host's
// calls on to its dialog.
#include "ShellFixture.h"

#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <ZarnShell/AddinApp.h>
#include <ZarnShell/AddinInstruct.h>
#include <ZarnShell/CWDlgTradePanel.h>
#include <ZarnShell/DlgPopup.h>
#include <ZarnShell/ShellMessages.h>
#include <ZarnShell/TradeCombProvider.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using namespace Zarn::Platform::Testing;

namespace {

class PopupFrameTest : public LoadedShellFixture {
protected:
    void SetUp() override
    {
        LoadedShellFixture::SetUp();
        m_provider = Instructs();
        ASSERT_NE(m_provider, nullptr);
        Sent(); // forget what the login sent
    }

    // The centre messages sent since the last call: "id data" texts of the ones the shell sends.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        const auto events = Events("centre");
        for (std::size_t i = m_seen; i < events.size(); ++i) {
            const auto id = events[i]["id"].asInt64();
            const Json::Value& data = events[i]["data"];
            if (id == 10000011)
                sent.push_back("state " + data["CW"].asString() + " " + data["Opt"].asString());
            else if (id == 58007015)
                sent.push_back("closed " + data["Action"].asString());
        }
        m_seen = events.size();
        return sent;
    }

    void Run(const std::string& name)
    {
        m_provider->Execute(name, Json::Value(), Json::Value());
        Deliver();
    }

    std::size_t m_seen = 0;
};

TEST_F(PopupFrameTest, SwitchingSendsOneStateAndTheSameTypeNone)
{
    Run("PopNormalTradePanel");
    // The hosted window shows itself, the switch reports it, and the frame reports being shown.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"state CWDlgTradeNormalPanel ShowFrameCW",
                                                "state CWDlgTradeNormalPanel ShowFrameCW",
                                                "state CWDlgTradeNormalPanel ShowFrameCW"}));
    Run("PopNormalTradePanel"); // already hosted and visible: nothing
    EXPECT_TRUE(Sent().empty());

    CDlgPopup* popup = m_provider->Popup();
    ASSERT_NE(popup, nullptr);
    Handle<ContentWindowI> first = ContentWindowOfType("CWDlgTradeNormalPanel");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetHwnd(), nullptr);
    EXPECT_EQ(::GetParent(first->GetHwnd()), popup->GetSafeHwnd());

    Run("PopSpeedTradePanel");
    // The traditional window was closed: its dialog was told it is about to go.
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "state CWDlgTradeSpeedPanel ShowFrameCW");
    EXPECT_TRUE(popup->IsCurrentContentWindow("CWDlgTradeSpeedPanel"));
}

TEST_F(PopupFrameTest, ClosingTheFrameLogsAnnouncesAndHides)
{
    Run("PopNormalTradePanel");
    CDlgPopup* popup = m_provider->Popup();
    ASSERT_NE(popup, nullptr);
    Sent();
    popup->SendMessage(WM_CLOSE, 0, 0);
    Deliver();
    EXPECT_FALSE(popup->IsWindowVisible());
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "closed Expand");
    EXPECT_EQ(sent[1], "state CWDlgTradeNormalPanel HideFrameCW");
    bool logged = false;
    for (const Json::Value& line : Events("log"))
        logged = logged || (line["text1"].asString() == "交易布局切换|关闭下单板|" && line["module"].asString() == "期货组件");
    EXPECT_TRUE(logged);

    Run("PopNormalTradePanel"); // the frame comes back
    EXPECT_TRUE(popup->IsWindowVisible());
}

TEST_F(PopupFrameTest, ThePanelWindowPassesTheHostsCallsToItsDialog)
{
    CWDlgTradeCombProvider provider;
    provider.IncRef();
    Handle<ContentWindowI> window = provider.Create("CWDlgTradeNormalPanel", {{"PageHwnd", "abc"}});
    ASSERT_NE(window, nullptr);
    HWND dialog = window->GetHwnd();
    ASSERT_NE(dialog, nullptr);
    // A page that is no window: the dialog goes into the host's main window.
    EXPECT_EQ(::GetParent(dialog), GetUIFrameSvc()->GetMainWindow());

    window->Move(5, 6, 300, 280);
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.right - rect.left, 300);

    // The host asks for frame states: the window answers with the dialog's visibility.
    window->Show(false);
    Deliver();
    Sent();
    GetNormalMsgCenter()->Notify(Zarn::Shell::MSG_REPORT_FRAME_STATE, Json::Value(), 0);
    Deliver();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"state CWDlgTradeNormalPanel HideFrameCW"}));

    // A contract change that is not to be subscribed now does not reach the dialog.
    auto* stocks = dynamic_cast<StockCommunicatorI*>(window.GetRaw());
    ASSERT_NE(stocks, nullptr);
    auto* panel = dynamic_cast<CWDlgTradePanel*>(window.GetRaw());
    ASSERT_NE(panel, nullptr);
    auto* base = dynamic_cast<CZrDlgOrderPanelBase*>(panel->Dialog());
    ASSERT_NE(base, nullptr);
    Json::Value contract;
    Zarn::STKPTR stk;
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    ASSERT_TRUE(contracts->FindContract(contract, base->m_jsAccount, "au2508"));
    Json::Value info;
    contracts->GetContractInfo(info, contract);
    ASSERT_TRUE(contracts->GetStockPtr(stk, base->m_jsAccount, info));
    Json::Value later;
    later["Options"]["SubscribeNow"] = false;
    EXPECT_FALSE(stocks->ChangeStock(stk, 0, later));
    Deliver();
    EXPECT_FALSE(base->m_bContractValid);
    Json::Value now;
    now["Options"] = Json::Value(Json::objectValue);
    EXPECT_FALSE(stocks->ChangeStock(stk, 0, now)); // false in any case
    Deliver();
    EXPECT_TRUE(base->m_bContractValid);

    // Space goes to the dialog only while an edit has the focus.
    window->Show(true);
    Deliver();
    MSG space{};
    space.message = WM_KEYDOWN;
    space.wParam = VK_SPACE;
    ::SetFocus(::GetDlgItem(dialog, 1901));
    space.hwnd = ::GetFocus();
    EXPECT_EQ(window->PreTranslateMessage(&space), FALSE);
    window->Close({});
}

TEST_F(PopupFrameTest, TheTraditionalPanelDocksOnceAndHidesByNumber)
{
    Handle<ZRXAddinFutureI> service = GetZRXAddinFutureSvc();
    ASSERT_NE(service, nullptr);
    ZRXTemplate::FuncRequest request;
    request.hParent = GetUIFrameSvc()->GetMainWindow();
    request.nFuncNo = ZRXTemplate::FUNC_SHOW_DOCKED_PANEL;
    ZRXTemplate::SetRequestText(request.szFuncStr, "ZRXConfig,-1503-@");
    Json::Value placement;
    placement["L"] = 10;
    placement["T"] = 20;
    placement["R"] = 330;
    placement["B"] = 320;
    const Json::Value account = Engine()->GetCurrentAccount();
    const std::int32_t first = service->CallFunc(&request, account, placement, Json::Value());
    ASSERT_NE(first, 0);
    EXPECT_EQ(service->CallFunc(&request, account, placement, Json::Value()), first);
    CZrDlgOperate2* panel = GetAddinApp().Singleton(1503);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GetAddinApp().Registry().count(panel), 1u);
    EXPECT_TRUE(::IsWindowVisible(HwndFromId(static_cast<std::uint32_t>(first))));

    request.nFuncNo = ZRXTemplate::FUNC_HIDE_DOCKED_PANEL;
    EXPECT_EQ(service->CallFunc(&request, account, placement, Json::Value()), first);
    EXPECT_FALSE(::IsWindowVisible(HwndFromId(static_cast<std::uint32_t>(first))));
    EXPECT_EQ(GetAddinApp().Registry().count(panel), 0u);

    GetAddinApp().DestroyPanels();
    EXPECT_EQ(GetAddinApp().Singleton(1503), nullptr);
    EXPECT_FALSE(::IsWindow(HwndFromId(static_cast<std::uint32_t>(first))));
}

} // namespace
