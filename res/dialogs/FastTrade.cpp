// The fast order panel (快感下单): a child dialog that the tab host creates as one of its pages.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// Describes the panel as a control table, a template around it and a registration object that
// takes the template's address. Several controls start hidden, and three buttons share one
// rectangle, so the table is a starting state that run-time code turns into the visible panel.
// Code reaches the controls by id, which ties the ids here to the panel's handlers while the
// positions can change. SS_RIGHT in this first style puts the captions against their boxes: a
// caption at x 6 with width 16 ends at 22, three units before the box at 25.
constexpr DWORD kCaption = WS_VISIBLE | SS_RIGHT;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// A list of this style takes no typed text, so its value is an entry already added or no selection
// at all; code reading it has to handle the empty case.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// The boxes made at run time take these places; the placeholders themselves stay hidden.
constexpr DWORD kPlace = ES_AUTOHSCROLL;
// Quantity labels answer a double-click.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOTIFY;

// The close buttons 3006, 4019 and 4020 share the rectangle 156, 62, 34 by 15 and are all created
// visible, so run-time code decides which one the user sees, and a move must be applied to all
// three. The stacked side buttons match the tall trade buttons: 62 + 15 leaves a gap of 2 before
// 79, and 79 + 15 = 94 = 62 + 32. The four 可开 labels sit in two pairs, above and below the trade
// buttons, under separate ids, so code that updates one pair leaves the other unchanged. The
// buttons 4021 to 4025 start at y 159 or 160, below the template height of 134.
constexpr DialogItemTemplate kItems4026[] = {
    {.id = 1605, .className = "STATIC", .text = "合约", .style = kCaption, .x = 6, .y = 6, .cx = 16, .cy = 8},
    {.id = 1708, .className = "STATIC", .text = "数量", .style = kCaption, .x = 6, .y = 23, .cx = 16, .cy = 8},
    {.id = 1801, .className = "STATIC", .text = "价格", .style = kCaption, .x = 6, .y = 40, .cx = 16, .cy = 8},
    {.id = 1609, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     .x = 25, .y = 4, .cx = 75, .cy = 30},
    {.id = 2003, .className = "BUTTON", .style = kPush, .x = 104, .y = 4, .cx = 13, .cy = 13},
    {.id = 1704, .className = "COMBOBOX", .style = kList, .x = 155, .y = 5, .cx = 35, .cy = 30},
    {.id = 1709, .className = "EDIT", .style = kPlace | WS_GROUP, .x = 25, .y = 21, .cx = 75, .cy = 12},
    {.id = 1705, .className = "COMBOBOX", .style = kList, .x = 104, .y = 21, .cx = 35, .cy = 30},
    {.id = 2509, .className = "BUTTON", .text = "云条件单", .style = kPush, .x = 155, .y = 21, .cx = 35, .cy = 12},
    {.id = 1802, .className = "EDIT", .style = kPlace, .x = 25, .y = 38, .cx = 75, .cy = 12},
    {.id = 1810, .className = "STATIC", .text = "保护价", .style = kCaption, .x = 104, .y = 40, .cx = 23, .cy = 8},
    {.id = 1806, .className = "EDIT", .style = kPlace, .x = 130, .y = 38, .cx = 60, .cy = 12},
    {.id = 1808, .className = "STATIC", .text = "可开", .style = kLabel, .x = 41, .y = 53, .cx = 57, .cy = 8},
    {.id = 1902, .className = "STATIC", .text = "可开", .style = kLabel, .x = 97, .y = 53, .cx = 57, .cy = 8},
    {.id = 1901, .className = "BUTTON", .text = "买开", .style = kPush, .x = 42, .y = 62, .cx = 55, .cy = 32},
    {.id = 1807, .className = "BUTTON", .text = "卖开", .style = kPush, .x = 99, .y = 62, .cx = 55, .cy = 32},
    {.id = 3007, .className = "BUTTON", .text = "全平", .style = kPush, .x = 6, .y = 62, .cx = 34, .cy = 15},
    {.id = 3003, .className = "BUTTON", .text = "全撤", .style = kPush, .x = 6, .y = 79, .cx = 34, .cy = 15},
    {.id = 3006, .className = "BUTTON", .text = "平仓", .style = kPush, .x = 156, .y = 62, .cx = 34, .cy = 15},
    {.id = 4019, .className = "BUTTON", .text = "平空", .style = kPush, .x = 156, .y = 62, .cx = 34, .cy = 15},
    {.id = 4020, .className = "BUTTON", .text = "平多", .style = kPush, .x = 156, .y = 62, .cx = 34, .cy = 15},
    {.id = 3008, .className = "BUTTON", .text = "反手", .style = kPush, .x = 156, .y = 79, .cx = 34, .cy = 15},
    {.id = 1809, .className = "STATIC", .text = "可开", .style = kLabel, .x = 42, .y = 96, .cx = 57, .cy = 8},
    {.id = 1903, .className = "STATIC", .text = "可开", .style = kLabel, .x = 99, .y = 96, .cx = 57, .cy = 8},
    {.id = 1803, .className = "BUTTON", .text = "查可开", .style = kPush, .x = 116, .y = 106, .cx = 25, .cy = 12},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 145, .y = 106, .cx = 20, .cy = 12},
    {.id = 1805, .className = "BUTTON", .text = "询价", .style = kPush, .x = 168, .y = 106, .cx = 20, .cy = 12},
    {.id = 3106, .className = "STATIC", .style = WS_VISIBLE | SS_LEFT, .x = 6, .y = 110, .cx = 107, .cy = 8},
    // Shown or hidden by the panel as the commission display is switched on or off.
    {.id = 3112, .className = "STATIC", .text = "开仓手续费：", .style = SS_LEFT, .x = 6, .y = 121, .cx = 224, .cy = 8},
    // Quick quantities: kept for host layouts; the panel never shows them.
    {.id = 4021, .className = "BUTTON", .text = "1", .style = BS_PUSHBUTTON, .x = 6, .y = 159, .cx = 20, .cy = 12},
    {.id = 4022, .className = "BUTTON", .text = "3", .style = BS_PUSHBUTTON, .x = 30, .y = 159, .cx = 20, .cy = 12},
    {.id = 4023, .className = "BUTTON", .text = "5", .style = BS_PUSHBUTTON, .x = 54, .y = 159, .cx = 20, .cy = 12},
    {.id = 4024, .className = "BUTTON", .text = "10", .style = BS_PUSHBUTTON, .x = 78, .y = 160, .cx = 20, .cy = 12},
    {.id = 4025, .className = "BUTTON", .text = "50", .style = BS_PUSHBUTTON, .x = 102, .y = 160, .cx = 20, .cy = 12},
};

// WS_CHILD makes the panel depend on a parent at creation, and the missing WS_VISIBLE leaves
// showing it to the parent's page switching. The height covers the hidden commission line, which
// ends at 121 + 8 = 129 of 134, so switching that line on needs no resize.
constexpr DialogTemplate k4026{.id = 4026,
                               .style = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 236,
                               .cy = 134,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems4026};

// The object is not named again in this file; its construction is what passes the template on, so
// it must stay although it looks unused.
const TemplateRegistration kRegistration{&k4026};

} // namespace
