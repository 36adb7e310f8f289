// The fast-mouse panel as a whole: what passes between its ladder, its hooks and its controls.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>

#include "../support/StandInService.h"
#include "FastMousePanelFixture.h"

namespace {

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

// The host's quotes, except that the contracts in `silent` have no snapshot yet, as a contract
// the host has not had a quote for.
class SilentQuotes : public TestSupport::StandInService<BaseQuoteDataSvcI> {
public:
    using StandInService::StandInService;

    std::set<std::string> silent;

    void SubscribeQuote(const Zarn::STKPTR& stk, Handle<QuoteHandlerI> handler) override
    {
        m_real->SubscribeQuote(stk, handler);
    }
    void UnsubscribeQuote(const Zarn::STKPTR& stk, Handle<QuoteHandlerI> handler) override
    {
        m_real->UnsubscribeQuote(stk, handler);
    }
    bool FindContractQuote(std::shared_ptr<const ContractQuote>& entry, const Zarn::STKPTR& stk) override
    {
        return m_real->FindContractQuote(entry, stk);
    }
    int GetQuoteSnapshot(const Zarn::STKPTR& stk, QuoteSnapshot& out, std::size_t size) override
    {
        if (silent.count(stk.ZRCode) != 0)
            return 0;
        return m_real->GetQuoteSnapshot(stk, out, size);
    }
};

class FastMousePanelReviewTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    void BeforeOpen() override
    {
        auto real = TakeService<BaseQuoteDataSvcI>("BaseQuoteDataSvc");
        ASSERT_TRUE(real);
        quotes = new SilentQuotes(real);
        host->Apis().RegisterService(quotes);
    }

    Handle<SilentQuotes> quotes;
};

// A contract chosen before the host has its quote shows placeholder rows; the rows its first
// quote builds carry the account's positions and working orders at once, not only after the
// next position or order event.
TEST_F(FastMousePanelReviewTest, TheRowsTheFirstQuoteBuildsShowThePositionsAndOrdersAlready)
{
    PushQuote("SHFE", "au2506", 770.00, 770.04, 770.02);
    OpenPosition("SHFE", "au2506", '0', 2, 770.04);
    quotes->silent.insert("au2506");
    GiveContract("au2506");
    ASSERT_EQ(grid().MappedPrices(), 0u) << "placeholder rows while the host has no quote";
    // A resting buy of the panel's own hedge flag, below the market.
    const Json::Value order =
        TestSupport::LimitOrder("SHFE", "au2506", "0", "769.90", 3, "0", std::string(1, panel->m_cHedgeFlag));
    Json::Value reply;
    ASSERT_GE(engine->InsertOrder(reply, account, order, nullptr), 0) << reply.toStyledString();
    quotes->silent.clear();
    // The order's own notifications have come and gone while the ladder had no rows.
    Settle();
    ASSERT_EQ(grid().MappedPrices(), 0u);

    PushQuote("SHFE", "au2506", 770.00, 770.04, 770.02);

    ASSERT_GT(grid().MappedPrices(), 0u);
    const FastMouseGridRow* held = Row(770.04);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->flags[2], 1) << "the long position's cell";
    EXPECT_EQ(held->longHeld, 2);
    const FastMouseGridRow* resting = Row(769.90);
    ASSERT_NE(resting, nullptr);
    EXPECT_EQ(resting->flags[3], 1) << "the own buy order's cell";
    EXPECT_EQ(resting->buyPending, 3);
}

double Luminance(COLORREF colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

// How far apart a text and its ground are: 1 for the same colour, 21 for black on white.
double Contrast(COLORREF text, COLORREF ground)
{
    const double a = Luminance(text) + 0.05;
    const double b = Luminance(ground) + 0.05;
    return a > b ? a / b : b / a;
}

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH face{};
    ::GetObject(brush, sizeof face, &face);
    return face.lbColor;
}

// The caption-text colour labels the info strip on the panel's background and writes the title
// on the caption band, where the funds strip stands too: in the theme the host ships, each of
// them reads on what it is drawn on, active or not.
TEST_F(FastMousePanelReviewTest, EveryTextOfThePanelReadsOnWhatItIsDrawnOnInTheShippedTheme)
{
    constexpr double kReadable = 3.0;
    EXPECT_GE(Contrast(panel->m_clrCaptionText, panel->m_clrBackGround), kReadable) << "info-strip labels";
    EXPECT_GE(Contrast(panel->m_stcInfo[0].GetPartColor(0), panel->m_clrBackGround), kReadable);
    for (HBRUSH band : {panel->m_hActiveCaptionBrush, panel->m_hInactiveCaptionBrush}) {
        const COLORREF ground = BrushColour(band);
        EXPECT_GE(Contrast(panel->m_clrCaptionText, ground), kReadable) << "the title";
        EXPECT_GE(Contrast(panel->m_clrFundsHeader, ground), kReadable) << "funds labels";
        EXPECT_GE(Contrast(panel->m_clrFundsValue, ground), kReadable) << "funds values";
        EXPECT_GE(Contrast(panel->m_clrAvailable, ground), kReadable) << "available funds";
    }
    EXPECT_NE(BrushColour(panel->m_hActiveCaptionBrush), BrushColour(panel->m_hInactiveCaptionBrush));
}

} // namespace

