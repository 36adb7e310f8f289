// The fast panel's display: the prices on its trade buttons for a typed price, a price type or a
// protective price, the openable and held quantities, which position buttons stand where, the
// labels' double-clicks, a selected row, the pushes that reset it and the keyboard ring.
#include <ZarnPanels/PanelWindowMessages.h>

#include "FastPanelTesting.h"

namespace PanelTesting {
namespace {

class FastTradeDisplay : public FastPanelTest {};

TEST_F(FastTradeDisplay, TheButtonsShowThePriceTypedOrThePriceOfTheChosenType)
{
    PushQuote("SHFE", "au2506", 768.48, 768.52, 768.5);
    GiveContract("au2506");
    struct Case {
        const char* typed;
        const char* buy;
        const char* sell;
    };
    const Case cases[] = {
        {"对手价", "768.52", "768.48"}, {"最新价", "768.50", "768.50"}, {"768.5", "768.5", "768.5"},
        // A price ending in its point gets its decimals written out.
        {"768.", "768.00", "768.00"},   {"", "--", "--"},
        // Neither a number nor a mode's name: no price.
        {"1x5", "--", "--"},            {"77x5", "--", "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypePrice(c.typed);
        EXPECT_EQ(Money(1901), c.buy);
        EXPECT_EQ(Money(1807), c.sell);
    }
}

TEST_F(FastTradeDisplay, AMarketTypeOnAShanghaiContractShowsTheProtectivePriceOnBothButtons)
{
    TypePrice("市价");
    EXPECT_TRUE(Visible(4031));
    EXPECT_TRUE(Visible(1810));
    EXPECT_EQ(Money(1901), "--");
    EXPECT_EQ(Money(1807), "--");
    TypeInto(panel->m_editProtectPrice.GetEditWnd(), "3130");
    EXPECT_EQ(Money(1901), "3130");
    EXPECT_EQ(Money(1807), "3130");
    TypeInto(panel->m_editProtectPrice.GetEditWnd(), "abc");
    EXPECT_EQ(Money(1901), "--");

    TypePrice("对手价");
    EXPECT_FALSE(Visible(4031));
    EXPECT_EQ(panel->m_editProtectPrice.GetText(), "请输入保护价");
    EXPECT_EQ(Money(1901), "3121");

    // A contract without the close-today distinction never asks for one; nor does a protective
    // price outlive the contract it was asked for.
    TypePrice("市价");
    ASSERT_TRUE(Visible(4031));
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    GiveContract("m2505");
    EXPECT_FALSE(Visible(4031));
    EXPECT_EQ(Money(1901), "2906");
    TypePrice("市价");
    EXPECT_FALSE(Visible(4031));
}

TEST_F(FastTradeDisplay, TheClosePlaceFollowsThePositionsHeld)
{
    struct Case {
        const char* exchange;
        const char* code; // a contract of its own without positions
        int price;
        int longs;
        int shorts;
        int onClosePlace;   // the button standing on the close place
        bool reverseShown;  // 反手 where it stands; else 平多 stands there
        bool closeAll;
    };
    const Case cases[] = {
        {"SHFE", "rb2505", 3120, 0, 0, 3006, true, false},
        {"SHFE", "rb2510", 3168, 3, 0, 4020, true, true},
        {"SHFE", "ag2506", 8036, 3, 2, 4019, false, true},
        {"INE", "lu2506", 3624, 0, 2, 4019, true, true},
    };
    const CRect closePlace = PanelRect(Control(3006));
    const CRect reversePlace = PanelRect(Control(3008));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PushQuote(c.exchange, c.code, c.price - 1, c.price + 1, c.price);
        GiveContract(c.code);
        if (c.longs > 0)
            OpenPosition(c.exchange, c.code, '0', c.longs, c.price + 1);
        if (c.shorts > 0)
            OpenPosition(c.exchange, c.code, '1', c.shorts, c.price - 1);
        ASSERT_EQ(panel->m_iHoldLong, c.longs);
        ASSERT_EQ(panel->m_iHoldShort, c.shorts);

        for (int id : {3006, 4019, 4020})
            EXPECT_EQ(Visible(id) && PanelRect(Control(id)) == closePlace, id == c.onClosePlace) << id;
        EXPECT_EQ(Visible(3008), c.reverseShown);
        if (c.onClosePlace == 3006) {
            EXPECT_FALSE(Enabled(3006));
            EXPECT_FALSE(Enabled(3008));
        } else {
            EXPECT_TRUE(Enabled(c.onClosePlace));
            EXPECT_EQ(Enabled(3008), c.reverseShown);
        }
        if (!c.reverseShown) {
            EXPECT_TRUE(Visible(4020));
            EXPECT_EQ(PanelRect(Control(4020)), reversePlace);
        }
        EXPECT_EQ(Enabled(3007), c.closeAll);
        EXPECT_TRUE(Enabled(1901) && Enabled(1807));
        EXPECT_EQ(Label(panel->m_stcLong), c.longs > 0 ? "持买" + std::to_string(c.longs) : "持买 --");
        EXPECT_EQ(Label(panel->m_stcShort), c.shorts > 0 ? "持卖" + std::to_string(c.shorts) : "持卖 --");
    }
}

TEST_F(FastTradeDisplay, DoubleClickedLabelsChooseAPositionOrTheOpenableQuantity)
{
    ASSERT_GT(panel->m_iMaxOpenBuy, 0);
    EXPECT_EQ(Label(panel->m_stcOpenBuy), "买开≤" + std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_EQ(Label(panel->m_stcOpenSell), "卖开≤" + std::to_string(panel->m_iMaxOpenSell));

    // Without a position the held labels do nothing.
    TypeQuantity("2");
    DoubleClickControl(1809);
    DoubleClickControl(1903);
    EXPECT_EQ(panel->m_editVolume.GetText(), "2");
    EXPECT_EQ(panel->CloseSide(), -1);

    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    DoubleClickControl(1809);
    EXPECT_EQ(panel->CloseSide(), '0');
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");
    EXPECT_FALSE(Enabled(1901) || Enabled(1807));
    EXPECT_TRUE(Visible(4020) && Enabled(4020) && Enabled(3008) && Enabled(3007));
    EXPECT_FALSE(Visible(3006) || Visible(4019));

    DoubleClickControl(1808);
    EXPECT_EQ(panel->CloseSide(), -1);
    EXPECT_EQ(panel->m_editVolume.GetText(), std::to_string(panel->m_iMaxOpenBuy));
    EXPECT_TRUE(Enabled(1901) && Enabled(1807));
    DoubleClickControl(1902);
    EXPECT_EQ(panel->m_editVolume.GetText(), std::to_string(panel->m_iMaxOpenSell));
}

TEST_F(FastTradeDisplay, ASelectedRowHoldsTheTradeButtonsUntilItHasNothingToClose)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    SetFuturesSetting("列表点击价格类型", "5");
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "4");
    ASSERT_FALSE(panel->m_jsSelPosition.isNull());
    EXPECT_EQ(panel->m_editVolume.GetText(), "4");
    EXPECT_EQ(panel->m_editPrice.GetText(), "最新价");
    EXPECT_EQ(Money(1807), "3120");
    EXPECT_FALSE(Enabled(1901) || Enabled(1807));
    EXPECT_TRUE(Enabled(3008));

