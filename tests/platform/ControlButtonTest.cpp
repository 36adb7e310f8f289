// Buttons: radio groups, check boxes of each kind, clicks by mouse and space, owner drawing.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

using namespace Zarn::Platform;
using namespace Zarn::Platform::TestSupport;

namespace {

// Creates a dialog from an in-memory template with buttons of several kinds, plays mouse and
// keyboard input at them, and compares their check states with the notices the dialog received.
// Each test gets a dialog of its own, and the recorder is emptied once the dialog has settled, so
// a test starts with no notices. Input is followed by pumping the dialog before anything is
// checked. Notices are read back from the recorder by control id, and a test can also hang a
// handler on it to answer a message itself.
enum : int { kBuy = 1504, kSell = 1602, kOpen = 1304, kClose = 1401, kCloseToday = 1407, kPlainRadio = 1408,
    kAutoCheck = 1707, kPlainCheck = 1907, kAuto3 = 1908, kPlain3 = 1909, kOwner = 1910, kPush = 1911, kGroup = 1912 };

// The order of the items matters: a radio group runs from one WS_GROUP item up to the next. 买入 and
// 卖出 form the first group, 开仓 to 手动 the second, and the WS_GROUP on 自动 ends it. A radio button put
// elsewhere in the list would change who unchecks whom.
constexpr DialogItemTemplate kItems[] = {
    {.id = kBuy, .className = "BUTTON", .text = "买入", .style = WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, .x = 5, .y = 5, .cx = 40, .cy = 10},
    {.id = kSell, .className = "BUTTON", .text = "卖出", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 50, .y = 5, .cx = 40, .cy = 10},
    {.id = kOpen, .className = "BUTTON", .text = "开仓", .style = WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, .x = 5, .y = 20, .cx = 40, .cy = 10},
    {.id = kClose, .className = "BUTTON", .text = "平仓", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 50, .y = 20, .cx = 40, .cy = 10},
    {.id = kCloseToday, .className = "BUTTON", .text = "平今", .style = WS_VISIBLE | BS_AUTORADIOBUTTON, .x = 95, .y = 20, .cx = 40, .cy = 10},
    {.id = kPlainRadio, .className = "BUTTON", .text = "手动", .style = WS_VISIBLE | BS_RADIOBUTTON, .x = 140, .y = 20, .cx = 40, .cy = 10},
    {.id = kAutoCheck, .className = "BUTTON", .text = "自动", .style = WS_VISIBLE | WS_GROUP | BS_AUTOCHECKBOX, .x = 5, .y = 35, .cx = 40, .cy = 10},
    {.id = kPlainCheck, .className = "BUTTON", .text = "确认", .style = WS_VISIBLE | BS_CHECKBOX, .x = 50, .y = 35, .cx = 40, .cy = 10},
    {.id = kAuto3, .className = "BUTTON", .text = "三态", .style = WS_VISIBLE | BS_AUTO3STATE, .x = 95, .y = 35, .cx = 40, .cy = 10},
    {.id = kPlain3, .className = "BUTTON", .text = "三态", .style = WS_VISIBLE | BS_3STATE, .x = 140, .y = 35, .cx = 40, .cy = 10},
    {.id = kOwner, .className = "BUTTON", .style = WS_VISIBLE | BS_OWNERDRAW, .x = 5, .y = 50, .cx = 40, .cy = 14},
    {.id = kPush, .className = "BUTTON", .text = "下单", .style = WS_VISIBLE | WS_TABSTOP, .x = 50, .y = 50, .cx = 40, .cy = 14},
    {.id = kGroup, .className = "BUTTON", .text = "选项", .style = WS_VISIBLE | BS_GROUPBOX, .x = 95, .y = 50, .cx = 80, .cy = 30},
};
constexpr DialogTemplate kTemplate{.id = 9201, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 190, .cy = 90,
    .fontFace = "宋体", .fontSize = 9, .items = kItems};

class Buttons : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParam(nullptr, &kTemplate, nullptr, RecordingDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        // Pumped before the recorder is cleared, so that notices caused by creating and showing
        // the dialog are not counted as the test's own.
        PumpDialog(dialog);
        recorder.Clear();
    }
    void TearDown() override { DestroyWindow(dialog); }
    void ClickOn(int id)
    {
        HWND control = GetDlgItem(dialog, id);
        Testing::Click(control, CentreOf(control));
        PumpDialog(dialog);
        // Later clicks are clicks of their own, not the second half of a double-click.
        Testing::AdvanceClock(1000);
    }
    UINT Checked(int id) const { return IsDlgButtonChecked(dialog, id); }

