// The engine used from several threads at once: orders, market moves and queries race, and
// the positions, trades and announcements still add up.
#include <atomic>
#include <mutex>
#include <thread>

#include "EngineFixture.h"

namespace Zarn::Host::Testing {
namespace {

// Two trader threads send orders for different contracts while a market thread and a reader thread
// keep calling the same engine. Set-up gives each contract a deep book and an announcer that
// counts one message id atomically, so notices raised on several threads are not lost. Once the
// four threads are joined, the counts must be exact.
struct EngineThread : EngineFixture {
    std::mutex sentMutex;
    std::atomic<int> tradeNotices{0};

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->SetAnnouncer([this](unsigned long id, const Json::Value&) {
            if (id == 58007023)
                tradeNotices.fetch_add(1);
        });
        // Each side holds 100000 lots against 200 one-lot orders, so the ask can't run out and
        // each order can fill.
        SetBook("rb2505", {{3119, 100000}}, {{3120, 100000}}, 3120);
        SetBook("m2505", {{2904, 100000}}, {{2905, 100000}}, 2905);
    }
};

TEST_F(EngineThread, OrdersMarketMovesAndQueriesRace)
{
    constexpr int kOrders = 200;
    auto trader = [&](const char* exchange, const char* code, const char* price) {
        for (int i = 0; i < kOrders; ++i) {
            Json::Value reply;
            EXPECT_EQ(engine->InsertOrder(reply, account, Order(exchange, code, "0", "0", price, 1)), 0);
        }
    };
    std::atomic<bool> done{false};
    std::thread a(trader, "SHFE", "rb2505", "3120");
    std::thread b(trader, "DCE", "m2505", "2905");
    std::thread market([&] {
        // The guard ends the loop after 100000 passes even if done is never set.
        for (int guard = 0; !done.load() && guard < 100000; ++guard)
            engine->OnMarketMoved({&K("rb2505"), &K("m2505")});
    });
    std::thread reader([&] {
        for (int guard = 0; !done.load() && guard < 100000; ++guard) {
            Json::Value funds = engine->QueryFunds(account);
            EXPECT_EQ(funds.size(), 1u);
            engine->QueryPositions(account, Json::Value());
        }
    });
    // The traders finish before done is set, so the other two threads race with them. Joining
    // those threads next leaves the totals still.
    a.join();
    b.join();
    done = true;
    market.join();
    reader.join();

    // Two traders with 200 one-lot orders each make 400 notices and 400 trades, but 200 lots per
    // contract.
    EXPECT_EQ(tradeNotices.load(), 2 * kOrders);
    Json::Value filter(Json::objectValue);
    filter["63"] = "rb2505";
    EXPECT_EQ(engine->QueryPositions(account, filter)[0]["135"].asString(), std::to_string(kOrders));
    EXPECT_EQ(engine->QueryTrades(account, Json::Value()).size(), static_cast<Json::ArrayIndex>(2 * kOrders));
}

} // namespace
} // namespace Zarn::Host::Testing
