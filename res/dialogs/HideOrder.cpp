// The hidden order panel of drag-to-modify: created, never shown, no controls.
#include <ZarnPlatform/Windows.h>
#include <ZarnRes/DialogTemplate.h>

namespace {
using namespace ZarnRes;

constexpr DialogTemplate k112{.id = 112,
                              .style = WS_POPUP | WS_SYSMENU | DS_SETFONT,
                              .cx = 309,
                              .cy = 176,
                              .fontFace = "宋体",
                              .fontSize = 9,
                              .items = {}};
const TemplateRegistration kRegistration{&k112};
} // namespace