    // Declared first, so it is constructed before the recorder and destroyed after it; the dialog
    // lives inside that span, from SetUp to TearDown.
    ControlTestEnvironment environment;
    DialogRecorder recorder;
    HWND dialog = nullptr;
};

TEST_F(Buttons, AutomaticRadioUnchecksOnlyItsOwnGroup)
{
    // One choice in each group first, so that the later clicks can show which of the two groups
    // they disturb.
    ClickOn(kSell);
    ClickOn(kClose);
    EXPECT_EQ(Checked(kSell), BST_CHECKED);
    EXPECT_EQ(Checked(kClose), BST_CHECKED);

    ClickOn(kCloseToday);
    EXPECT_EQ(Checked(kCloseToday), BST_CHECKED);
    EXPECT_EQ(Checked(kClose), BST_UNCHECKED);
    EXPECT_EQ(Checked(kOpen), BST_UNCHECKED);
    // The direction group, before the WS_GROUP of 开仓, keeps its choice.
    EXPECT_EQ(Checked(kSell), BST_CHECKED);
    EXPECT_EQ(Checked(kBuy), BST_UNCHECKED);

    ClickOn(kBuy);
    EXPECT_EQ(Checked(kBuy), BST_CHECKED);
    EXPECT_EQ(Checked(kSell), BST_UNCHECKED);
    EXPECT_EQ(Checked(kCloseToday), BST_CHECKED);
}

