// The order-panel base and the host's trading lock: each announced change reaches OnLockUnlock
// once, on the window's thread, and a destroyed panel hears no more of it.
#include <KVCtrls/ZrDlgOrderPanelBase.h>

#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "FakeHost.h"

namespace {

using Zarn::Interface::kMsgTradingLockChanged;
using namespace Zarn::Platform::Testing;

constexpr UINT kTemplate = 52902;
constexpr Zarn::Platform::DialogTemplate kPanelTemplate{
    .id = kTemplate, .style = WS_POPUP | DS_SETFONT, .cx = 200, .cy = 120, .fontFace = "宋体", .fontSize = 9, .items = {}};

class CLockPanel : public CZrDlgOrderPanelBase {
public:
    CLockPanel() : CZrDlgOrderPanelBase(kTemplate, nullptr, FakeHost::Account()) {}

    std::vector<std::thread::id> lockCalls;
    int otherMessages = 0;

    void OnLockUnlock() override { lockCalls.push_back(std::this_thread::get_id()); }
    void ProcessZarnMsg(long, const Json::Value&, const Json::Value&) override { ++otherMessages; }
};

class OrderPanelLock : public ::testing::Test {
protected:
    OrderPanelLock()
    {
        Zarn::Platform::RegisterDialogTemplate(&kPanelTemplate);
        panel = std::make_unique<CLockPanel>();
        EXPECT_TRUE(panel->Create(kTemplate, nullptr));
    }
    ~OrderPanelLock() override
    {
        if (panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        panel.reset();
        Zarn::Platform::UnregisterDialogTemplate(&kPanelTemplate);
    }

    // The host announces from its centre's thread; the window's thread then runs.
    void AnnounceLock(bool locked)
    {
        Json::Value body(Json::objectValue);
        body["Locked"] = locked;
        std::thread centre([&] { host.normal->Deliver(kMsgTradingLockChanged, body); });
        centre.join();
    }

    FakeHost::Host host;
    std::unique_ptr<CLockPanel> panel;
};

TEST_F(OrderPanelLock, EachChangeCallsTheHookOnceOnTheWindowsThread)
{
    ASSERT_TRUE(host.normal->IsSubscribed(kMsgTradingLockChanged));
    AnnounceLock(true);
    // Nothing runs on the centre's thread: the hook waits for the window's messages.
    EXPECT_TRUE(panel->lockCalls.empty());
    PumpUntilIdle();
    ASSERT_EQ(panel->lockCalls.size(), 1u);
    AnnounceLock(false);
    AnnounceLock(true);
    PumpUntilIdle();
    ASSERT_EQ(panel->lockCalls.size(), 3u);
    for (std::thread::id thread : panel->lockCalls)
        EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(panel->otherMessages, 0);
}

TEST_F(OrderPanelLock, ADestroyedPanelHearsNoMore)
{
    AnnounceLock(true);
    panel->DestroyWindow();
    PumpUntilIdle();
    EXPECT_FALSE(host.normal->IsSubscribed(kMsgTradingLockChanged));
    AnnounceLock(false);
    PumpUntilIdle();
    EXPECT_TRUE(panel->lockCalls.empty());
}

} // namespace
