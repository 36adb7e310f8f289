// Testing::Pick: an item of a combo box or list box chosen with the mouse, as a person chooses.
#include <ZarnPlatform/Controls.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <string>

namespace Zarn::Platform::Testing {
namespace {

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

bool Reachable(HWND hwnd)
{
    for (HWND w = hwnd; w != nullptr; w = GetParent(w)) {
        if (!IsWindowVisible(w) || !IsWindowEnabled(w))
            return false;
        if ((GetWindowLong(w, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return true;
}

// Scrolls the list so row `index` is among the `rows` it shows, as its scroll bar would (the
// list tells nobody of a scroll); false when it does not get there.
bool ScrollIntoView(HWND control, UINT getTop, UINT setTop, int index, int rows)
{
    const int top = static_cast<int>(SendMessage(control, getTop, 0, 0));
    if (index >= top && index < top + rows)
        return true;
    const int wanted = index < top ? index : index - rows + 1;
    SendMessage(control, setTop, static_cast<WPARAM>(wanted), 0);
    PumpUntilIdle();
    const int now = static_cast<int>(SendMessage(control, getTop, 0, 0));
    return index >= now && index < now + rows;
}

bool PickInCombo(HWND combo, int index)
{
    RECT box{};
    GetClientRect(combo, &box);
    if (SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) == FALSE) {
        // The button at the right end opens the list.
        Click(combo, POINT{box.right - 4, box.bottom / 2});
        PumpUntilIdle();
    }
    if (SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) == FALSE)
        return false;
    RECT window{};
    GetWindowRect(combo, &window);
    HWND list = WindowFromPoint(POINT{window.left + 2, window.bottom + 2});
    if (list == nullptr || ClassOf(list) != WC_COMBOLBOX)
        return false;
    RECT client{};
    GetClientRect(list, &client);
    const int height = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    if (height <= 0)
        return false;
    const int rows = static_cast<int>(client.bottom / height);
    if (rows < 1 || !ScrollIntoView(combo, CB_GETTOPINDEX, CB_SETTOPINDEX, index, rows))
        return false;
    const int top = static_cast<int>(SendMessage(combo, CB_GETTOPINDEX, 0, 0));
    Click(list, POINT{client.right / 2, (index - top) * height + height / 2});
    PumpUntilIdle();
    return true;
}

bool PickInList(HWND list, int index)
{
    RECT client{};
    GetClientRect(list, &client);
    const int height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    if (height <= 0)
        return false;
    const int rows = static_cast<int>(client.bottom / height);
    if (rows < 1 || !ScrollIntoView(list, LB_GETTOPINDEX, LB_SETTOPINDEX, index, rows))
        return false;
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    Click(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    PumpUntilIdle();
    return true;
}

} // namespace

PickResult Pick(HWND control, int index)
{
    const std::string kind = ClassOf(control);
    const bool combo = kind == WC_COMBOBOX;
    if (!combo && kind != WC_LISTBOX)
        return PickResult::NotAList;
    const LRESULT count = SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count)
        return PickResult::NoSuchItem;
    // As under a hand: nothing happens in a control a person cannot reach.
    if (!Reachable(control))
        return PickResult::Unreachable;
    return (combo ? PickInCombo(control, index) : PickInList(control, index)) ? PickResult::Picked
                                                                                 : PickResult::Unreachable;
}

} // namespace Zarn::Platform::Testing
