// The library's content-window base: the window it shows, and centre messages reaching it.
#include <KVCtrls/ZRXContentWindow2.h>

#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "FakeHost.h"

namespace {

class CWTest : public ZRXContentWindow2 {
public:
    // The base class handles the message first, then the number is recorded, so the test sees what
    // arrived without replacing the normal path.
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override
    {
        ZRXContentWindow2::OnZarnNotify(id, data, extra);
        heard.push_back(id);
    }
    std::vector<std::uint32_t> heard;
};

TEST(ContentWindow2, ShowsTheAttachedWindowWhileItLives)
{
    // Declared before the window so that it is destroyed after it.
    FakeHost::Host host;
    Zarn::Utility::Handle<CWTest> window(new CWTest);
    Zarn::Platform::RegisterStandardControls();
    HWND shown = ::CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    window->AttachHwnd(shown);
    EXPECT_EQ(window->GetHwnd(), shown);
    ::DestroyWindow(shown);
    EXPECT_NE(window->GetHwnd(), shown); // a dead handle is never handed out
    // The menu is an empty list and not null, as the dereference requires.
    EXPECT_TRUE(window->BuildMenu(nullptr, 0, 0, 0, {})->empty());
}

TEST(ContentWindow2, HearsWhatItSubscribedUntilItGoes)
{
    FakeHost::Host host;
    Zarn::Utility::Handle<CWTest> window(new CWTest);
    window->GetMsgHandler()->SubscribeNormal(58007033);
    // Delivers from a second thread, as a message centre may. The join makes reading heard below
    // free of a race.
    std::thread centre([&] { host.normal->Deliver(58007033, Json::Value()); });
    centre.join();
    EXPECT_EQ(window->heard, std::vector<std::uint32_t>{58007033});
    // Detaching must also remove the subscription from the centre, or it would still count this
    // window as a listener.
    window->DetachHandler();
    EXPECT_FALSE(host.normal->IsSubscribed(58007033));
}

} // namespace
