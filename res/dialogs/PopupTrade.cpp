// The pop-up trade dialog: its caption is drawn by the dialog and its client area is one
// content window, so the template has no controls.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {
using namespace ZarnRes;

constexpr DialogTemplate k108{.id = 108,
                              .style = WS_POPUP | WS_SYSMENU | DS_SETFONT,
                              .cx = 309,
                              .cy = 176,
                              .fontFace = "宋体",
                              .fontSize = 9,
                              .items = {}};
const TemplateRegistration kRegistration{&k108};
} // namespace
