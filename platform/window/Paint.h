#pragma once
// Update regions, the top-level backing surfaces and window device contexts.
#include "Queue.h"

namespace Zarn::Platform::Detail {

// The next window of `queue`'s thread that needs WM_PAINT (parents before their children).
bool FindPaintMessage(ThreadQueue& queue, HWND filter, MSG* out);
// The backing surface of the window's top-level window, made on first use; the caller holds
// S().mutex.
// A top-level window's picture is at most this wide and high: the rest of a larger window is
// off every screen, and its picture would cost gigabytes.
constexpr int kMaxSurfaceExtent = 8192;
cairo_surface_t* SurfaceOf(Window& w);
// A new top-level picture (DisplayLink::SetPictureMaker's maker, or an ordinary image surface).
cairo_surface_t* MakePictureSurface(int width, int height);

// With a display, what a window's context may draw (surface pixels of `top`) is remembered,
// and added to the top-level window's damage when the context is released.
bool DisplayWatchesDrawing();
void NoteDrawing(HDC dc, HWND top, const cairo_region_t* region);
void FinishDrawing(HDC dc);
// The caller holds S().mutex.
void AddDamage(Window& top, const cairo_region_t* region);

} // namespace Zarn::Platform::Detail
