// CMenu over the menu handles.
#include <ZarnPlatform/Afx.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Owns the CMenu objects that FromHandle hands out, one per menu handle; `mutex` guards the map.
struct Temporaries {
    std::mutex mutex;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> byHandle;
};

Temporaries& TheTemporaries()
{
    static Temporaries* temporaries = new Temporaries;
    return *temporaries;
}

// Drops the temporary object of a destroyed menu, unless it is the one destroying it.
void Forget(HMENU menu, const CMenu* destroying)
{
    std::unique_ptr<CMenu> gone;
    {
        Temporaries& t = TheTemporaries();
        std::lock_guard lock(t.mutex);
        auto found = t.byHandle.find(menu);
        // When a temporary destroys its own menu it stays in the map, because erasing it would
        // delete the object whose method is still running.
        if (found == t.byHandle.end() || found->second.get() == destroying)
            return;
        gone = std::move(found->second);
        t.byHandle.erase(found);
    }
    // `gone` is deleted on return, and ~CMenu calls DestroyMenu. With the handle cleared that call
    // does nothing, so the menu is not destroyed a second time.
    gone->m_hMenu = nullptr;
}

} // namespace

// Destroys the menu still held; call Detach first to keep it.
CMenu::~CMenu()
{
    DestroyMenu();
}

// Repeated calls for one handle return the same object. The map owns it, so callers must not
// delete it, and the pointer ends when another CMenu destroys that menu.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (menu == nullptr)
        return nullptr;
    Temporaries& t = TheTemporaries();
    std::lock_guard lock(t.mutex);
    auto& slot = t.byHandle[menu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = menu;
    }
    return slot.get();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu != nullptr || menu == nullptr)
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu()
{
    // Detaching first makes a second call, or the later destructor, find null and return FALSE.
    HMENU menu = Detach();
    if (menu == nullptr)
        return FALSE;
    // Done while the handle is still valid, so no temporary is left for a value that could be
    // issued again.
    Forget(menu, this);
    return ::DestroyMenu(menu);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The first call, without a buffer, measures the text; the second copies it. A length of 4
    // gives a 5-byte buffer with room for the NUL, cut back to the 4 bytes copied.
    int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    int copied = ::GetMenuString(m_hMenu, item, buffer.data(), length + 1, flags);
    buffer.resize(static_cast<std::size_t>(copied));
    text = CString(std::move(buffer));
    return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHandle(owner), rect);
}
