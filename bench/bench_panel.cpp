// The traditional order panel: opening it (create from its template, first paint) against an
// empty dialog of the same size, and one order from the click on the order button to the order
// control against handing the control the same order directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include <KVCtrls/OrderCallLog.h>
#include <KVCtrls/ZrDlg2.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnPanels/DlgTradeNormal.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

using namespace Zarn::Platform::Testing;

namespace {

// Times the opening of a dialog and the way of an order through the panel. Session sets up a host
// with manual delivery, a frame window and automatic answers to modal dialogs; OrderSession adds
// an open panel with a contract chosen. Under manual delivery the centre's messages wait until
// they are drained, so Settle must run wherever work has to finish. The kernel and the dialog
// templates are registered globally by the Session constructor and withdrawn by its destructor, so
// each benchmark keeps just one session alive.
constexpr UINT kFrameTemplate = 52951;
constexpr UINT kEmptyTemplate = 52952;
constexpr Zarn::Platform::DialogTemplate kFrame{.id = kFrameTemplate, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                                .cx = 240, .cy = 220, .fontFace = "宋体", .fontSize = 9, .items = {}};
// The panel's frame without its controls.
constexpr Zarn::Platform::DialogTemplate kEmpty{.id = kEmptyTemplate, .style = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT,
                                                .cx = 236, .cy = 217, .fontFace = "宋体", .fontSize = 11,
                                                .items = {}};

// A logged-in host with a quote for rb2505, a frame window, and the confirmation answered.
struct Session {
    ManualClock clock{1000};
    std::unique_ptr<Zarn::Host::Host> host;
    std::unique_ptr<CZrDlg2> frame;
    std::unique_ptr<ModalAnswerer> answerer;
    Json::Value account;

