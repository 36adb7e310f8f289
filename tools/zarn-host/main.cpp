// zarn-host: the stand-in host as a program. See --help.
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include <ZarnHost/Host.h>
#include <ZarnHost/ManualClock.h>

#include "ComponentSession.h"
#if ZARN_HOST_HAS_ORDER_CONTROL
#include "OrderCallTranscript.h"
#endif
#include "Options.h"
#include "ScriptRunner.h"
#ifdef ZARN_HOST_HAS_PLATFORM
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "WindowDriver.h"
#endif

namespace {

using namespace Zarn::Host;

std::string ProgramFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

std::string ChooseComponent(const Options& options)
{
    if (!options.component.empty())
        return options.component;
    const std::string folder = ProgramFolder();
    const std::string addin = folder + "/libZRXAddinFuture.so";
    std::error_code error;
    if (std::filesystem::exists(addin, error))
        return addin;
    std::cerr << "zarn-host: " << addin << " does not exist; running the host's test component\n";
    return folder + "/libzarn-test-component.so";
}

bool RunLiveStart(Host& host, const Options& options)
{
    if (!options.login.empty()) {
        std::string password;
        if (const char* fromEnvironment = std::getenv("ZARN_HOST_PASSWORD"))
            password = fromEnvironment;
        else
            std::getline(std::cin, password);
        std::string text;
        if (host.Login(options.login, password, &text) != 0) {
            std::cerr << "zarn-host: login of " << options.login << " refused" << (text.empty() ? "" : ": " + text) << "\n";
            return false;
        }
    }
    for (const std::string& name : options.instructs) {
        Json::Value result;
        if (!host.Instructs().Execute(result, name, Json::Value(), Json::Value())) {
            std::cerr << "zarn-host: nobody offers the instruct " << name << "\n";
            return false;
        }
    }
    for (const std::string& type : options.open) {
        if (host.ContentWindows().OpenInPage(type, {}) == nullptr) {
            std::cerr << "zarn-host: no provider builds the content-window type " << type << "\n";
            return false;
        }
    }
    host.WaitIdle();
    return true;
}

#ifdef ZARN_HOST_HAS_PLATFORM
// Writes a PNG of every visible top-level window into `folder`.
void WriteSnapshots(const std::string& folder, int round)
{
    std::vector<HWND> windows;
    EnumWindows([](HWND hwnd, LPARAM param) {
        if (IsWindowVisible(hwnd))
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows) {
        const std::string path = folder + "/snapshot-" + std::to_string(round) + "-" + std::to_string(HwndToId(hwnd)) + ".png";
        if (!Zarn::Platform::Testing::WriteWindowPng(hwnd, path))
            std::cerr << "zarn-host: cannot write " << path << "\n";
    }
}
#endif

// Runs until SIGINT or SIGTERM: the market moves, and with the window system this thread
// runs the windows' message loop (and writes the snapshots).
void RunLive(Host& host, const Options& options, const sigset_t& stopSignals)
{
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread market;
    if (TradingSystem* trading = host.Trading()) {
        trading->SetLive(true);
        market = std::thread([&, trading] {
            std::unique_lock lock(mutex);
            while (!stopped.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping; }))
                trading->Advance();
        });
    }
#ifdef ZARN_HOST_HAS_PLATFORM
    constexpr UINT kStop = WM_APP + 0x2F;
    const DWORD uiThread = GetCurrentThreadId();
    std::thread waiter([&stopSignals, uiThread] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        PostThreadMessage(uiThread, kStop, 0, 0);
    });
    UINT_PTR snapshotTimer = 0;
    int round = 0;
    if (options.snapshotEvery > 0) {
        std::error_code error;
        std::filesystem::create_directories(options.snapshots, error);
        snapshotTimer = SetTimer(nullptr, 0, static_cast<UINT>(options.snapshotEvery * 1000), nullptr);
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == kStop)
            break;
        if (msg.hwnd == nullptr && msg.message == WM_TIMER && snapshotTimer != 0 && msg.wParam == snapshotTimer) {
            WriteSnapshots(options.snapshots, ++round);
            continue;
        }
        host.Pump().Deliver(msg);
    }
    if (snapshotTimer != 0)
        KillTimer(nullptr, snapshotTimer);
    waiter.join();
#else
    (void)options;
    int signal = 0;
    sigwait(&stopSignals, &signal);
#endif
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    if (market.joinable())
        market.join();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "zarn-host: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
#ifndef ZARN_HOST_HAS_PLATFORM
    if (options.snapshotEvery > 0) {
        std::cerr << "zarn-host: --snapshot-every needs the window system, which this build lacks\n";
        return 2;
    }
#else
    // A script runs on the window system's manual clock too: its timers fire only on "advance".
    if (!options.script.empty())
        Zarn::Platform::Testing::UseManualClock();
#endif

    // The centres' threads inherit this mask, so the signals reach the live session's sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    HostOptions hostOptions;
    hostOptions.settingsPath = options.config;
    hostOptions.logPath = options.log;
    hostOptions.transcriptPath = options.transcript;
    hostOptions.dataDir = options.data;
    hostOptions.trading = true;
    hostOptions.windows = true;
    // A script runs on a clock of its own, so its transcript is the same on every run.
    ManualClock scriptClock;
    if (!options.script.empty())
        hostOptions.clock = [&scriptClock] { return scriptClock.Now(); };
    Host host(hostOptions);
    for (const std::string& problem : host.Problems())
        std::cerr << "zarn-host: " << problem << "\n";
#ifdef ZARN_HOST_HAS_PLATFORM
    // A window its component hands back (the fast-mouse panel's close) is closed, once the
    // handler that handed it back has returned.
    host.Frame().SetUnregisterHandler([&host](Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window) {
        Zarn::Host::RunLater(host.Windows(), [&host, window] { host.ContentWindows().CloseWindow(window); });
    });
#endif

#if ZARN_HOST_HAS_ORDER_CONTROL
    RecordOrderCalls(&host.GetTranscript());
#endif
    ComponentSession session(host);
    const std::string componentPath = ChooseComponent(options);
    if (!session.Start(componentPath, error)) {
        std::cerr << "zarn-host: " << error << "\n";
        return 1;
    }

    int status = 0;
    if (!options.script.empty()) {
        ScriptRunner runner(host, scriptClock);
#ifdef ZARN_HOST_HAS_PLATFORM
        WindowDriver driver(host, runner);
#endif
        // Unload the component and its library, then load them again, as the host does when a
        // user reloads a component.
        runner.AddCommand("reload", [&session, &componentPath](const Json::Value&, std::string& failure) {
            session.Stop(true);
            return session.Start(componentPath, failure);
        });
        status = runner.RunFile(options.script, std::cerr);
    } else if (!RunLiveStart(host, options)) {
        status = 1;
    } else {
        std::cerr << "zarn-host: running; interrupt (Ctrl-C) to stop\n";
        RunLive(host, options, stopSignals);
    }
    session.Stop();
    return status;
}
