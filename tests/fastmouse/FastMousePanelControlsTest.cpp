// The fast-mouse panel's order inputs, side pane, contract picker, info strip and position
// display on a live panel (rb2505 at 3120, ladder from 2964 to 3276).
#include <functional>
#include <string>
#include <vector>

#include <KVCtrls/ZRUI.h>
#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnUtility/Exception.h>

#include "FastMousePanelFixture.h"

namespace {

using FastMouseTesting::FastMousePanelFixture;

// Indexes into m_stcInfo. The strip test below finds the labels 多可平/持仓 at 4 and 空可平/持仓 at 6.
constexpr int kLongPosition = 4, kShortPosition = 6;

class FastMouseControls : public FastMousePanelFixture {
protected:
    // BM_SETCHECK changes the mark without sending a click, so the panel's handler does not run.
    // Tests use it to fix a starting state before the step they examine.
    void SetCheck(int id, bool checked)
    {
        ::SendMessage(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    std::string Quantity() const { return WindowText(panel->m_editVolume.GetEditWnd()); }
    void SetQuantity(int quantity) { panel->m_editVolume.SetValue(quantity); }

    // Typed into the contract picker's box; the list of matches it opens is closed again, so it
    // takes no later click.
    void TypeContract(const std::string& text)
    {
        TypeInto(panel->m_cmbContract.GetEditWnd(), text);
        panel->m_cmbContract.SendMessage(CB_SHOWDROPDOWN, FALSE);
        Settle();
    }

    // The ladder scrolled to its top row; a centring moves it back to the last price.
    void ScrollLadderToTop()
    {
        ::SendMessage(grid().GetSafeHwnd(), WM_VSCROLL, SB_TOP, 0);
        Settle();
        // Tests that look for a centring rely on this start: afterwards a first row other than 0
        // means the ladder has moved.
        ASSERT_EQ(grid().m_firstRow, 0);
    }
    bool LadderShows(std::int32_t price) const
    {
        // The price goes in as the ladder's own integer, without the m_iPriceScale step that the
        // fixture's Row() applies. A price the ladder has no row for gives a negative index, which
        // fails the first comparison below.
        const int row = grid().RowOfPrice(price);
        // The visible range is half open: with first row 100 and 20 slots, rows 100 to 119 count
        // as shown and row 120 does not.
        return row >= grid().m_firstRow && row < grid().m_firstRow + grid().VisibleSlots();
    }

    std::string InfoText(int index) const { return panel->m_stcInfo[index].GetFullText(); }

    // The hedge flag of the item the hedge list shows.
    char ShownHedge() const
    {
        const HWND list = Control(1704);
        const LRESULT selected = ::SendMessage(list, CB_GETCURSEL, 0, 0);
        // Each item carries its flag as item data, so the result does not depend on the item's
        // text or place. With nothing selected CB_GETCURSEL is negative and '\0' is returned,
        // which matches no expected flag.
        return selected < 0 ? '\0' : static_cast<char>(::SendMessage(list, CB_GETITEMDATA, selected, 0));
    }

    // Today's position of rb2505 closed at the quote: SHFE closes today's part as "2".
    void CloseToday(char direction, int volume, double price)
    {
        // The engine takes orders as JSON with numeric keys, with prices and volumes as text.
        // Direction '1' sells, which closes a long position; a price of 3119 meets the bid, so the
        // order can fill at once.
        Json::Value order(Json::objectValue);
        order["54"] = "SHFE";
        order["63"] = "rb2505";
        order["112"] = std::string(1, direction);
        order["117"] = "2";
        order["129"] = std::to_string(price);
        order["130"] = std::to_string(volume);
        Json::Value reply;
        // A negative result means the order was refused; the reply is then printed with the
        // failure.
        ASSERT_GE(engine->InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
        Settle();
    }
};

TEST_F(FastMouseControls, AQuickQuantityButtonPutsItsCaptionIntoTheQuantityReadyToBeTypedOver)
{
    struct Case {
        int button;
        const char* caption;
        const char* quantity;
    };
    // The quantity box keeps at least 1, so a caption that is no number shows 1.
    for (const Case& c : {Case{3402, "5", "5"}, Case{3404, "120", "120"}, Case{3406, "x", "1"}}) {
        SCOPED_TRACE(c.caption);
        ::SetWindowText(Control(c.button), c.caption);
        ::SetFocus(panel->GetSafeHwnd());
        // The focus was put on the panel just before, so finding it in the quantity edit
        // afterwards is the work of this click.
        ClickControl(c.button);
        EXPECT_EQ(Quantity(), c.quantity);
        const HWND edit = panel->m_editVolume.GetEditWnd();
        EXPECT_EQ(::GetFocus(), edit);
        // Starting from 1 and 0 keeps an unanswered EM_GETSEL from passing as a selection from 0.
        // For "120" the expected range is 0 to 3, the whole text, so the next key typed replaces
        // it.
        DWORD start = 1, end = 0;
        ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::string(c.quantity).size());
    }
}

TEST_F(FastMouseControls, AutomaticLeavesBothRadiosOffAndDisabledAndManualComesBackOnOpenWithTheDefault)
{
    SetFuturesSetting("默认开仓手数", 3);
    SetQuantity(9);

    // The first click switches automatic on. The 9 in the quantity box must survive it, because
    // only the return to manual takes the default.
    ClickControl(1707);
    EXPECT_FALSE(Checked(1304));
    EXPECT_FALSE(Checked(1401));
    EXPECT_FALSE(Enabled(1304));
    EXPECT_FALSE(Enabled(1401));
    EXPECT_EQ(Quantity(), "9");

    // The second click switches automatic off: open is chosen again and the quantity goes from 9
    // to the default of 3.
    ClickControl(1707);
    EXPECT_TRUE(Checked(1304));
    EXPECT_FALSE(Checked(1401));
    EXPECT_TRUE(Enabled(1304));
    EXPECT_TRUE(Enabled(1401));
    EXPECT_EQ(Quantity(), "3");
}

TEST_F(FastMouseControls, TheOffsetRadiosTakeTheDefaultQuantityAndACloseWithoutOneTheLargerClosableSide)
{
    SetFuturesSetting("默认开仓手数", 0);
    SetQuantity(9);
    ClickControl(1304);
    EXPECT_EQ(Quantity(), "1"); // no default opens one lot

    ClickControl(1401);
    EXPECT_EQ(Quantity(), "1"); // nothing to close

    // A buy at 3121 meets the ask and a sell at 3119 meets the bid, so both fill and leave 3 long
    // and 5 short to close.
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    OpenPosition("SHFE", "rb2505", '1', 5, 3119);
    ASSERT_EQ(panel->m_iCloseLong, 3);
    ASSERT_EQ(panel->m_iCloseShort, 5);
    // Close is still chosen from the earlier click, so going to open first makes the next click a
    // real change. Without a default close quantity it then takes the larger of 3 and 5.
    ClickControl(1304);
    ClickControl(1401);
    EXPECT_EQ(Quantity(), "5");

    // A default close quantity wins over the closable one: 2 is shown although 5 could be closed.
    SetFuturesSetting("默认平仓手数", 2);
    ClickControl(1304);
    ClickControl(1401);
    EXPECT_EQ(Quantity(), "2");
}

TEST_F(FastMouseControls, ResetInputsBringsBackWhatItsModeAndTheSettingsSay)
{
    struct Case {
        const char* what;
        // The argument to ResetInputs: 1 after an open, 2 after a close, 0 for a full reset.
        int mode;
        bool clearPriceAfterOrder;
        bool autoCenter;
        bool resetVolume;
        char hedge;     // afterwards; the form starts on '3'
        bool radiosReset;
        bool centred;
        const char* quantity; // the form starts on 9; the default open quantity is 3
    };
    // What centres the ladder differs by mode: box 3413 after an open, the setting 下单后清除价格 after a
    // close, and neither is needed for a full reset. Box 3416 decides about the quantity in modes
    // 1 and 2, while mode 0 resets it even with the box off. Mode 1 alone keeps the hedge flag,
    // and mode 2 alone keeps the radios.
    const std::vector<Case> cases = {
        {"after an open, quantity kept", 1, false, false, false, '3', true, false, "9"},
        {"after an open, centring asked for", 1, false, true, false, '3', true, true, "9"},
        {"after an open, quantity reset", 1, false, false, true, '3', true, false, "3"},
        // The radios stay on 平仓, so the quantity is what a close takes: nothing held gives 1.
        {"after a close, prices kept", 2, false, false, true, '1', false, false, "1"},
        {"after a close, prices cleared", 2, true, false, false, '1', true, true, "9"},
        {"full reset", 0, false, false, false, '1', true, true, "3"},
    };
    SetFuturesSetting("默认开仓手数", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFuturesSetting("下单后清除价格", c.clearPriceAfterOrder);
        SetCheck(3413, c.autoCenter);
        SetCheck(3416, c.resetVolume);
        // Every round puts the whole form out of its reset state again, so no case can pass on
        // what the one before it left behind.
        SetCheck(1304, false);
        SetCheck(1401, true);
        // The flag and the list are separate state and are checked separately below, so both have
        // to start on '3'.
        panel->m_cHedgeFlag = '3';
        ZRUI_ChangeHedge(&panel->m_cmbHedge, '3');
        panel->m_jsSelPosition["137"] = "1";
        SetQuantity(9);
        ScrollLadderToTop();

        panel->ResetInputs(c.mode);
        Settle();
        EXPECT_EQ(panel->m_cHedgeFlag, c.hedge);
        EXPECT_EQ(ShownHedge(), c.hedge);
        EXPECT_EQ(Checked(1304), c.radiosReset);
        EXPECT_EQ(Checked(1401), !c.radiosReset);
        EXPECT_EQ(grid().m_firstRow != 0, c.centred);
        EXPECT_EQ(Quantity(), c.quantity);
        // The picked position row is dropped in every mode, including the one that keeps the hedge
        // flag.
        EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    }
}

TEST_F(FastMouseControls, TheCountsShowClosableOverHeldAndTheQuickButtonsFollowWhatThereIsToDo)
{
    // The expectations follow a pattern. Cancel-all needs a working order, and close-all needs
    // something held. The quick lock needs unequal sides: 2 against 0 or 1 enables it, 2 against 2
    // does not. The reverse needs a single held side, unless a picked row decides it.
    struct Expect {
        const char* longText;
        const char* shortText;
        bool cancelAll, opposite, closeAll, quickLock;
    };
    auto check = [&](const char* what, const Expect& e) {
        SCOPED_TRACE(what);
        EXPECT_EQ(InfoText(kLongPosition), e.longText);
        EXPECT_EQ(InfoText(kShortPosition), e.shortText);
        EXPECT_EQ(Enabled(3432), e.cancelAll);
        EXPECT_EQ(Enabled(3420), e.opposite);
        EXPECT_EQ(Enabled(3421), e.closeAll);
        EXPECT_EQ(Enabled(3419), e.quickLock);
    };
    check("nothing held", {"多可平/持仓 0/0", "空可平/持仓 0/0", false, false, false, false});

    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    panel->UpdatePosition();
    check("long 2", {"多可平/持仓 2/2", "空可平/持仓 0/0", false, true, true, true});

    OpenPosition("SHFE", "rb2505", '1', 1, 3119);
    panel->UpdatePosition();
    check("long 2, short 1", {"多可平/持仓 2/2", "空可平/持仓 1/1", false, false, true, true});

    OpenPosition("SHFE", "rb2505", '1', 1, 3119);
    panel->UpdatePosition();
    check("long 2, short 2", {"多可平/持仓 2/2", "空可平/持仓 2/2", false, false, true, false});

    // A buy far below the market works without filling.
    OpenPosition("SHFE", "rb2505", '0', 1, 3000);
    panel->UpdatePosition();
    // The order at 3000 is an opening one, so it enables cancel-all but leaves both counts at 2/2
    // and the other buttons as they were.
    check("and a working order", {"多可平/持仓 2/2", "空可平/持仓 2/2", true, false, true, false});

    // A position row picked in the host's list decides the reverse by its own closable quantity.
    panel->m_jsSelPosition = Json::Value(Json::objectValue);
    // Key "137" holds the row's closable quantity. Both sides are held here, which disabled the
    // reverse before; a picked row with 2 enables it and one with 0 disables it again.
    panel->m_jsSelPosition["137"] = "2";
    panel->UpdatePosition();
    check("a picked row", {"多可平/持仓 2/2", "空可平/持仓 2/2", true, true, true, false});
    panel->m_jsSelPosition["137"] = "0";
    panel->UpdatePosition();
    check("a picked row with nothing to close", {"多可平/持仓 2/2", "空可平/持仓 2/2", true, false, true, false});

    // Without a contract there is nothing the buttons could act on.
    GiveContract("nosuch");
    ASSERT_FALSE(panel->m_bContractValid);
    // These are set by hand so that there seems to be something to close. The buttons can then be
    // disabled only because the contract is invalid.
    panel->m_iCloseLong = 2;
    panel->m_iHoldLong = 2;
    panel->UpdatePosition();
    EXPECT_FALSE(Enabled(3432));
    EXPECT_FALSE(Enabled(3420));
    EXPECT_FALSE(Enabled(3421));
    EXPECT_FALSE(Enabled(3419));
}

TEST_F(FastMouseControls, TheInfoStripStartsOverWithItsLabelsAndUnknownValues)
{
    // Everything set here differs from what UpdateInfoStrip should leave, so a value that was not
    // reset shows up. The unusual colours tell the flat colour from one kept from before.
    panel->m_clrFlat = 0x010203;
    panel->m_stcInfo[2].SetColorText(1, "12", 0x0A0B0C);
    panel->m_iRefPrice = 3100;
    SetQuantity(9);

    panel->UpdateInfoStrip();
    const char* labels[8] = {"最新 ", "涨跌 ", "买开 ", "卖开 ", "多可平/持仓 ", "买盈亏 ", "空可平/持仓 ", "卖盈亏 "};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->m_stcInfo[i].GetPartText(0), labels[i]);
        EXPECT_EQ(panel->m_stcInfo[i].GetPartText(1), "--");
    }
    for (int i : {0, 1, 5, 7})
        EXPECT_EQ(panel->m_stcInfo[i].GetPartColor(1), 0x010203u) << i;
    // Part 1 of index 2 loses its text "12" but keeps its colour; only the four indexes in the
    // loop above take m_clrFlat.
    EXPECT_EQ(panel->m_stcInfo[2].GetPartColor(1), 0x0A0B0Cu);
    EXPECT_EQ(Quantity(), "1");
    EXPECT_EQ(panel->m_iRefPrice, 0);
    EXPECT_EQ(grid().m_rows.size(), 50u); // placeholder rows until a quote comes
}

TEST_F(FastMouseControls, TheSidePaneBoxesAndCombosSetWhatTheyName)
{
    SetCheck(3414, false);
    ClickControl(3414);
    EXPECT_TRUE(panel->m_bNoConfirm);
    ClickControl(3414);
    EXPECT_FALSE(panel->m_bNoConfirm);

    SetCheck(3413, false);
    ScrollLadderToTop();
    ClickControl(3413);
    EXPECT_TRUE(grid().m_autoCenter);
    EXPECT_TRUE(LadderShows(3120));
    ScrollLadderToTop();
    ClickControl(3413);
    EXPECT_FALSE(grid().m_autoCenter);
    EXPECT_EQ(grid().m_firstRow, 0);

    ClickControl(3422);
    EXPECT_TRUE(LadderShows(3120));

    for (int mode : {0, 1}) {
        PickItem(2306, mode);
        EXPECT_EQ(grid().m_clickMode, mode);
    }

    const bool locked = panel->m_bLocked;
    ClickControl(2003);
    EXPECT_EQ(panel->m_bLocked, !locked);
    ClickControl(2003);
    EXPECT_EQ(panel->m_bLocked, locked);
}

TEST_F(FastMouseControls, AHedgeChoiceBecomesThePanelsAndTheLadders)
{
    const HWND list = Control(1704);
    const int items = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
    int hedging = -1;
    for (int i = 0; i < items; ++i)
        if (::SendMessage(list, CB_GETITEMDATA, i, 0) == '3')
            hedging = i;
    ASSERT_GE(hedging, 0);

    PickItem(1704, hedging);
    EXPECT_EQ(panel->m_cHedgeFlag, '3');
    EXPECT_EQ(grid().m_hedgeFlag, '3');
}

TEST_F(FastMouseControls, TheContractPickerIsRefilledAndChangesThePanelsContractByChoiceOrTyping)
{
    // The contract list and the account are filled in again when either changes.
    const HWND picker = Control(1609);
    EXPECT_GT(::SendMessage(picker, CB_GETCOUNT, 0, 0), 0);
    ::SendMessage(picker, CB_RESETCONTENT, 0, 0);
    ASSERT_EQ(::SendMessage(picker, CB_GETCOUNT, 0, 0), 0);
    panel->ContractListChanged();
    EXPECT_GT(::SendMessage(picker, CB_GETCOUNT, 0, 0), 0);
    ::SendMessage(picker, CB_RESETCONTENT, 0, 0);
    grid().m_account = Json::Value();
    panel->OnAccountChanged(account);
    EXPECT_GT(::SendMessage(picker, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(grid().m_account, account);

    const LRESULT ag = ::SendMessage(picker, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("ag2506"));
    ASSERT_GE(ag, 0);
    panel->m_iRefPrice = 3100;
    PickItem(1609, static_cast<int>(ag));
    EXPECT_EQ(panel->m_stkCur.ZRCode, "ag2506");

    TypeContract("rb2510");
    EXPECT_EQ(panel->m_stkCur.ZRCode, "rb2510");

    // A text the catalogue does not know leaves the panel without a contract, the text as typed.
    TypeContract("zz");
    EXPECT_FALSE(panel->m_bContractValid);
    EXPECT_EQ(WindowText(panel->m_cmbContract.GetEditWnd()), "zz");
}

// The hedge flag serves as the marker, since a reset after a close takes it from '3' to '1' while
// a reset after an open would leave it. The 3 lots bought first, with one more from the opening
// case, cover the two single-lot closes.
TEST_F(FastMouseControls, AClosingFillResetsTheFormOnlyWhileThePanelIsTheActiveOne)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    struct Case {
        const char* what;
        bool closing;
        int active;
        bool reset;
    };
    for (const Case& c : {Case{"an opening fill", false, 1, false}, Case{"a closing fill", true, 1, true},
                          Case{"a closing fill elsewhere", true, 0, false}}) {
        SCOPED_TRACE(c.what);
        // This forces the engine's answer to whether the panel is the active one: 1 for yes, 0 for
        // no.
        engine->activeAnswer = c.active;
        panel->m_cHedgeFlag = '3';
        if (c.closing)
            CloseToday('1', 1, 3119);
        else
            OpenPosition("SHFE", "rb2505", '0', 1, 3121);
        EXPECT_EQ(panel->m_cHedgeFlag, c.reset ? '1' : '3');
    }
}

TEST_F(FastMouseControls, APickedPositionRowOfThePanelsContractResetsTheFormAsAfterAClose)
{
    Json::Value row(Json::objectValue);
    row["54"] = "SHFE";
    // The panel is on rb2505, so a row of another contract must leave the form alone.
    row["63"] = "ag2506";
    panel->m_cHedgeFlag = '3';
    panel->PositionListOrdered(row);
    EXPECT_EQ(panel->m_cHedgeFlag, '3');

    row["63"] = "rb2505";
    panel->PositionListOrdered(row);
    EXPECT_EQ(panel->m_cHedgeFlag, '1');
}

TEST_F(FastMouseControls, APushedPriceChangesToItsContractAndCentresTheLadderOnIt)
{
    const Zarn::STKPTR ag = Record("ag2506");
    Json::Value push(Json::objectValue);
    std::string active;
    // The contract is pushed as text made of market number and code, in the form "(market,code)".
    active.assign("(").append(std::to_string(ag.MarketID)).append(",ag2506)");
    push["ActiveStock"] = active;
    // The first push has no price and only switches the contract. Settle() then lets the ladder
    // get its rows, without which the prices pushed next would have no row to centre on.
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_stkCur.ZRCode, "ag2506");
    ASSERT_GE(grid().RowOfPrice(8100), 0); // the ladder has the quote's rows now

    push["OrderPrice"] = 8100;
    panel->SyncPrice(push);
    EXPECT_TRUE(LadderShows(8100));
    push["OrderPrice"] = 8400;
    panel->SyncPrice(push);
    EXPECT_TRUE(LadderShows(8400));
    // 8400 is far enough from 8100 that one screen cannot show both, so this proves that the
    // ladder moved.
    EXPECT_FALSE(LadderShows(8100));

    // Without a price the ladder stays where it is.
    push.removeMember("OrderPrice");
    panel->SyncPrice(push);
    EXPECT_TRUE(LadderShows(8400));
}

// A dialog the panel runs modally, which notes being cancelled.
class NotedDialog : public CDialog {
public:
    using CDialog::CDialog;
    // The base class is not called, so the cancel is only noted and the window lives on until the
    // test destroys it.
    void OnCancel() override { cancelled = true; }
    bool cancelled = false;
};

TEST_F(FastMouseControls, TheTradingLockHidesThePanelAndCancelsItsDialogAndTheUnlockShowsItAgain)
{
    static constexpr Zarn::Platform::DialogTemplate kDialog{
        .id = 52951, .style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .cx = 100, .cy = 60, .fontFace = "宋体",
        .fontSize = 9, .items = {}};
    Zarn::Platform::RegisterDialogTemplate(&kDialog);
    NotedDialog dialog(52951, panel);
    ASSERT_TRUE(dialog.Create(52951, panel));
    // The panel gets a plain pointer to a dialog on this test's stack, so it is cleared below
    // before the dialog is destroyed.
    panel->m_pModalDlg = &dialog;

    engine->SetTradingLocked(true);
    // The engine's lock state is set first because OnLockUnlock takes no argument and has to ask
    // for it.
    panel->OnLockUnlock();
    Settle();
    EXPECT_FALSE(::IsWindowVisible(panel->GetSafeHwnd()));
    EXPECT_TRUE(dialog.cancelled);

    engine->SetTradingLocked(false);
    panel->OnLockUnlock();
    Settle();
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));

    panel->m_pModalDlg = nullptr;
    dialog.DestroyWindow();
    Zarn::Platform::UnregisterDialogTemplate(&kDialog);
}

