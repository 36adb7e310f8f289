// The condition-order editor on its own: what it shows for each opener's values, how the
// open/close radios, the automatic stop and its close priority keep each other consistent, the
// quantity check at OK, the settings instruct, and the request record made from its result.
#include <ZarnFastMouse/DlgCondition.h>
#include <ZarnFrame/Theme.h>

#include "ConditionDialogFixture.h"

namespace ConditionTesting {
namespace {

// Control numbers the tests use to reach the editor's child windows. kToday and kYesterday are the
// two priority radios, and kCaptionClose is the button that ends the dialog with IDCANCEL.
constexpr int kEdit = 3426, kOpen = 1304, kClose = 1401, kAutoStop = 1907, kSettings = 2604, kToday = 3709,
              kYesterday = 3708, kCaptionClose = 3408;

// Each test prepares a CDlgCondition, may overwrite its public members, and then calls Run. A step
// acts on the live window and either returns a value, which becomes the result of DoModal, or
// returns nullopt after a click that has already ended the dialog. Results are read from the
// editor's members afterwards.
class DlgConditionTest : public ConditionDialogFixture {
protected:
    // Runs the editor; `during` acts on its window inside the modal loop.
    INT_PTR Run(CDlgCondition& editor, Step during)
    {
        // The step is registered before DoModal, because that call does not return until the
        // dialog has ended. A later Run in the same test replaces the step.
        steps[3307] = std::move(during);
        return editor.DoModal();
    }

    void PrepareNew(CDlgCondition& editor, int side, bool shfe)
    {
        // The quantity starts at 1, which a test sees again after OK if it types nothing. Any side
        // other than '0' gets the second caption, including the plain integer 0.
        PrepareNewCondition(editor, side, &callback, shfe, 1, side == '0' ? "新建多方条件单" : "新建空方条件单");
    }

