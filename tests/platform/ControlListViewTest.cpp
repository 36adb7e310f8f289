// List views in report mode: columns and sub-items, selection and focus states with their
// LVN_ITEMCHANGED notifications, clicks, double-clicks, check boxes, sorting and searching.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// Drives a report-mode list view through a modeless dialog and checks both its state and what it
// reports to its parent. The fixture builds three columns and four rows, and its dialog handler
// copies incoming notifications into vectors. A test then sends messages or simulated input, pumps
// the dialog so that queued input takes effect, and compares the control's answers with those
// vectors. The vectors grow until Reset, so a test that counts entries must clear them between
// steps.
constexpr int kList = 3427;
// Position and size are in dialog units, not pixels, so tests ask the control for row rectangles
// instead of deriving them from these numbers.
constexpr DialogItemTemplate kItems[] = {
    {.id = kList, .className = "SysListView32", .style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
        .x = 6, .y = 6, .cx = 200, .cy = 120},
};
constexpr DialogTemplate kTemplate{.id = 9601, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 220, .cy = 140,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

// Holds copies of the notification's fields, since the structure behind lParam belongs to the
// sender and is valid only while the message is handled.
struct Change {
    int item;
    UINT oldState;
    UINT newState;
};

class ListViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the dialog exists, so notifications sent during set-up land here too;
        // the Reset at the end of SetUp drops them. Returning false leaves the answer to
        // RecordingDialogProc, so this handler only observes.
        recorder.handler = [this](HWND, UINT message, WPARAM, LPARAM lParam, INT_PTR*) {
            if (message == WM_NOTIFY) {
                const auto* info = reinterpret_cast<const NMLISTVIEW*>(lParam);
                if (info->hdr.code == LVN_ITEMCHANGED)
                    changes.push_back({info->iItem, info->uOldState, info->uNewState});
                if (info->hdr.code == NM_CLICK || info->hdr.code == NM_DBLCLK || info->hdr.code == NM_RCLICK)
                    activated.push_back(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
            }
            return false;
        };
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        list = GetDlgItem(dialog, kList);
        // wParam is the mask of bits to change. Full-row selection matters to RowPoint, whose
        // default x lies in the second column, where a click would otherwise miss the item.
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        const char* headings[] = {"序号", "合约", "价格"};
        for (int i = 0; i < 3; ++i) {
            // RowPoint relies on this width of 80 for every column; change both together.
            LVCOLUMN column{.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, .fmt = LVCFMT_LEFT, .cx = 80, .pszText = const_cast<char*>(headings[i])};
            SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        }
        // Labels rise from "1" to "4" while the item data falls from 100 to 97, so sorting by data
        // visibly changes the row order.
        for (int i = 0; i < 4; ++i)
            AddRow(i, std::to_string(i + 1), 100 - i);
        PumpDialog(dialog);
        Reset();
    }
    void TearDown() override { DestroyWindow(dialog); }
    // Inserts the row, then fills column 1 at the index the control returned, which need not be
    // the one requested. Row 0 gets "rb2510" and row 1 "rb2511"; column 2 stays empty.
    void AddRow(int index, const std::string& text, LPARAM data)
    {
        LVITEM item{.mask = LVIF_TEXT | LVIF_PARAM, .iItem = index, .pszText = const_cast<char*>(text.c_str()), .lParam = data};
        int at = static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
        std::string contract = "rb25" + std::to_string(10 + at);
        LVITEM sub{.iSubItem = 1, .pszText = contract.data()};
        SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
    }
    void Reset()
    {
        recorder.Clear();
        changes.clear();
        activated.clear();
    }
    // Gives a client point 20 pixels into the column at the row's mid-height: column 1 gives x =
    // 100. That default also keeps clicks clear of the check box at the left edge. The zeroed
    // rectangle matters, because LVM_GETITEMRECT reads `left` as the requested part and 0 is
    // LVIR_BOUNDS.
    POINT RowPoint(int row, int column = 1) const
    {
        RECT r{};
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return {column * 80 + 20, (r.top + r.bottom) / 2};
    }
    // Moves the manual clock on after the click, so that a following ClickRow on the same row
    // counts as a new single click and not as half of a double-click.
    void ClickRow(int row, UINT keys = 0)
    {
        T::Click(list, RowPoint(row), T::MouseButton::Left, keys);
        PumpDialog(dialog);
        T::AdvanceClock(1000);
    }
    // LVM_GETNEXTITEM searches after the given index, so -1 starts at row 0 and a result of -1
    // ends the loop. With rows 0 and 2 selected the calls give 0, 2, -1, hence an ascending list.
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        for (int i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
             i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
            rows.push_back(i);
        return rows;
    }
    int FocusedRow() const { return static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }
    // Text beyond 63 characters is cut off by the buffer; an empty cell gives "".
    std::string TextAt(int row, int column) const
    {
        char text[64] = {};
        LVITEM item{.iSubItem = column, .pszText = text, .cchTextMax = sizeof text};
        SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    // Declared first so that it is built before the recorder and destroyed after it. Its
    // destructor still pumps messages, by which time TearDown has destroyed the dialog.
    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
    HWND list = nullptr;
    std::vector<Change> changes;
    std::vector<int> activated;
};

TEST_F(ListViews, ClickSelectsAndFocusesOneRowWithChangeNotifications)
{
    ClickRow(1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(FocusedRow(), 1);
    // Selection and focus arrive in one notification carrying both bits, not in two.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].item, 1);
    EXPECT_EQ(changes[0].oldState & (LVIS_SELECTED | LVIS_FOCUSED), 0u);
    EXPECT_EQ(changes[0].newState & (LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(activated, std::vector<int>{1}) << "NM_CLICK after the selection";

    Reset();
    ClickRow(3);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    // Row 1 loses its selection and its focus, row 3 gains both.
    ASSERT_GE(changes.size(), 2u);
    // The row losing its state is reported before the row gaining it. The count is only bounded
    // from below, so just the first and last entries are checked.
    EXPECT_EQ(changes.front().item, 1);
    EXPECT_EQ(changes.back().item, 3);
    EXPECT_EQ(changes.back().newState & LVIS_SELECTED, LVIS_SELECTED);
}

TEST_F(ListViews, ControlAndShiftExtendTheSelection)
{
    ClickRow(0);
    ClickRow(2, MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    EXPECT_EQ(FocusedRow(), 2);
    ClickRow(0, MK_CONTROL); // toggles off
    EXPECT_EQ(Selected(), std::vector<int>{2});
    // The Ctrl+click that deselected row 0 still moved the mark there. Had the mark stayed at row
    // 2, this would select only rows 2 and 3.
    ClickRow(3, MK_SHIFT);   // from the mark at 0 to 3
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 4);
    T::Click(list, {20, 110}); // below the rows: everything is deselected
    PumpDialog(dialog);
    EXPECT_TRUE(Selected().empty());
    // A click on empty space still sends NM_CLICK, with -1 as its item.
    EXPECT_EQ(activated.back(), -1);
}

TEST_F(ListViews, DoubleClickAndRightClickReportTheRow)
{
    T::DoubleClick(list, RowPoint(2));
    PumpDialog(dialog);
    // Activation follows NM_DBLCLK, so it is the last notification of the sequence.
    EXPECT_EQ(recorder.CodesFrom(kList).back(), LVN_ITEMACTIVATE);
    std::vector<UINT> codes = recorder.CodesFrom(kList);
    EXPECT_NE(std::find(codes.begin(), codes.end(), NM_DBLCLK), codes.end());
    EXPECT_EQ(Selected(), std::vector<int>{2});
    T::AdvanceClock(1000);
    Reset();
    T::Click(list, RowPoint(1), T::MouseButton::Right);
    PumpDialog(dialog);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(activated, std::vector<int>{1});
    EXPECT_EQ(recorder.CodesFrom(kList).back(), NM_RCLICK);
}

TEST_F(ListViews, ProgramStateChangesNotifyAndTheParentMayRefuse)
{
    LVITEM state{.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
    // An index of -1 addresses every row. None was selected before, so all four change and each
    // sends its own notification.
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(changes.size(), 4u);

    Reset();
    recorder.handler = [](HWND, UINT message, WPARAM, LPARAM lParam, INT_PTR* result) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_ITEMCHANGING) {
            // A dialog procedure returns a WM_NOTIFY result through DWLP_MSGRESULT, while its own
            // TRUE only says the message was handled. TRUE for LVN_ITEMCHANGING vetoes the change.
            // Replacing the handler also stops the recording into `changes`.
            SetWindowLongPtr(GetParent(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom), DWLP_MSGRESULT, TRUE);
            *result = TRUE;
            return true;
        }
        return false;
    };
    LVITEM clear{.state = 0, .stateMask = LVIS_SELECTED};
    EXPECT_FALSE(SendMessage(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&clear)));
    EXPECT_EQ(SendMessage(list, LVM_GETITEMSTATE, 2, LVIS_SELECTED), static_cast<LRESULT>(LVIS_SELECTED));
}

TEST_F(ListViews, SingleSelectionKeepsOneRowAndArrowsMoveIt)
{
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) | static_cast<LONG>(LVS_SINGLESEL));
    ClickRow(0);
    // With LVS_SINGLESEL, Ctrl+click replaces the selection: the result is {2}, where a
    // multiple-selection list would give {0, 2}.
    ClickRow(2, MK_CONTROL);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    SetFocus(list);
    Press(dialog, VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(FocusedRow(), 3);
    Press(dialog, VK_DOWN); // stays on the last row
    EXPECT_EQ(FocusedRow(), 3);
    Press(dialog, VK_HOME);
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(ListViews, CheckBoxesToggleByClickAndSpace)
{
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    // The state image index sits in the bits from 12 up: 1 is an empty box, 2 a checked one. A
    // checked row therefore has 0x2000 under the mask, which shifts down to 2.
    auto checked = [this](int row) { return (SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) >> 12) == 2; };
    EXPECT_FALSE(checked(1));
    RECT r{};
    SendMessage(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    T::Click(list, {5, (r.top + r.bottom) / 2});
    PumpDialog(dialog);
    EXPECT_TRUE(checked(1));
    EXPECT_TRUE(Selected().empty()) << "the box toggles without selecting";
    // This click lands in the second column, so it selects and focuses row 2 without toggling it;
    // Space then toggles the focused row.
    ClickRow(2);
    Press(dialog, VK_SPACE);
    EXPECT_TRUE(checked(2));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
}

TEST_F(ListViews, ColumnClickRowsDataSortAndSearch)
{
    T::Click(list, {100, 5}); // the header, second column
    PumpDialog(dialog);
    ASSERT_FALSE(recorder.notices.empty());
    EXPECT_EQ(recorder.notices.back().code, LVN_COLUMNCLICK);

    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(TextAt(1, 0), "2");
    EXPECT_EQ(TextAt(1, 1), "rb2511");
    EXPECT_EQ(TextAt(1, 2), "");
    // Sorting by item data (100, 99, 98, 97) ascending reverses the rows.
    SendMessage(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(+[](LPARAM a, LPARAM b, LPARAM) { return a > b ? 1 : -1; }));
    EXPECT_EQ(TextAt(0, 0), "4");
    EXPECT_EQ(TextAt(3, 0), "1");
    // After the sort the data runs 97, 98, 99, 100 and the labels "4", "3", "2", "1", so data 99
    // is found at row 2 and text "3" at row 1.
    LVFINDINFO byData{.flags = LVFI_PARAM, .lParam = 99};
    EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&byData)), 2);
    LVFINDINFO byText{.flags = LVFI_STRING, .psz = "3"};
    EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&byText)), 1);
    // Deleting keeps the others with their data; deleting all empties it.
    EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
    // Row 0 held data 97; once it is deleted, the row with 98 moves up to index 0.
    LVITEM item{.mask = LVIF_PARAM, .iItem = 0};
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.lParam, 98);
    SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
}

