// CDialog and CDialogEx: modeless and modal creation, OnInitDialog with data exchange, OnOK and
// OnCancel, the message map, PreTranslateMessage navigation, and the control wrappers.
#include "DialogTestSupport.h"

#include <ZarnPlatform/Afx.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;
namespace T = Zarn::Platform::Testing;

namespace {

// The dialog class below ties these ids to its members, and one exchange function carries values
// both ways. Create or DoModal builds the window from the registered template, OnInitDialog loads
// the members into the controls, and UpdateData(TRUE) or OK brings them back. The tests set
// members or controls on one side and check the other, with an answerer in place of the person
// whenever something modal runs.
enum : int { kVolume = 1203, kHedge = 3445, kOpen = 1304, kClose = 1401, kCloseToday = 1407, kAuto = 1707, kQuery = 1803 };

// Order carries meaning. WS_GROUP on kOpen starts the radio group and WS_GROUP on kAuto ends it,
// so the three buttons between count as 0, 1 and 2 for DDX_Radio. The Tab key follows the same
// order.
constexpr DialogItemTemplate kItems[] = {
    {.id = kVolume, .className = "EDIT", .style = WS_VISIBLE | WS_TABSTOP | WS_BORDER, .x = 5, .y = 5, .cx = 60, .cy = 12},
    {.id = kHedge, .className = "COMBOBOX", .style = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, .x = 70, .y = 5, .cx = 50, .cy = 40},
    {.id = kOpen, .className = "BUTTON", .text = "开仓", .style = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, .x = 5, .y = 22, .cx = 35, .cy = 10},
    {.id = kClose, .className = "BUTTON", .text = "平仓", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 45, .y = 22, .cx = 35, .cy = 10},
    {.id = kCloseToday, .className = "BUTTON", .text = "平今", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 85, .y = 22, .cx = 35, .cy = 10},
    {.id = kAuto, .className = "BUTTON", .text = "自动", .style = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, .x = 5, .y = 36, .cx = 35, .cy = 10},
    {.id = kQuery, .className = "BUTTON", .text = "查可开", .style = WS_VISIBLE | WS_TABSTOP, .x = 45, .y = 36, .cx = 35, .cy = 14},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, .x = 45, .y = 55, .cx = 35, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = WS_VISIBLE | WS_TABSTOP, .x = 85, .y = 55, .cx = 35, .cy = 14},
};
constexpr DialogTemplate kTemplate{.id = 9801, .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, .cx = 130, .cy = 75,
    .caption = "数量", .fontFace = "宋体", .fontSize = 9, .items = kItems};

class CDlgVolume : public CDialogEx {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgVolume(CWnd* parent = nullptr) : CDialogEx(9801, parent) {}

    int m_nVolume = 1;
    // Index within the radio group, not a control id: 0 is kOpen, 1 kClose and 2 kCloseToday.
    int m_nOffset = 1;
    int m_nHedge = 0;
    int m_nAuto = BST_CHECKED;
    int initCalls = 0;
    int queryClicks = 0;
    int okCalls = 0;
    CEdit m_edtVolume;
    CComboBox m_cmbHedge;
    CButton m_btnAuto;

protected:
    // Serves both directions; dx says whether values go to the controls or come back. The bindings
    // stand before the value lines, so the wrappers are attached by the time values move.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialogEx::DoDataExchange(dx);
        // This runs again on each exchange, but DDX_Control attaches a wrapper only while it has
        // no window. That is also why OnInitDialog may bind the combo box earlier.
        DDX_Control(dx, kVolume, m_edtVolume);
        DDX_Control(dx, kHedge, m_cmbHedge);
        DDX_Control(dx, kAuto, m_btnAuto);
        DDX_Text(dx, kVolume, m_nVolume);
        DDX_CBIndex(dx, kHedge, m_nHedge);
        // Takes the id of the first button in the group and finds the others through WS_GROUP.
        DDX_Radio(dx, kOpen, m_nOffset);
        DDX_Check(dx, kAuto, m_nAuto);
    }
    BOOL OnInitDialog() override
    {
        ++initCalls;
        // The list must hold its items before the base's exchange selects one.
        m_cmbHedge.SubclassDlgItem(kHedge, this);
        for (const char* text : {"投机", "套利", "套保"})
            m_cmbHedge.AddString(text);
        // The base class runs the loading exchange, so what the members held before creation
        // appears in the controls here.
        CDialogEx::OnInitDialog();
        // TRUE leaves it to the dialog manager to set the first focus.
        return TRUE;
    }
    void OnOK() override
    {
        // Counted before the base saves and closes, so an OK whose save fails would be counted
        // too.
        ++okCalls;
        CDialogEx::OnOK();
    }
    void OnQuery() { ++queryClicks; }
};

