// The fast-mouse panel's window: the layout at every size and DPI factor, the edges that resize,
// the caption buttons, topmost, activation, hiding, the saved settings and the funds strip.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnPlatform/Windows.h>

#include "FastMousePanelFixture.h"

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// The caption strip drawn by a panel without a window onto a surface of its own, against the
// strip as the layout describes it, drawn by hand with the texts it must show.
class CaptionStrip : public ::testing::Test {
protected:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 25;
    // Difference() takes a pixel of any other colour for ink, so no text colour used here may
    // equal this one.
    static constexpr COLORREF kBack = 0x402010;

    // No window is created, so the scale, caption rectangle, fonts and colours the strip is drawn
    // with are put into the panel by hand. The two surfaces are built alike and cleared to the
    // same ground, which makes a later pixel difference a difference in drawing.
    void SetUp() override
    {
        panel = std::make_unique<CFastMousePanelDlg>();
        panel->m_dbDpiScale = 1.0;
        panel->m_rcCaption = {0, 0, kWidth, kHeight};
        panel->m_hCaptionFont = ::CreateFont(14, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        panel->m_hFundsFont = ::CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        panel->m_clrCaptionText = 0xFFFFFF;
        panel->m_clrFundsHeader = 0xC0C0C0;
        panel->m_clrFundsValue = 0x00FFFF;
        panel->m_clrAvailable = 0x00FF00;
        screen = ::CreateCompatibleDC(nullptr);
        for (Surface* s : {&drawn, &expected}) {
            s->dc = ::CreateCompatibleDC(screen);
            s->bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
            // The bitmap that was in the DC is kept, because TearDown() has to put it back: GDI
            // does not delete a bitmap that is still selected into a DC.
            s->old = ::SelectObject(s->dc, s->bitmap);
        }
        Clear();
    }

    // Needed before each further drawing on the same surfaces, since text is laid over what is
    // already there and remains of an earlier strip would show up as differences.
    void Clear()
    {
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH back = ::CreateSolidBrush(kBack);
        for (Surface* s : {&drawn, &expected})
            ::FillRect(s->dc, &all, back);
        ::DeleteObject(back);
    }

    void TearDown() override
    {
        // The order matters: first the old bitmap goes back, then the test's bitmap is free to be
        // deleted, and its DC goes last.
        for (Surface* s : {&drawn, &expected}) {
            ::SelectObject(s->dc, s->old);
            ::DeleteObject(s->bitmap);
            ::DeleteDC(s->dc);
        }
        ::DeleteDC(screen);
        panel.reset();
    }

    // Puts one info record into the panel's map under its id, with the same id as text in `link`.
    // A second call with the same id replaces the record.
    void Item(int id, const std::string& name, int decimals, bool shown)
    {
        FastMouseInfoItem item;
        item.text = name;
        item.link = std::to_string(id);
        item.decimals = decimals;
        item.shown = shown;
        panel->m_mapFastMouseInfo[id] = item;
    }

    // One label and value as they must appear. The value is the finished text, so the sums and the
    // rounding are worked out in the tests and not taken from the panel.
    struct Shown {
        std::string label;
        std::string value;
        COLORREF colour;
    };
    // The title, then per item its label and, 5 further, its value; items 15 apart.
    void DrawExpected(const std::vector<Shown>& items)
    {
        // Positions come from measured text widths. With a title 60 wide, the first label starts
        // at 60 + 2 + 18 = 80; if that label is 24 wide its value starts at 109, and if the value
        // is 50 wide the next label starts at 174.
        HDC dc = expected.dc;
        ::SetBkMode(dc, TRANSPARENT);
        ::SelectObject(dc, panel->m_hCaptionFont);
        // Width() measures with the font selected at that moment, so the caption font has to be in
        // the DC before the title is measured, and the funds font before the items are.
        const int title = Width(dc, "快鼠下单");
        RECT r{2, 0, title + 2, kHeight};
        ::SetTextColor(dc, 0xFFFFFF);
        ::DrawText(dc, "快鼠下单", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, panel->m_hFundsFont);
        int x = title + 2 + 18;
        for (const Shown& item : items) {
            const int lw = Width(dc, item.label);
            RECT label{x, 2, x + lw, kHeight - 2};
            ::SetTextColor(dc, 0xC0C0C0);
            ::DrawText(dc, item.label.c_str(), -1, &label, DT_VCENTER | DT_SINGLELINE);
            x += lw + 5;
            const int vw = Width(dc, item.value);
            RECT value{x, 2, x + vw, kHeight - 2};
            ::SetTextColor(dc, item.colour);
            ::DrawText(dc, item.value.c_str(), -1, &value, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            x += vw + 15;
        }
    }

    static int Width(HDC dc, const std::string& text)
    {
        // DT_CALCRECT draws nothing and only stretches the rectangle to the text; as its left edge
        // is 0, the right edge is the width.
        RECT r{0, 0, 0, 0};
        ::DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        return r.right;
    }

    // The first pixel where the two strips differ, "blank" when nothing was drawn, or "" when
    // they are the same.
    std::string Difference()
    {
        // The panel draws here, on every call, while the expected strip must have been drawn
        // before. A test that compares more than once therefore calls Clear() and DrawExpected()
        // ahead of each comparison.
        panel->DrawCaptionStrip(drawn.dc);
        bool inked = false;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Two empty strips would be equal pixel by pixel. Keeping track of ink turns that
                // case into "blank", so a comparison in which nothing was drawn cannot pass.
                inked = inked || ::GetPixel(drawn.dc, x, y) != kBack;
                if (::GetPixel(drawn.dc, x, y) != ::GetPixel(expected.dc, x, y)) {
                    std::string at(1, '(');
                    at.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
                    return at;
                }
            }
        return inked ? "" : "blank";
    }

    // A memory DC with its own bitmap, and the object that bitmap replaced.
    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
    };
    std::unique_ptr<CFastMousePanelDlg> panel;
    HDC screen = nullptr;
    Surface drawn, expected;
};

