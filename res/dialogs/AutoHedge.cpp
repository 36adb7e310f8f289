// The self-hedge pages: the listed exchanges' page (2809) and the Dalian exchange's page (4028),
// children of the exercise container or docked by the host.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// An automatic radio button clears the others of its group by itself. A group runs in item order
// from one WS_GROUP to the next, so moving an item can change which buttons exclude each other.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// CBS_DROPDOWN lets the user type into the box, while `kList` below only offers a choice from the
// list.
constexpr DWORD kPicker = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Without WS_VISIBLE the page stays hidden until its creator shows it. DS_SETFONT makes the
// template's font fields count.
constexpr DWORD kPage = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT;

// Item order is also the tab order. WS_GROUP on 2908 opens the pair 2908 and 2909, and WS_GROUP on
// label 1605 closes it. Edit 1709 has no WS_VISIBLE, so it starts hidden. The height of a combo
// box covers its dropped-down list, which is why 30 reaches over the rows below.
constexpr DialogItemTemplate kItems2809[] = {
    {.id = 1703, .className = "STATIC", .text = "交 易 所", .style = kLabel, .x = 6, .y = 6, .cx = 32, .cy = 8},
    {.id = 1706, .className = "COMBOBOX", .style = kList, .x = 44, .y = 3, .cx = 80, .cy = 30},
    {.id = 2908, .className = "BUTTON", .text = "期权自对冲", .style = kRadio | WS_GROUP, .x = 10, .y = 24, .cx = 56,
     .cy = 10},
    {.id = 2909, .className = "BUTTON", .text = "履约后期货自对冲", .style = kRadio, .x = 70, .y = 24, .cx = 77, .cy = 10},
    {.id = 1605, .className = "STATIC", .text = "合    约", .style = kLabel | WS_GROUP, .x = 6, .y = 45, .cx = 32,
     .cy = 8},
    {.id = 1609, .className = "COMBOBOX", .style = kPicker, .x = 44, .y = 41, .cx = 80, .cy = 30},
    {.id = 3309, .className = "STATIC", .text = "对冲数量", .style = kLabel, .x = 6, .y = 67, .cx = 31, .cy = 8},
    {.id = 1709, .className = "EDIT", .style = ES_AUTOHSCROLL, .x = 44, .y = 64, .cx = 80, .cy = 12},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 2, .y = 88, .cx = 34, .cy = 18},
    {.id = 2907, .className = "BUTTON", .text = "申请", .style = kPush, .x = 42, .y = 88, .cx = 82, .cy = 18},
};

constexpr DialogTemplate k2809{.id = 2809,
                               .style = kPage,
                               .cx = 233,
                               .cy = 210,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2809};

// Radio buttons 3453, 2910, 3452, 3454 and 3455 form one group, and 2911 and 2912 another, closed
// by WS_GROUP on label 3310. 2910 and 3455 share one rectangle and start hidden; 3452 and 3454
// share another. SS_NOTIFY lets labels 3449 and 3451 report clicks to the page. Ids 1605, 1609,
// 1709, 1804, 2907 and 3309 also occur in 2809, so a control must be looked up through its own
// page.
constexpr DialogItemTemplate kItems4028[] = {
    {.id = 3453, .className = "BUTTON", .text = "品种", .style = kRadio | WS_GROUP, .x = 54, .y = 24, .cx = 28, .cy = 10},
    {.id = 2910, .className = "BUTTON", .text = "标的", .style = BS_AUTORADIOBUTTON, .x = 84, .y = 24, .cx = 28, .cy = 10},
    {.id = 3452, .className = "BUTTON", .text = "合约", .style = kRadio, .x = 116, .y = 24, .cx = 28, .cy = 10},
    {.id = 3454, .className = "BUTTON", .text = "全部", .style = kRadio, .x = 116, .y = 24, .cx = 28, .cy = 10},
    {.id = 3455, .className = "BUTTON", .text = "占位", .style = BS_AUTORADIOBUTTON, .x = 84, .y = 24, .cx = 28, .cy = 10},
    {.id = 1609, .className = "COMBOBOX", .style = kList | CBS_AUTOHSCROLL, .x = 54, .y = 42, .cx = 80, .cy = 30},
    {.id = 2907, .className = "BUTTON", .text = "申请", .style = kPush | WS_GROUP, .x = 42, .y = 101, .cx = 82, .cy = 18},
    {.id = 1605, .className = "STATIC", .text = "合    约", .style = kLabel, .x = 6, .y = 44, .cx = 32, .cy = 8},
    {.id = 3309, .className = "STATIC", .text = "对冲数量", .style = kLabel, .x = 6, .y = 63, .cx = 32, .cy = 8},
    {.id = 1804, .className = "BUTTON", .text = "复位", .style = kPush, .x = 6, .y = 101, .cx = 34, .cy = 18},
    {.id = 3449, .className = "STATIC", .text = "对冲方式 ❓", .style = kLabel | SS_NOTIFY, .x = 6, .y = 6, .cx = 42,
     .cy = 8},
    {.id = 3450, .className = "COMBOBOX", .style = kList, .x = 54, .y = 3, .cx = 80, .cy = 30},
    {.id = 1709, .className = "EDIT", .style = ES_AUTOHSCROLL, .x = 54, .y = 61, .cx = 80, .cy = 12},
    {.id = 3451, .className = "STATIC", .text = "级    别 ❓", .style = kLabel | SS_NOTIFY, .x = 6, .y = 25, .cx = 42,
     .cy = 8},
    {.id = 2911, .className = "BUTTON", .text = "是", .style = kRadio | WS_GROUP, .x = 54, .y = 81, .cx = 22, .cy = 10},
    {.id = 2912, .className = "BUTTON", .text = "否", .style = kRadio, .x = 86, .y = 81, .cx = 22, .cy = 10},
    {.id = 3310, .className = "STATIC", .text = "是否对冲", .style = kLabel | WS_GROUP, .x = 6, .y = 82, .cx = 32, .cy = 8},
};

// Same size and font as 2809, so either page fills the same space in a host. Keep the two in step.
constexpr DialogTemplate k4028{.id = 4028,
                               .style = kPage,
                               .cx = 233,
                               .cy = 210,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems4028};

// Built during static initialization, when the constexpr templates already exist, and destroyed at
// exit, which withdraws both pages.
const TemplateRegistration kRegistration{&k2809, &k4028};

} // namespace
