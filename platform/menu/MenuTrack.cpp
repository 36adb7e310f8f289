// TrackPopupMenu: the menu window and its modal loop, offered first to the automation answerer.
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../controls/ControlSupport.h"
#include "MenuStore.h"

#include <algorithm>
#include <string>

namespace Zarn::Platform::Menus {
namespace {

using Controls::FillSolid;
using Controls::Scaled;

// Shows a popup menu and runs it until a command is picked or the menu is dismissed. TrackMenu
// copies the items into a Track on its own stack and passes its address to the menu window, which
// keeps it in extra slot 0. The window procedure handles the mouse and RunLoop the keys; both
// change the same Track, where `done` ends the loop and `command` holds the result. Since the
// window points into that stack frame, it has to be destroyed before TrackMenu returns.
struct Track {
    HMENU menu = nullptr;
    std::vector<Item> items;
    // -1 while no row is highlighted. It may rest on a disabled or popup row, which Choose then
    // refuses.
    int hot = -1;
    bool done = false;
    // Stays 0 when the menu is dismissed without a choice.
    UINT command = 0;
};

// Null until WM_NCCREATE has stored the pointer.
Track* TrackOf(HWND window)
{
    return reinterpret_cast<Track*>(GetWindowLongPtr(window, 0));
}

// RowAt, Paint and MenuSize all add up these heights from the top, so they agree on where a row
// lies only as long as they share this function.
int RowHeight(const Item& item)
{
    return item.IsSeparator() ? Scaled(7) : Scaled(22);
}

// Returns the row index, -1 inside the client area but below the last row, and -2 outside it. If
// scaling changes nothing, rows of 22, 7 and 22 put y = 25 in row 1, which covers 22 to 28.
int RowAt(const Track& track, POINT point, const RECT& client)
{
    if (!PtInRect(&client, point))
        return -2;
    int y = 0;
    for (std::size_t i = 0; i < track.items.size(); ++i) {
        int height = RowHeight(track.items[i]);
        if (point.y >= y && point.y < y + height)
            return static_cast<int>(i);
        y += height;
    }
    return -1;
}

bool Choosable(const Item& item)
{
    return !item.IsSeparator() && !item.IsPopup() && item.IsEnabled();
}

// Ignores the negative results of RowAt and rows that cannot be chosen, so callers pass a row
// unchecked and the menu stays open after a click on a disabled item.
void Choose(Track& track, int row)
{
    if (row < 0 || row >= static_cast<int>(track.items.size()) || !Choosable(track.items[static_cast<std::size_t>(row)]))
        return;
    track.command = static_cast<UINT>(track.items[static_cast<std::size_t>(row)].id);
    track.done = true;
}

void Paint(HWND window, Track& track)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(window, &client);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    FillSolid(dc, client, GetSysColor(COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    int y = 0;
    for (std::size_t i = 0; i < track.items.size(); ++i) {
        const Item& item = track.items[i];
        int height = RowHeight(item);
        RECT row{client.left, y, client.right, y + height};
        y += height;
        if (item.IsSeparator()) {
            int middle = (row.top + row.bottom) / 2;
            FillSolid(dc, {row.left + Scaled(2), middle, row.right - Scaled(2), middle + 1}, GetSysColor(COLOR_BTNSHADOW));
            continue;
        }
        bool hot = static_cast<int>(i) == track.hot;
        if (hot)
            FillSolid(dc, row, GetSysColor(COLOR_HIGHLIGHT));
        // Disabled is tested before hot, so a grayed item keeps its gray text even under the
        // highlight.
        SetTextColor(dc, !item.IsEnabled() ? GetSysColor(COLOR_GRAYTEXT) : hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT));
        if ((item.flags & MF_CHECKED) != 0) {
            RECT mark{row.left, row.top, row.left + Scaled(20), row.bottom};
            DrawText(dc, "\xE2\x9C\x93", -1, &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        // The 22 on the left clears the check mark column of 20; together with the 8 on the right
        // it fits in the 40 that MenuSize adds to the text width.
        RECT text{row.left + Scaled(22), row.top, row.right - Scaled(8), row.bottom};
        // Without DT_NOPREFIX an ampersand in the text marks the mnemonic letter instead of being
        // drawn.
        DrawText(dc, item.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // The old font goes back before EndPaint, so the DC is not handed back with this one selected.
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

void MoveHot(Track& track, int direction)
{
    int count = static_cast<int>(track.items.size());
    for (int step = 1; step <= count; ++step) {
        // Wraps at both ends; count * 2 keeps the sum from going negative. With 3 rows and hot 0,
        // moving up gives (0 - 1 + 6) % 3 = 2. With nothing hot, down starts at row 0 and up at
        // the last row. An empty menu does not enter the loop, so there is no division by zero.
        int row = ((track.hot < 0 ? (direction > 0 ? -1 : 0) : track.hot) + direction * step + count * 2) % count;
        if (!track.items[static_cast<std::size_t>(row)].IsSeparator()) {
            track.hot = row;
            return;
        }
    }
}

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The address of the Track arrives as the creation parameter. Messages that come before it
        // is stored go to DefWindowProc.
        SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProc(window, message, wParam, lParam);
    }
    Track* track = TrackOf(window);
    if (track == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    RECT client{};
    GetClientRect(window, &client);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEACTIVATE:
        // Keeps a click from activating the menu, so the owner stays the active window.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        int row = RowAt(*track, point, client);
        // Moving off the rows leaves the last highlight in place.
        if (row >= 0 && row != track->hot) {
            track->hot = row;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // Capture brings presses from outside the window here too, and such a press closes the
        // menu. A release outside does not, because Choose ignores -2.
        if (RowAt(*track, point, client) == -2)
            track->done = true;
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        Choose(*track, RowAt(*track, point, client));
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window)
            track->done = true;
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would only add flicker.
        return 1;
    case WM_PAINT:
        Paint(window, *track);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

void EnsureMenuClass()
{
    WNDCLASS existing{};
    // The class is registered on first use and found here afterwards.
    if (GetClassInfo(nullptr, WC_MENU, &existing) != 0)
        return;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = MenuWindowProc;
    // Room for the Track pointer in slot 0.
    wc.cbWndExtra = static_cast<int>(sizeof(void*));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_MENU;
    RegisterClass(&wc);
}

// Measures with the font Paint uses. Unscaled, two items around a separator give 22 + 7 + 22 = 51,
// plus 2 for the border.
SIZE MenuSize(const std::vector<Item>& items)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int width = Scaled(80);
    int height = 0;
    for (const Item& item : items) {
        height += RowHeight(item);
        if (!item.IsSeparator())
            width = std::max<int>(width, Controls::TextSize(dc, item.text).cx + Scaled(40));
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {width + 2, height + 2};
}

// With x = 100 and a width of 80, centering gives 60 and right alignment 20; without an alignment
// flag the point is the top left corner.
POINT Place(UINT flags, int x, int y, SIZE size)
{
    if ((flags & TPM_CENTERALIGN) != 0)
        x -= size.cx / 2;
    else if ((flags & TPM_RIGHTALIGN) != 0)
        x -= size.cx;
    if ((flags & TPM_VCENTERALIGN) != 0)
        y -= size.cy / 2;
    else if ((flags & TPM_BOTTOMALIGN) != 0)
        y -= size.cy;
    return {x, y};
}

std::string ItemLines(const std::vector<Item>& items)
{
    std::string lines;
    for (const Item& item : items) {
        if (item.IsSeparator() || item.IsPopup())
            continue;
        lines += std::to_string(item.id) + "\t" + item.text + "\n";
    }
    return lines;
}

// The loop of a shown menu: the menu window holds the mouse, keys come to the loop, every
// other message is dispatched as usual.
void RunLoop(HWND window, Track& track)
{
    SetCapture(window);
    // A dispatched message may destroy the window, so it is checked again on each round.
    while (!track.done && IsWindow(window)) {
        MSG msg{};
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT was meant for the outer loop as well, so it is posted again before this one
            // ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        // Keys are taken whichever window they are addressed to, since the menu is shown without
        // activation. They are not dispatched, so the owner does not act on them too.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            switch (msg.wParam) {
            case VK_UP: MoveHot(track, -1); break;
            case VK_DOWN: MoveHot(track, 1); break;
            case VK_RETURN: Choose(track, track.hot); break;
            case VK_ESCAPE:
            case VK_MENU: track.done = true; break;
            default: break;
            }
            InvalidateRect(window, nullptr, TRUE);
            continue;
        }
        if (msg.message == WM_CHAR || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Another window may have taken the capture meanwhile, and that one must keep it.
    if (GetCapture() == window)
        ReleaseCapture();
}

bool IsChoosableCommand(const std::vector<Item>& items, UINT command)
{
    return std::any_of(items.begin(), items.end(), [command](const Item& item) { return Choosable(item) && item.id == command; });
}

} // namespace

UINT TrackMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    if (!IsMenu(menu) || owner == nullptr || !IsWindow(owner))
        return 0;
    if ((flags & TPM_NONOTIFY) == 0) {
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    }
    Track track;
    track.menu = menu;
    // Taken after WM_INITMENUPOPUP, in which the owner may still fill or update the menu. Later
    // changes to the menu do not reach the rows on show.
    track.items = Snapshot(menu);
    if (track.items.empty())
        return 0;

    EnsureMenuClass();
    SIZE size = MenuSize(track.items);
    POINT at = Place(flags, x, y, size);
    HWND window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_MENU, "", WS_POPUP | WS_BORDER,
        at.x, at.y, size.cx, size.cy, owner, nullptr, nullptr, &track);
    if (window != nullptr)
        ShowWindow(window, SW_SHOWNOACTIVATE);

    Testing::ModalInfo info;
    info.kind = Testing::ModalKind::Menu;
    info.text = ItemLines(track.items);
    info.owner = owner;
    info.window = window;
    // The offer is made even when the window could not be created; without an answer the result is
    // then 0.
    Testing::ModalOffer offer = Testing::OfferModal(info);
    if (offer.answer.has_value()) {
        // An answer can only pick what a person could: an enabled command of this menu.
        UINT answer = static_cast<UINT>(*offer.answer);
        track.command = IsChoosableCommand(track.items, answer) ? answer : 0;
        track.done = true;
    } else if (window != nullptr) {
        RunLoop(window, track);
    }
    Testing::FinishModal(offer.ticket, static_cast<INT_PTR>(track.command));
    if (window != nullptr && IsWindow(window))
        DestroyWindow(window);
    // The owner may have been destroyed while the loop ran.
    if ((flags & TPM_NONOTIFY) == 0 && IsWindow(owner))
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    return track.command;
}

} // namespace Zarn::Platform::Menus

// With TPM_RETURNCMD the result is the command, 0 if none was picked. Otherwise a pick is posted
// as WM_COMMAND, to be handled after this call, and TRUE is returned even if nothing was picked.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!IsMenu(menu) || owner == nullptr || !IsWindow(owner))
        return FALSE;
    UINT command = Zarn::Platform::Menus::TrackMenu(menu, flags, x, y, owner);
    if ((flags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(command);
    if (command != 0)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*)
{
    return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

// Finds the menu through the capture that RunLoop gave to its window. Setting `done` does not
// close the window here; the loop sees it on its next check.
BOOL EndMenu()
{
    HWND capture = GetCapture();
    char name[16] = {};
    if (capture == nullptr || GetClassName(capture, name, sizeof name) == 0 || std::string(name) != WC_MENU)
        return FALSE;
    if (auto* track = reinterpret_cast<Zarn::Platform::Menus::Track*>(GetWindowLongPtr(capture, 0)))
        track->done = true;
    return TRUE;
}

namespace Zarn::Platform {

// The class is checked before the cast, because slot 0 of another class's window can hold
// something else.
HMENU MenuOfWindow(HWND menuWindow)
{
    char name[16] = {};
    if (menuWindow == nullptr || GetClassName(menuWindow, name, sizeof name) == 0 || std::string(name) != WC_MENU)
        return nullptr;
    auto* track = reinterpret_cast<Menus::Track*>(GetWindowLongPtr(menuWindow, 0));
    return track != nullptr ? track->menu : nullptr;
}

} // namespace Zarn::Platform
