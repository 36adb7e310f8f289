// The host's pump step: a message goes to the content window holding it, then to every component
// service, then to the windows' own objects, and is dispatched only when none of them took it;
// the modal loops of the host's thread hand their messages to the same step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ZarnHost/Host.h>
#include <ZarnHost/ServiceBase.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnUtility/Handle.h>

#include "TempDir.h"
#include "component/PlainContentWindow.h"

namespace {

using Zarn::Host::Host;
using Zarn::Host::HostOptions;
using Zarn::Host::MsgCentre;
using Zarn::Host::Testing::PlainContentWindow;
using Zarn::Host::Testing::TempDir;
using Zarn::Interface::ContentWindowI;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;
namespace T = Zarn::Platform::Testing;

using Log = std::vector<std::string>;

// Who was offered a key and who took it: each party writes its name, and the one named in
// `taker` answers that it took the key (only `onlyKey` when that is set).
struct Offers {
    Log seen;
    std::string taker;
    WPARAM onlyKey = 0;
    bool Offer(const std::string& who, const MSG& msg)
    {
        seen.push_back(who);
        return who == taker && (onlyKey == 0 || msg.wParam == onlyKey);
    }
};

class RecordingComponent : public Zarn::Host::ServiceBase, public Zarn::Interface::ZRXI {
public:
    explicit RecordingComponent(Offers& offers) : ServiceBase("ZRXRecording"), m_offers(offers) {}
    std::int32_t CallFunc(ZRXTemplate::FuncRequest*, const Json::Value&, const Json::Value&, const Json::Value&) override
    {
        return 0;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        return msg->message == WM_KEYDOWN && m_offers.Offer("component", *msg) ? TRUE : FALSE;
    }
    void GetComponentInfo(Json::Value&) override {}

private:
    Offers& m_offers;
};

class RecordingWindow : public PlainContentWindow {
public:
    RecordingWindow(HWND hwnd, Offers& offers) : PlainContentWindow("Recording", nullptr), m_hwnd(hwnd), m_offers(offers) {}
    HWND GetHwnd() const override { return m_hwnd; }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        return msg->message == WM_KEYDOWN && m_offers.Offer("content window", *msg) ? TRUE : FALSE;
    }

private:
    HWND m_hwnd;
    Offers& m_offers;
};

class RecordingWnd : public CWnd {
public:
    explicit RecordingWnd(Offers& offers) : m_offers(offers) {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        return msg->message == WM_KEYDOWN && m_offers.Offer("window object", *msg) ? TRUE : FALSE;
    }

private:
    Offers& m_offers;
};

class RecordingProvider : public Zarn::Interface::ContentWindowProviderI {
public:
    explicit RecordingProvider(Handle<ContentWindowI> window) : m_window(std::move(window)) {}
    Handle<ContentWindowI> Create(const std::string&, const Zarn::Interface::ParamMap&) override { return m_window; }
    std::shared_ptr<Zarn::Interface::ParamMapList> GetTypes() override
    {
        return std::make_shared<Zarn::Interface::ParamMapList>();
    }

private:
    Handle<ContentWindowI> m_window;
};

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN)
        SetWindowLongPtr(hwnd, GWLP_USERDATA, GetWindowLongPtr(hwnd, GWLP_USERDATA) + 1);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MessagePump : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = "-";
        options.delivery = MsgCentre::Delivery::Manual;
        options.windows = true;
        host = std::make_unique<Host>(options);
        ASSERT_NE(host->Windows().page, nullptr);

        WNDCLASS counting;
        counting.lpfnWndProc = CountingProc;
        counting.lpszClassName = "MessagePumpTestTarget";
        RegisterClass(&counting);
        // A panel in the page with a control inside; the window object sits on the control.
        panel = CreateWindowEx(0, "MessagePumpTestTarget", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                               host->Windows().page, nullptr, nullptr, nullptr);
        control = CreateWindowEx(0, "MessagePumpTestTarget", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, panel, nullptr,
                                 nullptr, nullptr);
        outside = CreateWindowEx(0, "MessagePumpTestTarget", "", WS_CHILD | WS_VISIBLE, 0, 120, 50, 20,
                                 host->Windows().page, nullptr, nullptr, nullptr);
        wnd.Attach(control);

        host->ContentWindows().RegisterProvider(
            MakeShared<RecordingProvider>(Handle<ContentWindowI>(new RecordingWindow(panel, offers))));
        ASSERT_NE(host->ContentWindows().OpenInPage("Recording", {}), nullptr);
        ASSERT_TRUE(host->Apis().RegisterService(MakeShared<RecordingComponent>(offers)));
    }

    void TearDown() override
    {
        wnd.Detach();
        host.reset();
    }

    // A key pressed in `target`, delivered by the host's pump; answers whether it was dispatched.
    bool KeyReaches(HWND target)
    {
        SetWindowLongPtr(target, GWLP_USERDATA, 0);
        SetFocus(target);
        T::PressKey(VK_TAB);
        host->Pump().DeliverWaiting();
        return GetWindowLongPtr(target, GWLP_USERDATA) != 0;
    }

    TempDir dir;
    std::unique_ptr<Host> host;
    Offers offers;
    RecordingWnd wnd{offers};
    HWND panel = nullptr;
    HWND control = nullptr;
    HWND outside = nullptr;
};

TEST_F(MessagePump, TheContentWindowHoldingTheMessageComesFirstThenTheComponentsThenTheWindowObjects)
{
    struct Case {
        const char* taker;
        Log seen;
        bool dispatched;
    };
    const Case cases[] = {
        {"content window", {"content window"}, false},
        {"component", {"content window", "component"}, false},
        {"window object", {"content window", "component", "window object"}, false},
        {"nobody", {"content window", "component", "window object"}, true},
    };
    for (const Case& c : cases) {
        offers = Offers{{}, c.taker, 0};
        EXPECT_EQ(KeyReaches(control), c.dispatched) << c.taker;
        EXPECT_EQ(offers.seen, c.seen) << c.taker;
    }
}

TEST_F(MessagePump, AMessageOutsideEveryContentWindowGoesToTheComponentsOnly)
{
    offers = Offers{{}, "nobody", 0};
    EXPECT_TRUE(KeyReaches(outside));
    EXPECT_EQ(offers.seen, Log{"component"});
}

TEST_F(MessagePump, AModalLoopOfTheHostsThreadHandsItsMessagesToTheComponents)
{
    offers = Offers{{}, "component", VK_ESCAPE};
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> {
        T::PressKey(VK_ESCAPE); // taken by the component: the box does not see it
        T::PressKey(VK_RETURN);
        return std::nullopt;
    });
    EXPECT_EQ(MessageBox(host->Windows().main, "继续？", "提示", MB_OKCANCEL), IDOK);
    EXPECT_EQ(offers.seen, (Log{"component", "component"}));
}

} // namespace
