// The condition-order editor of the fast-mouse ladder: quantity, open or close, automatic
// stop-loss/take-profit and its close priority, under a drawn caption band.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {

using namespace ZarnRes;

constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// No WS_TABSTOP is given here.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

// WS_GROUP on the unit label opens the group of 1304 and 1401, and WS_GROUP on 3709 ends it, so
// the choice between 3709 and 3708 is independent. Those two lack WS_VISIBLE and start hidden.
// IDOK is the default button, which Enter presses. Button 3408 has no text and sits in the top
// right corner: 188 + 15 = 203, the dialog's width, so both must change together.
constexpr DialogItemTemplate kItems3307[] = {
    {.id = 3426, .className = "EDIT", .style = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
     .x = 43, .y = 27, .cx = 61, .cy = 13},
    {.id = -1, .className = "STATIC", .text = "手", .style = WS_VISIBLE | WS_GROUP | SS_LEFT, .x = 117, .y = 29, .cx = 9, .cy = 8},
    {.id = 1304, .className = "BUTTON", .text = "开", .style = kRadio, .x = 43, .y = 53, .cx = 98, .cy = 10},
    {.id = 1401, .className = "BUTTON", .text = "平", .style = kRadio, .x = 43, .y = 81, .cx = 98, .cy = 10},
    // Not automatic: the owner is asked before the box changes.
    {.id = 1907, .className = "BUTTON", .text = "自动止损止盈", .style = WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX,
     .x = 43, .y = 109, .cx = 68, .cy = 10},
    {.id = 2604, .className = "BUTTON", .text = "自动损盈设置", .style = kPush, .x = 113, .y = 106, .cx = 60, .cy = 16},
    {.id = 3709, .className = "BUTTON", .text = "平今优先", .style = BS_AUTORADIOBUTTON | WS_GROUP,
     .x = 43, .y = 138, .cx = 48, .cy = 10},
    {.id = 3708, .className = "BUTTON", .text = "平昨优先", .style = BS_AUTORADIOBUTTON, .x = 105, .y = 138, .cx = 48, .cy = 10},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     .x = 38, .y = 168, .cx = 59, .cy = 19},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = kPush, .x = 106, .y = 168, .cx = 59, .cy = 19},
    {.id = 3408, .className = "BUTTON", .style = kPush, .x = 188, .y = 0, .cx = 15, .cy = 14},
};

// A pop-up without WS_CAPTION has no system title bar, and without WS_VISIBLE it waits to be
// shown. The font weight is not given and keeps the structure's default.
constexpr DialogTemplate k3307{.id = 3307,
                               .style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_CENTER | DS_SETFONT,
                               .cx = 203,
                               .cy = 204,
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .fontCharset = 134,
                               .items = kItems3307};

// Registers the template at program start and withdraws it at exit.
const TemplateRegistration kRegistration{&k3307};

} // namespace
