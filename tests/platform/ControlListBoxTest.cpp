// List boxes: sorting only on LB_ADDSTRING, data, searches, single and extended selection by
// mouse and keys with LBN_* notifications.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// Checks list boxes in one dialog: a plain single-selection list, a sorted one and one with
// extended selection. The fixture adds the same four strings to each, so differences in order or
// selection come from the styles and the input. Tests act through simulated clicks and keys or
// through LB_ messages, then read the state back with messages and the LBN_ codes from the
// recorder. Row positions shift as items are inserted or deleted, so later expectations in a test
// depend on its earlier steps.
enum : int { kSingle = 801, kSorted = 802, kExtended = 803 };

constexpr DialogItemTemplate kItems[] = {
    {.id = kSingle, .className = "LISTBOX", .style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, .x = 5, .y = 5, .cx = 60, .cy = 60},
    {.id = kSorted, .className = "LISTBOX", .style = WS_VISIBLE | WS_TABSTOP | LBS_SORT, .x = 70, .y = 5, .cx = 60, .cy = 60},
    {.id = kExtended, .className = "LISTBOX", .style = WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_EXTENDEDSEL, .x = 135, .y = 5, .cx = 60, .cy = 60},
};
constexpr DialogTemplate kTemplate{.id = 9903, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 200, .cy = 70,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

class ListBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        for (int id : {int{kSingle}, int{kSorted}, int{kExtended}}) {
            // The strings are out of order and one is in lower case, so the sorted list shows both
            // that it sorts and how it treats case.
            for (const char* text : {"SHFE", "DCE", "czce", "CFFEX"})
                SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        PumpDialog(dialog);
        recorder.Clear();
    }
    void TearDown() override { DestroyWindow(dialog); }
    // LB_GETTEXT takes no buffer size, so a string added by a test must fit in 64 bytes with its
    // terminator.
    std::string TextAt(int id, int index) const
    {
        char text[64] = {};
        SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Aims at the middle of the row: with a height of 12, row 2 gives y = 2 * 12 + 6 = 30. This
    // holds only while the list is not scrolled. The clock is moved on afterwards so that the next
    // click is not paired with this one as a double-click.
    void ClickRow(int id, int row, UINT keys = 0)
    {
        HWND list = GetDlgItem(dialog, id);
        int height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        T::Click(list, {10, row * height + height / 2}, T::MouseButton::Left, keys);
        PumpDialog(dialog);
        T::AdvanceClock(1000);
    }

    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
};

TEST_F(ListBoxes, SortedOnlyWhenAdding)
{
    EXPECT_EQ(TextAt(kSingle, 0), "SHFE");
    // Case is ignored: "czce" stands between "CFFEX" and "DCE", while a comparison by bytes would
    // put it last.
    const char* sorted[] = {"CFFEX", "czce", "DCE", "SHFE"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TextAt(kSorted, i), sorted[i]);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSorted, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("ZZZ")), 0);
    EXPECT_EQ(TextAt(kSorted, 0), "ZZZ");
    // Starting at -1 searches from the first row. The inserted "ZZZ" pushed the others down by
    // one, so "DCE" is now at 3, and the prefix "c" first matches "CFFEX" at 1.
    EXPECT_EQ(SendDlgItemMessage(dialog, kSorted, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("dce")), 3);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSorted, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("c")), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSorted, LB_GETTEXTLEN, 9, 0), LB_ERR);
}

TEST_F(ListBoxes, SingleSelectionByClickAndKeysNotifies)
{
    ClickRow(kSingle, 2);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSingle, LB_GETCURSEL, 0, 0), 2);
    Press(dialog, VK_DOWN);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSingle, LB_GETCURSEL, 0, 0), 3);
    Press(dialog, VK_HOME);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSingle, LB_GETCURSEL, 0, 0), 0);
    std::vector<UINT> codes = recorder.CodesFrom(kSingle);
    // The click, Down and Home move the selection to 2, 3 and 0, one notification each.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 3);
    // The program's selection is silent; deleting the selected item clears it.
    recorder.Clear();
    SendDlgItemMessage(dialog, kSingle, LB_SETCURSEL, 1, 0);
    SendDlgItemMessage(dialog, kSingle, LB_SETITEMDATA, 1, 77);
    // Row 1 is selected and carries 77. Deleting the row above moves it to 0, and both the
    // selection and the data must move with it.
    SendDlgItemMessage(dialog, kSingle, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSingle, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSingle, LB_GETITEMDATA, 0, 0), 77);
    SendDlgItemMessage(dialog, kSingle, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kSingle, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(recorder.CodesFrom(kSingle).empty());
    // Sent directly because ClickRow would advance the clock between clicks. The point lies in the
    // first row, and the double-click code must come after any selection change.
    T::DoubleClick(GetDlgItem(dialog, kSingle), {10, 3});
    PumpDialog(dialog);
    EXPECT_EQ(recorder.CodesFrom(kSingle).back(), static_cast<UINT>(LBN_DBLCLK));
}

TEST_F(ListBoxes, ExtendedSelectionWithControlAndShift)
{
    ClickRow(kExtended, 0);
    ClickRow(kExtended, 2, MK_CONTROL);
    EXPECT_EQ(SendDlgItemMessage(dialog, kExtended, LB_GETSELCOUNT, 0, 0), 2);
    // The Ctrl click also moved the anchor to row 2, so Shift selects 2 to 3 and drops row 0.
    ClickRow(kExtended, 3, MK_SHIFT);
    int rows[8] = {};
    // The 8 is the capacity of the array; the return value is the number of rows written, and only
    // that many are compared.
    int count = static_cast<int>(SendDlgItemMessage(dialog, kExtended, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(rows)));
    EXPECT_EQ(std::vector<int>(rows, rows + count), (std::vector<int>{2, 3}));
    ClickRow(kExtended, 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, kExtended, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, kExtended, LB_GETSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, kExtended, LB_SETCURSEL, 1, 0), LB_ERR) << "single-selection message";
    // An index of -1 applies the state to all rows, so the single selected row becomes four.
    SendDlgItemMessage(dialog, kExtended, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendDlgItemMessage(dialog, kExtended, LB_GETSELCOUNT, 0, 0), 4);
}

} // namespace