    // Answers the editor's question whether stop parameters exist: `answer` is the reply and
    // `asked` collects the side passed with each question. The editors hold its address, so it has
    // to outlive them, which it does as a fixture member.
    FakeFastMouseback callback;
};

TEST_F(DlgConditionTest, TheRadiosNameTheSideAndTheOpenersValuesAreShown)
{
    struct Case {
        int side;
        const char* open;
        const char* close;
    };
    // The last row uses the integer 0, not the character '0'. It matches neither side, so the
    // radios fall back to the wording that names no side.
    const Case cases[] = {
        {'0', "开多仓", "平多仓(卖出平多头持仓)"},
        {'1', "开空仓", "平空仓(买入平空头持仓)"},
        {0, "开", "平"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CDlgCondition editor(Owner());
        PrepareNew(editor, c.side, false);
        // Replaces the 1 set by PrepareNew, so the "7" in the field can only have come from this
        // member when the dialog opened.
        editor.m_iAmount = 7;
        std::string open, close, amount, title;
        EXPECT_EQ(Run(editor,
                      [&](HWND dialog) -> std::optional<INT_PTR> {
                          // The texts are copied out while the window exists, since it can no
                          // longer be queried once Run has returned.
                          open = ItemText(dialog, kOpen);
                          close = ItemText(dialog, kClose);
                          amount = ItemText(dialog, kEdit);
                          title = Text(dialog);
                          EXPECT_TRUE(Checked(dialog, kOpen));
                          EXPECT_FALSE(Checked(dialog, kClose));
                          EXPECT_FALSE(Checked(dialog, kAutoStop));
                          return IDCANCEL;
                      }),
                  IDCANCEL);
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(close, c.close);
        EXPECT_EQ(amount, "7");
        EXPECT_EQ(title, editor.m_strCaption);
    }
}

TEST_F(DlgConditionTest, ThePriorityRadiosShowOnlyForTheAutomaticStopOfAnOpeningOrderOnAShfeStyleContract)
{
    struct Case {
        bool shfe, close, autoStop, todayFirst;
        bool shown;
    };
    // The first two rows meet all three conditions and differ only in the priority. Rows three to
    // five each break one of them: not the SHFE style, a closing order, no automatic stop. The
    // last row breaks all three.
    const Case cases[] = {
        {true, false, true, true, true},    {true, false, true, false, true},  {false, false, true, true, false},
        {true, true, true, true, false},    {true, false, false, true, false}, {false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shfe) + std::to_string(c.close) + std::to_string(c.autoStop));
        CDlgCondition editor(Owner());
        PrepareNew(editor, '0', c.shfe);
        // These assignments follow PrepareNew so that the row's values are the ones the dialog
        // starts from.
        editor.m_bClosePosition = c.close;
        editor.m_bAutoStop = c.autoStop;
        editor.m_bCloseTodayFirst = c.todayFirst;
        Run(editor, [&](HWND dialog) -> std::optional<INT_PTR> {
            EXPECT_EQ(Shown(dialog, kToday), c.shown);
            EXPECT_EQ(Shown(dialog, kYesterday), c.shown);
            // The check marks are compared in the hidden rows too: hiding the priority radios must
            // not lose which of them is chosen.
            EXPECT_EQ(Checked(dialog, kToday), c.todayFirst);
            EXPECT_EQ(Checked(dialog, kYesterday), !c.todayFirst);
            EXPECT_EQ(Checked(dialog, kClose), c.close);
            // In the fourth row the stop is both checked and disabled. Closing blocks the box but
            // leaves its mark alone.
            EXPECT_EQ(Checked(dialog, kAutoStop), c.autoStop);
            // The automatic stop belongs to an opening order only.
            EXPECT_EQ(Enabled(dialog, kAutoStop), !c.close);
            return IDCANCEL;
        });
    }
}

TEST_F(DlgConditionTest, SwitchingToCloseHidesThePriorityAndDisablesTheStopAndOkGivesTheOtherSide)
{
    CDlgCondition editor(Owner());
    PrepareNew(editor, '0', true);
    // Setting the member gives a checked stop at opening without a click, so the callback is not
    // involved in this test.
    editor.m_bAutoStop = true;
    EXPECT_EQ(Run(editor,
                  [&](HWND dialog) -> std::optional<INT_PTR> {
                      EXPECT_TRUE(Shown(dialog, kToday));
                      ClickItem(dialog, kClose);
                      EXPECT_TRUE(Checked(dialog, kClose));
                      EXPECT_FALSE(Checked(dialog, kOpen));
                      EXPECT_FALSE(Enabled(dialog, kAutoStop));
                      EXPECT_FALSE(Shown(dialog, kToday));
                      // A second click on the checked radio keeps the choice.
                      ClickItem(dialog, kClose);
                      EXPECT_TRUE(Checked(dialog, kClose));
                      EXPECT_FALSE(Enabled(dialog, kAutoStop));
                      // Going back to open restores the priority radios as well as the stop box,
                      // because the stop was still checked while it was disabled.
                      ClickItem(dialog, kOpen);
                      EXPECT_TRUE(Enabled(dialog, kAutoStop));
                      EXPECT_TRUE(Shown(dialog, kToday));
                      ClickItem(dialog, kClose);
                      ClickItem(dialog, IDOK);
                      // The click on OK has already ended the dialog, so the step has no result of
                      // its own to give.
                      return std::nullopt;
                  }),
              IDOK);
    EXPECT_TRUE(editor.m_bClosePosition);
    // The editor was prepared for side '0'. Closing such a position takes the opposite order, so
    // the direction becomes '1'.
    EXPECT_EQ(editor.GetOrderDirection(), '1');
    EXPECT_EQ(editor.m_iAmount, 1);
}

TEST_F(DlgConditionTest, TheAutomaticStopChangesOnlyWhenTheOwnerHasItsParameters)
{
    struct Case {
        bool configured;
        bool startChecked;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.configured) + std::to_string(c.startChecked));
        // The box records and the callback belong to the fixture and would otherwise carry over
        // from the previous case, upsetting the exact counts below.
        boxes.clear();
        callback.asked.clear();
        callback.answer = c.configured;
        CDlgCondition editor(Owner());
        PrepareNew(editor, '1', true);
        editor.m_bAutoStop = c.startChecked;
        Run(editor, [&](HWND dialog) -> std::optional<INT_PTR> {
            ClickItem(dialog, kAutoStop);
            // With parameters the click toggles the box, so false becomes true. Without them the
            // click is undone: a box that starts checked stays checked, and one that starts clear
            // stays clear.
            const bool expected = c.configured ? !c.startChecked : c.startChecked;
            EXPECT_EQ(Checked(dialog, kAutoStop), expected);
            // The contract is SHFE style and the order opens a position, so the visibility of the
            // priority radios depends on the stop box alone.
            EXPECT_EQ(Shown(dialog, kToday), expected);
            ClickItem(dialog, IDOK);
            return std::nullopt;
        });
        // Exactly one question, carrying the side the editor was prepared with. It is read after
        // OK, so this also shows that OK does not ask again.
        EXPECT_EQ(callback.asked, std::vector<int>{'1'});
        EXPECT_EQ(editor.m_bAutoStop, c.configured ? !c.startChecked : c.startChecked);
        if (c.configured) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "该合约未设置自动止损止盈参数!");
            EXPECT_EQ(boxes[0].title, "提示");
        }
    }
    // Without an owner to ask nothing is known of the parameters.
    boxes.clear();
    CDlgCondition editor(Owner());
    PrepareNew(editor, '0', true);
    // Has to come after PrepareNew, which puts the fixture's callback in. A null callback is
    // handled like a negative answer: the box stays clear and the same message appears.
    editor.m_pFastMouseback = nullptr;
    Run(editor, [&](HWND dialog) -> std::optional<INT_PTR> {
        ClickItem(dialog, kAutoStop);
        EXPECT_FALSE(Checked(dialog, kAutoStop));
        return IDCANCEL;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "该合约未设置自动止损止盈参数!");
}

