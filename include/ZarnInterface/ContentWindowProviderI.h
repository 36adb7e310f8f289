#pragma once
// A component's factory of content windows, registered with the content-window service.
#include <memory>
#include <string>

#include <ZarnInterface/ContentWindowI.h>
#include <ZarnInterface/ParamMap.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class ContentWindowProviderI : public virtual Zarn::Utility::Shared {
public:
    // Empty for a type the provider does not build.
    virtual Zarn::Utility::Handle<ContentWindowI> Create(const std::string& type, const ParamMap& params) = 0;
    // Maps with "Type", "Name", "Public" and "MenuName", built afresh on each call.
    virtual std::shared_ptr<ParamMapList> GetTypes() = 0;
};

} // namespace Zarn::Interface