    // A short row with nothing short to close is dropped at once; so is a row of no known side.
    for (const char* side : {"1", "9"}) {
        SCOPED_TRACE(side);
        DoubleClickPositionRow("SHFE", "rb2505", side, "2", "4");
        EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    }
    // Not the engine's active panel: the row is not taken.
    engine->SetActivePanelWindow(nullptr);
    DoubleClickPositionRow("SHFE", "rb2505", "0", "2", "4");
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
}

TEST_F(FastTradeDisplay, AClosingFillResetsThePanelOnlyWhileItIsTheActiveOne)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        engine->SetActivePanelWindow(active ? panel->GetSafeHwnd() : nullptr);
        TypeQuantity("7");
        Json::Value close(Json::objectValue);
        close["54"] = "SHFE";
        close["63"] = "rb2505";
        close["112"] = "1";
        close["117"] = "2";
        close["40"] = "0";
        close["129"] = "3119";
        close["130"] = "1";
        close["119"] = "1";
        Json::Value reply;
        ASSERT_GE(engine->InsertOrder(reply, account, close, nullptr), 0) << reply.toStyledString();
        Settle();
        EXPECT_EQ(panel->m_editVolume.GetText(), active ? "1" : "7");
    }
}

TEST_F(FastTradeDisplay, KeysMoveTheFocusRoundPickerQuantityAndPrice)
{
    const HWND picker = panel->m_cmbContract.GetEditWnd();
    const HWND quantity = panel->m_editVolume.GetEditWnd();
    const HWND price = panel->m_editPrice.GetEditWnd();
    for (UINT key : {VK_TAB, VK_RETURN, VK_DOWN}) {
        SCOPED_TRACE(key);
        ::SetFocus(picker);
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), quantity);
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), price);
        PressKeyInLoop(key);
        EXPECT_EQ(::GetFocus(), picker);
    }
    // Up goes back; the quantity is not stepped by it.
    TypeQuantity("3");
    ::SetFocus(price);
    PressKeyInLoop(VK_UP);
    EXPECT_EQ(::GetFocus(), quantity);
    PressKeyInLoop(VK_UP);
    EXPECT_EQ(::GetFocus(), picker);
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");
    // A code typed in the picker is taken on Tab.
    TypeContract("m2505");
    ::SetFocus(picker);
    PressKeyInLoop(VK_TAB);
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
}

