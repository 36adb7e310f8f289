#pragma once
// A live fast-mouse panel on the stand-in host, opened as the host opens it: through its content
// window FastMousePanelCW, owned by the host's main window, with the trader 880001 logged in and
// the panel on rb2505 (SHFE) after one quote (bid 3119, ask 3121, last 3120).
//
//     class MyTest : public FastMouseTesting::FastMousePanelFixture {};
//     TEST_F(MyTest, Something) {
//         PushQuote("SHFE", "rb2505", 3119, 3121, 3120);    // a new tick, delivered
//         panel->...;  grid().m_rows ...;                   // the panel and its ladder
//         panel->OnRowBuy(Row(3118));                       // a ladder callback on the row of a price
//         ClickControl(3421);                               // a button pressed as a person would
//         EXPECT_EQ(Orders().size(), 1u);                   // order JSONs sent to the order control
//         EXPECT_EQ(engine->quoteRequests.size(), 0u);      // what the engine was asked
//         ASSERT_EQ(boxes.size(), 1u); boxes[0].text ...    // message boxes shown (answered IDOK)
//     }
//
// Before the panel opens, BeforeOpen() runs (override it to store settings, e.g.
// StoreSetting("最新价自动居中", false)). Message boxes are answered with `boxAnswer` (IDOK),
// other modal dialogs (the order confirmation) with `confirmAnswer` (IDOK). `engine->activeAnswer`
// forces IsActivePanelWindow. OpenPanel() opens one more panel and returns its window; the
// fixture closes every panel it opened. Settle() delivers the centres and runs the window queue.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <KVCtrls/OrderCallLog.h>
#include <ZarnFastMouse/FastMousePanelCW.h>
#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../support/HostFixture.h"
#include "../panels/RecordingEngine.h"

namespace FastMouseTesting {

class FastMousePanelFixture : public TestSupport::WindowFixture {
protected:
    void SetUp() override
    {
        StartClock();
        ASSERT_NO_FATAL_FAILURE(StartHost(true)); // the main window the panel is owned by

        auto real = TakeService<Zarn::Interface::ZRXEngineI>("ZRXEngine");
        ASSERT_TRUE(real);
        engine = new PanelTesting::RecordingEngine(real);
        host->Apis().RegisterService(engine);
        SetKernel(host->KernelHandle().GetRaw());
        engine->GetCurrentAccount(account);

        AnswerModals([this](const ModalInfo& info) -> std::optional<INT_PTR> {
            modals.push_back(info);
            return confirmAnswer;
        });
        KVCtrls::ClearOrderCalls();
        Settle();

        PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
        BeforeOpen();
        if (HasFatalFailure())
            return;
        window = OpenPanel();
        ASSERT_TRUE(window);
        panel = window->Panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetSafeHwnd(), nullptr);
        window->Show(true);
        GiveContract("rb2505");
        KVCtrls::ClearOrderCalls();
        boxes.clear();
        modals.clear();
    }

    void TearDown() override
    {
        for (auto& opened : windows) {
            opened->Close(Zarn::Interface::ParamMap());
            host->Frame().UnregisterWindow(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>(opened.GetRaw()));
        }
        panel = nullptr;
        window = nullptr;
        windows.clear();
        engine = nullptr;
        StopHost();
    }

    // Runs before the first panel opens: store settings or profile texts here.
    virtual void BeforeOpen() {}

    // One more panel, made as the host's content-window provider makes it.
    Zarn::Utility::Handle<FastMousePanelCW> OpenPanel()
    {
        Zarn::Utility::Handle<FastMousePanelCW> opened(
            new FastMousePanelCW("FastMousePanelCW", Zarn::Interface::ParamMap()));
        windows.push_back(opened);
        Settle();
        return opened;
    }

    CFastMouseGrid& grid() const { return panel->m_wndGrid; }

    // The ladder's row of a displayed price (null when the ladder has none), to hand to the
    // panel's ladder callbacks: panel->OnRowBuy(Row(3120)).
    FastMouseGridRow* Row(double price) const
    {
        const auto scaled = static_cast<std::int32_t>(std::lround(price * panel->m_iPriceScale));
        const int index = grid().RowOfPrice(scaled);
        return index >= 0 ? &grid().m_rows[static_cast<std::size_t>(index)] : nullptr;
    }

    HWND DialogWindow() const override { return panel->GetSafeHwnd(); }
    Zarn::Interface::OrderGatewayI& OrderEngine() const override { return *engine.GetRaw(); }

    // The host's contract switch reaching the panel through its content window.
    void GiveContract(const std::string& code, const Json::Value& options = Json::Value())
    {
        window->ChangeStock(Record(code), 0, options.isNull() ? Json::Value(Json::objectValue) : options);
        Settle();
    }

    // "快鼠配置"/key in the host's settings.
    void StoreSetting(const std::string& key, const Json::Value& value)
    {
        host->Config().SetValue("快鼠配置", key, value);
    }

    // The order control's calls since the panel opened, and the orders of its inserts.
    std::vector<Json::Value> Calls(const std::string& name) const { return TestSupport::CallsOf(name); }
    std::vector<Json::Value> Orders() const { return TestSupport::InsertedOrders(); }

    Zarn::Utility::Handle<PanelTesting::RecordingEngine> engine;
    INT_PTR confirmAnswer = IDOK;
    std::vector<ModalInfo> modals; // other modal dialogs shown
    Zarn::Utility::Handle<FastMousePanelCW> window; // the first panel's content window
    CFastMousePanelDlg* panel = nullptr;            // its panel
    std::vector<Zarn::Utility::Handle<FastMousePanelCW>> windows; // every window opened
};

} // namespace FastMouseTesting
