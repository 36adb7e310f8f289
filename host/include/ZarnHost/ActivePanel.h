#pragma once
// The order panel the user works in, as the host keeps it for the engine: when the keyboard
// focus comes into a window registered with the host (a content window's activity or frame
// registration, or an order-panel window attached to the engine), that window becomes the
// engine's active order panel, and the focused window with its ancestors up to it count as
// active with it, so a panel inside a tab host or a pop-up frame is the active panel while the
// user works in it. Focus anywhere else (the host's own lists) leaves the last one active.
#include <ZarnInterface/WinTypes.h>

namespace Zarn::Host {

class Host;

void NoteWorkedIn(Host& host, HWND focus);

} // namespace Zarn::Host
