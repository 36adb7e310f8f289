// The add-in library as the host uses it: dlopen, CreateComponent, Load, Unload, dlclose, and
// the same again in one process; after dlclose it is gone, so each load starts afresh.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <KVCtrls/OrderCallLog.h>
#include <ZarnHost/Host.h>
#include <ZarnInterface/ComponentI.h>
#include <ZarnInterface/ZRXI.h>
#include <ZarnPlatform/Windows.h>
#include <ZarnPlatform/Testing.h>

using namespace Zarn::Interface;

namespace {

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
    options.windows = true; // the main window docked panels go into
    Zarn::Host::Host host(options);
    ASSERT_EQ(host.Login("880001", "888888", nullptr), 0);

    HWND previous = nullptr;
    for (int round = 0; round < 2; ++round) {
        void* library = ::dlopen(ZARN_ADDIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto create = reinterpret_cast<CreateComponentFunc>(::dlsym(library, kCreateComponentSymbol));
        ASSERT_NE(create, nullptr);
        {
            Zarn::Utility::Handle<ComponentI> component(create(host.KernelHandle()));
            ASSERT_NE(component, nullptr);
            ASSERT_TRUE(component->Load());
            host.Normal().Drain();

            Json::Value result;
            ASSERT_TRUE(host.Instructs().Execute(result, "PopNormalTradePanel", Json::Value(), Json::Value()))
                << "round " << round;
            EXPECT_TRUE(result["Done"].asBool()) << "round " << round;
            Zarn::Platform::Testing::PumpUntilIdle();

            // The docked traditional panel: a new instance in each loaded library.
            auto service = host.Apis().Find<ZRXI>(std::string(kServicePrefix) + "ZRXAddinFuture");
            ASSERT_NE(service, nullptr);
            ZRXTemplate::FuncRequest request;
            request.hParent = host.Windows().main;
            request.nFuncNo = ZRXTemplate::FUNC_SHOW_DOCKED_PANEL;
            ZRXTemplate::SetRequestText(request.szFuncStr, "ZRXConfig,-1503-@");
            Json::Value placement;
            placement["R"] = 300;
            placement["B"] = 300;
            const HWND docked = HwndFromId(static_cast<std::uint32_t>(service->CallFunc(&request, Json::Value(), placement, Json::Value())));
            ASSERT_TRUE(::IsWindow(docked)) << "round " << round;
            EXPECT_NE(docked, previous) << "round " << round;
            EXPECT_FALSE(::IsWindow(previous)) << "the last library's panel went with it";
            previous = docked;
            service = nullptr;

            ASSERT_TRUE(component->Unload());
            EXPECT_EQ(host.Instructs().ProviderCount(), 0u);
            host.ContentWindows().Clear();
            host.Normal().Drain();
            Zarn::Platform::Testing::PumpUntilIdle();
        }
        EXPECT_EQ(::dlclose(library), 0);
        // Really gone: the next load starts its statics, application object and registry anew.
        EXPECT_EQ(::dlopen(ZARN_ADDIN_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "round " << round;
    }
}

} // namespace
