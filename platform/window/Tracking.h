#pragma once
// The modal loops a person's drag on a window's frame runs: moving by the caption and dragging
// a scroll-bar thumb.
#include "State.h"

#include <functional>
#include <optional>

namespace Zarn::Platform::Detail {

// Holds the capture and runs the message loop until the left button comes up; every move
// reaches `onMove` with its screen point, everything else is dispatched as usual. Returns the
// release point, or nothing when the drag was cancelled (Esc, WM_QUIT, a failing GetMessage, the
// capture taken away) or the button was not down to begin with. Without a display input is
// injected on the window's own thread, so when no message is left the drag ends where the
// pointer last was; with one the drag waits for the person's release.
std::optional<POINT> TrackDrag(HWND hwnd, const std::function<void(POINT)>& onMove);

// WM_NCLBUTTONDOWN on HTCAPTION: the window follows the pointer; Esc puts it back.
void MoveByCaption(HWND hwnd, POINT start);

} // namespace Zarn::Platform::Detail
