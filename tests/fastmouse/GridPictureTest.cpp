// The ladder's picture: fixed limit slots, depth zones, the balance bar and the last-price line,
// probed on the painted surface; the whole picture is written as a PNG.
#include <ZarnPlatform/Testing.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "GridFixture.h"

namespace {

using Zarn::Platform::Testing::ProbePixel;
using Zarn::Platform::Testing::RepaintTree;
using Zarn::Platform::Testing::WriteWindowPng;

class GridPicture : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        CreateTenRowGrid();
        // Known colours, whatever the theme holds.
        grid->m_colorRise = 0x0000FF;
        grid->m_colorFall = 0x00A000;
        grid->m_colorFlat = 0x808080;
        grid->m_colorBack = 0xF0F0F0;
    }
    // The colour at x within the price column, at the middle of slot k (or of a band).
    COLORREF At(int x, int y)
    {
        RepaintTree(parent);
        auto c = ProbePixel(grid->GetSafeHwnd(), POINT{x, y});
        return c ? *c : 0xDEADBEEF;
    }
    int PriceLeft()
    {
        RECT r;
        EXPECT_TRUE(grid->GetHeaderCellRect(4, r));
        return r.left;
    }
    void Redraw()
    {
        grid->m_repaintNeeded = true;
        grid->Invalidate(FALSE);
    }
};

TEST_F(GridPicture, PlaceholderRowsShowTheLimitLabelsOnTheirColours)
{
    grid->BuildPlaceholderRows();
    Redraw();
    const int x = PriceLeft() + 2;
    EXPECT_EQ(At(x, 2 * h + h / 2), 0x0000FFu);          // top slot: limit-up on rising
    EXPECT_EQ(At(x, 2 * h + 9 * h + h / 2), 0x00A000u);  // bottom slot: limit-down on falling
    EXPECT_EQ(At(x, 2 * h + 4 * h + h / 2), 0xFFFFFFu);  // "--" rows on the cell background
    EXPECT_TRUE(WriteWindowPng(grid->GetSafeHwnd(), dir.Path("placeholder.png")));
}

TEST_F(GridPicture, QuotedLadderShadesTheDepthAndDrawsBarAndLastPriceLine)
{
    Build(410.0, 390.0, 0.5, 10, 1, 400.0);
    Zarn::Interface::QuoteSnapshot q;
    q.UpperLimitPrice = 4100;
    q.LowerLimitPrice = 3900;
    q.LastPrice = 4000;
    q.Levels[0] = {3995, 0, 30, 4005, 0, 10};
    grid->OnQuote(q, 4000);
    grid->CenterOnPrice(4000);
    Redraw();

    const int first = grid->m_firstRow;
    const int lastRow = grid->RowOfPrice(4000);
    // The line sits at the top of the slot below the last price's row.
    const int lineY = 2 * h + h * (grid->m_lastMarkerRow - first);
    EXPECT_EQ(grid->m_lastMarkerRow, lastRow + 1);
    EXPECT_EQ(At(PriceLeft() + 5, lineY), 0x000000u);

    // The balance bar: three quarters of the price cell rising, the rest falling.
    RECT price;
    ASSERT_TRUE(grid->GetHeaderCellRect(4, price));
    const int w = price.right - price.left;
    const int barY = h + h / 2;
    EXPECT_EQ(At(price.left + w * 3 / 4 - 2, barY), 0x0000FFu);
    EXPECT_EQ(At(price.left + w * 3 / 4 + 2, barY), 0x00A000u);

    // The bid column is shaded at and above the best ask, plain below it.
    RECT bid;
    ASSERT_TRUE(grid->GetHeaderCellRect(3, bid));
    const int askSlot = grid->RowOfPrice(4005) - first;
    const COLORREF shaded = At(bid.left + 5, 2 * h + askSlot * h + h / 2);
    // Darkest next to the best ask: one twentieth of the way from 0xB2B2F2 to 0xC8C8FF.
    EXPECT_EQ(shaded, 0xB3B3F2u);
    EXPECT_EQ(At(bid.left + 5, 2 * h + (askSlot + 2) * h + h / 2), 0xC8C8FFu); // the cell background
    EXPECT_TRUE(WriteWindowPng(grid->GetSafeHwnd(), dir.Path("ladder.png")));
}