TEST_F(FastMouseControls, AMissingHostServiceRaisesTheNullHandleExceptionOnlyWhereAStepNeedsIt)
{
    Json::Value closingFill(Json::objectValue);
    closingFill["54"] = "SHFE";
    closingFill["63"] = "rb2505";
    closingFill["117"] = "1";
    Json::Value push(Json::objectValue);
    std::string active;
    // The push names the contract the panel already shows, so the step is about the price and not
    // about a change of contract.
    active.assign("(").append(std::to_string(panel->m_stkCur.MarketID)).append(",rb2505)");
    push["ActiveStock"] = active;
    push["OrderPrice"] = 3100;

    struct Case {
        const char* what;
        const char* service;
        std::function<void()> step;
        bool raises;
    };
    // The steps refer to the local JSON values and the panel by reference, so they may run only
    // inside this test. The two cases marked false must finish quietly without the engine.
    const std::vector<Case> cases = {
        {"open radio without settings", "ZRXConfig", [&] { panel->OnRadioOpen(); }, true},
        {"full reset without settings", "ZRXConfig", [&] { panel->ResetInputs(0); }, true},
        {"positions without the engine", "ZRXEngine", [&] { panel->UpdatePosition(); }, true},
        {"trading lock without the engine", "ZRXEngine", [&] { panel->OnLockUnlock(); }, false},
        {"a closing fill without the engine", "ZRXEngine",
         [&] { panel->UpdateTradeItems(panel->GetSafeHwnd(), closingFill, Json::Value(), closingFill, false); },
         false},
        {"a picked row without the catalogue", "ZRXContract", [&] { panel->PositionListOrdered(closingFill); }, true},
        {"a pushed price without derived data", "AdvanceDataSvc", [&] { panel->SyncPrice(push); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each step runs while its one service is withdrawn. A fatal failure inside ends the test
        // here, so later cases do not run on a host in an unknown state.
        ASSERT_NO_FATAL_FAILURE(WithoutService(c.service, [&] {
            if (c.raises)
                EXPECT_THROW(c.step(), Zarn::Utility::NullHandleException);
            else
                EXPECT_NO_THROW(c.step());
        }));
    }
}

} // namespace