TEST_F(FastTradeDisplay, TheWheelStepsTheQuantityOrThePriceBoxItIsOver)
{
    TypeQuantity("3");
    TypePrice("3120");
    auto wheel = [this](HWND over, short delta) {
        CRect rect;
        ::GetWindowRect(over, &rect);
        MSG msg{};
        msg.hwnd = panel->GetSafeHwnd();
        msg.message = WM_MOUSEWHEEL;
        msg.wParam = MAKEWPARAM(0, static_cast<WORD>(delta));
        msg.lParam = MAKELPARAM(rect.left + 2, rect.top + 2);
        return panel->PreTansMsg(&msg);
    };
    ::SetFocus(panel->GetSafeHwnd());
    EXPECT_TRUE(wheel(Control(1203), 120));
    EXPECT_EQ(panel->m_editVolume.GetText(), "4");
    EXPECT_EQ(panel->m_editPrice.GetText(), "3120");
    EXPECT_TRUE(wheel(Control(1202), -120));
    EXPECT_EQ(panel->m_editPrice.GetText(), "3119");
    EXPECT_EQ(panel->m_editVolume.GetText(), "4");
    // Elsewhere the wheel is not the boxes'.
    EXPECT_FALSE(wheel(Control(3106), 120));
}

TEST_F(FastTradeDisplay, ShowingThePanelResetsItAndTheHedgeListFollowsTheContract)
{
    TypePrice("3150");
    TypeQuantity("6");
    panel->ShowWindow(SW_HIDE);
    Settle();
    panel->ShowWindow(SW_SHOW);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(panel->m_editVolume.GetText(), "1");
    EXPECT_EQ(Money(1901), "3121");
    ASSERT_EQ(panel->m_cmbHedge.GetCount(), 3);
    EXPECT_EQ(panel->m_cmbHedge.GetItemData(1), static_cast<DWORD_PTR>('3'));
    EXPECT_EQ(panel->m_cmbHedge.GetItemData(2), static_cast<DWORD_PTR>('2'));

    // The quick-quantity buttons stay hidden: a click where one lies sets no quantity.
    EXPECT_FALSE(Visible(4024));
    ClickControl(4024);
    EXPECT_EQ(panel->m_editVolume.GetText(), "1");
}

} // namespace
} // namespace PanelTesting
