// A dialog from a template with every kind of standard control, painted, written as PNG and
// probed: the picture a person would see.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Gdi.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// These ids run on from 700 and name the controls of one large dialog that is judged by its
// pixels. The fixture creates it, fills the controls with sample content, pumps and repaints; the
// helpers then turn a control's id and an offset into a point on the dialog and read the colour
// there. Colours are compared with GetSysColor rather than fixed values. A change of content,
// selection or focus must be followed by a repaint before probing.
enum : int { kLabel = 700, kEdit, kPassword, kReadOnly, kCheck, kRadioA, kRadioB, kGroup, kCombo, kDropCombo, kListBox,
    kListView, kTabs, kSpinEdit, kSpin, kScroll, kCentred, kApply };

constexpr DWORD V = WS_VISIBLE;
constexpr DWORD VT = WS_VISIBLE | WS_TABSTOP;
// Some neighbours depend on each other: kSpinEdit stands directly before kSpin so that
// UDS_AUTOBUDDY picks it, and WS_GROUP on kRadioA and kCheck encloses the two radio buttons. The
// height of 60 given to the combo boxes includes the dropped list.
constexpr DialogItemTemplate kItems[] = {
    {.id = kLabel, .className = "STATIC", .text = "合约", .style = V | SS_RIGHT, .x = 6, .y = 8, .cx = 30, .cy = 8},
    {.id = kEdit, .className = "EDIT", .text = "rb2510", .style = VT | WS_BORDER | ES_AUTOHSCROLL, .x = 40, .y = 6, .cx = 70, .cy = 12},
    {.id = kPassword, .className = "EDIT", .text = "secret", .style = VT | WS_BORDER | ES_PASSWORD, .x = 115, .y = 6, .cx = 60, .cy = 12},
    {.id = kReadOnly, .className = "EDIT", .text = "只读 3500", .style = VT | WS_BORDER | ES_READONLY, .x = 180, .y = 6, .cx = 70, .cy = 12},
    {.id = kGroup, .className = "BUTTON", .text = "方向", .style = V | BS_GROUPBOX, .x = 6, .y = 22, .cx = 110, .cy = 40},
    {.id = kRadioA, .className = "BUTTON", .text = "买入", .style = VT | WS_GROUP | BS_AUTORADIOBUTTON, .x = 12, .y = 34, .cx = 40, .cy = 10},
    {.id = kRadioB, .className = "BUTTON", .text = "卖出", .style = V | BS_AUTORADIOBUTTON, .x = 60, .y = 34, .cx = 40, .cy = 10},
    {.id = kCheck, .className = "BUTTON", .text = "下单无需确认", .style = VT | WS_GROUP | BS_AUTOCHECKBOX, .x = 12, .y = 47, .cx = 90, .cy = 10},
    {.id = kCombo, .className = "COMBOBOX", .style = VT | CBS_DROPDOWNLIST, .x = 125, .y = 24, .cx = 60, .cy = 60},
    {.id = kDropCombo, .className = "COMBOBOX", .style = VT | CBS_DROPDOWN, .x = 190, .y = 24, .cx = 60, .cy = 60},
    {.id = kSpinEdit, .className = "EDIT", .text = "1", .style = VT | WS_BORDER | ES_NUMBER, .x = 125, .y = 44, .cx = 50, .cy = 12},
    {.id = kSpin, .className = "msctls_updown32", .style = V | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, .x = 175, .y = 44, .cx = 10, .cy = 12},
    {.id = kListBox, .className = "LISTBOX", .style = VT | WS_BORDER | LBS_NOTIFY, .x = 6, .y = 68, .cx = 60, .cy = 50},
    {.id = kListView, .className = "SysListView32", .style = VT | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, .x = 72, .y = 68, .cx = 178, .cy = 50},
    {.id = kTabs, .className = "SysTabControl32", .style = V, .x = 6, .y = 124, .cx = 150, .cy = 30},
    {.id = kScroll, .className = "SCROLLBAR", .style = V | SBS_HORZ, .x = 162, .y = 124, .cx = 88, .cy = 10},
    {.id = kCentred, .className = "STATIC", .text = "可开≤10 ", .style = V | SS_CENTER, .x = 162, .y = 138, .cx = 88, .cy = 8},
    {.id = kApply, .className = "BUTTON", .text = "应用", .style = VT, .x = 100, .y = 160, .cx = 46, .cy = 14},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = VT | BS_DEFPUSHBUTTON, .x = 150, .y = 160, .cx = 46, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = VT, .x = 204, .y = 160, .cx = 46, .cy = 14},
};
constexpr DialogTemplate kTemplate{.id = 9701, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 256, .cy = 180,
    .caption = "控件演示", .fontFace = "宋体", .fontSize = 9, .items = kItems};

class DialogDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        // Content goes in before the messages are pumped and the tree is repainted, so the pixels
        // the tests probe already show it.
        Fill();
        PumpDialog(dialog);
        T::RepaintTree(dialog);
    }
    void TearDown() override { DestroyWindow(dialog); }

    void Fill()
    {
        // Clears the whole id range before checking one, which works because kRadioA and kRadioB
        // are neighbours in the enum.
        CheckRadioButton(dialog, kRadioA, kRadioB, kRadioA);
        CheckDlgButton(dialog, kCheck, BST_CHECKED);
        for (const char* text : {"当日有效", "即时成交"})
            SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 0, 0);
        SetDlgItemText(dialog, kDropCombo, "IF2506");
        for (const char* text : {"投机", "套保", "套利"})
            SendDlgItemMessage(dialog, kListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Selects the second entry; the picture test probes the middle of that one for the
        // highlight colour.
        SendDlgItemMessage(dialog, kListBox, LB_SETCURSEL, 1, 0);
        HWND list = GetDlgItem(dialog, kListView);
        // A mask of 0 in wParam means the styles are set as a whole, not bit by bit.
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        const char* headings[] = {"合约", "方向", "价格"};
        for (int i = 0; i < 3; ++i) {
            // At 95 pixels a column the third spans 190 to 285, which is where the tests' x of 270
            // falls, well to the right of the short price texts.
            LVCOLUMN column{.mask = LVCF_TEXT | LVCF_WIDTH, .cx = 95, .pszText = const_cast<char*>(headings[i])};
            SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        }
        const char* rows[][3] = {{"rb2510", "买", "3500"}, {"IF2506", "卖", "3920.2"}};
        for (int r = 0; r < 2; ++r) {
            // An inserted item carries the text of column 0 only; the inner loop adds columns 1
            // and 2.
            LVITEM item{.mask = LVIF_TEXT, .iItem = r, .pszText = const_cast<char*>(rows[r][0])};
            SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
            for (int c = 1; c < 3; ++c) {
                LVITEM sub{.iSubItem = c, .pszText = const_cast<char*>(rows[r][c])};
                // The row travels in wParam and the column in iSubItem, so iItem can stay 0.
                SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&sub));
            }
        }
        // stateMask names the bits to change. This selects row 1 within the list without giving
        // the list view the keyboard focus, a difference the colour checks rely on.
        LVITEM select{.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
        SendMessage(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
        for (const char* text : {"传统下单", "闪电下单", "三键下单"}) {
            TCITEM tab{.mask = TCIF_TEXT, .pszText = const_cast<char*>(text)};
            // Index 9 is past the end, so the tabs are appended in order.
            SendDlgItemMessage(dialog, kTabs, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&tab));
        }
        SendDlgItemMessage(dialog, kSpin, UDM_SETRANGE32, 1, 99);
        // Through UDS_SETBUDDYINT this also replaces the "1" the template put into the buddy edit.
        SendDlgItemMessage(dialog, kSpin, UDM_SETPOS32, 0, 5);
        // The highest position is 100 - 20 + 1 = 81, so 40 is kept as given.
        SCROLLINFO info{.fMask = SIF_ALL, .nMin = 0, .nMax = 100, .nPage = 20, .nPos = 40};
        SendDlgItemMessage(dialog, kScroll, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
        // Puts the focus in an edit, so the list view starts out with its selection in the
        // unfocused colour.
        SetFocus(GetDlgItem(dialog, kEdit));
    }

    // A point of a control, in the dialog's client coordinates.
    POINT At(int id, int dx, int dy) const
    {
        // The window rectangle starts at the control's outer corner, so dx and dy count its border
        // too, and a negative dx reaches the dialog beside it.
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        POINT p{r.left + dx, r.top + dy};
        ScreenToClient(dialog, &p);
        return p;
    }
    // Measures from the right edge, where a control with left-aligned text is usually empty.
    POINT FromRight(int id, int dx, int dy) const
    {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        // r.right is one past the last column, so dx = 0 means the last column itself.
        POINT p{r.right - 1 - dx, r.top + dy};
        ScreenToClient(dialog, &p);
        return p;
    }
    COLORREF Pixel(POINT p) const
    {
        std::optional<COLORREF> colour = T::ProbePixel(dialog, p);
        // A point that cannot be probed fails the test with its coordinates, and the test runs on.
        EXPECT_TRUE(colour.has_value()) << p.x << "," << p.y;
        // CLR_INVALID is not a colour a pixel can have, so an equality check on it fails as well.
        return colour.value_or(CLR_INVALID);
    }
    // How many pixels of a control's area differ from `background`: its text or marks.
    int InkIn(int id, COLORREF background) const
    {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        // Converts the rectangle as two points, from the screen (null) to the dialog's client
        // area.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        int ink = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                ink += T::ProbePixel(dialog, {x, y}).value_or(background) != background ? 1 : 0;
        }
        return ink;
    }

    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
};

