// The floating profit per side on the fast-mouse panel's info strip: which price of a position
// row it is reckoned from, which reference stands in for a missing last price, and how each
// side's text is coloured. The positions are the test's, handed out by the engine.
#include <optional>
#include <string>
#include <vector>

#include "FastMousePanelFixture.h"

namespace {

constexpr COLORREF kProfit = 0x2122C6;
constexpr COLORREF kLoss = 0x5F8A0C;
constexpr COLORREF kLabel = 0x123456;

// The fixture's engine, with the positions it answers given by the test when it sets them.
class CannedPositions : public PanelTesting::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;
    std::optional<Json::Value> positions;
    std::vector<Json::Value> filters;

    int QueryPositions(Json::Value& out, const Json::Value& a, const Json::Value& f, const Json::Value& o) override
    {
        filters.push_back(f);
        if (!positions)
            return RecordingEngine::QueryPositions(out, a, f, o);
        out = *positions;
        return static_cast<int>(out.size());
    }
};

Json::Value PositionRow(const char* side, double ownPrice, double openPrice, int volume)
{
    Json::Value row(Json::objectValue);
    row["54"] = "SHFE";
    row["63"] = "rb2505";
    row["112"] = side;
    row["135"] = std::to_string(volume);
    row["136"] = std::to_string(ownPrice);
    row["139"] = std::to_string(openPrice);
    return row;
}

// The live panel on rb2505 (price scale 1), with the canned positions behind it.
class FastMouseProfit : public FastMouseTesting::FastMousePanelFixture {
protected:
    void SetUp() override
    {
        FastMousePanelFixture::SetUp();
        if (HasFatalFailure())
            return;
        canned = new CannedPositions(Zarn::Utility::Handle<Zarn::Interface::ZRXEngineI>(engine.GetRaw()));
        host->Apis().UnregisterService(engine);
        host->Apis().RegisterService(canned);
        ReleaseServiceCaches();
        ASSERT_EQ(panel->m_iPriceScale, 1);
        panel->m_jsContractInfo["244"] = "10";
        panel->m_clrCaptionText = kLabel;
    }

    void TearDown() override
    {
        canned = nullptr;
        FastMousePanelFixture::TearDown();
    }

    // Long and short texts with their colours after the quote.
    struct Shown {
        std::string longText;
        COLORREF longColour;
        std::string shortText;
        COLORREF shortColour;
    };
    Shown Show(const Zarn::Interface::QuoteSnapshot& quote)
    {
        panel->UpdateProfitInfo(quote);
        const CZrColorStatic2& longs = panel->m_stcInfo[5];
        const CZrColorStatic2& shorts = panel->m_stcInfo[7];
        return {longs.GetPartText(1), longs.GetPartColor(1), shorts.GetPartText(1), shorts.GetPartColor(1)};
    }

    static Zarn::Interface::QuoteSnapshot Quote(int last, int settle = 340, int close = 330)
    {
        Zarn::Interface::QuoteSnapshot quote;
        quote.LastPrice = last;
        quote.PreSettlePrice = settle;
        quote.PreClosePrice = close;
        return quote;
    }

    Zarn::Utility::Handle<CannedPositions> canned;
};

