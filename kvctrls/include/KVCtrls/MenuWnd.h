#pragma once
// The library's pop-up menu. Items are added with an id, a text, a kind (0 item, 2 separator)
// and a check mark; PopupMenu shows the menu at a screen point and, when the user picks an
// item, calls the command callback with the owner and the item's id.
//
//     m_menu.SetMenuEvent(nullptr, [](HWND owner, int id) { ::PostMessage(owner, 40151, id, 0); }, nullptr);
//     m_menu.AddMenu(103, "下单无需确认", 0, noConfirm, 0, 0, -1);
//     m_menu.PopupMenu(pt.x, pt.y, m_hWnd);
#include <functional>
#include <string>
#include <vector>

#include <ZarnInterface/WinTypes.h>

class CMenuWnd {
public:
    struct RunMode {
        int id = 0;
        bool checked = false;
        bool enabled = true;
    };
    using QueryFn = std::function<void(RunMode* mode)>;
    using CommandFn = std::function<void(HWND owner, int id)>;
    using OptionFn = std::function<void(int id)>;

    explicit CMenuWnd(int style = 0);
    ~CMenuWnd();

    static bool RegisterMenuWindowClass();
    void SetMenuEvent(QueryFn query, CommandFn command, OptionFn option);
    void AddMenu(int id, const std::string& text, int kind, bool checked, int reserved, std::intptr_t data,
                 int position);
    void RemoveAll();
    void SetMenuMode(int mode);
    // Shows the menu; returns the id picked, 0 when none.
    int PopupMenu(int x, int y, HWND owner);
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    struct Item {
        int id;
        std::string text;
        int kind;
        bool checked;
        std::intptr_t data;
    };
    std::vector<Item> m_items;
    QueryFn m_query;
    CommandFn m_command;
    OptionFn m_option;
    int m_mode = 0;
};
