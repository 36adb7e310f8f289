#pragma once
// What a message centre calls for each message a handler subscribed to, on the centre's own
// delivery thread.
#include <cstdint>

#include <json/value.h>

#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class MsgHandlerI : public virtual Zarn::Utility::Shared {
public:
    virtual void OnZarnNotifyEx(std::uint32_t id, const Json::Value& data, const Json::Value& extra) = 0;
    virtual void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) = 0;
};

} // namespace Zarn::Interface
