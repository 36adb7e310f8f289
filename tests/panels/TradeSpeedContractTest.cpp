// The lightning panel following its contract with the host's catalogue and engine behind it: the
// picker, the prices and amounts on the trade buttons, the protective price, a double-clicked
// position row, a price pushed from the quote window, and the margin and commission lines.
#include <KVCtrls/OrderCallLog.h>
#include <ZarnPanels/PanelWindowMessages.h>

#include "PanelFixture.h"

namespace PanelTesting {
namespace {

class TradeSpeedContract : public OnRb2505<SpeedPanelFixture> {
protected:
    struct Amounts {
        int buy;
        int sell;
        bool operator==(const Amounts&) const = default;
    };
    Amounts ButtonAmounts() const { return {panel->m_btnBuy.GetMaxAmount(), panel->m_btnSell.GetMaxAmount()}; }

    Json::Value PositionRow(const char* side, const char* date, const char* quantity) const
    {
        return TestSupport::PositionRow("SHFE", "rb2505", side, date, quantity);
    }
    void DoubleClickRow(const Json::Value& row)
    {
        Json::Value options(Json::objectValue);
        options["ListDblClicked"] = true;
        options["RowData"] = row;
        GiveContract("rb2505", options);
    }
};

TEST_F(TradeSpeedContract, TypingACodeFollowsThatContract)
{
    TypeContract("m2505");
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
    EXPECT_TRUE(::IsWindowEnabled(Control(1901)));
    EXPECT_TRUE(::IsWindowEnabled(Control(1807)));
    // Dalian closes no today's positions apart: no 平今.
    EXPECT_FALSE(Visible(1407));
    EXPECT_TRUE(Checked(1304));

    TypeContract("zz999");
    EXPECT_TRUE(panel->m_jsContract.isNull());
    EXPECT_FALSE(::IsWindowEnabled(Control(1901)));
    EXPECT_FALSE(::IsWindowEnabled(Control(1807)));
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "--");
    EXPECT_EQ(panel->m_btnSell.GetMoneyText(), "--");
    EXPECT_EQ(Text(1609), "zz999"); // what was typed stays

    TypeContract("rb2505");
    EXPECT_TRUE(Visible(1407));
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3121");
}

TEST_F(TradeSpeedContract, TheButtonsFollowTheQuotes)
{
    PushQuote("SHFE", "rb2505", 3129, 3131, 3130);
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3131");
    EXPECT_EQ(panel->m_btnSell.GetMoneyText(), "3129");
    // The price box keeps its mode and only learns the prices it steps from.
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(panel->m_editPrice.GetBuyPrice(), 3131);
    EXPECT_EQ(panel->m_editPrice.GetSellPrice(), 3129);
}

TEST_F(TradeSpeedContract, TheAmountsOnTheButtonsFollowTheOffset)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    ASSERT_EQ(panel->m_iCloseLong, 4);
    ASSERT_EQ(panel->m_iCloseShort, 2);
    ClickControl(1304);
    EXPECT_EQ(ButtonAmounts(), (Amounts{panel->m_iMaxOpenBuy, panel->m_iMaxOpenSell}));
    EXPECT_GT(panel->m_iMaxOpenBuy, 0);

    struct Case {
        int control;
        Amounts amounts; // buying closes the short position, selling the long one
    };
    for (const Case& c : {Case{1401, {2, 4}}, Case{1407, {2, 4}}, Case{1707, {2, 4}}}) {
        SCOPED_TRACE(c.control);
        ClickControl(c.control);
        EXPECT_EQ(ButtonAmounts(), c.amounts);
    }
    // With 自动 the radios are off and out of reach.
    EXPECT_FALSE(Checked(1304) || Checked(1401) || Checked(1407));
    EXPECT_FALSE(::IsWindowEnabled(Control(1304)));
}

TEST_F(TradeSpeedContract, AMarketModeOnAShanghaiContractAsksForAProtectivePrice)
{
    confirmAnswer = IDCANCEL;
    TypePrice("市价");
    EXPECT_TRUE(Visible(4031));
    EXPECT_TRUE(Visible(1810));
    // Until a price is typed there is none to send.
    EXPECT_EQ(panel->m_editProtectPrice.GetText(), "请输入保护价");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "--");
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["40"].asString(), "6");
    EXPECT_EQ(Orders()[0]["129"].asString(), "");

    TypeInto(panel->m_editProtectPrice.GetEditWnd(), "3130");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3130");
    EXPECT_EQ(panel->m_btnSell.GetMoneyText(), "3130");
    KVCtrls::ClearOrderCalls();
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["40"].asString(), "6");
    EXPECT_EQ(Orders()[0]["129"].asString(), "3130");

    // A priced mode turns it off again.
    TypePrice("对手价");
    EXPECT_FALSE(Visible(4031));
    EXPECT_FALSE(Visible(1810));
    EXPECT_EQ(panel->m_editProtectPrice.GetText(), "请输入保护价");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3121");

    // So does a contract without the close-today distinction, even in a market mode.
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    TypePrice("市价");
    TypeInto(panel->m_editProtectPrice.GetEditWnd(), "3130");
    EXPECT_TRUE(Visible(4031));
    // The protective price goes with the contract it was asked for: the new one's buttons show
    // their own prices.
    GiveContract("m2505");
    EXPECT_FALSE(Visible(4031));
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "2906");
    TypePrice("市价");
    EXPECT_FALSE(Visible(4031));
}