TEST_F(DlgConditionTest, OkTakesAPositiveQuantityAndTheControlsAndRefusesNone)
{
    struct Case {
        const char* typed;
        bool accepted;
        int amount;
    };
    // The last row exceeds the largest 32-bit int, 2147483647. It must be refused with the
    // zero-quantity message instead of wrapping to some other number.
    const Case cases[] = {{"", false, 0}, {"0", false, 0}, {"12", true, 12}, {"99999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        CDlgCondition editor(Owner());
        PrepareNew(editor, '0', true);
        bool stillOpen = false;
        const INT_PTR result = Run(editor, [&](HWND dialog) -> std::optional<INT_PTR> {
            SetItemText(dialog, kEdit, c.typed);
            // The callback keeps its default answer here, and the m_bAutoStop expected below
            // relies on that answer allowing the change. The stop is clicked first because the
            // priority radios show only while it is on.
            ClickItem(dialog, kAutoStop);
            ClickItem(dialog, kYesterday);
            ClickItem(dialog, IDOK);
            stillOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            // An accepted quantity has ended the dialog through OK. A refused one leaves it
            // running, so the step must end it, or DoModal would not return.
            return c.accepted ? std::nullopt : std::optional<INT_PTR>(IDCANCEL);
        });
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(editor.m_iAmount, c.amount);
            EXPECT_TRUE(editor.m_bAutoStop);
            EXPECT_FALSE(editor.m_bClosePosition);
            EXPECT_FALSE(editor.m_bCloseTodayFirst);
            EXPECT_EQ(editor.GetOrderDirection(), '0');
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(stillOpen);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "下单手数为0，无法下单！");
            EXPECT_EQ(boxes[0].title, "错误");
        }
    }
}

