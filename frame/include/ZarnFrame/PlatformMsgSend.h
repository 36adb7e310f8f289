#pragma once
// Platform messages the add-in sends through the host's Normal centre. Without that centre
// nothing is sent.
//
//     Json::Value body;  body["CW"] = typeName;  body["State"] = "";  body["Opt"] = "ShowFrameCW";
//     PostFrameStateMsg(body);
#include <json/value.h>

namespace Zarn::Kernel {

// Notify(MSG_FRAME_STATE 10000011, body, 0): a content window or the pop-up frame reports its
// frame state.
void PostFrameStateMsg(const Json::Value& body);

// Signal(MSG_POPUP_CLOSED 58007015, body, 0): the pop-up frame has closed.
void PostPopupClosedMsg(const Json::Value& body);

} // namespace Zarn::Kernel
