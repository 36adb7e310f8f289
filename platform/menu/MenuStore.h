#pragma once
// The menus of the process: items with their states, found by command or by position.
#include <ZarnPlatform/Menu.h>

#include <functional>
#include <string>
#include <vector>

namespace Zarn::Platform::Menus {

struct Item {
    UINT flags = 0;          // MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_DEFAULT
    UINT_PTR id = 0;         // command id, or the sub-menu of an MF_POPUP item
    std::string text;

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsEnabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
    HMENU SubMenu() const { return IsPopup() ? reinterpret_cast<HMENU>(id) : nullptr; }
};

// Runs `action` on the menu under the store's lock; false when the handle is not a menu.
bool WithMenu(HMENU menu, const std::function<void(std::vector<Item>&)>& action);
// Runs `action` on the item `item` names (MF_BYPOSITION or by command, searching sub-menus);
// false when there is none.
bool WithItem(HMENU menu, UINT item, UINT flags, const std::function<void(Item&)>& action);
// A copy of the items, for drawing and tracking outside the lock.
std::vector<Item> Snapshot(HMENU menu);

} // namespace Zarn::Platform::Menus
