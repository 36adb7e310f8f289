// The three-key order panel (三键下单): a child dialog with two open buttons and a close button
// that the tab host, the pop-up frame, the panel-wrapping content window and the docked-panel
// registry create.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// Right-aligned text keeps a caption close to its box whatever its length; 1810, for example, ends
// at 104 + 23 = 127, four units before the box 1806 at 131.
constexpr DWORD kCaption = WS_VISIBLE | SS_RIGHT;
// Item 2508 spells out the same style without WS_VISIBLE, because it has to start hidden.
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// There is no CBS_SORT here, so entries keep the order in which they are added. The same ids 3445
// and 1705 are sorted in template 2905, so an index into one panel's list does not carry over to
// the other's.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// The boxes made at run time take these places; the placeholders themselves stay hidden.
constexpr DWORD kPlace = ES_AUTOHSCROLL;

// Tab order follows the array, not the layout, so the buy and sell buttons come before most of the
// other controls. The three large buttons are 50 wide at x 6, 73 and 140, a step of 67 that leaves
// gaps of 17. Here 1901 and 1807 stand side by side with different texts, while in 2905 they lie
// on top of each other, so code that serves both templates by id cannot assume one layout.
constexpr DialogItemTemplate kItems2903[] = {
    {.id = 1609, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     .x = 25, .y = 4, .cx = 75, .cy = 30},
    {.id = 1901, .className = "BUTTON", .text = "买入", .style = kPush, .x = 6, .y = 65, .cx = 50, .cy = 37},
    {.id = 1807, .className = "BUTTON", .text = "卖出", .style = kPush, .x = 73, .y = 65, .cx = 50, .cy = 37},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 146, .y = 108, .cx = 20, .cy = 14},
    {.id = 3006, .className = "BUTTON", .text = "平仓", .style = kPush, .x = 140, .y = 65, .cx = 50, .cy = 37},
    {.id = 1803, .className = "BUTTON", .text = "查可开", .style = kPush, .x = 117, .y = 108, .cx = 25, .cy = 14},
    {.id = 2003, .className = "BUTTON", .style = kPush, .x = 104, .y = 4, .cx = 13, .cy = 13},
    {.id = 1605, .className = "STATIC", .text = "合约", .style = kCaption, .x = 6, .y = 6, .cx = 16, .cy = 8},
    {.id = 1708, .className = "STATIC", .text = "数量", .style = kCaption, .x = 6, .y = 26, .cx = 16, .cy = 8},
    {.id = 1801, .className = "STATIC", .text = "价格", .style = kCaption, .x = 6, .y = 46, .cx = 16, .cy = 8},
    {.id = 1709, .className = "EDIT", .style = kPlace | WS_GROUP, .x = 25, .y = 24, .cx = 75, .cy = 12},
    {.id = 1802, .className = "EDIT", .style = kPlace, .x = 25, .y = 44, .cx = 75, .cy = 12},
    {.id = 2509, .className = "BUTTON", .text = "云条件单", .style = kPush, .x = 155, .y = 24, .cx = 35, .cy = 12},
    {.id = 2508, .className = "BUTTON", .text = "画线下单", .style = WS_TABSTOP | BS_PUSHBUTTON, .x = 174, .y = 136, .cx = 46, .cy = 14},
    {.id = 3445, .className = "COMBOBOX", .style = kList, .x = 155, .y = 4, .cx = 35, .cy = 13},
    {.id = 3106, .className = "STATIC", .style = WS_VISIBLE | SS_LEFT, .x = 6, .y = 112, .cx = 106, .cy = 8},
    // Shown by the commission line once it has something to say.
    {.id = 3112, .className = "STATIC", .style = SS_LEFT, .x = 6, .y = 125, .cx = 227, .cy = 8},
    {.id = 1805, .className = "BUTTON", .text = "询价", .style = kPush, .x = 170, .y = 108, .cx = 20, .cy = 14},
    {.id = 1705, .className = "COMBOBOX", .style = kList, .x = 104, .y = 24, .cx = 35, .cy = 30},
    {.id = 1806, .className = "EDIT", .style = kPlace, .x = 131, .y = 44, .cx = 60, .cy = 12},
    {.id = 1810, .className = "STATIC", .text = "保护价", .style = kCaption, .x = 104, .y = 46, .cx = 23, .cy = 8},
};

// As a child without WS_VISIBLE it appears once its creator shows it. The lowest item, 2508, ends
// at 136 + 14 = 150 of the height 159, so a new row needs a larger cy.
constexpr DialogTemplate k2903{.id = 2903,
                               .style = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 236,
                               .cy = 159,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2903};

// The unnamed namespace lets this file reuse names such as kRegistration and kPush. The template
// id is what tells the dialogs apart, so it has to stay unique across files.
const TemplateRegistration kRegistration{&k2903};

} // namespace
