// The exercise container (1604): a hidden height button; the tab strip and the pages are made at
// run time.
#include <ZarnRes/DialogTemplate.h>
#include <ZarnPlatform/Windows.h>

namespace {

using namespace ZarnRes;

constexpr DialogItemTemplate kItems1604[] = {
    {.id = 3002, .className = "BUTTON", .text = "Tab高度", .style = WS_TABSTOP | BS_PUSHBUTTON, .x = 15, .y = 8,
     .cx = 40, .cy = 14},
};

constexpr DialogTemplate k1604{.id = 1604,
                               .style = WS_CHILD | WS_CLIPSIBLINGS | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                               .cx = 309,
                               .cy = 177,
                               .fontFace = "SimSun-ExtB",
                               .fontSize = 11,
                               .fontWeight = 400,
                               .fontCharset = 134,
                               .items = kItems1604};

const TemplateRegistration kRegistration{&k1604};

} // namespace
