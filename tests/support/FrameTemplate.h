#pragma once
// The template of the plain window a test's panel or page lives in, as a tab page or a frame
// would hold it: a visible pop-up without controls, in 宋体.
#include <ZarnPlatform/DialogTemplate.h>

namespace TestSupport {

// `cx` by `cy` dialog units, the font `fontSize` points.
constexpr Zarn::Platform::DialogTemplate FrameTemplate(UINT id, short cx, short cy, int fontSize)
{
    return {.id = id,
            .style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
            .cx = cx,
            .cy = cy,
            .fontFace = "宋体",
            .fontSize = fontSize,
            .items = {}};
}

} // namespace TestSupport