TEST_F(FastMouseProfit, EachSideSumsItsRowsTimesTheMultiplierAndIsColouredByItsSign)
{
    struct Case {
        const char* what;
        std::vector<Json::Value> rows;
        int multiplier;
        int last;
        const char* longText;
        COLORREF longColour;
        const char* shortText;
        COLORREF shortColour;
    };
    const std::vector<Case> cases = {
        {"two long rows", {PositionRow("0", 350, 350, 2), PositionRow("0", 352, 352, 1)}, 10, 351, "10.00", kProfit,
         "--", kLabel},
        {"a short row gains as the price falls", {PositionRow("1", 355, 355, 1)}, 10, 351, "--", kLabel, "40.00",
         kProfit},
        {"both sides at a loss", {PositionRow("0", 353, 353, 1), PositionRow("1", 349, 349, 1)}, 10, 351, "-20.00",
         kLoss, "-20.00", kLoss},
        {"a long loss of 1.2", {PositionRow("0", 352.2, 352.2, 1)}, 1, 351, "-1.20", kLoss, "--", kLabel},
        // The sign decides the colour, also where the loss is less than one.
        {"a long loss of 0.5", {PositionRow("0", 351.5, 351.5, 1)}, 1, 351, "-0.50", kLoss, "--", kLabel},
        {"no profit at all", {PositionRow("0", 351, 351, 3)}, 10, 351, "0.00", kProfit, "--", kLabel},
        {"no rows", {}, 10, 351, "--", kLabel, "--", kLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value rows(Json::arrayValue);
        for (const Json::Value& row : c.rows)
            rows.append(row);
        canned->positions = rows;
        panel->m_jsContractInfo["244"] = std::to_string(c.multiplier);
        const Shown shown = Show(Quote(c.last));
        EXPECT_EQ(shown.longText, c.longText);
        EXPECT_EQ(shown.longColour, c.longColour);
        EXPECT_EQ(shown.shortText, c.shortText);
        EXPECT_EQ(shown.shortColour, c.shortColour);
    }
    // The rows asked for are the panel's contract at its hedge flag.
    ASSERT_FALSE(canned->filters.empty());
    EXPECT_EQ(canned->filters.back()["63"].asString(), "rb2505");
    EXPECT_EQ(canned->filters.back()["119"].asString(), "1");
}

TEST_F(FastMouseProfit, TheAccountsBasisPicksTheRowPriceItReckonsFrom)
{
    // Own price 350 ("136"), opening price 340 ("139"); the price is 351.
    Json::Value rows(Json::arrayValue);
    rows.append(PositionRow("0", 350, 340, 1));
    canned->positions = rows;
    struct Case {
        std::optional<std::string> basis;
        const char* longText;
    };
    for (const Case& c : {Case{"0", "110.00"}, Case{"5", "110.00"}, Case{"8", "10.00"}, Case{"1", "10.00"},
                          Case{std::nullopt, "10.00"}}) {
        SCOPED_TRACE(c.basis.value_or("missing"));
        if (c.basis)
            panel->m_jsAccount["EAccountID"]["67"] = *c.basis;
        else
            panel->m_jsAccount["EAccountID"].removeMember("67");
        EXPECT_EQ(Show(Quote(351)).longText, c.longText);
    }
}

TEST_F(FastMouseProfit, WithoutALastPriceTheSettlementStandsInAndWithoutBothOrAScaleNothingIsReckoned)
{
    Json::Value rows(Json::arrayValue);
    rows.append(PositionRow("0", 350, 350, 1));
    canned->positions = rows;

    // The stand-in host settles every listed contract daily, so its reference is the settlement.
    Shown shown = Show(Quote(0, 352, 300));
    EXPECT_EQ(shown.longText, "20.00");

    shown = Show(Quote(0, 0, 0));
    EXPECT_EQ(shown.longText, "--");
    EXPECT_EQ(shown.longColour, kLabel);
    EXPECT_EQ(shown.shortText, "--");

    // Nor without a scale that turns price units into prices.
    panel->m_iPriceScale = 0;
    shown = Show(Quote(351));
    EXPECT_EQ(shown.longText, "--");
    panel->m_iPriceScale = 1;
}

TEST_F(FastMouseProfit, WithoutTheDerivedDataServiceTheTextsStayAsTheyWere)
{
    panel->m_stcInfo[5].SetColorText(1, "7.00", kProfit);
    ASSERT_NO_FATAL_FAILURE(RemoveService("AdvanceDataSvc"));

    Json::Value rows(Json::arrayValue);
    rows.append(PositionRow("0", 340, 340, 1));
    canned->positions = rows;
    const Shown shown = Show(Quote(351));
    EXPECT_EQ(shown.longText, "7.00");
    EXPECT_TRUE(canned->filters.empty());
}

} // namespace
