#pragma once
// Sizes of the host's windows: given in pixels at 96 dots per inch, scaled to the process's.
#include <ZarnPlatform/Gdi.h>

namespace Zarn::Host {

inline int ScaledPixels(int pixels)
{
    return (pixels * GetProcessDpi() + 48) / 96;
}

} // namespace Zarn::Host
