// Keyboard navigation of dialogs through IsDialogMessage: Tab and Shift+Tab over the tab stops,
// arrows inside a group, Enter and Esc as commands.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;

namespace {

// Sends keys to a modeless dialog and checks where the focus lands and which commands arrive.
// Press queues a key and pumps it through IsDialogMessage; the focus is then read with FocusId and
// the commands from the recorder. Expected ids follow from the order of kItems, which is the tab
// order, and from its WS_GROUP flags, which cut that order into groups. The fixture drops the
// notices of creation, so a test sees only what its own keys cause. The last test builds its own
// dialog, one without buttons.
enum : int { kEdit = 101, kRadio1 = 102, kRadio2 = 103, kRadio3 = 104, kCheck = 105, kDisabled = 106, kHidden = 107,
    kLabel = 108, kApply = 109 };

constexpr DWORD kVisibleStop = WS_VISIBLE | WS_TABSTOP;

// WS_GROUP starts a group that runs up to the next WS_GROUP. That gives the edit, the three radios
// and the check box a group each, and a last group from kDisabled to IDCANCEL. Only the first
// radio has WS_TABSTOP. Moving an entry or a flag changes the expected ids in the tests below.
constexpr DialogItemTemplate kItems[] = {
    {.id = kEdit, .className = "EDIT", .style = kVisibleStop | WS_GROUP | ES_AUTOHSCROLL, .x = 5, .y = 5, .cx = 60, .cy = 12},
    {.id = kRadio1, .className = "BUTTON", .text = "开仓", .style = kVisibleStop | WS_GROUP | BS_AUTORADIOBUTTON, .x = 5, .y = 20, .cx = 40, .cy = 10},
    {.id = kRadio2, .className = "BUTTON", .text = "平仓", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 50, .y = 20, .cx = 40, .cy = 10},
    {.id = kRadio3, .className = "BUTTON", .text = "平今", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 95, .y = 20, .cx = 40, .cy = 10},
    {.id = kCheck, .className = "BUTTON", .text = "锁定", .style = kVisibleStop | WS_GROUP | BS_AUTOCHECKBOX, .x = 5, .y = 35, .cx = 40, .cy = 10},
    {.id = kDisabled, .className = "BUTTON", .text = "禁用", .style = kVisibleStop | WS_GROUP | WS_DISABLED, .x = 5, .y = 50, .cx = 40, .cy = 14},
    {.id = kHidden, .className = "BUTTON", .text = "隐藏", .style = WS_TABSTOP, .x = 50, .y = 50, .cx = 40, .cy = 14},
    {.id = kLabel, .className = "STATIC", .text = "数量", .style = WS_VISIBLE, .x = 95, .y = 50, .cx = 40, .cy = 8},
    {.id = kApply, .className = "BUTTON", .text = "应用", .style = kVisibleStop, .x = 5, .y = 70, .cx = 40, .cy = 14},
    {.id = IDOK, .className = "BUTTON", .text = "确定", .style = kVisibleStop | BS_DEFPUSHBUTTON, .x = 50, .y = 70, .cx = 40, .cy = 14},
    {.id = IDCANCEL, .className = "BUTTON", .text = "取消", .style = kVisibleStop, .x = 95, .y = 70, .cx = 40, .cy = 14},
};
// WS_VISIBLE shows the dialog during creation, so no ShowWindow call is needed before keys are
// sent.
constexpr DialogTemplate kTemplate{.id = 9101, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 150, .cy = 90,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

// The dialog is destroyed in TearDown, while the recorder and the environment, being members,
// still exist.
class DialogNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        // A fatal failure in SetUp makes the test body be skipped, so the tests may use the handle
        // without checking it.
        ASSERT_NE(dialog, nullptr);
        // Creation leaves messages and notices behind. They are pumped first and cleared second;
        // the other way round, late ones would count as results of the first key.
        PumpDialog(dialog);
        recorder.Clear();
    }
    void TearDown() override { DestroyWindow(dialog); }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }

    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
};