TEST_F(Buttons, RadioClicksNotifyEvenWhenAlreadyCheckedAndPlainRadiosDoNotCheckThemselves)
{
    ClickOn(kOpen);
    ClickOn(kOpen);
    // The second click changes no state but is still reported, so a parent can't take BN_CLICKED
    // on a radio button to mean that the choice changed.
    EXPECT_EQ(recorder.CodesFrom(kOpen), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(Checked(kOpen), BST_CHECKED);

    recorder.Clear();
    HWND open = GetDlgItem(dialog, kOpen);
    Testing::DoubleClick(open, CentreOf(open));
    PumpDialog(dialog);
    // The second press of the pair is reported as BN_DOUBLECLICKED in place of another BN_CLICKED.
    EXPECT_EQ(recorder.CodesFrom(kOpen), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
    // DoubleClick does not go through ClickOn, so the clock has to be moved on here.
    Testing::AdvanceClock(1000);

    ClickOn(kPlainRadio);
    EXPECT_EQ(recorder.CodesFrom(kPlainRadio), std::vector<UINT>{BN_CLICKED});
    // A BS_RADIOBUTTON only reports the click; setting the check is left to the program.
    EXPECT_EQ(Checked(kPlainRadio), BST_UNCHECKED);
    // The automatic radio of the same group unchecks other radios, plain ones included.
    CheckDlgButton(dialog, kPlainRadio, BST_CHECKED);
    ClickOn(kClose);
    EXPECT_EQ(Checked(kPlainRadio), BST_UNCHECKED);
}

TEST_F(Buttons, CheckBoxKindsStepThroughTheirStates)
{
    struct Case {
        int id;
        // The state expected after each click in turn; its length also sets how many clicks are
        // made and how many notices must arrive.
        std::vector<UINT> afterClicks;
    };
    const Case cases[] = {
        {kAutoCheck, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {kPlainCheck, {BST_UNCHECKED, BST_UNCHECKED}},
        {kAuto3, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {kPlain3, {BST_UNCHECKED, BST_UNCHECKED}},
    };
    for (const Case& c : cases) {
        // Each case counts its own notices from zero, though the button states carry on in the
        // same dialog.
        recorder.Clear();
        for (UINT expected : c.afterClicks) {
            ClickOn(c.id);
            EXPECT_EQ(Checked(c.id), expected) << c.id;
        }
        EXPECT_EQ(recorder.CodesFrom(c.id).size(), c.afterClicks.size()) << c.id;
    }
}

TEST_F(Buttons, SetCheckKeepsTheThirdStateForThreeStateButtonsOnly)
{
    struct Case {
        int id;
        UINT set;
        UINT got;
    };
    // A two-state box keeps any non-zero request as checked, so BST_INDETERMINATE (2) reads back
    // as BST_CHECKED (1) from kAutoCheck, while the three-state kinds keep the 2.
    const Case cases[] = {
        {kPlain3, BST_INDETERMINATE, BST_INDETERMINATE},
        {kAuto3, BST_INDETERMINATE, BST_INDETERMINATE},
        {kAutoCheck, BST_INDETERMINATE, BST_CHECKED},
        {kBuy, BST_CHECKED, BST_CHECKED},
        {kPush, BST_CHECKED, BST_UNCHECKED}, // push buttons have no check
    };
    for (const Case& c : cases) {
        CheckDlgButton(dialog, c.id, c.set);
        EXPECT_EQ(Checked(c.id), c.got) << c.id;
    }
    EXPECT_TRUE(recorder.notices.empty()) << "setting a check is not a click";
}

TEST_F(Buttons, PressThenReleaseOutsideIsNoClick)
{
    HWND push = GetDlgItem(dialog, kPush);
    Testing::MouseDown(push, CentreOf(push));
    PumpDialog(dialog);
    EXPECT_NE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // The point is relative to the button's own corner, so (-20, -20) lies outside it; letting go
    // there ends the pushed look without a click.
    Testing::MouseMove(push, {-20, -20});
    Testing::MouseUp(push, {-20, -20});
    PumpDialog(dialog);
    EXPECT_TRUE(recorder.CodesFrom(kPush).empty());
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);

    // A full click afterwards shows that the abandoned press left nothing behind that would
    // swallow or double the next one.
    ClickOn(kPush);
    EXPECT_EQ(recorder.CodesFrom(kPush), std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(GetFocus(), push);
}

TEST_F(Buttons, SpaceClicksTheFocusedButton)
{
    // The key goes to whichever window has the focus, so the focus is set before the press.
    SetFocus(GetDlgItem(dialog, kAutoCheck));
    Press(dialog, VK_SPACE);
    EXPECT_EQ(Checked(kAutoCheck), BST_CHECKED);
    EXPECT_EQ(recorder.CodesFrom(kAutoCheck), std::vector<UINT>{BN_CLICKED});
}

TEST_F(Buttons, DisabledButtonsTakeNoClick)
{
    EnableWindow(GetDlgItem(dialog, kAutoCheck), FALSE);
    ClickOn(kAutoCheck);
    EXPECT_EQ(Checked(kAutoCheck), BST_UNCHECKED);
    EXPECT_TRUE(recorder.CodesFrom(kAutoCheck).empty());
}

TEST_F(Buttons, OwnerDrawnButtonAsksItsParentToDrawIt)
{
    std::vector<DRAWITEMSTRUCT> draws;
    recorder.handler = [&draws](HWND, UINT message, WPARAM, LPARAM lParam, INT_PTR* result) {
        if (message != WM_DRAWITEM)
            return false;
        // Copied, because the structure behind lParam is only good while the message is being
        // handled. The handles in the copy can be compared later, but the device context is no
        // longer there to draw with.
        draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return true;
    };
    Testing::RepaintTree(dialog);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(draws.back().CtlID, static_cast<UINT>(kOwner));
    EXPECT_EQ(draws.back().hwndItem, GetDlgItem(dialog, kOwner));
    EXPECT_NE(draws.back().hDC, nullptr);
    RECT client{};
    GetClientRect(GetDlgItem(dialog, kOwner), &client);
    EXPECT_EQ(draws.back().rcItem.right, client.right);
    // Owner drawing changes only who paints: the button still handles the mouse and reports clicks
    // itself.
    ClickOn(kOwner);
    EXPECT_EQ(recorder.CodesFrom(kOwner), std::vector<UINT>{BN_CLICKED});
}

TEST_F(Buttons, GroupBoxLetsClicksThroughAndTakesNoFocus)
{
    HWND group = GetDlgItem(dialog, kGroup);
    // No click is made here; the two answers decide the behaviour. HTTRANSPARENT passes the mouse
    // on to the window beneath, and DLGC_STATIC tells the dialog that this is no stop for the
    // focus.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_STATIC));
}

TEST_F(Buttons, CheckRadioButtonSetsTheWholeRange)
{
    // Works by id range, not by WS_GROUP: from 1304 to 1407, which takes in 1401, while
    // kPlainRadio at 1408 stays out. Renumbering the ids can therefore change which buttons are
    // cleared.
    CheckRadioButton(dialog, kOpen, kCloseToday, kClose);
    EXPECT_EQ(Checked(kOpen), BST_UNCHECKED);
    EXPECT_EQ(Checked(kClose), BST_CHECKED);
    EXPECT_EQ(Checked(kCloseToday), BST_UNCHECKED);
    CheckRadioButton(dialog, kOpen, kCloseToday, kOpen);
    EXPECT_EQ(Checked(kOpen), BST_CHECKED);
    EXPECT_EQ(Checked(kClose), BST_UNCHECKED);
}

} // namespace
