// The tab host of the order panels: a strip of tabs, made at run time, over the hosted panel, with
// the pop-out and help buttons at the top right. The options button has no visible style.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

constexpr DialogItemTemplate kItems2901[] = {
    {.id = 2507, .className = "BUTTON", .text = "选项∨", .style = WS_TABSTOP | BS_PUSHBUTTON, .x = 170, .y = 2, .cx = 30, .cy = 12},
    {.id = 1503, .className = "BUTTON", .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, .x = 204, .y = 2, .cx = 16, .cy = 12},
    {.id = 3609, .className = "BUTTON", .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, .x = 224, .y = 3, .cx = 10, .cy = 10},
};

constexpr DialogTemplate k2901{.id = 2901,
                               .style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | DS_SETFONT,
                               .cx = 240,
                               .cy = 180,
                               .fontFace = "宋体",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems2901};

const TemplateRegistration kRegistration{&k2901};

} // namespace
