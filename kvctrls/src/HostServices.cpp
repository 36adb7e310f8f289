#include "HostServices.h"

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>

namespace KVCtrls::Host {

namespace {

// Looked up afresh each time: the library lives as long as the process, the host's services
// only as long as the kernel, so nothing is cached here.
template <class T>
Zarn::Utility::Handle<T> Find(const char* name)
{
    auto apis = GetAPIMgrSvc();
    if (apis == nullptr)
        return {};
    Zarn::Utility::Handle<Zarn::Interface::ServiceInterfaceI> service;
    apis->QueryService(service, std::string("Zarn.Platform.Service.") + name, 1);
    return Zarn::Utility::DynamicCast<T>(service);
}

} // namespace

Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> Engine()
{
    return Find<Zarn::Interface::ZRXEngineI>("ZRXEngine");
}

Zarn::Utility::Handle<Zarn::Interface::OrderGatewayI> Gateway()
{
    return Zarn::Utility::DynamicCast<Zarn::Interface::OrderGatewayI>(Engine());
}

Zarn::Utility::Handle<Zarn::Interface::ZRXConfigI> Config()
{
    return GetZRXConfigSvc();
}

Zarn::Utility::Handle<Zarn::Interface::ZRXContractI> Contracts()
{
    return Find<Zarn::Interface::ZRXContractI>("ZRXContract");
}

Zarn::Utility::Handle<Zarn::Interface::BaseQuoteDataSvcI> Quotes()
{
    return Find<Zarn::Interface::BaseQuoteDataSvcI>("BaseQuoteDataSvc");
}

Zarn::Utility::Handle<Zarn::Interface::EntityAccountMgrI> Accounts()
{
    return Find<Zarn::Interface::EntityAccountMgrI>("EntityAccountMgr");
}

} // namespace KVCtrls::Host
