// The order panel embedded in the quote window: quantity and price boxes on top, the openable and
// closable counts with 自动, 查 and 复, the two trade buttons beside 全平, 全撤 and 反手, and the
// information line at the bottom.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {

using namespace ZarnRes;

constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCount = WS_VISIBLE | SS_LEFT | SS_NOTIFY;
// The boxes made at run time take these places; the placeholders themselves stay hidden.
constexpr DWORD kPlace = ES_AUTOHSCROLL;

constexpr DialogItemTemplate kItems2906[] = {
    {.id = 1709, .className = "EDIT", .style = kPlace, .x = 2, .y = 4, .cx = 57, .cy = 12},
    {.id = 1802, .className = "EDIT", .style = kPlace, .x = 62, .y = 4, .cx = 57, .cy = 12},
    {.id = 1808, .className = "STATIC", .text = "数量", .style = kCount, .x = 2, .y = 22, .cx = 43, .cy = 8},
    {.id = 1902, .className = "STATIC", .text = "数量", .style = kCount, .x = 2, .y = 35, .cx = 43, .cy = 8},
    {.id = 3004, .className = "STATIC", .text = "数量", .style = kCount, .x = 48, .y = 22, .cx = 43, .cy = 8},
    {.id = 3005, .className = "STATIC", .text = "数量", .style = kCount, .x = 48, .y = 35, .cx = 43, .cy = 8},
    {.id = 1707, .className = "BUTTON", .text = "自动", .style = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     .x = 95, .y = 21, .cx = 31, .cy = 10},
    {.id = 1803, .className = "BUTTON", .text = "查", .style = kPush, .x = 94, .y = 33, .cx = 12, .cy = 11},
    {.id = 1804, .className = "BUTTON", .text = "复", .style = kPush, .x = 107, .y = 33, .cx = 12, .cy = 11},
    {.id = 1901, .className = "BUTTON", .text = "买入", .style = kPush, .x = 2, .y = 47, .cx = 45, .cy = 35},
    {.id = 1807, .className = "BUTTON", .text = "卖出", .style = kPush, .x = 48, .y = 47, .cx = 45, .cy = 35},
    {.id = 3007, .className = "BUTTON", .text = "全平", .style = kPush, .x = 94, .y = 47, .cx = 25, .cy = 11},
    {.id = 3003, .className = "BUTTON", .text = "全撤", .style = kPush, .x = 94, .y = 59, .cx = 25, .cy = 11},
    {.id = 3008, .className = "BUTTON", .text = "反手", .style = kPush, .x = 94, .y = 71, .cx = 25, .cy = 11},
    {.id = 3006, .className = "STATIC", .text = "数量", .style = WS_VISIBLE | SS_LEFT, .x = 3, .y = 86, .cx = 115, .cy = 8},
    // Never shown: it only holds the time conditions the engine allows.
    {.id = 1705, .className = "COMBOBOX", .style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
     .x = 40, .y = 98, .cx = 35, .cy = 30},
};

constexpr DialogTemplate k2906{.id = 2906,
                               .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 126,
                               .cy = 119,
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2906};

const TemplateRegistration kRegistration2906{&k2906};

} // namespace
