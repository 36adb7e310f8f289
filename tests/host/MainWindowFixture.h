#pragma once
// The stand-in host with its main window's face built (MainWindow), on the window system's
// manual clock with the centres delivered by the test, the demo trader logged in, and stand-ins
// for what a component registers: an instruct provider, a content-window provider whose windows
// follow the host's contract, and the add-in's panel service. What the stand-ins are told goes
// to `events`, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include <ZarnHost/Host.h>
#include <ZarnHost/MainWindow.h>
#include <ZarnHost/ManualClock.h>
#include <ZarnInterface/ContentWindowProviderI.h>
#include <ZarnInterface/InstructProviderI.h>
#include <ZarnInterface/StockCommunicatorI.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnUtility/Handle.h>

#include "TempDir.h"
#include "component/PlainContentWindow.h"

namespace Zarn::Host::Testing {

inline std::string Compact(const Json::Value& value)
{
    return Transcript::ToLine(value);
}

// A content window that follows the host's contract, as the add-in's order panels do: an
// activity from its making to its closing.
class FollowerWindow : public PlainContentWindow, public Zarn::Interface::StockCommunicatorI {
public:
    FollowerWindow(std::string type, Zarn::Interface::KernelI* kernel, ActivityManager& activities,
                   std::vector<std::string>& events)
        : PlainContentWindow(std::move(type), kernel), m_activities(activities), m_events(events)
    {
    }
    bool ChangeStock(const Zarn::STKPTR& stk, std::intptr_t, const Json::Value& options) override
    {
        m_events.push_back("ChangeStock " + stk.ZRCode + " " + Compact(options));
        return false;
    }
    void Close(const Zarn::Interface::ParamMap& params) override
    {
        m_activities.UnregisterActivity(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>(this));
        PlainContentWindow::Close(params);
    }

private:
    ActivityManager& m_activities;
    std::vector<std::string>& m_events;
};

// Lists "Follower" (built) and "Unbuilt" (listed only, as real providers list some).
class FollowerProvider : public Zarn::Interface::ContentWindowProviderI {
public:
    FollowerProvider(Zarn::Interface::KernelI* kernel, ActivityManager& activities, std::vector<std::string>& events)
        : m_kernel(kernel), m_activities(activities), m_events(events)
    {
    }
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> Create(const std::string& type,
                                                                 const Zarn::Interface::ParamMap&) override
    {
        if (type != "Follower")
            return {};
        Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> window(
            new FollowerWindow(type, m_kernel, m_activities, m_events));
        m_activities.RegisterActivity(window, 1003, 0);
        return window;
    }
    std::shared_ptr<Zarn::Interface::ParamMapList> GetTypes() override
    {
        return std::make_shared<Zarn::Interface::ParamMapList>(Zarn::Interface::ParamMapList{
            {{"Type", "Follower"}, {"Name", "跟随窗口"}, {"MenuName", "跟随窗口"}},
            {{"Type", "Unbuilt"}, {"Name", "未提供"}, {"MenuName", "未提供"}}});
    }

private:
    Zarn::Interface::KernelI* m_kernel;
    ActivityManager& m_activities;
    std::vector<std::string>& m_events;
};

class RecordingInstructs : public Zarn::Interface::InstructProviderI {
public:
    explicit RecordingInstructs(std::vector<std::string>& events) : m_events(events) {}
    std::shared_ptr<Zarn::Interface::ParamMapList> GetInstructs() override
    {
        return std::make_shared<Zarn::Interface::ParamMapList>(Zarn::Interface::ParamMapList{
            {{"Instruct", "PopFirst"}, {"Name", "弹出甲"}}, {{"Instruct", "PopSecond"}, {"Name", "弹出乙"}}});
    }
    Json::Value Execute(const std::string& name, const Json::Value&, const Json::Value&) override
    {
        m_events.push_back("instruct " + name);
        Json::Value done;
        done["Done"] = true;
        return done;
    }

private:
    std::vector<std::string>& m_events;
};

// The add-in's panel service: every call is kept; a show makes a plain child of the request's
// parent once per parent, function text and work area, and answers its handle.
class RecordingPanelService : public ServiceBase, public Zarn::Interface::ZRXI {
public:
    struct Call {
        std::int32_t function;
        std::string funcStr;
        HWND parent;
        std::int32_t workArea;
        Json::Value account;
        Json::Value placement;
    };

    RecordingPanelService() : ServiceBase("ZRXAddinFuture") {}

