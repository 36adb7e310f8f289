// The list of the cloud condition orders at one ladder price and side, with its action buttons
// on the right; the list and the buttons are placed again when the dialog is sized.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {

using namespace ZarnRes;

constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// LVS_SHOWSELALWAYS keeps the selected rows marked while the focus is on a button, so the user
// still sees what the action applies to. The template cannot describe columns, so the report list
// needs them added at run time. IDCANCEL is the default button: Enter closes the dialog just as
// Esc does, unless another button has the focus. Button 3408 ends at 456 + 15 = 471, the
// template's full width.
constexpr DialogItemTemplate kItems3308[] = {
    {.id = 3427, .className = "SysListView32",
     .style = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, .x = 6, .y = 30, .cx = 355, .cy = 219},
    {.id = 3430, .className = "BUTTON", .text = "新建", .style = kPush, .x = 373, .y = 29, .cx = 87, .cy = 21},
    {.id = 3432, .className = "BUTTON", .text = "修改", .style = kPush, .x = 373, .y = 58, .cx = 87, .cy = 21},
    {.id = 3429, .className = "BUTTON", .text = "暂停", .style = kPush, .x = 373, .y = 88, .cx = 87, .cy = 21},
    {.id = 3433, .className = "BUTTON", .text = "启动", .style = kPush, .x = 373, .y = 117, .cx = 87, .cy = 21},
    {.id = 3428, .className = "BUTTON", .text = "删除", .style = kPush, .x = 373, .y = 146, .cx = 87, .cy = 21},
    {.id = 3431, .className = "BUTTON", .text = "删除全部", .style = kPush, .x = 373, .y = 175, .cx = 87, .cy = 21},
    {.id = IDCANCEL, .className = "BUTTON", .text = "关闭", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     .x = 372, .y = 228, .cx = 87, .cy = 21},
    {.id = 3408, .className = "BUTTON", .style = kPush, .x = 456, .y = 0, .cx = 15, .cy = 14},
};

// These are the starting dimensions only, in dialog units, so the size in pixels follows from the
// font chosen here.
constexpr DialogTemplate k3308{.id = 3308,
                               .style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_CENTER | DS_SETFONT,
                               .cx = 471,
                               .cy = 256,
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .fontCharset = 134,
                               .items = kItems3308};

// Needs `k3308` alive until exit, which its static storage gives.
const TemplateRegistration kRegistration{&k3308};

} // namespace
