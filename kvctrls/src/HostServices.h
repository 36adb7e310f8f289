#pragma once
// The host services the library calls. Each may be empty (the host lacks the service); callers
// test before use.
#include <ZarnInterface/OrderGatewayI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {
class ZRXEngineI;
class ZRXConfigI;
class ZRXContractI;
class BaseQuoteDataSvcI;
class EntityAccountMgrI;
class ActiveStkServiceI;
} // namespace Zarn::Interface

namespace KVCtrls::Host {

Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI> Engine();
// The engine's order entry and query answers; empty when the engine lacks them.
Zarn::Utility::Handle<Zarn::Interface::OrderGatewayI> Gateway();
Zarn::Utility::Handle<Zarn::Interface::ZRXConfigI> Config();
Zarn::Utility::Handle<Zarn::Interface::ZRXContractI> Contracts();
Zarn::Utility::Handle<Zarn::Interface::BaseQuoteDataSvcI> Quotes();
Zarn::Utility::Handle<Zarn::Interface::EntityAccountMgrI> Accounts();
Zarn::Utility::Handle<Zarn::Interface::ActiveStkServiceI> ActiveStock();

} // namespace KVCtrls::Host
