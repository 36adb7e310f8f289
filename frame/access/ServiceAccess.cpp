#include "ZarnFrame/ServiceAccess.h"

#include <atomic>

#include "ServiceCache.h"

using namespace Zarn::Interface;
using Zarn::Kernel::CacheForm;
using Zarn::Kernel::ServiceCache;
using Zarn::Kernel::ServiceSource;
using Zarn::Utility::Handle;

namespace {

std::atomic<KernelI*> g_kernel{nullptr};

// The raw-pointer caches of the host's design are kept caches here: they hold a reference, so
// a service the host drops (or the add-in's own service after it is unregistered) never
// leaves a dangling pointer behind.
ServiceCache<APIMgrI> g_apiMgr(ServiceSource::Object, kAPIMgrName, CacheForm::Kept);
ServiceCache<MsgCenterI> g_normalCentre(ServiceSource::MsgCenter, kNormalMsgCenter, CacheForm::Kept);
ServiceCache<HPMsgCenterI> g_hpCentre(ServiceSource::MsgCenter, kHighPerformanceMsgCenter, CacheForm::Kept);
ServiceCache<UIFrameI> g_uiFrame(ServiceSource::Service, "UIFrame", CacheForm::Kept);
ServiceCache<InstructSvcI> g_instruct(ServiceSource::Service, "InstructSvc", CacheForm::Kept);
ServiceCache<ZRXConfigI> g_config(ServiceSource::Service, "ZRXConfig", CacheForm::Kept);
ServiceCache<GlobalOptionSvcI> g_globalOption(ServiceSource::Service, "GlobalOptionSvc", CacheForm::Kept);
ServiceCache<ContentWindowSvcI> g_contentWindow(ServiceSource::Service, "ContentWindowSvc", CacheForm::Kept);
ServiceCache<LogServiceI> g_log(ServiceSource::Service, "Log", CacheForm::Kept);
ServiceCache<ThemeSvcI> g_theme(ServiceSource::Service, "ThemeSvc", CacheForm::Kept);
ServiceCache<ActivityMgrSvcI> g_activity(ServiceSource::Service, "ActivityMgrSvc", CacheForm::Kept);
ServiceCache<ZRXAddinFutureI> g_addin(ServiceSource::Service, "ZRXAddinFuture", CacheForm::Kept);

} // namespace

void SetKernel(KernelI* kernel)
{
    if (g_kernel.exchange(kernel) != kernel)
        ReleaseServiceCaches();
}

Handle<KernelI> GetKernel()
{
    return Handle<KernelI>(g_kernel.load());
}

void ReleaseServiceCaches()
{
    Zarn::Kernel::ReleaseAllCaches();
}

Handle<APIMgrI> GetAPIMgrSvc() { return g_apiMgr.Get(); }
Handle<MsgCenterI> GetNormalMsgCenter() { return g_normalCentre.Get(); }
Handle<HPMsgCenterI> GetHPMsgCenter() { return g_hpCentre.Get(); }
Handle<UIFrameI> GetUIFrameSvc() { return g_uiFrame.Get(); }
Handle<InstructSvcI> GetInstructSvc() { return g_instruct.Get(); }
Handle<ZRXConfigI> GetZRXConfigSvc() { return g_config.Get(); }
Handle<GlobalOptionSvcI> GetGlobalOptionSvc() { return g_globalOption.Get(); }
Handle<ContentWindowSvcI> GetContentWindowSvc() { return g_contentWindow.Get(); }
Handle<LogServiceI> GetLogSvc() { return g_log.Get(); }
Handle<ThemeSvcI> GetThemeSvc() { return g_theme.Get(); }
Handle<ActivityMgrSvcI> GetActivityMgrSvc() { return g_activity.Get(); }
Handle<ZRXAddinFutureI> GetZRXAddinFutureSvc() { return g_addin.Get(); }
