#pragma once
// A component's named commands, registered with the instruct service.
#include <memory>
#include <string>

#include <json/value.h>

#include <ZarnInterface/ParamMap.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class InstructProviderI : public virtual Zarn::Utility::Shared {
public:
    // Maps with "Instruct", "Name", "Searchable" and "Description", built afresh on each call.
    virtual std::shared_ptr<ParamMapList> GetInstructs() = 0;
    virtual Json::Value Execute(const std::string& name, const Json::Value& params, const Json::Value& extra) = 0;
};

} // namespace Zarn::Interface