TEST_F(ListViews, ANewCellTextRepaintsItsRowAndTheSameTextNothing)
{
    // A list fed cell by cell from a live market redraws only what changed.
    RECT row{};
    SendMessage(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
    for (UINT message : {LVM_SETITEMTEXT, LVM_SETITEM}) {
        SCOPED_TRACE(message == LVM_SETITEMTEXT ? "LVM_SETITEMTEXT" : "LVM_SETITEM");
        // Painting what is pending empties the update region, so whatever GetUpdateRect reports
        // next comes from the write below.
        PumpDialog(dialog);
        // The two passes need different prices; otherwise the second would write text already in
        // the cell and nothing would be invalidated.
        std::string price = message == LVM_SETITEMTEXT ? "3120" : "3121";
        // Carries the row in iItem for LVM_SETITEM, while LVM_SETITEMTEXT takes it from wParam;
        // one structure thus serves both messages.
        LVITEM item{.mask = LVIF_TEXT, .iItem = 2, .iSubItem = 2, .pszText = price.data()};
        SendMessage(list, message, 2, reinterpret_cast<LPARAM>(&item));
        RECT dirty{};
        ASSERT_TRUE(GetUpdateRect(list, &dirty, FALSE));
        EXPECT_EQ(dirty.top, row.top);
        EXPECT_EQ(dirty.bottom, row.bottom);
        EXPECT_EQ(TextAt(2, 2), price);

        PumpDialog(dialog);
        SendMessage(list, message, 2, reinterpret_cast<LPARAM>(&item));
        EXPECT_FALSE(GetUpdateRect(list, &dirty, FALSE)) << "the same text again";
    }
}

} // namespace