TEST_F(TradeSpeedContract, ADoubleClickedRowSetsTheOffsetAndLeavesOnlyTheClosingButton)
{
    OpenPosition("SHFE", "rb2505", '0', 5, 3121);
    SetFuturesSetting("列表点击价格类型", "5");
    DoubleClickRow(PositionRow("0", "2", "5"));
    EXPECT_FALSE(panel->m_jsSelPosition.isNull());
    EXPECT_TRUE(Checked(1407));
    EXPECT_FALSE(Checked(1304) || Checked(1401));
    EXPECT_EQ(panel->m_editVolume.GetText(), "5");
    EXPECT_EQ(panel->m_editPrice.GetText(), "最新价");
    EXPECT_EQ(panel->m_btnSell.GetMoneyText(), "3120");
    EXPECT_EQ(::GetFocus(), panel->m_editPrice.GetEditWnd());
    // A long row is closed by selling: the buy button would add to it.
    EXPECT_FALSE(::IsWindowEnabled(Control(1901)));
    EXPECT_TRUE(::IsWindowEnabled(Control(1807)));
    EXPECT_EQ(panel->m_btnSell.GetMaxAmount(), 5);

    confirmAnswer = IDCANCEL;
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["117"].asString(), "2");
    EXPECT_EQ(Orders()[0]["130"].asString(), "5");
}

TEST_F(TradeSpeedContract, ARowThatCanNoLongerBeClosedIsDropped)
{
    OpenPosition("SHFE", "rb2505", '0', 2, 3121);
    DoubleClickRow(PositionRow("0", "2", "2"));
    ASSERT_FALSE(panel->m_jsSelPosition.isNull());
    // Today's long position is closed elsewhere; the panel hears of it.
    Json::Value close(Json::objectValue);
    close["54"] = "SHFE";
    close["63"] = "rb2505";
    close["112"] = "1";
    close["117"] = "2";
    close["40"] = "0";
    close["129"] = "3119";
    close["130"] = "2";
    close["119"] = "1";
    Json::Value reply;
    ASSERT_GE(engine->InsertOrder(reply, account, close, nullptr), 0) << reply.toStyledString();
    Settle();
    ASSERT_EQ(panel->m_iCloseTodayLong, 0);
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_TRUE(Checked(1304));
    EXPECT_FALSE(Checked(1407));
}

TEST_F(TradeSpeedContract, RowsThePanelCannotCloseRightAreNotTakenAsTheyStand)
{
    OpenPosition("SHFE", "rb2505", '0', 5, 3121);
    struct Case {
        const char* side;
        const char* date;
        bool taken;
        int offsetRadio; // checked afterwards
    };
    const Case cases[] = {
        {"0", "", true, 1401},
        {"0", "1", true, 1401},
        // A date the panel does not know closes as CloseFlagForPosition says, never as an open.
        {"0", "3", true, 1401},
        {"0", "今仓", true, 1407},
        // A row of no known side is not taken.
        {"9", "2", false, 1304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + "/" + c.date);
        ClickControl(1804);
        DoubleClickRow(PositionRow(c.side, c.date, "5"));
        EXPECT_EQ(!panel->m_jsSelPosition.isNull(), c.taken);
        EXPECT_TRUE(Checked(c.offsetRadio));
    }
}

TEST_F(TradeSpeedContract, APushedPriceShowsTheDefaultModeOrThePriceAndSwitchesTheContract)
{
    auto keyText = [this](const std::string& code) {
        const Zarn::STKPTR record = Record(code);
        std::string text("(");
        text.append(std::to_string(record.MarketID)).append(",").append(record.ZRCode).append(")");
        return text;
    };
    Json::Value push(Json::objectValue);
    push["ActiveStock"] = keyText("rb2505");
    push["OrderPrice"] = 3125;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3125");

    push["OrderPrice"] = 0;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3121");

    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    push["ActiveStock"] = keyText("m2505");
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
    EXPECT_EQ(panel->m_btnSell.GetMoneyText(), "2904");
}

TEST_F(TradeSpeedContract, TheMarginAndCommissionLinesOfTheContract)
{
    // 10 x 3120 x 0.07; fees by turnover: 31200 x 0.0001 each way.
    EXPECT_EQ(panel->m_stcMargin.GetPartText(0), "每手保证金约：2184");
    EXPECT_EQ(panel->m_stcCommission.GetPartText(0), "每手手续费约：开仓3.12");
    EXPECT_EQ(panel->m_stcCommission.GetPartText(1), " 平仓3.12");
    EXPECT_EQ(panel->m_stcCommission.GetPartText(2), " 平今3.12");
}

} // namespace
} // namespace PanelTesting
