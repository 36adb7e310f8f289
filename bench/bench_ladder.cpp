// The fast-mouse ladder for ladders of 100, 1,001 and 5,001 rows: a full frame at 25 and 60
// visible rows, a quote update with ten depth levels a side, one quote through the whole panel
// with the repaint it causes (the traditional panel's quote is the same run's baseline), an
// order event placing 50 own items, and building the rows for a new contract. Last, the cold
// start: zarn-host from its start to the fast-mouse panel's first paint, against an empty script.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/reader.h>
#include <json/writer.h>

#include <KVCtrls/ZrDlg2.h>
#include <ZarnFastMouse/FastMouseGrid.h>
#include <ZarnFastMouse/FastMousePanelCW.h>
#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnHost/Host.h>
#include <ZarnHost/Paths.h>
#include <ZarnHost/TradingSystem.h>
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnPanels/DlgTradeNormal.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/GdiSurface.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

extern char** environ;

using namespace Zarn::Platform::Testing;
namespace fs = std::filesystem;

namespace {

// The three ladder sizes: SHFE contracts of tick 1 whose limits lie rows - 1 ticks apart.
struct LadderContract {
    const char* code;
    int rows;
    int down;
};
constexpr LadderContract kLadders[] = {{"bl100", 100, 3000}, {"bl1001", 1001, 2500}, {"bl5001", 5001, 500}};

const LadderContract& LadderOf(std::int64_t rows)
{
    for (const LadderContract& l : kLadders)
        if (l.rows == rows)
            return l;
    return kLadders[0];
}
int Middle(const LadderContract& l) { return l.down + (l.rows - 1) / 2; }

// A private copy of the host's data folder whose catalogue also lists the three ladders.
class BenchData {
public:
    BenchData()
    {
        char pattern[] = "/tmp/zarn-bench-ladder-XXXXXX";
        m_dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        const fs::path source = Zarn::Host::DataDir();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(source, ec))
            if (entry.path().filename() != "contracts.json")
                fs::create_symlink(entry.path(), fs::path(m_dir) / entry.path().filename(), ec);
        std::ifstream in(source / "contracts.json");
        Json::Value catalogue;
        Json::CharReaderBuilder reader;
        std::string errors;
        if (!Json::parseFromStream(reader, in, &catalogue, &errors))
            std::abort();
        Json::Value model;
        for (const Json::Value& c : catalogue["Contracts"])
            if (c["Code"] == "rb2505")
                model = c;
        for (const LadderContract& l : kLadders) {
            Json::Value c = model;
            c["Code"] = l.code;
            c["Name"] = l.code;
            c["PriceTick"] = 1;
            c["PreSettlePrice"] = Middle(l);
            c["PreClosePrice"] = Middle(l);
            c["LowerLimitPrice"] = l.down;
            c["UpperLimitPrice"] = l.down + l.rows - 1;
            catalogue["Contracts"].append(c);
        }
        std::ofstream out(fs::path(m_dir) / "contracts.json");
        out << Json::writeString(Json::StreamWriterBuilder(), catalogue);
    }
    ~BenchData()
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

BenchData& Data()
{
    static BenchData data;
    return data;
}

// Ten levels a side around the middle of the ladder; `phase` changes every level's volume, and
// with `lastMoves` the last trade goes between the best bid and the best ask (phase 0 and odd
// phases at the bid, even phases at the ask).
Json::Value BookQuote(const LadderContract& l, int phase, bool lastMoves = false)
{
    const int mid = Middle(l);
    Json::Value q(Json::objectValue);
    for (int i = 0; i < 10; ++i) {
        Json::Value bid(Json::arrayValue), ask(Json::arrayValue);
        bid.append(mid - 1 - i);
        bid.append(10 + i + phase * 7);
        ask.append(mid + 1 + i);
        ask.append(20 + i + phase * 5);
        q["Bids"].append(bid);
        q["Asks"].append(ask);
    }
    q["LastPrice"] = lastMoves && phase % 2 == 0 && phase != 0 ? mid + 1 : mid - 1;
    return q;
}

Zarn::Interface::QuoteSnapshot BookSnapshot(const LadderContract& l, int phase, bool lastMoves = false)
{
    const int mid = Middle(l);
    Zarn::Interface::QuoteSnapshot q;
    q.UpperLimitPrice = l.down + l.rows - 1;
    q.LowerLimitPrice = l.down;
    q.PreClosePrice = q.PreSettlePrice = mid;
    q.LastPrice = lastMoves && phase % 2 == 0 && phase != 0 ? mid + 1 : mid - 1;
    for (int i = 0; i < 10; ++i)
        q.Levels[i] = {mid - 1 - i, 0, 10.0 + i + phase * 7, mid + 1 + i, 0, 20.0 + i + phase * 5};
    return q;
}

// The stand-in host with its windows, trading started and the demo trader logged in, the
// centres delivered by the benchmark, time standing still, every modal answered.
struct Session {
    ManualClock clock{1000};
    std::unique_ptr<Zarn::Host::Host> host;
    std::unique_ptr<ModalAnswerer> answerer;
    Json::Value account;

