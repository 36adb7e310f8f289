#pragma once
// The stand-in host assembled: the kernel with its registry and two centres, and every service
// the add-in looks up, registered under "Zarn.Platform.Service." + name.
//
//     Zarn::Host::HostOptions options;
//     options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;  // tests deliver with Drain()
//     Zarn::Host::Host host(options);
//     ComponentI* component = CreateComponent(host.KernelHandle());
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <ZarnHost/ActivityManager.h>
#include <ZarnHost/ApiManager.h>
#include <ZarnHost/ConfigService.h>
#include <ZarnHost/ContentWindowService.h>
#include <ZarnHost/GlobalOptionService.h>
#include <ZarnHost/HostWindows.h>
#include <ZarnHost/InstructService.h>
#include <ZarnHost/Kernel.h>
#include <ZarnHost/LogService.h>
#include <ZarnHost/MessagePump.h>
#include <ZarnHost/MsgCentre.h>
#include <ZarnHost/QuoteSubscribeService.h>
#include <ZarnHost/Redactor.h>
#include <ZarnHost/ThemeService.h>
#include <ZarnHost/TradingSystem.h>
#include <ZarnHost/Transcript.h>
#include <ZarnHost/UiFrame.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Host {

struct HostOptions {
    std::string settingsPath;   // empty: DefaultSettingsPath()
    std::string logPath;        // empty: DefaultLogPath(); "-": no log file
    std::string transcriptPath; // empty: no transcript file
    // Keep the transcript's events and the log's lines in memory for Events() and Lines()
    // (tests read them); a session that runs for hours turns it off.
    bool keepEvents = true;
    std::string dataDir;        // empty: DataDir()
    MsgCentre::Delivery delivery = MsgCentre::Delivery::OwnThread;
    // Milliseconds since the epoch for the market and the engine; empty: the real time.
    std::function<std::int64_t()> clock;
    // Start the simulated exchanges and the trading engine with the host (zarn-host does);
    // tests that build their own TradingSystem leave it off.
    bool trading = false;
    // Make the main window and its page on the constructing thread, which becomes the
    // user-interface thread (needs the window system; zarn-host does).
    bool windows = false;
    // What the window system catches (an exception out of a window procedure, a refused link)
    // goes to the host's log as well as to standard error, until Shutdown (zarn-host does;
    // tests that listen to the window system themselves leave it off).
    bool logWindowSystem = false;
};

class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Zarn::Utility::Handle<Zarn::Interface::KernelI> KernelHandle() const;
    Kernel& GetKernel() { return *m_kernel.GetRaw(); }
    ApiManager& Apis() { return *m_apis.GetRaw(); }
    MsgCentre& Normal() { return *m_normal.GetRaw(); }
    MsgCentre& HighPerformance() { return *m_highPerformance.GetRaw(); }
    ConfigService& Config() { return *m_config.GetRaw(); }
    LogService& Log() { return *m_log.GetRaw(); }
    ThemeService& Theme() { return *m_theme.GetRaw(); }
    InstructService& Instructs() { return *m_instructs.GetRaw(); }
    ContentWindowService& ContentWindows() { return *m_contentWindows.GetRaw(); }
    UiFrame& Frame() { return *m_frame.GetRaw(); }
    ActivityManager& Activities() { return *m_activities.GetRaw(); }
    QuoteSubscribeService& QuoteSubscribe() { return *m_quoteSubscribe.GetRaw(); }
    GlobalOptionService& GlobalOptions() { return *m_globalOptions.GetRaw(); }
    // The simulated exchanges and the trading engine; null when their data could not be read.
    TradingSystem* Trading() { return m_trading.get(); }
    // Logs in through the engine. The password of a login that succeeds is registered as a
    // secret, so no later log line or transcript shows it (a refused one is never written: the
    // records carry it under a password key). Answers the engine's code (0 = logged in).
    int Login(const std::string& account, const std::string& password, std::string* text);
    // What the host's login instruct "ZRXIShowLogin" runs: it asks the person to log in (the
    // live session's login dialog, a script's next answer), who does so through Login or gives
    // up. The instruct then answers {"Done": true, "Account": the account JSON} when somebody is
    // logged in, else {"Done": false}. Without a prompt the instruct answers null.
    using LoginPrompt = std::function<void(const Json::Value& params)>;
    void SetLoginPrompt(LoginPrompt prompt);
    Transcript& GetTranscript() { return m_transcript; }
    Redactor& GetRedactor() { return m_redactor; }
    const std::string& DataFolder() const { return m_dataDir; }

    // What went wrong while starting (a settings file kept aside, an unreadable theme), each
    // reported once: written to the log here, and shown by the program.
    const std::vector<std::string>& Problems() const { return m_problems; }
    // Returns when both centres have delivered everything sent so far.
    void WaitIdle();
    // Holds both centres (see MsgCentre::SetHeld).
    void HoldDeliveries();
    // Releases the held centres one at a time, each until it is idle, until neither has
    // anything left; then both deliver freely again. `whileWaiting` runs while a centre
    // delivers (the user-interface thread serves calls sent to it meanwhile).
    void Settle(const std::function<void()>& whileWaiting = {});
    // The main window told to the component (message 10000014 on the Normal centre), when
    // there is one.
    void AnnounceMainWindow();
    const HostWindows& Windows() const { return m_windows; }
