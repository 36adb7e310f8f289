// Arbitrary JSON as the body of every message the add-in's panels subscribe, past the hand-over:
// the add-in is loaded on the stand-in host with a panel of each family open (the traditional,
// lightning, three-key and combination panels, the embedded panel and fast pad, the toolbar
// bar, the fast-mouse panel and the exercise and self-hedge pages), each on a contract; every
// input is sent on both centres under every id a panel subscribed, the centres deliver, and the
// windows' thread runs the handlers the receivers posted to. Nothing may crash, throw out of a
// handler or leave the queue unsettled; every modal dialog and message box is cancelled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <KVCtrls/ZrDlgOperate2.h>
#include <ZarnHost/Host.h>
#include <ZarnHost/JsonFile.h>
#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnPlatform/AfxWnd.h>
#include <ZarnPlatform/PlatformLog.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnShell/Component.h>

namespace {

using Zarn::Utility::Handle;

constexpr const char* kTypes[] = {"CWDlgTradeNormalPanel", "CWDlgTradeSpeedPanel", "CWDlgTradeThreePanel",
                                  "CWDlgTradeCombEx",      "CWDlgTradeEmbedded",   "CWDlgEmbeddedFastTrade",
                                  "CWDlgTradeMini",        "FastMousePanelCW",     "CWExerciseCombo",
                                  "CWAutoHedge"};

// Delivers what the centres hold and runs the windows' queue, until both are quiet.
void Settle(Zarn::Host::Host& host)
{
    for (int round = 0; round < 200; ++round) {
        const std::size_t delivered = host.Normal().Drain(1000) + host.HighPerformance().Drain(1000);
        const std::size_t dispatched = Zarn::Platform::Testing::PumpUntilIdle();
        if (Zarn::Platform::Testing::PumpHitGuard())
            std::abort(); // a handler that posts to itself without end
        if (delivered == 0 && dispatched == 0)
            return;
    }
    std::abort();
}

// Every panel of the add-in in the tree under `hwnd`, given the contract the quote window would.
void GiveContract(HWND hwnd, const Zarn::STKPTR& record)
{
    if (auto* panel = dynamic_cast<CZrDlgOperate2*>(CWnd::FromHandlePermanent(hwnd)))
        panel->ChangeStock(record, Json::Value());
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        GiveContract(child, record);
}

struct Session {
    Zarn::Platform::Testing::ManualClock clock{1000};
    std::unique_ptr<Zarn::Platform::Testing::ModalAnswerer> answerer;
    std::unique_ptr<Zarn::Host::Host> host;
    Handle<ThisComponent> component;
    std::vector<std::uint32_t> normalIds;
    std::vector<std::uint32_t> fastIds;

    Session()
    {
        // What the window system catches is expected here; a crash is what counts.
        Zarn::Platform::SetLogSink([](const std::string&) {});
        answerer = std::make_unique<Zarn::Platform::Testing::ModalAnswerer>(
            [](const Zarn::Platform::Testing::ModalInfo&) -> std::optional<INT_PTR> { return IDCANCEL; });
        Zarn::Host::HostOptions options;
        std::string pattern = (std::filesystem::temp_directory_path() / "zarn-fuzz-panels-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        options.settingsPath = pattern + "/settings.json";
        options.logPath = "-";
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.clock = [] { return std::int64_t{1741915800000}; };
        options.trading = true;
        options.windows = true;
        options.keepEvents = false;
        host = std::make_unique<Zarn::Host::Host>(options);
        if (host->Trading() == nullptr || host->Login("880001", "888888", nullptr) != 0)
            std::abort();
        component = Handle<ThisComponent>(new ThisComponent(host->KernelHandle()));
        if (!component->Load())
            std::abort();
        host->AnnounceMainWindow();
        Settle(*host);

        auto contracts = host->Apis().Find<Zarn::Interface::ZRXContractI>("Zarn.Platform.Service.ZRXContract");
        auto engine = host->Apis().Find<Zarn::Interface::ZRXEngineI>("Zarn.Platform.Service.ZRXEngine");
        Json::Value account, contract, info;
        engine->GetCurrentAccount(account);
        contracts->FindContract(contract, account, "au2508");
        contracts->GetContractInfo(info, contract);
        Zarn::STKPTR record;
        contracts->GetStockPtr(record, account, info);
        for (const char* type : kTypes) {
            auto window = host->ContentWindows().CreateContentWindow(type, {});
            if (window == nullptr)
                std::abort();
            window->Show(true);
            Settle(*host);
            GiveContract(window->GetHwnd(), record);
            Settle(*host);
        }
        normalIds = host->Normal().SubscribedIds();
        fastIds = host->HighPerformance().SubscribedIds();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json::Value payload;
    std::string error;
    if (!Zarn::Host::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), payload, error))
        return 0;
    // One session for the run: it lives until the process ends.
    static Session* const session = new Session;
    Zarn::Host::Host& host = *session->host;
    for (std::uint32_t id : session->normalIds) {
        host.Normal().Notify(id, payload, 0);
        Settle(host);
    }
    for (std::uint32_t id : session->fastIds) {
        host.HighPerformance().Notify(id, payload, 0);
        Settle(host);
    }
    Zarn::Platform::Testing::ClearModalRecords();
    return 0;
}
