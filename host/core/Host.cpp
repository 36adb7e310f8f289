#include <ZarnHost/Host.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <ZarnHost/ActivePanel.h>
#include <ZarnHost/JsonFile.h>
#include <ZarnHost/Paths.h>
#include <ZarnHost/StockActivity.h>
#include <ZarnHost/SkinImages.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "../market/QuoteDataSvcs.h"
#ifdef ZARN_HOST_HAS_PLATFORM
#include <ZarnPlatform/PlatformLog.h>
#endif

namespace Zarn::Host {

using Zarn::Interface::kHighPerformanceMsgCenter;
using Zarn::Interface::kNormalMsgCenter;
using Zarn::Interface::ServiceInterfaceI;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

namespace {

// Settings section of the content windows' persistent data, by type and place.
constexpr const char* kContentWindowDataSection = "内容窗口数据";

const char* KindName(MsgCentre::Kind kind)
{
    switch (kind) {
    case MsgCentre::Kind::Notify: return "Notify";
    case MsgCentre::Kind::Broadcast: return "Broadcast";
    case MsgCentre::Kind::Signal: return "Signal";
    }
    return "";
}

} // namespace

Host::Host(const HostOptions& options) : m_dataDir(options.dataDir.empty() ? DataDir() : options.dataDir)
{
    m_transcript.KeepEvents(options.keepEvents);
    if (!options.transcriptPath.empty() && !m_transcript.Open(options.transcriptPath))
        m_problems.push_back("transcript file " + options.transcriptPath + " cannot be written");

    m_kernel = MakeShared<Kernel>();
    m_apis = MakeShared<ApiManager>();
    m_kernel->SetObject(Zarn::Interface::kAPIMgrName, m_apis);

    m_normal = MakeShared<MsgCentre>(kNormalMsgCenter, options.delivery);
    m_highPerformance = MakeShared<MsgCentre>(kHighPerformanceMsgCenter, options.delivery);
    m_normal->SetPeer(m_highPerformance.GetRaw());
    m_highPerformance->SetPeer(m_normal.GetRaw());
    for (MsgCentre* centre : {m_normal.GetRaw(), m_highPerformance.GetRaw()}) {
        const std::string shortName = centre == m_normal.GetRaw() ? "Normal" : "HighPerformance";
        centre->SetObserver([this, shortName](const MsgCentre::Sent& sent) {
            Json::Value event;
            event["kind"] = "centre";
            event["centre"] = shortName;
            event["op"] = KindName(sent.kind);
            event["id"] = static_cast<Json::Int64>(sent.id);
            event["data"] = sent.data;
            m_transcript.Record(std::move(event));
        });
        m_kernel->SetMsgCenter(centre->Name(), Handle<Zarn::Interface::MsgCenterI>(centre));
    }

    m_log = MakeShared<LogService>(m_redactor, &m_transcript);
    m_log->KeepLines(options.keepEvents);
    const std::string logPath = options.logPath.empty() ? DefaultLogPath() : options.logPath;
    if (logPath != "-" && !m_log->OpenFile(logPath))
        Problem("log file " + logPath + " cannot be written; lines are kept in memory only");
    for (MsgCentre* centre : {m_normal.GetRaw(), m_highPerformance.GetRaw()})
        centre->SetErrorReporter([log = m_log.GetRaw()](const std::string& text) { log->Host(text); });
#ifdef ZARN_HOST_HAS_PLATFORM
    if (options.logWindowSystem) {
        Zarn::Platform::SetLogSink([log = m_log.GetRaw()](const std::string& line) {
            std::fprintf(stderr, "zarn-platform: %s\n", line.c_str());
            log->Host("window system: " + line);
        });
        m_windowSystemLogged = true;
    }
#endif

    std::string problem;
    Json::Value defaults = ReadJsonFile(m_dataDir + "/settings-defaults.json", problem);
    if (!problem.empty())
        Problem(problem);
    Json::Value globalOptions = defaults.isMember("全局选项") ? defaults["全局选项"] : Json::Value();
    defaults.removeMember("全局选项");
    auto store = std::make_shared<SettingsStore>(
        options.settingsPath.empty() ? DefaultSettingsPath() : options.settingsPath, std::move(defaults));
    store->Load();
    if (!store->Problem().empty())
        Problem(store->Problem());
    m_config = MakeShared<ConfigService>(std::move(store), &m_transcript);

    problem.clear();
    Json::Value theme = ReadJsonFile(m_dataDir + "/theme/default.json", problem);
    if (!problem.empty())
        Problem(problem);
    m_theme = MakeShared<ThemeService>(std::move(theme), m_dataDir + "/theme/skins");
#ifdef ZARN_HOST_HAS_PLATFORM
    m_theme->SetImageMaker(MakeSkinImage);
#endif

    m_instructs = MakeShared<InstructService>(&m_transcript);
    m_contentWindows = MakeShared<ContentWindowService>(&m_transcript);
    // Each new content window gets a persistent and a transient unit of its own, registered
    // with the kernel; the persistent ones are kept in the settings between sessions.
    ContentWindowService::DataUnits units;
    units.make = [kernel = m_kernel.GetRaw()](const Json::Value& value) {
        const std::string id = NewGuidText();
        kernel->RegisterDataUnit(id, MakeShared<Zarn::Utility::JsonDataUnit>(value));
        return id;
    };
    units.read = [kernel = m_kernel.GetRaw()](const std::string& id) {
        Handle<Zarn::Utility::Shared> object;
        kernel->QueryObject(object, id);
        auto unit = Zarn::Utility::DynamicCast<Zarn::Utility::JsonDataUnit>(object);
        if (unit == nullptr)
            return Json::Value();
        Json::Value value = *unit->Lock();
        unit->Unlock();
        return value;
    };
    units.remove = [kernel = m_kernel.GetRaw()](const std::string& id) { kernel->UnregisterDataUnit(id); };
    m_contentWindows->SetDataUnits(std::move(units));
    ContentWindowService::KeptData kept;
    kept.load = [config = m_config.GetRaw()](const std::string& key) {
        return config->Store().Get(kContentWindowDataSection, key);
    };
    kept.save = [config = m_config.GetRaw()](const std::string& key, const Json::Value& value) {
        config->Store().Set(kContentWindowDataSection, key, value);
    };
    m_contentWindows->SetKeptData(std::move(kept));
    m_frame = MakeShared<UiFrame>(&m_transcript);
    m_activities = MakeShared<ActivityManager>(&m_transcript);
    m_quoteSubscribe = MakeShared<QuoteSubscribeService>(&m_transcript);
    m_globalOptions = MakeShared<GlobalOptionService>(std::move(globalOptions));
#ifdef ZARN_HOST_HAS_PLATFORM
    if (options.windows) {
        m_windows = CreateHostWindows();
        if (m_windows.main == nullptr)
            Problem("the main window cannot be made");
        m_frame->SetMainWindow(m_windows.main);
        m_contentWindows->SetPageWindow(m_windows.page);
        SetPageSizedHandler(m_windows, [windows = m_contentWindows.GetRaw()] { windows->PlacePageWindows(); });
    }
    m_pump = std::make_unique<MessagePump>(*m_apis.GetRaw(), *m_contentWindows.GetRaw());
    m_pump->SetFocusObserver([this](HWND focus) { NoteWorkedIn(*this, focus); });
#else
    if (options.windows)
        Problem("this build has no window system: no main window");
#endif

    const Handle<ServiceInterfaceI> services[] = {m_log, m_config, m_theme, m_instructs, m_contentWindows,
                                                 m_frame, m_activities, m_quoteSubscribe, m_globalOptions};
    for (const auto& service : services) {
        service->Start();
        m_apis->RegisterService(service);
    }
    RegisterHostInstructs();

    if (!options.trading)
        return;
    TradingSystemOptions tradingOptions;
    tradingOptions.DataDir = m_dataDir;
    TradingSystem::ClockFn clock = options.clock;
    if (!clock)
        clock = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
    m_trading = std::make_unique<TradingSystem>(m_kernel, m_normal, std::move(clock), tradingOptions);
    std::string tradingError;
    if (!m_trading->Start(&tradingError)) {
        Problem("the trading system cannot start: " + tradingError);
        m_trading.reset();
        return;
    }
    m_trading->SetRecorder([this](Json::Value event) { m_transcript.Record(std::move(event)); });
}

int Host::Login(const std::string& account, const std::string& password, std::string* text)
{
    if (m_trading == nullptr) {
        if (text != nullptr)
            *text = "no trading system";
        return -1;
    }
    const int code = m_trading->Login(account, password, text);
    // Only the password that opened an account is a secret of the session; every mistyped one
    // registered too would mask parts of unrelated values.
    if (code == 0)
        m_redactor.AddSecret(password);
    Json::Value event;
    event["kind"] = "login";
    event["account"] = account;
    event["password"] = password; // masked by the transcript
    event["result"] = code;
    m_transcript.Record(std::move(event));
    return code;
}

Host::~Host()
{
    Shutdown();
}

Handle<Zarn::Interface::KernelI> Host::KernelHandle() const
{
    return m_kernel;
}

void Host::RegisterHostInstructs()
{
    m_instructs->SetHostInstruct("ZRXIShowLogin", [this](const Json::Value& params, const Json::Value&) {
        LoginPrompt prompt;
        {
            std::lock_guard lock(m_loginMutex);
            prompt = m_loginPrompt;
        }
        if (!prompt)
            return Json::Value();
        prompt(params);
        Json::Value result(Json::objectValue);
        Json::Value account;
        if (auto engine = m_apis->Find<Zarn::Interface::ZRXEngineI>(std::string(Zarn::Interface::kServicePrefix) + "ZRXEngine"))
            engine->GetCurrentAccount(account);
        result["Done"] = !account.isNull();
        if (!account.isNull())
            result["Account"] = account;
        return result;
    });
    m_instructs->SetHostInstruct("HideFrameCW", [this](const Json::Value& params, const Json::Value&) {
        const std::string type = params.isObject() && params["FrameCW"].isString() ? params["FrameCW"].asString() : "";
        for (const auto& window : m_contentWindows->Windows())
            if (window->IsTypeName(type))
                window->Show(false);
        Json::Value done;
        done["Done"] = true;
        return done;
    });
    for (const char* name : {"OpenParaConfig", "ShowDrawLineOrderPanel"})
        m_instructs->SetHostInstruct(name, [](const Json::Value&, const Json::Value&) {
            Json::Value done;
            done["Done"] = true;
            return done;
        });
}

void Host::SetLoginPrompt(LoginPrompt prompt)
{
    std::lock_guard lock(m_loginMutex);
    m_loginPrompt = std::move(prompt);
}

// Keeps the text in m_problems and also logs it once m_log exists, so it can be called at any
// stage of construction.
void Host::Problem(const std::string& text)
{
    m_problems.push_back(text);
    if (m_log != nullptr)
        m_log->Host(text);
}

void Host::WaitIdle()
{
    // A delivery on one centre may send on the other; go round until both are quiet.
    for (int round = 0; round < 100; ++round) {
        m_normal->WaitIdle();
        m_highPerformance->WaitIdle();
        if (m_normal->Pending() == 0 && m_highPerformance->Pending() == 0)
            return;
    }
}

// Messages still queue up while held; Settle delivers them and lifts the hold at its end. The hold
// stops only a centre's own thread, not a Manual drain.
void Host::HoldDeliveries()
{
    m_normal->SetHeld(true);
    m_highPerformance->SetHeld(true);
}

// Delivers one centre at a time, Normal first, until a full round finds nothing queued. Example: a
// Normal message whose handler notifies HighPerformance has both delivered in round 0, and round 1
// finds nothing and ends. Call HoldDeliveries first, since a centre that is not held would deliver
// beside the other.
void Host::Settle(const std::function<void()>& whileWaiting)
{
    for (int round = 0; round < 1000; ++round) {
        bool delivered = false;
        for (MsgCentre* centre : {m_normal.GetRaw(), m_highPerformance.GetRaw()}) {
            if (centre->Pending() == 0)
                continue;
            delivered = true;
            // The hold must be lifted before waiting, because WaitIdle returns at once on a held
            // centre with its own thread.
            centre->SetHeld(false);
            // With its own thread the centre delivers while this thread keeps calling
            // whileWaiting, so a handler that waits for work done here can finish. With Manual
            // delivery the handlers run on this thread inside WaitIdle, and whileWaiting is not
            // called.
            if (whileWaiting && centre->GetDelivery() == MsgCentre::Delivery::OwnThread) {
                while (!centre->IsIdle()) {
                    whileWaiting();
                    std::this_thread::yield();
                }
            } else {
                centre->WaitIdle();
            }
            centre->SetHeld(true);
        }
        if (!delivered)
            break;
    }
    m_normal->SetHeld(false);
    m_highPerformance->SetHeld(false);
}

void Host::AnnounceMainWindow()
{
    if (m_windows.main != nullptr)
        m_normal->Notify(10000014, static_cast<Json::Int>(HwndToId(m_windows.main)), 0);
}

bool Host::ChangeStock(const std::string& exchange, const std::string& code, const Json::Value& options,
                       std::string* error)
{
    const Zarn::STKPTR stk = m_trading != nullptr ? m_trading->FindRecord(exchange, code) : Zarn::STKPTR{};
    if (!stk.IsValid()) {
        if (error != nullptr)
            *error = "the catalogue lists no contract " + exchange + "." + code;
        return false;
    }
    m_trading->ActiveStock().SetActiveStock(stk);
    Zarn::Host::ChangeStock(*this, stk, options);
    return true;
}

// Leaves the centres, instructs, API manager, trading system and kernel as they are, unlike
// Shutdown. The content window providers are dropped along with the windows, so they have to
// register again.
void Host::ReleaseComponentObjects()
{
#ifdef ZARN_HOST_HAS_PLATFORM
    DropPendingTasks();
#endif
    m_contentWindows->Clear();
    m_frame->Clear();
    m_activities->Clear();
}

void Host::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
#ifdef ZARN_HOST_HAS_PLATFORM
    if (m_windowSystemLogged)
        Zarn::Platform::SetLogSink({});
#endif
    if (m_trading != nullptr)
        m_trading->Stop();
    m_normal->SetPeer(nullptr);
    m_highPerformance->SetPeer(nullptr);
    m_normal->Stop();
    m_highPerformance->Stop();
#ifdef ZARN_HOST_HAS_PLATFORM
    DropPendingTasks();
    m_pump.reset();
    SetPageSizedHandler(m_windows, {});
#endif
    m_contentWindows->Clear();
    m_frame->Clear();
    m_activities->Clear();
    m_instructs->Clear();
    m_apis->Clear();
    m_trading.reset();
    m_kernel->Clear();
#ifdef ZARN_HOST_HAS_PLATFORM
    DestroyHostWindows(m_windows);
#endif
}

} // namespace Zarn::Host
