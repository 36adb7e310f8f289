// The self-hedge pages: the listed exchanges' page (2809) and the Dalian exchange's page (4028),
// children of the exercise container or docked by the host.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kPicker = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kPage = WS_CHILD | WS_CLIPSIBLINGS | DS_SETFONT;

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

const TemplateRegistration kRegistration{&k2809};

} // namespace
