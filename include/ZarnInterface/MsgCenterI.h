#pragma once
// A message centre: handlers subscribe to message ids and are called on the centre's thread, in
// the order the messages were sent.
//
//     centre->Subscribe(58007072, handler);          // handler->OnZarnNotify(58007072, data, extra)
//     centre->Notify(10000011, body, 0);
#include <cstdint>

#include <json/value.h>

#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

inline constexpr const char* kNormalMsgCenter = "Zarn.MsgCenter.Normal";
inline constexpr const char* kHighPerformanceMsgCenter = "Zarn.MsgCenter.HighPerformance";

class MsgCenterI : public virtual Zarn::Utility::Shared {
public:
    // Subscribing twice means two deliveries per message.
    virtual void Subscribe(std::uint32_t id, Zarn::Utility::Handle<MsgHandlerI> handler) = 0;
    // Removes one subscription. Returns once no delivery to that handler is running on another
    // thread, so the handler may be destroyed afterwards.
    virtual void Unsubscribe(std::uint32_t id, Zarn::Utility::Handle<MsgHandlerI> handler) = 0;
    virtual void Notify(std::uint32_t id, const Json::Value& data, std::int32_t flags) = 0;
    virtual void Broadcast(std::uint32_t id, const Json::Value& data, std::int32_t flags) = 0;
    virtual void Signal(std::uint32_t id, const Json::Value& data, std::int32_t flags) = 0;
};

} // namespace Zarn::Interface
