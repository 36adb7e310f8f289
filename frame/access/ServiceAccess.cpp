/*
 * Hands out the host's services through typed accessors, each backed by one cache defined here. An
 * accessor first asks GetKernel for the current kernel and answers an empty handle while there is
 * none, so SetKernel has to supply one before a service can be had. Caches with source Service
 * then also need the API manager, which they get through GetAPIMgrSvc and so from another cache
 * here. Changing the kernel empties the caches, and later calls look their objects up again.
 */
#include "ZarnFrame/ServiceAccess.h"

#include <atomic>

#include "ServiceCache.h"

using namespace Zarn::Interface;
using Zarn::Kernel::CacheForm;
using Zarn::Kernel::ServiceCache;
using Zarn::Kernel::ServiceSource;
using Zarn::Utility::Handle;

namespace {

// Constant-initialised, so GetKernel finds null even when another file's static initialiser calls
// it.
std::atomic<KernelI*> g_kernel{nullptr};

// The raw-pointer caches of the host's design are kept caches here: they hold a reference, so
// a service the host drops (or the add-in's own service after it is unregistered) never
// leaves a dangling pointer behind.
ServiceCache<APIMgrI> g_apiMgr(ServiceSource::Object, kAPIMgrName, CacheForm::Kept);
ServiceCache<MsgCenterI> g_normalCentre(ServiceSource::MsgCenter, kNormalMsgCenter, CacheForm::Kept);
ServiceCache<HPMsgCenterI> g_hpCentre(ServiceSource::MsgCenter, kHighPerformanceMsgCenter, CacheForm::Kept);
// For source Service the cache puts kServicePrefix before this name; the Object and MsgCenter
// caches above pass theirs on as it stands.
ServiceCache<UIFrameI> g_uiFrame(ServiceSource::Service, "UIFrame", CacheForm::Kept);
ServiceCache<InstructSvcI> g_instruct(ServiceSource::Service, "InstructSvc", CacheForm::Kept);
ServiceCache<EntityAccountMgrI> g_accounts(ServiceSource::Service, "EntityAccountMgr", CacheForm::Kept);
ServiceCache<OptionsDataSvcI> g_optionsData(ServiceSource::Service, "OptionsDataSvc", CacheForm::Kept);
ServiceCache<ZRXConfigI> g_config(ServiceSource::Service, "ZRXConfig", CacheForm::Kept);
ServiceCache<BaseQuoteDataSvcI> g_baseQuote(ServiceSource::Service, "BaseQuoteDataSvc", CacheForm::Kept);
ServiceCache<AdvanceDataSvcI> g_advanceData(ServiceSource::Service, "AdvanceDataSvc", CacheForm::Kept);
ServiceCache<GlobalOptionSvcI> g_globalOption(ServiceSource::Service, "GlobalOptionSvc", CacheForm::Kept);
ServiceCache<ContentWindowSvcI> g_contentWindow(ServiceSource::Service, "ContentWindowSvc", CacheForm::Kept);
ServiceCache<LogServiceI> g_log(ServiceSource::Service, "Log", CacheForm::Kept);
ServiceCache<ThemeSvcI> g_theme(ServiceSource::Service, "ThemeSvc", CacheForm::Kept);
ServiceCache<ActivityMgrSvcI> g_activity(ServiceSource::Service, "ActivityMgrSvc", CacheForm::Kept);
ServiceCache<ZRXEngineI> g_engine(ServiceSource::Service, "ZRXEngine", CacheForm::Kept);
ServiceCache<ZRXContractI> g_contract(ServiceSource::Service, "ZRXContract", CacheForm::Kept);
ServiceCache<ZRXAddinFutureI> g_addin(ServiceSource::Service, "ZRXAddinFuture", CacheForm::Kept);
// FillOnce skips the IsCachingAllowed check, so the first object found is kept even while the
// kernel forbids caching. A failed lookup is not stored, and the next call tries again.
ServiceCache<CloudServiceI> g_cloud(ServiceSource::Service, "CloudService", CacheForm::FillOnce);
ServiceCache<ActiveStkServiceI> g_activeStk(ServiceSource::Service, "ActiveStkService", CacheForm::FillOnce);

} // namespace

void SetKernel(KernelI* kernel)
{
    // The exchange stores the new pointer before the caches are emptied, so a refill that follows
    // uses the new kernel. Setting the same kernel again keeps the caches; going from one kernel
    // to another, or to null, empties them.
    if (g_kernel.exchange(kernel) != kernel)
        ReleaseServiceCaches();
}

Handle<KernelI> GetKernel()
{
    return Handle<KernelI>(g_kernel.load());
}

void ReleaseServiceCaches()
{
    // Clears the FillOnce caches too. Handles that callers already hold are separate and stay as
    // they are.
    Zarn::Kernel::ReleaseAllCaches();
}

// The Service caches call this from their own Get. It does not recurse, because g_apiMgr has
// source Object and asks the kernel directly.
Handle<APIMgrI> GetAPIMgrSvc() { return g_apiMgr.Get(); }
Handle<MsgCenterI> GetNormalMsgCenter() { return g_normalCentre.Get(); }
Handle<HPMsgCenterI> GetHPMsgCenter() { return g_hpCentre.Get(); }
Handle<UIFrameI> GetUIFrameSvc() { return g_uiFrame.Get(); }
Handle<InstructSvcI> GetInstructSvc() { return g_instruct.Get(); }
Handle<EntityAccountMgrI> GetEntityAccountMgrSvc() { return g_accounts.Get(); }
Handle<OptionsDataSvcI> GetOptionsDataSvc() { return g_optionsData.Get(); }
Handle<ZRXConfigI> GetZRXConfigSvc() { return g_config.Get(); }
Handle<BaseQuoteDataSvcI> GetBaseQuoteDataSvc() { return g_baseQuote.Get(); }
Handle<AdvanceDataSvcI> GetAdvanceDataSvc() { return g_advanceData.Get(); }
Handle<GlobalOptionSvcI> GetGlobalOptionSvc() { return g_globalOption.Get(); }
Handle<ContentWindowSvcI> GetContentWindowSvc() { return g_contentWindow.Get(); }
Handle<LogServiceI> GetLogSvc() { return g_log.Get(); }
Handle<ThemeSvcI> GetThemeSvc() { return g_theme.Get(); }
Handle<ActivityMgrSvcI> GetActivityMgrSvc() { return g_activity.Get(); }
Handle<ZRXEngineI> GetZRXEngineSvc() { return g_engine.Get(); }
Handle<ZRXContractI> GetZRXContractSvc() { return g_contract.Get(); }
Handle<ZRXAddinFutureI> GetZRXAddinFutureSvc() { return g_addin.Get(); }
Handle<CloudServiceI> GetCloudService() { return g_cloud.Get(); }
Handle<ActiveStkServiceI> GetActiveStkService() { return g_activeStk.Get(); }
