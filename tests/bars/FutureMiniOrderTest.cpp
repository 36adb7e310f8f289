// The toolbar bar's orders as a person makes them: the order JSON of each button, the close with
// its choice of side (and the chooser when both sides are held), reverse and cancel all, the
// "N%" bases, the market price on a Shanghai-style contract, the reset after a sent order and the
// operation log line.
#include <KVCtrls/OrderCallLog.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPlatform/Testing.h>

#include "BarFixture.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

class FutureMiniOrder : public BarFixture {
protected:
    // The chooser answers `chooser`, every other dialog (the order control's confirmation)
    // `confirmAnswer`; message boxes are acknowledged.
    void AnswerChooser(INT_PTR chooser)
    {
        answerer.reset();
        answerer = std::make_unique<ModalAnswerer>([this, chooser](const ModalInfo& info) -> std::optional<INT_PTR> {
            if (info.kind == ModalKind::MessageBox)
                return IDOK;
            if (info.templateId == IDD_PING_CONFORM_ID) {
                ++choosers;
                ::GetWindowRect(info.window, &chooserRect);
                return chooser;
            }
            return confirmAnswer;
        });
    }

    bool Logged(const std::string& text) const
    {
        for (const std::string& line : host->Log().Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // A press on the long (part 0) or short (part 1) text of the position label.
    void ClickPositionPart(int part)
    {
        ASSERT_FALSE(panel->m_stcPosition.GetPartText(part).empty());
        CRect label;
        ::GetClientRect(Control(1008), &label);
        // Part 1 follows part 0: a point just short of the label's end of the two texts.
        const int x = part == 0 ? 3 : label.Width() / 2;
        clock->Advance(600);
        Click(Control(1008), {x, label.Height() / 2});
        Settle();
    }

    static constexpr int IDD_PING_CONFORM_ID = 2807;
    int choosers = 0;
    RECT chooserRect{};
};

TEST_F(FutureMiniOrder, EachOpenButtonGivesItsOrderAndACancelledOneKeepsTheForm)
{
    confirmAnswer = IDCANCEL;
    struct Case {
        int button;
        const char* direction;
    };
    for (const Case& c : {Case{1901, "0"}, Case{1807, "1"}}) {
        SCOPED_TRACE(c.button);
        KVCtrls::ClearOrderCalls();
        TypePrice("3125");
        TypeQuantity("2");
        ClickControl(c.button);
        const std::vector<Json::Value> calls = InsertCalls();
        ASSERT_EQ(calls.size(), 1u);
        Json::Value expected(Json::objectValue);
        expected["54"] = "SHFE";
        expected["63"] = "rb2505";
        expected["117"] = "0";
        expected["112"] = c.direction;
        expected["40"] = "";
        expected["129"] = "3125";
        expected["119"] = "1";
        expected["130"] = "2";
        expected["245"] = "1";
        expected["41"] = "3";
        expected["42"] = "1";
        EXPECT_EQ(calls[0]["Request"], expected) << calls[0]["Request"].toStyledString();
        EXPECT_EQ(calls[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(c.button))));
        EXPECT_EQ(calls[0]["Flags"].asInt(), 0x10111);
        // Not sent: the form stays and nothing is logged.
        EXPECT_EQ(panel->m_editVolume.GetText(), "2");
        EXPECT_EQ(panel->m_editPrice.GetText(), "3125");
        EXPECT_FALSE(Logged("迷你下单条"));
    }
    // A price mode goes as the mode's text.
    KVCtrls::ClearOrderCalls();
    TypePrice("对手价");
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["40"].asString(), "1");
    EXPECT_EQ(Orders()[0]["129"].asString(), "对手价");
}

TEST_F(FutureMiniOrder, ASentOrderIsLoggedAndTheFormResets)
{
    TypePrice("3100");
    TypeQuantity("2");
    ClickControl(1901);
    ASSERT_EQ(InsertCalls().size(), 1u);
    ASSERT_EQ(InsertCalls()[0]["Result"].asInt(), 0);
    EXPECT_TRUE(Logged("rb2505|买入|开仓|投机|3100|2|手动|迷你下单条|迷你下单条"));
    EXPECT_EQ(panel->m_editPrice.GetText(), "3100"); // the price type is reset only when configured
    // The order rests: cancel all is offered.
    EXPECT_TRUE(Enabled(1108));

    ClickControl(1108);
    const std::vector<Json::Value> cancels = CallsOf("CancelAllOrderByStockWithConformProcess");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0]["Request"]["63"].asString(), "rb2505");
    EXPECT_EQ(cancels[0]["Request"]["119"].asString(), "1");
    EXPECT_EQ(cancels[0]["Owner"].asInt64(), static_cast<Json::Int64>(HwndToId(Control(1108))));
}

