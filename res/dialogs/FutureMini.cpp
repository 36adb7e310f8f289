// The toolbar order bar (迷你下单条): one row of a contract picker, the position text, price and
// quantity boxes, the openable labels and the order buttons, with the hide button at the far
// right; and the close-side chooser it opens under its close button.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {

using namespace ZarnRes;

// Describes two separate dialogs that work as a pair: a one-row child bar and a small pop-up with
// two buttons. Each has its own control table, template and registration object, and they share
// the style sets above the tables. The bar is visible as soon as it is created, while the pop-up
// waits to be shown. Both use the ids 1901 and 1807, so a handler has to know which dialog sent
// the command.
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// Unlike the picker in the table below, this style has no WS_VISIBLE, so the list 1705 stays
// hidden until code shows it.
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// The boxes made at run time take these places; the placeholders themselves stay hidden.
constexpr DWORD kPlace = ES_AUTOHSCROLL;

// The labels are SS_LEFT, which wraps at the right edge, and just 8 units high, so text wider than
// the label continues on a line that is not seen. The order buttons repeat every 31 units from x
// 584: 29 wide with a gap of 2. Id 3006 is the button at the far right here but a close button in
// the fast order panel, where 2102 has that part in this bar.
constexpr DialogItemTemplate kItems2609[] = {
    {.id = 2007, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     .x = 3, .y = 2, .cx = 80, .cy = 30},
    {.id = 2003, .className = "BUTTON", .style = kPush, .x = 84, .y = 2, .cx = 13, .cy = 13},
    {.id = 1008, .className = "STATIC", .text = "持多仓99999手，空仓99999手，99999999", .style = kLabel | SS_NOTIFY,
     .x = 100, .y = 4, .cx = 141, .cy = 8},
    {.id = 3446, .className = "STATIC", .text = "价格", .style = kLabel, .x = 256, .y = 4, .cx = 16, .cy = 8},
    {.id = 1802, .className = "EDIT", .style = kPlace, .x = 276, .y = 2, .cx = 80, .cy = 12},
    {.id = 3447, .className = "STATIC", .text = "数量", .style = kLabel, .x = 363, .y = 4, .cx = 16, .cy = 8},
    {.id = 1709, .className = "EDIT", .style = kPlace, .x = 382, .y = 2, .cx = 80, .cy = 12},
    {.id = 3113, .className = "STATIC", .text = "买开<=99999999", .style = kLabel | SS_NOTIFY, .x = 464, .y = 4, .cx = 56, .cy = 8},
    {.id = 3114, .className = "STATIC", .text = "卖开<=99999999", .style = kLabel | SS_NOTIFY, .x = 523, .y = 4, .cx = 56, .cy = 8},
    {.id = 1901, .className = "BUTTON", .text = "买开", .style = kPush, .x = 584, .y = 2, .cx = 29, .cy = 12},
    {.id = 1807, .className = "BUTTON", .text = "卖开", .style = kPush, .x = 615, .y = 2, .cx = 29, .cy = 12},
    {.id = 2102, .className = "BUTTON", .text = "平仓", .style = kPush, .x = 646, .y = 2, .cx = 29, .cy = 12},
    {.id = 1106, .className = "BUTTON", .text = "反手", .style = kPush, .x = 677, .y = 2, .cx = 29, .cy = 12},
    {.id = 1108, .className = "BUTTON", .text = "全撤", .style = kPush, .x = 708, .y = 2, .cx = 29, .cy = 12},
    {.id = 2505, .className = "BUTTON", .text = "查可开", .style = kPush, .x = 748, .y = 2, .cx = 29, .cy = 12},
    {.id = 1705, .className = "COMBOBOX", .style = kList, .x = 781, .y = 2, .cx = 35, .cy = 30},
    {.id = 3006, .className = "BUTTON", .style = kPush, .x = 1335, .y = 2, .cx = 12, .cy = 12},
};

// The width is set by the last button, 1335 + 12 = 1347 of 1348; the control before it ends at 781
// + 35 = 816.
constexpr DialogTemplate k2609{.id = 2609,
                               .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 1348,
                               .cy = 18,
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2609};

// The pair is centred across the pop-up: 5 units on the left, and 89 - (46 + 38) = 5 on the right.
constexpr DialogItemTemplate kItems2807[] = {
    {.id = 1901, .className = "BUTTON", .text = "转多", .style = kPush, .x = 5, .y = 18, .cx = 38, .cy = 19},
    {.id = 1807, .className = "BUTTON", .text = "转空", .style = kPush, .x = 46, .y = 18, .cx = 38, .cy = 19},
};

// DS_CENTER places the pop-up in the middle of the work area at creation, so a position under the
// bar's button has to be set afterwards, before it is shown.
constexpr DialogTemplate k2807{.id = 2807,
                               .style = WS_POPUP | DS_CENTER | DS_SETFONT,
                               .cx = 89,
                               .cy = 46,
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2807};

// Each dialog has its own object, constructed in the order written here.
const TemplateRegistration kRegistration2609{&k2609};
const TemplateRegistration kRegistration2807{&k2807};

} // namespace
