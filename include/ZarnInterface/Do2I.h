#pragma once
// A request by function name that the host sends a content window, e.g.
// {"Function": "SyncPrice", "ActivityParam": {...}}.
#include <json/value.h>

#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class Do2I : public virtual Zarn::Utility::Shared {
public:
    virtual Json::Value Do(const Json::Value& request) = 0;
};

} // namespace Zarn::Interface