// Before the host has a quote the ladder shows rows without prices ("--"); a click on their bid
// or ask cell has no price to order at and sends nothing.
TEST_F(FastMousePanelReviewTest, ARowWithoutAPriceOrdersNothing)
{
    quotes->silent.insert("au2506");
    GiveContract("au2506");
    ASSERT_EQ(grid().MappedPrices(), 0u);
    KVCtrls::ClearOrderCalls();
    FastMouseGridRow& placeholder = grid().m_rows[10];
    ASSERT_EQ(placeholder.texts[kColPrice - 1].Get(), "--");

    panel->OnRowBuy(&placeholder);
    panel->OnRowSell(&placeholder);

    EXPECT_TRUE(Orders().empty());
    EXPECT_TRUE(KVCtrls::OrderCalls().empty());

    // Once the quote has built the rows, the same click orders at its row's price.
    quotes->silent.clear();
    PushQuote("SHFE", "au2506", 770.00, 770.04, 770.02);
    panel->OnRowBuy(Row(770.00));
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0]["129"].asString(), "770.00");
}

class StoredClickModeTest : public FastMouseTesting::FastMousePanelFixture,
                            public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void BeforeOpen() override { StoreSetting("网格点击模式", GetParam().first); }
};

// The stored click mode picks single or double click; a value that is neither (a hand-edited
// file, or -1 saved from a list without a selection) falls back to the double click, as the
// list's own choice does, instead of leaving a ladder that reacts to no click at all.
TEST_P(StoredClickModeTest, TheLadderAndTheListTakeSingleOrDoubleClick)
{
    const int expected = GetParam().second;
    EXPECT_EQ(grid().m_clickMode, expected);
    EXPECT_EQ(::SendMessage(Control(2306), CB_GETCURSEL, 0, 0), expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, StoredClickModeTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 1}, std::pair{-1, 1}));

// The panel's own subscriptions add to those of the order-panel base; a message both name must
// still reach a panel once, not once for each subscription (an account switch would reload the
// panel twice, a fill reset its form twice).
TEST_F(FastMousePanelReviewTest, APanelIsToldEachMessageOnce)
{
    constexpr std::uint32_t kIds[] = {58007060, 58007047, 58007023, 58007072, 58007073, 58007061, 58007063};
    std::vector<std::size_t> before;
    for (std::uint32_t id : kIds)
        before.push_back(host->Normal().SubscriberCount(id));

    OpenPanel();

    for (std::size_t i = 0; i < std::size(kIds); ++i)
        EXPECT_EQ(host->Normal().SubscriberCount(kIds[i]), before[i] + 1) << kIds[i];
}

class StoredEquityModeTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    void BeforeOpen() override { host->Config().SetValue("其他设置", "客户权益栏当前权益的计算及显示方式", 1); }
};

// The way the user chose to reckon the equity holds from the panel's first funds strip on, not
// only after the next change of some setting.
TEST_F(StoredEquityModeTest, TheFirstFundsStripReckonsTheEquityTheStoredWay)
{
    EXPECT_EQ(panel->m_iEquityDisplayMode, 1);
}

// A contract the host has a quote for gets its real rows within the contract change; the
// account's condition orders stand on them at once, as its positions and working orders do.
TEST_F(FastMousePanelReviewTest, AContractChangeShowsTheConditionOrdersOnTheNewRows)
{
    ConditionOrderParam p;
    p.iAmount = 1;
    p.iDestDirect = '0';
    p.fRealPrice = 765.00;
    p.chHedgeFlag = u'1';
    DoConditionInsert(panel, Record("au2506"), account, p);
    Settle();
    ASSERT_TRUE(boxes.empty());

    GiveContract("au2506");

    ASSERT_GT(grid().MappedPrices(), 0u);
    const FastMouseGridRow* row = Row(765.00);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->flags[0], 1) << "the long side's condition order";
    EXPECT_EQ(row->longConditionTotal, 1);
}