    explicit Session(INT_PTR confirm)
    {
        // Both templates must be known before a dialog is created from their numbers.
        Zarn::Platform::RegisterDialogTemplate(&kFrame);
        Zarn::Platform::RegisterDialogTemplate(&kEmpty);
        Zarn::Host::HostOptions options;
        options.settingsPath = "/tmp/zarn-bench-panel-settings.json";
        options.logPath.push_back('-'); // no log file
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.clock = [] { return std::int64_t{1741915800000}; };
        options.trading = true;
        host = std::make_unique<Zarn::Host::Host>(options);
        host->Login("880001", "888888", nullptr);
        // Comes before GetZRXEngineSvc, which takes no argument that would tell it which host to
        // use.
        SetKernel(host->KernelHandle().GetRaw());
        if (auto engine = GetZRXEngineSvc())
            engine->GetCurrentAccount(account);
        Json::Value quote(Json::objectValue);
        quote["LastPrice"] = 3120;
        // Indexing a null jsoncpp value turns it into an array, so these two lines build the first
        // bid level as the pair [3119, 50].
        quote["Bids"][0][0] = 3119;
        quote["Bids"][0][1] = 50;
        quote["Asks"][0][0] = 3121;
        quote["Asks"][0][1] = 50;
        host->Trading()->PushQuote("SHFE", "rb2505", quote);
        answerer = std::make_unique<ModalAnswerer>(
            [confirm](const ModalInfo& info) -> std::optional<INT_PTR> {
                // Message boxes are accepted in either case; other modal dialogs get the session's
                // answer, so IDOK confirms an order and IDCANCEL declines it.
                return info.kind == ModalKind::MessageBox ? IDOK : confirm;
            });
        frame = std::make_unique<CZrDlg2>(kFrameTemplate, nullptr);
        frame->Create(kFrameTemplate, nullptr);
    }
    ~Session()
    {
        // The window goes first, while the kernel and host it may call still exist. Pumping
        // handles what its destruction left in the queue before the answerer and the kernel are
        // taken away.
        frame->DestroyWindow();
        frame.reset();
        PumpUntilIdle();
        answerer.reset();
        SetKernel(nullptr);
        host.reset();
        Zarn::Platform::UnregisterDialogTemplate(&kEmpty);
        Zarn::Platform::UnregisterDialogTemplate(&kFrame);
    }
    void Settle()
    {
        // Handling a window message may send a notification and a notification may post a message,
        // so the work is done only when one round finds both empty. The limit of 100 rounds ends a
        // session in which they keep feeding each other.
        for (int round = 0; round < 100; ++round)
            if (host->Normal().Drain(1000) + PumpUntilIdle() == 0)
                return;
    }
};

void BM_OpenEmptyDialog(benchmark::State& state)
{
    Session session(IDCANCEL);
    for (auto _ : state) {
        CZrDlg2 dialog(kEmptyTemplate, session.frame.get());
        dialog.Create(kEmptyTemplate, session.frame.get());
        dialog.ShowWindow(SW_SHOW);
        // Forces the first paint into the measured time instead of leaving it in the message
        // queue.
        RepaintTree(session.frame->GetSafeHwnd());
        dialog.DestroyWindow();
        PumpUntilIdle();
    }
}
BENCHMARK(BM_OpenEmptyDialog)->Unit(benchmark::kMicrosecond);

void BM_OpenTradeNormal(benchmark::State& state)
{
    Session session(IDCANCEL);
    for (auto _ : state) {
        CDlgTradeNormal panel(2905, session.frame.get(), session.account);
        panel.Create(2905, session.frame.get());
        panel.ShowWindow(SW_SHOW);
        RepaintTree(session.frame->GetSafeHwnd());
        panel.DestroyWindow();
        // Settles the centre as well as the message queue, so that work left by this panel is not
        // charged to the next iteration.
        session.Settle();
    }
}
BENCHMARK(BM_OpenTradeNormal)->Unit(benchmark::kMicrosecond);

// The panel with rb2505 and a price the book does not fill, so sent orders rest.
struct OrderSession : Session {
    std::unique_ptr<CDlgTradeNormal> panel;
    explicit OrderSession(INT_PTR confirm) : Session(confirm)
    {
        panel = std::make_unique<CDlgTradeNormal>(2905, frame.get(), account);
        panel->Create(2905, frame.get());
        panel->ShowWindow(SW_SHOW);
        Settle();
        Zarn::STKPTR record;
        auto contracts = GetZRXContractSvc();
        Json::Value contract;
        Json::Value info;
        // Each call feeds the next: the code finds the contract, the contract its information, and
        // the information the record that ChangeStock takes.
        contracts->FindContract(contract, account, "rb2505");
        contracts->GetContractInfo(info, contract);
        contracts->GetStockPtr(record, account, info);
        panel->ChangeStock(record, Json::Value(Json::objectValue));
        Settle();
    }
    ~OrderSession()
    {
        // This runs before the Session destructor, so the panel is gone while its parent frame,
        // the kernel and the host are still there.
        panel->DestroyWindow();
        panel.reset();
    }
};

void BM_OrderDirectToControl(benchmark::State& state)
{
    OrderSession session(state.range(0) != 0 ? IDOK : IDCANCEL);
    Json::Value order;
    session.panel->BuildOrder(order, '0');
    // Replaces the price the panel filled in. A buy at 3000 is far below the ask of 3121, so a
    // confirmed order rests and does not fill.
    order["129"] = "3000";
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.panel->InsertOrderWithConfirmProcess(
            order, session.panel->m_btnOrderBuy.GetSafeHwnd(), 1, 0x10111, false));
        // Empties the call log each time, so that it does not grow over the iterations.
        KVCtrls::ClearOrderCalls();
    }
}
BENCHMARK(BM_OrderDirectToControl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OrderClickToControl(benchmark::State& state)
{
    OrderSession session(state.range(0) != 0 ? IDOK : IDCANCEL);
    const HWND button = session.panel->m_btnOrderBuy.GetSafeHwnd();
    RECT rect{};
    ::GetClientRect(button, &rect);
    for (auto _ : state) {
        // Preparing the price and checking the log stay outside the timing; the click and the
        // settling after it are what is measured.
        state.PauseTiming();
        session.panel->m_editPrice.SetWindowText("3000");
        session.panel->m_bKeepPrice = true;
        // The manual clock stands still by itself, so without this step every click would fall at
        // the same instant.
        AdvanceClock(600);
        state.ResumeTiming();
        Click(button, {rect.right / 2, rect.bottom / 2});
        session.Settle();
        state.PauseTiming();
        // Checked before the log is cleared. It applies to the declined order of Arg(0) too, which
        // must also have reached the control.
        if (KVCtrls::OrderCalls().empty())
            state.SkipWithError("the order did not reach the order control");
        KVCtrls::ClearOrderCalls();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OrderClickToControl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