TEST_F(DlgConditionTest, TheSettingsButtonAsksTheHostForTheStopParametersPageAndStaysOpen)
{
    std::vector<Json::Value> asked;
    // Stands in for the host's side of the instruct: it records the parameters and replies with an
    // empty object. It is registered before the dialog runs so that the button click finds it.
    host->Instructs().SetHostInstruct("OpenParaConfig", [&](const Json::Value& params, const Json::Value&) {
        asked.push_back(params);
        return Json::Value(Json::objectValue);
    });
    CDlgCondition editor(Owner());
    PrepareNew(editor, '0', false);
    editor.m_iLoginType = 3;
    HWND window = nullptr;
    bool open = false;
    EXPECT_EQ(Run(editor,
                  [&](HWND dialog) -> std::optional<INT_PTR> {
                      // Kept for the comparison after the dialog has closed, where only the
                      // handle's numeric value is used.
                      window = dialog;
                      ClickItem(dialog, kSettings);
                      open = ::IsWindowVisible(dialog) != FALSE;
                      ClickItem(dialog, kCaptionClose);
                      return std::nullopt;
                  }),
              IDCANCEL);
    EXPECT_TRUE(open);
    ASSERT_EQ(asked.size(), 1u);
    // The caller is sent as the window handle written out as a decimal string, not as a JSON
    // number.
    EXPECT_EQ(asked[0]["Caller"], Json::Value(std::to_string(reinterpret_cast<std::uintptr_t>(window))));
    // MainTab is the m_iLoginType set above.
    EXPECT_EQ(asked[0]["MainTab"], Json::Value(3));
    EXPECT_EQ(asked[0]["SubTab"], Json::Value(11));
}

TEST_F(DlgConditionTest, TheCaptionBandCarriesTheCloseButtonAtItsRightEnd)
{
    COLORREF band = 0;
    ASSERT_TRUE(ThemeColor(band, "主框架标题栏背景颜色"));
    CDlgCondition editor(Owner());
    PrepareNew(editor, '0', false);
    Run(editor, [&](HWND dialog) -> std::optional<INT_PTR> {
        RECT client{}, close{};
        ::GetClientRect(dialog, &client);
        const HWND button = ::GetDlgItem(dialog, kCaptionClose);
        ::GetWindowRect(button, &close);
        // GetWindowRect reports screen coordinates, so the corner is converted before it is
        // compared with the client area.
        POINT topLeft{close.left, close.top};
        ::ScreenToClient(dialog, &topLeft);
        // The button is 23 wide, so starting at client.right - 23 makes it end flush with the
        // edge: in a client area 300 wide it would start at 277.
        EXPECT_EQ(topLeft.x, client.right - 23);
        EXPECT_EQ(topLeft.y, 0);
        EXPECT_EQ(close.right - close.left, 23);
        EXPECT_EQ(close.bottom - close.top, 21);
        RepaintTree(dialog);
        // The probe sits halfway across, clear of the button at the right end, so it reads the
        // band's own colour.
        EXPECT_EQ(ProbePixel(dialog, {client.right / 2, 14}), band);
        return IDCANCEL;
    });
}

// Needs no fixture: the editor is never shown, and MakeConditionParam reads only members that are
// set by hand.
TEST(ConditionParam, TheRecordCarriesTheEditorsChoiceAndThePriorityOnlyForShfeStyleContracts)
{
    struct Case {
        int side;
        bool close, todayFirst, shfe;
        int direction;
        bool sentTodayFirst;
    };
    // Closing swaps '0' and '1', as rows two and three show, while row four opens and keeps its
    // '1'. A side that is neither, like '7', passes through unchanged even when closing. Row three
    // also asks for today first, but its contract is not SHFE style, so false is sent.
    const Case cases[] = {
        {'0', false, true, true, '0', true},  {'0', true, true, true, '1', true},   {'1', true, true, false, '0', false},
        {'1', false, false, true, '1', false}, {'7', true, true, true, '7', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CDlgCondition editor(nullptr);
        editor.m_iDestDirect = c.side;
        editor.m_iAmount = 4;
        editor.m_bAutoStop = true;
        editor.m_bClosePosition = c.close;
        editor.m_bCloseTodayFirst = c.todayFirst;
        const ConditionOrderParam param = MakeConditionParam(editor, 9, 3201.5, c.shfe, u'3');
        EXPECT_EQ(param.iConditionID, 9);
        EXPECT_EQ(param.iAmount, 4);
        EXPECT_EQ(param.iDestDirect, c.direction);
        EXPECT_DOUBLE_EQ(param.fRealPrice, 3201.5);
        EXPECT_TRUE(param.bAutoStopLoss);
        EXPECT_EQ(param.bClosePosition, c.close);
        EXPECT_EQ(param.bCloseTodayFirst, c.sentTodayFirst);
        EXPECT_EQ(param.chHedgeFlag, u'3');
    }
}

} // namespace
} // namespace ConditionTesting
