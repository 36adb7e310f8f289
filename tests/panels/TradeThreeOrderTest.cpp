// The three-key panel's orders as a person makes them: the captions the holdings give the three
// buttons, an open from 买入 or 卖出, a close from the third button with the side and offset it
// closes, the refusal while both sides are held, and the "N%" bases of opens and closes.
#include <KVCtrls/OrderCallLog.h>
#include <ZarnInterface/WinTypes.h>

#include "PanelFixture.h"

namespace PanelTesting {
namespace {

class TradeThreeOrder : public OnRb2505<ThreePanelFixture> {
protected:
    struct Face {
        std::string buy;
        std::string sell;
        std::string close;
        int closeAmount;
        bool buyEnabled;
        bool sellEnabled;
        bool closeEnabled;
        bool operator==(const Face&) const = default;
    };
    Face Faces() const
    {
        return {panel->m_btnBuy.GetImageText(),   panel->m_btnSell.GetImageText(),
                panel->m_btnClose.GetImageText(), panel->m_btnClose.GetMaxAmount(),
                ::IsWindowEnabled(Control(1901)) != FALSE, ::IsWindowEnabled(Control(1807)) != FALSE,
                ::IsWindowEnabled(Control(3006)) != FALSE};
    }

    void DoubleClickRow(const char* side, const char* date, const char* quantity)
    {
        DoubleClickPositionRow("SHFE", "rb2505", side, date, quantity);
    }

    Json::Value Expected(const char* direction, const char* offset, const char* price, const char* quantity) const
    {
        Json::Value order(Json::objectValue);
        order["54"] = "SHFE";
        order["63"] = "rb2505";
        order["112"] = direction;
        order["40"] = "1"; // 对手价, the default price mode
        order["129"] = price;
        order["130"] = quantity;
        order["119"] = "1";
        order["245"] = "1";
        order["41"] = "3";
        order["42"] = "1";
        order["117"] = offset;
        return order;
    }
};

TEST_F(TradeThreeOrder, TheCaptionsAndTheCloseButtonFollowTheHoldings)
{
    // Nothing held: nothing to close.
    EXPECT_EQ(Faces(), (Face{"买 入", "卖 出", "平 仓", 0, true, true, false}));

    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    EXPECT_EQ(Faces(), (Face{"加 多", "锁 仓", "平多仓", 3, true, true, true}));

    // Both sides held: the close button waits for a row.
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    EXPECT_EQ(Faces(), (Face{"买 入", "卖 出", "平 仓", -2, true, true, true}));

    // A picked row is closed, not added to.
    DoubleClickRow("0", "2", "3");
    EXPECT_EQ(Faces(), (Face{"买 入", "卖 出", "平多仓", 3, false, false, true}));
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");
    DoubleClickRow("1", "2", "2");
    EXPECT_EQ(Faces(), (Face{"买 入", "卖 出", "平空仓", 2, false, false, true}));

    // A reset forgets the row.
    ClickControl(1804);
    EXPECT_EQ(Faces(), (Face{"买 入", "卖 出", "平 仓", -2, true, true, true}));
}

TEST_F(TradeThreeOrder, TheCloseButtonSellsALongAndBuysAShortAtTheDefaultCloseOffset)
{
    SetFuturesSetting("默认平仓开平标志", "2");
    confirmAnswer = IDCANCEL;
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    TypeQuantity("3");
    EXPECT_EQ(panel->m_btnClose.GetMoneyText(), "3119");
    ClickControl(3006);
    ASSERT_EQ(InsertCalls().size(), 1u);
    EXPECT_EQ(InsertCalls()[0]["Request"], Expected("1", "2", "3119", "3")) << InsertCalls()[0].toStyledString();
    EXPECT_EQ(InsertCalls()[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(3006))));
    EXPECT_EQ(InsertCalls()[0]["Flags"].asInt(), 0x10111);
    // Not confirmed: the form stays as it was.
    EXPECT_EQ(panel->m_editVolume.GetText(), "3");

    // Confirmed, the long position is closed (today's, as Shanghai wants it) and the captions
    // return to the neutral ones.
    confirmAnswer = IDOK;
    ClickControl(3006);
    ASSERT_EQ(panel->m_iCloseLong, 0);
    EXPECT_EQ(Faces(), (Face{"买 入", "卖 出", "平 仓", 0, true, true, false}));
    // A short one of 2: the close is a buy.
    SetFuturesSetting("默认平仓开平标志", "1");
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    EXPECT_EQ(Faces(), (Face{"锁 仓", "加 空", "平空仓", 2, true, true, true}));
    EXPECT_EQ(panel->m_btnClose.GetMoneyText(), "3121");
    KVCtrls::ClearOrderCalls();
    confirmAnswer = IDCANCEL;
    TypeQuantity("2");
    ClickControl(3006);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0], Expected("0", "1", "3121", "2"));
}

