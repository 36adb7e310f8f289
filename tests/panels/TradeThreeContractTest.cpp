// The three-key panel following its contract and holdings with the host's catalogue and engine
// behind it: the picker, the prices on the three buttons (the close button's from the side it
// closes), the protective price on all three, a double-clicked row and its loss, a pushed price,
// and the margin line.
#include <KVCtrls/OrderCallLog.h>

#include "PanelFixture.h"

namespace PanelTesting {
namespace {

class TradeThreeContract : public OnRb2505<ThreePanelFixture> {
protected:
    struct Money {
        std::string buy;
        std::string sell;
        std::string close;
        bool operator==(const Money&) const = default;
        friend void PrintTo(const Money& m, std::ostream* os) { *os << m.buy << " / " << m.sell << " / " << m.close; }
    };
    Money Prices() const
    {
        return {panel->m_btnBuy.GetMoneyText(), panel->m_btnSell.GetMoneyText(), panel->m_btnClose.GetMoneyText()};
    }

    void DoubleClickRow(const char* side, const char* date, const char* quantity)
    {
        DoubleClickPositionRow("SHFE", "rb2505", side, date, quantity);
    }

    void CloseElsewhere(const char* direction, int volume)
    {
        Json::Value close(Json::objectValue);
        close["54"] = "SHFE";
        close["63"] = "rb2505";
        close["112"] = direction;
        close["117"] = "2";
        close["40"] = "0";
        close["129"] = direction[0] == '1' ? "3119" : "3121";
        close["130"] = std::to_string(volume);
        close["119"] = "1";
        Json::Value reply;
        ASSERT_GE(engine->InsertOrder(reply, account, close, nullptr), 0) << reply.toStyledString();
        Settle();
    }
};

TEST_F(TradeThreeContract, TheCloseButtonShowsThePriceOfTheSideItCloses)
{
    // Nothing held: no side, no price.
    EXPECT_EQ(Prices(), (Money{"3121", "3119", "--"}));
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    EXPECT_EQ(Prices(), (Money{"3121", "3119", "3119"}));
    // Both held: no side until a row is picked.
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    EXPECT_EQ(Prices(), (Money{"3121", "3119", "--"}));
    DoubleClickRow("1", "2", "2");
    EXPECT_EQ(Prices(), (Money{"3121", "3119", "3121"}));
    PushQuote("SHFE", "rb2505", 3129, 3131, 3130);
    EXPECT_EQ(Prices(), (Money{"3131", "3129", "3131"}));

    // A typed price stands on every button, also with no side.
    ClickControl(1804);
    TypePrice("3125");
    EXPECT_EQ(Prices(), (Money{"3125", "3125", "3125"}));
    TypePrice("");
    EXPECT_EQ(Prices(), (Money{"--", "--", "--"}));
    // Neither a number nor a mode's name is no price on any button.
    TypePrice("1x5");
    EXPECT_EQ(Prices(), (Money{"--", "--", "--"}));
}

TEST_F(TradeThreeContract, AMarketModeOnAShanghaiContractPutsTheProtectivePriceOnAllThree)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    confirmAnswer = IDCANCEL;
    TypePrice("市价");
    EXPECT_TRUE(Visible(4031));
    EXPECT_TRUE(Visible(1810));
    EXPECT_EQ(Prices(), (Money{"--", "--", "--"}));
    TypeInto(panel->m_editProtectPrice.GetEditWnd(), "3130");
    EXPECT_EQ(Prices(), (Money{"3130", "3130", "3130"}));
    ClickControl(3006);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["40"].asString(), "6");
    EXPECT_EQ(Orders()[0]["129"].asString(), "3130");
    EXPECT_EQ(Orders()[0]["112"].asString(), "1");

    // A priced mode turns it off, and so does the reset.
    TypePrice("对手价");
    EXPECT_FALSE(Visible(4031));
    EXPECT_EQ(panel->m_editProtectPrice.GetText(), "请输入保护价");
    EXPECT_EQ(Prices(), (Money{"3121", "3119", "3119"}));
    TypePrice("市价");
    ASSERT_TRUE(Visible(4031));
    ClickControl(1804);
    EXPECT_FALSE(Visible(4031));
    EXPECT_EQ(Prices(), (Money{"3121", "3119", "3119"}));
}

