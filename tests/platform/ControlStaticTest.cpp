// Statics: clicks only with SS_NOTIFY (others let the mouse through to the parent), colours and
// brush asked of the parent, and the alignment of their text.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Gdi.h>

#include <gtest/gtest.h>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// These ids link the template to the tests. The fixture creates one dialog from the template; a
// test then sends input or forces a repaint, lets the dialog react, and checks either the codes
// its recorder noted or the pixels on the window. Setting recorder.handler puts the test in the
// parent's place, so it can answer a message itself.
enum : int { kNotify = 1902, kPlain = 1605, kLeft = 3106, kCentre = 3107, kRight = 3108 };

// The last three entries share text, width and height and differ in id, row and alignment style,
// so a difference in where their ink falls comes from the alignment.
constexpr DialogItemTemplate kItems[] = {
    {.id = kNotify, .className = "STATIC", .text = "可开≤10 ", .style = WS_VISIBLE | SS_NOTIFY, .x = 5, .y = 5, .cx = 80, .cy = 10},
    {.id = kPlain, .className = "STATIC", .text = "合约", .style = WS_VISIBLE | SS_RIGHT, .x = 5, .y = 20, .cx = 80, .cy = 10},
    {.id = kLeft, .className = "STATIC", .text = "保证金", .style = WS_VISIBLE | SS_LEFT, .x = 5, .y = 35, .cx = 120, .cy = 10},
    {.id = kCentre, .className = "STATIC", .text = "保证金", .style = WS_VISIBLE | SS_CENTER, .x = 5, .y = 50, .cx = 120, .cy = 10},
    {.id = kRight, .className = "STATIC", .text = "保证金", .style = WS_VISIBLE | SS_RIGHT, .x = 5, .y = 65, .cx = 120, .cy = 10},
};
constexpr DialogTemplate kTemplate{.id = 9901, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 140, .cy = 85,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

class Statics : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        PumpDialog(dialog);
        // Drops whatever creating and first painting the dialog recorded, so a test sees just the
        // codes it caused.
        recorder.Clear();
    }
    void TearDown() override
    {
        // The window goes before the brush, because while it lives a handler may still hand that
        // brush out for painting.
        DestroyWindow(dialog);
        if (brush != nullptr)
            DeleteObject(brush);
    }
    // The x range of dark (text) pixels across a static's middle row, in its client coordinates.
    std::pair<int, int> InkSpan(int id) const
    {
        HWND control = GetDlgItem(dialog, id);
        RECT r{};
        GetClientRect(control, &r);
        int first = -1;
        int last = -1;
        for (int x = 0; x < r.right; ++x) {
            for (int y = 0; y < r.bottom; ++y) {
                // A pixel that cannot be probed counts as white, and so as background.
                COLORREF c = T::ProbePixel(control, {x, y}).value_or(0xFFFFFF);
                // Ink needs red and green both below 0x80: 0x7F counts, 0x80 does not, and blue is
                // not looked at.
                if (GetRValue(c) < 0x80 && GetGValue(c) < 0x80) {
                    // Without a dark pixel both ends stay -1, which callers must rule out before
                    // they compare positions.
                    if (first < 0)
                        first = x;
                    last = x;
                    // One dark pixel settles a column. As x grows, last ends on the rightmost such
                    // column.
                    break;
                }
            }
        }
        return {first, last};
    }

    // Declared first, so it is built before the recorder and destroyed after it.
    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
    HBRUSH brush = nullptr;
};

TEST_F(Statics, OnlyNotifyingStaticsReportClicks)
{
    HWND notify = GetDlgItem(dialog, kNotify);
    T::Click(notify, {10, 5});
    PumpDialog(dialog);
    // Moves the clock on so the next press is not paired with the click before it.
    T::AdvanceClock(1000);
    T::DoubleClick(notify, {10, 5});
    PumpDialog(dialog);
    // One code comes from the single click and two from the double click, whose first press counts
    // as a plain click.
    EXPECT_EQ(recorder.CodesFrom(kNotify), (std::vector<UINT>{STN_CLICKED, STN_CLICKED, STN_DBLCLK}));

    // A plain static is transparent to the mouse: the press reaches the dialog itself.
    HWND plain = GetDlgItem(dialog, kPlain);
    EXPECT_EQ(SendMessage(plain, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessage(notify, WM_NCHITTEST, 0, 0), HTCLIENT);
    std::vector<UINT> dialogPresses;
    recorder.handler = [&dialogPresses](HWND, UINT message, WPARAM, LPARAM, INT_PTR*) {
        if (message == WM_LBUTTONDOWN)
            dialogPresses.push_back(message);
        // False leaves the message unhandled, so watching the presses does not change what the
        // dialog does.
        return false;
    };
    T::AdvanceClock(1000);
    T::Click(plain, {10, 5});
    PumpDialog(dialog);
    EXPECT_EQ(dialogPresses.size(), 1u);
    EXPECT_TRUE(recorder.CodesFrom(kPlain).empty());
}

TEST_F(Statics, ParentChoosesTextColourAndBackground)
{
    brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
    std::vector<HWND> asked;
    recorder.handler = [this, &asked](HWND, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
        if (message != WM_CTLCOLORSTATIC)
            return false;
        asked.push_back(reinterpret_cast<HWND>(lParam));
        // Only this static gets a colour and a brush; the others are noted and left to the
        // default.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kLeft)) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0xFF, 0, 0));
            *result = reinterpret_cast<INT_PTR>(brush);
            return true;
        }
        return false;
    };
    T::RepaintTree(dialog);
    EXPECT_NE(std::find(asked.begin(), asked.end(), GetDlgItem(dialog, kLeft)), asked.end());
    HWND left = GetDlgItem(dialog, kLeft);
    RECT r{};
    GetClientRect(left, &r);
    // Two pixels in from the bottom right corner lies clear of the left-aligned text, so the
    // parent's brush shows.
    EXPECT_EQ(T::ProbePixel(left, {r.right - 2, r.bottom - 2}), std::optional<COLORREF>(RGB(0x10, 0x20, 0x30)));
    bool red = false;
    for (int x = 0; x < r.right && !red; ++x) {
        for (int y = 0; y < r.bottom && !red; ++y) {
            COLORREF c = T::ProbePixel(left, {x, y}).value_or(0);
            // The background's red is 0x10 and cannot pass, so a match must come from text. The
            // limits are loose enough for pixels blended at a glyph's edge.
            red = GetRValue(c) > 0xC0 && GetGValue(c) < 0x60;
        }
    }
    EXPECT_TRUE(red) << "the text takes the colour the parent set";
}

TEST_F(Statics, AlignmentPlacesTheText)
{
    T::RepaintTree(dialog);
    auto [leftStart, leftEnd] = InkSpan(kLeft);
    auto [centreStart, centreEnd] = InkSpan(kCentre);
    auto [rightStart, rightEnd] = InkSpan(kRight);
    // With no ink the start would be -1 and pass the "less than 4" check below.
    ASSERT_GE(leftStart, 0);
    RECT r{};
    GetClientRect(GetDlgItem(dialog, kLeft), &r);
    EXPECT_LT(leftStart, 4);
    EXPECT_GT(rightEnd, r.right - 5);
    // The middle of the ink is compared with the middle of the box; three pixels allow for blank
    // space beside glyphs and for integer division.
    EXPECT_NEAR((centreStart + centreEnd) / 2, r.right / 2, 3);
    // The same text has the same width wherever it is placed.
    EXPECT_NEAR(leftEnd - leftStart, rightEnd - rightStart, 1);
}

} // namespace
