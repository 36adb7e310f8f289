// The user's positions and cancellable orders on the ladder, from lists the engine hands back.
#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/EntityAccountMgrI.h>

#include "../support/StandInService.h"
#include "GridFixture.h"

namespace {

// One account whose condition orders are the test's list.
class CannedAccount : public Zarn::Interface::EntityAccountI {
public:
    Json::Value conditionOrders, request;
    int QueryConditionOrders(Json::Value& out, const Json::Value& asked, int, int) override
    {
        request = asked;
        out = conditionOrders;
        return static_cast<int>(out.size());
    }
    int GetExchangeAccounts(Json::Value& out, const Json::Value&) override
    {
        out = Json::Value(Json::arrayValue);
        return 0;
    }
    int SendStepRequest(Json::Value&, const Json::Value&, const Json::Value&, const Json::Value&) override { return -1; }
    int GetAccountInfo(Json::Value&, const std::string&) override { return 0; }
};

class CannedAccounts : public TestSupport::StandInService<Zarn::Interface::EntityAccountMgrI> {
public:
    using StandInService::StandInService;
    Zarn::Utility::Handle<CannedAccount> account{new CannedAccount};
    bool GetAccount(Zarn::Utility::Handle<Zarn::Interface::EntityAccountI>& out, const Json::Value&) override
    {
        out = account;
        return true;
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
        ASSERT_NO_FATAL_FAILURE(CanEngine());
        Build(360.0, 340.0, 1.0, 10, 0, 350.0); // 3600 down to 3400 in steps of 10
        grid->m_contract["ExchangeCode"] = "SHFE";
        grid->m_contract["ContractCode"] = "rb2510";
    }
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

// Which column a condition order goes to: by its offset flag and direction, only while its status
// is 20 to 23, only on a row of the limits; a row names the last order placed on it and counts
// them all, and the totals count what the rows hold.
TEST_F(GridOverlays, ConditionOrdersGoToTheirSidesColumnAndCountInTheTotals)
{
    auto real = host->Apis().Find<Zarn::Interface::EntityAccountMgrI>("Zarn.Platform.Service.EntityAccountMgr");
    ASSERT_TRUE(real);
    Zarn::Utility::Handle<CannedAccounts> accounts(new CannedAccounts(real));
    host->Apis().UnregisterService(real);
    host->Apis().RegisterService(accounts);
    ReleaseServiceCaches();
    grid->m_account["EAccountID"] = "880001";

    struct Case {
        const char* status;
        const char* offset;
        const char* direction;
        double price;
        int volume;
    } cases[] = {
        {"20", "0", "0", 350.0, 2}, // open long: the long side
        {"22", "1", "1", 350.0, 1}, // close long (a sell): the long side, named last
        {"21", "0", "1", 350.0, 3}, // open short: the short side
        {"22", "1", "0", 349.0, 4}, // close short (a buy): the short side
        {"23", "1", "1", 349.0, 5},
        {"23", "3", "1", 348.0, 6}, // any offset but open closes
        {"19", "0", "0", 350.0, 7}, // not live
        {"24", "0", "0", 350.0, 8},
        {"20", "0", "2", 350.0, 9}, // no side
        {"20", "0", "0", 400.0, 10}, // beyond the limits: counted nowhere
    };
    Json::Value& list = accounts->account->conditionOrders;
    list = Json::Value(Json::arrayValue);
    for (const Case& c : cases) {
        Json::Value order;
        order["Status"] = c.status;
        order["ConditionList"][0]["Price"]["Value"] = c.price;
        Json::Value& inner = order["OrderAction"]["SmartOrder"]["Order"];
        inner["Volume"] = c.volume;
        inner["OffsetFlag"] = c.offset;
        inner["Direction"] = c.direction;
        list.append(order);
    }
    grid->FillConditions();

    const Json::Value& asked = accounts->account->request["Contracts"][0];
    EXPECT_EQ(asked["ContractCode"], "rb2510");
    EXPECT_EQ(asked["ExchangeCode"], "SHFE");
    struct Row {
        std::int32_t price;
        int longTotal, longLast;
        const char* longText;
        int shortTotal, shortLast;
        const char* shortText;
    } rows[] = {
        {3500, 3, 1, "平多仓1", 3, 3, "开空仓3"},
        {3490, 5, 5, "平多仓5", 4, 4, "平空仓4"},
        {3480, 6, 6, "平多仓6", 0, 0, nullptr},
        {3470, 0, 0, nullptr, 0, 0, nullptr},
    };
    for (const Row& r : rows) {
        const FastMouseGridRow& row = grid->m_rows[grid->RowOfPrice(r.price)];
        EXPECT_EQ(row.flags[0], r.longText ? 1 : 0) << r.price;
        EXPECT_EQ(row.longConditionTotal, r.longTotal) << r.price;
        EXPECT_EQ(row.longConditionLast, r.longLast) << r.price;
        if (r.longText) {
            EXPECT_EQ(row.texts[kColLongCondition - 1].Get(), r.longText) << r.price;
        }
        EXPECT_EQ(row.flags[10], r.shortText ? 1 : 0) << r.price;
        EXPECT_EQ(row.shortConditionTotal, r.shortTotal) << r.price;
        EXPECT_EQ(row.shortConditionLast, r.shortLast) << r.price;
        if (r.shortText) {
            EXPECT_EQ(row.texts[kColShortCondition - 1].Get(), r.shortText) << r.price;
        }
    }
    EXPECT_EQ(grid->m_totals.longConditionTotal, 14);
    EXPECT_EQ(grid->m_totals.flags[0], 1);
    EXPECT_EQ(grid->m_totals.texts[0].Get(), "14");
    EXPECT_EQ(grid->m_totals.shortConditionTotal, 7);
    EXPECT_EQ(grid->m_totals.flags[10], 1);
    EXPECT_EQ(grid->m_totals.texts[7].Get(), "7");

    // The next fill starts from nothing: without live orders the rows and totals are clear.
    list = Json::Value(Json::arrayValue);
    grid->FillConditions();
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(3500)].flags[0], 0);
    EXPECT_EQ(grid->m_rows[grid->RowOfPrice(3500)].longConditionTotal, 0);
    EXPECT_EQ(grid->m_totals.flags[0], 0);
    EXPECT_EQ(grid->m_totals.flags[10], 0);
    EXPECT_EQ(grid->m_totals.longConditionTotal, 0);

    host->Apis().UnregisterService(accounts);
    host->Apis().RegisterService(real);
    ReleaseServiceCaches();
}

} // namespace
