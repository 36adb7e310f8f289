#pragma once
// The high-performance centre as the add-in sees it: subscriptions only; the host sends on it.
#include <cstdint>

#include <ZarnInterface/MsgHandlerI.h>
#include <ZarnUtility/Handle.h>
#include <ZarnUtility/Shared.h>

namespace Zarn::Interface {

class HPMsgCenterI : public virtual Zarn::Utility::Shared {
public:
    virtual void Subscribe(std::uint32_t id, Zarn::Utility::Handle<MsgHandlerI> handler) = 0;
    // As MsgCenterI::Unsubscribe: waits out a delivery to that handler on another thread.
    virtual void Unsubscribe(std::uint32_t id, Zarn::Utility::Handle<MsgHandlerI> handler) = 0;
};

} // namespace Zarn::Interface
