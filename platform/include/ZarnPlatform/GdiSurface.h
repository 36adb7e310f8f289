#pragma once
// The window manager's side of drawing: device contexts over a window's Cairo surface, and
// the switches of the text engine.
//
//     HRGN clip = CreateRectRgn(0, 0, 300, 200);                // in surface pixels
//     HDC hdc = CreateSurfaceDC(backing, POINT{10, 20}, clip);  // (0, 0) of hdc is (10, 20)
//     DeleteObject(clip);                                       // the context keeps a copy
//     ... window procedure paints on hdc ...
//     ReleaseSurfaceDC(hdc);
#include <ZarnPlatform/Gdi.h>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_region cairo_region_t;

// A device context drawing on `surface` (an image surface) whose logical (0, 0) is `origin`
// in surface pixels. Drawing never leaves `clip` (surface pixels; null: the whole surface);
// the context's own clip regions narrow it further. The surface must outlive the context.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN clip);
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT* clip);
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const cairo_region_t* clip);
// Ends a context from CreateSurfaceDC: flushes its drawing to the surface and frees it.
BOOL ReleaseSurfaceDC(HDC hdc);
// True when the context came from CreateSurfaceDC.
BOOL IsSurfaceDC(HDC hdc);
// The Cairo surface a context draws on (a memory context's selected bitmap), flushed.
cairo_surface_t* GetDCSurface(HDC hdc);

// Text layouts are cached by font, text, width and format; the cache can be switched off to
// measure what it saves. On by default.
void SetTextLayoutCacheEnabled(bool enabled);
bool IsTextLayoutCacheEnabled();
void ClearTextLayoutCache();
// A text of one line in one font is drawn and measured from its runs of glyphs, without a layout;
// switched off, every text is laid out, to the same pixels and sizes. On by default.
void SetTextRunsEnabled(bool enabled);

// Rounded rectangles and ellipses are rasterised once per size, pen and corner and then copied
// as pixels, and a text's cached alpha mask is put over the pixels directly; switched off, each
// is drawn through Cairo, to the same pixels. On by default.
void SetDirectDrawingEnabled(bool enabled);

// The font configuration file the text engine loaded ("" when it found none): res/fonts.conf,
// found through ZARN_FONTS_CONF, next to the library or program, or in the source tree.
const char* GetLoadedFontsConf();
