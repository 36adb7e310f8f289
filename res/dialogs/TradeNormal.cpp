// The traditional order panel (传统下单): a child dialog that the tab host, the pop-up frame,
// the panel-wrapping content window and the docked-panel registry create.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// SS_RIGHT pushes a caption's text towards the box it names: captions start at x 6 and are 16
// wide, so the text ends at 22, three units short of the boxes that start at 25.
constexpr DWORD kCaption = WS_VISIBLE | SS_RIGHT;
// An auto radio button clears the others of its group by itself, and a group runs from one
// WS_GROUP control to the next. WS_GROUP is therefore left out here and added just by the button
// that opens a group.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// CBS_SORT orders entries by their text, so an entry's index need not match the order in which it
// was added.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;

// Array order is also tab order, and it sets the radio groups: 1504 opens the buy/sell pair, which
// ends at 3001, and 1304 opens the three open/close choices, which end at 1708. Another WS_GROUP
// control in between would split a choice. 1901 and 1807 share one rectangle, 75 by 25 at (25,
// 88), so they have to move together. 1709, 1802 and 2508 lack WS_VISIBLE and start hidden.
constexpr DialogItemTemplate kItems2905[] = {
    {.id = 1605, .className = "STATIC", .text = "合约", .style = kCaption, .x = 6, .y = 6, .cx = 16, .cy = 8},
    {.id = 1609, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     .x = 25, .y = 4, .cx = 75, .cy = 30},
    {.id = 2003, .className = "BUTTON", .style = kPush, .x = 104, .y = 4, .cx = 13, .cy = 13},
    {.id = 3009, .className = "STATIC", .text = "买卖", .style = kCaption, .x = 6, .y = 20, .cx = 16, .cy = 8},
    {.id = 1504, .className = "BUTTON", .text = "买入", .style = kRadio | WS_GROUP, .x = 30, .y = 20, .cx = 31, .cy = 10},
    {.id = 1602, .className = "BUTTON", .text = "卖出", .style = kRadio, .x = 67, .y = 20, .cx = 31, .cy = 10},
    {.id = 3001, .className = "STATIC", .text = "开平", .style = kCaption | WS_GROUP, .x = 6, .y = 35, .cx = 16, .cy = 8},
    {.id = 1304, .className = "BUTTON", .text = "开仓", .style = kRadio | WS_GROUP, .x = 30, .y = 34, .cx = 31, .cy = 10},
    {.id = 1401, .className = "BUTTON", .text = "平仓", .style = kRadio, .x = 67, .y = 34, .cx = 31, .cy = 10},
    {.id = 1407, .className = "BUTTON", .text = "平今", .style = kRadio, .x = 104, .y = 34, .cx = 31, .cy = 10},
    {.id = 1708, .className = "STATIC", .text = "数量", .style = kCaption | WS_GROUP, .x = 6, .y = 52, .cx = 16, .cy = 8},
    {.id = 1709, .className = "EDIT", .style = ES_AUTOHSCROLL, .x = 25, .y = 50, .cx = 75, .cy = 12},
    {.id = 1801, .className = "STATIC", .text = "价格", .style = kCaption, .x = 6, .y = 74, .cx = 16, .cy = 8},
    {.id = 1802, .className = "EDIT", .style = ES_AUTOHSCROLL, .x = 25, .y = 71, .cx = 75, .cy = 12},
    {.id = 1901, .className = "BUTTON", .text = "买入", .style = kPush, .x = 25, .y = 88, .cx = 75, .cy = 25},
    {.id = 1807, .className = "BUTTON", .text = "买入", .style = kPush, .x = 25, .y = 88, .cx = 75, .cy = 25},
    {.id = 3106, .className = "STATIC", .style = WS_VISIBLE | SS_LEFT, .x = 6, .y = 117, .cx = 224, .cy = 8},
    {.id = 3112, .className = "STATIC", .style = WS_VISIBLE | SS_LEFT, .x = 6, .y = 129, .cx = 224, .cy = 8},
    {.id = 2509, .className = "BUTTON", .text = "云条件单", .style = kPush, .x = 155, .y = 19, .cx = 35, .cy = 14},
    {.id = 2508, .className = "BUTTON", .text = "画线下单", .style = WS_TABSTOP | BS_PUSHBUTTON, .x = 200, .y = 41, .cx = 35, .cy = 14},
    {.id = 1902, .className = "STATIC", .text = "数量", .style = WS_VISIBLE | SS_LEFT | SS_NOTIFY, .x = 109, .y = 47, .cx = 76, .cy = 8},
    {.id = 1906, .className = "STATIC", .text = "数量", .style = WS_VISIBLE | SS_LEFT | SS_NOTIFY, .x = 109, .y = 58, .cx = 76, .cy = 8},
    {.id = 1803, .className = "BUTTON", .text = "查可开", .style = kPush, .x = 155, .y = 71, .cx = 35, .cy = 14},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 155, .y = 85, .cx = 35, .cy = 14},
    {.id = 3445, .className = "COMBOBOX", .style = kList, .x = 155, .y = 5, .cx = 35, .cy = 30},
    {.id = 1805, .className = "BUTTON", .text = "询价", .style = kPush, .x = 155, .y = 99, .cx = 35, .cy = 14},
    {.id = 1705, .className = "COMBOBOX", .style = kList, .x = 105, .y = 71, .cx = 35, .cy = 30},
};

// Without WS_VISIBLE the dialog stays hidden until its creator shows it. Sizes are dialog units,
// which scale with the font, so another font resizes the whole panel. Item 2508 reaches furthest
// right, to 200 + 35 = 235 of 236.
constexpr DialogTemplate k2905{.id = 2905,
                               .style = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 236,
                               .cy = 217,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2905};

// The registration keeps the template's address, so the template must outlive it. Both have static
// storage, and the constexpr template is complete before this constructor runs.
const TemplateRegistration kRegistration{&k2905};

} // namespace
