// The add-in library as the host uses it: dlopen, CreateComponent, Load, Unload, dlclose, and
// the same again in one process.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <KVCtrls/OrderCallLog.h>
#include <ZarnHost/Host.h>
#include <ZarnInterface/ComponentI.h>
#include <ZarnPlatform/Testing.h>

using namespace Zarn::Interface;

namespace {

// Both rounds run against one host, so whatever the first unload left registered there would meet
// the second load. Only the add-in library is opened and closed in between.
TEST(ReloadTest, TheLibraryLoadsUnloadsAndLoadsAgain)
{
    // Keep the control library, and with it the framework, loaded across the reloads.
    KVCtrls::ClearOrderCalls();
    Zarn::Platform::Testing::ManualClock clock(1000);
    std::string settings = ::testing::TempDir();
    settings.append("zarn-reload-settings.json");
    Zarn::Host::HostOptions options;
    options.settingsPath = settings;
    options.logPath.assign(1, '-');
    options.delivery = Zarn::Host::MsgCentre::Delivery::Manual;
    options.trading = true;
    Zarn::Host::Host host(options);
    ASSERT_EQ(host.Login("880001", "888888", nullptr), 0);

    for (int round = 0; round < 2; ++round) {
        // RTLD_NOW resolves every function at once, so a missing symbol fails the check below
        // instead of some later call.
        void* library = ::dlopen(ZARN_ADDIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto create = reinterpret_cast<CreateComponentFunc>(::dlsym(library, kCreateComponentSymbol));
        ASSERT_NE(create, nullptr);
        {
            // The inner block ends the component's handle before dlclose, because releasing the
            // component still runs the library's code.
            Zarn::Utility::Handle<ComponentI> component(create(host.KernelHandle()));
            ASSERT_NE(component, nullptr);
            ASSERT_TRUE(component->Load());
            host.Normal().Drain();

            Json::Value result;
            ASSERT_TRUE(host.Instructs().Execute(result, "PopNormalTradePanel", Json::Value(), Json::Value()))
                << "round " << round;
            EXPECT_TRUE(result["Done"].asBool()) << "round " << round;
            Zarn::Platform::Testing::PumpUntilIdle();

            ASSERT_TRUE(component->Unload());
            EXPECT_EQ(host.Instructs().ProviderCount(), 0u);
            // Windows and queued deliveries that came from the library have to go while its code
            // is still mapped; destroying them after dlclose would jump into unloaded memory.
            host.ContentWindows().Clear();
            host.Normal().Drain();
            Zarn::Platform::Testing::PumpUntilIdle();
        }
        EXPECT_EQ(::dlclose(library), 0);
    }
}

} // namespace
