#pragma once
// Platform messages the add-in sends through the host's Normal centre. Without that centre
// nothing is sent.
//
//     Json::Value body;  body["CW"] = typeName;  body["State"] = "";  body["Opt"] = "ShowFrameCW";
//     PostFrameStateMsg(body);
#include <cstdint>

#include <json/value.h>

// A content window's or the pop-up frame's frame state: {"CW", "State", "Opt"}.
inline constexpr std::uint32_t MSG_FRAME_STATE = 10000011;
// The pop-up frame has closed: {"Action": "Expand"}.
inline constexpr std::uint32_t MSG_POPUP_CLOSED = 58007015;

namespace Zarn::Kernel {

// Notify(MSG_FRAME_STATE, body, 0).
void PostFrameStateMsg(const Json::Value& body);

// Signal(MSG_POPUP_CLOSED, body, 0).
void PostPopupClosedMsg(const Json::Value& body);

} // namespace Zarn::Kernel
