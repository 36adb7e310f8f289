// The fast-mouse order panel: a pop-up owned by the host main window. Its layout moves and sizes
// these controls at run time; the rectangles here only seed it.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// Describes the pop-up as one flat control table bound into a template whose address goes to a
// registration object. The style sets decide three things the run-time code depends on: which
// controls start visible, where a radio or keyboard group begins, and which statics report mouse
// clicks. Controls are found by id, so a rectangle may change freely, but an id or a style bit is
// part of the contract with the panel's code.
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// WS_GROUP is left out here and added to the first radio button alone; with it on both, each would
// form its own group and checking one would not clear the other.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
// The height given to a combo box with this style includes its dropped list, so a cy of 30 is not
// the height of the closed box.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// WS_GROUP makes each of these statics start a new group, so the first one after the radio buttons
// also ends theirs.
constexpr DWORD kStatic = WS_VISIBLE | WS_GROUP | SS_LEFT;
// The info-strip values below the first two answer a double-click.
constexpr DWORD kInfo = kStatic | SS_NOTIFY;

// The group opened by 1304 runs on to the static 3423, but 1304 and 1401 are the auto radio
// buttons in it, so they alone exclude each other. The buttons 3107 and 3110 and the check box
// 3412 start hidden. Presets 3402 to 3406 are 24 units apart, from x 211 to 307. The statics 3423
// to 3430 are 18 apart, from y 41 to 167, and need SS_NOTIFY to send STN_DBLCLK. The picker 1609
// spans y 21 to 297 over them just while its list is open. CBS_SORT on 1705 orders added strings
// by text, so an index there is not the order of adding.
constexpr DialogItemTemplate kItems3304[] = {
    {.id = 3407, .className = "BUTTON", .style = kPush, .x = 505, .y = 0, .cx = 6, .cy = 14},
    {.id = 3409, .className = "BUTTON", .style = kPush, .x = 520, .y = 0, .cx = 6, .cy = 14},
    {.id = 3408, .className = "BUTTON", .style = kPush, .x = 552, .y = 0, .cx = 6, .cy = 14},
    {.id = 3107, .className = "BUTTON", .style = WS_TABSTOP | BS_PUSHBUTTON, .x = 42, .y = 22, .cx = 6, .cy = 14},
    {.id = 1304, .className = "BUTTON", .text = "开仓", .style = kRadio | WS_GROUP, .x = 54, .y = 23, .cx = 31, .cy = 10},
    {.id = 1401, .className = "BUTTON", .text = "平仓", .style = kRadio, .x = 90, .y = 23, .cx = 31, .cy = 10},
    {.id = 1707, .className = "BUTTON", .text = "自动", .style = kCheck, .x = 127, .y = 23, .cx = 31, .cy = 10},
    // Hidden placeholder: the quantity edit made at run time takes its place.
    {.id = 1709, .className = "EDIT", .style = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, .x = 161, .y = 20, .cx = 38, .cy = 14},
    {.id = 3402, .className = "BUTTON", .text = "1", .style = kPush, .x = 211, .y = 21, .cx = 9, .cy = 14},
    {.id = 3403, .className = "BUTTON", .text = "2", .style = kPush, .x = 235, .y = 21, .cx = 9, .cy = 14},
    {.id = 3404, .className = "BUTTON", .text = "3", .style = kPush, .x = 259, .y = 21, .cx = 9, .cy = 14},
    {.id = 3405, .className = "BUTTON", .text = "4", .style = kPush, .x = 283, .y = 21, .cx = 9, .cy = 14},
    {.id = 3406, .className = "BUTTON", .text = "5", .style = kPush, .x = 307, .y = 21, .cx = 9, .cy = 14},
    {.id = 2507, .className = "BUTTON", .style = kPush, .x = 333, .y = 21, .cx = 6, .cy = 14},
    {.id = 3110, .className = "BUTTON", .style = WS_TABSTOP | BS_PUSHBUTTON, .x = 426, .y = 22, .cx = 6, .cy = 14},
    {.id = 1609, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     .x = 438, .y = 21, .cx = 80, .cy = 276},
    {.id = 2003, .className = "BUTTON", .style = kPush, .x = 520, .y = 20, .cx = 13, .cy = 13},
    {.id = 3423, .className = "STATIC", .style = kStatic, .x = 439, .y = 41, .cx = 8, .cy = 8},
    {.id = 3424, .className = "STATIC", .style = kStatic, .x = 439, .y = 59, .cx = 8, .cy = 8},
    {.id = 3425, .className = "STATIC", .style = kInfo, .x = 439, .y = 77, .cx = 8, .cy = 8},
    {.id = 3426, .className = "STATIC", .style = kInfo, .x = 439, .y = 95, .cx = 8, .cy = 8},
    {.id = 3427, .className = "STATIC", .style = kInfo, .x = 439, .y = 113, .cx = 8, .cy = 8},
    {.id = 3428, .className = "STATIC", .style = kInfo, .x = 439, .y = 131, .cx = 8, .cy = 8},
    {.id = 3429, .className = "STATIC", .style = kInfo, .x = 439, .y = 149, .cx = 8, .cy = 8},
    {.id = 3430, .className = "STATIC", .style = kInfo, .x = 439, .y = 167, .cx = 8, .cy = 8},
    {.id = 3419, .className = "BUTTON", .text = "锁仓", .style = kPush, .x = 437, .y = 187, .cx = 20, .cy = 14},
    {.id = 3420, .className = "BUTTON", .text = "反手", .style = kPush, .x = 480, .y = 187, .cx = 20, .cy = 14},
    {.id = 3421, .className = "BUTTON", .text = "全平", .style = kPush, .x = 437, .y = 206, .cx = 20, .cy = 14},
    {.id = 3422, .className = "BUTTON", .text = "最新价格居中", .style = kPush, .x = 437, .y = 226, .cx = 50, .cy = 14},
    {.id = 3412, .className = "BUTTON", .text = "平今优先", .style = WS_TABSTOP | BS_AUTOCHECKBOX, .x = 437, .y = 256, .cx = 46, .cy = 10},
    {.id = 3413, .className = "BUTTON", .text = "最新价自动居中", .style = kCheck, .x = 437, .y = 276, .cx = 69, .cy = 10},
    {.id = 3414, .className = "BUTTON", .text = "本界面下单无需确认", .style = kCheck, .x = 437, .y = 297, .cx = 88, .cy = 10},
    {.id = 3415, .className = "BUTTON", .text = "同向下单撤原有挂单", .style = kCheck, .x = 437, .y = 318, .cx = 84, .cy = 10},
    {.id = 3416, .className = "BUTTON", .text = "下单数量自动复位", .style = kCheck, .x = 437, .y = 338, .cx = 76, .cy = 10},
    {.id = 2306, .className = "COMBOBOX", .style = kList, .x = 438, .y = 368, .cx = 33, .cy = 30},
    {.id = 3418, .className = "STATIC", .text = "下单生效", .style = kStatic, .x = 474, .y = 370, .cx = 33, .cy = 8},
    {.id = 1704, .className = "COMBOBOX", .style = kList, .x = 438, .y = 386, .cx = 33, .cy = 30},
    {.id = 3432, .className = "BUTTON", .text = "全撤", .style = kPush, .x = 480, .y = 206, .cx = 20, .cy = 14},
    {.id = 3431, .className = "BUTTON", .text = "复位", .style = kPush, .x = 438, .y = 242, .cx = 20, .cy = 14},
    {.id = 1705, .className = "COMBOBOX", .style = kList | CBS_SORT, .x = 353, .y = 23, .cx = 35, .cy = 30},
    {.id = 3417, .className = "BUTTON", .style = kPush, .x = 427, .y = 405, .cx = 50, .cy = 14},
};

// WS_POPUP without WS_CAPTION gives a window with no system title bar, and without WS_VISIBLE it
// must be shown after creation. WS_CLIPCHILDREN keeps the panel's own painting off its controls,
// which matters when they are moved and redrawn. DS_CENTER sets just the starting position. The
// seed layout fits the size: 3408 ends at 552 + 6 = 558 of 559 and 3417 at 405 + 14 = 419 of 420.
constexpr DialogTemplate k3304{.id = 3304,
                               .style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_SETFONT | DS_CENTER,
                               .cx = 559,
                               .cy = 420,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems3304};

// The template is constexpr and so complete before any run-time initialisation; the pointer taken
// here never refers to a half-built object.
const TemplateRegistration kRegistration{&k3304};

} // namespace