    Session()
    {
        Zarn::Host::HostOptions options;
        options.settingsPath = Data().Dir() + "/settings.json";
        options.logPath.push_back('-'); // no log file
        options.dataDir = Data().Dir();
        options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
        options.clock = [] { return std::int64_t{1741915800000}; };
        options.trading = true;
        options.windows = true;
        host = std::make_unique<Zarn::Host::Host>(options);
        if (host->Trading() == nullptr || host->Login("880001", "888888", nullptr) != 0)
            std::abort();
        SetKernel(host->KernelHandle().GetRaw());
        GetZRXEngineSvc()->GetCurrentAccount(account);
        answerer = std::make_unique<ModalAnswerer>(
            [](const ModalInfo& info) -> std::optional<INT_PTR> { return info.kind == ModalKind::MessageBox ? IDOK : IDCANCEL; });
        for (const LadderContract& l : kLadders)
            host->Trading()->PushQuote("SHFE", l.code, BookQuote(l, 0));
        Settle();
    }
    ~Session()
    {
        PumpUntilIdle();
        answerer.reset();
        SetKernel(nullptr);
        host.reset();
    }
    void Settle()
    {
        for (int round = 0; round < 100; ++round)
            if (host->Normal().Drain(1000) + host->HighPerformance().Drain(1000) + PumpUntilIdle() == 0)
                return;
    }
    Zarn::STKPTR Record(const std::string& code) const
    {
        auto contracts = GetZRXContractSvc();
        Zarn::STKPTR record;
        Json::Value contract, info;
        contracts->FindContract(contract, account, code);
        contracts->GetContractInfo(info, contract);
        contracts->GetStockPtr(record, account, info);
        return record;
    }
    Json::Value Contract(const std::string& code) const
    {
        Json::Value contract;
        GetZRXContractSvc()->FindContract(contract, account, code);
        return contract;
    }
};

// A ladder grid alone in a pop-up, `visible` row slots high, on a contract of `rows` rows with
// ten levels of depth a side, centred on its last price.
struct GridSession : Session {
    HWND parent = nullptr;
    std::unique_ptr<CFastMouseGrid> grid;
    const LadderContract& ladder;

    GridSession(std::int64_t rows, int visible) : ladder(LadderOf(rows))
    {
        parent = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 2000, nullptr, nullptr, nullptr, nullptr);
        grid = std::make_unique<CFastMouseGrid>();
        grid->InitColumns();
        grid->UpdateColumnLayout(false);
        const int height = grid->FitHeight(0) + visible * grid->RowHeight();
        grid->Create(nullptr, "ZarnGrid", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER,
                     CRect(0, 0, grid->GetRequiredWidth(), height), CWnd::FromHandle(parent), 1);
        grid->SetStock(Record(ladder.code), Contract(ladder.code), 0, 1, 1.0);
        grid->OnQuote(BookSnapshot(ladder, 0), Middle(ladder));
        grid->CenterOnPrice(CFastMouseGrid::kUnknownPrice);
        PumpUntilIdle();
        if (static_cast<int>(grid->m_rows.size()) != ladder.rows)
            std::abort();
    }
    ~GridSession()
    {
        grid.reset();
        DestroyWindow(parent);
    }
};

