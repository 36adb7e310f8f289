// zarn-host: the stand-in host as a program. See --help.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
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
#include "StopSignals.h"
#ifdef ZARN_HOST_HAS_PLATFORM
#include <ZarnHost/LoginDialog.h>
#include <ZarnHost/MainWindow.h>
#include <ZarnPlatform/Display.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "WindowDriver.h"
#endif
#ifdef ZARN_HOST_HAS_DISPLAY
#include <ZarnPlatform/GtkDisplay.h>
#endif

namespace {

using namespace Zarn::Host;

// Resolves the link to the running executable, so the result does not depend on the working
// directory: /opt/zarn/bin/zarn-host gives /opt/zarn/bin. If the link cannot be read, the error
// code is set instead of an exception thrown, and the current directory "." stands in.
std::string ProgramFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// An explicit path wins and is returned unchecked. Otherwise the add-in beside the program is used
// if it exists, and the test component if not. That last path is not checked either; main hands
// whatever comes back to session.Start.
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

// The password of $ZARN_HOST_PASSWORD, taken out of the environment (and wiped where the
// process keeps its first environment) so that no child and no reader of /proc sees it.
std::optional<std::string> TakePasswordFromEnvironment()
{
    char* value = std::getenv("ZARN_HOST_PASSWORD");
    if (value == nullptr)
        return std::nullopt;
    std::string password = value;
    ::explicit_bzero(value, std::strlen(value));
    ::unsetenv("ZARN_HOST_PASSWORD");
    return password;
}

#ifdef ZARN_HOST_HAS_PLATFORM
// A person sees the session's windows: the desktop's display serves this thread.
bool OnDisplay()
{
    return Zarn::Platform::HasDisplay();
}

// The host's login dialog over the main window; true once logged in.
bool LoginThroughDialog(Host& host)
{
    const LoginOutcome outcome = RunLoginDialog(host.Windows().main, [&host](const std::string& account,
                                                                            const std::string& password,
                                                                            std::string* text) {
        return host.Login(account, password, text);
    });
    return outcome.loggedIn;
}
#endif

// False when the session cannot start (a refused login, an unknown instruct or type); `ended`
// when the trader cancelled the login at the start.
bool RunLiveStart(Host& host, const Options& options, const std::optional<std::string>& environmentPassword,
                  bool& ended)
{
    ended = false;
#ifdef ZARN_HOST_HAS_PLATFORM
    if (options.login.empty() && OnDisplay()) {
        // The login first, then the main window.
        ShowWindow(host.Windows().main, SW_HIDE);
        if (!LoginThroughDialog(host)) {
            ended = true;
            return true;
        }
        ShowWindow(host.Windows().main, SW_SHOW);
    }
#endif
    if (!options.login.empty()) {
        std::string password;
        if (environmentPassword)
            password = *environmentPassword;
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
// Writes the latest PNG of every visible top-level window into `folder`, one file a window
// (snapshot-ID.png, replaced whole), and removes the pictures of windows that are gone since,
// so the folder holds what is on the screen and never grows.
void WriteSnapshots(const std::string& folder, std::set<std::uint32_t>& shown)
{
    std::vector<HWND> windows;
    EnumWindows([](HWND hwnd, LPARAM param) {
        if (IsWindowVisible(hwnd))
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    auto pathOf = [&folder](std::uint32_t id) { return folder + "/snapshot-" + std::to_string(id) + ".png"; };
    std::set<std::uint32_t> now;
    for (HWND hwnd : windows) {
        const std::uint32_t id = HwndToId(hwnd);
        const std::string path = pathOf(id);
        // Written under a hidden name first, so the folder never shows half a picture.
        const std::string partial = folder + "/.snapshot-" + std::to_string(id) + ".png.part";
        std::error_code error;
        if (!Zarn::Platform::Testing::WriteWindowPng(hwnd, partial) ||
            (std::filesystem::rename(partial, path, error), error)) {
            std::cerr << "zarn-host: cannot write " << path << "\n";
            std::filesystem::remove(partial, error);
            continue;
        }
        now.insert(id);
    }
    for (std::uint32_t id : shown)
        if (now.count(id) == 0) {
            std::error_code error;
            std::filesystem::remove(pathOf(id), error);
        }
    shown = std::move(now);
}
#endif

// A live session shows its windows on the desktop, when there is one; before the first window,
// so the display's scale sets the DPI they are made at.
void AttachDesktopDisplay(const Options& options)
{
#ifdef ZARN_HOST_HAS_DISPLAY
    if (!options.script.empty() || options.headless)
        return;
    std::string why;
    if (auto display = Zarn::Platform::OpenGtkDisplay(why))
        Zarn::Platform::AttachDisplay(std::move(display));
    else
        std::cerr << "zarn-host: " << why << "; running headless\n";
#else
    (void)options;
#endif
}

void DetachDesktopDisplay()
{
#ifdef ZARN_HOST_HAS_DISPLAY
    Zarn::Platform::DetachDisplay();
#endif
}

// Runs until SIGINT or SIGTERM (or the trader closes the main window): the market moves, and
// with the window system this thread runs the windows' message loop (and writes the snapshots).
void RunLive(Host& host, const Options& options, StopSignals& signals)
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
    const DWORD uiThread = GetCurrentThreadId();
    // WM_QUIT, not a message of our own: every nested loop (a menu, a modal dialog, a drag)
    // ends on it and puts it back for the loop outside, so a stop reaches this one from anywhere.
    signals.OnStop([uiThread](int) { PostThreadMessage(uiThread, WM_QUIT, 0, 0); });
    // Said once a signal can stop the session: one that came sooner would end it at once.
    std::cerr << "zarn-host: running; interrupt (Ctrl-C) to stop\n";
    UINT_PTR snapshotTimer = 0;
    std::set<std::uint32_t> shown;
    if (options.snapshotEvery > 0) {
        std::error_code error;
        std::filesystem::create_directories(options.snapshots, error);
        snapshotTimer = SetTimer(nullptr, 0, static_cast<UINT>(options.snapshotEvery * 1000), nullptr);
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == WM_TIMER && snapshotTimer != 0 && msg.wParam == snapshotTimer) {
            WriteSnapshots(options.snapshots, shown);
            continue;
        }
        host.Pump().Deliver(msg);
    }
    if (snapshotTimer != 0)
        KillTimer(nullptr, snapshotTimer);
    signals.OnStop(nullptr);
#else
    (void)options;
    signals.OnStop([&](int) {
        std::lock_guard lock(mutex);
        stopping = true;
        stopped.notify_all();
    });
    std::cerr << "zarn-host: running; interrupt (Ctrl-C) to stop\n";
    {
        std::unique_lock lock(mutex);
        stopped.wait(lock, [&] { return stopping; });
    }
    signals.OnStop(nullptr);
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
    // First, before any thread starts: every thread then leaves the two signals to its waiter.
    StopSignals signals;
    const std::optional<std::string> environmentPassword = TakePasswordFromEnvironment();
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

    AttachDesktopDisplay(options);
    HostOptions hostOptions;
    hostOptions.settingsPath = options.config;
    hostOptions.logPath = options.log;
    hostOptions.transcriptPath = options.transcript;
    hostOptions.dataDir = options.data;
    hostOptions.trading = true;
    hostOptions.windows = true;
    hostOptions.logWindowSystem = true;
    // The transcript goes to its file as it happens, and nowhere when none was asked for.
    hostOptions.keepEvents = false;
    // A script runs on a clock of its own, so its transcript is the same on every run.
    ManualClock scriptClock;
    if (!options.script.empty())
        hostOptions.clock = [&scriptClock] { return scriptClock.Now(); };
    Host host(hostOptions);
    for (const std::string& problem : host.Problems())
        std::cerr << "zarn-host: " << problem << "\n";
    if (host.Trading() == nullptr) {
        std::cerr << "zarn-host: not started: the add-in cannot run without the trading system\n";
        DetachDesktopDisplay();
        return 1;
    }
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
#ifdef ZARN_HOST_HAS_PLATFORM
    // The trader's face of the main window: from the start in a live session; a script asks
    // for it ("hostWindows"), so the scripts that do not keep their window numbers.
    std::unique_ptr<MainWindow> mainWindow;
    if (options.script.empty()) {
        mainWindow = std::make_unique<MainWindow>(host);
        const DWORD uiThread = GetCurrentThreadId();
        mainWindow->SetCloseHandler([uiThread] { PostThreadMessage(uiThread, WM_QUIT, 0, 0); });
    }
    session.SetBeforeUnload([&mainWindow] {
        if (mainWindow != nullptr)
            mainWindow->ReleaseComponentWindows();
    });
    if (options.script.empty() && OnDisplay())
        host.SetLoginPrompt([&host](const Json::Value&) { LoginThroughDialog(host); });
#endif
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
#ifdef ZARN_HOST_HAS_PLATFORM
        runner.AddCommand("hostWindows", [&host, &mainWindow](const Json::Value&, std::string& failure) {
            if (mainWindow == nullptr)
                mainWindow = std::make_unique<MainWindow>(host);
            if (!mainWindow->IsBuilt())
                failure = "the host's main window cannot be built";
            return mainWindow->IsBuilt();
        });
#endif
        signals.OnStop([&runner](int) { runner.Stop(); });
        status = runner.RunFile(options.script, std::cerr);
        signals.OnStop(nullptr);
    } else if (bool ended = false; !RunLiveStart(host, options, environmentPassword, ended)) {
        status = 1;
    } else if (ended) {
        std::cerr << "zarn-host: login cancelled\n";
    } else {
        RunLive(host, options, signals);
    }
    session.Stop();
    DetachDesktopDisplay();
    // A script cut short by a signal ends as a shell expects of one.
    if (!options.script.empty() && signals.Received() != 0)
        return 128 + signals.Received();
    return status;
}