TEST_F(FutureMiniOrder, BothSidesHeldTheCloseAsksWhichSideUnderTheButton)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    ASSERT_EQ(panel->m_iCloseLong, 4);
    ASSERT_EQ(panel->m_iCloseShort, 2);
    EXPECT_EQ(Text(2102), "平仓");
    confirmAnswer = IDCANCEL;

    struct Case {
        INT_PTR chooser;
        const char* direction; // nullptr: nothing sent
    };
    for (const Case& c : {Case{0, "0"}, Case{1, "1"}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.chooser);
        KVCtrls::ClearOrderCalls();
        choosers = 0;
        AnswerChooser(c.chooser);
        ClickControl(2102);
        EXPECT_EQ(choosers, 1);
        if (c.direction == nullptr) {
            EXPECT_TRUE(InsertCalls().empty());
            continue;
        }
        ASSERT_EQ(Orders().size(), 1u);
        EXPECT_EQ(Orders()[0]["112"].asString(), c.direction);
        EXPECT_EQ(Orders()[0]["117"].asString(), "1"); // the configured default
    }
    // Under the close button, centred on it.
    CRect button;
    ::GetWindowRect(Control(2102), &button);
    EXPECT_EQ(chooserRect.top, button.bottom);
    EXPECT_EQ(chooserRect.left, button.left + button.Width() / 2 - (chooserRect.right - chooserRect.left) / 2);
}

TEST_F(FutureMiniOrder, TheCloseSideComesFromAClickOnThePositionOrFromTheSelectedRow)
{
    OpenPosition("SHFE", "rb2505", '0', 4, 3121);
    OpenPosition("SHFE", "rb2505", '1', 2, 3119);
    confirmAnswer = IDCANCEL;
    AnswerChooser(-1);

    ClickPositionPart(0);
    EXPECT_EQ(panel->m_iCloseSide, '0');
    EXPECT_EQ(Text(2102), "平多");
    EXPECT_EQ(panel->m_editVolume.GetText(), "4");
    TypeQuantity("50%");
    ClickControl(2102);
    EXPECT_EQ(choosers, 0);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["112"].asString(), "1");
    // Half of the closable long position.
    EXPECT_EQ(Orders()[0]["130"].asString(), "2");

    // A short row of today selected afterwards closes today's part with a buy: the row is the
    // latest choice.
    KVCtrls::ClearOrderCalls();
    DoubleClickPositionRow("SHFE", "rb2505", "1", "2", "2");
    ClickControl(2102);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["112"].asString(), "0");
    EXPECT_EQ(Orders()[0]["117"].asString(), "2");
    EXPECT_EQ(Orders()[0]["130"].asString(), "2");
}

TEST_F(FutureMiniOrder, APercentageOfAnOpenIsOfTheOpenableQuantityOfItsSide)
{
    confirmAnswer = IDCANCEL;
    ASSERT_GT(panel->m_iMaxOpenSell, 0);
    TypeQuantity("50%");
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["130"].asString(), IntToText(ParseSizeText("50%", panel->m_iMaxOpenSell)));

    // Before the openable quantity is known a percentage is of nothing: no order goes out.
    KVCtrls::ClearOrderCalls();
    panel->m_iMaxOpenSell = -1;
    ClickControl(1807);
    EXPECT_TRUE(InsertCalls().empty());
}

TEST_F(FutureMiniOrder, AClosingFillReturnsTheFormToItsDefaultsAnOpeningOneDoesNot)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    TypeQuantity("7");
    OpenPosition("SHFE", "rb2505", '0', 1, 3121);
    EXPECT_EQ(panel->m_editVolume.GetText(), "7");

    SendOrder(TestSupport::LimitOrder("SHFE", "rb2505", "1", "3119", 1, "2"));
    ASSERT_EQ(panel->m_iHoldLong, 3);
    EXPECT_EQ(panel->m_editVolume.GetText(), "1");
}

TEST_F(FutureMiniOrder, AMarketModeOnAShanghaiContractSendsTheCounterpartysPriceAsANumber)
{
    confirmAnswer = IDCANCEL;
    TypePrice("市价");
    ClickControl(1901);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["40"].asString(), "6");
    ASSERT_TRUE(Orders()[0]["129"].isDouble());
    EXPECT_DOUBLE_EQ(Orders()[0]["129"].asDouble(), 3121);

    // No price on that side: the order goes without one.
    Json::Value quote(Json::objectValue);
    quote["LastPrice"] = 3120;
    quote["Bids"] = Json::Value(Json::arrayValue);
    quote["Asks"] = Json::Value(Json::arrayValue);
    ASSERT_TRUE(host->Trading()->PushQuote("SHFE", "rb2505", quote));
    Settle();
    KVCtrls::ClearOrderCalls();
    ClickControl(1807);
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_FALSE(Orders()[0].isMember("129"));
}

TEST_F(FutureMiniOrder, AReverseNamesTheSideOnlyWhenOneIsChosen)
{
    OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    confirmAnswer = IDCANCEL;
    ClickControl(1106);
    std::vector<Json::Value> reverses = CallsOf("ReversePositionWithConformProcess");
    ASSERT_EQ(reverses.size(), 1u);
    const Json::Value& item = reverses[0]["Request"][0];
    EXPECT_EQ(item["63"].asString(), "rb2505");
    EXPECT_EQ(item["119"].asString(), "1");
    EXPECT_FALSE(item.isMember("112"));
    EXPECT_EQ(reverses[0]["Args"][1].asInt(), 2);
    EXPECT_TRUE(reverses[0]["Args"][0].isMember("40"));

    KVCtrls::ClearOrderCalls();
    ClickPositionPart(0);
    ClickControl(1106);
    reverses = CallsOf("ReversePositionWithConformProcess");
    ASSERT_EQ(reverses.size(), 1u);
    EXPECT_EQ(reverses[0]["Request"][0]["112"].asString(), "0");
    // Refused: the chosen side stays.
    EXPECT_EQ(panel->m_iCloseSide, '0');
}

} // namespace
} // namespace BarTesting
