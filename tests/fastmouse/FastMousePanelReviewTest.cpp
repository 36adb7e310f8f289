// The fast-mouse panel as a whole: what passes between its ladder, its hooks and its controls.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <ZarnInterface/BaseQuoteDataSvcI.h>

#include "FastMousePanelFixture.h"

namespace {

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

// The host's quotes, except that the contracts in `silent` have no snapshot yet, as a contract
// the host has not had a quote for.
class SilentQuotes : public BaseQuoteDataSvcI {
public:
    explicit SilentQuotes(Handle<BaseQuoteDataSvcI> real) : m_real(real) {}

    std::set<std::string> silent;

    std::string GetName() const override { return m_real->GetName(); }
    std::string GetInstanceName() const override { return m_real->GetInstanceName(); }
    std::int32_t GetInstanceNo() const override { return m_real->GetInstanceNo(); }
    ParamMap GetProperties() const override { return m_real->GetProperties(); }
    void Start() override {}
    void Stop() override {}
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

private:
    Handle<BaseQuoteDataSvcI> m_real;
};

class FastMousePanelReviewTest : public FastMouseTesting::FastMousePanelFixture {
protected:
    void BeforeOpen() override
    {
        auto real = host->Apis().Find<BaseQuoteDataSvcI>("Zarn.Platform.Service.BaseQuoteDataSvc");
        ASSERT_TRUE(real);
        quotes = new SilentQuotes(real);
        host->Apis().UnregisterService(real);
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
    Json::Value order(Json::objectValue);
    order["54"] = "SHFE";
    order["63"] = "au2506";
    order["112"] = "0";
    order["117"] = "0";
    order["40"] = "0";
    order["129"] = "769.90";
    order["130"] = "3";
    order["119"] = std::string(1, panel->m_cHedgeFlag);
    order["41"] = "3";
    order["42"] = "1";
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

} // namespace
