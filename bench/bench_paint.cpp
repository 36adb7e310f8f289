// One frame of a price ladder: 600 x 700 pixels, 25 rows of 8 cells (200 text cells) with their
// backgrounds and grid lines, drawn into a memory context and copied to the window's surface,
// as the ladder paints. Run with the text layout cache on (the normal case: a frame repeats the
// texts of the last one) and off (every text laid out afresh).
#include <ZarnPlatform/Gdi.h>
#include <ZarnPlatform/GdiSurface.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times the painting of whole ladder frames on an in-memory cairo surface. Ladder creates the
// contexts, bitmap, fonts, pen and cell texts once, so the timed loop holds drawing alone. Frame
// paints background, cells and grid into the memory context, then copies the result to the
// window's context and flushes it. The benchmark sets the layout cache switch before it builds the
// ladder, since the first, untimed frame already lays out text.
constexpr int kWidth = 600;
constexpr int kHeight = 700;
constexpr int kRows = 25;
constexpr int kColumns = 8;
// 700 / (25 + 3) gives 25 pixels. Rows start two row heights down, so they cover 50 to 675 and
// leave one row height free below.
constexpr int kRowHeight = kHeight / (kRows + 3);

struct Ladder {
    Ladder()
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        window = CreateSurfaceDC(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
        memory = CreateCompatibleDC(window);
        bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
        // The bitmap that was selected before is kept, because ours must be out of the context
        // before it can be deleted.
        oldBitmap = SelectObject(memory, bitmap);
        // A negative height asks for the character height, here 12 pixels, and not the cell
        // height.
        font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
        bold = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
        line = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                char text[32];
                // Column 3 holds prices falling from 3520.0 to 3515.2; the others hold whole
                // numbers from 1 to 500, such as (2 * 37 + 5 * 11) % 500 + 1 = 130 for row 2,
                // column 5.
                if (col == 3)
                    std::snprintf(text, sizeof text, "%.1f", 3520.0 - row * 0.2);
                else
                    std::snprintf(text, sizeof text, "%d", (row * 37 + col * 11) % 500 + 1);
                // Appended row by row, which is the order Frame relies on when it indexes with row
                // * kColumns + col.
                texts.emplace_back(text);
            }
    }
    ~Ladder()
    {
        // Objects are released in reverse dependence: the bitmap after it is deselected, and the
        // surface last, since the window context draws on it.
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseSurfaceDC(window);
        DeleteObject(font);
        DeleteObject(bold);
        DeleteObject(line);
        cairo_surface_destroy(surface);
    }

    void Frame()
    {
        HDC dc = memory;
        HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, white);
        HGDIOBJ oldFont = SelectObject(dc, font);
        HGDIOBJ oldPen = SelectObject(dc, line);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        const int cellWidth = kWidth / kColumns;
        for (int row = 0; row < kRows; ++row) {
            int top = (row + 2) * kRowHeight;
            for (int col = 0; col < kColumns; ++col) {
                RECT cell{col * cellWidth, top, (col + 1) * cellWidth, top + kRowHeight};
                COLORREF back = col == 3 ? RGB(240, 240, 240) : col < 3 ? RGB(255, 230, 230) : RGB(230, 240, 255);
                SetBkColor(dc, back);
                // With no text and ETO_OPAQUE this call only fills the cell with the background
                // colour, so no brush is needed for each colour.
                ExtTextOut(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
                SelectObject(dc, col == 3 ? bold : font);
                SetTextColor(dc, col < 3 ? RGB(200, 0, 0) : col == 3 ? RGB(0, 0, 0) : RGB(0, 120, 0));
                const std::string& text = texts[static_cast<size_t>(row * kColumns + col)];
                DrawText(dc, text.c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            MoveToEx(dc, 0, top + kRowHeight, nullptr);
            LineTo(dc, kWidth, top + kRowHeight);
        }
        // Drawn after all cells, because x = col * 75 is the first pixel column of a cell and its
        // fill would cover an earlier line.
        for (int col = 1; col < kColumns; ++col) {
            MoveToEx(dc, col * cellWidth, 2 * kRowHeight, nullptr);
            LineTo(dc, col * cellWidth, kHeight);
        }
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldPen);
        // Puts the old font back so that neither of the ladder's fonts is still selected when it
        // is deleted.
        SelectObject(dc, oldFont);
        BitBlt(window, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
        cairo_surface_flush(surface);
    }

    cairo_surface_t* surface = nullptr;
    HDC window = nullptr;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HFONT font = nullptr;
    HFONT bold = nullptr;
    HPEN line = nullptr;
    std::vector<std::string> texts;
};

void BM_LadderFrame(benchmark::State& state)
{
    bool cache = state.range(0) != 0;
    SetTextLayoutCacheEnabled(cache);
    Ladder ladder;
    ladder.Frame(); // fonts resolved, glyphs cached
    for (auto _ : state)
        ladder.Frame();
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.SetLabel(cache ? "layout cache on" : "layout cache off");
    // The switch outlasts this run, so it is turned on again for whatever follows.
    SetTextLayoutCacheEnabled(true);
}
BENCHMARK(BM_LadderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