void BM_LadderFullFrame(benchmark::State& state)
{
    GridSession s(state.range(0), static_cast<int>(state.range(1)));
    const HWND hwnd = s.grid->GetSafeHwnd();
    for (auto _ : state) {
        s.grid->m_repaintNeeded = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
}
BENCHMARK(BM_LadderFullFrame)
    ->ArgNames({"rows", "visible"})
    ->ArgsProduct({{100, 1001, 5001}, {25, 60}})
    ->Unit(benchmark::kMicrosecond);

void BM_LadderQuoteUpdate(benchmark::State& state)
{
    GridSession s(state.range(0), 25);
    const Zarn::Interface::QuoteSnapshot quotes[2] = {BookSnapshot(s.ladder, 1, true), BookSnapshot(s.ladder, 2, true)};
    int phase = 0;
    for (auto _ : state) {
        s.grid->OnQuote(quotes[phase], Middle(s.ladder));
        phase ^= 1;
    }
    PumpUntilIdle();
}
BENCHMARK(BM_LadderQuoteUpdate)->ArgName("rows")->Arg(100)->Arg(1001)->Arg(5001)->Unit(benchmark::kMicrosecond);

void BM_LadderBuildRows(benchmark::State& state)
{
    GridSession s(state.range(0), 25);
    for (auto _ : state) {
        s.grid->BuildRows();
        benchmark::DoNotOptimize(s.grid->m_rows.data());
    }
    PumpUntilIdle();
}
BENCHMARK(BM_LadderBuildRows)->ArgName("rows")->Arg(100)->Arg(1001)->Arg(5001)->Unit(benchmark::kMicrosecond);

// The fast-mouse panel opened as the host opens it, on a ladder of `rows` rows.
struct PanelSession : Session {
    Zarn::Utility::Handle<FastMousePanelCW> window;
    CFastMousePanelDlg* panel = nullptr;
    const LadderContract& ladder;

    explicit PanelSession(std::int64_t rows) : ladder(LadderOf(rows))
    {
        window = Zarn::Utility::Handle<FastMousePanelCW>(new FastMousePanelCW("FastMousePanelCW", {}));
        Settle();
        panel = window->Panel();
        if (panel == nullptr || panel->GetSafeHwnd() == nullptr)
            std::abort();
        window->Show(true);
        window->ChangeStock(Record(ladder.code), 0, Json::Value(Json::objectValue));
        Settle();
        if (static_cast<int>(panel->m_wndGrid.m_rows.size()) != ladder.rows)
            std::abort();
    }
    ~PanelSession()
    {
        window->Close({});
        host->Frame().UnregisterWindow(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>(window.GetRaw()));
        panel = nullptr;
        window = nullptr;
        Settle();
    }
};

// Every level's volume changes; the last price stays.
void BM_FastMousePanelQuote(benchmark::State& state)
{
    PanelSession s(state.range(0));
    const Json::Value quotes[2] = {BookQuote(s.ladder, 1), BookQuote(s.ladder, 2)};
    int phase = 0;
    for (auto _ : state) {
        s.host->Trading()->PushQuote("SHFE", s.ladder.code, quotes[phase]);
        s.Settle();
        phase ^= 1;
    }
}
BENCHMARK(BM_FastMousePanelQuote)->ArgName("rows")->Arg(100)->Arg(1001)->Arg(5001)->Unit(benchmark::kMicrosecond);

// The last trade also moves between the best bid and the best ask on each tick: the last-price
// line and the bold price move, and with the panel's automatic centring (its default, centre 1)
// the ladder scrolls by a row each tick.
void BM_FastMousePanelQuoteLastMoves(benchmark::State& state)
{
    PanelSession s(state.range(0));
    s.panel->m_wndGrid.m_autoCenter = state.range(1) != 0;
    const Json::Value quotes[2] = {BookQuote(s.ladder, 1, true), BookQuote(s.ladder, 2, true)};
    int phase = 0;
    for (auto _ : state) {
        s.host->Trading()->PushQuote("SHFE", s.ladder.code, quotes[phase]);
        s.Settle();
        phase ^= 1;
    }
}
BENCHMARK(BM_FastMousePanelQuoteLastMoves)
    ->ArgNames({"rows", "centre"})
    ->ArgsProduct({{100, 1001, 5001}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The baseline: the traditional panel in a plain frame, on the 100-row ladder's contract.
constexpr UINT kFrameTemplate = 52961;
constexpr Zarn::Platform::DialogTemplate kFrame{.id = kFrameTemplate, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                                .cx = 240, .cy = 220, .fontFace = "宋体", .fontSize = 9, .items = {}};

void BM_TraditionalPanelQuote(benchmark::State& state)
{
    Zarn::Platform::RegisterDialogTemplate(&kFrame);
    {
        Session s;
        const LadderContract& l = kLadders[0];
        CZrDlg2 frame(kFrameTemplate, nullptr);
        frame.Create(kFrameTemplate, nullptr);
        auto panel = std::make_unique<CDlgTradeNormal>(2905, &frame, s.account);
        panel->Create(2905, &frame);
        panel->ShowWindow(SW_SHOW);
        s.Settle();
        panel->ChangeStock(s.Record(l.code), Json::Value(Json::objectValue));
        s.Settle();
        const Json::Value quotes[2] = {BookQuote(l, 1), BookQuote(l, 2)};
        int phase = 0;
        for (auto _ : state) {
            s.host->Trading()->PushQuote("SHFE", l.code, quotes[phase]);
            s.Settle();
            phase ^= 1;
        }
        panel->DestroyWindow();
        panel.reset();
        frame.DestroyWindow();
        s.Settle();
    }
    Zarn::Platform::UnregisterDialogTemplate(&kFrame);
}
BENCHMARK(BM_TraditionalPanelQuote)->Unit(benchmark::kMicrosecond);

// 25 buy orders below the book and 25 sell orders above it, resting; each iteration is the
// ladder's part of an order event: the account's cancellable orders queried and placed.
void BM_LadderPlaceOrders(benchmark::State& state)
{
    PanelSession s(state.range(0));
    auto& gateway = dynamic_cast<Zarn::Interface::OrderGatewayI&>(*GetZRXEngineSvc().GetRaw());
    const int mid = Middle(s.ladder);
    for (int i = 0; i < 50; ++i) {
        const bool buy = i % 2 == 0;
        Json::Value order(Json::objectValue);
        order["54"] = "SHFE";
        order["63"] = s.ladder.code;
        order["112"] = buy ? "0" : "1";
        order["117"] = "0";
        order["40"] = "0";
        order["129"] = std::to_string(buy ? mid - 11 - i / 2 : mid + 11 + i / 2);
        order["130"] = "1";
        order["119"] = "1";
        order["41"] = "3";
        order["42"] = "1";
        Json::Value reply;
        if (gateway.InsertOrder(reply, s.account, order, nullptr) < 0) {
            state.SkipWithError("an order was refused");
            return;
        }
    }
    s.Settle();
    CFastMouseGrid& grid = s.panel->m_wndGrid;
    grid.FillHang();
    if (grid.m_totals.buyPending != 25 || grid.m_totals.sellPending != 25) {
        state.SkipWithError("the orders are not on the ladder");
        return;
    }
    for (auto _ : state)
        grid.FillHang();
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_LadderPlaceOrders)->ArgName("rows")->Arg(100)->Arg(1001)->Arg(5001)->Unit(benchmark::kMicrosecond);

// zarn-host, next to this program, from its start until its script reaches its last line, a
// "wait": 0 after one "wait" (the empty script: the host started and its windows painted), 1
// after the login, 2 after the login and the fast-mouse panel's opening (every script line ends
// with the window queue run out, so the panel has painted). The transcript, read as it is
// written, says when; the host is then killed, so that its ending (the panel's settings saved)
// is not counted.
void BM_ColdStart(benchmark::State& state)
{
    std::error_code ec;
    // $ZARN_BENCH_HOST names another build's zarn-host to measure (its own libraries with it).
    const char* other = std::getenv("ZARN_BENCH_HOST");
    const fs::path folder = other != nullptr ? fs::path(other).parent_path() : fs::read_symlink("/proc/self/exe", ec).parent_path();
    const std::string program = (folder / "zarn-host").string();
    const fs::path work = fs::path(Data().Dir()) / ("cold" + std::to_string(state.range(0)));
    fs::create_directories(work, ec);
    const std::string script = (work / "script.jsonl").string();
    int lastLine = 1;
    {
        std::ofstream out(script);
        if (state.range(0) == 0) {
            out << R"({"cmd": "wait"})" << '\n';
            ++lastLine;
        }
        if (state.range(0) >= 1) {
            out << R"({"cmd": "login", "account": "880001", "password": "888888"})" << '\n';
            ++lastLine;
        }
        if (state.range(0) >= 2) {
            out << R"({"cmd": "instruct", "name": "ShowFastMousePanel"})" << '\n';
            ++lastLine;
        }
        out << R"({"cmd": "wait"})" << '\n';
    }
    const std::string marker = "\"kind\":\"script\",\"line\":" + std::to_string(lastLine);
    const std::string transcript = (work / "transcript").string();
    fs::remove(transcript, ec);
    if (mkfifo(transcript.c_str(), 0600) != 0) {
        state.SkipWithError("no FIFO for the transcript");
        return;
    }
    const std::string config = (work / "settings.json").string();
    std::vector<std::string> args = {program, "--config", config, "--log", "-", "--transcript", transcript,
                                     "--script", script};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child sees no display: the host runs headless as in CI.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, 8) != "DISPLAY=" && std::string_view(*e).substr(0, 16) != "WAYLAND_DISPLAY=")
            env.emplace_back(*e);
    if (other != nullptr) {
        env.push_back("LD_LIBRARY_PATH=" + folder.string());
        // A host copied elsewhere finds no fonts.conf beside it and would draw with the system's
        // fonts: it is given the one this build draws with, so both measure the same texts.
        if (std::getenv("ZARN_FONTS_CONF") == nullptr && *GetLoadedFontsConf() != '\0')
            env.push_back(std::string("ZARN_FONTS_CONF=") + GetLoadedFontsConf());
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    // The processor time the host used, as well as the time it took: on a busy machine the
    // latter also counts the waits for a processor.
    double cpu = 0;
    // Each start's time as well, for their median: one start in twenty that waits for the
    // machine moves the mean by a millisecond or more.
    std::vector<double> starts;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(config, ec);
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("zarn-host cannot be started");
            break;
        }
        std::ifstream lines(transcript);
        std::string line;
        bool reached = false;
        while (!reached && std::getline(lines, line))
            reached = line.find(marker) != std::string::npos;
        starts.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        state.PauseTiming();
        kill(pid, SIGKILL);
        int status = 0;
        rusage used{};
        wait4(pid, &status, 0, &used);
        cpu += used.ru_utime.tv_sec * 1e3 + used.ru_utime.tv_usec / 1e3 + used.ru_stime.tv_sec * 1e3 +
               used.ru_stime.tv_usec / 1e3;
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("zarn-host did not reach the script's last line");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove(transcript, ec);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    if (!starts.empty()) {
        std::sort(starts.begin(), starts.end());
        const std::size_t n = starts.size();
        state.counters["median_ms"] = n % 2 == 1 ? starts[n / 2] : (starts[n / 2 - 1] + starts[n / 2]) / 2;
    }
    state.SetLabel(state.range(0) == 0 ? "empty script" : state.range(0) == 1 ? "login" : "login, fast-mouse panel");
}
BENCHMARK(BM_ColdStart)->ArgName("script")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
