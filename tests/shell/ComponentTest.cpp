// The component's Load and Unload against the stand-in host: what is registered where, what is
// skipped when a host service is missing, and loading again after an unload.
#include "ShellFixture.h"

#include <algorithm>

#include <ZarnShell/AddinApp.h>
#include <ZarnShell/ShellMessages.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

const char* kAddinService = "Zarn.Platform.Service.ZRXAddinFuture";

class ComponentTest : public ShellFixture {
protected:
    // Asks the host itself and not one of the cached accessors. The handle starts out null, so
    // null afterwards means that the query found nothing.
    bool HasService(const std::string& name)
    {
        Handle<ServiceInterfaceI> service;
        m_host->Apis().QueryService(service, name, 1);
        return service != nullptr;
    }
};

TEST_F(ComponentTest, LoadRegistersTheThreeOfferingsAndUnloadWithdrawsThem)
{
    ASSERT_TRUE(m_component->Load());
    EXPECT_EQ(m_host->Instructs().ProviderCount(), 1u);
    EXPECT_EQ(m_host->ContentWindows().ProviderCount(), 1u);
    EXPECT_TRUE(HasService(kAddinService));
    EXPECT_NE(GetZRXAddinFutureSvc(), nullptr);

    // The option is the flag character U+0001, not the digit.
    const auto registrations = Events("instructProvider");
    // Must hold before the first registration is read below, and shows that one Load registers the
    // instruct provider once.
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0]["options"]["AutoUpdate"].asString(), std::string(1, '\x01'));

    ASSERT_TRUE(m_component->Unload());
    EXPECT_EQ(m_host->Instructs().ProviderCount(), 0u);
    EXPECT_EQ(m_host->ContentWindows().ProviderCount(), 0u);
    EXPECT_FALSE(HasService(kAddinService));
    // No accessor hands out the add-in's own service once it is gone.
    EXPECT_EQ(GetZRXAddinFutureSvc(), nullptr);
}

TEST_F(ComponentTest, AMissingHostServiceSkipsOnlyItsStep)
{
    Handle<InstructSvcI> instructs = GetInstructSvc();
    ASSERT_NE(instructs, nullptr);
    // The handle was fetched first because the service is withdrawn by object, not by name.
    m_host->Apis().UnregisterService(instructs);
    // The lookup above may have left the service in the accessors' cache. Unless that is emptied,
    // Load could still find the withdrawn service and would not take the path under test.
    ReleaseServiceCaches();

    // A missing service is no failure: Load still answers true, and the other two offerings are
    // made.
    ASSERT_TRUE(m_component->Load());
    EXPECT_EQ(m_host->Instructs().ProviderCount(), 0u);
    EXPECT_EQ(m_host->ContentWindows().ProviderCount(), 1u);
    EXPECT_TRUE(HasService(kAddinService));

    // Unload has to manage although one of its registrations never took place.
    ASSERT_TRUE(m_component->Unload());
    EXPECT_EQ(m_host->ContentWindows().ProviderCount(), 0u);
    EXPECT_FALSE(HasService(kAddinService));
}

TEST_F(ComponentTest, UnloadWithoutLoadAndLoadingAgainWork)
{
    // Nothing has been loaded yet, and Unload still reports success.
    EXPECT_TRUE(m_component->Unload());
    // The second round shows that Unload leaves nothing behind: the provider count is 1 again and
    // not 2, and the service can be registered anew.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_component->Load());
        EXPECT_EQ(m_host->Instructs().ProviderCount(), 1u);
        EXPECT_TRUE(HasService(kAddinService));
        ASSERT_TRUE(m_component->Unload());
        EXPECT_FALSE(HasService(kAddinService));
    }
}

TEST_F(ComponentTest, TheMainWindowMessageSetsTheApplicationsMainWindow)
{
    ASSERT_TRUE(m_component->Load());
    // The handle is held for the whole test, so messages can still be sent after Unload.
    Handle<MsgCenterI> normal = GetNormalMsgCenter();
    ASSERT_NE(normal, nullptr);

    normal->Notify(Zarn::Shell::MSG_MAIN_WINDOW, Json::Value(1234), 0);
    // The application's window is checked only after the queued notification has been delivered.
    Deliver();
    EXPECT_EQ(GetAddinApp().GetMainWindowHandle(), HwndFromId(1234));

    // The neighbouring message number must be ignored, so the window stays at 1234 and does not
    // become 77.
    normal->Notify(Zarn::Shell::MSG_MAIN_WINDOW + 1, Json::Value(77), 0);
    Deliver();
    EXPECT_EQ(GetAddinApp().GetMainWindowHandle(), HwndFromId(1234));

    // Zero clears the main window. It also sets up the last check, where a message still heard
    // after Unload would show as 55 in place of null.
    normal->Notify(Zarn::Shell::MSG_MAIN_WINDOW, Json::Value(0), 0);
    Deliver();
    EXPECT_EQ(GetAddinApp().GetMainWindowHandle(), nullptr);

    // After Unload the component hears the message no more.
    ASSERT_TRUE(m_component->Unload());
    normal->Notify(Zarn::Shell::MSG_MAIN_WINDOW, Json::Value(55), 0);
    Deliver();
    EXPECT_EQ(GetAddinApp().GetMainWindowHandle(), nullptr);
}

} // namespace