TEST_F(TradeThreeContract, ARowClosedCompletelyIsDroppedAndTheCaptionsReturn)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    DoubleClickRow("0", "2", "3");
    ASSERT_FALSE(panel->m_jsSelPosition.isNull());
    ASSERT_FALSE(::IsWindowEnabled(Control(1901)));
    CloseElsewhere("1", 3);
    ASSERT_EQ(panel->m_iCloseLong, 0);
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    // Only the short is left.
    EXPECT_EQ(panel->m_btnBuy.GetImageText(), "锁 仓");
    EXPECT_EQ(panel->m_btnSell.GetImageText(), "加 空");
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平空仓");
    EXPECT_TRUE(::IsWindowEnabled(Control(1901)));
    CloseElsewhere("0", 2);
    EXPECT_EQ(panel->m_btnBuy.GetImageText(), "买 入");
    EXPECT_EQ(panel->m_btnSell.GetImageText(), "卖 出");
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平 仓");
    EXPECT_FALSE(::IsWindowEnabled(Control(3006)));
}

TEST_F(TradeThreeContract, ADoubleClickedRowTakesHedgeQuantityAndTheListClickPrice)
{
    OpenPosition("SHFE", "rb2505", '0', 5, 3121);
    SetFuturesSetting("列表点击价格类型", "5");
    DoubleClickRow("0", "1", "5");
    EXPECT_EQ(panel->m_editVolume.GetText(), "5");
    EXPECT_EQ(panel->m_editPrice.GetText(), "最新价");
    EXPECT_EQ(panel->m_btnClose.GetMoneyText(), "3120");
    EXPECT_EQ(::GetFocus(), panel->m_editPrice.GetEditWnd());

    // A row of no known side says nothing about the way to close; it is not taken.
    ClickControl(1804);
    DoubleClickRow("9", "2", "5");
    EXPECT_TRUE(panel->m_jsSelPosition.isNull());
    EXPECT_TRUE(::IsWindowEnabled(Control(1901)));
}

TEST_F(TradeThreeContract, TypingACodeFollowsThatContractAndAnUnknownOneDisablesTheButtons)
{
    PushQuote("DCE", "m2505", 2904, 2906, 2905);
    TypeContract("m2505");
    EXPECT_EQ(panel->m_jsContract["63"].asString(), "m2505");
    // The account holds a short position in m2505.
    ASSERT_GT(panel->m_iCloseShort, 0);
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平空仓");
    EXPECT_EQ(panel->m_btnClose.GetMoneyText(), "2906");

    TypeContract("zz999");
    EXPECT_TRUE(panel->m_jsContract.isNull());
    for (int id : {1901, 1807, 3006})
        EXPECT_FALSE(::IsWindowEnabled(Control(id))) << id;
    EXPECT_EQ(panel->m_btnClose.GetMaxAmount(), -1);
    EXPECT_EQ(Text(1609), "zz999");

    TypeContract("rb2505");
    EXPECT_TRUE(::IsWindowEnabled(Control(1901)));
    EXPECT_TRUE(::IsWindowEnabled(Control(1807)));
    EXPECT_EQ(panel->m_btnBuy.GetMoneyText(), "3121");
}

TEST_F(TradeThreeContract, APushedPriceShowsTheDefaultModeOrThePrice)
{
    const Zarn::STKPTR record = Record("rb2505");
    std::string key("(");
    key.append(std::to_string(record.MarketID)).append(",").append(record.ZRCode).append(")");
    Json::Value push(Json::objectValue);
    push["ActiveStock"] = key;
    push["OrderPrice"] = 3125;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
    EXPECT_EQ(Prices(), (Money{"3125", "3125", "3125"}));
    push["OrderPrice"] = 0;
    panel->SyncPrice(push);
    Settle();
    EXPECT_EQ(panel->m_editPrice.GetText(), "对手价");
    EXPECT_EQ(panel->m_stcMargin.GetPartText(0), "每手保证金约：2184");
}

} // namespace
} // namespace PanelTesting
