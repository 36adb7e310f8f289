#pragma once
// The record of drawn text that Testing::DrawnTextRecord asks for: each text drawn on a
// surface, with its box and colour, kept with the surface's pixels. It follows the pixels: a
// fill that covers a text forgets it, a block transfer carries the texts of its source along,
// and a window's paint forgets what that window drew before in the area it paints again.
// While no record is asked for, every call here returns after one atomic load.
#include "DeviceContext.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Zarn::Platform::Gdi {

struct TextRecord {
    std::string text;
    cairo_rectangle_int_t box; // surface pixels
    COLORREF colour = 0;
    HWND owner = nullptr;      // the window whose context drew it (or blitted it); null in memory
};

// Counted: the record is kept while at least one asker has started it.
void StartRecordingText();
void StopRecordingText();
bool RecordingText();
// `r` cut to `limit`; false when nothing is left.
inline bool CutTo(RECT& r, const RECT& limit)
{
    r = RECT{std::max(r.left, limit.left), std::max(r.top, limit.top), std::min(r.right, limit.right),
             std::min(r.bottom, limit.bottom)};
    return r.left < r.right && r.top < r.bottom;
}
std::vector<TextRecord> RecordsOn(cairo_surface_t* surface);

// `box` is the text's logical box on `dc`.
void RecordText(Dc& dc, std::string_view text, const RECT& box);
// An opaque fill of the logical rectangle `area`.
void CoverArea(Dc& dc, const RECT& area);
// A block transfer of the logical rectangle (xs, ys, ws, hs) of `src` onto (x, y, w, h) of `dst`.
void CopyRecords(Dc& dst, int x, int y, int w, int h, Dc& src, int xs, int ys, int ws, int hs);
// The window of `dc` begins to paint the area its context may draw in.
void ForgetPainted(Dc& dc);

} // namespace Zarn::Platform::Gdi