TEST_F(DialogNavigation, FirstTabStopHasTheFocusAfterCreation)
{
    EXPECT_EQ(FocusId(), kEdit);
    // With no starting control, the search begins at the ends: forward gives the first tab stop,
    // backward the last.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, kEdit));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(DialogNavigation, TabVisitsEnabledVisibleTabStopsInOrderAndWraps)
{
    // Disabled, hidden and non-tab-stop controls are passed over; the radio group is one stop.
    const int forward[] = {kRadio1, kCheck, kApply, IDOK, IDCANCEL, kEdit};
    // Starts from the edit, which has the focus after creation. The final kEdit in the list proves
    // the wrap from IDCANCEL to the start.
    for (int expected : forward) {
        Press(dialog, VK_TAB);
        EXPECT_EQ(FocusId(), expected);
    }
    // The first Shift+Tab leaves the edit backwards and so wraps at once to IDCANCEL. Going back
    // from kCheck reaches kRadio1, since no radio is checked and it is the group's tab stop.
    const int backward[] = {IDCANCEL, IDOK, kApply, kCheck, kRadio1, kEdit};
    for (int expected : backward) {
        Press(dialog, VK_TAB, true);
        EXPECT_EQ(FocusId(), expected);
    }
    // Tab is navigation, not text.
    char text[16] = {};
    GetDlgItemText(dialog, kEdit, text, sizeof text);
    EXPECT_STREQ(text, "");
}

TEST_F(DialogNavigation, TabIntoARadioGroupFocusesItsCheckedButton)
{
    // Checks the third of the range kRadio1 to kRadio3. That button has no WS_TABSTOP of its own,
    // yet it must take the focus in place of kRadio1.
    CheckRadioButton(dialog, kRadio1, kRadio3, kRadio3);
    Press(dialog, VK_TAB);
    EXPECT_EQ(FocusId(), kRadio3);
}

TEST_F(DialogNavigation, ArrowsMoveInsideTheGroupAndCheckAutomaticRadios)
{
    SetFocus(GetDlgItem(dialog, kRadio1));
    struct Step {
        UINT key;
        int focus;
    };
    // A step starts where the one before ended, so the order matters. Down and Right go forward,
    // Up and Left back: 1 to 2, 2 to 3, 3 wraps to 1, 1 wraps back to 3, 3 to 2.
    const Step steps[] = {{VK_DOWN, kRadio2}, {VK_RIGHT, kRadio3}, {VK_DOWN, kRadio1}, {VK_UP, kRadio3}, {VK_LEFT, kRadio2}};
    for (const Step& step : steps) {
        // Cleared before the key, so the comparison below sees the notices of this step alone.
        recorder.Clear();
        Press(dialog, step.key);
        EXPECT_EQ(FocusId(), step.focus);
        // Checks all three, so a radio that stayed checked after the focus moved on is caught too.
        for (int radio : {kRadio1, kRadio2, kRadio3})
            EXPECT_EQ(IsDlgButtonChecked(dialog, radio), radio == step.focus ? BST_CHECKED : BST_UNCHECKED) << radio;
        // Comparing the whole list demands exactly one click from the newly focused radio, with no
        // duplicate.
        EXPECT_EQ(recorder.CodesFrom(step.focus), std::vector<UINT>{BN_CLICKED});
    }
    // The check box is a group of its own: arrows leave the focus where it is.
    SetFocus(GetDlgItem(dialog, kCheck));
    Press(dialog, VK_DOWN);
    EXPECT_EQ(FocusId(), kCheck);
    // In the last group the label, the hidden and the disabled buttons are passed over.
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    // IDCANCEL ends its group, so Down wraps to the group's start at kDisabled and goes on to the
    // first control that can take the focus.
    Press(dialog, VK_DOWN);
    EXPECT_EQ(FocusId(), kApply);
}

TEST_F(DialogNavigation, EnterAndEscapeSendTheirCommands)
{
    struct Case {
        int focus;
        UINT key;
        int command;
    };
    // With the edit or the check box focused, Enter goes to the default button. Esc gives IDCANCEL
    // wherever the focus is.
    const Case cases[] = {
        {kEdit, VK_RETURN, IDOK},        // the default push button
        {kCheck, VK_RETURN, IDOK},
        {kApply, VK_RETURN, kApply},     // a focused push button answers Enter itself
        {kEdit, VK_ESCAPE, IDCANCEL},
        {kApply, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        SetFocus(GetDlgItem(dialog, c.focus));
        Press(dialog, c.key);
        // Fatal, because the next line takes the first click and needs the list not to be empty.
        ASSERT_EQ(recorder.CommandIds(), std::vector<int>{c.command}) << c.focus << " " << c.key;
        // The command carries the handle of the button it stands for, not of the control that had
        // the focus.
        EXPECT_EQ(recorder.Clicks().front().from, GetDlgItem(dialog, c.command));
    }
}

TEST_F(DialogNavigation, EnterFollowsTheDefaultIdAndIgnoresADisabledDefault)
{
    // The low word of the answer is the id; DC_HASDEFID in the high word says that there is one.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, kApply, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(kApply, DC_HASDEFID));
    // The default look moves with the default id.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, kApply), GWL_STYLE) & 0xF, static_cast<LONG>(BS_DEFPUSHBUTTON));
    // The low four style bits hold the button type. The mask removes WS_VISIBLE and the other
    // flags, so the plain types can be compared.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0xF, static_cast<LONG>(BS_PUSHBUTTON));
    SetFocus(GetDlgItem(dialog, kEdit));
    Press(dialog, VK_RETURN);
    EXPECT_EQ(recorder.CommandIds(), std::vector<int>{kApply});

    recorder.Clear();
    // kApply stays the default id while disabled. Enter from the edit then sends nothing at all
    // and does not fall back to IDOK.
    EnableWindow(GetDlgItem(dialog, kApply), FALSE);
    Press(dialog, VK_RETURN);
    EXPECT_TRUE(recorder.CommandIds().empty());
}

TEST_F(DialogNavigation, KeysTypedIntoAnEditStayText)
{
    SetFocus(GetDlgItem(dialog, kEdit));
    // The characters also pass through IsDialogMessage in the pump, which must leave them to the
    // edit.
    Testing::TypeText("12");
    PumpDialog(dialog);
    Press(dialog, VK_LEFT); // an edit keeps its arrows
    EXPECT_EQ(FocusId(), kEdit);
    char text[16] = {};
    GetDlgItemText(dialog, kEdit, text, sizeof text);
    EXPECT_STREQ(text, "12");
}

// With no default button to press, Enter still produces an IDOK command, but its control handle is
// null.
TEST(DialogNavigationWithoutButtons, EnterSendsIdOkWithoutAControl)
{
    ControlTestEnvironment environment;
    DialogRecorder recorder;
    constexpr DialogItemTemplate items[] = {
        {.id = 1, .className = "EDIT", .style = WS_VISIBLE | WS_TABSTOP, .x = 5, .y = 5, .cx = 60, .cy = 12},
    };
    // The edit's id is IDOK's; give it another.
    DialogItemTemplate edit = items[0];
    edit.id = 77;
    // The template refers to edit instead of owning it, so edit has to live at least until the
    // dialog is created.
    DialogTemplate dialogTemplate{.id = 9102, .style = WS_POPUP | WS_VISIBLE, .cx = 80, .cy = 30, .items = {&edit, 1}};
    HWND dialog = CreateDialogIndirectParam(nullptr, &dialogTemplate, nullptr, RecordingDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    PumpDialog(dialog);
    recorder.Clear();
    Press(dialog, VK_RETURN);
    // Fatal for the sake of front() below, which needs at least one click.
    ASSERT_EQ(recorder.CommandIds(), std::vector<int>{IDOK});
    EXPECT_EQ(recorder.Clicks().front().from, nullptr);
    DestroyWindow(dialog);
}

} // namespace
