/*
 * Sends two frame events to the normal message centre, frame state through Notify and popup
 * closing through Signal, and drops them when no centre exists.
 */
#include <ZarnFrame/PlatformMsgSend.h>

#include <ZarnFrame/ServiceAccess.h>
#include <ZarnInterface/MsgCenterI.h>

namespace Zarn::Kernel {

void PostFrameStateMsg(const Json::Value& body)
{
    if (auto centre = GetNormalMsgCenter(); centre != nullptr)
        centre->Notify(MSG_FRAME_STATE, body, 0);
}

void PostPopupClosedMsg(const Json::Value& body)
{
    if (auto centre = GetNormalMsgCenter(); centre != nullptr)
        centre->Signal(MSG_POPUP_CLOSED, body, 0);
}

} // namespace Zarn::Kernel
