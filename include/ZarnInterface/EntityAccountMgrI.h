#pragma once
// The host's trading accounts by their "EAccountID".
#include <json/value.h>

#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/ServiceInterfaceI.h>
#include <ZarnUtility/Handle.h>

namespace Zarn::Interface {

class EntityAccountMgrI : public virtual ServiceInterfaceI {
public:
    // False and an empty handle when no account has that id (a null id included).
    virtual bool GetAccount(Zarn::Utility::Handle<EntityAccountI>& account, const Json::Value& eaccountId) = 0;
};

} // namespace Zarn::Interface