const AFX_MSGMAP* CDlgVolume::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    // Static storage is needed: the function returns the address of the map, and the map points at
    // these entries, so both must outlive the call.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<kQuery, &CDlgVolume::OnQuery>(),
    };
    // The link to the base class's map is where a message goes when no entry here matches it.
    static constexpr AFX_MSGMAP map{&CDialogEx::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

// A modeless dialog's loop as an MFC application runs it: PreTranslateMessage first.
void PumpThroughPreTranslate(HWND stop)
{
    MSG msg{};
    // Ends when the queue is empty; the guard stops it after 10000 messages if a window keeps
    // posting new ones.
    for (int guard = 0; guard < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        // Climbs from the message's window through its parents to stop, giving each a chance to
        // take the message. One that was taken, such as a Tab key, must not be dispatched as well.
        if (CWnd::WalkPreTranslateTree(stop, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

class AfxDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CDlgVolume knows its template only by the number 9801, so it must be registered before
        // Create or DoModal looks it up.
        RegisterDialogTemplate(&kTemplate);
        // Modal records live outside the fixture; clearing them keeps one test's runs out of
        // another's count.
        T::ClearModalRecords();
    }
    void TearDown() override
    {
        UnregisterDialogTemplate(&kTemplate);
        T::ClearModalRecords();
    }
    ControlTestEnvironment environment;
};

TEST_F(AfxDialogs, ModelessCreateBindsAndLoadsTheControls)
{
    CDlgVolume dlg;
    // Set before Create, because the loading exchange runs inside it.
    dlg.m_nVolume = 25;
    dlg.m_nOffset = 2;
    dlg.m_nHedge = 2;
    ASSERT_TRUE(dlg.Create(9801, nullptr));
    EXPECT_EQ(dlg.initCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    ASSERT_NE(dlg.m_edtVolume.m_hWnd, nullptr);
    EXPECT_EQ(dlg.GetDlgItem(kVolume), &dlg.m_edtVolume) << "GetDlgItem answers the bound object";
    CString text;
    dlg.m_edtVolume.GetWindowText(text);
    EXPECT_EQ(std::string(text), "25");
    EXPECT_EQ(dlg.m_cmbHedge.GetCurSel(), 2);
    // m_nOffset = 2 checks the third button of the group.
    EXPECT_EQ(dlg.IsDlgButtonChecked(kCloseToday), BST_CHECKED);
    EXPECT_EQ(dlg.m_btnAuto.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(dlg.IsWindowVisible());

    // A person changes the controls; saving brings the values back.
    dlg.m_edtVolume.SetWindowText(" 7 ");
    dlg.m_cmbHedge.SetCurSel(1);
    // Clears the buttons in the id range 1304 to 1407 and checks the first, which the save reads
    // back as index 0.
    dlg.CheckRadioButton(kOpen, kCloseToday, kOpen);
    dlg.m_btnAuto.SetCheck(BST_UNCHECKED);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    // The blanks around the number do not stop the conversion.
    EXPECT_EQ(dlg.m_nVolume, 7);
    EXPECT_EQ(dlg.m_nHedge, 1);
    EXPECT_EQ(dlg.m_nOffset, 0);
    EXPECT_EQ(dlg.m_nAuto, BST_UNCHECKED);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(AfxDialogs, AValueThatDoesNotConvertFailsTheSaveAndTellsThePerson)
{
    std::vector<std::string> told;
    // The failed conversion shows a message box, which would wait for a person. The answerer notes
    // its text and closes it with IDOK.
    T::ModalAnswerer answerer([&told](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        told.push_back(info.text);
        return IDOK;
    });
    CDlgVolume dlg;
    ASSERT_TRUE(dlg.Create(9801, nullptr));
    dlg.m_nVolume = 3;
    dlg.m_edtVolume.SetWindowText("3手");
    // A leading digit is not enough; the character after the 3 makes the conversion fail.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nVolume, 3);
    EXPECT_EQ(told, std::vector<std::string>{"请输入一个整数。"});
    // The failed exchange puts the focus back on the edit that needs correcting.
    EXPECT_EQ(GetFocus(), dlg.m_edtVolume.m_hWnd);
    dlg.DestroyWindow();
}

TEST_F(AfxDialogs, DoModalEndsWithOkSavingTheValues)
{
    T::ModalAnswerer answerer([](const T::ModalInfo& info) -> std::optional<INT_PTR> {
        // Anything modal other than the dialog, such as a message box, is simply closed with IDOK.
        if (info.kind != T::ModalKind::Dialog)
            return IDOK;
        SetDlgItemText(info.window, kVolume, "12");
        HWND ok = GetDlgItem(info.window, IDOK);
        T::Click(ok, CentreOf(ok));
        // No value means the answerer does not end the dialog itself; the click on OK does.
        return std::nullopt;
    });
    CDlgVolume dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.okCalls, 1);
    EXPECT_EQ(dlg.m_nVolume, 12);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the window is gone after the run";
    std::vector<T::ModalRecord> records = T::ModalRecords();
    // Stops the test here if the count is wrong, since the lines below index records[0].
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].info.templateId, 9801);
    EXPECT_EQ(records[0].info.title, "数量");
    EXPECT_EQ(records[0].result, std::optional<INT_PTR>(IDOK));
}

TEST_F(AfxDialogs, ModalKeysReachTheDialogThroughPreTranslateMessage)
{
    struct Case {
        std::vector<UINT> keys;
        INT_PTR result;
        int okCalls;
    };
    // Escape cancels without passing through OnOK; Return presses the default button, so OnOK runs
    // once.
    const Case cases[] = {
        {{VK_ESCAPE}, IDCANCEL, 0},
        {{VK_RETURN}, IDOK, 1},
    };
    for (const Case& c : cases) {
        T::ModalAnswerer answerer([&c](const T::ModalInfo&) -> std::optional<INT_PTR> {
            for (UINT key : c.keys)
                T::PressKey(key);
            return std::nullopt;
        });
        // A new dialog for each case, so okCalls starts from 0.
        CDlgVolume dlg;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.okCalls, c.okCalls);
    }
}

TEST_F(AfxDialogs, MessageMapAndModelessNavigation)
{
    CDlgVolume dlg;
    ASSERT_TRUE(dlg.Create(9801, nullptr));
    // No member is bound to kQuery, so GetDlgItem gives a temporary object; only its handle is
    // kept.
    HWND query = dlg.GetDlgItem(kQuery)->m_hWnd;
    T::Click(query, CentreOf(query));
    PumpThroughPreTranslate(dlg.m_hWnd);
    EXPECT_EQ(dlg.queryClicks, 1);

    dlg.m_edtVolume.SetFocus();
    T::PressKey(VK_TAB);
    PumpThroughPreTranslate(dlg.m_hWnd);
    // The combo box is the next tab stop after the edit in the template.
    EXPECT_EQ(GetFocus(), dlg.m_cmbHedge.m_hWnd);
    dlg.DestroyWindow();
}

TEST_F(AfxDialogs, BackgroundColourOfCDialogEx)
{
    CDlgVolume dlg;
    ASSERT_TRUE(dlg.Create(9801, nullptr));
    dlg.SetBackgroundColor(RGB(0x20, 0x40, 0x60));
    T::RepaintTree(dlg.m_hWnd);
    RECT ok{};
    ::GetWindowRect(dlg.GetDlgItem(IDOK)->m_hWnd, &ok);
    // Five pixels left of the OK button no control covers the dialog, so its own background shows.
    // The point is in screen coordinates until the next line converts it.
    POINT left{ok.left - 5, ok.top + 3};
    ::ScreenToClient(dlg.m_hWnd, &left);
    EXPECT_EQ(T::ProbePixel(dlg.m_hWnd, left), std::optional<COLORREF>(RGB(0x20, 0x40, 0x60)));
    dlg.DestroyWindow();
}

TEST_F(AfxDialogs, ListCtrlWrapperWalksTheSelection)
{
    CDlgVolume dlg;
    ASSERT_TRUE(dlg.Create(9801, nullptr));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 80, 200, 160), &dlg, 3427));
    list.InsertColumn(0, "条件单", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "状态", LVCFMT_LEFT, 80);
    for (int i = 0; i < 4; ++i) {
        // Uses the row the control reports rather than i, so text and data land on the item just
        // inserted.
        int row = list.InsertItem(i, std::to_string(100 + i).c_str());
        list.SetItemText(row, 1, "已启动");
        list.SetItemData(row, static_cast<DWORD_PTR>(500 + i));
    }
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<int> rows;
    // GetNextSelectedItem returns the current row and moves pos on to the next selected one; pos
    // turns null after the last, which ends the loop.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        rows.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(rows, (std::vector<int>{1, 3}));
    // -1 starts the search before row 0, so the first row is included.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(list.GetItemData(3), 503u);
    EXPECT_EQ(std::string(list.GetItemText(2, 1)), "已启动");
    // Must come before the check calls, as rows have check boxes only with this style.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_FALSE(list.GetCheck(0));
    list.SetCheck(0);
    EXPECT_TRUE(list.GetCheck(0));
    dlg.DestroyWindow();
}

TEST_F(AfxDialogs, MenuWrapperTracksThroughTheAnswerer)
{
    CDlgVolume dlg;
    ASSERT_TRUE(dlg.Create(9801, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 40151, "闪电下单");
    menu.AppendMenu(MF_STRING, 40152, "三键下单");
    menu.CheckMenuItem(40152, MF_BYCOMMAND | MF_CHECKED);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "三键下单");
    T::ModalAnswerer answerer([](const T::ModalInfo&) -> std::optional<INT_PTR> { return 40151; });
    // TPM_RETURNCMD makes the call return the chosen command, 40151, instead of sending it to the
    // owner as WM_COMMAND.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &dlg), 40151);
    // Copied first, because the wrapper gives up its handle when the menu is destroyed.
    HMENU handle = menu.m_hMenu;
    menu.DestroyMenu();
    EXPECT_FALSE(IsMenu(handle));
    dlg.DestroyWindow();
}

} // namespace
