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

#include "../host/TempDir.h"
#include "../panels/RecordingEngine.h"

namespace FastMouseTesting {

class FastMousePanelFixture : public ::testing::Test {
protected:
    using ModalInfo = Zarn::Platform::Testing::ModalInfo;

    void SetUp() override
    {
        using namespace Zarn::Platform::Testing;
        clock = std::make_unique<ManualClock>(1000);
        Zarn::Host::HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath.assign(1, '-');
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.clock = [this] { return nowMs; };
        options.trading = true;
        options.windows = true; // the main window the panel is owned by
        host = std::make_unique<Zarn::Host::Host>(options);
        ASSERT_NE(host->Trading(), nullptr);
        ASSERT_EQ(host->Login("880001", "888888", nullptr), 0);

        auto real = host->Apis().Find<Zarn::Interface::ZRXEngineI>("Zarn.Platform.Service.ZRXEngine");
        ASSERT_TRUE(real);
        engine = new PanelTesting::RecordingEngine(real);
        host->Apis().UnregisterService(real);
        host->Apis().RegisterService(engine);
        SetKernel(host->KernelHandle().GetRaw());
        engine->GetCurrentAccount(account);

        answerer = std::make_unique<ModalAnswerer>([this](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.kind == ModalKind::MessageBox) {
                boxes.push_back(info);
                return boxAnswer;
            }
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
        Zarn::Platform::Testing::PumpUntilIdle();
        answerer.reset();
        SetKernel(nullptr);
        engine = nullptr;
        host.reset();
        clock.reset();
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

    // Delivers what the centres hold and runs the window's queue until both are quiet.
    void Settle()
    {
        using namespace Zarn::Platform::Testing;
        for (int round = 0; round < 100; ++round) {
            const std::size_t delivered = host->Normal().Drain(1000) + host->HighPerformance().Drain(1000);
            const std::size_t dispatched = PumpUntilIdle();
            ASSERT_FALSE(PumpHitGuard());
            if (delivered == 0 && dispatched == 0)
                return;
        }
        FAIL() << "the centres and the window never went quiet";
    }

    HWND Control(int id) const { return ::GetDlgItem(panel->GetSafeHwnd(), id); }
    bool Checked(int id) const { return ::SendMessage(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Visible(int id) const { return ::IsWindowVisible(Control(id)) != FALSE; }
    std::string Text(int id) const { return WindowText(Control(id)); }
    static std::string WindowText(HWND hwnd)
    {
        char buffer[512] = {};
        ::GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    // A press and release in the middle of a control (a person's clicks are apart), then Settle.
    void ClickControl(int id)
    {
        const HWND hwnd = Control(id);
        ASSERT_NE(hwnd, nullptr) << id;
        clock->Advance(600);
        Zarn::Platform::Testing::Click(hwnd, Middle(hwnd));
        Settle();
    }
    void DoubleClickControl(int id)
    {
        const HWND hwnd = Control(id);
        ASSERT_NE(hwnd, nullptr) << id;
        clock->Advance(600);
        Zarn::Platform::Testing::DoubleClick(hwnd, Middle(hwnd));
        Settle();
    }
    static POINT Middle(HWND hwnd)
    {
        RECT rect{};
        ::GetClientRect(hwnd, &rect);
        return {rect.right / 2, rect.bottom / 2};
    }

    // The host's record of a contract, as the quote window hands one to a panel.
    Zarn::STKPTR Record(const std::string& code) const
    {
        Zarn::STKPTR record;
        Zarn::Utility::Handle<Zarn::Interface::ZRXContractI> contracts = GetZRXContractSvc();
        Json::Value contract;
        Json::Value info;
        contracts->FindContract(contract, account, code);
        contracts->GetContractInfo(info, contract);
        contracts->GetStockPtr(record, account, info);
        return record;
    }

    // The host's contract switch reaching the panel through its content window.
    void GiveContract(const std::string& code, const Json::Value& options = Json::Value())
    {
        window->ChangeStock(Record(code), 0, options.isNull() ? Json::Value(Json::objectValue) : options);
        Settle();
    }

    // A quote of one level each side, in display prices, delivered.
    void PushQuote(const std::string& exchange, const std::string& code, double bid, double ask, double last)
    {
        auto level = [](double price) {
            Json::Value side(Json::arrayValue);
            Json::Value entry(Json::arrayValue);
            entry.append(price);
            entry.append(50);
            side.append(entry);
            return side;
        };
        Json::Value quote(Json::objectValue);
        quote["LastPrice"] = last;
        quote["Bids"] = level(bid);
        quote["Asks"] = level(ask);
        ASSERT_TRUE(host->Trading()->PushQuote(exchange, code, quote));
        Settle();
    }

    // A position of `volume` on `direction` ('0' long, '1' short), opened against the quote.
    void OpenPosition(const std::string& exchange, const std::string& code, char direction, int volume, double price)
    {
        Json::Value order(Json::objectValue);
        order["54"] = exchange;
        order["63"] = code;
        order["112"] = std::string(1, direction);
        order["117"] = "0";
        order["40"] = "0";
        order["129"] = std::to_string(price);
        order["130"] = std::to_string(volume);
        order["119"] = "1";
        order["41"] = "3";
        order["42"] = "1";
        Json::Value reply;
        ASSERT_GE(engine->InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
        Settle();
    }

    // "快鼠配置"/key in the host's settings.
    void StoreSetting(const std::string& key, const Json::Value& value)
    {
        host->Config().SetValue("快鼠配置", key, value);
    }

    // The order control's calls since the panel opened, and the orders of its inserts.
    std::vector<Json::Value> Calls(const std::string& name) const
    {
        std::vector<Json::Value> calls;
        for (const Json::Value& call : KVCtrls::OrderCalls())
            if (call["Call"].asString() == name)
                calls.push_back(call);
        return calls;
    }
    std::vector<Json::Value> Orders() const
    {
        std::vector<Json::Value> orders;
        for (const Json::Value& call : Calls("InsertOrderWithConfirmProcess"))
            orders.push_back(call["Request"]);
        return orders;
    }

    Zarn::Host::Testing::TempDir dir;
    std::int64_t nowMs = 1741915800000; // 2025-03-14 09:30 China Standard Time
    std::unique_ptr<Zarn::Platform::Testing::ManualClock> clock;
    std::unique_ptr<Zarn::Host::Host> host;
    Zarn::Utility::Handle<PanelTesting::RecordingEngine> engine;
    Json::Value account;
    INT_PTR boxAnswer = IDOK;
    INT_PTR confirmAnswer = IDOK;
    std::vector<ModalInfo> boxes;  // message boxes shown
    std::vector<ModalInfo> modals; // other modal dialogs shown
    std::unique_ptr<Zarn::Platform::Testing::ModalAnswerer> answerer;
    Zarn::Utility::Handle<FastMousePanelCW> window; // the first panel's content window
    CFastMousePanelDlg* panel = nullptr;            // its panel
    std::vector<Zarn::Utility::Handle<FastMousePanelCW>> windows; // every window opened
};

} // namespace FastMouseTesting
