/*
 * Checks how the service accessors find, cache and release what they return. A lookup goes from
 * the kernel to the registry and from there to the service, while message centres come straight
 * from the kernel. The fakes log every query, so the tests tell a cached answer from a fresh one
 * by counting, and they watch reference counts and destructors to see when a cache lets go.
 * Changing the kernel or calling ReleaseServiceCaches empties the caches.
 */
#include "ZarnFrame/ServiceAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FakeHost.h"

using namespace Zarn::Interface;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

namespace {

using fake::Log;

// Stands in for the add-in's own service; apart from counting its destruction, its methods are
// inert.
struct Addin : fake::Service<ZRXAddinFutureI> {
    explicit Addin(int* destroyed) : fake::Service<ZRXAddinFutureI>("Zarn.Platform.Service.ZRXAddinFuture"), destroyed(destroyed) {}
    ~Addin() override { ++*destroyed; }
    std::int32_t CallFunc(ZRXTemplate::FuncRequest*, const Json::Value&, const Json::Value&, const Json::Value&) override
    {
        return 0;
    }
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    void GetComponentInfo(Json::Value&) override {}
    std::map<std::string, std::string>& GetExchangeMap(std::map<std::string, std::string>& exchanges,
                                                       const Json::Value&) override
    {
        return exchanges;
    }
    // Points at the test's counter, which must outlive the object because the destructor writes to
    // it.
    int* destroyed;
};

struct ActiveStock : fake::Service<ActiveStkServiceI> {
    ActiveStock() : fake::Service<ActiveStkServiceI>("Zarn.Platform.Service.ActiveStkService") {}
    void GetActiveStock(Zarn::STKPTR& stk) override { stk = Zarn::STKPTR(); }
    void SetActiveStock(const Zarn::STKPTR&) override {}
};

// An inert centre, needed only so that a centre lookup can succeed and be cached.
struct Centre : MsgCenterI {
    void Subscribe(std::uint32_t, Handle<MsgHandlerI>) override {}
    void Unsubscribe(std::uint32_t, Handle<MsgHandlerI>) override {}
    void Notify(std::uint32_t, const Json::Value&, std::int32_t) override {}
    void Broadcast(std::uint32_t, const Json::Value&, std::int32_t) override {}
    void Signal(std::uint32_t, const Json::Value&, std::int32_t) override {}
};

using ServiceAccessTest = fake::HostTest;

// Whether an accessor answered something; the identifiers it asked for are in the fakes.
using Accessor = std::function<bool()>;
// The accessors return handles of different types; this reduces them to one signature so that they
// fit in a single table.
template <class F>
Accessor Answers(F accessor)
{
    return [accessor] { return accessor() != nullptr; };
}

TEST_F(ServiceAccessTest, EveryAccessorAsksForItsOwnIdentifier)
{
    struct Case {
        Accessor accessor;
        const char* id;
    };
    // Pairs each accessor with the exact identifier it must ask for, so two accessors with swapped
    // names would fail here.
    const Case services[] = {
        {Answers(GetUIFrameSvc), "Zarn.Platform.Service.UIFrame"},
        {Answers(GetInstructSvc), "Zarn.Platform.Service.InstructSvc"},
        {Answers(GetEntityAccountMgrSvc), "Zarn.Platform.Service.EntityAccountMgr"},
        {Answers(GetOptionsDataSvc), "Zarn.Platform.Service.OptionsDataSvc"},
        {Answers(GetBaseQuoteDataSvc), "Zarn.Platform.Service.BaseQuoteDataSvc"},
        {Answers(GetAdvanceDataSvc), "Zarn.Platform.Service.AdvanceDataSvc"},
        {Answers(GetZRXEngineSvc), "Zarn.Platform.Service.ZRXEngine"},
        {Answers(GetZRXContractSvc), "Zarn.Platform.Service.ZRXContract"},
        {Answers(GetCloudService), "Zarn.Platform.Service.CloudService"},
        {Answers(GetActiveStkService), "Zarn.Platform.Service.ActiveStkService"},
        {Answers(GetZRXConfigSvc), "Zarn.Platform.Service.ZRXConfig"},
        {Answers(GetGlobalOptionSvc), "Zarn.Platform.Service.GlobalOptionSvc"},
        {Answers(GetContentWindowSvc), "Zarn.Platform.Service.ContentWindowSvc"},
        {Answers(GetLogSvc), "Zarn.Platform.Service.Log"},
        {Answers(GetThemeSvc), "Zarn.Platform.Service.ThemeSvc"},
        {Answers(GetActivityMgrSvc), "Zarn.Platform.Service.ActivityMgrSvc"},
        {Answers(GetZRXAddinFutureSvc), "Zarn.Platform.Service.ZRXAddinFuture"},
    };
    for (const Case& c : services) {
        // An object of another type under that identifier counts as no service.
        Register(new fake::PlainService(c.id));
        // Leaves only this accessor's query in the list, which must then equal the single
        // identifier.
        apis->queried.clear();
        EXPECT_FALSE(c.accessor()) << c.id;
        EXPECT_EQ(apis->queried, std::vector<std::string>{c.id});
    }

    EXPECT_EQ(GetNormalMsgCenter(), nullptr);
    EXPECT_EQ(GetHPMsgCenter(), nullptr);
    EXPECT_EQ(kernel->centreQueries, (std::vector<std::string>{"Zarn.MsgCenter.Normal", "Zarn.MsgCenter.HighPerformance"}));
    // Seventeen service lookups needed the registry, yet the kernel was asked for it once, because
    // the registry is cached as well.
    EXPECT_EQ(kernel->objectQueries, std::vector<std::string>{"Zarn.Platform.Service.APIMgr"});
}

TEST_F(ServiceAccessTest, NoKernelMeansNoServiceAndNoCall)
{
    Register(new Log);
    SetKernel(nullptr);
    EXPECT_EQ(GetKernel(), nullptr);
    EXPECT_EQ(GetAPIMgrSvc(), nullptr);
    EXPECT_EQ(GetLogSvc(), nullptr);
    EXPECT_EQ(GetNormalMsgCenter(), nullptr);
    EXPECT_EQ(GetZRXAddinFutureSvc(), nullptr);
    // Without a kernel the accessors must return before asking it anything, even whether caching
    // is allowed. The fixture's fake is still alive here, so its counters can prove that.
    EXPECT_EQ(kernel->cachingQuestions, 0);
    EXPECT_TRUE(kernel->objectQueries.empty());
    EXPECT_TRUE(apis->queried.empty());
}

TEST_F(ServiceAccessTest, NoRegistryMeansNoService)
{
    // Removes the registry from the kernel; the service registered next exists but cannot be
    // reached.
    kernel->objects.clear();
    Register(new Log);
    EXPECT_EQ(GetLogSvc(), nullptr);
    EXPECT_TRUE(apis->queried.empty());
}

TEST_F(ServiceAccessTest, WhileCachingIsAllowedOneLookupServesEveryCall)
{
    Handle<Log> log = Register(new Log);
    // A centre must be present here, as an absent one would be looked up again on the second call.
    kernel->centres[kNormalMsgCenter] = Handle<Shared>(new Centre);
    EXPECT_EQ(GetLogSvc(), log);
    EXPECT_EQ(GetLogSvc(), log);
    EXPECT_EQ(GetNormalMsgCenter(), GetNormalMsgCenter());
    EXPECT_EQ(apis->queried.size(), 1u);
    EXPECT_EQ(kernel->centreQueries.size(), 1u);
    EXPECT_EQ(kernel->objectQueries.size(), 1u); // the registry itself is kept too
}

TEST_F(ServiceAccessTest, ServiceRegisteredLaterIsFound)
{
    // A failed lookup must not be remembered, or the service registered next would stay hidden.
    // Both calls therefore query the registry, which makes two.
    EXPECT_EQ(GetLogSvc(), nullptr);
    Handle<Log> log = Register(new Log);
    EXPECT_EQ(GetLogSvc(), log);
    EXPECT_EQ(apis->queried.size(), 2u);
}

TEST_F(ServiceAccessTest, WithoutCachingEveryCallLooksUpAndNothingIsKept)
{
    Handle<Log> log = Register(new Log);
    EXPECT_EQ(GetLogSvc(), log); // kept while allowed
    // Includes the reference held by the cache, so it is the baseline for seeing the cache let go.
    const int withCache = log->GetRef();
    kernel->cachingAllowed = false;
    EXPECT_EQ(GetLogSvc(), log);
    EXPECT_EQ(GetLogSvc(), log);
    EXPECT_EQ(log->GetRef(), withCache - 1); // the cache let go of it
    // One query filled the cache and each of the two calls made without caching added another: 1 +
    // 2 = 3.
    EXPECT_EQ(apis->queried.size(), 3u);
}

// This accessor differs from GetLogSvc: once it has found its service it keeps it, even after
// caching is forbidden and the registry is emptied.
TEST_F(ServiceAccessTest, FillOnceKeepsItsFirstSuccessWhateverTheCachingAnswer)
{
    EXPECT_EQ(GetActiveStkService(), nullptr); // absent: asked again next time
    Handle<ActiveStock> active = Register(new ActiveStock);
    EXPECT_EQ(GetActiveStkService(), active);
    kernel->cachingAllowed = false;
    apis->services.clear();
    EXPECT_EQ(GetActiveStkService(), active);
    // The miss and the first success were the only queries; the third call was answered from the
    // kept handle.
    EXPECT_EQ(apis->queried.size(), 2u);
    // ...but not past the kernel.
    SetKernel(nullptr);
    EXPECT_EQ(GetActiveStkService(), nullptr);
}

TEST_F(ServiceAccessTest, ClearingTheKernelReleasesEveryCache)
{
    int destroyed = 0;
    Handle<Log> log = Register(new Log(&destroyed));
    EXPECT_EQ(GetLogSvc(), log);
    // With the registry's reference and then the local one gone, the cache is the last owner, so
    // the destructor shows exactly when it releases.
    apis->services.clear();
    log = nullptr;
    EXPECT_EQ(destroyed, 0); // the cache still holds it
    SetKernel(nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetLogSvc(), nullptr);
}

// The add-in's own service, once unregistered at Unload, must not come back from the cache.
TEST_F(ServiceAccessTest, OwnServiceIsGoneAfterUnregisterAndRelease)
{
    int destroyed = 0;
    Handle<Addin> own = Register(new Addin(&destroyed));
    EXPECT_EQ(GetZRXAddinFutureSvc(), own);
    // The object dies only after three owners let go: the registry here, then the local handle,
    // then the cache. Leaving out the release would keep destroyed at 0 and let the accessor
    // return the old object.
    apis->UnregisterService(own);
    own = nullptr;
    ReleaseServiceCaches();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetZRXAddinFutureSvc(), nullptr);
}

TEST_F(ServiceAccessTest, ReplacingTheKernelForgetsTheOldHostsServices)
{
    Handle<Log> first = Register(new Log);
    EXPECT_EQ(GetLogSvc(), first);

    // A second complete host with its own registry and log service, so an answer left over from
    // the first host would compare unequal to other.
    Handle<fake::Kernel> second(new fake::Kernel);
    Handle<fake::Apis> secondApis(new fake::Apis);
    second->objects[kAPIMgrName] = Handle<Shared>(secondApis.GetRaw());
    Handle<Log> other(new Log);
    secondApis->RegisterService(other);
    SetKernel(second.GetRaw());
    EXPECT_EQ(GetLogSvc(), other);
    // Makes the fixture's kernel current again before the local one goes out of scope.
    SetKernel(kernel.GetRaw());
}

} // namespace
