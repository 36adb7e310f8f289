// Combo boxes: sorting only when adding, the CB_* messages, the drop-down list and its
// notifications, and the edit of a drop-down combo.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Gdi.h>

#include <gtest/gtest.h>

#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;

namespace {

// Runs combo boxes of the three styles, and a sorted one, inside one dialog and checks their
// items, selection, text and notices. Messages sent by the program are checked by their return
// values and must stay silent towards the parent, while mouse and key input must reach it as
// notices in a fixed order. The fixture creates the dialog, pumps it and empties the recorder
// before each test. Clicks and keys are played at the combo, at its drop-down list, found by
// searching the top-level windows, or at its inner edit.
enum : int { kList = 301, kDrop = 302, kSimple = 303, kSorted = 304 };

// For the drop-down kinds cy is the height with the list open, not that of the closed field; the
// simple combo fills its whole cy. The numbers of kList are repeated in the test of the dropped
// height and have to change together with it.
constexpr DialogItemTemplate kItems[] = {
    {.id = kList, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, .x = 5, .y = 5, .cx = 80, .cy = 60},
    {.id = kDrop, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, .x = 90, .y = 5, .cx = 80, .cy = 60},
    {.id = kSimple, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE, .x = 5, .y = 70, .cx = 80, .cy = 60},
    {.id = kSorted, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, .x = 90, .y = 70, .cx = 80, .cy = 60},
};
constexpr DialogTemplate kTemplate{.id = 9401, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 180, .cy = 140,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

class Combos : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        PumpDialog(dialog);
        recorder.Clear();
    }
    void TearDown() override
    {
        // Null when creation failed or when a test has already destroyed the dialog itself.
        if (dialog != nullptr)
            DestroyWindow(dialog);
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // lParam can only be text or null here; messages that need a number or a buffer there call
    // SendMessage directly.
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, const char* text = nullptr) const
    {
        return SendMessage(Item(id), message, wParam, reinterpret_cast<LPARAM>(text));
    }
    std::vector<std::string> Texts(int id) const
    {
        std::vector<std::string> texts;
        // An error result of -1 would skip the loop and give an empty list.
        int count = static_cast<int>(Send(id, CB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, so the buffer is
            // one byte longer and is cut again afterwards: "买入" has length 6, is read into 7 bytes
            // and ends as 6.
            std::string text(static_cast<std::size_t>(Send(id, CB_GETLBTEXTLEN, i)) + 1, '\0');
            SendMessage(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
            text.resize(text.size() - 1);
            texts.push_back(text);
        }
        return texts;
    }
    // Goes through CB_ADDSTRING, so the order the items end in depends on the combo's sort style.
    void Fill(int id, std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            Send(id, CB_ADDSTRING, 0, text);
    }
    // The point is relative to the given window, which lets a test aim at the pop-up list as well
    // as at the combo. The clock step keeps the next click from being taken as the second half of
    // a double-click.
    void ClickAt(HWND hwnd, POINT point)
    {
        Testing::Click(hwnd, point);
        PumpDialog(dialog);
        Testing::AdvanceClock(1000);
    }
    // The shown drop-down list (a pop-up owned by the dialog; one is open at a time).
    HWND DroppedList() const
    {
        // Carries the owner into the callback and the result out of it: EnumWindows takes a plain
        // function, so the lambda can't capture and gets only the LPARAM.
        struct Search {
            HWND owner;
            HWND found;
        } search{dialog, nullptr};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                char name[32] = {};
                GetClassName(h, name, sizeof name);
                // The class name alone is not enough, since a closed combo's list may exist
                // hidden. For an owned pop-up GetParent gives the owner, here the dialog and not
                // the combo.
                if (std::string(name) == WC_COMBOLBOX && GetParent(h) == s->owner && IsWindowVisible(h)) {
                    s->found = h;
                    // FALSE ends the enumeration at the first match; with no list open the search
                    // runs through and the result stays null.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
};

TEST_F(Combos, SortedComboSortsOnlyWhatIsAdded)
{
    // The result is the place the item took: "Beta" goes before "当日有效" and gets 0, "alpha" goes
    // before both and gets 0, and "gamma" follows those two and gets 2.
    EXPECT_EQ(Send(kSorted, CB_ADDSTRING, 0, "当日有效"), 0);
    EXPECT_EQ(Send(kSorted, CB_ADDSTRING, 0, "Beta"), 0);
    EXPECT_EQ(Send(kSorted, CB_ADDSTRING, 0, "alpha"), 0);   // case is ignored
    EXPECT_EQ(Send(kSorted, CB_ADDSTRING, 0, "gamma"), 2);
    EXPECT_EQ(Texts(kSorted), (std::vector<std::string>{"alpha", "Beta", "gamma", "当日有效"}));
    // Inserting keeps the asked place even in a sorted combo; -1 appends.
    EXPECT_EQ(Send(kSorted, CB_INSERTSTRING, 0, "zulu"), 0);
    EXPECT_EQ(Send(kSorted, CB_INSERTSTRING, static_cast<WPARAM>(-1), "aaa"), 5);
    EXPECT_EQ(Texts(kSorted), (std::vector<std::string>{"zulu", "alpha", "Beta", "gamma", "当日有效", "aaa"}));
    // A place past the end is refused, not moved back to the end.
    EXPECT_EQ(Send(kSorted, CB_INSERTSTRING, 99, "far"), CB_ERR);
    // An unsorted combo appends.
    Fill(kList, {"c", "a", "b"});
    EXPECT_EQ(Texts(kList), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(Combos, ItemsSelectionDataAndSearches)
{
    Fill(kList, {"买入", "卖出", "buy", "Buyer"});
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* text;
        LRESULT result;
    };
    // The rows share one combo and run in order, so the selection left by one row is what a later
    // one reads; moving or dropping a row changes the results below it. As a search start, -1
    // means before the first item.
    const Case cases[] = {
        {CB_FINDSTRING, static_cast<WPARAM>(-1), "BU", 2},        // prefix, case ignored
        {CB_FINDSTRING, 2, "bu", 3},                               // starts after the given index
        {CB_FINDSTRING, 3, "bu", 2},                               // and wraps
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "BUYER", 3},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "buy", 2},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "bu", CB_ERR},
        {CB_FINDSTRING, static_cast<WPARAM>(-1), "卖", 1},
        {CB_GETCURSEL, 0, nullptr, CB_ERR},
        {CB_SETCURSEL, 1, nullptr, 1},
        {CB_GETCURSEL, 0, nullptr, 1},
        {CB_SETCURSEL, 9, nullptr, CB_ERR},
        {CB_GETCURSEL, 0, nullptr, CB_ERR},                        // out of range clears it
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), "buy", 2},
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), "none", CB_ERR},
        {CB_GETCURSEL, 0, nullptr, 2},                             // a failed select keeps it
        {CB_GETLBTEXTLEN, 0, nullptr, 6},                          // bytes of "买入"
        {CB_GETLBTEXTLEN, 4, nullptr, CB_ERR},
        {CB_GETITEMDATA, 9, nullptr, CB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(kList, c.message, c.wParam, c.text), c.result) << c.message << " " << (c.text ? c.text : "");

    // Sent without the helper because lParam is a number here, not text.
    EXPECT_EQ(SendMessage(Item(kList), CB_SETITEMDATA, 1, '3'), CB_OKAY);
    EXPECT_EQ(Send(kList, CB_GETITEMDATA, 1), '3');
    // Data moves with its item when an item before it goes.
    EXPECT_EQ(Send(kList, CB_DELETESTRING, 0), 3);
    // Four items less one leaves 3, and "卖出" slides from index 1 to 0 with its '3' still attached.
    EXPECT_EQ(Send(kList, CB_GETITEMDATA, 0), '3');
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 1); // the selection follows its item too
    EXPECT_EQ(Send(kList, CB_DELETESTRING, 7), CB_ERR);
    Send(kList, CB_RESETCONTENT);
    EXPECT_EQ(Send(kList, CB_GETCOUNT), 0);
    EXPECT_EQ(Send(kList, CB_GETCURSEL), CB_ERR);
    EXPECT_TRUE(recorder.notices.empty()) << "messages from the program notify nothing";
}

