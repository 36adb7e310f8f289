#pragma once
// The host's own top-level frames around what it opens for the trader from its menus: a docked
// panel of the add-in's service, or a content window, each in a frame of its own that the
// trader moves, sizes and closes. The frame's client area is the page: what it holds fills it.
#include <functional>
#include <string>

#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host {

inline constexpr const char* kPanelFrameClass = "ZarnHostPanelFrame";

struct PanelFrameHooks {
    // The page's new client size.
    std::function<void(int width, int height)> resized;
    // The trader closes the frame; the hook hides or destroys it.
    std::function<void(HWND frame)> closing;
};

// A hidden frame owned by `owner`, titled `caption`, whose client area is `width` x `height`
// (pixels); null when it cannot be made.
HWND CreatePanelFrame(HWND owner, const std::string& caption, int width, int height, PanelFrameHooks hooks);
// Gives the frame a client area of `width` x `height`.
void SizePanelFrame(HWND frame, int width, int height);

} // namespace Zarn::Host
