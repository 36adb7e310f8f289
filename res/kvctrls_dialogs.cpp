// The control library's own dialogs: the order confirmation and the trading-password re-check.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

// 下单确认: the question and the list of what will be sent, OK and Cancel.
constexpr DialogItemTemplate kItems52001[] = {
    {.id = 52011, .className = "STATIC", .text = "", .style = WS_VISIBLE | SS_LEFT, .x = 10, .y = 8, .cx = 220, .cy = 84},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     .x = 66, .y = 98, .cx = 50, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
     .x = 124, .y = 98, .cx = 50, .cy = 14},
};
// A popup with no position of its own, since DS_CENTER places it. The buttons are centred by hand:
// they span 66 to 174, which leaves 66 on either side of the width 240, so a new width means
// moving both. IDOK is the default button, so Enter accepts and Esc cancels.
constexpr DialogTemplate k52001{.id = 52001,
                                .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                .cx = 240,
                                .cy = 120,
                                .caption = "下单确认",
                                .fontFace = "宋体", .fontSize = 9,
                                .items = kItems52001};

// 交易密码确认: the password edit shows no characters.
constexpr DialogItemTemplate kItems52002[] = {
    {.id = 52022, .className = "STATIC", .text = "请输入交易密码：", .style = WS_VISIBLE | SS_LEFT,
     .x = 10, .y = 12, .cx = 64, .cy = 10},
    {.id = 52021, .className = "EDIT", .text = "", .style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL,
     .x = 76, .y = 10, .cx = 90, .cy = 12},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     .x = 38, .y = 34, .cx = 50, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
     .x = 96, .y = 34, .cx = 50, .cy = 14},
};
// The label has no WS_TABSTOP, so the edit 52021 is the first tab stop and takes the focus by
// default when the dialog opens. It ends at 76 + 90 = 166, inside the width 180.
constexpr DialogTemplate k52002{.id = 52002,
                                .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                .cx = 180,
                                .cy = 56,
                                .caption = "交易密码确认",
                                .fontFace = "宋体", .fontSize = 9,
                                .items = kItems52002};

// One object registers both templates. A further dialog in this file has to be added to this list,
// as defining its table alone does not register it.
const TemplateRegistration kRegistration{&k52001, &k52002};

} // namespace
