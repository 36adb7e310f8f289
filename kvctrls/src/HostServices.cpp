/*
 * Gives the library a single point of access to the host's services; each function asks the host's
 * accessor again on every call and stores nothing here, so no order of calls is needed between
 * them.
 */
#include "HostServices.h"

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/ActiveStkServiceI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>

namespace KVCtrls::Host {

Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> Engine()
{
    return GetZRXEngineSvc();
}

Zarn::Utility::Handle<Zarn::Interface::OrderGatewayI> Gateway()
{
    // The gateway has no accessor of its own: it is the engine service cast to OrderGatewayI, so
    // it depends on the same service as Engine().
    return Zarn::Utility::DynamicCast<Zarn::Interface::OrderGatewayI>(GetZRXEngineSvc());
}

Zarn::Utility::Handle<Zarn::Interface::ZRXConfigI> Config()
{
    return GetZRXConfigSvc();
}

Zarn::Utility::Handle<Zarn::Interface::ZRXContractI> Contracts()
{
    return GetZRXContractSvc();
}

Zarn::Utility::Handle<Zarn::Interface::BaseQuoteDataSvcI> Quotes()
{
    return GetBaseQuoteDataSvc();
}

Zarn::Utility::Handle<Zarn::Interface::EntityAccountMgrI> Accounts()
{
    return GetEntityAccountMgrSvc();
}

Zarn::Utility::Handle<Zarn::Interface::ActiveStkServiceI> ActiveStock()
{
    return GetActiveStkService();
}

} // namespace KVCtrls::Host