#ifdef ZARN_HOST_HAS_PLATFORM
    // The host's pump step, for every loop of the user-interface thread (MessagePump.h).
    MessagePump& Pump() { return *m_pump; }
#endif
    // The host's current contract becomes exchange.code, as when the user picks it on the quote
    // board: the active contract changes and each window that follows the activity is told by
    // ChangeStock with `options` (each call written to the transcript). False with `error` for a
    // contract the catalogue does not list.
    bool ChangeStock(const std::string& exchange, const std::string& code, const Json::Value& options,
                     std::string* error);
    // The embedded order panels (1535) the host's panel functions showed and have not closed,
    // by service: their windows are the host's, so it closes them before their component goes
    // (CloseEmbeddedPanels, PanelFunctions.h).
    std::vector<std::pair<std::string, std::uint32_t>>& EmbeddedPanels() { return m_embeddedPanels; }
    // Stops the centres and drops every registration; called by the destructor.
    void Shutdown();
    // Drops what a component left with the host (content windows, frame windows, activities)
    // and keeps every service running, so that a component can be loaded again.
    void ReleaseComponentObjects();

private:
    void RegisterHostInstructs();
    void Problem(const std::string& text);

    std::string m_dataDir;
    Redactor m_redactor;
    Transcript m_transcript{m_redactor};
    std::vector<std::string> m_problems;
    Zarn::Utility::Handle<Kernel> m_kernel;
    Zarn::Utility::Handle<ApiManager> m_apis;
    Zarn::Utility::Handle<MsgCentre> m_normal;
    Zarn::Utility::Handle<MsgCentre> m_highPerformance;
    Zarn::Utility::Handle<LogService> m_log;
    Zarn::Utility::Handle<ConfigService> m_config;
    Zarn::Utility::Handle<ThemeService> m_theme;
    Zarn::Utility::Handle<InstructService> m_instructs;
    Zarn::Utility::Handle<ContentWindowService> m_contentWindows;
    Zarn::Utility::Handle<UiFrame> m_frame;
    Zarn::Utility::Handle<ActivityManager> m_activities;
    Zarn::Utility::Handle<QuoteSubscribeService> m_quoteSubscribe;
    Zarn::Utility::Handle<GlobalOptionService> m_globalOptions;
    std::unique_ptr<TradingSystem> m_trading;
    HostWindows m_windows;
#ifdef ZARN_HOST_HAS_PLATFORM
    std::unique_ptr<MessagePump> m_pump;
#endif
    std::vector<std::pair<std::string, std::uint32_t>> m_embeddedPanels;
    std::mutex m_loginMutex;
    LoginPrompt m_loginPrompt;
    bool m_windowSystemLogged = false;
    bool m_shutDown = false;
};

} // namespace Zarn::Host
