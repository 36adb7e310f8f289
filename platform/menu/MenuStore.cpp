// Menu handles and their items.
#include "MenuStore.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Zarn::Platform::Menus {
namespace {

// Keeps the menus of the process in one table from handle to item list and builds the Win32 menu
// calls on top of it. Most calls hand a small action to WithMenu or WithItem, which take the lock,
// look the handle up and run the action on the live items. When the lookup fails the action does
// not run, and the caller returns the failure value it set beforehand. The mutex is recursive
// because an action may call back into the store, as GetMenuState does. References to items hold
// only inside an action, so longer work needs a Snapshot.
struct Store {
    std::recursive_mutex mutex;
    std::unordered_map<std::uintptr_t, std::vector<Item>> menus;
    // Menu handles start well above control ids, which travel in the same HMENU parameter.
    std::uintptr_t next = 0x10000;
};

Store& TheStore()
{
    // Allocated once and never deleted, so menu calls made during static destruction at exit still
    // find a live table.
    static Store* store = new Store;
    return *store;
}

std::uintptr_t Key(HMENU menu)
{
    return reinterpret_cast<std::uintptr_t>(menu);
}

// A handle is a counter value, not a pointer, so it must not be dereferenced. The counter only
// goes up, so a stale handle does not turn into a later menu.
HMENU NewMenu()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::uintptr_t key = store.next++;
    // operator[] adds the empty list; without this entry IsMenu would deny the new handle.
    store.menus[key];
    return reinterpret_cast<HMENU>(key);
}

Item MakeItem(UINT flags, UINT_PTR idOrSubMenu, LPCSTR text)
{
    Item item;
    // Lookup bits such as MF_BYPOSITION are masked out, so they cannot end up in the stored state.
    item.flags = flags & (MF_SEPARATOR | MF_POPUP | MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_DEFAULT |
        MF_MENUBREAK | MF_MENUBARBREAK | MF_HILITE);
    item.id = idOrSubMenu;
    // With MF_BITMAP the parameter carries a bitmap handle, which must not be read as a string.
    if (text != nullptr && (flags & (MF_SEPARATOR | MF_BITMAP)) == 0)
        item.text = text;
    return item;
}

// Scans a whole level before entering sub-menus, so an id in this menu wins over the same id in a
// sub-menu listed earlier. The caller must hold the lock.
bool FindByCommand(std::vector<Item>& items, UINT id, const std::function<void(Item&)>& action, int depth)
{
    Store& store = TheStore();
    for (Item& item : items) {
        if (!item.IsPopup() && !item.IsSeparator() && item.id == id) {
            action(item);
            return true;
        }
    }
    // Ends the search when a menu contains itself through its sub-menus. Lists down to depth 17
    // are scanned, but that last level is not descended from.
    if (depth > 16)
        return false;
    for (Item& item : items) {
        if (!item.IsPopup())
            continue;
        auto sub = store.menus.find(item.id);
        if (sub != store.menus.end() && FindByCommand(sub->second, id, action, depth + 1))
            return true;
    }
    return false;
}

bool Destroy(HMENU menu, int depth)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.menus.find(Key(menu));
    if (found == store.menus.end())
        return false;
    // The items are moved out and the entry erased before the recursion, so a menu reached again
    // through a cycle is no longer found and the descent stops there.
    std::vector<Item> items = std::move(found->second);
    store.menus.erase(found);
    if (depth < 16) {
        for (const Item& item : items) {
            if (item.IsPopup())
                Destroy(item.SubMenu(), depth + 1);
        }
    }
    return true;
}

} // namespace

bool WithMenu(HMENU menu, const std::function<void(std::vector<Item>&)>& action)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.menus.find(Key(menu));
    if (found == store.menus.end())
        return false;
    action(found->second);
    return true;
}

// By position this reaches the menu's own items, popups and separators included; by command both
// of those are skipped and sub-menus are searched too.
bool WithItem(HMENU menu, UINT item, UINT flags, const std::function<void(Item&)>& action)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.menus.find(Key(menu));
    if (found == store.menus.end())
        return false;
    std::vector<Item>& items = found->second;
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= items.size())
            return false;
        action(items[item]);
        return true;
    }
    return FindByCommand(items, item, action, 0);
}

std::vector<Item> Snapshot(HMENU menu)
{
    std::vector<Item> copy;
    WithMenu(menu, [&copy](std::vector<Item>& items) { copy = items; });
    return copy;
}

} // namespace Zarn::Platform::Menus

using namespace Zarn::Platform::Menus;

HMENU CreateMenu()
{
    return NewMenu();
}

HMENU CreatePopupMenu()
{
    return NewMenu();
}

BOOL DestroyMenu(HMENU menu)
{
    return Destroy(menu, 0) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu)
{
    return WithMenu(menu, [](std::vector<Item>&) {}) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text)
{
    return WithMenu(menu, [&](std::vector<Item>& items) { items.push_back(MakeItem(flags, idOrSubMenu, text)); }) ? TRUE : FALSE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text)
{
    Item added = MakeItem(flags, idOrSubMenu, text);
    if ((flags & MF_BYPOSITION) != 0) {
        return WithMenu(menu, [&](std::vector<Item>& items) {
            // A position past the end appends: with 3 items, position 7 becomes 3.
            std::size_t at = position >= items.size() ? items.size() : position;
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), added);
        }) ? TRUE : FALSE;
    }
    bool inserted = false;
    WithMenu(menu, [&](std::vector<Item>& items) {
        // By command just this menu's own list is searched, unlike WithItem, and the new item goes
        // in front of the first match. The loop must stop after the insert, which shifts the
        // items.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].IsPopup() && items[i].id == position) {
                items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), added);
                inserted = true;
                return;
            }
        }
    });
    return inserted ? TRUE : FALSE;
}