    std::int32_t CallFunc(ZRXTemplate::FuncRequest* request, const Json::Value& account, const Json::Value& placement,
                          const Json::Value&) override
    {
        calls.push_back({request->nFuncNo, request->szFuncStr.c_str(), request->hParent, request->nWorkArea, account,
                         placement});
        if (request->nFuncNo != ZRXTemplate::FUNC_SHOW_DOCKED_PANEL)
            return 1;
        const std::string key = std::to_string(HwndToId(request->hParent)) + request->szFuncStr.c_str() + "/" +
                                std::to_string(request->nWorkArea);
        for (const auto& [made, panel] : panels)
            if (made == key && IsWindow(panel))
                return static_cast<std::int32_t>(HwndToId(panel));
        Zarn::Platform::RegisterStandardControls();
        HWND panel = CreateWindowEx(0, WC_STATIC, "panel", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, request->hParent,
                                    nullptr, nullptr, nullptr);
        panels.emplace_back(key, panel);
        return static_cast<std::int32_t>(HwndToId(panel));
    }
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    void GetComponentInfo(Json::Value&) override {}

    std::vector<Call> calls;
    std::vector<std::pair<std::string, HWND>> panels;
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_unique<Zarn::Platform::Testing::ManualClock>(1000);
        HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = "-";
        options.delivery = MsgCentre::Delivery::Manual;
        options.clock = [this] { return marketClock.Now(); };
        options.trading = true;
        options.windows = true;
        host = std::make_unique<Host>(options);
        ASSERT_NE(host->Trading(), nullptr);
        ASSERT_EQ(host->Login("880001", "888888", nullptr), 0);
        instructs = Zarn::Utility::Handle<RecordingInstructs>(new RecordingInstructs(events));
        host->Instructs().RegisterProvider(instructs, {});
        provider = Zarn::Utility::Handle<FollowerProvider>(new FollowerProvider(host->KernelHandle().GetRaw(), host->Activities(), events));
        host->ContentWindows().RegisterProvider(provider);
        panels = Zarn::Utility::Handle<RecordingPanelService>(new RecordingPanelService());
        host->Apis().RegisterService(panels);
        window = std::make_unique<MainWindow>(*host);
        ASSERT_TRUE(window->IsBuilt());
        Settle();
    }

    void TearDown() override
    {
        window.reset();
        Zarn::Platform::Testing::PumpUntilIdle();
        answerer.reset();
        host.reset();
        clock.reset();
    }

    // Delivers what the centres hold and runs the window queue until both are quiet.
    void Settle()
    {
        for (int round = 0; round < 100; ++round) {
            const std::size_t delivered = host->Normal().Drain() + host->HighPerformance().Drain();
            if (delivered == 0 && Zarn::Platform::Testing::PumpUntilIdle() == 0)
                return;
        }
        FAIL() << "the centres and the window never went quiet";
    }
    // One refresh of the board and the lists.
    void Refresh()
    {
        clock->Advance(kMainWindowRefreshMs);
        Settle();
    }

    HWND Main() const { return host->Windows().main; }
    HWND Control(int id) const { return GetDlgItem(Main(), id); }
    int RowCount(int list) const { return static_cast<int>(SendMessage(Control(list), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Cell(int list, int row, int column) const
    {
        char text[128] = {};
        LVITEM item;
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(Control(list), LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    POINT RowPoint(int list, int row) const
    {
        RECT rect{};
        SendMessage(Control(list), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        return {rect.left + 20, (rect.top + rect.bottom) / 2};
    }
    void ClickRow(int list, int row)
    {
        Zarn::Platform::Testing::Click(Control(list), RowPoint(list, row));
        Settle();
        // The next click is a click of its own, not the second half of a double-click.
        clock->Advance(1000);
    }
    void DoubleClickRow(int list, int row)
    {
        Zarn::Platform::Testing::DoubleClick(Control(list), RowPoint(list, row));
        Settle();
        clock->Advance(1000);
    }
    // Presses a strip button and picks `command` in the menu it shows; the menu's text comes back.
    std::string PickFromStrip(int button, unsigned command)
    {
        std::string shown;
        answerer = std::make_unique<Zarn::Platform::Testing::ModalAnswerer>(
            [&shown, command](const Zarn::Platform::Testing::ModalInfo& info) -> std::optional<INT_PTR> {
                if (info.kind == Zarn::Platform::Testing::ModalKind::Menu) {
                    shown = info.text;
                    return static_cast<INT_PTR>(command);
                }
                return IDOK;
            });
        HWND strip = Control(button);
        RECT rect{};
        GetClientRect(strip, &rect);
        Zarn::Platform::Testing::Click(strip, {rect.right / 2, rect.bottom / 2});
        Settle();
        answerer.reset();
        clock->Advance(1000);
        return shown;
    }

    TempDir dir;
    ManualClock marketClock;
    std::unique_ptr<Zarn::Platform::Testing::ManualClock> clock;
    std::unique_ptr<Host> host;
    std::vector<std::string> events;
    Zarn::Utility::Handle<RecordingInstructs> instructs;
    Zarn::Utility::Handle<FollowerProvider> provider;
    Zarn::Utility::Handle<RecordingPanelService> panels;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<Zarn::Platform::Testing::ModalAnswerer> answerer;
};

} // namespace Zarn::Host::Testing
