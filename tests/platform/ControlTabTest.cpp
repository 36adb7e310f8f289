// Tab controls and up-down controls: a person's choice notifies (and may be refused), the
// program's does not; the up-down position, its range, buddy and notifications.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// These ids name the controls of one dialog, whose recorder listens on the parent's side. A test
// clicks a control or sends it a message, pumps the dialog, then compares two views: the state the
// control reports through SendMessage and the notifications the parent received. Where a
// notification asks for permission, the test's handler gives the parent's answer.
enum : int { kTabs = 1005, kBuddy = 2709, kSpin = 2710, kScroll = 2711 };

// Order matters here: UDS_AUTOBUDDY takes the window just before the up-down as its buddy, so the
// edit must stay directly ahead of it. UDS_SETBUDDYINT then makes the up-down write its position
// into that edit.
constexpr DialogItemTemplate kItems[] = {
    {.id = kTabs, .className = "SysTabControl32", .style = WS_VISIBLE | WS_TABSTOP, .x = 5, .y = 5, .cx = 200, .cy = 20},
    {.id = kBuddy, .className = "EDIT", .text = "0", .style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, .x = 5, .y = 30, .cx = 50, .cy = 12},
    {.id = kSpin, .className = "msctls_updown32", .style = WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS,
        .x = 55, .y = 30, .cx = 10, .cy = 12},
    {.id = kScroll, .className = "SCROLLBAR", .style = WS_VISIBLE | SBS_HORZ, .x = 5, .y = 50, .cx = 100, .cy = 10},
};
constexpr DialogTemplate kTemplate{.id = 9902, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 210, .cy = 70,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

class TabsAndSpins : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        tabs = GetDlgItem(dialog, kTabs);
        for (const char* text : {"传统下单", "闪电下单", "三键下单", "快感下单"}) {
            TCITEM item{.mask = TCIF_TEXT, .pszText = const_cast<char*>(text)};
            // Index 99 lies beyond the end, so each tab is appended and the four keep the order of
            // the list.
            SendMessage(tabs, TCM_INSERTITEM, 99, reinterpret_cast<LPARAM>(&item));
        }
        PumpDialog(dialog);
        recorder.Clear();
    }
    void TearDown() override { DestroyWindow(dialog); }
    // Asks the control for the tab's rectangle and clicks its centre, so the tests do not depend
    // on how wide the font makes a tab.
    void ClickTab(int index)
    {
        RECT r{};
        SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        T::Click(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        PumpDialog(dialog);
        // Keeps a following ClickTab from being taken as the second half of a double click.
        T::AdvanceClock(1000);
    }
    // Picks the two selection codes out of the recorded notices in the order they arrived; other
    // notifications from the tab control are left out so they cannot upset a comparison.
    std::vector<UINT> TabCodes() const
    {
        std::vector<UINT> codes;
        for (const Notice& n : recorder.notices) {
            if (n.id == kTabs && (n.code == TCN_SELCHANGING || n.code == TCN_SELCHANGE))
                codes.push_back(n.code);
        }
        return codes;
    }
    // Reads at most 31 characters and the terminator; an empty edit gives an empty string.
    std::string BuddyText() const
    {
        char text[32] = {};
        GetDlgItemText(dialog, kBuddy, text, sizeof text);
        return text;
    }

    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
    HWND tabs = nullptr;
};

TEST_F(TabsAndSpins, ClickingATabAsksThenReportsTheChange)
{
    EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
    // -2 is neither a tab index nor the -1 for "no selection", so a notification that did not
    // arrive shows up in the checks below.
    int selectedWhenAsked = -2;
    int selectedWhenTold = -2;
    // The handler reads the selection while the notification is being handled. That fixes the
    // order: the question comes while tab 0 is still selected, the report once tab 2 is.
    recorder.handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, INT_PTR*) {
        if (message == WM_NOTIFY) {
            UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
            if (code == TCN_SELCHANGING)
                selectedWhenAsked = static_cast<int>(SendMessage(tabs, TCM_GETCURSEL, 0, 0));
            if (code == TCN_SELCHANGE)
                selectedWhenTold = static_cast<int>(SendMessage(tabs, TCM_GETCURSEL, 0, 0));
        }
        // Leaving the question unanswered lets the change go ahead.
        return false;
    };
    ClickTab(2);
    EXPECT_EQ(TabCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(selectedWhenAsked, 0);
    EXPECT_EQ(selectedWhenTold, 2);
    recorder.Clear();
    ClickTab(2); // the selected tab again: nothing changes
    EXPECT_TRUE(TabCodes().empty());
    // The program's selection is silent and answers the previous one.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 3, 0), 2);
    // Index 9 is past the last tab, so the answer is -1 and not the previous selection, 3.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 9, 0), -1);
    EXPECT_TRUE(TabCodes().empty());
}

TEST_F(TabsAndSpins, ParentMayRefuseTheChange)
{
    recorder.handler = [](HWND dialog, UINT message, WPARAM, LPARAM lParam, INT_PTR* result) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING) {
            // A dialog procedure's return value says only whether it handled the notification; the
            // answer itself travels in DWLP_MSGRESULT. TRUE for TCN_SELCHANGING refuses the
            // change.
            SetWindowLongPtr(dialog, DWLP_MSGRESULT, TRUE);
            *result = TRUE;
            return true;
        }
        return false;
    };
    ClickTab(1);
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
    // The question was asked, but no report follows, because nothing changed.
    EXPECT_EQ(TabCodes(), std::vector<UINT>{TCN_SELCHANGING});
}