TEST_F(TradeThreeOrder, ASentCloseReachesTheEngineAndResetsByThePriceSetting)
{
    SetFuturesSetting("默认平仓开平标志", "2"); // today's position in Shanghai
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    for (const bool resetPrice : {false, true}) {
        SCOPED_TRACE(resetPrice);
        SetFuturesSetting("下单后重置价格类型", resetPrice);
        TypeQuantity("1");
        // Above the bid the sell rests: a closing fill would reset the whole form.
        TypePrice("3125");
        KVCtrls::ClearOrderCalls();
        ClickControl(3006);
        ASSERT_EQ(InsertCalls().size(), 1u);
        EXPECT_TRUE(InsertCalls()[0]["Confirmed"].asBool());
        ASSERT_EQ(InsertCalls()[0]["Result"].asInt(), 0);
        EXPECT_EQ(InsertCalls()[0]["Request"]["129"].asString(), "3125");
        EXPECT_EQ(panel->m_editPrice.GetText(), resetPrice ? "对手价" : "3125");
        EXPECT_EQ(panel->m_btnClose.GetMoneyText(), resetPrice ? "3119" : "3125");
    }
}

TEST_F(TradeThreeOrder, BothSidesHeldAndNoRowPickedTheCloseButtonRefuses)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    const std::size_t logged = host->Log().Lines().size();
    ClickControl(3006);
    EXPECT_TRUE(InsertCalls().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "持仓锁仓中，请双击选择一条持仓记录");
    EXPECT_EQ(boxes[0].title, "提示");
    // The trade log line is written before anything else.
    const std::vector<std::string> lines = host->Log().Lines();
    ASSERT_GT(lines.size(), logged);
    EXPECT_NE(lines[logged].find("WriteTradeLog"), std::string::npos) << lines[logged];

    // With the long row picked the close sells today's part.
    confirmAnswer = IDCANCEL;
    DoubleClickRow("0", "2", "3");
    EXPECT_EQ(panel->m_btnClose.GetMoneyText(), "3119");
    ClickControl(3006);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0], Expected("1", "2", "3119", "3"));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(TradeThreeOrder, TheOpenButtonsOpenAtTheirPricesWhateverIsHeld)
{
    SetFuturesSetting("默认开仓手数", 4);
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    confirmAnswer = IDCANCEL;
    TypeQuantity("2");
    for (const int id : {1901, 1807}) {
        SCOPED_TRACE(id);
        KVCtrls::ClearOrderCalls();
        ClickControl(id);
        ASSERT_EQ(InsertCalls().size(), 1u);
        const bool buy = id == 1901;
        EXPECT_EQ(InsertCalls()[0]["Request"], Expected(buy ? "0" : "1", "0", buy ? "3121" : "3119", "2"));
        EXPECT_EQ(InsertCalls()[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(id))));
    }

    // Confirmed: the engine fills the lock and the quantity resets to the open default.
    confirmAnswer = IDOK;
    ClickControl(1807);
    EXPECT_EQ(panel->m_iCloseShort, 2);
    EXPECT_EQ(panel->m_btnClose.GetMaxAmount(), -2);
    EXPECT_EQ(panel->m_editVolume.GetText(), "4");
    EXPECT_EQ(panel->m_btnBuy.GetMaxAmount(), panel->m_iMaxOpenBuy);
}

TEST_F(TradeThreeOrder, APercentageOfAnOpenIsOfTheOpenableAndOfACloseOfTheCloseButtonsAmount)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    confirmAnswer = IDCANCEL;
    TypeQuantity("50%");
    struct Case {
        int button;
        int openable; // the base's maximum openable of both directions
        int closable; // the close button's amount
        const char* quantity; // null: nothing is sent
    };
    const Case cases[] = {
        {1901, 7, 99, "3"}, {1807, 4, 99, "2"}, {3006, 99, 4, "2"}, {3006, 99, 1, "1"}, {1901, -1, 99, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " " + std::to_string(c.openable) + "/" + std::to_string(c.closable));
        KVCtrls::ClearOrderCalls();
        panel->m_iMaxOpenBuy = c.openable;
        panel->m_iMaxOpenSell = c.openable;
        panel->m_btnClose.SetMaxAmount(c.closable, "≤");
        ClickControl(c.button);
        if (c.quantity == nullptr) {
            EXPECT_TRUE(InsertCalls().empty());
            continue;
        }
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["130"].asString(), c.quantity);
    }
}

} // namespace
} // namespace PanelTesting
