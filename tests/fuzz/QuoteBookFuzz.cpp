// Arbitrary JSON as a quote pushed into the order book of a listed contract (the contract named
// by its "Code" member, else the first). A quote the book takes leaves every level inside the
// limits, on the tick and with a volume in bounds; one it refuses changes nothing. The book is
// then traded against and read as a snapshot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <ZarnHost/JsonFile.h>
#include <ZarnHost/Paths.h>

#include "../../host/market/ContractCatalogue.h"
#include "../../host/market/MarketSimulator.h"

namespace {

using namespace Zarn::Host;

struct Market {
    ContractCatalogue catalogue;
    std::int64_t now = 0;
    MarketSimulator* simulator = nullptr;
};

Market& TheMarket()
{
    static Market* market = [] {
        auto* m = new Market;
        std::string error;
        if (!m->catalogue.LoadFile(DataDir() + "/contracts.json", &error))
            std::abort();
        m->simulator = new MarketSimulator(m->catalogue, [m] { return m->now; }, 7, 500);
        return m;
    }();
    return *market;
}

void CheckSide(const Contract& k, const std::array<BookLevel, OrderBook::kDepth>& levels)
{
    for (const BookLevel& l : levels) {
        if (l.Volume < 0 || l.Volume > OrderBook::kMaxLevelVolume)
            std::abort();
        if (l.Volume > 0 && (l.Price < k.LowerLimitPrice || l.Price > k.UpperLimitPrice || !k.OnTick(l.Price)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json::Value quote;
    std::string error;
    if (!ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), quote, error))
        return 0;
    Market& market = TheMarket();
    static const std::string kCode = "Code";
    const Json::Value* code = quote.isObject() ? quote.find(kCode.data(), kCode.data() + kCode.size()) : nullptr;
    const Contract* k = code != nullptr && code->isString() ? market.catalogue.FindByCode(code->asString()) : nullptr;
    if (k == nullptr)
        k = &market.catalogue.Contracts().front();
    OrderBook& book = *market.simulator->Book(*k);
    const auto bids = book.Bids();
    const auto asks = book.Asks();
    const std::int64_t last = book.LastPrice();
    if (!market.simulator->Push(*k, quote)) {
        if (book.Bids() != bids || book.Asks() != asks || book.LastPrice() != last)
            std::abort();
    }
    CheckSide(*k, book.Bids());
    CheckSide(*k, book.Asks());
    Zarn::Interface::QuoteSnapshot snapshot;
    book.FillSnapshot(snapshot);
    for (Side side : {Side::Buy, Side::Sell}) {
        const std::int64_t limit = side == Side::Buy ? k->UpperLimitPrice : k->LowerLimitPrice;
        const std::int64_t available = book.AvailableAgainst(side, limit);
        if (available < 0)
            std::abort();
        std::int64_t taken = 0;
        for (const Fill& f : book.Take(side, limit, 7))
            taken += f.Volume;
        if (taken > 7 || taken > available)
            std::abort();
    }
    // The next input starts from a book of the walk again, as the live market would rebuild it.
    market.simulator->Step(*k);
    return 0;
}