TEST_F(CaptionStrip, WithoutShownItemsOnlyTheTitleIsDrawn)
{
    Item(97, "权益", 2, false);
    // An amount is there for the item, so it is the `shown` flag that keeps it off the strip and
    // not a lack of funds.
    panel->m_jsFunds["7129"] = "1000";
    DrawExpected({});
    EXPECT_EQ(Difference(), "");
}

TEST_F(CaptionStrip, ItemsFollowInTheirOrderWithTheirDecimalsAndColours)
{
    // One equity display mode and funds record, with the strip that must come of them.
    struct Case {
        int mode;
        Json::Value funds;
        std::vector<Shown> shown;
    };
    Json::Value funds(Json::objectValue);
    funds["7129"] = "1000";
    funds["1015"] = "50";
    funds["99"] = "300";
    funds["182"] = "12.345";
    funds["93"] = "640.5";
    // In mode 1 the equity is 1000 + 50 = 1050 and item 702 is 1050 - 300 = 750; in mode 0 the 50
    // stays out, giving 1000 and 700. 12.345 with one decimal reads 12.3, and 640.5 without
    // decimals reads 640, not 641.
    const Case cases[] = {
        // The floating profit joins the equity only in display mode 1; item 702 follows it.
        {1, funds, {{"权益", "1050.00", 0x00FFFF}, {"可用权益", "750.00", 0x00FFFF},
                    {"风险度", "12.3", 0x00FFFF}, {"可用", "640", 0x00FF00}}},
        {0, funds, {{"权益", "1000.00", 0x00FFFF}, {"可用权益", "700.00", 0x00FFFF},
                    {"风险度", "12.3", 0x00FFFF}, {"可用", "640", 0x00FF00}}},
        // No funds at all: every value is 0.
        {1, Json::Value(), {{"权益", "0.00", 0x00FFFF}, {"可用权益", "0.00", 0x00FFFF},
                            {"风险度", "0.0", 0x00FFFF}, {"可用", "0", 0x00FF00}}},
    };
    // The strip must run 97, 702, 182, 93, which is not the numeric order of the ids. Only 93
    // takes the colour for available funds; the others take the general value colour.
    Item(97, "权益", 2, true);
    Item(702, "可用权益", 2, true);
    Item(182, "风险度", 1, true);
    Item(93, "可用", 0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Clear();
        panel->m_iEquityDisplayMode = c.mode;
        panel->m_jsFunds = c.funds;
        DrawExpected(c.shown);
        EXPECT_EQ(Difference(), "");
    }
}

