// Arbitrary JSON as the contracts file and as the accounts file. A catalogue the loader takes
// must be one the market can run: its books seeded and walked within the limits, its prices
// held by the quote snapshot's 32-bit fields. An accounts file it takes must log in without
// hanging. Whatever it refuses, it refuses with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <ZarnHost/JsonFile.h>
#include <ZarnHost/Paths.h>

#include "../../host/engine/TradingEngine.h"
#include "../../host/market/ContractCatalogue.h"
#include "../../host/market/MarketSimulator.h"

namespace {

using namespace Zarn::Host;

void RunMarket(const ContractCatalogue& catalogue)
{
    std::int64_t now = 0;
    MarketSimulator market(catalogue, [&now] { return now; }, 7, 500);
    for (const Contract& k : catalogue.Contracts()) {
        for (int step = 0; step < 8; ++step)
            market.Step(k);
        const OrderBook& book = *market.Book(k);
        if (book.LastPrice() < k.LowerLimitPrice || book.LastPrice() > k.UpperLimitPrice)
            std::abort();
        Zarn::Interface::QuoteSnapshot snapshot;
        book.FillSnapshot(snapshot);
        if (snapshot.LastPrice != book.LastPrice() || snapshot.UpperLimitPrice != k.UpperLimitPrice ||
            snapshot.LowerLimitPrice != k.LowerLimitPrice || snapshot.PreSettlePrice != k.PreSettlePrice)
            std::abort(); // a price the snapshot cannot hold
    }
}

const ContractCatalogue& ListedContracts()
{
    static const ContractCatalogue* catalogue = [] {
        auto* c = new ContractCatalogue;
        std::string error;
        if (!c->LoadFile(DataDir() + "/contracts.json", &error))
            std::abort();
        return c;
    }();
    return *catalogue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json::Value root;
    std::string error;
    if (!ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), root, error))
        return 0;

    ContractCatalogue catalogue;
    if (catalogue.Load(root, &error))
        RunMarket(catalogue);
    else if (error.empty())
        std::abort();

    std::int64_t now = 0;
    MarketSimulator market(ListedContracts(), [&now] { return now; }, 7, 500);
    TradingEngine engine(ListedContracts(), market, [&now] { return now; });
    error.clear();
    if (!engine.LoadAccounts(root, &error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    // A login of each account; the iteration bound keeps even the slowest one short, and the
    // fuzzer's own time limit would catch one that is not.
    const Json::Value& accounts = root["Accounts"];
    for (Json::ArrayIndex i = 0; i < accounts.size() && i < 2; ++i)
        if (accounts[i]["Password"]["Iterations"].asInt64() <= 20000)
            (void)engine.Login(accounts[i]["AccountID"].asString(), "888888", nullptr);
    return 0;
}