TEST_F(TabsAndSpins, TabItemsKeepTheirTextsAndTheSelectionFollowsInsertions)
{
    // Selects the second tab, whose text is checked again after the insertion has moved it.
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    TCITEM first{.mask = TCIF_TEXT, .pszText = const_cast<char*>("组合")};
    SendMessage(tabs, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2) << "the selected tab moved one place";
    char text[32] = {};
    TCITEM read{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
    SendMessage(tabs, TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&read));
    EXPECT_STREQ(text, "闪电下单");
    // Deleting the selected tab leaves none selected; the neighbour does not take over.
    SendMessage(tabs, TCM_DELETEITEM, 2, 0);
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), -1);
    RECT page{0, 0, 200, 100};
    // FALSE turns an outer rectangle into the page area below the tab row, so top must move down
    // from 0. The check asks for more than 10 pixels, not for an exact row height.
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    EXPECT_GT(page.top, 10);
}

TEST_F(TabsAndSpins, UpDownStepsWithinItsRangeAndShowsItInTheBuddy)
{
    HWND spin = GetDlgItem(dialog, kSpin);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spin, UDM_GETBUDDY, 0, 0)), GetDlgItem(dialog, kBuddy));
    SendMessage(spin, UDM_SETRANGE32, 1, 1200);
    SendMessage(spin, UDM_SETPOS32, 0, 999);
    EXPECT_EQ(BuddyText(), "999");
    std::vector<std::pair<int, int>> deltas;
    std::vector<int> scrolled;
    recorder.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR*) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS) {
            const auto* info = reinterpret_cast<const NMUPDOWN*>(lParam);
            // iPos is the position before the step and iDelta the step proposed, hence {999, 1}
            // for the step to 1000.
            deltas.push_back({info->iPos, info->iDelta});
        }
        // The low word holds the scroll code and the high word the position in 16 bits; the cast
        // to short keeps the sign of a negative one.
        if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION)
            scrolled.push_back(static_cast<short>(HIWORD(wParam)));
        return false;
    };
    RECT r{};
    GetClientRect(spin, &r);
    // Two pixels from the top falls on the up arrow; the later click two pixels from the bottom
    // falls on the down arrow.
    T::Click(spin, {r.right / 2, 2});
    PumpDialog(dialog);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1000);
    // Without UDS_NOTHOUSANDS the buddy gets a separator from 1000 upwards.
    EXPECT_EQ(BuddyText(), "1,000");
    EXPECT_EQ(deltas, (std::vector<std::pair<int, int>>{{999, 1}}));
    EXPECT_EQ(scrolled, std::vector<int>{1000});
    T::AdvanceClock(1000);
    T::Click(spin, {r.right / 2, r.bottom - 2});
    PumpDialog(dialog);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 999);
    // A position typed into the buddy is where the next step starts; the range clamps.
    SetDlgItemText(dialog, kBuddy, "1200");
    T::AdvanceClock(1000);
    T::Click(spin, {r.right / 2, 2});
    PumpDialog(dialog);
    // From the typed 1200 a step up would give 1201, which is clamped to 1200. Starting from the
    // old position, 999, it would have given 1000.
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1200);
}

TEST_F(TabsAndSpins, UpDownDeltaMayBeRefusedAndDefaultRangeRunsDown)
{
    HWND spin = GetDlgItem(dialog, kSpin);
    int lower = 0;
    int upper = 0;
    SendMessage(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    // With the upper limit below the lower one, a step up lowers the position until a range is
    // set.
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    recorder.handler = [](HWND dialog, UINT message, WPARAM, LPARAM lParam, INT_PTR* result) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS) {
            SetWindowLongPtr(dialog, DWLP_MSGRESULT, TRUE);
            *result = TRUE;
            return true;
        }
        return false;
    };
    SendMessage(spin, UDM_SETPOS32, 0, 50);
    SetFocus(spin);
    Press(dialog, VK_UP);
    // 50 has room on both sides in the range 100 to 0, so it is the refusal and not a limit that
    // holds it.
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 50);
}

TEST_F(TabsAndSpins, ScrollBarClampsAndLeavesMovingToItsParent)
{
    HWND bar = GetDlgItem(dialog, kScroll);
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int expected;
    };
    // The highest position is max - page + 1, with the page cut to the size of the range. First
    // case: 100 - 20 + 1 = 81, so 95 becomes 81. Second: 0 to 2 holds three values, the page
    // becomes 3, and 2 - 3 + 1 = 0. With page 0 the limit is max itself, so 150 becomes 100.
    const Case cases[] = {
        {0, 100, 20, 95, 81},   // max - page + 1
        {0, 2, 10, 1, 0},       // page beyond the range: position 0
        {5, 50, 0, -3, 5},
        {0, 100, 0, 150, 100},
    };
    // The last case must leave the bar at 100, since the check after the click reads that
    // position.
    for (const Case& c : cases) {
        SCROLLINFO info{.fMask = SIF_ALL, .nMin = c.min, .nMax = c.max, .nPage = c.page, .nPos = c.pos};
        EXPECT_EQ(SendMessage(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)), c.expected);
        EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), c.expected);
    }
    std::vector<int> codes;
    recorder.handler = [&codes](HWND, UINT message, WPARAM wParam, LPARAM, INT_PTR*) {
        if (message == WM_HSCROLL)
            codes.push_back(LOWORD(wParam));
        return false;
    };
    RECT r{};
    GetClientRect(bar, &r);
    T::Click(bar, {2, r.bottom / 2});
    PumpDialog(dialog);
    // The press on the left arrow sends SB_LINELEFT and the release SB_ENDSCROLL.
    EXPECT_EQ(codes, (std::vector<int>{SB_LINELEFT, SB_ENDSCROLL}));
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 100) << "the parent moves the position";
}

} // namespace