TEST_F(CaptionStrip, AHiddenOrUnknownItemTakesNoRoom)
{
    // 97 has no record, 702 is hidden: 182 follows the title directly.
    Item(702, "可用权益", 2, false);
    Item(182, "风险度", 2, true);
    // Item 5 is marked as shown and still must not appear: a record alone does not give an id a
    // place on the strip.
    Item(5, "其他", 2, true);
    panel->m_jsFunds["182"] = "0.5";
    DrawExpected({{"风险度", "0.50", 0x00FFFF}});
    EXPECT_EQ(Difference(), "");
}

TEST_F(CaptionStrip, TheDeviceContextKeepsItsFontAndBackgroundMode)
{
    // A font and a background mode that drawing the strip has reason to change are set first, so
    // the checks can tell a restored state from an untouched default. The DC's former font is kept
    // so that this one can be deselected before it is deleted.
    HFONT own = ::CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ before = ::SelectObject(drawn.dc, own);
    ::SetBkMode(drawn.dc, OPAQUE);
    Item(97, "权益", 2, true);
    panel->DrawCaptionStrip(drawn.dc);
    EXPECT_EQ(::GetCurrentObject(drawn.dc, OBJ_FONT), own);
    EXPECT_EQ(::GetBkMode(drawn.dc), OPAQUE);
    ::SelectObject(drawn.dc, before);
    ::DeleteObject(own);
}

int Round(double n) { return static_cast<int>(std::lround(n)); }

