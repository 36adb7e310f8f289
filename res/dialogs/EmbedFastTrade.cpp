// The fast pad embedded in the quote window: a child dialog of fixed size inside the host's page.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// Right-aligned, so the captions end at the same x of 20, just before the boxes at 24.
constexpr DWORD kCaption = WS_VISIBLE | SS_RIGHT;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The boxes made at run time take these places; the placeholders themselves stay hidden.
constexpr DWORD kPlace = ES_AUTOHSCROLL;
// The count and position lines answer a double-click.
constexpr DWORD kCount = WS_VISIBLE | SS_CENTER | SS_NOTIFY;
// Differs from `kCount` only in alignment: these lines start at the left edge instead of being
// centred.
constexpr DWORD kLine = WS_VISIBLE | SS_LEFT | SS_NOTIFY;

// Buttons 3006, 4019 and 4020 share the rectangle at (102,44), so only one of them can usefully be
// visible at a time, although all three carry WS_VISIBLE. Moving one means moving all three. The
// rectangles of edits 1709 and 1802 matter even though the edits are hidden, since they set where
// the real boxes go. Combo box 1705 also starts hidden; CBS_SORT orders its entries by text, so an
// entry's index need not follow the order in which it was added.
constexpr DialogItemTemplate kItems4027[] = {
    {.id = 1708, .className = "STATIC", .text = "数量", .style = kCaption, .x = 4, .y = 7, .cx = 16, .cy = 8},
    {.id = 1709, .className = "EDIT", .style = kPlace | WS_GROUP, .x = 24, .y = 3, .cx = 80, .cy = 12},
    {.id = 1803, .className = "BUTTON", .text = "查", .style = kPush, .x = 107, .y = 3, .cx = 15, .cy = 12},
    {.id = 1801, .className = "STATIC", .text = "价格", .style = kCaption, .x = 4, .y = 23, .cx = 16, .cy = 8},
    {.id = 1802, .className = "EDIT", .style = kPlace, .x = 24, .y = 19, .cx = 80, .cy = 12},
    {.id = 1804, .className = "BUTTON", .text = "复", .style = kPush, .x = 107, .y = 19, .cx = 15, .cy = 12},
    {.id = 1808, .className = "STATIC", .text = "可开", .style = kCount, .x = 24, .y = 34, .cx = 38, .cy = 8},
    {.id = 1902, .className = "STATIC", .text = "可开", .style = kCount, .x = 64, .y = 34, .cx = 38, .cy = 8},
    {.id = 1901, .className = "BUTTON", .text = "买入", .style = kPush, .x = 24, .y = 44, .cx = 37, .cy = 29},
    {.id = 1807, .className = "BUTTON", .text = "卖出", .style = kPush, .x = 63, .y = 44, .cx = 37, .cy = 29},
    {.id = 3007, .className = "BUTTON", .text = "全平", .style = kPush | BS_FLAT, .x = 2, .y = 44, .cx = 20, .cy = 14},
    {.id = 3003, .className = "BUTTON", .text = "全撤", .style = kPush | BS_FLAT, .x = 2, .y = 59, .cx = 20, .cy = 14},
    {.id = 3006, .className = "BUTTON", .text = "平仓", .style = kPush, .x = 102, .y = 44, .cx = 20, .cy = 14},
    {.id = 4019, .className = "BUTTON", .text = "平空", .style = kPush, .x = 102, .y = 44, .cx = 20, .cy = 14},
    {.id = 4020, .className = "BUTTON", .text = "平多", .style = kPush, .x = 102, .y = 44, .cx = 20, .cy = 14},
    {.id = 3008, .className = "BUTTON", .text = "反手", .style = kPush, .x = 102, .y = 59, .cx = 20, .cy = 14},
    {.id = 1809, .className = "STATIC", .text = "可开", .style = kLine, .x = 2, .y = 76, .cx = 59, .cy = 8},
    {.id = 1903, .className = "STATIC", .text = "可开", .style = kLine, .x = 64, .y = 76, .cx = 59, .cy = 8},
    {.id = 3106, .className = "STATIC", .text = "预估保证金(1手)：", .style = kLine, .x = 2, .y = 87, .cx = 121, .cy = 8},
    // Shown or hidden by the pad as the commission display is switched on or off.
    {.id = 3112, .className = "STATIC", .text = "开仓手续费：", .style = SS_LEFT | SS_NOTIFY, .x = 27, .y = 124, .cx = 77,
     .cy = 8},
    {.id = 1705, .className = "COMBOBOX", .style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, .x = 41,
     .y = 141, .cx = 35, .cy = 30},
};

// A child without WS_VISIBLE, so the host has to show it. The lowest item, combo box 1705, ends at
// 141 + 30 = 171, just inside the height of 173; a row added below it needs a taller template.
constexpr DialogTemplate k4027{.id = 4027,
                               .style = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 126,
                               .cy = 173,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems4027};

// The template is known to the platform from static initialization until exit, so the host must
// not create the pad from another static object's constructor, whose order against this one is not
// fixed.
const TemplateRegistration kRegistration{&k4027};

} // namespace
