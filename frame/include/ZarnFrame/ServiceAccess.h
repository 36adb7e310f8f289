#pragma once
// The kernel and one accessor per host service. Each returns an empty handle when the host does
// not offer the service (or offers an object of another type), and keeps what it found as the
// kernel's IsCachingAllowed permits.
//
//     if (Handle<LogServiceI> log = GetLogSvc())     // a missing service: skip the step
//         log->WriteLog2(13, line, "", "期货组件");
//
// Every cache holds a counted handle and is emptied when the kernel is cleared or
// ReleaseServiceCaches runs (at Unload), so no accessor ever returns a service of a host that
// is gone, or the add-in's own service after it was unregistered.
#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/ActiveStkServiceI.h>
#include <ZarnInterface/ActivityMgrSvcI.h>
#include <ZarnInterface/AdvanceDataSvcI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/CloudServiceI.h>
#include <ZarnInterface/ContentWindowSvcI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/GlobalOptionSvcI.h>
#include <ZarnInterface/HPMsgCenterI.h>
#include <ZarnInterface/InstructSvcI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/LogServiceI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/OptionsDataSvcI.h>
#include <ZarnInterface/ThemeSvcI.h>
#include <ZarnInterface/UIFrameI.h>
#include <ZarnInterface/ZRXAddinFutureI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>
#include <ZarnUtility/Handle.h>

// The component sets the kernel when it is created and clears it (nullptr) when it is
// destroyed. Clearing or replacing the kernel empties every cache. No reference is kept.
void SetKernel(Zarn::Interface::KernelI* kernel);
// A handle on the kernel, or empty before the component exists and after it is gone.
Zarn::Utility::Handle<Zarn::Interface::KernelI> GetKernel();
// Empties every accessor's cache; the component calls it at Unload.
void ReleaseServiceCaches();

Zarn::Utility::Handle<Zarn::Interface::APIMgrI> GetAPIMgrSvc();
Zarn::Utility::Handle<Zarn::Interface::MsgCenterI> GetNormalMsgCenter();
Zarn::Utility::Handle<Zarn::Interface::HPMsgCenterI> GetHPMsgCenter();
Zarn::Utility::Handle<Zarn::Interface::UIFrameI> GetUIFrameSvc();
Zarn::Utility::Handle<Zarn::Interface::InstructSvcI> GetInstructSvc();
Zarn::Utility::Handle<Zarn::Interface::EntityAccountMgrI> GetEntityAccountMgrSvc();
Zarn::Utility::Handle<Zarn::Interface::OptionsDataSvcI> GetOptionsDataSvc();
Zarn::Utility::Handle<Zarn::Interface::ZRXConfigI> GetZRXConfigSvc();
Zarn::Utility::Handle<Zarn::Interface::BaseQuoteDataSvcI> GetBaseQuoteDataSvc();
Zarn::Utility::Handle<Zarn::Interface::AdvanceDataSvcI> GetAdvanceDataSvc();
Zarn::Utility::Handle<Zarn::Interface::GlobalOptionSvcI> GetGlobalOptionSvc();
Zarn::Utility::Handle<Zarn::Interface::ContentWindowSvcI> GetContentWindowSvc();
Zarn::Utility::Handle<Zarn::Interface::LogServiceI> GetLogSvc();
Zarn::Utility::Handle<Zarn::Interface::ThemeSvcI> GetThemeSvc();
Zarn::Utility::Handle<Zarn::Interface::ActivityMgrSvcI> GetActivityMgrSvc();
Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> GetZRXEngineSvc();
Zarn::Utility::Handle<Zarn::Interface::ZRXContractI> GetZRXContractSvc();
Zarn::Utility::Handle<Zarn::Interface::ZRXAddinFutureI> GetZRXAddinFutureSvc();
// Kept from the first success on, whatever the kernel's caching answer (until the kernel goes).
Zarn::Utility::Handle<Zarn::Interface::CloudServiceI> GetCloudService();
Zarn::Utility::Handle<Zarn::Interface::ActiveStkServiceI> GetActiveStkService();
