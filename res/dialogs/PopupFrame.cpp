// The pop-up frame "交易" that hosts one order panel's content window.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {
using namespace ZarnRes;

constexpr DialogItemTemplate kItems2703[] = {
    // A hidden frame that plays no part; the hosted content window fills the client area.
    {.id = -1, .className = "STATIC", .style = SS_BLACKFRAME, .x = 0, .y = 0, .cx = 309, .cy = 175},
};
constexpr DialogTemplate k2703{.id = 2703,
                               .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT,
                               .cx = 311,
                               .cy = 166,
                               .caption = "交易",
                               .fontFace = "宋体",
                               .fontSize = 9,
                               .items = kItems2703};
const TemplateRegistration kRegistration{&k2703};
} // namespace
