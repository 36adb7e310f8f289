// The instruct and content-window services as the component's providers meet them.
#include <gtest/gtest.h>

#include <ZarnHost/Host.h>
#include <ZarnUtility/JsonDataUnit.h>

#include "TempDir.h"
#include "component/PlainContentWindow.h"

namespace {

using namespace Zarn::Interface;
using Zarn::Host::Host;
using Zarn::Host::HostOptions;
using Zarn::Host::MsgCentre;
using Zarn::Host::Testing::PlainContentWindow;
using Zarn::Host::Testing::TempDir;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

// Builds "Listed" (which it lists) and "Unlisted" (which it does not), as a real provider may.
class Provider : public ContentWindowProviderI {
public:
    // The kernel pointer is borrowed: no reference is taken, so it must stay valid for as long as
    // windows are created.
    explicit Provider(KernelI* kernel) : m_kernel(kernel) {}
    std::vector<ParamMap> seen;
    Handle<ContentWindowI> Create(const std::string& type, const ParamMap& params) override
    {
        // Recorded before the type is checked, so requests that are refused appear in the list
        // too.
        seen.push_back(params);
        if (type != "Listed" && type != "Unlisted")
            return {};
        Handle<ContentWindowI> window(new PlainContentWindow(type, m_kernel));
        // The lookup with at throws when the key is missing. The tests pass an empty map to
        // CreateContentWindow, so the host has to add PersistentDataID before it calls the
        // provider.
        window->SetPersistentDataID(params.at("PersistentDataID"), {});
        return window;
    }
    std::shared_ptr<ParamMapList> GetTypes() override
    {
        return std::make_shared<ParamMapList>(ParamMapList{{{"Type", "Listed"}, {"Name", "列出的"}}});
    }

private:
    KernelI* m_kernel;
};

class Instructs : public InstructProviderI {
public:
    std::vector<std::string> executed;
    std::shared_ptr<ParamMapList> GetInstructs() override
    {
        return std::make_shared<ParamMapList>(ParamMapList{{{"Instruct", "Mine"}, {"Name", "我的"}}});
    }
    Json::Value Execute(const std::string& name, const Json::Value&, const Json::Value&) override
    {
        executed.push_back(name);
        Json::Value done;
        done["Done"] = true;
        return done;
    }
};

class Providers : public ::testing::Test {
protected:
    // The host is built in the body because its options need a path from dir, and the provider
    // comes after it because it needs the host's kernel.
    Providers()
    {
        HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = "-";
        options.delivery = MsgCentre::Delivery::Manual;
        host = std::make_unique<Host>(options);
        provider = MakeShared<Provider>(host->KernelHandle().GetRaw());
        host->ContentWindows().RegisterProvider(provider);
    }

