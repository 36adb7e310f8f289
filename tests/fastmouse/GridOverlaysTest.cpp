// The user's positions and cancellable orders on the ladder, from lists the engine hands back.
#include "../panels/RecordingEngine.h"
#include "GridFixture.h"

namespace {

// The host's engine, answering the position and order queries with the test's lists.
class CannedEngine : public PanelTesting::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;
    // Null until a test fills them, so an unfilled list answers a query with no items;
    // positionFilter keeps the filter of the latest position query.
    Json::Value positions, orders, positionFilter;
    int QueryPositions(Json::Value& out, const Json::Value&, const Json::Value& filter, const Json::Value&) override
    {
        // Kept so that a test can check what the grid asked for; the answer itself ignores the
        // filter and is the same list for each call.
        positionFilter = filter;
        out = positions;
        return 0;
    }
    int QueryOrders(Json::Value& out, const Json::Value&, const Json::Value&, const Json::Value&) override
    {
        out = orders;
        return 0;
    }
};

// Builds one engine record in which each field is text, numbers included, so that 135 holds "2"
// and not 2.
Json::Value Item(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Json::Value v;
    for (const auto& [k, text] : fields)
        v[k] = text;
    return v;
}

class GridOverlays : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        auto real = host->Apis().Find<Zarn::Interface::ZRXEngineI>("Zarn.Platform.Service.ZRXEngine");
        ASSERT_TRUE(real);
        engine = new CannedEngine(real);
        // The real engine was found by its service name, so it leaves the registry before the
        // canned one enters and the grid's queries reach the test's lists.
        host->Apis().UnregisterService(real);
        host->Apis().RegisterService(engine);
        Build(360.0, 340.0, 1.0, 10, 0, 350.0); // 3600 down to 3400 in steps of 10
        // The fills place nothing while the grid has no contract, so both codes are set before a
        // test calls them.
        grid->m_contract["ExchangeCode"] = "SHFE";
        grid->m_contract["ContractCode"] = "rb2510";
    }
    Zarn::Utility::Handle<CannedEngine> engine;
};

TEST_F(GridOverlays, PositionsAtOnePriceAddUpOnTheirRowAndInTheTotals)
{
    // 350.4 scales to 3504 and joins 350 on row 3500, the nearest in steps of 10. There 137 adds
    // up to 1 + 3 = 4 and 135 to 2 + 3 = 5, shown as "4/5".
    engine->positions.append(Item({{"136", "350"}, {"112", "0"}, {"135", "2"}, {"137", "1"}, {"742", "1"}}));
    engine->positions.append(Item({{"136", "350.4"}, {"112", "0"}, {"135", "3"}, {"137", "3"}, {"742", "2"}}));
    engine->positions.append(Item({{"136", "345"}, {"112", "1"}, {"135", "6"}, {"137", "0"}}));
    // Beyond the limits: counted in the totals, shown on no row.
    engine->positions.append(Item({{"136", "400"}, {"112", "1"}, {"135", "1"}, {"137", "1"}}));
    grid->FillPositions();

    const FastMouseGridRow& row = grid->m_rows[grid->RowOfPrice(3500)];
    EXPECT_EQ(row.flags[2], 1);
    EXPECT_EQ(row.longClosable, 4);
    EXPECT_EQ(row.longHeld, 5);
    EXPECT_EQ(row.texts[kColLongPosition - 1].Get(), "4/5");
    // Not a sum: the items carry 1 and 2 in field 742, and the row ends with the 2 of the later
    // one.
    EXPECT_EQ(row.positionDate, '2');
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(3450)].texts[kColShortPosition - 1].Get(), "0/6");
    EXPECT_EQ(grid->m_totals.texts[1].Get(), "4/5");
    // The item at 400 has no row but counts here: 0 + 1 = 1 over 6 + 1 = 7.
    EXPECT_EQ(grid->m_totals.texts[6].Get(), "1/7");
    EXPECT_EQ(grid->m_totals.flags[8], 1);
    // The filter names the contract and the hedge flag, still the character 0 before it is set.
    EXPECT_EQ(engine->positionFilter["63"].asString(), "rb2510");
    EXPECT_EQ(engine->positionFilter["119"].asString(), std::string(1, '\0'));

    // Refilling rebuilds from scratch rather than adding to what was there.
    grid->FillPositions();
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(3500)].longHeld, 5);
    // A null list must still clear what the previous fill left on the rows and in the totals.
    engine->positions = Json::Value();
    grid->FillPositions();
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(3500)].flags[2], 0);
    EXPECT_EQ(grid->m_totals.flags[2], 0);
}

TEST_F(GridOverlays, MarketPricedOrdersCountOnlyInTheTotals)
{
    // What is pending is 130 less 113. This order has 40 set to 1 and no price, so its 5 - 2 = 3
    // reach only the totals, while the next two put 4 + 1 = 5 on row 3490.
    engine->orders.append(Item({{"112", "0"}, {"130", "5"}, {"113", "2"}, {"40", "1"}, {"129", "0"}}));
    engine->orders.append(Item({{"112", "0"}, {"130", "4"}, {"113", "0"}, {"40", "2"}, {"129", "349"}}));
    engine->orders.append(Item({{"112", "0"}, {"130", "1"}, {"113", "0"}, {"40", "2"}, {"129", "349"}}));
    engine->orders.append(Item({{"112", "1"}, {"130", "2"}, {"113", "1"}, {"40", "2"}, {"129", "352"}}));
    grid->FillHang();

    const FastMouseGridRow& buy = grid->m_rows[grid->RowOfPrice(3490)];
    EXPECT_EQ(buy.flags[3], 1);
    EXPECT_EQ(buy.buyPending, 5);
    EXPECT_EQ(buy.texts[kColBuyPending - 1].Get(), "5");
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(3520)].sellPending, 1);
    // The 5 on row 3490 plus the 3 of the order that has no row.
    EXPECT_EQ(grid->m_totals.buyPending, 8);
    EXPECT_EQ(grid->m_totals.texts[2].Get(), "8");
    EXPECT_EQ(grid->m_totals.sellPending, 1);
    // The flags are 0 or 1, so their sum is the number of rows showing buys; the market-priced
    // order would add a second one if it were placed.
    int rowsWithBuys = 0;
    for (const FastMouseGridRow& r : grid->m_rows)
        rowsWithBuys += r.flags[3];
    EXPECT_EQ(rowsWithBuys, 1);
}

} // namespace