TEST_F(DialogDemo, WritesAPictureOfEveryControlKind)
{
    // A fixed name in the temporary folder: the picture stays there after the run, and the next
    // run writes to the same path.
    std::filesystem::path path = std::filesystem::temp_directory_path() / "zarn_dialog_demo.png";
    ASSERT_TRUE(T::WriteWindowPng(dialog, path.string()));
    // A rough sign that a real picture was written; the probes below check what is in it.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    // The dialog's own background between controls.
    EXPECT_EQ(Pixel(At(kApply, -4, 2)), face);
    // Edits are window-coloured inside, and the read-only one is face-coloured, as statics.
    EXPECT_EQ(Pixel(FromRight(kEdit, 4, 6)), window);
    // The text is short and starts at the left, so four pixels from the right edge shows bare
    // background.
    EXPECT_EQ(Pixel(FromRight(kReadOnly, 4, 6)), face);
    // The default button wears a dark outer frame the others do not.
    EXPECT_EQ(Pixel(At(IDOK, 0, 5)), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_NE(Pixel(At(kApply, 0, 5)), GetSysColor(COLOR_3DDKSHADOW));
    // The list view's selected row, full-row selection, without the focus: face colour.
    RECT row{};
    SendDlgItemMessage(dialog, kListView, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    // Row 1 was selected in Fill while the focus went to the edit. LVS_SHOWSELALWAYS keeps the
    // selection visible, in the face colour instead of the highlight.
    EXPECT_EQ(Pixel(At(kListView, 270, (row.top + row.bottom) / 2)), face);
    // Three pixels above the selected row is inside row 0, which is not selected, and off the grid
    // line between the two.
    EXPECT_EQ(Pixel(At(kListView, 270, row.top - 3)), window);
    // A group box covers its area with the dialog's background.
    EXPECT_EQ(Pixel(At(kGroup, 3, 30)), face);
    // A list box shows its selection in the highlight colour, focused or not.
    EXPECT_EQ(Pixel(At(kListBox, 40, 3 * SendDlgItemMessage(dialog, kListBox, LB_GETITEMHEIGHT, 0, 0) / 2)),
        GetSysColor(COLOR_HIGHLIGHT));
    // Texts are drawn: labels, button captions, the centred static, the tabs.
    for (int id : {int{kLabel}, int{kCentred}, IDOK, int{kCheck}, int{kRadioA}, int{kTabs}, int{kCombo}, int{kGroup}})
        EXPECT_GT(InkIn(id, face), 10) << id;
}

TEST_F(DialogDemo, FocusChangesWhatIsHighlighted)
{
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    RECT row{};
    SendDlgItemMessage(dialog, kListView, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    // Worked out once and probed three times, since moving the focus does not move the row.
    POINT inRow = At(kListView, 270, (row.top + row.bottom) / 2);
    EXPECT_NE(Pixel(inRow), highlight);
    SetFocus(GetDlgItem(dialog, kListView));
    PumpDialog(dialog);
    // Repaints before probing, so the pixel shows the colour for the new focus.
    T::RepaintTree(dialog);
    EXPECT_EQ(Pixel(inRow), highlight);
    // The focused drop-down list combo shows its selection highlighted.
    SetFocus(GetDlgItem(dialog, kCombo));
    PumpDialog(dialog);
    T::RepaintTree(dialog);
    // Steps over the drop-down button, as wide as a vertical scroll bar, and six pixels more to
    // land inside the selection field.
    EXPECT_EQ(Pixel(FromRight(kCombo, GetSystemMetrics(SM_CXVSCROLL) + 6, 6)), highlight);
    // Once the focus has moved to the combo box, the list view's row must have lost the highlight.
    EXPECT_NE(Pixel(inRow), highlight);
}

TEST(DialogDemoAtDpi, EverythingGrowsWithTheProcessDpi)
{
    // This test has no fixture, because the dpi has to be set before each dialog is created, and
    // so it brings its own environment.
    ControlTestEnvironment environment;
    SIZE sizes[2] = {};
    SIZE boxes[2] = {};
    int dpis[2] = {96, 144};
    for (int i = 0; i < 2; ++i) {
        SetProcessDpi(dpis[i]);
        HWND dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        RECT client{};
        GetClientRect(dialog, &client);
        // A client rectangle starts at 0, 0, so right and bottom are the width and height. Index 0
        // holds the sizes at 96 dpi, index 1 those at 144.
        sizes[i] = {client.right, client.bottom};
        RECT ok{};
        GetClientRect(GetDlgItem(dialog, IDOK), &ok);
        boxes[i] = {ok.right, ok.bottom};
        if (dpis[i] == 144) {
            std::filesystem::path path = std::filesystem::temp_directory_path() / "zarn_dialog_demo_144.png";
            EXPECT_TRUE(T::WriteWindowPng(dialog, path.string()));
        }
        DestroyWindow(dialog);
    }
    // The dpi belongs to the process, so it is put back for the tests that run afterwards.
    SetProcessDpi(96);
    // The font grows by half, and every size in dialog units with it (within the rounding of
    // the font's own metrics).
    EXPECT_NEAR(sizes[1].cx, sizes[0].cx * 3 / 2, sizes[0].cx / 10);
    // 144 / 96 is 3 / 2, with a tenth of the smaller size as leeway: a height of 300 must grow to
    // 450, give or take 30.
    EXPECT_NEAR(sizes[1].cy, sizes[0].cy * 3 / 2, sizes[0].cy / 10);
    EXPECT_NEAR(boxes[1].cx, boxes[0].cx * 3 / 2, boxes[0].cx / 10 + 2);
    // A tenth of a button is very little, so two pixels are added: a height of 28 must grow to 42,
    // give or take 4.
    EXPECT_NEAR(boxes[1].cy, boxes[0].cy * 3 / 2, boxes[0].cy / 10 + 2);
}

} // namespace