// A change repaints only what it changed; the picture it leaves is the one a repaint of the
// whole ladder gives, step after step.
class GridRepaint : public GridPicture {
protected:
    void SetUp() override
    {
        GridPicture::SetUp();
        ASSERT_NO_FATAL_FAILURE(CanEngine());
        grid->m_contract["ExchangeCode"] = "SHFE";
        grid->m_contract["ContractCode"] = "rb2510";
        grid->m_colorProfit = 0x0000C0;
        grid->m_colorLoss = 0x00C000;
        grid->m_colorEven = 0x808000;
        grid->m_colorBodyLine = 0xC0C0C0;
        grid->m_colorHeaderLine = 0x404040;
    }
    // The ladder's window as painted now, and as a repaint of all of it paints it.
    std::string Picture(const std::string& name)
    {
        const std::string path = dir.Path(name);
        EXPECT_TRUE(WriteWindowPng(grid->GetSafeHwnd(), path));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string WholePicture()
    {
        grid->m_repaintNeeded = true;
        grid->Invalidate(FALSE);
        return Picture("whole.png");
    }
    void ExpectSameAsWhole(const char* step)
    {
        Zarn::Platform::Testing::PumpUntilIdle();
        const std::string changed = Picture("changed.png");
        EXPECT_TRUE(changed == WholePicture()) << step << ": the picture differs from the whole ladder's";
    }
    Zarn::Interface::QuoteSnapshot Book(int last, int bestBid, int bestAsk, int volume)
    {
        Zarn::Interface::QuoteSnapshot q;
        q.UpperLimitPrice = 4100;
        q.LowerLimitPrice = 3900;
        q.LastPrice = last;
        for (int i = 0; i < 10; ++i)
            q.Levels[i] = {bestBid - 5 * i, 0, static_cast<double>(volume + i), bestAsk + 5 * i, 0, static_cast<double>(volume * 2 + i)};
        return q;
    }
    void Quote(const Zarn::Interface::QuoteSnapshot& q, int reference)
    {
        grid->OnQuote(q, reference);
        // Painting is yet to come: the window is invalid where the quote changed it only.
        RECT update;
        if (::GetUpdateRect(grid->GetSafeHwnd(), &update, FALSE)) {
            EXPECT_GE(update.top, h) << "the header band is not repainted by a quote";
        }
    }
};

TEST_F(GridRepaint, QuotesPointerAndItemsLeaveTheWholeLaddersPicture)
{
    Build(410.0, 390.0, 0.5, 10, 1, 400.0); // 41 rows, 4100 down to 3900
    engine->positions.append(Json::Value(Json::objectValue));
    engine->positions[0]["136"] = "401.5";
    engine->positions[0]["112"] = "0";
    engine->positions[0]["135"] = "2";
    engine->positions[0]["137"] = "2";
    engine->positions.append(engine->positions[0]);
    engine->positions[1]["136"] = "398";
    engine->positions[1]["112"] = "1";
    grid->FillPositions();
    grid->OnQuote(Book(4000, 3995, 4005, 10), 4000);
    grid->CenterOnPrice(4000);
    WholePicture();

    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"volumes change", [&] { Quote(Book(4000, 3995, 4005, 30), 4000); }},
        {"a level empties", [&] { auto q = Book(4000, 3995, 4005, 30); q.Levels[9] = {}; Quote(q, 4000); }},
        {"the best prices move", [&] { Quote(Book(4000, 3990, 4000, 30), 4000); }},
        {"the last trade moves across the positions", [&] { Quote(Book(4020, 3990, 4000, 30), 4000); }},
        {"the last trade back, at the bid", [&] { Quote(Book(3990, 3990, 4000, 7), 4000); }},
        {"the reference price moves", [&] { Quote(Book(3990, 3990, 4000, 7), 3950); }},
        {"depth at the limits, shown in the fixed slots", [&] { Quote(Book(4000, 3900 + 45, 4100 - 45, 7), 3950); }},
        {"a last trade no row holds", [&] { Quote(Book(4001, 3995, 4005, 9), 3950); }},
        {"the pointer enters a bid cell", [&] { grid->HitTest(POINT{PriceLeft() - 10, 2 * h + 4 * h + 5}); }},
        {"the pointer moves down a row", [&] { grid->HitTest(POINT{PriceLeft() - 10, 2 * h + 5 * h + 5}); }},
        {"the pointer goes to the header", [&] { grid->HitTest(POINT{5, 5}); }},
        {"the pointer back on the ladder", [&] { grid->HitTest(POINT{5, 2 * h + 2 * h + 5}); }},
        {"the pointer leaves", [&] { grid->SendMessage(WM_MOUSELEAVE); }},
        {"the first row set as tests set it, then a quote",
         [&] { grid->m_firstRow += 2; Quote(Book(4000, 3995, 4005, 12), 3950); }},
    };
    for (const auto& s : steps) {
        s.change();
        ExpectSameAsWhole(s.step);
    }

    // A drop target under a drag: the inverted cell reaches a pixel into the row below.
    grid->m_dragTarget = kColAsk;
    WholePicture();
    const int askX = PriceLeft() + grid->m_columns[4].width + 5;
    grid->HitTest(POINT{askX, 2 * h + 3 * h + 5});
    ExpectSameAsWhole("a drop target");
    grid->HitTest(POINT{askX, 2 * h + 4 * h + 5});
    ExpectSameAsWhole("the drop target a row lower");
    grid->m_dragTarget = 0;
}