// Drives an open panel through real window messages. The helpers size it for a DPI factor, give
// window rectangles in client or screen coordinates, and read back what the host recorded and
// stored.
class PanelWindow : public FastMouseTesting::FastMousePanelFixture {
protected:
    // The panel's client made `width` x `height` at DPI factor `s`, and its layout run.
    void SizeClient(double s, int width, int height)
    {
        // The factor has to be set before the size, because the layout started by the size message
        // reads it.
        panel->m_dbDpiScale = s;
        const SIZE frame = Frame();
        panel->SetWindowPos(nullptr, 0, 0, width + frame.cx, height + frame.cy, SWP_NOMOVE | SWP_NOZORDER);
        // SetWindowPos() brings no size message when the size stays the same, for instance when
        // only the factor changed. Sending one by hand makes sure the layout runs.
        panel->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
        Settle();
    }
    SIZE Frame() const
    {
        // Adjusting an empty client rectangle leaves just the borders, so the result is what a
        // window of this style adds to its client area.
        RECT r{0, 0, 0, 0};
        ::AdjustWindowRectEx(&r, panel->GetStyle(), FALSE, panel->GetExStyle());
        return {r.right - r.left, r.bottom - r.top};
    }
    // A window's rectangle in the panel's client coordinates.
    RECT Place(HWND hwnd) const
    {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(nullptr, panel->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
        // The rectangle is mapped as two points, its corners, from the screen (the null window) to
        // the panel's client area.
        return r;
    }
    RECT WindowRect() const
    {
        RECT r{};
        ::GetWindowRect(panel->GetSafeHwnd(), &r);
        return r;
    }
    int PanelWidth(double s) const
    {
        // The parts are rounded one by one, as the layout does it. At factor 1.5 they are 8 + 23 +
        // 285 = 316, whereas rounding 210 * 1.5 in one go would give 315 and miss by a pixel.
        return Frame().cx + Round(5 * s) + Round(15 * s) + Round(190 * s) + grid().GetRequiredWidth();
    }

    // What the host's transcript recorded since the last call: "frame <op> <type>" for the UI
    // frame, "state <CW> <Opt>" for frame-state messages.
    std::vector<std::string> HostEvents()
    {
        std::vector<std::string> seen;
        // Reading goes on from m_seen, so an event is reported once. Tests also call this and drop
        // the result, to leave behind what opening or showing a panel recorded. Events of other
        // kinds, and centre messages with another id, are passed over.
        const auto events = host->GetTranscript().Events();
        for (std::size_t i = m_seen; i < events.size(); ++i) {
            const Json::Value& e = events[i];
            std::string line;
            if (e["kind"].asString() == "frame")
                line.assign("frame ").append(e["op"].asString()).append(" ").append(e["type"].asString());
            else if (e["kind"].asString() == "centre" && e["id"].asInt64() == 10000011)
                line.assign("state ").append(e["data"]["CW"].asString()).append(" ").append(e["data"]["Opt"].asString());
            if (!line.empty())
                seen.push_back(line);
        }
        m_seen = events.size();
        return seen;
    }

    Json::Value Stored(const std::string& key)
    {
        // A key that was never stored comes back as a null value, which differs from a stored
        // false or 0.
        Json::Value section;
        host->Config().GetSection("快鼠配置", section, 1);
        return section.get(key, Json::Value());
    }

    void UnregisterService(const std::string& name)
    {
        host->GetKernel().SetCachingAllowed(false);
        RemoveService(name);
    }

    // Index of the first transcript event HostEvents() has not looked at yet.
    std::size_t m_seen = 0;
};

TEST_F(PanelWindow, EveryControlTakesItsScaledPlaceOnEachSize)
{
    // A control's expected place in client pixels. A height of 0 means that the height is not
    // compared.
    struct Spot {
        int id, left, top, width, height;
    };
    struct Case {
        double s;
        int width, height;
        std::vector<Spot> spots;
    };
    // The lower group hangs from the bottom edge: 3413 stands at 700 - 200 = 500, and at factor
    // 1.25 at 875 - 250 = 625. A client 400 high is reckoned as 600, so 3413 lands at 400, just
    // outside the visible area.
    const Case cases[] = {
        {1.0, 800, 700,
         {{3408, 769, 1, 30, 24}, {3409, 741, 1, 28, 24}, {3407, 713, 1, 28, 24},     {3107, -2, 32, 20, 20},
          {1304, 21, 35, 48, 15},  {1203, 175, 31, 90, 21}, {3402, 268, 32, 28, 20},   {3406, 388, 32, 28, 20},
          {2507, 418, 31, 22, 22}, {1705, 448, 31, 65, 0}, {3110, 581, 32, 20, 20},   {3423, 610, 60, 147, 23},
          {3430, 610, 235, 147, 23}, {3420, 675, 270, 60, 26}, {3431, 610, 375, 125, 26}, {3413, 609, 500, 190, 20},
          {3418, 675, 603, 124, 21}, {1704, 609, 625, 60, 0}, {3417, 605, 655, 75, 21}}},
        // Halves round away from zero, negative offsets alike: r(-2.5) = -3, r(82.5) = 83.
        {1.25, 1000, 875,
         {{3408, 961, 1, 38, 30}, {3107, -3, 40, 25, 25}, {1203, 219, 39, 113, 26}, {3423, 762, 75, 184, 29},
          {3420, 843, 338, 75, 33}, {3413, 761, 625, 238, 25}, {3418, 843, 754, 155, 26}, {3417, 756, 819, 94, 26}}},
        // Lower than 600: the bottom group stays where a 600 high panel has it.
        {1.0, 800, 400, {{3413, 609, 400, 190, 20}, {1704, 609, 525, 60, 0}, {3417, 605, 555, 75, 21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        SCOPED_TRACE(c.height);
        SizeClient(c.s, c.width, c.height);
        EXPECT_EQ(panel->m_rcCaption.bottom, Round(25 * c.s));
        EXPECT_EQ(panel->m_rcCaption.right, c.width);
        for (const Spot& spot : c.spots) {
            const RECT r = Place(Control(spot.id));
            EXPECT_EQ(r.left, spot.left) << spot.id;
            EXPECT_EQ(r.top, spot.top) << spot.id;
            EXPECT_EQ(r.right - r.left, spot.width) << spot.id;
            if (spot.height != 0) { // a combo box keeps the height of its selection field
                EXPECT_EQ(r.bottom - r.top, spot.height) << spot.id;
            }
        }
        // The ladder: whole rows in what is left under the top row.
        const RECT ladder = Place(grid().GetSafeHwnd());
        EXPECT_EQ(ladder.left, Round(5 * c.s));
        EXPECT_EQ(ladder.top, Round(56 * c.s));
        EXPECT_EQ(ladder.right - ladder.left, grid().GetRequiredWidth());
        // The space offered to the rows is the client height less two separately rounded margins,
        // at factor 1.25 for example 875 - 70 - 6 = 799. FitHeight() brings that down to whole
        // rows.
        EXPECT_EQ(ladder.bottom - ladder.top, grid().FitHeight(c.height - Round(56 * c.s) - Round(5 * c.s)));
    }
}

TEST_F(PanelWindow, OnlyTheHeightCanBeTrackedAndOnlyAtTheTopAndBottomEdge)
{
    for (double s : {1.0, 1.5}) {
        SCOPED_TRACE(s);
        panel->m_dbDpiScale = s;
        MINMAXINFO info{};
        // A recognisable limit is put in first: the panel must replace its width with the one
        // fixed width and hand the height back unchanged.
        info.ptMaxTrackSize = {5000, 5000};
        panel->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, PanelWidth(s));
        EXPECT_EQ(info.ptMaxTrackSize.x, PanelWidth(s));
        EXPECT_EQ(info.ptMinTrackSize.y, 300); // at every factor
        EXPECT_EQ(info.ptMaxTrackSize.y, 5000);
    }

    panel->m_dbDpiScale = 1.0;
    // Hit tests take screen coordinates. The sizing bands are three pixels deep, top to top + 2
    // and bottom - 3 to bottom - 1. The right edge itself lies outside the window, and the sides
    // at mid height count as client area, so the width cannot be dragged.
    const RECT w = WindowRect();
    const int mid = (w.top + w.bottom) / 2;
    struct Hit {
        int x, y;
        LRESULT code;
    };
    const Hit hits[] = {
        {w.left + 10, w.top, HTTOP},          {w.left + 10, w.top + 2, HTTOP},
        {w.left + 10, w.top + 3, HTCLIENT},   {w.right - 1, w.top, HTTOP},
        {w.right, w.top, HTCLIENT},           {w.left + 10, w.bottom - 1, HTBOTTOM},
        {w.left + 10, w.bottom - 3, HTBOTTOM}, {w.left + 10, w.bottom - 4, HTCLIENT},
        {w.left, mid, HTCLIENT},              {w.right - 1, mid, HTCLIENT},
    };
    for (const Hit& hit : hits)
        EXPECT_EQ(panel->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(hit.x, hit.y)), hit.code)
            << hit.x - w.left << ", " << hit.y - w.top;
}

TEST_F(PanelWindow, TheCloseCommandHidesThroughTheHostAndOtherCommandsGoOn)
{
    // Drops what opening the panel recorded, so the next call reports the move command's events
    // alone.
    HostEvents();
    panel->SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
    Settle();
    EXPECT_TRUE(HostEvents().empty());
    EXPECT_TRUE(::IsWindow(panel->GetSafeHwnd()));

    panel->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
    EXPECT_EQ(HostEvents(), (std::vector<std::string>{"state FastMousePanelCW HideFrameCW",
                                                      "frame UnregisterWindow FastMousePanelCW"}));
    // The panel itself stays; the content window destroys it later.
    EXPECT_TRUE(::IsWindow(panel->GetSafeHwnd()));

    // With a second panel open, closing one only gives its window back.
    Handle<FastMousePanelCW> second = OpenPanel();
    second->Show(true);
    Settle();
    HostEvents();
    const HWND close = ::GetDlgItem(second->GetHwnd(), 3408);
    clock->Advance(600);
    Zarn::Platform::Testing::Click(close, Middle(close));
    Settle();
    EXPECT_EQ(HostEvents(), (std::vector<std::string>{"frame UnregisterWindow FastMousePanelCW"}));
}

TEST_F(PanelWindow, TheCollapseButtonMakesABarAndTheSecondPressRestoresTheRectangle)
{
    const HWND main = GetUIFrameSvc()->GetMainWindow();
    ASSERT_TRUE(::IsWindow(main));
    const RECT before = WindowRect();
    // Taken before the press, because the collapsed bar must be exactly as high as this button
    // was.
    RECT button{};
    ::GetWindowRect(Control(3409), &button);

    ClickControl(3409);
    EXPECT_TRUE(panel->m_bCollapsed);
    RECT mainRect{};
    ::GetWindowRect(main, &mainRect);
    // The bar sits in the lower left corner of the host's main window and keeps the panel's width;
    // only its height shrinks.
    const RECT bar = WindowRect();
    EXPECT_EQ(bar.left, mainRect.left);
    EXPECT_EQ(bar.bottom, mainRect.bottom);
    EXPECT_EQ(bar.bottom - bar.top, button.bottom - button.top);
    EXPECT_EQ(bar.right - bar.left, before.right - before.left);

    ClickControl(3409);
    EXPECT_FALSE(panel->m_bCollapsed);
    const RECT after = WindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);

    // A main window that is gone: the button does nothing.
    host->Frame().SetMainWindow(nullptr);
    ClickControl(3409);
    EXPECT_FALSE(panel->m_bCollapsed);
    // The main window is given back so that the rest of the fixture finds the host as it was.
    host->Frame().SetMainWindow(main);
}

TEST_F(PanelWindow, FittingToTheSidePaneKeepsTheCentreAndLeavesAFittingWidthAlone)
{
    panel->m_dbDpiScale = 1.0;
    const RECT start = WindowRect();
    const int width = PanelWidth(1.0);
    // Wider than needed: narrowed about its centre, the height fitted to whole ladder rows.
    panel->SetWindowPos(nullptr, start.left, start.top, width + 40, 500, SWP_NOZORDER);
    Settle();
    panel->LayoutSidePane();
    RECT r = WindowRect();
    // The 40 surplus pixels come off half on each side, so the left edge moves right by 20 while
    // the top stays.
    EXPECT_EQ(r.left, start.left + 20);
    EXPECT_EQ(r.top, start.top);
    EXPECT_EQ(r.right - r.left, width);
    const SIZE frame = Frame();
    // 61 is the 56 above the ladder plus the 5 below it at factor 1. The frame and these margins
    // are taken from the 500 before the rows are fitted, then added again for the outer height.
    EXPECT_EQ(r.bottom - r.top, 56 + 5 + frame.cy + grid().FitHeight(500 - frame.cy - 61));

    // Already of that width: nothing moves, whatever the height.
    panel->SetWindowPos(nullptr, 0, 0, width, 450, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    const RECT fitting = WindowRect();
    panel->LayoutSidePane();
    r = WindowRect();
    EXPECT_EQ(r.left, fitting.left);
    // 450 is kept as it is: with the width already right, the fitting to whole rows is skipped
    // too.
    EXPECT_EQ(r.bottom - r.top, 450);

    // The side-pane buttons stay hidden, and with them the condition columns: a click where one
    // lies reaches no button.
    EXPECT_FALSE(Visible(3107));
    EXPECT_FALSE(Visible(3110));
    ClickControl(3107);
    EXPECT_FALSE(grid().m_showConditionColumns);
    EXPECT_FALSE(panel->m_bShowConditionColumns);
}

TEST_F(PanelWindow, TopmostIsSwitchedByTheHostsMessages)
{
    auto topmost = [this] { return (panel->GetExStyle() & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    // The messages differ in their first parameter as well, 0 here and 1 below, and both must be
    // answered with 0.
    EXPECT_EQ(panel->SendMessage(WM_FASTMOUSE_TOPMOST, 0, 0), 0);
    EXPECT_TRUE(topmost());
    const RECT before = WindowRect();
    EXPECT_EQ(panel->SendMessage(WM_FASTMOUSE_NOT_TOPMOST, 1, 0), 0);
    EXPECT_FALSE(topmost());
    const RECT after = WindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(PanelWindow, ActivationTellsTheEngineAndTakesTheHostsContractWhenThePanelHasNone)
{
    Handle<FastMousePanelCW> second = OpenPanel();
    second->Show(true);
    second->Panel()->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(engine->IsActivePanelWindow(second->GetHwnd()));
    // Deactivation tells the engine nothing.
    panel->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(engine->IsActivePanelWindow(second->GetHwnd()));

    // The first panel holds rb2505 and keeps it; without a contract it takes the host's.
    GetActiveStkService()->SetActiveStock(Record("au2506"));
    panel->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    Settle();
    EXPECT_TRUE(engine->IsActivePanelWindow(panel->GetSafeHwnd()));
    EXPECT_EQ(panel->m_stkCur.ZRCode, Record("rb2505").ZRCode);

    // An empty contract clears the panel. A negative MarketID is how a panel without a contract is
    // recognised, and in that state activation takes over the host's contract for the panel and
    // its ladder alike.
    panel->ChangeStock(Zarn::STKPTR(), Json::Value());
    Settle();
    ASSERT_LT(panel->m_stkCur.MarketID, 0);
    panel->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    Settle();
    EXPECT_EQ(panel->m_stkCur.ZRCode, Record("au2506").ZRCode);
    EXPECT_EQ(grid().m_stock.ZRCode, Record("au2506").ZRCode);
}

TEST_F(PanelWindow, TheCaptionButtonsTakeTheCaptionsBrushAndOthersThePanels)
{
    CClientDC dc(panel);
    // Asks for the brush as a button does before it paints: the message carries the DC and the
    // button's window, and its result is the brush handle.
    auto brush = [&](int id) {
        return reinterpret_cast<HBRUSH>(panel->SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                           reinterpret_cast<LPARAM>(Control(id))));
    };
    ::SetActiveWindow(panel->GetSafeHwnd());
    ASSERT_EQ(::GetActiveWindow(), panel->GetSafeHwnd());
    for (int id : {3408, 3407, 3409})
        EXPECT_EQ(brush(id), panel->m_hActiveCaptionBrush) << id;
    EXPECT_EQ(brush(3402), panel->m_hBkBrush);

    ::SetActiveWindow(GetUIFrameSvc()->GetMainWindow());
    for (int id : {3408, 3407, 3409})
        EXPECT_EQ(brush(id), panel->m_hInactiveCaptionBrush) << id;
}

TEST_F(PanelWindow, TheClientAreaShowsTheArrowCursor)
{
    const HWND hwnd = panel->GetSafeHwnd();
    ::SetCursor(nullptr);
    // The cursor was cleared beforehand, so an arrow afterwards can only come from this message.
    // TRUE tells Windows that the cursor has been set and nothing further is to be done.
    EXPECT_EQ(panel->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(Zarn::Platform::Testing::CurrentCursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(PanelWindow, TheTutorialButtonOpensTheStoredAddress)
{
    std::vector<std::vector<std::string>> launched;
    // The launcher is replaced by one that records the command line and reports success, so no
    // browser is started.
    Zarn::Platform::Testing::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    ClickControl(3417);
    // Taken out before the first ASSERT, which may leave the test early: the launcher refers to
    // the local `launched` and must not outlive it.
    Zarn::Platform::Testing::SetLauncher({});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "https://help.zarn-host.invalid/fast-mouse-video");
}

TEST_F(PanelWindow, RefreshedFundsAreKeptWhenTheQueryFindsNone)
{
    panel->RefreshFunds();
    // The same query is put to the engine directly. It answers with a list, and the panel is
    // expected to hold that list's first record.
    Json::Value funds;
    engine->QueryFunds(funds, account, Json::Value());
    ASSERT_EQ(funds.size(), 1u);
    EXPECT_EQ(panel->m_jsFunds, funds[0]);

    // An account the engine has no funds of leaves the last record.
    panel->m_jsAccount["EAccountID"] = "no-such-account";
    panel->RefreshFunds();
    EXPECT_EQ(panel->m_jsFunds, funds[0]);
}

TEST_F(PanelWindow, ClosingSavesTheSettingsAndHandsTheActivePanelOn)
{
    Handle<FastMousePanelCW> second = OpenPanel();
    // The handle is copied now because the panel is destroyed below, and the engine is asked about
    // this window afterwards.
    const HWND first = panel->GetSafeHwnd();
    panel->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(engine->IsActivePanelWindow(first));

    ::SendMessage(Control(3412), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(Control(3413), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(Control(3415), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(Control(3416), BM_SETCHECK, BST_UNCHECKED, 0);
    // The settings are changed in the controls, as a user would, and nothing is saved until the
    // window is destroyed. Most of the values checked below therefore have to be read from the
    // controls at that point.
    panel->m_cmbClickMode.SetCurSel(0);
    ::SetWindowText(Control(3402), "12");
    ::SetWindowText(Control(3403), "-3");
    ::SetWindowText(Control(3404), "abc");
    grid().m_showConditionColumns = false;
    panel->DestroyWindow();

    EXPECT_EQ(Stored("平今优先"), false);
    EXPECT_EQ(Stored("最新价自动居中"), false);
    EXPECT_EQ(Stored("网格点击模式"), 0);
    EXPECT_EQ(Stored("网格显示云条件单"), false);
    EXPECT_EQ(Stored("下单数量自动复位"), false);
    EXPECT_EQ(Stored("同向下单撤原有挂单"), true);
    EXPECT_EQ(Stored("按钮量1"), 12);
    EXPECT_EQ(Stored("按钮量2"), -3);
    EXPECT_EQ(Stored("按钮量3"), 0); // not a number
    // The fourth and fifth quantities were not touched and are written with the values they
    // already had.
    EXPECT_EQ(Stored("按钮量4"), 4);
    EXPECT_EQ(Stored("按钮量5"), 5);
    EXPECT_FALSE(Stored("本界面下单无需确认").isBool());

    EXPECT_FALSE(engine->IsActivePanelWindow(first));
    EXPECT_TRUE(engine->IsActivePanelWindow(second->GetHwnd()));
    EXPECT_EQ(::GetActiveWindow(), second->GetHwnd());
}

TEST_F(PanelWindow, ClosingWithoutTheSettingsServiceStillHandsTheActivePanelOn)
{
    Handle<FastMousePanelCW> second = OpenPanel();
    const HWND first = panel->GetSafeHwnd();
    panel->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    // The stored 7 and the 12 typed into the control differ on purpose: a 7 after closing shows
    // that the control's value was not written.
    StoreSetting("按钮量1", 7);
    ::SetWindowText(Control(3402), "12");

    UnregisterService("ZRXConfig");
    panel->DestroyWindow();
    // Nothing saved, but the engine no longer names the destroyed window.
    EXPECT_EQ(Stored("按钮量1"), 7);
    EXPECT_FALSE(engine->IsActivePanelWindow(first));
    EXPECT_TRUE(engine->IsActivePanelWindow(second->GetHwnd()));
}

TEST_F(PanelWindow, DraggingTheCaptionMovesThePanelByTheDrag)
{
    using namespace Zarn::Platform::Testing;
    const HWND hwnd = panel->GetSafeHwnd();
    // In the caption and on a free spot below it.
    for (POINT press : {POINT{300, 10}, POINT{300, 54}}) {
        SCOPED_TRACE(press.y);
        // Read again in each round, since the first drag has already moved the panel.
        const RECT before = WindowRect();
        // Lets more than the usual double-click time pass, so the press in the second round starts
        // a drag of its own and does not count as the second half of a double click.
        clock->Advance(600);
        MouseDown(hwnd, press);
        // The press alone is handled; the drag it starts then follows the pointer.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            if (msg.message == WM_LBUTTONDOWN)
                break;
        }
        MouseMove(hwnd, {press.x + 40, press.y + 20}, MK_LBUTTON);
        Settle();
        MouseUp(hwnd, {press.x + 40, press.y + 20});
        Settle();
        const RECT after = WindowRect();
        EXPECT_EQ(after.left, before.left + 40);
        EXPECT_EQ(after.top, before.top + 20);
    }
}

} // namespace