TEST_F(Combos, ListComboShowsTheSelectionAsItsText)
{
    Fill(kList, {"当日有效", "即时成交"});
    Send(kList, CB_SETCURSEL, 1);
    char text[64] = {};
    GetWindowText(Item(kList), text, sizeof text);
    EXPECT_STREQ(text, "即时成交");
    // Its text can only name an item.
    EXPECT_TRUE(SetWindowText(Item(kList), "当日有效"));
    // Setting a text that matches an item selects that item, so the index goes from 1 to 0; a text
    // that matches none leaves it there.
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 0);
    SetWindowText(Item(kList), "别的");
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 0);
}

TEST_F(Combos, PickingFromTheDroppedListNotifiesInOrder)
{
    Fill(kList, {"单击", "双击"});
    HWND combo = Item(kList);
    RECT window{};
    GetWindowRect(combo, &window);
    RECT client{};
    GetClientRect(combo, &client);
    EXPECT_LT(client.bottom, 40) << "the window is only the selection field";

    ClickAt(combo, CentreOf(combo));
    EXPECT_EQ(Send(kList, CB_GETDROPPEDSTATE), TRUE);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(recorder.CodesFrom(kList), std::vector<UINT>{CBN_DROPDOWN}); // it had the focus already

    recorder.Clear();
    int row = static_cast<int>(Send(kList, CB_GETITEMHEIGHT, 0));
    // Half a row into the second row, so small differences in row height don't matter: with rows
    // of 16 pixels y is 24, inside 16 to 31.
    POINT second{10, row + row / 2};
    // The move comes first so that the row under the pointer is highlighted before it is pressed.
    Testing::MouseMove(list, second);
    ClickAt(list, second);
    EXPECT_EQ(Send(kList, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 1);
    // The list has already closed when CBN_SELCHANGE arrives, so a parent that handles it finds
    // the new selection in place and no list open.
    EXPECT_EQ(recorder.CodesFrom(kList), (std::vector<UINT>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

    // Dropped again and closed by a click elsewhere: cancelled, the selection stays.
    recorder.Clear();
    ClickAt(combo, CentreOf(combo));
    ASSERT_EQ(Send(kList, CB_GETDROPPEDSTATE), TRUE);
    // The point is relative to the list's corner, so it lies outside, yet the click still goes to
    // the list, which takes it as a cancel.
    ClickAt(DroppedList(), {-50, -50});
    EXPECT_EQ(Send(kList, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 1);
    EXPECT_EQ(recorder.CodesFrom(kList), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(Combos, KeysMoveTheSelectionOfAClosedListCombo)
{
    Fill(kList, {"一", "二", "三"});
    SetFocus(Item(kList));
    PumpDialog(dialog);
    // Cleared after the focus has moved, so that a focus notice can't mix with those of the keys.
    recorder.Clear();
    Press(dialog, VK_DOWN);
    Press(dialog, VK_DOWN);
    // Nothing is selected at first, so the first Down goes from -1 to 0 and the second to 1.
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 1);
    Press(dialog, VK_END);
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 2);
    Press(dialog, VK_DOWN); // already last: no change, no notice
    EXPECT_EQ(recorder.CodesFrom(kList), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    // F4 opens the list, Enter picks the highlighted row, Esc closes without one.
    Press(dialog, VK_F4);
    EXPECT_EQ(Send(kList, CB_GETDROPPEDSTATE), TRUE);
    // The list opens on the current row 2, so one Up highlights row 1 and Enter makes it the
    // selection.
    Press(dialog, VK_UP);
    Press(dialog, VK_RETURN);
    EXPECT_EQ(Send(kList, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_EQ(Send(kList, CB_GETCURSEL), 1);
    Press(dialog, VK_F4);
    Press(dialog, VK_ESCAPE);
    EXPECT_EQ(Send(kList, CB_GETDROPPEDSTATE), FALSE);
    // Esc went to the list, not to the dialog as IDCANCEL.
    EXPECT_TRUE(recorder.CodesFrom(IDCANCEL).empty());
}

TEST_F(Combos, DropDownEditReportsTypingOnly)
{
    Fill(kDrop, {"IF2506", "IC2506"});
    // The edit is a child of the combo, not of the dialog, so it is looked up by its id inside the
    // combo.
    HWND edit = GetDlgItem(Item(kDrop), 1001);
    ASSERT_NE(edit, nullptr);
    SetFocus(Item(kDrop));
    EXPECT_EQ(GetFocus(), edit) << "the combo's focus is its edit";
    PumpDialog(dialog);
    recorder.Clear();
    Send(kDrop, CB_SETCURSEL, 1);
    SetWindowText(Item(kDrop), "rb");
    EXPECT_TRUE(recorder.notices.empty());

    Testing::TypeText("2");
    PumpDialog(dialog);
    EXPECT_EQ(recorder.CodesFrom(kDrop), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    char text[32] = {};
    GetWindowText(Item(kDrop), text, sizeof text);
    EXPECT_STREQ(text, "2");   // the set text was selected, typing replaced it
    // Neither the set text nor the typing touches the index: it is still the 1 chosen above,
    // though "2" names no item. Text and selection can disagree in a drop-down combo.
    EXPECT_EQ(Send(kDrop, CB_GETCURSEL), 1);
    Send(kDrop, CB_LIMITTEXT, 3);
    Testing::TypeText("3456");
    PumpDialog(dialog);
    GetWindowText(Item(kDrop), text, sizeof text);
    // The limit of 3 counts the "2" already there, so only "3" and "4" fit and the rest is
    // refused.
    EXPECT_STREQ(text, "234");
}

TEST_F(Combos, ParentColoursTheEditOfADropDownCombo)
{
    HBRUSH brush = CreateSolidBrush(RGB(0x30, 0x30, 0x30));
    std::vector<HWND> asked;
    recorder.handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, INT_PTR* result) {
        if (message != WM_CTLCOLOREDIT)
            return false;
        // lParam is the control that asks. The dialog gets the message with the edit's own handle,
        // although the edit is a child of the combo.
        asked.push_back(reinterpret_cast<HWND>(lParam));
        *result = reinterpret_cast<INT_PTR>(brush);
        return true;
    };
    HWND edit = GetDlgItem(Item(kDrop), 1001);
    Testing::RepaintTree(dialog);
    EXPECT_NE(std::find(asked.begin(), asked.end(), edit), asked.end());
    RECT r{};
    GetClientRect(edit, &r);
    // Probed close to the right edge, away from where text would start, so the pixel shows the
    // brush.
    EXPECT_EQ(Testing::ProbePixel(edit, {r.right - 2, r.bottom / 2}), std::optional<COLORREF>(RGB(0x30, 0x30, 0x30)));
    // The dialog goes before the brush because its handler hands the brush out whenever the edit
    // paints. The pointer is cleared so that TearDown does not destroy the window again.
    DestroyWindow(dialog);
    dialog = nullptr;
    DeleteObject(brush);
}

TEST_F(Combos, SimpleComboSelectsInItsOwnList)
{
    Fill(kSimple, {"SHFE", "DCE", "CZCE"});
    HWND combo = Item(kSimple);
    RECT client{};
    GetClientRect(combo, &client);
    EXPECT_GT(client.bottom, 60) << "a simple combo keeps its list inside";
    // An index of -1 asks for the height of the selection field, 0 for that of a list row.
    int field = static_cast<int>(Send(kSimple, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    int row = static_cast<int>(Send(kSimple, CB_GETITEMHEIGHT, 0));
    // The list sits below the field in the same window, so the click is measured from the combo's
    // top: with a field of 18 and rows of 16, y is 18 + 6 + 16 + 8 = 48, in the second row.
    ClickAt(combo, {10, field + 6 + row + row / 2});
    EXPECT_EQ(Send(kSimple, CB_GETCURSEL), 1);
    // Only the last notice is checked, since the same click may bring others before it.
    EXPECT_EQ(recorder.CodesFrom(kSimple).back(), static_cast<UINT>(CBN_SELCHANGE));
    char text[16] = {};
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "DCE");
    // The message is accepted, but this list can't drop, so the dropped state stays FALSE.
    EXPECT_EQ(Send(kSimple, CB_SHOWDROPDOWN, TRUE), TRUE);
    EXPECT_EQ(Send(kSimple, CB_GETDROPPEDSTATE), FALSE);
}

TEST_F(Combos, TemplateHeightBecomesTheDroppedHeight)
{
    Fill(kList, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    RECT dropped{};
    SendMessage(Item(kList), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The template's place and size written as edges: 5 + 80 = 85 and 5 + 60 = 65. MapDialogRect
    // turns the units into pixels, so the comparison holds for whatever font the dialog uses.
    RECT units{5, 5, 85, 65};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(dropped.bottom - dropped.top, units.bottom - units.top);
    SendMessage(Item(kList), CB_SETDROPPEDWIDTH, 300, 0);
    EXPECT_EQ(Send(kList, CB_GETDROPPEDWIDTH), 300);
    // Moving the combo with a larger height changes the list, not the field.
    RECT before{};
    GetClientRect(Item(kList), &before);
    MoveWindow(Item(kList), 0, 0, 100, 400, TRUE);
    RECT after{};
    GetClientRect(Item(kList), &after);
    EXPECT_EQ(after.bottom, before.bottom);
    SendMessage(Item(kList), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The 400 given to MoveWindow is in pixels already and needs no mapping, unlike the template's
    // height.
    EXPECT_EQ(dropped.bottom - dropped.top, 400);
}

} // namespace