    // Members are destroyed in reverse order, so the host is gone before the folder holding its
    // settings file is removed.
    TempDir dir;
    std::unique_ptr<Host> host;
    Handle<Provider> provider;
};

TEST_F(Providers, ListedAndUnlistedTypesAreBuiltUnknownOnesAreEmpty)
{
    struct Case {
        const char* type;
        bool built;
    };
    for (const Case& c : {Case{"Listed", true}, Case{"Unlisted", true}, Case{"Nobody", false}}) {
        // The provider builds "Unlisted" without naming it in GetTypes, so the host must try
        // Create even for a type that no list mentions. An empty handle from the provider comes
        // back as an empty handle.
        Handle<ContentWindowI> window = host->ContentWindows().CreateContentWindow(c.type, {});
        EXPECT_EQ(window != nullptr, c.built) << c.type;
        if (window != nullptr) {
            EXPECT_EQ(window->GetTypeName(), c.type);
        }
    }
    ASSERT_FALSE(provider->seen.empty());
    // The caller's map was empty, so the Type entry was added by the host on the way to the
    // provider.
    EXPECT_EQ(provider->seen.front().at("Type"), "Listed");
    // The local handles went out of scope with each pass of the loop, yet both built windows are
    // still counted. The failed request leaves no entry.
    EXPECT_EQ(host->ContentWindows().Windows().size(), 2u);
}

TEST_F(Providers, EachWindowHasItsOwnDataUnitsUntilItIsClosed)
{
    const std::size_t before = host->GetKernel().DataUnitCount();
    Handle<ContentWindowI> a = host->ContentWindows().CreateContentWindow("Listed", {});
    Handle<ContentWindowI> b = host->ContentWindows().CreateContentWindow("Listed", {});
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // Each window brings two data units, so two windows add 4, and closing one below brings the
    // count down to 2 above the start.
    EXPECT_EQ(host->GetKernel().DataUnitCount(), before + 4);
    auto unitA = a->GetPersistentData(0);
    auto unitB = b->GetPersistentData(0);
    ASSERT_TRUE(unitA != nullptr && unitB != nullptr);
    EXPECT_NE(unitA.GetRaw(), unitB.GetRaw());
    // Lock hands out a pointer into the unit's own value, to be used until the matching Unlock.
    // The edit is then visible through a fresh GetPersistentData, which shows that the window
    // returns the same unit each time.
    Json::Value* value = unitA->Lock();
    (*value)["WorkMode"] = "Classical";
    unitA->Unlock();
    EXPECT_EQ(a->GetPersistentData(0)->Get()["WorkMode"], "Classical");

    EXPECT_TRUE(host->ContentWindows().CloseWindow(a));
    // Closing again reports false instead of removing anything twice. The test's handle keeps the
    // window object alive, but its data units are no longer reachable through it.
    EXPECT_FALSE(host->ContentWindows().CloseWindow(a));
    EXPECT_EQ(a->GetPersistentData(0), nullptr);
    EXPECT_EQ(host->GetKernel().DataUnitCount(), before + 2);
}

// What a window of `type` opened in the host's page finds in its persistent data.
Json::Value FirstData(Host& host, const std::string& type, const Json::Value& seed = Json::Value())
{
    Handle<ContentWindowI> window = host.ContentWindows().OpenInPage(type, {}, seed);
    if (window == nullptr || window->GetPersistentData(0) == nullptr)
        return "no window or no unit";
    return window->GetPersistentData(0)->Get();
}

void Write(const Handle<ContentWindowI>& window, const char* key, const Json::Value& value)
{
    auto unit = window->GetPersistentData(0);
    ASSERT_NE(unit, nullptr);
    Json::Value* data = unit->Lock();
    (*data)[key] = value;
    unit->Unlock();
}

TEST_F(Providers, PersistentDataIsKeptByTypeAndPlaceForTheNextSession)
{
    auto first = host->ContentWindows().OpenInPage("Listed", {});
    auto second = host->ContentWindows().OpenInPage("Listed", {});
    auto asked = host->ContentWindows().CreateContentWindow("Listed", {});
    ASSERT_TRUE(first != nullptr && second != nullptr && asked != nullptr);
    Write(first, "WorkMode", "Classical");
    Write(second, "WorkMode", "Professional");
    Write(asked, "SelectedTradePanel", "FastTrade");
    EXPECT_TRUE(host->ContentWindows().CloseWindow(first)); // kept when it goes...
    first = second = asked = nullptr;
    host.reset(); // ... and the others when the session ends

    HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath = "-";
    options.delivery = MsgCentre::Delivery::Manual;
    for (const char* round : {"again", "seeded"}) {
        host = std::make_unique<Host>(options);
        auto provider = MakeShared<Provider>(host->KernelHandle().GetRaw());
        host->ContentWindows().RegisterProvider(provider);
        if (std::string(round) == "again") {
            EXPECT_EQ(FirstData(*host, "Listed")["WorkMode"], "Classical");
            EXPECT_EQ(FirstData(*host, "Listed")["WorkMode"], "Professional") << "the second of the type at once";
            auto again = host->ContentWindows().CreateContentWindow("Listed", {});
            EXPECT_EQ(again->GetPersistentData(0)->Get()["SelectedTradePanel"], "FastTrade");
            EXPECT_EQ(FirstData(*host, "Unlisted"), Json::Value(Json::objectValue)) << "nothing kept for it";
        } else {
            // A seed replaces what was kept, and is kept in its place.
            Json::Value seed;
            seed["WorkMode"] = "Seeded";
            EXPECT_EQ(FirstData(*host, "Listed", seed), seed);
        }
        host.reset();
    }
    host = std::make_unique<Host>(options);
    EXPECT_EQ(host->Config().Store().Get("内容窗口数据", "Listed@页面")["WorkMode"], "Seeded");
    EXPECT_EQ(host->Config().Store().Get("内容窗口数据", "Listed@页面#2")["WorkMode"], "Professional");
}

TEST_F(Providers, AWindowItsCallerTookAwayAndDroppedIsReleasedOneLeftInThePageStays)
{
    // Without a window system the page is null: every window counts as taken away once its
    // parent is another window.
    auto taken = host->ContentWindows().CreateContentWindow("Listed", {});
    auto held = host->ContentWindows().CreateContentWindow("Listed", {});
    auto left = host->ContentWindows().CreateContentWindow("Unlisted", {});
    HWND elsewhere = HwndFromId(4242);
    taken->SetParent(elsewhere);
    held->SetParent(elsewhere);
    Write(taken, "Opened", true);
    const std::size_t units = host->GetKernel().DataUnitCount();
    taken = left = nullptr;
    host->ContentWindows().ReleaseUnheld();
    auto windows = host->ContentWindows().Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].GetRaw(), held.GetRaw());
    EXPECT_EQ(windows[1]->GetTypeName(), "Unlisted");
    EXPECT_EQ(host->GetKernel().DataUnitCount(), units - 2) << "its units go with it";
    EXPECT_EQ(host->Config().Store().Get("内容窗口数据", "Listed@组件")["Opened"], true);
}

TEST_F(Providers, AnInstructGoesToTheProviderThatListsIt)
{
    auto instructs = MakeShared<Instructs>();
    host->Instructs().RegisterProvider(instructs, {{"AutoUpdate", "\x01"}});
    Json::Value result;
    EXPECT_TRUE(host->Instructs().Execute(result, "Mine", Json::Value(), Json::Value()));
    EXPECT_EQ(result["Done"], true);
    // A name that no provider lists is refused by the host itself: the executed list below holds
    // "Mine" and nothing else.
    EXPECT_FALSE(host->Instructs().Execute(result, "NotMine", Json::Value(), Json::Value()));
    EXPECT_EQ(instructs->executed, std::vector<std::string>{"Mine"});
    host->Instructs().UnregisterProvider(instructs, {});
    EXPECT_FALSE(host->Instructs().Execute(result, "Mine", Json::Value(), Json::Value()));
    // Only the test's own reference remains, so unregistering has released the one the service
    // held.
    EXPECT_EQ(instructs->GetRef(), 1);
}

} // namespace
