/*
 * Collects menu items and shows them as a native pop-up menu. Callers store callbacks with
 * SetMenuEvent and items with AddMenu, then call PopupMenu, which builds a fresh menu from the
 * list, waits for a choice, reports it to the command callback and returns its id. The items stay
 * in the list until RemoveAll, so the same menu can be shown again.
 */
#include <KVCtrls/MenuWnd.h>

#include <ZarnPlatform/Afx.h>

CMenuWnd::CMenuWnd(int) {}

CMenuWnd::~CMenuWnd() = default;

bool CMenuWnd::RegisterMenuWindowClass()
{
    // The menu is the window system's pop-up menu; there is no class of its own to register.
    return true;
}

void CMenuWnd::SetMenuEvent(QueryFn query, CommandFn command, OptionFn option)
{
    m_query = std::move(query);
    m_command = std::move(command);
    m_option = std::move(option);
}

void CMenuWnd::AddMenu(int id, const std::string& text, int kind, bool checked, int, std::intptr_t data, int position)
{
    Item item{id, text, kind, checked, data};
    // A negative position, or one at or past the end, appends; with 3 items, position 1 inserts
    // before the second.
    if (position < 0 || position >= Count())
        m_items.push_back(item);
    else
        m_items.insert(m_items.begin() + position, item);
}

void CMenuWnd::RemoveAll()
{
    m_items.clear();
}

void CMenuWnd::SetMenuMode(int mode)
{
    m_mode = mode;
}

int CMenuWnd::PopupMenu(int x, int y, HWND owner)
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return 0;
    for (const Item& item : m_items) {
        if (item.kind == 2) {
            ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The owner may say, as the menu opens, whether an item is checked or available.
        RunMode state{item.id, item.checked, true};
        // The query changes only this local copy, so its answer lasts for one showing and the
        // stored check mark stays as added.
        if (m_query)
            m_query(&state);
        UINT flags = MF_STRING | (state.checked ? MF_CHECKED : MF_UNCHECKED) | (state.enabled ? MF_ENABLED : MF_GRAYED);
        ::AppendMenu(menu, flags, static_cast<UINT_PTR>(item.id), item.text.c_str());
    }
    // TPM_RETURNCMD makes the call return the chosen id. It returns 0 when the menu is dismissed,
    // so the command callback is not run for an item whose id is 0.
    const int picked = static_cast<int>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, x, y, 0, owner, nullptr));
    ::DestroyMenu(menu);
    if (picked != 0 && m_command)
        m_command(owner, picked);
    return picked;
}
