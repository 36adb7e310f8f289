#pragma once
// Centre messages the control library's order-panel base subscribes beyond the engine's own
// (ZRXEngineI.h) and routes to its hooks (kvctrls/README.md). A host sends them when the thing
// named changes; the data of each is given here.
#include <cstdint>

namespace Zarn::Interface {

// Normal centre.
inline constexpr std::uint32_t MSG_USER_CFG_CHANGED = 58007010;      // null: user settings changed
inline constexpr std::uint32_t MSG_GLOBAL_CFG_CHANGED = 58007011;    // null: global options changed
inline constexpr std::uint32_t MSG_NO_CONFIRM_CHANGED_ID = 58007014; // null: "下单无需确认" toggled
inline constexpr std::uint32_t MSG_CONTRACT_LIST_CHANGED = 58007050; // null: the contract catalogue changed
inline constexpr std::uint32_t MSG_CLOSE_TRADE_WINDOWS_ID = 58007063; // null
inline constexpr std::uint32_t MSG_POSITION_ROW_CHOSEN = 58007074;   // the position row the user picked in a list

} // namespace Zarn::Interface
