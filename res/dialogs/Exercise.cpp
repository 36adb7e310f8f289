// The exercise pages: manual exercise (1701) and abandoning exercise (1608), children of the
// exercise container or docked by the host.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// Describes two dialog pages as compile-time data: each control table is bound into a template,
// and one registration object takes the addresses of both templates. The style sets come first
// because the tables use them, and the tables precede the templates for the same reason. A control
// without WS_VISIBLE is created hidden and stays so until run-time code shows it. Positions and
// sizes are dialog units, so they scale with the template's font.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// CBS_DROPDOWN includes an edit field, so the text read back may match no list entry; the
// CBS_DROPDOWNLIST style below yields a list entry or no selection.
constexpr DWORD kPicker = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// WS_CHILD means a parent window must exist before the page is created, and without WS_VISIBLE the
// creator has to show it. DS_SETFONT is what makes the dialog manager use the font fields of a
// template.
constexpr DWORD kPage = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT;

// Table order is also tab order, so the contract picker comes first. No item sets WS_GROUP; 1308
// and 1508 clear each other because they are the auto radio buttons here, and another one would
// join them unless it started a group. The edit 1709 is created hidden. The note 3609 runs to the
// page edge: 5 + 309 = 314, the template's cx.
constexpr DialogItemTemplate kItems1701[] = {
    {.id = 2607, .className = "COMBOBOX", .style = kPicker, .x = 42, .y = 3, .cx = 80, .cy = 32},
    {.id = 1502, .className = "BUTTON", .text = "行权", .style = kPush, .x = 61, .y = 103, .cx = 87, .cy = 18},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 20, .y = 103, .cx = 34, .cy = 18},
    {.id = 1605, .className = "STATIC", .text = "合    约", .style = kLabel, .x = 6, .y = 6, .cx = 32, .cy = 8},
    {.id = 2803, .className = "STATIC", .text = "可行权数", .style = kLabel, .x = 6, .y = 40, .cx = 31, .cy = 8},
    {.id = 2309, .className = "STATIC", .style = kLabel, .x = 42, .y = 40, .cx = 80, .cy = 8},
    {.id = 3311, .className = "STATIC", .text = "行权数量", .style = kLabel, .x = 6, .y = 57, .cx = 31, .cy = 8},
    {.id = 2406, .className = "BUTTON", .text = "行权后期货自对冲", .style = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     .x = 6, .y = 74, .cx = 76, .cy = 10},
    {.id = 3401, .className = "STATIC", .text = "属    性", .style = kLabel, .x = 6, .y = 23, .cx = 32, .cy = 8},
    {.id = 1308, .className = "BUTTON", .text = "今仓", .style = kRadio, .x = 46, .y = 23, .cx = 32, .cy = 10},
    {.id = 1508, .className = "BUTTON", .text = "昨仓", .style = kRadio, .x = 83, .y = 23, .cx = 32, .cy = 10},
    {.id = 3310, .className = "COMBOBOX", .style = kList, .x = 126, .y = 3, .cx = 35, .cy = 14},
    {.id = 1709, .className = "EDIT", .style = ES_AUTOHSCROLL, .x = 42, .y = 54, .cx = 80, .cy = 12},
    {.id = 3609, .className = "BUTTON", .text = "注：大商所行权后期货自对冲，请到“大商所自对冲”中设置。",
     .style = kPush | BS_LEFT, .x = 5, .y = 85, .cx = 309, .cy = 14},
};

// Controls that play the same part on both pages keep their id, such as 2607, 1804, 1308 and 1508,
// while the amount beside 可行权数 is 2309 there and 2804 here. The static 1708 starts hidden. With no
// check box or note row, the buttons move up from y 103 to 78.
constexpr DialogItemTemplate kItems1608[] = {
    {.id = 2607, .className = "COMBOBOX", .style = kPicker, .x = 42, .y = 3, .cx = 80, .cy = 30},
    {.id = 2308, .className = "BUTTON", .text = "放弃行权", .style = kPush, .x = 62, .y = 78, .cx = 87, .cy = 18},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 22, .y = 78, .cx = 34, .cy = 18},
    {.id = 1605, .className = "STATIC", .text = "合    约", .style = kLabel, .x = 6, .y = 6, .cx = 32, .cy = 8},
    {.id = 2803, .className = "STATIC", .text = "可行权数", .style = kLabel, .x = 6, .y = 40, .cx = 31, .cy = 8},
    {.id = 2804, .className = "STATIC", .style = kLabel, .x = 42, .y = 40, .cx = 85, .cy = 8},
    {.id = 2801, .className = "STATIC", .text = "放弃数量", .style = kLabel, .exStyle = WS_EX_TRANSPARENT,
     .x = 6, .y = 57, .cx = 31, .cy = 8},
    {.id = 3401, .className = "STATIC", .text = "属    性", .style = kLabel, .x = 6, .y = 23, .cx = 32, .cy = 8},
    {.id = 1308, .className = "BUTTON", .text = "今仓", .style = kRadio, .x = 46, .y = 23, .cx = 32, .cy = 10},
    {.id = 1508, .className = "BUTTON", .text = "昨仓", .style = kRadio, .x = 83, .y = 23, .cx = 32, .cy = 10},
    {.id = 3310, .className = "COMBOBOX", .style = kList, .x = 126, .y = 3, .cx = 35, .cy = 14},
    {.id = 1708, .className = "STATIC", .style = SS_LEFT, .x = 42, .y = 54, .cx = 80, .cy = 12},
};

constexpr DialogTemplate k1701{.id = 1701,
                               .style = kPage,
                               .cx = 314,
                               .cy = 195,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems1701};

constexpr DialogTemplate k1608{.id = 1608,
                               .style = kPage,
                               .cx = 173,
                               .cy = 195,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems1608};

// Its constructor receives pointers, so both templates need static storage, which namespace scope
// gives them. A new page in this file also has to be passed here.
const TemplateRegistration kRegistration{&k1701, &k1608};

} // namespace
