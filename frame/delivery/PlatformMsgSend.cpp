#include <ZarnFrame/PlatformMsgSend.h>

#include <cstdint>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/MsgCenterI.h>

namespace Zarn::Kernel {

namespace {
constexpr std::uint32_t kFrameStateMsg = 10000011;
constexpr std::uint32_t kPopupClosedMsg = 58007015;
} // namespace

void PostFrameStateMsg(const Json::Value& body)
{
    if (auto centre = GetNormalMsgCenter(); centre != nullptr)
        centre->Notify(kFrameStateMsg, body, 0);
}

void PostPopupClosedMsg(const Json::Value& body)
{
    if (auto centre = GetNormalMsgCenter(); centre != nullptr)
        centre->Signal(kPopupClosedMsg, body, 0);
}

} // namespace Zarn::Kernel