// Overwrites the whole item, so a check mark or grayed state is lost unless `flags` carries it
// again.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text)
{
    Item replacement = MakeItem(flags, idOrSubMenu, text);
    return WithItem(menu, position, flags, [&](Item& item) { item = replacement; }) ? TRUE : FALSE;
}

namespace {

BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroySub)
{
    HMENU sub = nullptr;
    bool removed = false;
    WithMenu(menu, [&](std::vector<Item>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            bool match = (flags & MF_BYPOSITION) != 0 ? i == position : (!items[i].IsPopup() && items[i].id == position);
            if (match) {
                // Read before the erase, which destroys the item.
                sub = items[i].SubMenu();
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                return;
            }
        }
    });
    // Destroyed after WithMenu has returned, so no list disappears while the action is still
    // working on it. RemoveMenu skips this step and leaves the sub-menu's handle valid.
    if (removed && destroySub && sub != nullptr)
        DestroyMenu(sub);
    return removed ? TRUE : FALSE;
}

} // namespace

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return Remove(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return Remove(menu, position, flags, true);
}

// Returns the earlier MF_CHECKED bit: 0 means the item was unchecked, -1 that there is no such
// item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    DWORD previous = static_cast<DWORD>(-1);
    WithItem(menu, item, flags, [&](Item& target) {
        previous = target.flags & MF_CHECKED;
        target.flags = (target.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    });
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    BOOL previous = -1;
    WithItem(menu, item, flags, [&](Item& target) {
        previous = static_cast<BOOL>(target.flags & (MF_GRAYED | MF_DISABLED));
        // Both bits are replaced together, so flags with neither of them enable the item.
        target.flags = (target.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    });
    return previous;
}

// With first 10, last 12 and check 11, items 10 and 12 lose their mark, 11 gains it and 20 is
// untouched. A `check` outside the range clears the range and returns FALSE.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    bool found = false;
    WithMenu(menu, [&](std::vector<Item>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            UINT key = (flags & MF_BYPOSITION) != 0 ? static_cast<UINT>(i) : static_cast<UINT>(items[i].id);
            if (items[i].IsPopup() || items[i].IsSeparator() || key < first || key > last)
                continue;
            bool on = key == check;
            found = found || on;
            items[i].flags = on ? (items[i].flags | MF_CHECKED) : (items[i].flags & ~MF_CHECKED);
        }
    });
    return found ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    bool found = false;
    WithMenu(menu, [&](std::vector<Item>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An item of -1 matches nothing, so the loop takes MF_DEFAULT off the whole menu, and
            // that counts as success.
            bool match = item != static_cast<UINT>(-1) &&
                (byPosition != 0 ? i == item : (!items[i].IsPopup() && items[i].id == item));
            found = found || match;
            items[i].flags = match ? (items[i].flags | MF_DEFAULT) : (items[i].flags & ~MF_DEFAULT);
        }
    });
    return found || item == static_cast<UINT>(-1) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu)
{
    int count = -1;
    WithMenu(menu, [&](std::vector<Item>& items) { count = static_cast<int>(items.size()); });
    return count;
}

// Gives -1 for a popup or a bad position and 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position)
{
    UINT id = static_cast<UINT>(-1);
    if (position < 0)
        return id;
    WithItem(menu, static_cast<UINT>(position), MF_BYPOSITION, [&](Item& item) {
        if (!item.IsPopup())
            id = item.IsSeparator() ? 0 : static_cast<UINT>(item.id);
    });
    return id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    UINT state = static_cast<UINT>(-1);
    WithItem(menu, item, flags, [&](Item& target) {
        state = target.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT | MF_HILITE);
        if (target.IsPopup()) {
            int count = GetMenuItemCount(target.SubMenu());
            // The size of the sub-menu goes above the low byte: 3 items add 0x300. A destroyed
            // sub-menu counts as -1, which max turns into 0 before it could set the high bits.
            state |= static_cast<UINT>(std::max(count, 0)) << 8;
        }
    });
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT flags)
{
    std::string text;
    if (!WithItem(menu, item, flags, [&](Item& target) { text = target.text; }))
        return 0;
    if (buffer == nullptr || bufferSize <= 0)
        return static_cast<int>(text.size());
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    // text[count] is the first byte cut off; while it is a UTF-8 continuation byte, the cut moves
    // back. For the bytes 61 C3 A9 and a buffer of 3, count goes from 2 to 1 and just the "a" is
    // copied.
    while (count > 0 && count < text.size() && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
        --count;
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    HMENU sub = nullptr;
    if (position >= 0)
        WithItem(menu, static_cast<UINT>(position), MF_BYPOSITION, [&](Item& item) { sub = item.SubMenu(); });
    return sub;
}