// The ladder keeps no copy of its picture: where something else took its pixels (a window over
// it closed, the ladder hidden while another window drew there, its top-level resized), it
// draws them again, and the picture is the whole ladder's.
TEST_F(GridRepaint, PixelsTakenByOtherWindowsAreDrawnAgain)
{
    Build(410.0, 390.0, 0.5, 10, 1, 400.0);
    grid->OnQuote(Book(4000, 3995, 4005, 10), 4000);
    grid->CenterOnPrice(4000);
    const std::string whole = WholePicture();
    RECT ladder;
    ::GetWindowRect(grid->GetSafeHwnd(), &ladder);
    auto cover = [&](DWORD style) {
        // A sibling over the ladder's middle that paints itself black.
        HWND over = ::CreateWindowEx(0, WC_STATIC, "", WS_CHILD | style, 20, 3 * h, 200, 4 * h, parent, nullptr, nullptr, nullptr);
        Zarn::Platform::Testing::PumpUntilIdle();
        HDC dc = ::GetDC(over);
        RECT all{0, 0, 200, 4 * h};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::ReleaseDC(over, dc);
        return over;
    };
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"a window over the ladder closed", [&] { ::DestroyWindow(cover(WS_VISIBLE)); }},
        {"a window over the ladder hidden", [&] {
             HWND over = cover(WS_VISIBLE);
             ::ShowWindow(over, SW_HIDE);
             Zarn::Platform::Testing::PumpUntilIdle();
             ::DestroyWindow(over);
         }},
        {"the ladder hidden while another window drew there, then shown", [&] {
             grid->ShowWindow(SW_HIDE);
             Zarn::Platform::Testing::PumpUntilIdle();
             HWND other = cover(WS_VISIBLE);
             ::DestroyWindow(other);
             Zarn::Platform::Testing::PumpUntilIdle();
             grid->ShowWindow(SW_SHOW);
         }},
        {"the top-level window resized", [&] {
             ::SetWindowPos(parent, nullptr, 0, 0, 1010, 910, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"a quote after all of it", [&] { Quote(Book(4000, 3995, 4005, 31), 4000); }},
    };
    for (const auto& s : steps) {
        s.change();
        ExpectSameAsWhole(s.step);
    }
    EXPECT_NE(whole, WholePicture()) << "the last quote changed the picture";
}

// Fewer rows than slots: the rows end above the window's bottom, where nothing is drawn.
TEST_F(GridRepaint, AShortLadderLeavesTheWholeLaddersPicture)
{
    Build(400.5, 399.5, 0.5, 10, 1, 400.0); // three rows
    grid->OnQuote(Book(4000, 3995, 4005, 10), 4000);
    WholePicture();
    Quote(Book(4005, 4000, 4005, 11), 4000);
    ExpectSameAsWhole("volumes and best prices on three rows");
    grid->HitTest(POINT{PriceLeft() - 10, 2 * h + 2 * h + 5});
    ExpectSameAsWhole("the pointer on the last row");
}

} // namespace
