/*
 * Builds a fresh catalogue, market and engine for each test, logs the demo account in and records
 * what the engine announces. SetBook replaces a contract's quote in the market only; resting
 * orders and price conditions react once the test calls OnMarketMoved. Order builds the request
 * that InsertOrder takes, and SentWith picks the recorded announcements of one identifier. Market
 * and engine read the same clock, the member now.
 */
#pragma once
// A trading engine over the catalogue and the demo accounts, with a manual clock and every
// announcement recorded.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "../../host/engine/TradingEngine.h"
#include "../../host/market/ContractCatalogue.h"
#include "../../host/market/MarketSimulator.h"

namespace Zarn::Host::Testing {

// 2025-03-14 09:30:00 China Standard Time.
inline constexpr std::int64_t kMorningMs = 1741915800000;
inline constexpr const char* kDemoAccount = "880001";
inline constexpr const char* kDemoPassword = "888888";

struct EngineFixture : ::testing::Test {
    std::int64_t now = kMorningMs;
    // The market refers to the catalogue and the engine to both, so this order of declaration
    // matters: members are destroyed in reverse, the engine first.
    ContractCatalogue catalogue;
    std::unique_ptr<MarketSimulator> market;
    std::unique_ptr<TradingEngine> engine;
    std::vector<std::pair<unsigned long, Json::Value>> sent;
    Json::Value account;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(catalogue.LoadFile("data/contracts.json", &error)) << error;
        market = std::make_unique<MarketSimulator>(catalogue, [this] { return now; }, 7);
        engine = std::make_unique<TradingEngine>(catalogue, *market, [this] { return now; });
        ASSERT_TRUE(engine->LoadAccountsFile("data/accounts.json", &error)) << error;
        engine->SetAnnouncer([this](unsigned long id, const Json::Value& body) { sent.emplace_back(id, body); });
        ASSERT_EQ(engine->Login(kDemoAccount, kDemoPassword, nullptr), 0);
        account = engine->CurrentAccount();
        // Whatever the set-up and login announced is dropped, so a test counts only its own
        // announcements.
        sent.clear();
    }

    // The code has to be in the catalogue, because the pointer found is dereferenced without a
    // check.
    const Contract& K(const char* code) const { return *catalogue.FindByCode(code); }

    // Replaces the book of a contract: levels as {price, volume} in display prices.
    void SetBook(const char* code, std::vector<std::pair<double, int>> bids, std::vector<std::pair<double, int>> asks,
                 double last)
    {
        Json::Value q(Json::objectValue);
        auto levels = [](const std::vector<std::pair<double, int>>& side) {
            Json::Value a(Json::arrayValue);
            for (auto [p, v] : side) {
                Json::Value l(Json::arrayValue);
                l.append(p);
                l.append(v);
                a.append(l);
            }
            return a;
        };
        q["Bids"] = levels(bids);
        q["Asks"] = levels(asks);
        q["LastPrice"] = last;
        // A failed assertion leaves only this helper; the calling test carries on, already marked
        // as failed.
        ASSERT_TRUE(market->Push(K(code), q));
    }

    static Json::Value Order(const char* exchange, const char* code, const char* direction, const char* offset,
                             const char* price, int volume, const char* tif = "GFD")
    {
        Json::Value o(Json::objectValue);
        o["54"] = exchange;
        o["63"] = code;
        o["117"] = offset;
        o["112"] = direction;
        o["40"] = "0";
        o["129"] = price;
        o["130"] = std::to_string(volume);
        o["119"] = "1";
        std::string t = tif;
        // "41" and "42" together express the time in force: GFD gives "3" and "1", GIS "2" and
        // "1", FAK "1" and "1", FOK "1" and "3".
        o["41"] = t == "GFD" ? "3" : t == "GIS" ? "2" : "1";
        o["42"] = t == "FOK" ? "3" : "1";
        return o;
    }

    Json::Value Funds() const { return engine->QueryFunds(account)[0]; }
    // Amounts are stored as text. std::stod throws when the member is absent or empty, so a wrong
    // key ends the test instead of counting as zero.
    double Money(const Json::Value& record, const char* key) const { return std::stod(record[key].asString()); }

    // The copies keep the order of sending, so back() is the latest announcement.
    std::vector<Json::Value> SentWith(unsigned long id) const
    {
        std::vector<Json::Value> out;
        for (const auto& [i, body] : sent)
            if (i == id)
                out.push_back(body);
        return out;
    }
};

} // namespace Zarn::Host::Testing
