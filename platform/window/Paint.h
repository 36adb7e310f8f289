#pragma once
// Update regions, the top-level backing surfaces and window device contexts.
#include "Queue.h"

namespace Zarn::Platform::Detail {

// The next window of `queue`'s thread that needs WM_PAINT (parents before their children).
bool FindPaintMessage(ThreadQueue& queue, HWND filter, MSG* out);
// The backing surface of the window's top-level window, made on first use; the caller holds
// S().mutex.
cairo_surface_t* SurfaceOf(Window& w);

} // namespace Zarn::Platform::Detail
